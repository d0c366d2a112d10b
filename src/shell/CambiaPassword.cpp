/*
 * Runs the change of password as one window: the text of the three fields decides whether OK is
 * enabled, and OK checks the old password, the confirmation and the allowed characters, in that
 * order, before PasswordStore writes. A refusal leaves the window open and empties just the fields
 * to type again. Success and "Chiudi" both end in close(), so closeEvent is where control goes
 * back to the password window.
 */
#include "CambiaPassword.h"

#include "Password.h"
#include "PasswordStore.h"

#include <common/IniFile.h>
#include <common/TextHelpers.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Reinstalling helps with none of the causes the system names: there the user is told that cause.
QString changeFailureText(FileFailureKind kind)
{
    const QString failed = QStringLiteral(
        "Attenzione: si è verificato un errore durante la procedura di modifica della password.");
    // An empty advice means there is no cause to name, and the text falls through to the general
    // suggestion.
    if (const QString advice = FailureAdvice(kind); !advice.isEmpty())
        return failed + QStringLiteral("\n\r\n\r") + advice;
    return failed + QStringLiteral(" Si consiglia di reinstallare il software.");
}

} // namespace

TfrmCambiaPassword* frmCambiaPassword()
{
    return Forms::get<TfrmCambiaPassword>(QStringLiteral("frmCambiaPassword"));
}

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral(" Cambia password"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(360, 100));
    imgLogo->setAlignment(Qt::AlignCenter);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    // Each entry holds the address of a member pointer, which the loop fills with the edit it
    // creates. The order of the entries gives the grid rows and, as Qt follows the order of
    // creation, the Tab order.
    const struct
    {
        QLineEdit** edit;
        const char* name;
        const char* label;
    } editTable[] = {
        {&txtPasswordOld, "txtPasswordOld", "Vecchia password:"},
        {&txtPasswordNew, "txtPasswordNew", "Nuova password:"},
        {&txtConferma, "txtConferma", "Conferma nuova password:"},
    };
    int row = 0;
    for (const auto& entry : editTable) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(entry.name));
        edit->setEchoMode(QLineEdit::Password);
        edit->setFont(VerdanaFont(14, true));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] { txtPasswordChange(); });
        fields->addWidget(new QLabel(QString::fromUtf8(entry.label), this), row, 0);
        fields->addWidget(edit, row, 1);
        *entry.edit = edit;
        ++row;
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Must start disabled: clear() on an edit that is already empty emits no textChanged, so the
    // first show would not disable it.
    cmdOK->setEnabled(false);
    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    // Enter on a focused button presses it, as Space does (a plain window has no default button).
    for (QPushButton* button : {cmdOK, cmdEsci})
        button->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdEsci);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(imgLogo);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    for (QLineEdit* edit : {txtPasswordOld, txtPasswordNew, txtConferma})
        AddFocusHighlight(edit);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsciClick(); });

    SetSingleBorder(this, TitleButtons::None);
    CentreOnScreen(this);
}

// Clears at show and not at construction, so that a window shown again keeps no password from last
// time; the emptied edits disable OK through textChanged.
void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

// The password window is emptied and given the focus before it takes this window's place. With no
// password window there is nothing to go back to, and this one just closes.
void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (TfrmPassword* password = frmPassword()) {
        password->txtPassword->clear();
        password->txtPassword->setFocus();
        ShowInstead(password, this);
    }
}

// Sees the edits' keys before they do. Enter, on the main keys or the keypad, moves round the
// three edits and is swallowed: from index 0 to 1, and from 2 to (2 + 1) % 3 = 0, the old password
// again. It therefore does not press OK from an edit. The 3 in the loop and in the modulo must
// match the length of the ring.
bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) txtPasswordChange();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QLineEdit* const ring[] = {txtPasswordOld, txtPasswordNew, txtConferma};
            for (int i = 0; i < 3; ++i)
                if (watched == ring[i]) {
                    ring[(i + 1) % 3]->setFocus();
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A field of blanks counts as empty, so three spaces leave OK disabled.
void TfrmCambiaPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!TrimText(txtPasswordOld->text()).isEmpty() &&
                      !TrimText(txtPasswordNew->text()).isEmpty() &&
                      !TrimText(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // Shared by the first check and by a refusal at the moment of writing; the new password and
    // its confirmation stay typed.
    const auto refuseOldPassword = [this] {
        ShowMessage(QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
    };
    try {
        if (!PasswordStore::matches(PasswordStore::stored(), txtPasswordOld->text())) {
            refuseOldPassword();
            return;
        }
        // The trimmed text is what gets compared, checked and written, so " abc " and "abc"
        // confirm each other and "abc" is stored.
        const QString newPassword = TrimText(txtPasswordNew->text());
        if (newPassword != TrimText(txtConferma->text())) {
            ShowMessage(
                QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' "
                               "necessario reinserire entrambi i valori."));
        } else if (!IsStorablePassword(newPassword)) {
            ShowMessage(
                QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. E' necessario "
                               "reinserire entrambi i valori."));
        } else {
            // Checked again where it is written: another workstation may have changed it since.
            if (!PasswordStore::change(txtPasswordOld->text(), newPassword)) {
                refuseOldPassword();
                return;
            }
            ShowMessage(QStringLiteral("Modifica della password completata con successo."));
            close();
            return;
        }
        // Reached only when the new password was refused, as the other outcomes have returned; the
        // old one, already accepted, stays in its field.
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
    } catch (const IniError& failure) {
        // Covers reading the stored password as well as writing it. The fields are left as typed,
        // so OK can be pressed again.
        ShowMessage(changeFailureText(failure.kind()));
    } catch (const std::exception&) {
        ShowMessage(changeFailureText(FileFailureKind::Other));
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}
