/*
 * Builds the menu of the electronic-invoice area on top of AreaMenu. The constructor hands the
 * base a table from tokens to window names, and two buttons and a link leave the menu with one of
 * those tokens. The VAT rates link has no token, because it opens its window over the menu.
 */
#include "MenuFattureXML.h"

#include "AliquoteIva.h"
#include "FattureXMLHelp.h"

#include <shell/Guida.h>
#include <ui/Forms.h>

#include <QLabel>
#include <QPushButton>

namespace {

// Each token ties a button or link to its entry in the destination table, so both places must use
// the same constant.
const QString InvoicesToken = QStringLiteral("fatture");
const QString SummaryToken = QStringLiteral("riepilogo");
const QString StatisticsToken = QStringLiteral("statistiche");

// The frame's look with the invoice's picture, and the links in Tahoma 14.
AreaMenuLook menuLook()
{
    AreaMenuLook look;
    look.picture = Glyph::Invoice;
    QFont link = TahomaFont(14);
    link.setUnderline(true);
    // The font goes to the links by object name; these names must match those passed to addLink in
    // the constructor.
    look.window.fonts = {{{QStringLiteral("lnkStatistiche"), QStringLiteral("lnkWeb")}, link}};
    return look;
}

} // namespace

TfrmMenuFattureXML* frmMenuFattureXML()
{
    return Forms::get<TfrmMenuFattureXML>(QStringLiteral("frmMenuFattureXML"));
}

// menuLook() is a free function because its result is needed for the base class, before this
// object's own members exist.
TfrmMenuFattureXML::TfrmMenuFattureXML(QWidget* parent)
    : AreaMenu(QStringLiteral(" Brindel 3.0 - Gestione Fatture XML"),
               {{InvoicesToken, QStringLiteral("frmFattureXML")},
                {SummaryToken, QStringLiteral("frmMenuRiepCosti")},
                {StatisticsToken, QStringLiteral("frmStatistiche")}},
               menuLook(), parent)
{
    setObjectName(QStringLiteral("frmMenuFattureXML"));
    addInformation(
        QStringLiteral("lblIstruzioni"),
        QStringLiteral("Premi il pulsante per emettere le fatture elettroniche o per visualizzare il "
                       "riepilogo degli incassi percepiti."));
    m_invoices = addDestinationButton(QStringLiteral("btnFatture"),
                                      QStringLiteral("CREA / MODIFICA FATTURA ELETTRONICA"), InvoicesToken);
    m_summary = addDestinationButton(QStringLiteral("btnRiepilogo"),
                                     QStringLiteral("MOSTRA RIEPILOGO INCASSI PERCEPITI"), SummaryToken);
    // Leaves the menu as the two buttons do, but from a link, so the token is passed to leaveFor
    // by hand.
    m_statistics =
        addLink(QStringLiteral("lnkStatistiche"), QStringLiteral("imgStatistiche"), Glyph::Clipboard,
                QStringLiteral("Grafici statistici fatturato"), [this] { leaveFor(StatisticsToken); });
    m_rates = addLink(QStringLiteral("lnkWeb"), QStringLiteral("imgEmail"), Glyph::Invoice,
                      QStringLiteral("Impostazione aliquote IVA"), [this] { lnkWebClick(); });
    // The area's help is the invoice editor's: one text for the whole electronic invoice.
    setHelp(InvoiceHelpTitle, InvoiceHelpParagraphs(), ShowHelp);
}

void TfrmMenuFattureXML::lnkWebClick()
{
    // Over the menu, which stays open with its destination unchanged.
    ShowVatRatesWindow(this);
}
