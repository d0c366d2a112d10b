#include "ToolsDesk.h"

#include <documents/DocumentPrint.h>
#include <documents/DocumentReport.h>
#include <shell/LogoPicture.h>

#include <common/AppContext.h>

#include "FileBytes.h"
#include "FullDisk.h"
#include "PdfText.h"
#include "ReadOnlyFolder.h"
#include "UiTest.h"

#include <QDir>
#include <QPushButton>

namespace {

using Texts = std::map<QString, QString>;

// A document of the kind holding the texts, given by the names of the editor's components.
DocumentModel from(DocumentKind kind, const Texts& texts)
{
    DocumentModel document(kind);
    // The result of text() is dereferenced unchecked, so each key has to name a component the
    // model holds. Components left out of the map keep the value a new model gives them, which is
    // how an empty map yields an empty document.
    for (const auto& [name, text] : texts)
        *document.text(name) = text;
    return document;
}

// The placed object named `name` on the report's only page.
ReportObject placed(const Report& report, const QString& name)
{
    const std::vector<Report::Page> pages = report.layout();
    // Only an expectation, since the fatal ASSERT macros need a function returning void and this
    // one returns an object.
    EXPECT_EQ(pages.size(), 1u);
    for (const Report::Placed& object : pages.front().objects)
        if (object.object.name == name) return object.object;
    // A wrong name fails the test here, and the default object lets the caller's own comparisons
    // run on.
    ADD_FAILURE() << "no object " << name.toStdString();
    return {};
}

TEST(DocumentReport, FillsEveryBoxFromTheEditorWithTheKindsLabels)
{
    struct Case
    {
        const char* name;
        DocumentKind kind;
        // Sets only the components a case is about; the rest stay as in a new document.
        Texts editor;
        QString object;
        // Compared exactly, so the blanks that a label leaves before or after a missing value
        // count too.
        QString text;
        QPointF at; // top-left in millimetres
    };
    // The code is padded with blanks and the partita IVA is nothing but blanks. The cases below
    // expect the first trimmed behind its "C.F. " label and the second printed as an empty line
    // without a label.
    const Texts onlyCodFisc{{"txtCodFiscCliente", " RSSMRA80A01H501U "}, {"txtIvaCliente", "   "}};
    // Covers the row texts: " 3 " must lose its outer blanks, while "12,5000" keeps its four
    // decimals and "[1,50]" its brackets.
    const Texts rows{{"txtDesc07", "Vite M6"},
                     {"txtImporto30", "12,5000"},
                     {"txtQuant01", " 3 "},
                     {"txtPrezzo30", "[1,50]"}};
    // Row positions follow a pitch of 5 mm from row 1 at 88: row 7 stands at 88 + 6 * 5 = 118 and
    // row 30 at 88 + 29 * 5 = 233. The two kinds differ in labels and slightly in place, as with
    // the total title, at 155 for a quote and 155.2 for a DDT.
    const Case cases[] = {
        // An empty document prints the bare labels.
        {"number", DocumentKind::Quote, {}, "txtNumFatt", "Preventivo n. ", {87, 4.5}},
        {"number", DocumentKind::Ddt, {}, "txtNumFatt", "Documento di Trasporto n. ", {87, 4.5}},
        {"date", DocumentKind::Ddt, {}, "txtData", "Data emissione:  ", {87, 9.5}},
        {"issuer tax codes", DocumentKind::Quote, {}, "txtIvaDitta", "P.IVA:   C.F. ", {3, 59.5}},
        {"empty place keeps its blanks", DocumentKind::Ddt, {}, "txtCittaCliente", "  ", {84, 32}},
        {"no customer partita IVA", DocumentKind::Quote, {}, "txtIvaCliente", "", {84, 38}},
        {"payment", DocumentKind::Ddt, {}, "txtBanca", "Banca d'appoggio: ", {86, 65}},
        {"notes", DocumentKind::Quote, {}, "txtNote", "Note: ", {3, 76}},
        {"quote transport", DocumentKind::Quote, {}, "txtTarga", "Numero colli:  ", {145, 263.4}},
        {"ddt transport", DocumentKind::Ddt, {}, "txtOraPartenza", "Inizio trasporto:  ", {5, 262}},
        {"total title", DocumentKind::Quote, {}, "titTotFattura", "TOT. PREVENTIVO", {155, 240.1}},
        {"total title", DocumentKind::Ddt, {}, "titTotFattura", "TOT. DDT", {155.2, 240.1}},
        // A customer with only a codice fiscale: that line prints, the partita IVA line is blank.
        {"codice fiscale only",
         DocumentKind::Ddt,
         onlyCodFisc,
         "txtCodFiscCliente",
         "C.F. RSSMRA80A01H501U",
         {84, 42.5}},
        {"codice fiscale only", DocumentKind::Ddt, onlyCodFisc, "txtIvaCliente", "", {84, 38}},
        // Rows stand at their own height, whatever page the editor shows; texts print as typed.
        {"row 7 description", DocumentKind::Quote, rows, "txtDesc07", "Vite M6", {60, 118}},
        {"row 30 amount", DocumentKind::Ddt, rows, "txtImporto30", "12,5000", {169, 233}},
        {"row 1 quantity", DocumentKind::Ddt, rows, "txtQuant01", "3", {4, 88}},
        {"brackets print as typed", DocumentKind::Quote, rows, "txtPrezzo30", "[1,50]", {137, 233}},
    };
    for (const Case& c : cases) {
        // Some case names occur for both kinds, so the kind is added to tell their failures apart.
        SCOPED_TRACE(std::string(c.name) + (c.kind == DocumentKind::Quote ? " (quote)" : " (DDT)"));
        const Report report = BuildDocumentReport(from(c.kind, c.editor), DefaultLogo());
        const ReportObject object = placed(report, c.object);
        EXPECT_EQ(object.text, c.text);
        // The tolerance absorbs floating-point rounding only; a box moved by a tenth of a
        // millimetre fails.
        EXPECT_NEAR(object.rect.left(), c.at.x(), 1e-9);
        EXPECT_NEAR(object.rect.top(), c.at.y(), 1e-9);
    }
}

TEST(DocumentReport, TheLogoIsTheStoredPictureOrTheBuiltInOne)
{
    TestFolder folder;
    // Has to come before SaveLogo(), while no picture is stored and the built-in one is still the
    // answer.
    EXPECT_EQ(DocumentLogo(), DefaultLogo());
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(SaveLogo(red));
    // The stored picture is recognised by its 40 by 20 size here and again in the report; its
    // pixels are not compared.
    EXPECT_EQ(DocumentLogo().size(), QSize(40, 20));
    const Report report = BuildDocumentReport(DocumentModel(DocumentKind::Ddt), DocumentLogo());
    EXPECT_EQ(placed(report, "imgLogo").image.size(), QSize(40, 20));
}

// Lets one set of test bodies serve both kinds: GetParam() gives the kind, and KindSetup() gives
// the form name, labels, title and PDF file name that differ between them.
struct DocumentPrintTest : ::testing::TestWithParam<DocumentKind>, ToolsDesk
{
    DocumentKind kind() const { return GetParam(); }
    // The file name is fixed for each kind, so a test can create, block or look for the file
    // without asking the dialog.
    QString pdfPath() const { return AppContext::filePath(KindSetup(kind()).pdfFileName); }
    // Opens the kind's dialog from the editor as its button does, and lets `act` press buttons.
    bool run(DocumentSink sink, const std::function<void(DocumentPrintDialog&)>& act)
    {
        bool open = false;
        // The handler takes the place of the user while the dialog is modal. Visibility is read
        // last, after `act`, so run() returns true only if the pressed buttons left the dialog on
        // screen. The reference cast throws if some other dialog opens.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto& print = dynamic_cast<DocumentPrintDialog&>(dialog);
            print.FormShow();
            act(print);
            open = print.isVisible();
        });
        // The editor is looked up by its form name, which is why each test calls editor(kind())
        // before run().
        ShowDocumentPrint(Forms::find(KindSetup(kind()).editorForm), kind(), sink);
        return open;
    }
};

TEST_P(DocumentPrintTest, PdfHoldsTheDocumentShownAndItsTitle)
{
    ToolsStandInEditor* shown = editor(kind());
    shown->set("txtNumFatt", "17/B");
    shown->set("txtCliente", "Ferramenta Rossi & Figli");
    shown->set("txtDesc03", "Vite testa esagonale");
    shown->set("txtTotFattura", "123,45");
    // The field is taken from the kind's own transport list, so the test needs no separate name
    // for quotes and DDTs.
    const QString transport = QStringLiteral("mem") + KindSetup(kind()).transport().front().field;
    shown->set(transport, "Corriere Espresso");

    // Used in order, one per click: the first export is answered No, the second Yes. That gives
    // two questions but a single opened file.
    fake.yesNoAnswers = {false, true};
    const bool open = run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) {
        dialog.btnStampa()->click(); // No: the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        dialog.btnStampa()->click(); // Yes: opened and closed
    });
    EXPECT_FALSE(open);
    ASSERT_EQ(fake.questions.size(), 2);
    EXPECT_EQ(
        fake.questions.front(),
        QStringLiteral(
            "L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?"));
    // Fatal, because front() on the next line needs an element.
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened.front().toLocalFile(), pdfPath());
    EXPECT_TRUE(fake.boxes.empty());

    // The document information names no producer: the entry, where there is one, is empty.
    const QByteArray written = ReadBytes(pdfPath());
    ASSERT_TRUE(written.startsWith("%PDF-"));
    // The loop also passes when there is no entry at all. The two accepted forms are the empty
    // literal string and the empty hexadecimal string of PDF.
    for (const QString& producer : PdfInformationValues(written, QStringLiteral("Producer")))
        EXPECT_TRUE(producer == u"()" || producer == u"<>") << producer.toStdString();
    // Serves as a control for the loop above: finding this entry shows that the reader does see
    // the information dictionary, so an absent producer is a real result.
    EXPECT_EQ(PdfInformationValues(written, QStringLiteral("Creator")),
              QStringList{QStringLiteral("(Corvane Software)")}); // the entries are read as written

    // Runs only where the tool gives output; the checks on the raw bytes above do not depend on
    // it.
    if (const auto info = RunTool(QStringLiteral("pdfinfo"), {pdfPath()})) {
        // Returns what follows "key:" on its line, trimmed. A missing line gives a null string,
        // which compares equal to an empty one, so the producer check accepts both an absent and a
        // blank entry.
        const auto entry = [&info](const QString& key) {
            for (const QString& line : info->split(u'\n'))
                if (line.startsWith(key + u':')) return line.mid(key.size() + 1).trimmed();
            return QString();
        };
        EXPECT_EQ(entry(QStringLiteral("Title")), KindSetup(kind()).pdfTitle);
        EXPECT_EQ(entry(QStringLiteral("Subject")), KindSetup(kind()).pdfTitle);
        EXPECT_EQ(entry(QStringLiteral("Creator")), QStringLiteral("Corvane Software"));
        EXPECT_EQ(entry(QStringLiteral("Author")), QStringLiteral("Corvane Software"));
        EXPECT_EQ(entry(QStringLiteral("Producer")), QString());
        EXPECT_FALSE(entry(QStringLiteral("CreationDate")).isEmpty());
        EXPECT_FALSE(entry(QStringLiteral("ModDate")).isEmpty());
        EXPECT_EQ(entry(QStringLiteral("Encrypted")), QStringLiteral("no"));
    }
    if (const auto text = PdfText(pdfPath())) {
        // The number is searched together with its label, so the two have to come out as one run
        // of text. The other parts are the values typed into the editor above.
        for (const QString& part :
             {KindSetup(kind()).reportNumberLabel + QStringLiteral("17/B"),
              QStringLiteral("Ferramenta Rossi & Figli"), QStringLiteral("Vite testa esagonale"),
              QStringLiteral("123,45"), QStringLiteral("Corriere Espresso")})
            EXPECT_TRUE(text->contains(part)) << part.toStdString() << "\n" << text->toStdString();
    }
}

TEST_P(DocumentPrintTest, PdfIsPlainTextInFontsByNameWithEachWordWhereTheLayoutPlacesIt)
{
    ToolsStandInEditor* shown = editor(kind());
    shown->set("txtNumFatt", "17/B");
    shown->set("txtCliente", "Ferramenta Rossi");
    shown->set("txtDesc03", "Bulloni zincati");
    shown->set("txtQuant03", "12");
    shown->set("txtTotFattura", "1.234,50");
    // Answering No keeps the dialog open after the export, so the cancel button is then needed to
    // close it.
    fake.yesNoAnswers = {false};
    run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) {
        dialog.btnStampa()->click();
        dialog.btnAnnulla()->click();
    });

    // The page contents are written as they are, not packed.
    const QStringList contents = PdfPageContentDictionaries(ReadBytes(pdfPath()));
    ASSERT_EQ(contents.size(), 1);
    // A /Filter key in a stream's dictionary names the encoding applied to it; without one the
    // bytes are stored as they are.
    EXPECT_FALSE(contents.front().contains("/Filter")) << contents.front().toStdString();

    const auto fonts = PdfFonts(pdfPath());
    const auto words = PdfWords(pdfPath());
    // Placed after the check on the page contents, which reads the file directly and so still runs
    // without the tools.
    if (!fonts || !words) GTEST_SKIP() << "poppler tools are not installed";
    ASSERT_FALSE(fonts->empty());
    for (const auto& [name, embedded] : *fonts)
        EXPECT_FALSE(embedded) << name.toStdString();

    // Each word a text box holds once stands where the layout puts the box, within a millimetre.
    const auto unique = [&](const QString& text) -> std::optional<QRectF> {
        std::optional<QRectF> found;
        for (const PdfWord& word : *words)
            if (word.text == text) {
                // A word seen twice cannot be tied to one box, so it counts as not found, just
                // like a word that is missing.
                if (found) return std::nullopt;
                found = word.mm;
            }
        return found;
    };
    // Built from the same editor the dialog printed, so the expected places come from the layout
    // itself and not from a second table of numbers.
    const Report report = BuildDocumentReport(EditorDocument(kind()), DocumentLogo());
    // Layout rectangles start at the printable area, while the words are measured on the whole
    // page; the margin shifts the first onto the second.
    const QPointF margin = report.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    const std::vector<Report::Page> pages = report.layout();
    int checked = 0;
    for (const Report::Placed& placed : pages.front().objects) {
        const ReportObject& object = placed.object;
        const QStringList parts = object.text.split(u' ', Qt::SkipEmptyParts);
        // Text with a line break is left out because its first and last words stand on different
        // lines and cannot mark the two ends of one line.
        if (object.kind != ReportObject::Kind::Text || parts.isEmpty() || object.text.contains(u'\n')) continue;
        const std::optional<QRectF> first = unique(parts.front()), last = unique(parts.back());
        if (!first || !last) continue;
        SCOPED_TRACE(object.name.toStdString() + ": " + object.text.toStdString());
        // Takes half a millimetre off the left and right edges. A box from 10 to 50 becomes 10.5
        // to 49.5, so a left-aligned word may start anywhere from 9.5 to 11.5.
        const QRectF box = object.rect.translated(margin).adjusted(0.5, 0, -0.5, 0);
        // The alignment decides which end is telling: the last word for right-aligned text, the
        // first for left-aligned, and the middle of both for centred text, where words from 20 to
        // 40 give 30.
        if (object.align & Qt::AlignRight)
            EXPECT_NEAR(last->right(), box.right(), 1);
        else if (object.align & Qt::AlignHCenter)
            EXPECT_NEAR((first->left() + last->right()) / 2, box.center().x(), 1);
        else
            EXPECT_NEAR(first->left(), box.left(), 1);
        // Vertically centred text has a known middle; any other text only has to stay inside its
        // box, with a millimetre to spare above and below.
        if (object.align & Qt::AlignVCenter) {
            EXPECT_NEAR(first->center().y(), box.center().y(), 1);
        } else {
            EXPECT_GT(first->top(), box.top() - 1);
            EXPECT_LT(first->bottom(), box.bottom() + 1);
        }
        ++checked;
    }
    // Guards against a loop that passes by skipping nearly everything: at least 21 boxes must
    // really have been compared.
    EXPECT_GT(checked, 20);
}

TEST_P(DocumentPrintTest, AFileTheDesktopCannotOpenIsReported)
{
    editor(kind());
    fake.yesNoAnswers = {true};
    // The export itself succeeds and the user says Yes; only the opening afterwards fails, so the
    // single warning has to name the file.
    fake.openSucceeds = false;
    run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) { dialog.btnStampaClick(); });
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_TRUE(fake.lastBoxText().contains(KindSetup(kind()).pdfFileName));
}

TEST_P(DocumentPrintTest, AFailedPdfIsReportedWithItsCauseAndAsksNothing)
{
    const struct Case
    {
        const char* what;
        bool readOnlyFolder; // else the name is taken by a folder, so the file cannot be replaced
        QString advice;
    } cases[] = {
        {"a folder that takes no file", true,
         "La cartella di installazione del programma non consente la scrittura. Accertarsi di possedere i "
         "privilegi di scrittura e riprovare."},
        {"a folder in the way", false,
         "La cartella di installazione del programma contiene, al posto del file \"" +
             KindSetup(kind()).pdfFileName +
             "\", una cartella o un file speciale con lo stesso nome. Spostarlo o rinominarlo e riprovare."},
    };
    editor(kind());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rounds share one fake, so the boxes of the first must go before the count of one
        // means anything in the second.
        fake.boxes.clear();
        // Lives inside the loop so that the guard is destroyed before the next round, which has to
        // create a folder at the PDF's path.
        std::optional<ReadOnlyFolder> readOnly;
        if (c.readOnlyFolder) {
            readOnly.emplace(AppContext::programFolder());
            if (!readOnly->active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        } else {
            ASSERT_TRUE(QDir().mkpath(pdfPath()));
        }
        const bool open = run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) { dialog.btnStampaClick(); });
        EXPECT_FALSE(open);
        EXPECT_TRUE(fake.questions.isEmpty());
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        // Compared to the last character, including the "\n\r\n\r" before the advice; the success
        // question uses "\r\n\r\n" instead.
        EXPECT_EQ(fake.lastBoxText(),
                  QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a "
                                 "buon fine.\n\r\n\r") +
                      c.advice);
    }
}

TEST_P(DocumentPrintTest, APdfOnAFullDiskNamesTheFullDiskAndKeepsTheOldFile)
{
    FullDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    editor(kind());
    // Written before the disk is filled, while there is still room for it. Finding the same bytes
    // afterwards shows that the failed export neither truncated nor replaced the old file.
    WriteBytes(pdfPath(), "%PDF di ieri");
    disk.fill();
    const bool open = run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) { dialog.btnStampaClick(); });
    EXPECT_FALSE(open);
    EXPECT_EQ(ReadBytes(pdfPath()), QByteArray("%PDF di ieri"));
    EXPECT_TRUE(fake.questions.isEmpty());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(),
              QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a "
                             "buon fine.\n\r\n\rIl disco che contiene la cartella di installazione del "
                             "programma è pieno. Liberare spazio sul disco e riprovare."));
}

TEST_P(DocumentPrintTest, PrintAndPreviewCloseQuietlyAndCancelWritesNothing)
{
    editor(kind());
    // Refusing the print still has to close the dialog, and without a message.
    fake.printAccepted = false;
    EXPECT_FALSE(run(DocumentSink::Printer, [](DocumentPrintDialog& dialog) { dialog.btnStampaClick(); }));
    EXPECT_FALSE(run(DocumentSink::Preview, [](DocumentPrintDialog& dialog) { dialog.btnStampaClick(); }));
    EXPECT_EQ(fake.previews, 1);
    EXPECT_FALSE(run(DocumentSink::Pdf, [](DocumentPrintDialog& dialog) { dialog.btnAnnulla()->click(); }));
    EXPECT_TRUE(fake.boxes.empty());
    // Checked after all three runs, so it also shows that printing and previewing leave no PDF
    // behind.
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// The test names end in the index of the value: /0 is the quote and /1 the DDT.
INSTANTIATE_TEST_SUITE_P(BothKinds, DocumentPrintTest,
                         ::testing::Values(DocumentKind::Quote, DocumentKind::Ddt));

} // namespace
