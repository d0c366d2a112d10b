#include <ui/SpreadsheetExport.h>

#include "FakePlatform.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
SpreadsheetWriter oneRow()
{
    SpreadsheetWriter writer(QStringLiteral("Riepilogo Clienti"), {{QStringLiteral("Cliente"), 250}});
    writer.addRow({QStringLiteral("Rossi & Figli")});
    return writer;
}
} // namespace

TEST(SpreadsheetExport, AsksWritesAndOffersToOpenTheFile)
{
    FakePlatform fake;
    TestFolder folder;

    // No to the first question writes nothing.
    EXPECT_FALSE(ExportSpreadsheet(oneRow(), "Clienti.xls"));
    EXPECT_FALSE(QFile::exists(folder.file("Clienti.xls")));
    EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()});

    // Yes, then No: the file is written and left unopened.
    fake.yesNoAnswers = {true, false};
    EXPECT_TRUE(ExportSpreadsheet(oneRow(), "Clienti.xls"));
    EXPECT_TRUE(QFile::exists(folder.file("Clienti.xls")));
    EXPECT_TRUE(fake.opened.empty());

    // Yes twice: opened from the program folder.
    fake.yesNoAnswers = {true, true};
    EXPECT_TRUE(ExportSpreadsheet(oneRow(), "Clienti.xls"));
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toLocalFile(), folder.file("Clienti.xls"));
    EXPECT_TRUE(fake.boxes.empty());
}

TEST(SpreadsheetExport, AFileThatCannotBeWrittenIsReportedNotAnnouncedAsDone)
{
    FakePlatform fake;
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Clienti.xls")); // the name is taken
    fake.yesNoAnswers = {true, true};
    EXPECT_FALSE(ExportSpreadsheet(oneRow(), "Clienti.xls"));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), ExportFailureText());
    EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()});
    EXPECT_TRUE(fake.opened.empty());
}
