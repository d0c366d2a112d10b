/*
 * Sets up the shared list window for unpaid invoices and shows it modally. Filtering, line texts
 * and loading are handed over as functions in the configuration, so the class itself only adjusts
 * the finished window.
 */
#include "SospeseXML.h"

#include "InvoiceLists.h"
#include "InvoiceRecord.h"
#include "TrovaFattureXML.h"

#include <QLabel>

namespace {

ListWindowConfig unpaidConfig()
{
    // The load function passes the position along with the record, so the editor is told which
    // stored invoice it receives, even when two hold equal data.
    ListWindowConfig config;
    config.caption = QStringLiteral(" Riepilogo fatture non saldate");
    config.archivePath = InvoiceFilePath();
    config.layout = &InvoiceLayout();
    config.line = InvoiceListLineRule();
    config.condition = IsUnpaidInvoice;
    config.fileOrder = true;
    config.printTitle = QStringLiteral("Riepilogo fatture non saldate");
    config.load = [](int position, const Record& record) { LoadIntoInvoiceEditor({position, record}); };
    return config;
}

} // namespace

TfrmSospeseXML::TfrmSospeseXML(QWidget* parent) : ListWindow(unpaidConfig(), parent)
{
    setObjectName(QStringLiteral("frmSospeseXML"));
    lblTrovate()->hide(); // the unpaid list shows no count
}

void ShowUnpaidInvoices(QWidget* caller)
{
    TfrmSospeseXML window(caller);
    window.showModal();
}
