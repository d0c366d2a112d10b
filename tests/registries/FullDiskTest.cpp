#include "ClientiFixtures.h"

#include <registries/ExpClienti.h>
#include <ui/Report.h>

#include <support/FullDisk.h>

#include <QLabel>
#include <functional>

namespace {

class FullDiskCard : public CustomerCardTest
{
protected:
    void set(const char* component, const QString& value)
    {
        SetEditText(card->editor().component(QString::fromLatin1(component)), value);
    }

    FullDisk disk;
};

} // namespace

TEST_F(FullDiskCard, SavesPdfAndExportKeepTheirFilesAndTellTheFailure)
{
    if (!disk.mounted()) GTEST_SKIP() << FullDisk::SkipReason;
    const int size = CustomerLayout().size();
    ASSERT_LT(size, 4096);
    // Enough cards that the archive ends less than a card short of a block's end, so an append
    // needs a new block; the card that straddles the first two blocks keeps its names in the first.
    const int straddling = 4096 / size + 1;
    ASSERT_GT(4096 - (straddling - 1) * size, 102);
    const auto slack = [size](int cards) { return (4096 - qint64(cards) * size % 4096) % 4096; };
    int cards = straddling + 1;
    while (slack(cards) >= size) ++cards;
    for (int i = 1; i <= cards; ++i)
        Append(CustomerFileName, Customer({{"Cognome", "Rossi"}, {"Nome", QByteArray::number(i).constData()}}));
    const QString archive = AppContext::filePath(CustomerFileName);
    // The second block freed: saving the straddling card in place needs room, as on a copy-on-write disk.
    ASSERT_TRUE(FullDisk::punchHole(archive, 4096, 4096));
    WriteBytes(AppContext::filePath("Cliente.pdf"), "%PDF scheda di ieri");
    WriteBytes(AppContext::filePath("Clienti.xls"), "<html>esportazione di ieri</html>");
    ShowActive(*card);
    disk.fill();

    struct Case
    {
        const char* what;
        QString file;
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"a new card appended", archive,
         [&] {
             Click(*card, "cmdNuovo");
             set("txtCognome", "Bianchi");
             set("txtNome", "Anna");
             Click(*card, "cmdSalva");
             EXPECT_EQ(card->lblPosizione()->text(), "");
         },
         ArchiveFailureText(FileFailureKind::DiskFull)},
        {"a card saved in place", archive,
         [&] {
             ASSERT_TRUE(card->editor().loadRecord(straddling));
             set("txtNome", "Terzo");
             Click(*card, "cmdSalva");
         },
         ArchiveFailureText(FileFailureKind::DiskFull)},
        {"the card's PDF", AppContext::filePath("Cliente.pdf"),
         [&] {
             fake.yesNoAnswers = {true};
             Click(*card, "cmdPDF");
         },
         PdfFailureText(FileFailureKind::DiskFull)},
        {"the spreadsheet export", AppContext::filePath("Clienti.xls"),
         [&] {
             TfrmExpClienti window;
             window.show();
             QCoreApplication::processEvents();
             // The cards wholly in the freed block read as zeros, no cards: told as the window shows.
             EXPECT_EQ(fake.boxes.size(), 1u);
             fake.boxes.clear();
             fake.yesNoAnswers = {true, true};
             window.cmdEsportaClick();
             EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()}) << "never the success question";
         },
         ExportFailureText(FileFailureKind::DiskFull)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = ReadBytes(c.file);
        fake.boxes.clear();
        fake.questions.clear();
        c.act();
        EXPECT_TRUE(ReadBytes(c.file) == before) << "the file changed";
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxText(), c.message);
        EXPECT_TRUE(FullDisk::NamesTheFullDisk(c.message)) << c.message.toStdString();
        EXPECT_TRUE(fake.opened.empty());
    }
}
