/*
 * Drives the article picker that fills a row of a quote or DDT editor and takes the quantity from
 * the article's stock. A test first stores articles, then opens the picker through `pick` or
 * `ShowDocumentArticlePicker`; a handler queued beforehand acts inside the modal run, and the
 * editor rows, the message boxes and the bytes of the article file are compared afterwards. The
 * aim throughout is that an import does its whole work or none: a refused one leaves both the file
 * and the row as they were. The article file and the fake platform's boxes are shared by the steps
 * of a test, so loops reset them where old content would count.
 */
#include "ToolsDesk.h"

#include <common/TextHelpers.h>
#include <documents/ImportaMagazzinoDoc.h>
#include <ui/KeyFilters.h>
#include <ui/LineList.h>
#include <warehouse/ArticleRecord.h>
#include <warehouse/ArticleStockUpdate.h>

#include "FileBytes.h"
#include "UiTest.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <tuple>

namespace {

// Texts as they are stored, decimal comma included. They may hold what is no number, as the cost
// "tre" does in one case.
struct Article
{
    const char* code;
    const char* description;
    const char* price;
    const char* stock;
    const char* cost;
};

// The framework builds a new fixture for each test, so the editors start afresh there, but not
// between the cases of a loop inside one test.
struct DocumentPickerTest : ::testing::Test, ToolsDesk
{
    // `ToolsDesk` is a base class and therefore complete before these members call its `editor`.
    ToolsStandInEditor* quote = editor(DocumentKind::Quote);
    ToolsStandInEditor* ddt = editor(DocumentKind::Ddt);

    // Appends to whatever the article file already holds. A loop that expects its article at a
    // given position has to remove the file first.
    void store(const std::vector<Article>& articles)
    {
        for (const Article& a : articles) {
            Record record(ArticleLayout());
            record.setText(QStringLiteral("Codice"), QString::fromUtf8(a.code));
            record.setText(QStringLiteral("Descrizione"), QString::fromUtf8(a.description));
            record.setText(QStringLiteral("Prezzo"), QString::fromUtf8(a.price));
            record.setText(QStringLiteral("Giacenza"), QString::fromUtf8(a.stock));
            record.setText(QStringLiteral("Costo"), QString::fromUtf8(a.cost));
            // No number on purpose: an update must replace this value without needing to read it.
            record.setText(QStringLiteral("Valore"), QStringLiteral("vecchio"));
            // An import must carry this text over unchanged, which the comparison of whole files
            // checks.
            record.setText(QStringLiteral("Note"), QStringLiteral("resta"));
            ArticleFile().append(record.bytes());
        }
    }
    // The raw bytes, so that a change in a field or record no test names is noticed too.
    static QByteArray archive() { return ReadBytes(ArticleFilePath()); }
    // The file as it must be after record `position` got `stock` and `value`, nothing else.
    static QByteArray expectedAfter(const QByteArray& before, int position, const QString& stock,
                                    const QString& value)
    {
        const int size = ArticleLayout().size();
        // Positions count from 1, so record 2 starts one record size into the file.
        Record record(ArticleLayout(), before.mid((position - 1) * size, size));
        record.setText(QStringLiteral("Giacenza"), stock);
        record.setText(QStringLiteral("Valore"), value);
        QByteArray after = before;
        // Replaces exactly as many bytes as it inserts, so the records behind it keep their
        // places.
        after.replace((position - 1) * size, size, record.bytes());
        return after;
    }

    // Opens the picker with `token` and `quantity` as a row button does, searches everything and
    // lets `act` drive it; true when it closed.
    bool pick(const QString& token, const QString& quantity,
              const std::function<void(TfrmImportaMagazzinoDoc&)>& act)
    {
        // The parent is the quote editor even for DDT tokens. The token alone decides which editor
        // and row are filled.
        TfrmImportaMagazzinoDoc picker(quote);
        picker.setRoutingToken(token);
        // An empty `quantity` leaves the picker's own starting value in place, which is "0".
        if (!quantity.isEmpty()) picker.txtQuant()->setText(quantity);
        bool closed = false;
        // Must be queued before `showModal`, which does not return until the dialog is done. The
        // references it captures are valid because it runs within that call. An ASSERT inside
        // `act` leaves just that lambda, so the code after `pick` still runs.
        fake.modalHandlers.push_back([&](QDialog&) {
            picker.btnCercaClick();
            act(picker);
            // Read right after `act`, while the modal run is still going on, so it tells whether
            // the action itself closed the picker.
            closed = !picker.isVisible();
        });
        picker.showModal();
        return closed;
    }
};

// The columns are 30 characters for the code, 45 for the description and 15 for the price: "A1" is
// followed by 28 blanks, "Vite" by 41 and "1,50" by 11. Two more blanks separate the columns.
TEST_F(DocumentPickerTest, TheListLinePadsCodeDescriptionAndPrice)
{
    store({{"A1", "Vite", "1,50", "10", "1"}});
    pick(QStringLiteral("pre_art_01"), {}, [](TfrmImportaMagazzinoDoc& picker) {
        ASSERT_EQ(picker.lines().size(), 1);
        EXPECT_EQ(picker.lines().front(), QStringLiteral("A1%1  Vite%2  Prezzo: 1,50%3  Giacenza: 10")
                                              .arg(QString(28, u' '), QString(41, u' '), QString(11, u' ')));
        EXPECT_EQ(picker.txtQuant()->text(), QStringLiteral("0"));
    });
}

// Enter on the line reached with the keys loads its article, as a click does.
TEST_F(DocumentPickerTest, EnterOnALineLoadsItsArticle)
{
    store({{"A1", "Vite", "1,50", "10", "1"}, {"B2", "Dado", "0,50", "20", "1"}});
    pick(QStringLiteral("pre_art_01"), QStringLiteral("1"), [](TfrmImportaMagazzinoDoc& picker) {
        // Records in the list are counted from 1, so this is the line of B2.
        ASSERT_TRUE(EnterOnRecord(picker.lstRecords(), 2));
        EXPECT_EQ(Child<QLabel>(picker, "lblCodice")->text(), QStringLiteral("B2"));
        EXPECT_EQ(Child<QLabel>(picker, "lblPosizione")->text(), QStringLiteral("2"));
        // Loading an article shows its details but does not import it, so the picker stays open.
        EXPECT_TRUE(picker.isVisible());
    });
}

// A token is accepted with blanks around it, but the case must match, the row must have two
// digits, and it must lie within the rows of a document. Other texts name no row; the picker then
// closes on the import without writing anything.
TEST_F(DocumentPickerTest, TokensNameOneRowOfOneEditor)
{
    struct Case
    {
        const char* token;
        ToolsStandInEditor* target; // nullptr: no row
        int row;
    };
    const Case cases[] = {
        {" pre_art_05 ", quote, 5}, {"pre_art_01", quote, 1},   {"ddt_art_30", ddt, 30},
        {"PRE_ART_05", nullptr, 0}, {"pre_art_31", nullptr, 0}, {"ddt_art_5", nullptr, 0},
        {"lblMemory", nullptr, 0},  {"linea01", nullptr, 0},
    };
    // Stored once for all cases. The three that name a row take one piece each, so the stock of
    // 100 lasts.
    store({{"A1", "Vite", "1,50", "100", "1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // Both editors live through the whole loop, so rows filled by an earlier case would be
        // counted again below.
        for (ToolsStandInEditor* editor : {quote, ddt})
            for (int row = 1; row <= DocumentRowCount; ++row)
                editor->set(RowComponent(RowFamily::Codice, row), QString());
        const QByteArray before = archive();
        const bool closed =
            pick(QString::fromUtf8(c.token), QStringLiteral("1"), [](TfrmImportaMagazzinoDoc& picker) {
                ClickRecord(picker.lstRecords(), 1);
                picker.btnAggiornaClick();
            });
        EXPECT_TRUE(closed);
        if (c.target) {
            EXPECT_EQ(c.target->text(RowComponent(RowFamily::Codice, c.row)), QStringLiteral("A1"));
            EXPECT_EQ(c.target->text(RowComponent(RowFamily::Desc, c.row)), QStringLiteral("Vite"));
            EXPECT_EQ(c.target->text(RowComponent(RowFamily::Prezzo, c.row)), QStringLiteral("1,50"));
            EXPECT_NE(archive(), before);
        } else {
            // A token that names no row moves no stock either.
            EXPECT_EQ(archive(), before);
        }
        // Counts the filled rows of both editors, which shows that the article went to the named
        // row and nowhere else.
        int written = 0;
        for (ToolsStandInEditor* editor : {quote, ddt})
            for (int row = 1; row <= DocumentRowCount; ++row)
                written += !editor->text(RowComponent(RowFamily::Codice, row)).isEmpty();
        EXPECT_EQ(written, c.target ? 1 : 0);
    }
}

// The new stock is the old one less the quantity, and the value is new stock times cost, rounded
// to cents: 10 - 2,5 = 7,5 and 7,5 x 12,50 = 93,75. The stock is rewritten without trailing zeros
// even if nothing is taken, so 5,50 becomes 5,5. The value has room for 15 characters: 5 x
// 99999999999,99 just fits as 499999999999,95. A stock of -1 is refused even for quantity 0,
// because 0 is more than -1.
TEST_F(DocumentPickerTest, TheStockUnloadRewritesOnlyStockAndValueOrNothing)
{
    struct Case
    {
        const char* name;
        Article article;
        const char* quantity;
        const char* stock; // nullptr: refused, the file as it was
        const char* value;
        // A part of the expected message, compared just for refused cases.
        const char* warning = "";
    };
    const Case cases[] = {
        {"part of the stock", {"A", "Vite", "1", "10", "12,50"}, "2,5", "7,5", "93,75"},
        {"the whole stock", {"A", "Vite", "1", "4", "3"}, "4", "0", "0,00"},
        {"nothing taken, stock rewritten plainly", {"A", "Vite", "1", "5,50", "2"}, "0", "5,5", "11,00"},
        {"value rounded to cents", {"A", "Vite", "1", "3", "3,333"}, "", "3", "10,00"},
        {"half a cent rounds away from zero", {"A", "Vite", "1", "0,5", "4,35"}, "0", "0,5", "2,18"},
        {"more than the stock",
         {"A", "Vite", "1", "10", "3"},
         "10,01",
         nullptr,
         nullptr,
         "superiore alla giacenza"},
        {"a stock below zero",
         {"A", "Vite", "1", "-1", "3"},
         "0",
         nullptr,
         nullptr,
         "superiore alla giacenza"},
        {"a cost that is no number", {"A", "Vite", "1", "5", "tre"}, "1", nullptr, nullptr, "Costo"},
        {"a value too long", {"A", "Vite", "1", "999999999999999", "2"}, "0", nullptr, nullptr, "Valore"},
        {"a long value brought within its field by the unload",
         {"A", "Vite", "1", "100", "99999999999,99"},
         "95",
         "5",
         "499999999999,95"},
        {"a new stock of more digits than its field keeps",
         {"A", "Vite", "1", "999999999999999", "0"},
         "0,5",
         nullptr,
         nullptr,
         "campo Giacenza"},
        // A row's quantity the field cannot take, handed over as the picker opens.
        {"a negative quantity",
         {"A", "Vite", "1", "99", "1"},
         "-5",
         nullptr,
         nullptr,
         "compresa tra 0 e 999999"},
        {"more than the field holds",
         {"A", "Vite", "1", "9999999", "1"},
         "1000000",
         nullptr,
         nullptr,
         "compresa tra 0 e 999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `store` appends, so without this the article would not be record 2 from the second case
        // on.
        QFile::remove(ArticleFilePath());
        // Another article comes first, so an update that always hit the first record would be
        // noticed.
        store({{"B", "Dado", "2", "7", "1"}, c.article});
        // An earlier case may have filled this row, and a refused one must find it empty.
        ddt->set(QStringLiteral("txtCodice04"), QString());
        const QByteArray before = archive();
        const bool closed =
            pick(QStringLiteral("ddt_art_04"), QString::fromUtf8(c.quantity), [](auto& picker) {
                ClickRecord(picker.lstRecords(), 2);
                // Goes through the button itself, so its connection to the import is tested as
                // well.
                picker.btnAggiorna()->click();
            });
        if (c.stock) {
            EXPECT_TRUE(closed);
            // Compares the whole file: a changed note, a touched neighbour or a different length
            // would fail here.
            EXPECT_EQ(archive(),
                      expectedAfter(before, 2, QString::fromUtf8(c.stock), QString::fromUtf8(c.value)));
            EXPECT_EQ(ddt->text(QStringLiteral("txtCodice04")), QStringLiteral("A"));
        } else {
            // A refusal keeps the picker open so that the user can correct the entry.
            EXPECT_FALSE(closed);
            EXPECT_EQ(archive(), before);
            EXPECT_TRUE(ddt->text(QStringLiteral("txtCodice04")).isEmpty());
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
            EXPECT_TRUE(fake.lastBoxText().contains(QString::fromUtf8(c.warning)))
                << fake.lastBoxText().toStdString();
        }
    }
}

// A quantity the stock update refuses has the focus, selected: the figure typed at once replaces
// it, and the next press unloads that figure. A value that no quantity mends (the stored stock
// and cost make it too long whatever the picker takes) says so and leaves the quantity, so that
// Enter there does not bring the same box back.
TEST_F(DocumentPickerTest, ARefusedQuantityIsTypedOverAtOnce)
{
    struct Case
    {
        const char* what;
        Article article;
        const char* quantity;
        QString warning;
        // An empty text marks a fault that no quantity can mend; the focus is then expected on the
        // list.
        const char* stock; // after `retyped` typed and the press; empty: the quantity is not offered
        const char* retyped = "1";
    } const cases[] = {
        {"more than the stock",
         {"A", "Vite", "1", "10", "1"},
         "11",
         StockUpdateFaultText(StockUpdateFault::OverStock, {}),
         "9"},
        {"a value too long with the stored stock",
         {"B", "Dado", "1", "999999999", "9999999"},
         "2",
         StockUpdateFaultText(StockUpdateFault::StoredTooLong, QStringLiteral("Valore")),
         ""},
        // Unloading more brings the value down: the quantity is what to correct.
        {"a value too long that a larger unload mends",
         {"C", "Bullone", "1", "100", "99999999999,99"},
         "1",
         StockUpdateFaultText(StockUpdateFault::TooLong, QStringLiteral("Valore")),
         "5",
         "95"},
        {"a new stock of more digits than its field keeps",
         {"D", "Rondella", "1", "123456789012", "0"},
         "0,0001",
         StockUpdateFaultText(StockUpdateFault::TooLong, QStringLiteral("Giacenza")),
         "123456789011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(ArticleFilePath());
        store({c.article});
        // Boxes from earlier cases must not count towards the single one expected below.
        fake.boxes.clear();
        pick(QStringLiteral("pre_art_02"), QString::fromLatin1(c.quantity), [&](TfrmImportaMagazzinoDoc& picker) {
            ClickRecord(picker.lstRecords(), 1);
            picker.btnAggiornaClick();
            ASSERT_EQ(fake.boxes.size(), 1u);
            EXPECT_EQ(fake.lastBoxText(), c.warning);
            if (!*c.stock) {
                // For article B even the largest quantity, 999999, leaves 999000000 pieces at
                // 9999999 each, still too long for the value, so there is no point in offering the
                // quantity.
                EXPECT_EQ(QApplication::focusWidget(), picker.lstRecords());
                return;
            }
            ASSERT_EQ(QApplication::focusWidget(), picker.txtQuant());
            // Typed without clearing the field. If the refused text were not selected, the new
            // digits would be added to it instead of replacing it.
            Type(picker.txtQuant(), QString::fromLatin1(c.retyped));
            EXPECT_EQ(picker.txtQuant()->text(), QString::fromLatin1(c.retyped));
            if (*c.stock) picker.btnAggiornaClick();
        });
        if (*c.stock) {
            // The file holds one article, so its bytes are exactly one record.
            EXPECT_EQ(Record(ArticleLayout(), archive()).text(QStringLiteral("Giacenza")), c.stock);
        }
    }
}

// After a refusal nothing of the first press may linger: 10 - 2 = 8 is expected, with neither the
// refused 11 nor a second unload of 2 taken off.
TEST_F(DocumentPickerTest, APressAfterARefusalUnloadsOnce)
{
    store({{"A", "Vite", "1", "10", "1"}});
    const QByteArray before = archive();
    pick(QStringLiteral("pre_art_02"), QStringLiteral("11"), [&](TfrmImportaMagazzinoDoc& picker) {
        ClickRecord(picker.lstRecords(), 1);
        picker.btnAggiornaClick();
        EXPECT_EQ(archive(), before);
        picker.txtQuant()->setText(QStringLiteral("2"));
        picker.btnAggiornaClick();
    });
    EXPECT_EQ(archive(), expectedAfter(before, 1, QStringLiteral("8"), QStringLiteral("8,00")));
}

// An emptied quantity unloads nothing: no stock rewritten, no row filled, the picker stays.
TEST_F(DocumentPickerTest, AnEmptiedQuantityStopsAndWritesNothing)
{
    // "5,50" is chosen because any rewrite, even one that takes nothing, would turn it into "5,5"
    // and change the file.
    store({{"A", "Vite", "1", "5,50", "1"}});
    const QByteArray before = archive();
    const bool closed = pick(QStringLiteral("pre_art_02"), {}, [&](TfrmImportaMagazzinoDoc& picker) {
        ClickRecord(picker.lstRecords(), 1);
        picker.txtQuant()->setText(QStringLiteral("  "));
        // Runs the field's exit rule directly, without moving the focus.
        KeyFilter::of(picker.txtQuant()).leave(); // an empty quantity stays empty on leaving
        picker.btnAggiornaClick();
        // The picker must not put a "0" back here, unlike when it opens with an empty quantity,
        // since an import with 0 would go through.
        EXPECT_TRUE(TrimText(picker.txtQuant()->text()).isEmpty());
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(archive(), before);
    EXPECT_TRUE(quote->text(QStringLiteral("txtCodice02")).isEmpty());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), StockUpdateFaultText(StockUpdateFault::Unreadable, QStringLiteral("Quantità")));
}

TEST_F(DocumentPickerTest, AReadOnlyArchiveIsToldAndLeftAsItWas)
{
    store({{"A", "Vite", "1", "10", "1"}});
    const QByteArray before = archive();
    // This stops an ordinary account, but root may still open the file for writing.
    QFile::setPermissions(ArticleFilePath(), QFile::ReadOwner);
    // If the file still opens for writing, the Linux immutable flag is tried, which holds for root
    // too. The variable is true when `chattr` succeeded, so the flag is taken off again just when
    // it was set.
    const bool immutable =
        QFile(ArticleFilePath()).open(QIODevice::ReadWrite) &&
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ArticleFilePath()}) == 0;
    const bool closed =
        pick(QStringLiteral("pre_art_02"), QStringLiteral("1"), [](TfrmImportaMagazzinoDoc& picker) {
            ClickRecord(picker.lstRecords(), 1);
            picker.btnAggiornaClick();
        });
    // The flag has to go before the permissions, because an immutable file refuses a change of its
    // permissions. Both are undone ahead of the checks, so a failed one does not leave the file
    // locked.
    if (immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ArticleFilePath()});
    QFile::setPermissions(ArticleFilePath(), QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_FALSE(closed);
    EXPECT_EQ(archive(), before);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText());
    EXPECT_TRUE(quote->text(QStringLiteral("txtCodice02")).isEmpty());
}

TEST_F(DocumentPickerTest, TwoEqualLinesAreTwoArticlesAndTrovaMovesTheLabels)
{
    // Records 1 and 3 give the same list line, because their different costs are not shown in it.
    store({{"A", "Vite", "1", "10", "1"}, {"B", "Dado", "1", "5", "1"}, {"A", "Vite", "1", "10", "2"}});
    pick(QStringLiteral("pre_art_03"), QStringLiteral("1"), [](TfrmImportaMagazzinoDoc& picker) {
        ClickRecord(picker.lstRecords(), 1);
        EXPECT_EQ(picker.detail(QStringLiteral("lblPosizione"))->text(), QStringLiteral("1"));
        // Written in lower case although the article is "Dado": the search ignores case.
        picker.txtTrova()->setText(QStringLiteral("dado"));
        picker.btnTrovaClick();
        // The import takes the line now selected, and the labels follow it.
        picker.btnAggiornaClick();
        EXPECT_EQ(picker.detail(QStringLiteral("lblPosizione"))->text(), QStringLiteral("2"));
    });
    EXPECT_EQ(quote->text(QStringLiteral("txtCodice03")), QStringLiteral("B"));
    // Record 2, found by the search, gives up one piece, 5 - 1 = 4; the next checks show that the
    // clicked record 1 and its twin keep their 10.
    EXPECT_EQ(Record(ArticleLayout(), ArticleFile().read(2)).text(QStringLiteral("Giacenza")),
              QStringLiteral("4"));
    EXPECT_EQ(Record(ArticleLayout(), ArticleFile().read(1)).text(QStringLiteral("Giacenza")),
              QStringLiteral("10"));
    EXPECT_EQ(Record(ArticleLayout(), ArticleFile().read(3)).text(QStringLiteral("Giacenza")),
              QStringLiteral("10"));

    // Of two equal lines, the one clicked is the one unloaded.
    pick(QStringLiteral("pre_art_03"), QStringLiteral("1"), [](TfrmImportaMagazzinoDoc& picker) {
        // The picker has to go by the position of the line, since a lookup by its text would find
        // record 1 first.
        ClickRecord(picker.lstRecords(), 3);
        picker.btnAggiornaClick();
    });
    EXPECT_EQ(Record(ArticleLayout(), ArticleFile().read(1)).text(QStringLiteral("Giacenza")),
              QStringLiteral("10"));
    EXPECT_EQ(Record(ArticleLayout(), ArticleFile().read(3)).text(QStringLiteral("Giacenza")),
              QStringLiteral("9"));
}

// Tab goes through the picker as it reads, the quantity and the two imports before the foot,
// whose "Chiudi" stands at the left and "Stampa" at the right.
TEST_F(DocumentPickerTest, TabFollowsThePickerAsItReads)
{
    store({{"A", "Vite", "1", "10", "1"}});
    pick(QStringLiteral("pre_art_01"), {}, [](TfrmImportaMagazzinoDoc& picker) {
        ShowActive(picker);
        // Lets pending window events run, so that the dialog is laid out before the focus is moved
        // through it.
        QApplication::processEvents();
        EXPECT_EQ(TabWalk(picker.txtTrova()),
                  (QStringList{"txtTrova", "btnTrova", "lstRecords", "txtQuant", "btnNonAggiornare",
                               "btnAggiorna", "btnChiudi", "btnStampa"}));
        ExpectAtBothEnds(picker, picker.btnChiudi(), picker.btnStampa());
    });
}

// The quantity arrives trimmed, and a blank one is shown as "0". Kind and row are turned into the
// token, with the row padded to two digits: row 7 of a DDT gives "ddt_art_07".
TEST_F(DocumentPickerTest, TheRowButtonHandsOverItsQuantity)
{
    store({{"A", "Vite", "1", "10", "1"}});
    QString shown;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        // A cast to a reference throws if another dialog was opened, so the test cannot go on with
        // the wrong one.
        auto& picker = dynamic_cast<TfrmImportaMagazzinoDoc&>(dialog);
        shown = picker.txtQuant()->text() + u'|' + picker.routingToken();
    });
    ShowDocumentArticlePicker(ddt, DocumentKind::Ddt, 7, QStringLiteral(" 3 "));
    EXPECT_EQ(shown, QStringLiteral("3|ddt_art_07"));
    fake.modalHandlers.push_back(
        [&](QDialog& dialog) { shown = dynamic_cast<TfrmImportaMagazzinoDoc&>(dialog).txtQuant()->text(); });
    ShowDocumentArticlePicker(quote, DocumentKind::Quote, 1, QStringLiteral("  "));
    EXPECT_EQ(shown, QStringLiteral("0"));
}

// A row's negative quantity, handed over by its button, is refused on the update: the stock
// stays, the row stays empty and the quantity is there to correct.
TEST_F(DocumentPickerTest, ARowsNegativeQuantityMovesNoStock)
{
    store({{"A", "Vite", "1", "99", "1"}});
    const QByteArray before = archive();
    // Both kinds use the same file, and neither may change it, so one copy of the bytes serves for
    // both rounds.
    for (const auto& [kind, editor, quantity] :
         {std::tuple{DocumentKind::Quote, quote, "-3"}, std::tuple{DocumentKind::Ddt, ddt, "-5"}}) {
        SCOPED_TRACE(quantity);
        fake.boxes.clear();
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto& picker = dynamic_cast<TfrmImportaMagazzinoDoc&>(dialog);
            picker.btnCercaClick();
            ClickRecord(picker.lstRecords(), 1);
            picker.btnAggiornaClick();
            EXPECT_TRUE(picker.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), picker.txtQuant());
        });
        ShowDocumentArticlePicker(editor, kind, 3, QString::fromLatin1(quantity));
        EXPECT_EQ(archive(), before);
        EXPECT_TRUE(editor->text(QStringLiteral("txtCodice03")).isEmpty());
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxText(),
                  StockUpdateFaultText(StockUpdateFault::OutOfRange, QStringLiteral("Quantità")));
    }
}

// The search, a long article and a short one loaded leave the picker's size and its captions
// where they were; the loaded code and stock show whole, and the description on as many lines
// as it needs.
TEST_F(DocumentPickerTest, ThePickerKeepsItsSizeAndItsCaptionsWhateverIsLoaded)
{
    // A code of the field's full 30 characters, of the widest letters.
    store({{"WMWMWMWMWM-ABCDEFGHIJ-KLMNOPQR",
            "Descrizione lunghissima di un articolo di prova ripetuta più volte, "
            "Descrizione lunghissima di un articolo di prova ripetuta più volte, "
            "Descrizione lunghissima di un articolo di prova ripetuta più volte, "
            "con parole lunghe come manutenzione straordinaria", // the field's 250 characters
            "1", "123456", "1"},
           {"A", "Vite", "1", "1", "1"}});
    TfrmImportaMagazzinoDoc picker(quote);
    picker.setRoutingToken(QStringLiteral("pre_art_01"));
    fake.modalHandlers.push_back([&](QDialog&) {
        // Taken before the search, so growth caused by filling the list is noticed as well.
        const QSize size = picker.size();
        // Captions are told from the detail labels by having no object name.
        const auto captions = [&picker] {
            QList<QRect> places;
            for (QLabel* label : picker.panContainer()->findChildren<QLabel*>())
                if (label->objectName().isEmpty() && label->isVisible()) places << label->geometry();
            return places;
        };
        picker.btnCercaClick();
        EXPECT_EQ(picker.size(), size);
        const QList<QRect> before = captions();
        ASSERT_EQ(before.size(), 4);
        // The long article first and the short one after it, so both growing and shrinking back
        // would show.
        for (int position : {1, 2}) {
            ClickRecord(picker.lstRecords(), position);
            EXPECT_EQ(picker.size(), size) << position;
            EXPECT_EQ(captions(), before) << position;
            for (const char* name : {"lblCodice", "lblGiacenza"}) {
                QLabel* label = picker.detail(QString::fromLatin1(name));
                // The label must be at least as wide as its text, or the end of the text would be
                // cut off.
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
            }
            // The description wraps at its words and has the height its lines need.
            QLabel* description = picker.detail(QStringLiteral("lblDescrizione"));
            EXPECT_TRUE(description->wordWrap());
            EXPECT_GE(description->contentsRect().height(),
                      description->fontMetrics()
                          .boundingRect(description->contentsRect(), Qt::TextWordWrap, description->text())
                          .height())
                << position;
        }
    });
    picker.showModal();
}

// A description wider than its label shows whole, a word longer than a line (225 characters
// without a space) broken where the label ends; one of more lines than the label holds (the
// field's 250 characters of the widest letter) ends with "…" where the label ends, and the
// label's tooltip holds it whole.
TEST_F(DocumentPickerTest, ALongDescriptionShowsWholeOrEndsWithAnEllipsisAndIsWholeInTheTooltip)
{
    const struct
    {
        const char* code;
        QByteArray description;
        bool whole;
    } cases[] = {
        {"A1", QByteArray(225, 'm'), true},
        {"A2", "Filtro olio motore " + QByteArray(200, 'm') + " per autovettura", true},
        {"A3", "Filtro olio motore per autovettura", true},
        {"A4", QByteArray(250, 'W'), false},
    };
    std::vector<Article> articles;
    for (const auto& c : cases)
        articles.push_back({c.code, c.description.constData(), "1", "1", "1"});
    store(articles);
    TfrmImportaMagazzinoDoc picker(quote);
    picker.setRoutingToken(QStringLiteral("pre_art_01"));
    fake.modalHandlers.push_back([&](QDialog&) {
        picker.btnCercaClick();
        QLabel* label = picker.detail(QStringLiteral("lblDescrizione"));
        for (const auto& c : cases) {
            const QString description = QString::fromLatin1(c.description);
            SCOPED_TRACE(description.toStdString());
            // Looks the line up by its code instead of relying on the order of the list. `line`
            // counts from 0, `ClickRecord` from 1.
            for (int position = 1; position <= picker.lstRecords()->count(); ++position)
                if (picker.lstRecords()->line(position - 1).startsWith(QLatin1String(c.code)))
                    ClickRecord(picker.lstRecords(), position);
            // Confirms that the intended article is loaded before its label is measured.
            ASSERT_EQ(picker.detail(QStringLiteral("lblCodice"))->text(), QLatin1String(c.code));
            // What the label shows, laid out as it lays it out, stays within it; the breaks it
            // allows are no characters.
            const QRect room = label->contentsRect().adjusted(std::max(label->indent(), 0), 0, 0, 0);
            // Measures with the label's own alignment and wrapping. Its indent is taken off the
            // room first, and a negative one, which Qt uses for "not set", counts as 0.
            const QRect needed =
                label->fontMetrics().boundingRect(room, Qt::TextWordWrap | label->alignment(), label->text());
            EXPECT_LE(needed.width(), room.width());
            EXPECT_LE(needed.height(), room.height());
            // Drops the zero-width spaces that mark possible breaks, so that the text can be
            // compared with the stored one.
            const QString shown = QString(label->text()).remove(QChar(0x200B));
            if (c.whole) {
                EXPECT_EQ(shown, description);
                EXPECT_EQ(label->toolTip(), QString());
                continue;
            }
            ASSERT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
            // Without the closing "…" the rest must be the unchanged beginning of the description.
            EXPECT_TRUE(description.startsWith(shown.chopped(1)));
            // Cut where the label's lines end, not before.
            EXPECT_GT(shown.size(), description.size() * 3 / 4);
            ExpectToolTipWhole(label, description);
        }
    });
    picker.showModal();
}

} // namespace

// The quantity shown is proposed: a quantity typed after a click before it replaces it, so "3"
// typed before the "0" unloads 3, not 30.
TEST_F(DocumentPickerTest, AQuantityTypedAfterAClickReplacesTheOneShown)
{
    store({{"A", "Vite", "1", "10", "1"}});
    const QByteArray before = archive();
    const bool closed = pick(QStringLiteral("ddt_art_04"), QString(), [](TfrmImportaMagazzinoDoc& picker) {
        // The click below can give the field the focus just when the window is shown and active.
        ShowActive(picker);
        ClickRecord(picker.lstRecords(), 1);
        QLineEdit* quantity = picker.txtQuant();
        // Two pixels from the left edge, which puts the click in front of the "0".
        QTest::mouseClick(quantity, Qt::LeftButton, {}, QPoint(2, quantity->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), quantity);
        Type(quantity, QStringLiteral("3"));
        picker.btnAggiorna()->click();
    });
    // If the digit were merely inserted, the quantity would be 30, more than the stock of 10, and
    // the refusal would keep the picker open; its message is printed here.
    EXPECT_TRUE(closed) << fake.lastBoxText().toStdString();
    EXPECT_EQ(archive(), expectedAfter(before, 1, QStringLiteral("7"), QStringLiteral("7,00")));
}
