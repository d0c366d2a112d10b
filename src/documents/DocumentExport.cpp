/*
 * Builds the export of one year file of quotes or DDT: its columns, the settings of the export
 * window and the window class of each kind. ShowDocumentExport picks the class for the kind, the
 * class passes its kind down, and exportConfig turns the kind's setup into the configuration that
 * ExportWindow is constructed with. No record is read here: the columns only name the record
 * fields to show.
 */
#include "DocumentExport.h"

#include "DocumentLists.h"
#include "KindWindows.h"

#include <shell/Guida.h>

// Both kinds use the same field names, so a DDT's number, total and flag also come from NumFatt,
// TotFattura and Saldata; only their titles follow the kind.
std::vector<ExportColumn> DocumentExportColumns(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    // Leaves gridTitle empty unless one is given; of the six amounts only the document total
    // passes one, because its grid title depends on the kind.
    const auto amount = [](const QString& title, int width, const QString& field,
                           const QString& gridTitle = {}) {
        ExportColumn column = FieldColumn(title, width, field, gridTitle);
        column.align = CellAlign::Right;
        return column;
    };
    return {
        FieldColumn(setup.exportNumberTitle, 160, QStringLiteral("NumFatt")),
        FieldColumn(QStringLiteral("Data emissione"), 120, QStringLiteral("Data")),
        FieldColumn(QStringLiteral("Ditta emittente"), 250, QStringLiteral("Ditta")),
        FieldColumn(QStringLiteral("Città"), 250, QStringLiteral("CittaDitta")),
        FieldColumn(QStringLiteral("Partita IVA"), 150, QStringLiteral("IvaDitta")),
        FieldColumn(QStringLiteral("Codice fiscale"), 150, QStringLiteral("CodFiscDitta")),
        FieldColumn(QStringLiteral("Cognome e nome Cliente"), 250, QStringLiteral("Cliente"),
                    QStringLiteral("Cognome e nome o ragione sociale Cliente")),
        FieldColumn(QStringLiteral("Via e numero civico"), 250, QStringLiteral("ViaCliente")),
        FieldColumn(QStringLiteral("CAP"), 70, QStringLiteral("CapCliente")).onScreen(100),
        FieldColumn(QStringLiteral("Città"), 250, QStringLiteral("CittaCliente")),
        FieldColumn(QStringLiteral("Prov."), 50, QStringLiteral("ProvCliente")),
        FieldColumn(QStringLiteral("Partita IVA Cliente"), 150, QStringLiteral("IvaCliente")),
        FieldColumn(QStringLiteral("Codice fiscale Cliente"), 150, QStringLiteral("CodFiscCliente")),
        FieldColumn(QStringLiteral("Riferimenti"), 250, QStringLiteral("Riferimenti")),
        FieldColumn(QStringLiteral("Pagamento"), 250, QStringLiteral("Pagamento")),
        FieldColumn(QStringLiteral("Banca d'appoggio"), 250, QStringLiteral("Banca")),
        FieldColumn(QStringLiteral("IBAN"), 250, QStringLiteral("Iban")),
        amount(QStringLiteral("Totale imponibile"), 150, QStringLiteral("TotImponibile")),
        amount(QStringLiteral("% IVA"), 100, QStringLiteral("PercIva")),
        amount(QStringLiteral("Totale imposta"), 150, QStringLiteral("TotImposta")),
        amount(QStringLiteral("Totale IVA inclusa"), 150, QStringLiteral("TotIva")),
        amount(QStringLiteral("Totale esente"), 150, QStringLiteral("TotEsente")),
        amount(setup.exportTotalTitle, 150, QStringLiteral("TotFattura"), setup.exportTotalGridTitle),
        FieldColumn(QStringLiteral("Note"), 350, QStringLiteral("Note")),
        FieldColumn(setup.exportFlagTitle, 100, QStringLiteral("Saldata")),
    };
}

namespace {

ExportWindowConfig exportConfig(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    ExportWindowConfig config;
    config.caption = setup.exportCaption;
    // A full path: the year file of the editor.
    config.archiveFileName = EditorYearFile(kind);
    // Only the address is kept, so layout() has to return an object that outlives the window.
    config.layout = &setup.layout();
    config.sheetName = setup.exportSheet;
    config.fileName = setup.exportFileName;
    config.columns = DocumentExportColumns(kind);
    config.helpTitle = setup.exportHelpTitle;
    // The noun lands between "esportare" and "emessi", so exportHelpNoun must be a masculine
    // plural that carries its own article.
    config.helpParagraphs = YearExportHelpParagraphs(
        QStringLiteral("Il pulsante Esporta archivio consente di esportare %1 emessi in un anno solare in un "
                       "foglio di calcolo, che potrà essere aperto con qualsiasi software in grado di "
                       "gestire i file in formato XLS.")
            .arg(setup.exportHelpNoun));
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

// The configuration is complete before the base class is constructed, which is why exportConfig is
// a free function and can use nothing of the window.
DocumentExportWindow::DocumentExportWindow(DocumentKind kind, QWidget* parent)
    : ExportWindow(exportConfig(kind), parent)
{
}

// The object name is set after the base constructors have run, so they cannot rely on it; it also
// lacks the T of the class name.
TfrmExpPreventivi::TfrmExpPreventivi(QWidget* parent) : DocumentExportWindow(DocumentKind::Quote, parent)
{
    setObjectName(QStringLiteral("frmExpPreventivi"));
}

TfrmExpDDT::TfrmExpDDT(QWidget* parent) : DocumentExportWindow(DocumentKind::Ddt, parent)
{
    setObjectName(QStringLiteral("frmExpDDT"));
}

// The class is chosen at run time, and either one is used through DocumentExportWindow, with the
// caller as parent.
void ShowDocumentExport(QWidget* caller, DocumentKind kind)
{
    CreateForKind<DocumentExportWindow, TfrmExpPreventivi, TfrmExpDDT>(kind, caller)->showModal();
}
