/*
 * Tests the report engine from page layout to finished PDF, print and preview. A report is filled
 * by object name and laid out into pages, and the tests inspect those pages directly or save them
 * and read the PDF back through the poppler command-line tools. A fake platform stands in for the
 * clock, the dialogs and the preview; where a test uses one, it is created before the report is
 * laid out, saved or printed. Checks that need poppler come after those that do not, so a machine
 * without it still runs the first part and then skips.
 */
#include <ui/PrintPreview.h>
#include <ui/QtPlatform.h>
#include <ui/Report.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "PdfText.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTimer>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

// A list report: title on the first page, a header on each, ten-millimetre rows, a summary and a
// numbered footer.
Report bandedReport(int rows)
{
    Report report; // A4 portrait, 10 mm margins: 190 x 277 mm inside
    report.titleBand().setHeight(20);
    report.titleBand().addText("txtTitolo", {0, 0, 190, 15}, {"Verdana", 12, true}, Qt::AlignCenter,
                               "Titolo");
    report.pageHeader().setHeight(10);
    report.pageHeader().addText("txtIntestazione", {0, 0, 190, 8}, {}, Qt::AlignLeft, "Intestazione");
    report.detailBand().setHeight(10);
    // The detail band is a template: each row repeats its objects and replaces the texts it names.
    // An object the row leaves out keeps the text given here, which is how "0,00" comes to stand
    // on each row.
    report.detailBand().addText("txtRiga", {0, 0, 150, 10}, {});
    report.detailBand().addText("txtImporto", {150, 0, 40, 10}, {}, Qt::AlignRight | Qt::AlignVCenter,
                                "0,00");
    report.summaryBand().setHeight(15);
    report.summaryBand().addText("txtTotale", {0, 0, 190, 10}, {}, Qt::AlignRight, "Totale");
    report.pageFooter().setHeight(10);
    report.pageFooter()
        .addText("txtPagina", {0, 2, 190, 8}, {}, Qt::AlignCenter, "Pagina [PAGE] di [PAGES] - [DATE] [TIME]")
        .expandsVariables = true;
    // Rows are numbered from 1 and fill only txtRiga, so the tests can find the page breaks by row
    // text and count rows by their "0,00". With 0 rows the report still has its other bands.
    for (int i = 1; i <= rows; ++i)
        report.addRow({{"txtRiga", QStringLiteral("riga %1").arg(i)}});
    return report;
}

} // namespace

TEST(Report, PaginatesRowsBetweenTitleHeaderSummaryAndFooter)
{
    // The footer texts below hold a fixed date and time, 12/12/2026 09:30, which can only match
    // while the fake stands in for the real clock.
    FakePlatform fake;
    // Page 1 holds 23 rows under title and header, later pages 25; the summary needs 15 mm.
    const std::vector<std::pair<int, int>> rowsToPages = {{0, 1}, {22, 1}, {23, 2}, {30, 2}, {48, 3}};
    // Page 1 has 277 - 20 - 10 - 10 = 237 mm for rows, later pages 257 mm. 22 rows leave 17 mm,
    // enough for the 15 mm summary; 23 rows leave 7 mm, so the summary alone opens page 2. 48 rows
    // are 23 + 25: both pages are full and the summary moves to a third.
    for (const auto& [rows, pages] : rowsToPages)
        EXPECT_EQ(bandedReport(rows).layout().size(), size_t(pages)) << rows;

    const std::vector<Report::Page> pages = bandedReport(30).layout();
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = pages[0].texts();
    const QStringList second = pages[1].texts();
    EXPECT_EQ(first.mid(0, 3), (QStringList{"Titolo", "Intestazione", "riga 1"}));
    // Counting the default amount counts the rows on the page: 23, so page 2 must open with "riga
    // 24".
    EXPECT_EQ(first.count("0,00"), 23);
    EXPECT_EQ(first.last(), "Pagina 1 di 2 - 12/12/2026 09:30");
    EXPECT_FALSE(second.contains("Titolo"));
    EXPECT_EQ(second.mid(0, 2), (QStringList{"Intestazione", "riga 24"}));
    EXPECT_TRUE(second.contains("riga 30"));
    EXPECT_EQ(second.mid(second.size() - 2), (QStringList{"Totale", "Pagina 2 di 2 - 12/12/2026 09:30"}));
    // The footer sits at the bottom of each page; rows start under the header.
    EXPECT_DOUBLE_EQ(pages[1].objects.back().object.rect.top(), 267 + 2);
    // Object 0 is the header and object 1 the first row's text, at 10 mm because no title stands
    // above the header on page 2.
    EXPECT_DOUBLE_EQ(pages[1].objects[1].object.rect.top(), 10);
}

TEST(Report, FillsObjectsByNameAndPrintsDataLiterally)
{
    FakePlatform fake;
    Report report = bandedReport(1);
    // The header text was added without expandsVariables, so a placeholder inside the data is
    // printed as it stands. Only objects with that flag, such as the footer, have theirs replaced.
    report.setText("txtIntestazione", "Nota: [DATE] resta tra parentesi");
    EXPECT_TRUE(report.layout()[0].texts().contains("Nota: [DATE] resta tra parentesi"));
    EXPECT_THROW(report.setText("txtManca", "x"), std::logic_error);
    // txtTitolo exists, but in the title band: a row may name only objects of the detail band.
    EXPECT_THROW(report.addRow({{"txtTitolo", "x"}}), std::logic_error);
}

TEST(Report, WritesAPdfWithItsTextsAndDocumentData)
{
    FakePlatform fake;
    TestFolder folder;
    Report report;
    report.setTitle("Scheda informativa");
    ReportBand& page = report.page();
    page.addPicture("imgLogo", {3, 3, 17, 13}, folder.file("Logo.bmp")); // missing: the box stays empty
    // Colour and fill are set through the returned reference before the next object is added, so
    // the test does not depend on the reference outliving later additions.
    ReportObject& title = page.addText("txtTitolo", {23, 3, 165, 9}, {"Arial", 16}, Qt::AlignCenter);
    title.color = Qt::white;
    title.fill = QColor(0xFF, 0x8C, 0x00);
    page.addLine("linSepara01", {23, 16}, {188, 16});
    page.addRectangle("shpRiquadro", {3, 20, 185, 10}, QColor(0, 128, 128), true);
    page.addText("txtCampo01", {60, 24, 128, 6}, {"Arial", 10});
    page.addText("txtCalce", {3, 269, 185, 6}, {"Arial", 10}, Qt::AlignCenter,
                 "Stampa eseguita in data [DATE]")
        .expandsVariables = true;
    report.setText("txtTitolo", "SCHEDA ANAGRAFICA CLIENTE");
    // Two things are checked with one text: the characters & < > come through unchanged, and
    // [TIME] stays literal because this object does not expand variables.
    report.setText("txtCampo01", "Rossi & Figli <srl> [TIME]");

    const QString path = folder.file("Cliente.pdf");
    // A larger file already stands at the target path. Saving must replace it whole: if old bytes
    // were left after the new content, the size would still be 2,000,000 and the check below would
    // fail.
    WriteBytes(path, QByteArray(2'000'000, 'x'));

    report.savePdf(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_LT(written.size(), 2'000'000);
    written.close();

    const auto text = PdfText(path);
    const auto info = RunTool("pdfinfo", {path});
    // An empty result means the tool could not be run. The skip leaves the test here, after the
    // checks on the raw file have already counted.
    if (!text || !info) GTEST_SKIP() << "poppler tools are not installed";
    EXPECT_TRUE(text->contains("SCHEDA ANAGRAFICA CLIENTE")) << text->toStdString();
    EXPECT_TRUE(text->contains("Rossi & Figli <srl> [TIME]")) << text->toStdString();
    EXPECT_TRUE(text->contains("Stampa eseguita in data 12/12/2026")) << text->toStdString();
    // pdfinfo pads its labels into columns, so the patterns accept whatever run of blanks follows
    // the colon.
    EXPECT_TRUE(info->contains(QRegularExpression("Title:\\s+Scheda informativa"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression("Creator:\\s+Corvane Software"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+1"))) << info->toStdString();
}

TEST(Report, PdfDrawsTextsInStandardFontsByNameAndKeepsAmountsWholeAndWrappedLinesInTheirBox)
{
    FakePlatform fake;
    TestFolder folder;
    Report report;
    ReportBand& page = report.page();
    page.addText("txtSans", {0, 0, 100, 6}, {"Arial", 10}, Qt::AlignLeft, "Perché città € 12,50");
    page.addText("txtBold", {0, 8, 100, 6}, {"Arial", 10, true}, Qt::AlignLeft, "Grassetto");
    page.addText("txtSerif", {0, 16, 100, 6}, {"Times New Roman", 10}, Qt::AlignLeft, "Tondo");
    page.addText("txtFixed", {0, 24, 100, 6}, {"Courier New", 10}, Qt::AlignLeft, "Fisso");
    page.addText("txtImporto", {0, 32, 15, 6}, {"Arial", 10}, Qt::AlignRight | Qt::AlignVCenter,
                 "1234567,89");
    page.addText("txtNote", {0, 40, 30, 20}, {"Arial", 10}, Qt::AlignLeft | Qt::AlignTop,
                 "uno due tre quattro cinque sei sette")
        .wordWrap = true;
    // Control characters a stored field may hold (DEL, the codes the code page leaves unassigned,
    // a tab) are blanks, never the bullets the standard fonts have for them.
    QString controls = QStringLiteral("A");
    // Each control code is followed by the next letter, giving A, DEL, B, 0x81, C and so on up to
    // a tab and H. Seven codes between eight letters show whether one of them swallowed or
    // replaced a neighbour.
    char16_t next = u'B';
    for (const char16_t code : {u'\x7F', u'\x81', u'\x8D', u'\x8F', u'\x90', u'\x9D', u'\t'})
        controls.append(QChar(code)).append(QChar(next++));
    page.addText("txtControlli", {0, 64, 100, 6}, {"Arial", 10}, Qt::AlignLeft, controls);
    const QString path = folder.file("Testi.pdf");
    report.savePdf(path);

    // The document's dates are the program's clock.
    const QByteArray bytes = ReadBytes(path);
    // 20261212093000 is 12 December 2026, 09:30:00. The match stops at the seconds, leaving open
    // whatever follows them, such as a time zone.
    EXPECT_TRUE(bytes.contains("/CreationDate (D:20261212093000"));
    EXPECT_TRUE(bytes.contains("/ModDate (D:20261212093000"));

    const auto fonts = PdfFonts(path);
    const auto text = PdfText(path);
    const auto words = PdfWords(path);
    if (!fonts || !text || !words) GTEST_SKIP() << "poppler tools are not installed";
    // A set, because several objects share Arial 10 and the test cares only about which fonts
    // occur. Four names are expected: Arial and Arial bold map to two Helvetica faces, the other
    // two families to Times-Roman and Courier.
    std::set<QString> names;
    for (const auto& [name, embedded] : *fonts) {
        names.insert(name);
        EXPECT_FALSE(embedded) << name.toStdString();
    }
    EXPECT_EQ(names, (std::set<QString>{"Helvetica", "Helvetica-Bold", "Times-Roman", "Courier"}));
    EXPECT_TRUE(text->contains("Perché città € 12,50")) << text->toStdString();
    // Blanks are removed first, since the control codes are expected to come out as blanks and
    // their number does not matter here. What is left must be the eight letters in order.
    EXPECT_TRUE(QString(*text).remove(u' ').contains("ABCDEFGH")) << text->toStdString();
    EXPECT_FALSE(text->contains(u'•')) << text->toStdString();

    // The amount is drawn whole inside its 15 mm box (10 to 25 mm from the page's edge); the note
    // wraps onto lines within its 30 mm.
    std::set<double> noteLines;
    for (const PdfWord& word : *words) {
        SCOPED_TRACE(word.text.toStdString());
        if (word.text == "1234567,89") {
            EXPECT_GT(word.mm.left(), 10);
            EXPECT_LT(word.mm.right(), 25);
        }
        if (QStringList{"uno", "due", "tre", "quattro", "cinque", "sei", "sette"}.contains(word.text)) {
            EXPECT_LT(word.mm.right(), 40);
            // Tops are rounded to whole millimetres so that words on one line count once despite
            // tiny differences. Two or more distinct values prove that the note wrapped.
            noteLines.insert(std::round(word.mm.top()));
        }
    }
    // The loop checks the amount's position only if it meets the amount as one word. This line
    // makes sure it is there at all, so a broken amount cannot pass unnoticed.
    EXPECT_TRUE(text->contains("1234567,89")) << text->toStdString();
    EXPECT_GE(noteLines.size(), 2u);
}

TEST(Report, CutsATextAtItsBoxInsteadOfWrapping)
{
    FakePlatform fake;
    TestFolder folder;
    Report report;
    // 250 letters without a space are far wider than 30 mm, and wordWrap is left off, so the text
    // has to be cut at the box edge.
    report.page().addText("txtNote", {0, 0, 30, 6}, {"Arial", 10}).text = QString(250, u'W');
    const QString path = folder.file("nota.pdf");
    report.savePdf(path);
    if (!RunTool("pdftoppm", {"-v"})) GTEST_SKIP() << "poppler tools are not installed";
    // 25.4 dpi: one pixel per millimetre; the content starts at the 10 mm margin.
    RunTool("pdftoppm", {"-r", "25.4", "-gray", "-png", "-singlefile", path, folder.file("nota")});
    const QImage image(folder.file("nota.png"));
    ASSERT_FALSE(image.isNull());
    // Tells whether a pixel darker than mid-grey lies in the area. Right and bottom are exclusive,
    // so (10, 40, 10, 16) covers columns 10 to 39 and rows 10 to 15.
    auto inked = [&](int left, int right, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(10, 40, 10, 16));   // the box
    // The box ends at 10 + 30 = 40 mm and, for the next check, at 10 + 6 = 16 mm. Both checks
    // start 2 mm further out to tolerate smoothed edges.
    EXPECT_FALSE(inked(42, 200, 0, 297)); // nothing to its right
    EXPECT_FALSE(inked(0, 200, 18, 297)); // nothing wrapped below it
}

TEST(Report, ReportsAPdfThatCannotBeWrittenAndLeavesNoFile)
{
    FakePlatform fake;
    TestFolder folder;
    Report report;
    report.page().addText("txtTitolo", {0, 0, 50, 10}, {}, Qt::AlignLeft, "x");
    // Two ways to fail: here the folder "manca" does not exist, and below a directory already
    // holds the target name.
    EXPECT_THROW(report.savePdf(folder.file("manca/Cliente.pdf")), ReportError);
    ASSERT_TRUE(QDir(folder.path()).mkdir("Cliente.pdf"));
    EXPECT_THROW(report.savePdf(folder.file("Cliente.pdf")), ReportError);
    // Only plain files are listed, so the directory made above does not count, while a
    // half-written or temporary file left in the folder would.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(Report, PrintsAndPreviewsThroughThePlatform)
{
    FakePlatform fake;
    const Report report = bandedReport(3);
    // print() passes on the user's answer: false when the dialog is cancelled, true when it is
    // accepted.
    fake.printAccepted = false;
    EXPECT_FALSE(report.print());
    fake.printAccepted = true;
    EXPECT_TRUE(report.print());
    report.preview();
    EXPECT_EQ(fake.previews, 1);
}

TEST(Report, FixedPagesAreTheWholeReportWithPicturesGivenAsImages)
{
    FakePlatform fake;
    TestFolder folder;
    Report report;
    report.page().addText("txtMarchio", {0, 0, 190, 8}, {}, Qt::AlignLeft, "Marchio");
    report.detailBand().setHeight(10);
    report.detailBand().addText("txtRiga", {0, 0, 150, 10}, {});
    report.addRow({{"txtRiga", "riga di un elenco"}}); // left out: the fixed pages are the report
    ReportBand& first = report.addFixedPage();
    first.addPicture("imgLogo", {0, 10, 40, 40}, folder.file("Logo.bmp"));
    first.addText("txtNumero", {50, 10, 60, 8}, {});
    ReportBand& second = report.addFixedPage();
    // The variables count fixed pages like laid-out ones, so on the second of two this becomes
    // "2/2".
    second.addText("txtTotale", {50, 100, 60, 8}, {}, Qt::AlignLeft, "[PAGE]/[PAGES]").expandsVariables =
        true;
    ASSERT_EQ(report.fixedPageCount(), 2);

    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture is found by name on a fixed page, as texts are, and the image given here takes
    // the place of the file named when the object was added.
    report.setPicture("imgLogo", red);
    report.setText("txtNumero", "00012");

    const std::vector<Report::Page> pages = report.layout();
    ASSERT_EQ(pages.size(), 2u);
    // Objects of page() come first on each fixed page, followed by the page's own. texts() leaves
    // pictures out, so the logo is missing here although it is object 1 below.
    EXPECT_EQ(pages[0].texts(), (QStringList{"Marchio", "00012"}));
    EXPECT_EQ(pages[1].texts(), (QStringList{"Marchio", "2/2"}));
    const ReportObject& logo = pages[0].objects[1].object;
    EXPECT_EQ(logo.name, "imgLogo");
    EXPECT_EQ(logo.image.pixelColor(5, 5), QColor(Qt::red));

    const QString path = folder.file("Fattura.pdf");
    report.savePdf(path);
    const auto info = RunTool("pdfinfo", {path});
    const auto text = PdfText(path);
    if (!info || !text) GTEST_SKIP() << "poppler tools are not installed";
    EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+2"))) << info->toStdString();
    EXPECT_FALSE(text->contains("riga di un elenco"));
    // The image is drawn: the page is not blank where the logo stands.
    const auto images = RunTool("pdfimages", {"-list", path});
    if (images) {
        EXPECT_TRUE(images->contains("image")) << images->toStdString();
    }
}

namespace {

// A print dialog on a printer that cannot make copies itself (a PDF file), where the user sets
// the copies and their collation, a page range and the order.
class CopiesPlatform : public FakePlatform
{
public:
    explicit CopiesPlatform(QString path) : m_path(std::move(path)) {}
    std::optional<int> copies;
    bool collate = true;
    std::optional<std::pair<int, int>> range;
    bool reverse = false;

    bool printDialog(QPrinter& printer, int pageCount, QWidget* parent) override
    {
        // Qt writes a PDF when the output name ends in .pdf, so the test can read back what was
        // printed.
        printer.setOutputFileName(m_path);
        const bool accepted = FakePlatform::printDialog(printer, pageCount, parent);
        // The choices are applied after the base class has seen the printer, as a user changes
        // them once the dialog is open. Without a value in copies, the count preset by the caller
        // stays.
        if (copies) printer.setCopyCount(*copies);
        printer.setCollateCopies(collate);
        printer.setPrintRange(range ? QPrinter::PageRange : QPrinter::AllPages);
        // From 0 to 0 is Qt's way of saying that no range is set. Writing it on each call keeps an
        // earlier range from lingering.
        printer.setFromTo(range ? range->first : 0, range ? range->second : 0);
        printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        return accepted;
    }
    // The preview window itself, whose print command the user takes.
    void printPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint) override
    {
        PrintPreview preview(printer, parent, paint);
        // The action is looked up by object name, so renaming it in PrintPreview means changing it
        // here too. Triggering it runs the print command at once, without showing the window.
        preview.findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
    }

private:
    QString m_path;
};

// The page footers of a printed PDF, page by page: "1 di 2" and so on.
std::optional<QStringList> printedPages(const QString& path)
{
    const std::optional<QString> text = PdfText(path);
    if (!text) return std::nullopt;
    QStringList pages;
    // This has to match the footer text of bandedReport. Captures follow the order of the text in
    // the PDF, so the list shows copies, range and page order together; an empty list means no
    // footers, an empty optional no tool.
    static const QRegularExpression footer(QStringLiteral("Pagina (\\d+ di \\d+)"));
    for (auto it = footer.globalMatch(*text); it.hasNext();)
        pages << it.next().captured(1);
    return pages;
}

} // namespace

TEST(Report, PrintSendsEveryCopyWhereThePrinterCannotMakeThem)
{
    TestFolder folder;
    const QString path = folder.file("stampa.pdf");
    CopiesPlatform fake(path);
    const Report twoPages = bandedReport(30);

    // The preset copy count reaches the dialog, and a PDF gets the document once per copy.
    ASSERT_TRUE(twoPages.print(nullptr, 3));
    EXPECT_EQ(fake.printCopies, std::vector<int>{3});
    EXPECT_EQ(fake.printPageCounts, std::vector<int>{2});
    std::optional<QStringList> pages = printedPages(path);
    if (!pages) GTEST_SKIP() << "poppler tools are not installed";
    EXPECT_EQ(*pages, (QStringList{"1 di 2", "2 di 2", "1 di 2", "2 di 2", "1 di 2", "2 di 2"}));

    // The page range and the reverse order hold with the copies and their collation.
    struct Case
    {
        int copies;
        bool collate;
        std::optional<std::pair<int, int>> range;
        bool reverse;
        QStringList pages;
    };
    // Collated copies repeat the whole set (1 2 1 2), uncollated ones repeat each page (1 1 2 2).
    // Reverse order turns the pages round within that scheme: three collated copies give 2 1 three
    // times, two uncollated ones 2 2 1 1.
    const Case cases[] = {
        {1, true, {}, false, {"1 di 2", "2 di 2"}},
        {2, false, {}, false, {"1 di 2", "1 di 2", "2 di 2", "2 di 2"}},
        {1, true, std::pair(1, 1), false, {"1 di 2"}},
        {2, true, std::pair(2, 2), false, {"2 di 2", "2 di 2"}},
        {3, true, {}, true, {"2 di 2", "1 di 2", "2 di 2", "1 di 2", "2 di 2", "1 di 2"}},
        {2, false, {}, true, {"2 di 2", "2 di 2", "1 di 2", "1 di 2"}},
        {1, true, std::pair(1, 2), true, {"2 di 2", "1 di 2"}},
    };
    for (const Case& c : cases) {
        fake.copies = c.copies;
        fake.collate = c.collate;
        fake.range = c.range;
        fake.reverse = c.reverse;
        // Each case prints to the same path, so a PDF must replace the one before it for its page
        // list to match.
        ASSERT_TRUE(twoPages.print());
        EXPECT_EQ(printedPages(path), c.pages) << c.copies << " " << c.collate << " " << c.reverse;
    }

    // The preview's print command sends every copy, in the range and order chosen, too.
    fake.copies = 2;
    fake.collate = true;
    // The last case left a range and the reverse order set; both are cleared before the preview is
    // tried. The choices act only inside printDialog, so the pages also show that the preview's
    // print command goes through it.
    fake.range.reset();
    fake.reverse = false;
    twoPages.preview();
    EXPECT_EQ(printedPages(path), (QStringList{"1 di 2", "2 di 2", "1 di 2", "2 di 2"}));
    fake.copies = 1;
    fake.range = std::pair(2, 2);
    fake.reverse = true;
    twoPages.preview();
    EXPECT_EQ(printedPages(path), QStringList{"2 di 2"});
}

// The print dialog offers the document's pages as its range, and none of the choices a report
// cannot carry out (a selection, the current page).
TEST(Report, ThePrintDialogOffersTheDocumentsPagesAndOnlyWhatIsCarriedOut)
{
    // The real platform is used here, because the subject is the dialog it sets up.
    QtPlatform qt;
    QPrinter printer(QPrinter::HighResolution);
    struct Offered
    {
        int min = 0, max = 0, from = 0, to = 0;
        QAbstractPrintDialog::PrintDialogOptions options;
    } offered;
    // The dialog blocks inside printDialog, so the check is queued beforehand and runs in the
    // dialog's own event loop. It copies the values while the dialog is open, then rejects it,
    // which makes printDialog return false. If no print dialog is active, the zeros in offered
    // remain and the checks below fail.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = {dialog->minPage(), dialog->maxPage(), dialog->fromPage(), dialog->toPage(), dialog->options()};
        dialog->reject();
    });
    EXPECT_FALSE(qt.printDialog(printer, 3, nullptr));
    EXPECT_EQ(offered.min, 1);
    EXPECT_EQ(offered.max, 3);
    EXPECT_EQ(offered.from, 1);
    EXPECT_EQ(offered.to, 3);
    EXPECT_TRUE(offered.options.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(offered.options.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    EXPECT_FALSE(offered.options.testFlag(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(offered.options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
}
