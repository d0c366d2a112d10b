/*
 * Lays out the two-page paper summary of an invoice and offers the dialog that prints it. The
 * layout comes first: fixed texts and boxes get generated names, data boxes get the names used as
 * keys by InvoicePrintTexts. The report is then filled by name, so renaming a box on one side
 * alone breaks its link to the data. The dialog takes the invoice from the open editor at the
 * moment of the click.
 */
#include "StampaFat.h"

#include "FattureXML.h"
#include "InvoicePrint.h"

#include <shell/LogoPicture.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>

#include <QHBoxLayout>
#include <QLabel>

namespace {

const QColor Lavender(0xE6, 0xE6, 0xFA);
const QColor Beige(0xF5, 0xF5, 0xDC);
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

ReportFont arial(double size = 9)
{
    return {QStringLiteral("Arial"), size, false};
}

// Builds one page's fixed objects with names of their own, so that only the data boxes carry the
// names the fill uses.
class PageBuilder
{
public:
    // The band is held by reference and must outlive the builder. Each page needs its own prefix,
    // since the numbering restarts at 1 in each builder.
    PageBuilder(ReportBand& band, QString prefix) : m_band(band), m_prefix(std::move(prefix)) {}

    void text(const QRectF& mm, const QString& text, Qt::Alignment align = Left, double size = 9)
    {
        m_band.addText(nextName(), mm, arial(size), align, text);
    }
    void box(const QRectF& mm, const QColor& fill, bool frame = false)
    {
        m_band.addRectangle(nextName(), mm, fill, frame);
    }
    // A coloured box with its text centred in it.
    void bar(const QRectF& mm, const QColor& fill, const QString& title)
    {
        box(mm, fill);
        text(mm, title, Centre);
    }
    // Added without text: InvoicePrintReport fills it later through `name`, which therefore must
    // not come from nextName.
    void data(const QString& name, const QRectF& mm, Qt::Alignment align = Left, double size = 9)
    {
        m_band.addText(name, mm, arial(size), align);
    }
    void line(double x, double top, double bottom) { m_band.addLine(nextName(), {x, top}, {x, bottom}); }
    // For objects that need a name of their own but are not text data boxes, such as the logo and
    // the page caption.
    ReportBand& band() { return m_band; }

private:
    // The counter is raised before use, so the names run "p1_1", "p1_2" and so on, shared by
    // texts, boxes and lines alike.
    QString nextName() { return m_prefix + QString::number(++m_count); }

    ReportBand& m_band;
    QString m_prefix;
    int m_count = 0;
};

struct LabelledValue
{
    const char* label;
    const char* box;
};

// Draws a title bar and below it one label and data box per entry, 6 mm apart. Nothing checks that
// the entries fit before the next section. The seller's 13 lines start at 54, so the last begins
// at 54 + 12 * 6 = 126 and ends at 131, just above the next bar at 134; a fourteenth would run
// into it.
void addSection(PageBuilder& page, double barTop, double firstLine, const QString& title,
                std::initializer_list<LabelledValue> lines)
{
    page.bar({1, barTop, 188, 6.8}, Lavender, title);
    double y = firstLine;
    for (const LabelledValue& line : lines) {
        page.text({2, y, 50, 5}, QString::fromUtf8(line.label));
        page.data(QString::fromLatin1(line.box), {55, y, 134, 5});
        y += 6;
    }
}

// The caption has a fixed name built from the page number, "txtPagina01" or "txtPagina02", instead
// of a generated one. The total of 2 is written into the text, so another page means changing it
// here and in the notice on the first page.
void addPageCaption(PageBuilder& page, int number)
{
    page.band().addText(QStringLiteral("txtPagina0%1").arg(number), {73.6, 271, 42.8, 4}, arial(8), Centre,
                        QStringLiteral("Pagina %1 di 2").arg(number));
}

void buildFirstPage(PageBuilder& page)
{
    page.band().addPicture(QStringLiteral("imgLogo"), {1, 1, 79, 39});
    page.box({83, 1, 106, 6.8}, Lavender);
    page.data(QStringLiteral("txtTipoDocumento"), {83, 1, 106, 6.8}, Centre);
    const struct
    {
        double top, height;
        const char* label;
        const char* box;
    } header[] = {{10, 9, "Numero documento:", "txtNumero"},
                  {21, 8, "Data emissione:", "txtData"},
                  {31, 8, "Valuta importi:", "txtDivisa"}};
    // Each value box lies over the right part of the beige box, starting at 120, beside its label,
    // which ends at 119.
    for (const auto& line : header) {
        page.box({83, line.top, 106, line.height}, Beige);
        page.text({84, line.top, 35, line.height}, QString::fromLatin1(line.label));
        page.data(QString::fromLatin1(line.box), {120, line.top, 68, line.height});
    }

    addSection(page, 44, 54, QStringLiteral("DITTA EMITTENTE"),
               {{"Denominazione Ditta:", "txtDenominazioneDitta"},
                {"Cognome e nome:", "txtCognomeDitta"},
                {"Partita IVA:", "txtIdCodiceDitta"},
                {"Codice fiscale:", "txtCodFiscDitta"},
                {"Regime Fiscale:", "txtRegimeFiscaleDitta"},
                {"Indirizzo sede e n. civico:", "txtIndirizzoDitta"},
                {"Comune sede:", "txtComuneDitta"},
                {"Provincia sede:", "txtProvDitta"},
                {"Telefono:", "txtTelefonoDitta"},
                {"Indirizzo email:", "txtEmailDitta"},
                {"Ufficio REA:", "txtUfficioDitta"},
                {"Numero REA:", "txtNumeroREADitta"},
                {"Stato liquidazione:", "txtStatoLiquidazioneDitta"}});
    addSection(page, 134, 144, QStringLiteral("CLIENTE"),
               {{"Denominazione Ditta:", "txtDenominazioneCliente"},
                {"Cognome e nome:", "txtCognomeCliente"},
                {"Partita IVA / ID fiscale estero:", "txtIdCodiceCliente"},
                {"Codice fiscale:", "txtCodFiscCliente"},
                {"Paese di rilascio:", "txtPaeseCliente"},
                {"Codice Destinatario:", "txtCodiceDest"},
                {"Indirizzo PEC Destinatario:", "txtPecDest"},
                {"Indirizzo sede e n. civico:", "txtIndirizzoCliente"},
                {"Comune sede:", "txtComuneCliente"},
                {"Nazione sede:", "txtNazioneCliente"}});
    addSection(page, 205, 216, QStringLiteral("ALTRI DATI"),
               {{"Causale fattura:", "txtCausale"},
                {"Beneficiario pagamento:", "txtBeneficiario"},
                {"Dati pagamento:", "txtPagamento"},
                {"Codice IBAN:", "txtIBAN"},
                {"Documento di trasporto:", "txtDDT"},
                {"Annotazioni personali:", "txtAnnotazioni"}});

    // An invalid colour with the frame switched on gives an outlined box without a fill. The
    // notice is split by hand into two texts, at 257 and 262, which both fit in the box ending at
    // 268.8.
    page.box({1, 254, 188, 14.8}, QColor(), true);
    page.text(
        {3.8, 257, 184, 4.5},
        QStringLiteral("Il presente documento è costituito da 2 pagine, non ha valore fiscale e ha lo scopo "
                       "di fornire una sintesi dei dati riportati"));
    page.text(
        {3.8, 262, 184, 4.5},
        QStringLiteral("nella fattura elettronica da trasmettere all'Agenzia delle Entrate in formato XML "
                       "tramite il Sistema di Interscambio."));
    addPageCaption(page, 1);
}

void buildSecondPage(PageBuilder& page)
{
    // One table column: its rules, the narrower data box between them, and how the text stands in
    // it. Heading and data have separate positions, so moving a column means changing both pairs
    // and the rule drawn further down.
    struct RowColumnBox
    {
        const char* title;
        double left, right; // the column between its rules
        double x, width;    // the data box
        Qt::Alignment align;
        double size;
    };
    // In the order of InvoicePrintColumns().
    const RowColumnBox columns[] = {
        {"Quant.", 1, 19, 2, 16, Centre, 9},
        {"Descrizione bene o servizio", 19, 75, 20, 54, Left, 8},
        {"Prezzo unit.", 75, 101, 76, 24, Right, 9},
        {"% Sc.", 101, 119, 102, 16, Centre, 9},
        {"Imponibile", 119, 145, 120, 24, Right, 9},
        {"% IVA", 145, 162.8, 146, 16, Centre, 9},
        {"Prezzo tot.", 162.8, 189, 163.8, 24, Right, 9},
    };
    // The heading bar and the outlined table frame overlap slightly: the bar ends at 7.8 and the
    // frame starts at 7, running down to 260.4.
    page.box({1, 1, 188, 6.8}, Lavender);
    page.box({1, 7, 188, 253.4}, QColor(), true);
    for (const RowColumnBox& column : columns)
        page.text({column.left, 1, column.right - column.left, 6.8}, QString::fromLatin1(column.title),
                  Centre);
    // These are the inner column edges, repeated from the `left` and `right` values above; the
    // outer edges come from the frame.
    for (double x : {19.0, 75.0, 101.0, 119.0, 145.0, 162.8})
        page.line(x, 1.2, 260.2);
    // Entry c here names the data while columns[c] places it, so both lists must have the same
    // length and order. A column added to one alone would put figures under the wrong heading or
    // read past the end of the array.
    const auto& fill = InvoicePrintColumns();
    // Rows stand 5 mm apart from 10 down: row 50 begins at 10 + 5 * 49 = 255 and ends at 259.4,
    // inside the frame. There is no room for another row at this spacing.
    for (size_t c = 0; c < fill.size(); ++c)
        for (int row = 1; row <= InvoiceRowCount; ++row)
            page.data(RowComponentName(fill[c].column, row),
                      {columns[c].x, 10.0 + 5 * (row - 1), columns[c].width, 4.4}, columns[c].align,
                      columns[c].size);

    // The total is a reference to the field-name constant, not an amount; the box name is made
    // from it by putting "txt" in front.
    const struct
    {
        const char* caption;
        double captionX, captionWidth;
        const QString& total;
        double x;
        QColor fill;
    } totals[] = {
        {"Tot. imponibile:", 1, 29, AllImponibileField, 30, QColor()},
        {"Tot. imposta:", 62, 29, AllImpostaField, 91, QColor()},
        {"TOT. DOCUMENTO:", 122.8, 36, TotFatturaField, 159, Beige},
    };
    for (const auto& total : totals) {
        page.bar({total.captionX, 262, total.captionWidth, 6.8}, Lavender,
                 QString::fromLatin1(total.caption));
        // Frame and fill exclude each other here: the first two totals have no valid colour and
        // get an outline, while the document total is beige without one.
        page.box({total.x, 262, 30, 6.8}, total.fill, !total.fill.isValid());
        page.data(QStringLiteral("txt") + total.total, {total.x, 262, 30, 6.8}, Right);
    }
    addPageCaption(page, 2);
}

const QString PrintTitle = QStringLiteral("Sintesi fattura elettronica");

// The print window: the DDT's blue, the print dialogs' panel and buttons.
ReportDialogLook PrintLook()
{
    using namespace ReportDialogLooks;
    return {PrintClient,           Backdrops::DdtBlueToWhite,  PrintPanel,
            QStringLiteral("imgLogo01"), QRect(22, 25, 318, 199), QRect(18, 243, 137, 28),
            QRect(208, 243, 137, 28)};
}

} // namespace

// Kept apart from the click handler, so the wording can be had without a print having failed.
QString InvoicePrintFailureText()
{
    return QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
                          "Si consiglia di controllare le impostazioni della stampante.");
}

// Builds a new report on each call and does not print it, so the same layout serves any invoice
// passed in, including a blank one.
Report InvoicePrintReport(const InvoiceModel& invoice, const QImage& logo)
{
    Report report;
    report.setPage(QPageSize::A4, QPageLayout::Portrait, 10);
    report.setTitle(PrintTitle);
    PageBuilder first(report.addFixedPage(), QStringLiteral("p1_"));
    buildFirstPage(first);
    PageBuilder second(report.addFixedPage(), QStringLiteral("p2_"));
    buildSecondPage(second);

    // Both pages have to be complete before this point, because pictures and texts are assigned to
    // objects by name. The hash has no fixed order, which does no harm: each key sets its own box,
    // independently of the others.
    report.setPicture(QStringLiteral("imgLogo"), logo);
    const QHash<QString, QString> texts = InvoicePrintTexts(invoice);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        report.setText(it.key(), it.value());
    return report;
}

InvoiceModel InvoiceOnScreen()
{
    // The pointer is null when no editor is registered; a default model then takes the invoice's
    // place, so callers need no check.
    const TfrmFattureXML* editor = frmFattureXML();
    return editor ? editor->invoiceShown() : InvoiceModel();
}

// Hands the base dialog its name, titles, look and texts. LogoOrDefault is passed as a function,
// not called here.
TfrmStampaFat::TfrmStampaFat(QWidget* parent)
    : ReportDialog({QStringLiteral("frmStampaFat"), QStringLiteral(" Stampa fattura"), QStringLiteral("Stampa"),
                    LogoOrDefault, PrintLook(),
                    {QStringLiteral("Stampa fattura"), QColor(0x42, 0x7A, 0xA8), Glyph::Printer,
                     QStringLiteral("L'operazione stampa su carta il documento di sintesi della "
                                    "fattura elettronica.\n\nPremere Stampa per avviare la "
                                    "stampa o Annulla per rinunciare.")}},
                   parent)
{
}

void TfrmStampaFat::btnStampaClick()
{
    // The invoice is read inside the try block, so a failure while collecting the data or laying
    // out the pages gives the same warning as one in the printing itself. The warning is shown
    // before the dialog closes.
    try {
        InvoicePrintReport(InvoiceOnScreen(), logo()).print(this);
    } catch (const std::exception&) {
        ShowWarningBox(InvoicePrintFailureText());
    }
    // Printed, cancelled in the print dialog or failed: one print per opening.
    accept();
}

void ShowInvoicePrint(QWidget* caller)
{
    // The dialog blocks here until it is accepted or cancelled; its result is not used, so the
    // caller cannot tell the two apart.
    TfrmStampaFat window(caller);
    window.showModal();
}
