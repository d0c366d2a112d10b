/*
 * Checks how quote and DDT records become list lines, which of them count as pending, and which
 * record a double click puts into the editor. Two plain tests work on records in memory. The
 * parameterised ones write records to a 2024 year file, register a small editor under the kind's
 * form name, open a search or pending window over it and read the editor's fields back. Records
 * must be stored and the editor registered before a list window is shown. The note text differs
 * between stored records, so it tells which one was loaded.
 */
#include <documents/DdtRecord.h>
#include <documents/DocumentLists.h>
#include <documents/DocumentModel.h>
#include <documents/QuoteRecord.h>
#include <ui/CardWindow.h>
#include <ui/Forms.h>
#include <ui/LineList.h>

#include <common/YearFile.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Filled by position in the braces of every test, so the order of the members matters: a swapped
// pair still compiles, since all are strings.
struct Doc
{
    QString number, date, customer, vat, reference, total, flag, note;
};

// Both kinds go through the same field names; only the layout differs. The flag lands in
// "Saldata", the field that the pending tests vary.
Record documentRecord(DocumentKind kind, const Doc& doc)
{
    Record record(KindSetup(kind).layout());
    record.setText("NumFatt", doc.number);
    record.setText("Data", doc.date);
    record.setText("Cliente", doc.customer);
    record.setText("IvaCliente", doc.vat);
    record.setText("Riferimenti", doc.reference);
    record.setText("TotFattura", doc.total);
    record.setText("Saldata", doc.flag);
    record.setText("Note", doc.note);
    return record;
}

// A stand-in for a document editor: the year file in `lblFile` and a card editor over it that
// shows the number and the notes, so a test sees which record was loaded.
class StandInEditor : public CardWindow, public DocumentOnScreen
{
public:
    explicit StandInEditor(DocumentKind kind) : CardWindow(QStringLiteral(" Prova")), m_kind(kind)
    {
        QFrame* section = addSection();
        addLineEdit(section, "txtNumFatt", "Numero:", 0, 0);
        addLineEdit(section, "txtNote", "Note:", 1, 0);
        addHiddenLabels({"lblFile"});
        CardEditorConfig config;
        config.fileName = QFileInfo(YearFilePath("2024", KindSetup(kind).extension)).fileName();
        // The config holds only a pointer, so the layout has to outlive the editor.
        config.layout = &KindSetup(kind).layout();
        config.fields = {{"txtNumFatt", "NumFatt"}, {"txtNote", "Note"}};
        config.firstField = "txtNumFatt";
        setupEditor(config);
        // The label carries the full path while the config has the bare file name. yearFile()
        // reads this label back, so it must be filled before a list asks for the file.
        findChild<QLabel*>("lblFile")->setText(YearFilePath("2024", KindSetup(kind).extension));
    }
    DocumentModel documentShown() const override { return DocumentModel(m_kind); }
    void showTransport(const QStringList&) override {}
    QString yearFile() const override { return findChild<QLabel*>("lblFile")->text(); }

private:
    DocumentKind m_kind;
};

struct DocumentListsTest : ::testing::TestWithParam<DocumentKind>
{
    TestFolder folder;
    FakePlatform fake;
    // Runs after the test body, when its list windows are already destroyed, and before the folder
    // goes. An editor left registered would still be there for the next test.
    void TearDown() override { Forms::clear(); }

    DocumentKind kind() const { return GetParam(); }
    // Appends in the given order, and record numbers start at 1, so the first Doc is record 1.
    // Tests rely on this when they double-click by number.
    void store(const std::vector<Doc>& docs)
    {
        RecordFile file = YearFile("2024", KindSetup(kind()).extension, KindSetup(kind()).layout().size());
        for (const Doc& doc : docs)
            file.append(documentRecord(kind(), doc).bytes());
    }
    StandInEditor* editor()
    {
        auto* window = new StandInEditor(kind());
        // List windows receive the editor by pointer as well, but it is also registered under the
        // form name of its kind.
        Forms::add(KindSetup(kind()).editorForm, window);
        return window;
    }
};

} // namespace

// The customer and the reference each take 35 characters and the VAT number 11. "Rossi" is
// therefore followed by 30 spaces and "Ordine 7" by 27, while the 37-character name loses its last
// two and the 12-digit VAT number its last one.
TEST(DocumentLines, PiecesKeepTheirWidthsAndTheTotalItsColumn)
{
    struct Case
    {
        DocumentKind kind;
        Doc doc;
        QString line;
    };
    const QString longName = QStringLiteral("Ferramenta Rossi & Figli di Mario srl");
    const Case cases[] = {
        {DocumentKind::Quote,
         {"12", "01/03/2024", "Rossi", "01234567890", "Ordine 7", "123,45", "Sì", ""},
         QStringLiteral(
             "Prev. n. 12 del 01/03/2024%1Rossi%2  P.I. 01234567890  Rif. Ordine 7%3  Tot. € 123,45")
             .arg(QString(10, ' '), QString(30, ' '), QString(27, ' '))},
        // An empty number leaves " del " right after the prefix; long texts are cut.
        {DocumentKind::Ddt,
         {"", "01/03/2024", longName, "012345678901", "", "", "No", ""},
         QStringLiteral("DDT n.  del 01/03/2024%1  %2  P.I. 01234567890  Rif. %3  Tot. € ")
             .arg(QString(10, ' '), longName.left(35), QString(35, ' '))},
    };
    for (const Case& c : cases) {
        const QString line = BuildListLine(DocumentLineRule(c.kind), documentRecord(c.kind, c.doc));
        EXPECT_EQ(line, c.line);
        // Adding 7, the length of "Tot. € ", gives the column where the amount starts. For the
        // DDT: 22 for number and date, 12 of gap, 35 customer, 7 + 11 VAT, 7 + 35 reference, 2 + 7
        // before the amount, 138 in all.
        EXPECT_EQ(line.indexOf(QStringLiteral("Tot. € ")) + 7, c.kind == DocumentKind::Quote ? 140 : 138);
    }
}

// The same field reads in opposite ways: "Sì" makes a quote pending, "No" a DDT. Spaces around the
// flag are ignored but case counts, and an empty flag is pending for neither.
TEST(DocumentLines, PendingFollowsTheKindsFlag)
{
    struct Case
    {
        QString flag;
        bool quotePending, ddtPending;
    };
    const Case cases[] = {
        {"Sì", true, false}, {" Sì ", true, false}, {"sì", false, false},
        {"No", false, true}, {"", false, false},
    };
    for (const Case& c : cases) {
        Doc doc{"1", "01/01/2024", "Rossi", "", "", "", c.flag, ""};
        EXPECT_EQ(IsPendingDocument(DocumentKind::Quote, documentRecord(DocumentKind::Quote, doc)),
                  c.quotePending)
            << c.flag.toStdString();
        EXPECT_EQ(IsPendingDocument(DocumentKind::Ddt, documentRecord(DocumentKind::Ddt, doc)), c.ddtPending)
            << c.flag.toStdString();
    }
}

TEST_P(DocumentListsTest, SearchLoadsTheRecordItsLineWasBuiltFrom)
{
    const QString pending = KindSetup(kind()).pendingFlag;
    const QString other = pending == QStringLiteral("Sì") ? QStringLiteral("No") : QStringLiteral("Sì");
    // Records 1 and 2 give identical lines, as neither flag nor note is part of a line. Only the
    // record number behind the line can tell them apart.
    store({{"1", "01/03/2024", "Rossi", "", "", "10,00", other, "primo"},
           {"1", "01/03/2024", "Rossi", "", "", "10,00", pending, "secondo"},
           {"2", "02/04/2024", "Bianchi", "", "", "5,00", pending, "terzo"}});
    StandInEditor* card = editor();

    std::unique_ptr<DocumentSearchWindow> search;
    if (kind() == DocumentKind::Quote)
        search = std::make_unique<TfrmTrovaPreventivi>(card);
    else
        search = std::make_unique<TfrmTrovaDDT>(card);
    // The token decides whether a double click loads into this editor; the next test sets a
    // different one and the card stays empty.
    search->setRoutingToken(KindSetup(kind()).editorToken);
    ShowActive(*search);
    // Lower case on purpose: the search has to find "Rossi" regardless of case, and leave out
    // "Bianchi".
    search->criterionEdit("txtCliente")->setText("rossi");
    search->btnCercaClick();
    ASSERT_EQ(search->lines().size(), 2);
    EXPECT_EQ(search->lblTrovate()->text(), QStringLiteral("Il presente elenco contiene 2 schede."));
    ASSERT_TRUE(DoubleClickRecord(search->lstRecords(), 1));
    EXPECT_EQ(Child<QLineEdit>(*card, "txtNote")->text(), QStringLiteral("primo"));
    EXPECT_EQ(Child<QLabel>(*card, "lblPosizione")->text(), QStringLiteral("1"));
}

TEST_P(DocumentListsTest, AnotherTokenLoadsNothing)
{
    store({{"1", "01/03/2024", "Rossi", "", "", "10,00", "No", "primo"}});
    StandInEditor* card = editor();
    DocumentSearchWindow search(kind(), card);
    search.setRoutingToken(QStringLiteral("fatturexml"));
    ShowActive(search);
    search.btnCercaClick();
    // No criterion was entered, so the record is listed and the double click does find it. The
    // empty note below then comes from the token alone.
    ASSERT_TRUE(DoubleClickRecord(search.lstRecords(), 1));
    EXPECT_EQ(Child<QLineEdit>(*card, "txtNote")->text(), QString());
}

TEST_P(DocumentListsTest, PendingListKeepsFileOrderAndLoadsItsOwnRecord)
{
    const QString pending = KindSetup(kind()).pendingFlag;
    const QString other = pending == QStringLiteral("Sì") ? QStringLiteral("No") : QStringLiteral("Sì");
    // A settled document with the same line stands before the pending one: it is never loaded.
    store({{"2", "02/04/2024", "Bianchi", "", "", "5,00", pending, "primo"},
           {"1", "01/03/2024", "Rossi", "", "", "10,00", other, "saldato"},
           {"1", "01/03/2024", "Rossi", "", "", "10,00", pending, "in sospeso"}});
    StandInEditor* card = editor();
    DocumentPendingWindow list(kind(), card);
    ShowActive(list);
    ASSERT_EQ(list.lines().size(), 2);
    EXPECT_TRUE(list.lines().at(0).contains(QStringLiteral("Bianchi")));
    // 3 is the record number in the file, not a row: the list has just two lines, and this is its
    // second.
    ASSERT_TRUE(DoubleClickRecord(list.lstRecords(), 3));
    EXPECT_EQ(Child<QLineEdit>(*card, "txtNote")->text(), QStringLiteral("in sospeso"));
    EXPECT_EQ(Child<QLabel>(*card, "lblPosizione")->text(), QStringLiteral("3"));
}

// A pending line keeps its columns' widths; where a column cuts the customer or the reference,
// the line's tooltip gives each whole. A line that cuts nothing, or whose record changed since the
// list was made, has none.
TEST_P(DocumentListsTest, APendingLineThatCutsATextGivesItWholeInItsTooltip)
{
    const QString pending = KindSetup(kind()).pendingFlag;
    const QString customer = QStringLiteral("Autofficina Rossi & Figli di Mario Rossi e Bianchi");
    const QString reference = QStringLiteral("Ordine 7 del 01/03/2024, consegna in cantiere");
    // Both texts must exceed the 35-character columns, or nothing would be cut and no tooltip
    // expected. The reference has 45.
    ASSERT_EQ(customer.size(), 50);
    store({{"1", "01/03/2024", customer, "", reference, "10,00", pending, ""},
           {"2", "02/03/2024", "Bianchi", "", "Ordine 8", "5,00", pending, ""}});
    StandInEditor* card = editor();
    DocumentPendingWindow list(kind(), card);
    ShowActive(list);
    ASSERT_EQ(list.lines().size(), 2);
    EXPECT_TRUE(list.lines().at(0).contains(customer.left(35) + QStringLiteral("  P.I. ")));
    // Asks the model afresh at each call, so a later change to the file shows. Turning the HTML
    // into plain text brings back the "&" of the name and the line break.
    const auto tip = [&list](int row) {
        const QString html = list.lstRecords()->model()->index(row, 0).data(Qt::ToolTipRole).toString();
        return QTextDocumentFragment::fromHtml(html).toPlainText();
    };
    EXPECT_EQ(tip(0), customer + u'\n' + reference);
    EXPECT_EQ(tip(1), QString());

    RecordFile file = YearFile("2024", KindSetup(kind()).extension, KindSetup(kind()).layout().size());
    // Overwrites record 1 while the list stays open. The new customer is just as long, so the
    // tooltip disappears because the record no longer matches its line, not because nothing is
    // cut.
    file.write(1, documentRecord(kind(), {"9", "09/09/2024", customer, "", "", "", pending, ""}).bytes());
    EXPECT_EQ(tip(0), QString());
}

// Runs each parameterised test once per kind, so the pending flag is tried both as "Sì" and as
// "No".
INSTANTIATE_TEST_SUITE_P(BothKinds, DocumentListsTest,
                         ::testing::Values(DocumentKind::Quote, DocumentKind::Ddt));
