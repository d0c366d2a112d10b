/*
 * Asks for a category of articles and opens the inventory list for it as a modal window over this
 * menu. The text goes to TfrmRiepilogo exactly as typed. Each time the window is shown from the
 * program it is centred and its field emptied, and closing it hands over to the window registered
 * as frmAvvio. The waiting notice is tied to the press of the button and is taken down once the
 * list window is gone.
 */
#include "MenuRiepilogo.h"

#include "Riepilogo.h"
#include "WarehouseHelp.h"

#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/Forms.h>
#include <ui/Pictures.h>
#include <ui/WindowFrame.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmMenuRiepilogo* frmMenuRiepilogo()
{
    return Forms::get<TfrmMenuRiepilogo>(QStringLiteral("frmMenuRiepilogo"));
}

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0 - Inventario Merce"));

    auto* hint = new QLabel(
        QStringLiteral("Indicare una tipologia di articoli e premere il pulsante Visualizza."), this);
    hint->setObjectName(QStringLiteral("lblIstruzioni01"));
    hint->setWordWrap(true);
    auto* allHint =
        new QLabel(QStringLiteral("Per ottenere l'inventario di tutti gli articoli in magazzino, premere il "
                                  "pulsante Visualizza senza indicare alcuna tipologia."),
                   this);
    allHint->setObjectName(QStringLiteral("lblIstruzioni02"));
    allHint->setWordWrap(true);

    txtTipologia = new QLineEdit(this);
    txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    btnVisualizza = new QPushButton(QStringLiteral("Visualizza"), this);
    btnVisualizza->setObjectName(QStringLiteral("btnVisualizza"));
    lblAttendere = new QLabel(QStringLiteral("Caricamento inventario in corso. Attendere..."), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->hide();
    imgGuida = NewIconButton(this, QStringLiteral("imgGuida"), Glyph::Help, 40, [this] { imgGuidaClick(); });
    imgEsci = NewIconButton(this, QStringLiteral("imgEsci"), Glyph::Exit, 40, [this] { imgEsciClick(); });

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(txtTipologia, 1);
    filterRow->addWidget(btnVisualizza);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblAttendere, 1);
    bottom->addWidget(imgGuida);
    bottom->addWidget(imgEsci);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(hint);
    layout->addWidget(allHint);
    layout->addLayout(filterRow);
    layout->addLayout(bottom);
    resize(560, 240);

    // The press comes before the click, so the notice is hooked to it: the click handler stays
    // inside the modal list window until that is closed.
    ShowNoticeOnMousePress(btnVisualizza, lblAttendere);
    connect(btnVisualizza, &QPushButton::clicked, this, [this] { btnVisualizzaClick(); });

    SetSingleBorder(this, TitleButtons::Close);
}

void TfrmMenuRiepilogo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; skipping them keeps the category already typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmMenuRiepilogo::setVisible(bool visible)
{
    // In the middle of the screen at each showing, placed before it shows: once shown, the
    // window manager has not framed it yet, and its frame would be left out.
    if (visible && !isVisible()) CentreOnScreen(this);
    QWidget::setVisible(visible);
}

void TfrmMenuRiepilogo::FormShow()
{
    txtTipologia->clear();
    txtTipologia->setFocus();
}

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    {
        // The inner block destroys the list window before the notice is hidden, and each click
        // builds a new list from the text of that moment.
        TfrmRiepilogo inventory(txtTipologia->text(), this);
        inventory.showModal();
    }
    lblAttendere->hide();
}

void TfrmMenuRiepilogo::imgEsciClick()
{
    // Going through close() makes this picture end in closeEvent like the title bar's button, so
    // both bring frmAvvio back.
    close();
}

void TfrmMenuRiepilogo::imgGuidaClick()
{
    ShowHelp(this, InventoryHelpTitle(), InventoryHelpParagraphs());
}

void TfrmMenuRiepilogo::closeEvent(QCloseEvent* event)
{
    // frmAvvio is looked up by name at closing time, so this window holds no pointer to it.
    ShowInstead(Forms::find(QStringLiteral("frmAvvio")), this);
    event->accept();
}
