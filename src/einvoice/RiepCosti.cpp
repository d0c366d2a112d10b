/*
 * Configures the shared list window to pick the invoices of one selection and adds the labels for
 * filter, period and total. The base class drives the work through the overrides: listStarting
 * clears the figures, recordListed adds one invoice at a time, and listBuilt puts the results on
 * the labels. Printing then reads those labels back, so it depends on a finished list.
 */
#include "RiepCosti.h"

#include "FattureXMLHelp.h"
#include "InvoiceLists.h"
#include "InvoiceRecord.h"

#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/ListReport.h>

#include <common/DateInterval.h>
#include <common/DateText.h>
#include <common/TextHelpers.h>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Riepilogo incassi percepiti");
const QString SummaryPlace = QStringLiteral("nel riepilogo");

// Everything the base window needs is settled here, before any member of the derived window
// exists; the condition therefore carries its own copy of what it tests and no pointer to the
// window.
ListWindowConfig summaryConfig(const IncomeSelection& selection)
{
    ListWindowConfig config;
    config.caption = Caption;
    config.frame = ListWindowFrame::Maximised;
    config.archivePath = InvoiceFilePath();
    config.layout = &InvoiceLayout();
    config.line = InvoiceListLineRule();
    // The test is built once from the selection and held by a shared pointer, so copies of this
    // lambda share one constant object and stay valid after the caller's selection is gone.
    config.condition = [test = std::make_shared<const IncomeSummaryTest>(selection)](const Record& invoice) {
        return test->includes(invoice);
    };
    config.printTitle = QStringLiteral("Riepilogo incassi percepiti");
    config.askBeforePrint = true;
    return config;
}

} // namespace

TfrmRiepCosti::TfrmRiepCosti(const IncomeSelection& selection, QWidget* parent)
    : ListWindow(summaryConfig(selection), parent)
{
    lblTrovate()->hide(); // the summary shows its total instead of a count
    btnStampa()->setText(QStringLiteral("Stampa riepilogo"));
    btnChiudi()->setObjectName(QStringLiteral("btnEsci"));
    btnChiudi()->setText(QStringLiteral("Esci"));

    // The base constructor has already filled this panel. The instruction label is looked up by
    // object name and used without a null check, so the name must match the one the base gives it.
    QWidget* panel = panContainer();
    panel->findChild<QLabel*>(QStringLiteral("lblRigo01"))
        ->setText(QStringLiteral(
            "Immettere una o più parole consecutive presenti nella fattura in elenco da cercare "
            "e premere il pulsante Trova."));
    lblTipologia =
        NewNamedLabel(panel, QStringLiteral("lblTipologia"), QStringLiteral("Codice fiscale cliente:"));
    titTipologia =
        NewNamedLabel(panel, QStringLiteral("titTipologia"), IncomeFilterTitle(selection.codFiscCliente));
    // The count is kept as text in a label that stays hidden; it does not change after
    // construction.
    lblConta =
        NewNamedLabel(panel, QStringLiteral("lblConta"), QString::number(IncomeFilterCount(selection)));
    lblConta->hide();
    // Placeholder text: the real period replaces it in listBuilt, once the list stands.
    lblIntervallo =
        NewNamedLabel(panel, QStringLiteral("lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    lblIntervallo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotCosti = NewNamedLabel(panel, QStringLiteral("lblTotCosti"), QStringLiteral("0,00"));
    lblTotCosti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEsclusi = NewNamedLabel(panel, QStringLiteral("lblEsclusi"), QString(), true);
    lblEsclusi->hide();
    imgGuida = NewIconButton(panel, QStringLiteral("imgGuida"), Glyph::Help, 32, [this] { imgGuidaClick(); });

    // The icon spans the three label rows in column 2, which takes all the spare width; the
    // captions and values stay together at the left.
    auto* grid = new QGridLayout;
    grid->addWidget(lblTipologia, 0, 0);
    grid->addWidget(titTipologia, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Intervallo selezionato:"), panel), 1, 0);
    grid->addWidget(lblIntervallo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Totale importi incassati:"), panel), 2, 0);
    grid->addWidget(lblTotCosti, 2, 1);
    grid->addWidget(imgGuida, 0, 2, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    extraArea()->addLayout(grid);
    extraArea()->addWidget(lblEsclusi);

    // The period is known before the list is read.
    m_period = IntervalCaption(DateToText(selection.start), DateToText(selection.end));
}

void TfrmRiepCosti::listStarting()
{
    // Without this reset, building the list a second time would add the same invoices to the old
    // total. The label and the notice are cleared too, so no figure of an earlier list shows
    // during the reading.
    m_total.reset();
    m_skipped = 0;
    lblTotCosti->setText(QStringLiteral("0,00"));
    lblEsclusi->hide();
}

void TfrmRiepCosti::recordListed(const Record& invoice)
{
    // An unreadable total throws before the sum changes: the invoice is left out and counted.
    m_total.add(invoice);
}

void TfrmRiepCosti::listBuilt(const ListResult& result)
{
    // The count is kept as a member because printLines needs it after this result is gone. The
    // notice is hidden again when nothing was skipped.
    m_skipped = result.skipped;
    lblTotCosti->setText(m_total.label());
    lblIntervallo->setText(m_period);
    lblEsclusi->setText(UnreadableInvoicesText(m_skipped, SummaryPlace));
    lblEsclusi->setVisible(m_skipped > 0);
}

QStringList TfrmRiepCosti::printLines() const
{
    // Period and total are taken from the labels, so the paper carries the same text as the
    // screen. Before listBuilt has run they would still be the placeholder and "0,00".
    return IncomePrintLines(lines(), lblIntervallo->text(), lblTotCosti->text(), m_skipped);
}

Report TfrmRiepCosti::listReport() const
{
    // The base report comes first because the text replaces that of an object it already contains.
    Report report = ListWindow::listReport();
    report.setText(QStringLiteral("txtPagina"),
                   QStringLiteral("Stampa eseguita in data [DATE] alle ore [TIME]"));
    return report;
}

void TfrmRiepCosti::imgGuidaClick()
{
    ShowHelp(this, IncomeSummaryHelpTitle, IncomeSummaryHelpParagraphs());
}
