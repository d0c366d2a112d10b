#include <ui/CardReport.h>
#include <ui/Report.h>

#include "FakePlatform.h"
#include "PdfText.h"
#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CardReport, FillsTitleRowsAndFooterAndLeavesUnusedRowsBlank)
{
    FakePlatform fake;
    const CardPrint card{QStringLiteral("SCHEDA"), {{"Cognome e nome:", "Rossi Mario"}, {"Note:", "[DATE] resta"}}, "x.pdf"};
    const Report report = BuildCardReport(card);
    EXPECT_EQ(report.text("titCampo02"), "Note:");
    EXPECT_EQ(report.text("txtCampo02"), "[DATE] resta");
    EXPECT_EQ(report.text("txtCampo03"), "");
    EXPECT_EQ(report.text("txtCalce"), "Stampa eseguita in data 12/12/2026 alle ore 09:30:00");
    // Printed as midnight strikes: date and time come from one reading of the clock.
    fake.clockReadings = {QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59, 999)),
                          QDateTime(QDate(2026, 12, 13), QTime(0, 0))};
    EXPECT_EQ(BuildCardReport(card).text("txtCalce"), "Stampa eseguita in data 12/12/2026 alle ore 23:59:59");
    EXPECT_TRUE(report.layout().at(0).texts().contains("[DATE] resta"));
    // The emblem is the template's own: it prints with no picture file in the program folder.
    TestFolder folder;
    bool emblem = false;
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

    fake.yesNoAnswers = {false};
    SaveCardPdf(card);
    ASSERT_TRUE(QFile::exists(folder.file("Cliente.pdf")));
    EXPECT_TRUE(fake.opened.empty());
    EXPECT_TRUE(fake.questions.at(0).startsWith(QStringLiteral("L'esportazione della scheda in PDF è terminata")));

    fake.yesNoAnswers = {true};
    SaveCardPdf(card);
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(fake.opened[0].toLocalFile(), folder.file("Cliente.pdf"));

    const std::optional<QString> pdf = PdfText(folder.file("Cliente.pdf"));
    if (!pdf) GTEST_SKIP() << "pdftotext not installed";
    const QString text = *pdf;
    EXPECT_TRUE(text.contains("SCHEDA ANAGRAFICA CLIENTE"));
    EXPECT_TRUE(text.contains("Rossi & Figli"));
}

TEST(CardReport, AFailedPdfIsReportedAndNothingIsAsked)
{
    TestFolder folder;
    FakePlatform fake;
    QDir(folder.path()).mkdir("Cliente.pdf"); // a folder in the way: the file cannot be written
    SaveCardPdf({QStringLiteral("SCHEDA"), {}, "Cliente.pdf"});
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.questions.isEmpty());
}
