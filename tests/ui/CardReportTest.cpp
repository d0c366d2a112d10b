/*
 * Exercises printing a customer card as a report and as a PDF, with the platform faked so that the
 * clock, message boxes, yes/no questions and opened files are scripted or recorded.
 * BuildCardReport is checked through its named fields and its laid-out pages. SaveCardPdf is
 * checked through what it leaves on disk and what it shows the user: a question after a successful
 * save, an error box after a failed one. Each fake must exist before the call it observes.
 */
#include <ui/CardReport.h>
#include <ui/Report.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "FullDisk.h"
#include "PdfText.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <gtest/gtest.h>

TEST(CardReport, FillsTitleRowsAndFooterAndLeavesUnusedRowsBlank)
{
    FakePlatform fake;
    // Two rows only, so the third field pair must come out empty. The bracketed word in the second
    // value looks like a placeholder but is plain user text and must survive unchanged.
    const CardPrint card{QStringLiteral("SCHEDA"), {{"Cognome e nome:", "Rossi Mario"}, {"Note:", "[DATE] resta"}}, "x.pdf"};
    const Report report = BuildCardReport(card);
    EXPECT_EQ(report.text("titCampo02"), "Note:");
    EXPECT_EQ(report.text("txtCampo02"), "[DATE] resta");
    EXPECT_EQ(report.text("txtCampo03"), "");
    // No clock reading has been set yet, so this is the fake's default time.
    EXPECT_EQ(report.text("txtCalce"), "Stampa eseguita in data 12/12/2026 alle ore 09:30:00");
    // Printed as midnight strikes: date and time come from one reading of the clock.
    fake.clockReadings = {QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59, 999)),
                          QDateTime(QDate(2026, 12, 13), QTime(0, 0))};
    // Reading the clock twice would mix the two days, giving "12/12/2026 alle ore 00:00:00" or
    // "13/12/2026 alle ore 23:59:59".
    EXPECT_EQ(BuildCardReport(card).text("txtCalce"), "Stampa eseguita in data 12/12/2026 alle ore 23:59:59");
    EXPECT_TRUE(report.layout().at(0).texts().contains("[DATE] resta"));
    // The emblem is the template's own: it prints with no picture file in the program folder.
    TestFolder folder;
    // Starts false so that a layout without any imgLogo object fails too.
    bool emblem = false;
    // Held in a local because a loop directly over the temporary's objects would outlive the pages
    // they belong to.
    const std::vector<Report::Page> pages = BuildCardReport(card).layout();
    for (const Report::Placed& placed : pages.at(0).objects)
        if (placed.object.name == QStringLiteral("imgLogo"))
            emblem = !placed.object.image.isNull() && placed.object.picturePath.isEmpty();
    EXPECT_TRUE(emblem);
}

TEST(CardReport, SavesThePdfAndOpensItOnlyWhenAsked)
{
    TestFolder folder;
    FakePlatform fake;
    const CardPrint card{QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"), {{"Cognome e nome:", "Rossi & Figli"}}, "Cliente.pdf"};

    // Answering no must leave the file saved but unopened.
    fake.yesNoAnswers = {false};
    SaveCardPdf(card);
    ASSERT_TRUE(QFile::exists(folder.file("Cliente.pdf")));
    EXPECT_TRUE(fake.opened.empty());
    EXPECT_TRUE(fake.questions.at(0).startsWith(QStringLiteral("L'esportazione della scheda in PDF è terminata")));

    fake.yesNoAnswers = {true};
    SaveCardPdf(card);
    // The list still covers both saves, so a size of one also proves that the second opened the
    // file just once.
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toLocalFile(), folder.file("Cliente.pdf"));

    const std::optional<QString> pdf = PdfText(folder.file("Cliente.pdf"));
    // Only the text checks depend on the external tool; the save and open checks above have
    // already run.
    if (!pdf) GTEST_SKIP() << "pdftotext not installed";
    const QString text = *pdf;
    EXPECT_TRUE(text.contains("SCHEDA ANAGRAFICA CLIENTE"));
    EXPECT_TRUE(text.contains("Rossi & Figli"));
}

// A PDF that cannot be written is reported with the cause the system gave, the file already
// there is kept, and nothing is asked.
// A link under the PDF's name is replaced by the PDF: the user's notes it led to stay as they were.
TEST(CardReport, APdfReplacesALinkAtItsNameNeverTheFileItLeadsTo)
{
    TestFolder folder;
    FakePlatform fake;
    fake.yesNoAnswers = {false};
    WriteBytes(folder.file("note.txt"), "appunti");
    // The relative target resolves from the link's own folder, so it leads to the note just
    // written.
    ASSERT_TRUE(QFile::link("note.txt", folder.file("Cliente.pdf")));

    SaveCardPdf({QStringLiteral("SCHEDA"), {}, "Cliente.pdf"});
    EXPECT_EQ(ReadBytes(folder.file("note.txt")), "appunti");
    EXPECT_FALSE(QFileInfo(folder.file("Cliente.pdf")).isSymLink());
    EXPECT_TRUE(ReadBytes(folder.file("Cliente.pdf")).startsWith("%PDF"));
}

TEST(CardReport, AFailedPdfIsReportedWithItsCauseAndNothingIsAsked)
{
    enum class Cause
    {
        FolderInTheWay,
        ReadOnlyFolder,
        WriteProtectedDisk,
        FullDisk,
    };
    const struct Case
    {
        const char* what;
        Cause cause;
        const char* advice; // the second paragraph, as shown
    } cases[] = {
        {"a folder in the way", Cause::FolderInTheWay,
         "La cartella di installazione del programma contiene, al posto del file \"Cliente.pdf\", una cartella o "
         "un file speciale con lo stesso nome. Spostarlo o rinominarlo e riprovare."},
        {"a folder that takes no file", Cause::ReadOnlyFolder,
         "La cartella di installazione del programma non consente la scrittura. Accertarsi di possedere i "
         "privilegi di scrittura e riprovare."},
        {"a write-protected disk", Cause::WriteProtectedDisk,
         "Il disco che contiene la cartella di installazione del programma è protetto da scrittura. "
         "Rimuovere la protezione e riprovare."},
        {"a full disk", Cause::FullDisk,
         "Il disco che contiene la cartella di installazione del programma è pieno. Liberare spazio sul "
         "disco e riprovare."},
    };
    QStringList notMade; // causes this machine cannot bring about
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fake;
        TestFolder testFolder;
        // Declared after testFolder and before readOnly, so each pass tears down in reverse:
        // permissions first, then the disk, then the folder.
        std::optional<FullDisk> disk;
        if (c.cause == Cause::WriteProtectedDisk || c.cause == Cause::FullDisk) {
            disk.emplace();
            if (!disk->mounted()) {
                notMade << QString::fromLatin1(c.what);
                continue;
            }
        }
        const QString pdf = AppContext::filePath(QStringLiteral("Cliente.pdf"));
        // The obstacle or yesterday's PDF must be in place before the folder is locked or the disk
        // protected or filled, since nothing could be written afterwards.
        if (c.cause == Cause::FolderInTheWay)
            ASSERT_TRUE(QDir().mkdir(pdf));
        else
            WriteBytes(pdf, "%PDF di ieri");
        std::optional<ReadOnlyFolder> readOnly;
        if (c.cause == Cause::ReadOnlyFolder) {
            readOnly.emplace(AppContext::programFolder());
            // Where the restriction does not take hold the save could succeed, so the case is
            // noted as not tried instead of failing.
            if (!readOnly->active()) {
                notMade << QString::fromLatin1(c.what);
                continue;
            }
        }
        if (c.cause == Cause::WriteProtectedDisk) {
            ASSERT_TRUE(disk->writeProtect());
        }
        if (c.cause == Cause::FullDisk) disk->fill();

        SaveCardPdf({QStringLiteral("SCHEDA"), {}, "Cliente.pdf"});
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
        EXPECT_EQ(fake.lastBoxText(),
                  QStringLiteral("Attenzione: il sistema non permette di salvare il file PDF.\n\r\n\r") +
                      QString::fromUtf8(c.advice));
        EXPECT_TRUE(fake.questions.isEmpty());
        // With a folder in the way there is no earlier PDF to compare.
        if (c.cause != Cause::FolderInTheWay) {
            EXPECT_EQ(ReadBytes(pdf), QByteArray("%PDF di ieri"));
        }
    }
    // Skipping waits until the loop ends, so the causes that can be produced are still checked.
    // With no disk mounted, the message lists "a write-protected disk, a full disk".
    if (!notMade.isEmpty()) GTEST_SKIP() << "not tried here: " << notMade.join(u", ").toStdString();
}
