#include <ui/SpreadsheetExport.h>

#include "FakePlatform.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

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
    // The name taken by a folder, then a folder that takes no new file.
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "a read-only folder" : "the name taken by a folder");
        FakePlatform fake;
        TestFolder folder;
        std::optional<ReadOnlyFolder> readOnly;
        if (readOnlyFolder) {
            readOnly.emplace(folder.path());
            if (!readOnly->active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        } else {
            ASSERT_TRUE(QDir(folder.path()).mkdir("Clienti.xls"));
        }
        fake.yesNoAnswers = {true, true};
        EXPECT_FALSE(ExportSpreadsheet(oneRow(), "Clienti.xls"));
        ASSERT_EQ(fake.boxes.size(), 1u);
        if (readOnlyFolder) {
            // What the user can look at: the folder's write permission, and a sheet left open.
            EXPECT_EQ(fake.lastBoxText(), ExportFailureText());
            EXPECT_TRUE(fake.lastBoxText().contains(QStringLiteral("privilegi di scrittura")));
            EXPECT_TRUE(fake.lastBoxText().contains(QStringLiteral("foglio di calcolo non sia già aperto")));
        } else {
            // The folder that stands there, by the sheet's name.
            EXPECT_EQ(fake.lastBoxText(),
                      QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rLa "
                                     "cartella di installazione del programma contiene, al posto del file "
                                     "\"Clienti.xls\", una cartella o un file speciale con lo stesso nome. "
                                     "Spostarlo o rinominarlo e riprovare."));
        }
        EXPECT_EQ(fake.questions, QStringList{ExportQuestionText()});
        EXPECT_TRUE(fake.opened.empty());
    }
}
