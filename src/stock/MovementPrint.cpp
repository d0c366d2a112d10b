/*
 * Prints one movement card as a single A4 page from the texts on screen. The print window collects
 * the card's texts in the order of the component list, and the report builder pairs them by index
 * with the row labels of the movement kind. Those two lists and the values must therefore keep the
 * same order and length. A printing failure ends in a warning box and does not leave the click
 * handler.
 */
#include "MovementPrint.h"

#include "MovementCard.h"
#include "MovementKinds.h"

#include <common/TextHelpers.h>
#include <ui/CardReport.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/InputTable.h>
#include <ui/Pictures.h>
#include <ui/Report.h>


namespace {

const QColor LightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor Gold(0xFF, 0xD7, 0x00);
// Distance between the tops of two rows; each frame is 4.6 high, so 0.4 stays free between
// neighbours.
constexpr double RowPitch = 5;

// Steel blue to white, the print dialogs' panel and buttons.
const ReportDialogLook PrintLook{ReportDialogLooks::PrintClient, Backdrops::SteelBlueToWhite,
                                 ReportDialogLooks::PrintPanel,  QStringLiteral("imgLogo02"),
                                 QRect(22, 30, 316, 187),        QRect(18, 243, 137, 28),
                                 QRect(208, 243, 137, 28)};

const QString PrintFailure = QStringLiteral(
    "Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\rSi consiglia di controllare le "
    "impostazioni della stampante.");

// Thirteen labels, indexed by the same row number as MovementPrintComponents(); a label added or
// moved here needs the same change there.
QStringList rowLabels(const MovementKindTable& kind)
{
    return {QStringLiteral("Documento n."),
            QStringLiteral("Data emissione:"),
            kind.counterpartyLabel,
            kind.contactLabel,
            kind.dateLabel,
            QStringLiteral("Codice articolo:"),
            QStringLiteral("Tipologia:"),
            QStringLiteral("Marca e modello:"),
            QStringLiteral("Descrizione:"),
            kind.unitLabel,
            kind.quantityLabel,
            kind.totalLabel,
            QStringLiteral("Note:")};
}

} // namespace

// The names serve twice: to find the edits on the card and to name the value texts in the report.
const QStringList& MovementPrintComponents()
{
    static const QStringList names{"txtNumDoc",      "txtDataDoc",  "txtFornitore", "txtRecapiti",
                                   "txtData",        "txtCodice",   "txtTipologia", "txtMarca",
                                   "txtDescrizione", "txtCostoUni", "txtQuant",     "txtCostoTot",
                                   "txtNote"};
    return names;
}

// A list of values that is too short leaves the remaining rows empty, since they are read with a
// bounds-checked lookup.
Report MovementCardReport(MovementKind kind, const QStringList& values)
{
    const MovementKindTable& table = MovementKindOf(kind);
    Report report;
    report.setPage(QPageSize::A4, QPageLayout::Portrait, 10);
    report.setTitle(table.Say(QStringLiteral("Scheda %1 Merce")));
    ReportBand& page = report.page();
    page.addRectangle(QStringLiteral("shpTitolo"), {1, 1, 188, 5.8}, LightSteelBlue);
    // The capitals are applied after the kind's word has been put in, so that word is printed in
    // capitals too.
    page.addText(QStringLiteral("titArcataSup"), {2, 2, 185.8, 4.2}, {QStringLiteral("Arial"), 9},
                 Qt::AlignCenter, table.say(QStringLiteral("SCHEDA %1 MERCE")).toUpper());
    const QStringList labels = rowLabels(table);
    const QStringList& components = MovementPrintComponents();
    for (int row = 0; row < components.size(); ++row) {
        // Row 0 starts at 7 and row 12 at 7 + 5 x 12 = 67, ending at 71.6, just above the footer
        // strip at 72.
        const double top = 7 + RowPitch * row;
        page.addRectangle(NumberedName(QStringLiteral("shpRigo"), row + 1), {1, top, 188, 4.6}, QColor(),
                          true);
        // The label of the description gets a wider box, ending at 2 + 39.5 = 41.5 and so still
        // left of the separator at 42.
        page.addText(NumberedName(QStringLiteral("titRigo"), row + 1),
                     {2, top + 0.5, labels[row] == u"Descrizione:" ? 39.5 : 37.8, 3.5},
                     {QStringLiteral("Arial"), 7}, Qt::AlignLeft | Qt::AlignVCenter, labels[row]);
        page.addText(components[row], {44, top + 0.5, 144, 3.5}, {QStringLiteral("Arial"), 7},
                     Qt::AlignLeft | Qt::AlignVCenter, values.value(row));
    }
    // The length covers all thirteen rows: twelve pitches of 5 plus one frame of 4.6 make 64.6.
    // Another number of rows means changing this and the footer's position.
    page.addLine(QStringLiteral("linSepara"), {42, 7}, {42, 7 + 64.6});
    page.addRectangle(QStringLiteral("shpCalce"), {1, 72, 188, 5.8}, Gold);
    page.addText(QStringLiteral("txtCalce"), {2, 73, 185.8, 4.2}, {QStringLiteral("Arial"), 8},
                 Qt::AlignCenter, PrintedAtText());
    return report;
}

// The base is built before m_kind is set, so everything handed to it is worked out from the `kind`
// parameter.
MovementPrint::MovementPrint(MovementKind kind, QWidget* parent)
    : ReportDialog({QString::fromLatin1(kind == MovementKind::Load ? "frmStampaCarico" : "frmStampaScarico"),
                    QStringLiteral(" Stampa scheda"), QStringLiteral("Stampa"), {}, PrintLook,
                    {QStringLiteral("Stampa scheda"), QColor(0x42, 0x7A, 0xA8),
                     MovementKindOf(kind).picture,
                     QStringLiteral("Questa operazione stampa su carta la scheda corrente con i dati "
                                    "inseriti nei campi di testo.\n\nStampa avvia la stampa, "
                                    "Annulla rinuncia.")}},
                   parent),
      m_kind(kind)
{
}

// All texts are collected before the report is built, so the page shows the card as it stood at
// the click.
void MovementPrint::btnStampaClick()
{
    QStringList values;
    const MovementCard* card = MovementEditor(m_kind);
    // With no card open for this kind, each value is empty and the page is printed with labels
    // only.
    for (const QString& name : MovementPrintComponents())
        values << (card ? TrimText(EditText(RequireComponent(card, name))) : QString());
    try {
        MovementCardReport(m_kind, values).print(this);
    } catch (const ReportError&) {
        ShowWarningBox(PrintFailure);
    }
    // Reached after a failed print as well, so the window closes once the warning has been
    // dismissed.
    accept();
}

void ShowMovementPrint(QWidget* caller, MovementKind kind)
{
    MovementPrint window(kind, caller);
    window.showModal();
}
