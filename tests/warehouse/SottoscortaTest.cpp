#include <ui/LineList.h>
#include <warehouse/Sottoscorta.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "TrovaMagazzinoCard.h"
#include "UiTest.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// `card` refers to the object `registered` creates, so it must stay declared after it.
struct SottoscortaTest : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    RegisteredArticleCard registered;
    StandInArticleCard& card = *registered.card;

    // Opens the list as the card's button does; `act` sees it while it is shown.
    void runList(const std::function<void(TfrmSottoscorta&)>& act)
    {
        // Must be queued before the list is opened, since the handler is what acts on the window
        // while it is shown.
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto* list = dynamic_cast<TfrmSottoscorta*>(&dialog);
            ASSERT_NE(list, nullptr);
            act(*list);
        });
        ShowMinimumStockList(&card);
    }
};

} // namespace

TEST_F(SottoscortaTest, ListsArticlesAtOrUnderTheirMinimumAndTellsWhatItCouldNotRead)
{
    // Compared as text, "10" would sort before "9" and the article would be listed by mistake.
    AppendArticle({{"Codice", "D-10"}, {"Giacenza", "10"}, {"Sottoscorta", "9"}}); // 10 > 9 by number
    AppendArticle({{"Codice", "C-3"}, {"Giacenza", "3"}, {"Sottoscorta", "3"}});
    // An empty stock is not taken as zero, which would put the article under its minimum of 1; it
    // is counted as skipped instead.
    AppendArticle({{"Codice", "B-NA"}, {"Giacenza", ""}, {"Sottoscorta", "1"}}); // unreadable
    AppendArticle({{"Codice", "A-25"}, {"Giacenza", "2,5"}, {"Sottoscorta", "3"}, {"Note", "frazione"}});
    AppendArticle({{"Codice", "E-4"}, {"Giacenza", "4"}, {"Sottoscorta", "3"}});
    // A negative stock is a valid number: -1 is under 0, so the article is listed.
    AppendArticle({{"Codice", "F-NEG"}, {"Giacenza", "-1"}, {"Sottoscorta", "0"}});

    runList([&](TfrmSottoscorta& list) {
        EXPECT_EQ(list.windowTitle(), " Materiali in esaurimento");
        QStringList codes;
        for (const QString& line : list.lines())
            codes << line.left(30).trimmed();
        // Equality counts, as C-3 shows with 3 and 3. The order is by code, although C-3 was
        // written before A-25.
        EXPECT_EQ(codes, QStringList({"A-25", "C-3", "F-NEG"}));
        EXPECT_TRUE(
            list.lines()[0].endsWith("  Giacenza: 2,5         " + QStringLiteral("  Note: frazione")));
        // Checked inside the handler: the warning has already been given while the list is on
        // screen.
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(fake.lastBoxText(), SkippedRecordsText(1));

        list.lstRecords()->setCurrentRow(2);
        list.lstRecordsDblClick();
    });
    EXPECT_EQ(card.txtCodice->text(), "F-NEG");
    EXPECT_EQ(card.txtGiacenza->text(), "-1");
    // The position is the record's place in the archive, not its row: F-NEG is in row 2 but was
    // the sixth appended, and the records left out of the list still count.
    EXPECT_EQ(card.position(), "6");
}

TEST_F(SottoscortaTest, AnEmptyListAndAnArchiveThatCannotBeOpenedAreTold)
{
    // A stock of 5 is above the minimum of 1, so nothing is listed and the find button has nothing
    // to search.
    AppendArticle({{"Codice", "OK"}, {"Giacenza", "5"}, {"Sottoscorta", "1"}});
    runList([&](TfrmSottoscorta& list) {
        EXPECT_EQ(list.lstRecords()->count(), 0);
        list.btnTrova()->click();
    });
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_EQ(fake.lastBoxText(), "Ricerca non applicabile: la lista non contiene nessuna voce.");

    // A folder takes the archive's name, so opening it fails on any system. The file has to go
    // first, because a folder cannot be created under a name in use.
    ASSERT_TRUE(QFile::remove(folder.file("Magazzino.pro")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Magazzino.pro"));
    runList([&](TfrmSottoscorta& list) { EXPECT_EQ(list.lstRecords()->count(), 0); });
    // The box from the first list is still counted, so the failure adds exactly one.
    ASSERT_EQ(fake.boxes.size(), 2u);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
}
