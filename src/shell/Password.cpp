/*
 * Asks for the password at the start and opens the frmAvvio window when it matches the stored one.
 * Typing drives txtPasswordChange(), which enables OK only for text that is more than blanks;
 * Enter in the field and the OK button both end in cmdOKClick(), where the comparison is made.
 * From there the window gives way to the next one, or stays open with an empty field for another
 * try.
 */
#include "Password.h"

#include "Avvio.h"
#include "CambiaPassword.h"
#include "PasswordStore.h"

#include <common/TextHelpers.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPassword* frmPassword()
{
    return Forms::get<TfrmPassword>(QStringLiteral("frmPassword"));
}

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(360, 100));
    imgLogo->setAlignment(Qt::AlignCenter);

    lblIstruzioni = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setAlignment(Qt::AlignCenter);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(VerdanaFont(14, true));
    // Needed for eventFilter() to see Enter before the field handles it.
    txtPassword->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The field starts empty and textChanged comes only with a change, so the first state is set
    // by hand.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    // Enter on a focused button presses it, as Space does (a plain window has no default button).
    for (QPushButton* button : {cmdOK, cmdEsci, btnCambiaPassword})
        button->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdEsci);
    buttons->addStretch();
    buttons->addWidget(btnCambiaPassword);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addWidget(lblIstruzioni);
    layout->addWidget(txtPassword);
    layout->addLayout(buttons);

    AddFocusHighlight(txtPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, [this] { txtPasswordChange(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsciClick(); });
    connect(btnCambiaPassword, &QPushButton::clicked, this, [this] { btnCambiaPasswordClick(); });

    SetSingleBorder(this, TitleButtons::None);
    CentreOnScreen(this);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done at each show and not in the constructor, so the user can type at once when the window
    // comes back too.
    txtPassword->setFocus();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) txtPasswordChange();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key and Key_Enter the one on the number pad.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // This calls the handler directly, past the disabled button, so the test for blank
                // text is repeated here. The key is swallowed either way.
                if (!TrimText(txtPassword->text()).isEmpty()) cmdOKClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!TrimText(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    QString stored;
    QString typed;
    // Reading the stored password and normalizing the typed one share one handler: if either
    // throws, nothing is compared and the window stays.
    try {
        stored = PasswordStore::stored();
        typed = NormalizePassword(txtPassword->text());
    } catch (const std::exception&) {
        ShowMessage(
            QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                           "password. Si consiglia di reinstallare il software."));
        return;
    }
    // An empty stored password matches nothing, not even a typed text that normalizes to empty.
    if (!stored.isEmpty() && stored == typed) {
        ShowInstead(frmAvvio(), this);
        return;
    }
    ShowMessage(QStringLiteral("Attenzione: password errata."));
    // Clearing emits textChanged, which disables OK again until something is typed.
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    // Closing ends the program only when no other window is left open, so quit() is called as
    // well.
    close();
    QApplication::quit();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    ShowInstead(frmCambiaPassword(), this);
}
