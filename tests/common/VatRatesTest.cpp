#include <common/IniFile.h>
#include <common/VatRates.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(VatRates, ReadsTheConfiguredRatesWithDefaults)
{
    TestFolder folder;
    const QStringList defaults = {"22,00", "10,00", "5,00"};
    EXPECT_EQ(ReadVatRates(), defaults);

    const QString ini = folder.file("Fatturazione_Elettronica_B2B.ini");
    EXPECT_EQ(InvoiceSettingsFilePath(), ini);
    WriteBytes(ini, "[Aliquote IVA]\r\nAliquota 1= 4,00 \r\nAliquota 2=0,00\r\nAliquota 3=0\r\n");
    EXPECT_EQ(ReadVatRates(), QStringList({"4,00", "10,00", "5,00"}));

    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Fatturazione_Elettronica_B2B.ini")); // cannot be read
    // Never the defaults without a word: the reader tells the user that it goes on with them.
    EXPECT_THROW(ReadVatRates(), IniError);
}

TEST(VatRates, KeepsAnyOtherTextAsTheUserWroteIt)
{
    // A rate that is not a number is offered as it stands; the invoice checks refuse rows at it.
    EXPECT_EQ(VatRateOrDefault(0, " 22 "), "22");
    EXPECT_EQ(VatRateOrDefault(1, "abc"), "abc");
    EXPECT_EQ(VatRateOrDefault(2, "0,0"), "5,00");
    EXPECT_EQ(VatRateKey(2), "Aliquota 3");
}
