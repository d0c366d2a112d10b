/*
 * Lays out the printed page of a quote or DDT and fills it from a document. Positions sit in
 * tables: those shared by both kinds are in the building code, those that differ come from
 * kindPage. DocumentReportTemplate turns the tables into named objects, and BuildDocumentReport
 * starts from that template and sets texts by the same names, so a box renamed in one function
 * must be renamed in the other. EditorDocument and DocumentLogo supply the two inputs that
 * BuildDocumentReport takes.
 */
#include "DocumentReport.h"

#include <common/TextHelpers.h>
#include <shell/LogoPicture.h>
#include <ui/Forms.h>

#include <QWidget>
#include <vector>

namespace {

const QColor Lavender(0xE6, 0xE6, 0xFA);
const QColor Orange(0xFF, 0xA5, 0x00);
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignTop;

// A text box of the page, in millimetres from the top-left of the area inside the margins.
struct TextBox
{
    // Key of the object on the page. For a box filled from a document, BuildDocumentReport must
    // use the same spelling.
    const char* name;
    double x, y, w, h;
    double size;
    bool bold = false;
    Qt::Alignment align = Left;
    // UTF-8, decoded by addText. Boxes filled later from the document leave it at the default.
    const char* text = "";
};

// A line from (x, y), `length` long, rightwards or downwards.
struct Rule
{
    const char* name;
    double x, y, length;
    bool vertical;
};

// One transport line: the printed box "txt" + field, its label and the hidden editor label
// "mem" + field it prints.
struct TransportLine
{
    // A key, not a caption: it is matched against the field names of the kind's transport list. On
    // the quote page "Marca" prints behind the label "Vettore:  ".
    const char* field;
    const char* label;
    double x, y, w, h;
    double size;
};

// The few things in which the two pages differ: a few millimetres here and there, the weight of
// the headings, the titles over the totals, and the transport box with its foot.
struct KindPage
{
    double logoTop;
    double numberWidth;
    bool boldHeadings; // the column titles and the customer block
    double totalTitleHeight;
    // Indexed like TotalNames, as is totalTitleW, so entry 5 belongs to TotFattura.
    double totalTitleX[6];
    double totalTitleW[6];
    // The box starts at 251 mm, so the vertical rules that reach its foot depend on this height:
    // 17 puts the quote's foot at 268, where its Line2 (257 + 11) ends.
    double transportHeight;
    std::vector<Rule> transportRules;
    std::vector<TransportLine> transport;
    std::vector<TextBox> foot;
};

// Left to right as printed, in step with totalTitleX and totalTitleW. TotalTitles has one entry
// fewer because the sixth title depends on the kind and comes from KindSetup.
const char* const TotalNames[] = {"TotImponibile", "PercIva",   "TotImposta",
                                  "TotIva",        "TotEsente", "TotFattura"};
const char* const TotalTitles[] = {"TOT. IMPONIBILE", "% IVA", "TOT. IMPOSTA", "TOT. IVA INCLUSA",
                                   "TOT. ESENTE"};

// Both pages are built on the first call and kept until the program ends, so the returned
// reference stays valid. A kind added to the enum would get the DDT page until it has a branch of
// its own here.
const KindPage& kindPage(DocumentKind kind)
{
    // Values are given by position in the member order of KindPage, so a member inserted there
    // shifts everything here. The title widths stop short of or at the next column rule: 3 + 31.8
    // = 34.8, before the rule at 35. In the transport box the dividing rule stands at 122.6 in the
    // first row and at 144 in the two below.
    static const KindPage quote{
        3,
        97,
        false,
        4.4,
        {3, 35, 57.2, 89.6, 122.6, 155},
        {31.8, 22, 32.4, 32.8, 32.2, 32},
        17,
        {{"Line1", 122.6, 251, 6, true},
         {"linSepara03", 3, 257, 184, false},
         {"Line2", 144, 257, 11, true},
         {"linSepara04", 3, 262.5, 184, false}},
        {{"Veicolo", "Destinazione merce:  ", 4, 252, 117.4, 4, 8},
         {"Marca", "Vettore:  ", 123.8, 252, 62.2, 4, 8},
         {"Colore", "Aspetto esteriore dei beni:  ", 4, 258, 139, 4, 8},
         {"Immatricolazione", "Porto:  ", 145, 258, 41, 4, 8},
         {"Alimentazione", "Causale del trasporto:  ", 4, 263.4, 139, 4, 8},
         {"Targa", "Numero colli:  ", 145, 263.4, 41, 4, 8}},
        {{"titPrivacy", 3, 269, 194, 3.5, 6, false, Left,
          "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy "
          "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi."},
         {"titConai", 3, 272.5, 184, 3.2, 6, false, Left, "CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."}},
    };
    // The transport box is split at x = 95: carrier, reason, times and Porto on the left,
    // destination, appearance and the signature captions on the right. Porto ends at 5 + 32 = 37
    // and Memo1 starts at 40, with Line2 at 39 between them. The box ends at 251 + 20.4 = 271.4,
    // so the privacy text starts below it at 272.4.
    static const KindPage ddt{
        4,
        99,
        true,
        4.2,
        {3.2, 35.2, 57.4, 89.8, 122.8, 155.2},
        {31.6, 21.6, 31.8, 32.4, 31.8, 31.8},
        20.4,
        {{"linSepara03", 3, 256, 184, false},
         {"linSepara04", 3, 261.2, 184, false},
         {"linSepara15", 95, 251, 20.5, true},
         {"Line1", 3, 266.2, 92, false},
         {"Line2", 39, 266.2, 5.2, true},
         {"Line3", 140.5, 261.2, 10.2, true}},
        {{"Vettore", "Vettore:  ", 5, 251.7, 89, 3.4, 7},
         {"Destinazione", "Destinazione merce:  ", 97, 251.7, 89, 3.4, 7},
         {"Causale", "Causale del trasporto:  ", 5, 256.8, 89, 3.4, 7},
         {"Aspetto", "Aspetto esteriore dei beni:  ", 97, 256.8, 89, 3.4, 7},
         {"OraPartenza", "Inizio trasporto:  ", 5, 262, 44, 3.2, 6},
         {"OraConsegna", "Consegna:  ", 50, 262, 44, 3.2, 6},
         {"Porto", "Porto:  ", 5, 267.4, 32, 3.2, 6}},
        {{"titFirmaVettore", 97, 261.5, 28, 2.4, 4, false, Left, "FIRMA VETTORE O CONDUCENTE:"},
         {"titFirmaCliente", 143, 261.5, 28, 2.4, 4, false, Left, "FIRMA DI CHI RITIRA LA MERCE:"},
         {"Memo1", 40, 267.6, 54, 3.2, 5, false, Left, "CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."},
         {"titPrivacy", 2, 272.4, 194, 3, 6, false, Left,
          "I dati del Cliente saranno trattati nel rispetto della normativa sulla privacy esclusivamente "
          "per l'erogazione del servizio e non saranno forniti a terzi."}},
    };
    return kind == DocumentKind::Quote ? quote : ddt;
}

// The row columns: the printed boxes carry the names of the editor's row components.
struct RowColumn
{
    RowFamily family;
    double x, w;
    Qt::Alignment align;
};
// Each column stays between the vertical rules of the article box, which stand at 18, 59, 136, 155
// and 168: Codice runs from 19 to 19 + 39 = 58. A rule moved in DocumentReportTemplate needs the
// columns and their "tit" headings moved with it.
const RowColumn RowColumns[] = {
    {RowFamily::Quant, 4, 13, Centred},        {RowFamily::Codice, 19, 39, Left},
    {RowFamily::Desc, 60, 75, Left},           {RowFamily::Prezzo, 137, 17, Right},
    {RowFamily::PercSconto, 156, 11, Centred}, {RowFamily::Importo, 169, 17.2, Right},
};

// Returns the added object so that a caller can go on to change it, as the totals titles do with
// their fill. Name and text become QStrings here, so the pointers in `box` need to stay valid only
// for the call.
ReportObject& addText(ReportBand& page, const TextBox& box)
{
    return page.addText(QString::fromLatin1(box.name), {box.x, box.y, box.w, box.h},
                        {QStringLiteral("Arial"), box.size, box.bold}, box.align,
                        QString::fromUtf8(box.text));
}

void addRule(ReportBand& page, const Rule& rule)
{
    const QPointF from(rule.x, rule.y);
    // The quote's Line2, vertical from (144, 257) with length 11, ends at (144, 268).
    const QPointF to =
        rule.vertical ? QPointF(rule.x, rule.y + rule.length) : QPointF(rule.x + rule.length, rule.y);
    page.addLine(QString::fromLatin1(rule.name), from, to, 0.2);
}

// The outline gets the same 0.2 width that addRule gives its lines, so frames and rules look alike
// where they meet.
void addBox(ReportBand& page, const char* name, const QRectF& mm, const QColor& fill = QColor())
{
    page.addRectangle(QString::fromLatin1(name), mm, fill, true).lineWidth = 0.2;
}

} // namespace

// The lavender frames are added before the texts that lie over them. Every object goes in here,
// including those still without text, because BuildDocumentReport adds none and only fills what it
// finds by name.
Report DocumentReportTemplate(DocumentKind kind)
{
    const KindPage& own = kindPage(kind);
    Report report;
    report.setTitle(KindSetup(kind).reportName);
    report.setCreator(QStringLiteral("Corvane Software"));
    ReportBand& page = report.page();

    addBox(page, "shpGabbia", {1, 1, 188, 275});
    // The area ends at 41 mm on the quote and 42 mm on the DDT, clear of the issuer's name at 46.
    page.addPicture(QStringLiteral("imgLogo"), {3, own.logoTop, 77, 38}).pictureAtTopLeft = true;
    addBox(page, "shpNumFatt", {84, 3, 103, 12}, Lavender);
    addBox(page, "shpBanca", {84, 58, 103, 17}, Lavender);
    addBox(page, "shpArticoli", {3, 81.5, 184, 157});
    addBox(page, "shpRiepilogo", {3, 240, 184, 9.5});
    addBox(page, "shpDatiVeicolo", {3, 251, 184, own.transportHeight});
    // The five rules of length 157 repeat the top and height of shpArticoli and end with it at
    // 81.5 + 157 = 238.5. Resizing that box means changing them too.
    const Rule rules[] = {
        {"linNote", 3, 75, 81, false},         {"linSepara01", 3, 87, 184, false},
        {"linSepara06", 18, 81.5, 157, true},  {"linSepara05", 59, 81.5, 157, true},
        {"linSepara07", 136, 81.5, 157, true}, {"linSepara09", 155, 81.5, 157, true},
        {"linSepara08", 168, 81.5, 157, true}, {"linSepara02", 3, 244.5, 184, false},
        {"linSepara10", 35, 240, 9.6, true},   {"linSepara11", 57.2, 240, 9.6, true},
        {"linSepara12", 89.6, 240, 9.6, true}, {"linSepara13", 122.6, 240, 9.6, true},
        {"linSepara14", 155, 240, 9.6, true},
    };
    for (const Rule& rule : rules)
        addRule(page, rule);
    for (const Rule& rule : own.transportRules)
        addRule(page, rule);

    // Governs the customer's name and address and the column titles. The document number and the
    // final total are bold on both pages regardless.
    const bool bold = own.boldHeadings;
    // Entries follow the member order of TextBox, and values left off at the end take its
    // defaults: regular weight, left alignment, no text.
    const TextBox texts[] = {
        {"txtNumFatt", 87, 4.5, own.numberWidth, 4, 9, true},
        {"txtData", 87, 9.5, own.numberWidth, 4, 9},
        {"titSpettabile", 84, 17, 77, 5, 8, false, Left, "Spettabile"},
        {"txtCliente", 84, 23, 103, 5, 9, bold},
        {"txtViaCliente", 84, 27.5, 103, 5, 9, bold},
        {"txtCittaCliente", 84, 32, 103, 5, 9, bold},
        {"txtIvaCliente", 84, 38, 103, 5, 8},
        {"txtCodFiscCliente", 84, 42.5, 103, 5, 8},
        {"titRiferimenti", 84, 48, 100, 5, 8, false, Left, "Riferimenti:"},
        {"txtRiferimenti", 84, 52.5, 103, 5, 8},
        {"txtDitta", 3, 46, 77, 5, 9},
        {"txtViaDitta", 3, 50.5, 77, 5, 9},
        {"txtCittaDitta", 3, 55, 77, 5, 9},
        {"txtIvaDitta", 3, 59.5, 77, 5, 8},
        {"txtLibero01", 3, 65, 77, 4, 8},
        {"txtLibero02", 3, 69.5, 77, 4, 8},
        {"txtPagamento", 86, 60, 98, 5, 8},
        {"txtBanca", 86, 65, 98, 5, 8},
        {"txtIban", 86, 70, 98, 5, 8},
        {"txtNote", 3, 76, 184, 4, 8, false, Qt::AlignLeft | Qt::AlignVCenter},
        {"titQuant", 4, 82.5, 13, 4, 8, bold, Centred, "Quant."},
        {"titCodice", 19, 82.5, 39, 4, 8, bold, Centred, "Codice art."},
        {"titDesc", 60, 82.5, 75, 4, 8, bold, Centred, "Descrizione"},
        {"titPrezzo", 137, 82.5, 17, 4, 8, bold, Centred, "Prezzo"},
        {"titPercSconto", 156, 82.5, 11, 4, 8, bold, Centred, "% Sc."},
        {"titImporto", 169, 82.5, 17.2, 4, 8, bold, Centred, "Imp. tot."},
        {"txtTotImponibile", 4, 245.4, 29.6, 3.8, 8, false, Right},
        {"txtPercIva", 35.8, 245, 20.5, 3.8, 8, false, Centred},
        {"txtTotImposta", 58.2, 245.4, 29.6, 3.8, 8, false, Right},
        {"txtTotIva", 91, 245.4, 29.6, 3.8, 8, false, Right},
        {"txtTotEsente", 123.8, 245.4, 29.6, 3.8, 8, false, Right},
        {"txtTotFattura", 156, 245.4, 29.6, 3.8, 8, true, Right},
    };
    for (const TextBox& box : texts)
        addText(page, box);

    // TextBox holds a bare pointer, so the bytes are kept in a local that outlives the loop. They
    // are UTF-8 because addText decodes them as such.
    const QByteArray totalTitle = KindSetup(kind).reportTotalTitle.toUtf8();
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = "tit" + QByteArray(TotalNames[k]);
        // TotalTitles ends at index 4, so the sixth title must take its text from totalTitle. The
        // same flag makes it bold and orange.
        const bool last = k == 5;
        ReportObject& title = addText(page, {name.constData(), own.totalTitleX[k], 240.1, own.totalTitleW[k],
                                             own.totalTitleHeight, 8, last, Centred,
                                             last ? totalTitle.constData() : TotalTitles[k]});
        title.fill = last ? Orange : Lavender;
    }

    // Rows are 5 mm apart and 4.5 high: row 1 starts at 88 and row 30 at 88 + 5 * 29 = 233, ending
    // at 237.5, just inside the article box's foot at 238.5. One more row would cross it.
    for (int row = 1; row <= DocumentRowCount; ++row)
        for (const RowColumn& column : RowColumns)
            page.addText(RowComponent(column.family, row), {column.x, 88 + 5.0 * (row - 1), column.w, 4.5},
                         {QStringLiteral("Arial"), 8}, column.align);

    // Created without their labels: BuildDocumentReport writes label and value as one text, so an
    // unfilled template shows these boxes empty.
    for (const TransportLine& line : own.transport) {
        const QByteArray name = "txt" + QByteArray(line.field);
        addText(page, {name.constData(), line.x, line.y, line.w, line.h, line.size});
    }
    for (const TextBox& box : own.foot)
        addText(page, box);
    return report;
}

// The document's own kind selects the page, the labels and the transport list, so they agree with
// one another. The template has to come first, since every later step addresses its objects by
// name.
Report BuildDocumentReport(const DocumentModel& document, const QImage& logo)
{
    const DocumentKind kind = document.kind;
    Report report = DocumentReportTemplate(kind);
    // Drops the label along with a blank value: a customer without a tax code prints nothing,
    // while "ABC" prints as "C.F. ABC".
    const auto labelled = [](const char* label, const QString& text) {
        return TrimText(text).isEmpty() ? QString() : QString::fromUtf8(label) + TrimText(text);
    };
    // The two separating spaces stay even when a part is blank, so a missing postcode leaves a
    // space in front of the city.
    const auto place = [](const DocumentParty& party) {
        return TrimText(party.postcode) + u' ' + TrimText(party.city) + u' ' + TrimText(party.province);
    };

    report.setPicture(QStringLiteral("imgLogo"), logo);
    const DocumentParty& issuer = document.issuer;
    const DocumentParty& customer = document.customer;
    // Labels joined directly stay on the page when their value is blank, as in "IBAN: ". Only the
    // customer's two codes go through `labelled`.
    const std::pair<const char*, QString> header[] = {
        {"txtNumFatt", KindSetup(kind).reportNumberLabel + TrimText(document.number)},
        {"txtData", QStringLiteral("Data emissione:  ") + TrimText(document.date)},
        {"txtDitta", TrimText(issuer.name)},
        {"txtViaDitta", TrimText(issuer.street)},
        {"txtCittaDitta", place(issuer)},
        {"txtIvaDitta",
         QStringLiteral("P.IVA: ") + TrimText(issuer.vatNumber) + QStringLiteral("  C.F. ") + TrimText(issuer.taxCode)},
        {"txtLibero01", TrimText(document.freeLine1)},
        {"txtLibero02", TrimText(document.freeLine2)},
        {"txtCliente", TrimText(customer.name)},
        {"txtViaCliente", TrimText(customer.street)},
        {"txtCittaCliente", place(customer)},
        {"txtCodFiscCliente", labelled("C.F. ", customer.taxCode)},
        {"txtIvaCliente", labelled("P.IVA: ", customer.vatNumber)},
        {"txtRiferimenti", TrimText(document.references)},
        {"txtPagamento", QStringLiteral("Pagamento: ") + TrimText(document.payment)},
        {"txtBanca", QStringLiteral("Banca d'appoggio: ") + TrimText(document.bank)},
        {"txtIban", QStringLiteral("IBAN: ") + TrimText(document.iban)},
        {"txtNote", QStringLiteral("Note: ") + TrimText(document.notes)},
        {"txtPercIva", TrimText(document.vatRate)},
    };
    for (const auto& [name, text] : header)
        report.setText(QString::fromLatin1(name), text);

    // Every row, shown on the editor's page or not, column by column.
    for (const RowColumn& column : RowColumns)
        for (int row = 1; row <= DocumentRowCount; ++row)
            report.setText(RowComponent(column.family, row), TrimText(document.row(row).text(column.family)));
    // Position i both names the box and picks the value, so DocumentTotalFields and totals.text
    // must keep the same order.
    const QStringList totals = DocumentTotalFields();
    for (int i = 0; i < totals.size(); ++i)
        report.setText(QStringLiteral("txt") + totals[i], TrimText(document.totals.text(i)));
    const std::vector<TransportField>& transport = KindSetup(kind).transport();
    // The page lists its fields in printing order, while the document holds the values in the
    // order of the kind's transport list. The name is therefore turned into an index first. Each
    // field on the page must occur in that list, as the search ends only on a match.
    for (const TransportLine& line : kindPage(kind).transport) {
        const QString field = QString::fromLatin1(line.field);
        qsizetype index = 0;
        while (transport[static_cast<size_t>(index)].field != field)
            ++index;
        // Here the label prints even when the value is blank, leaving a captioned space on the
        // paper.
        report.setText(QStringLiteral("txt") + field,
                       QString::fromUtf8(line.label) + TrimText(document.transport.at(index)));
    }
    return report;
}

DocumentModel EditorDocument(DocumentKind kind)
{
    // The cast gives null both when no form is found and when the form found does not implement
    // DocumentOnScreen, and either case leads to the blank document of the requested kind.
    const auto* editor = dynamic_cast<const DocumentOnScreen*>(Forms::find(KindSetup(kind).editorForm));
    return editor ? editor->documentShown() : DocumentModel(kind);
}

QImage DocumentLogo()
{
    return LogoOrDefault();
}
