#include <einvoice/AliquoteIva.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/VatRates.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const Stored = "[Aliquote IVA]\r\nAliquota 1=22,00\r\nAliquota 2=10,00\r\nAliquota 3=4,00\r\n";

// `text` typed over what the rate field shows, as the user does.
void Retype(QLineEdit* field, const char* text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    Type(field, QString::fromLatin1(text));
}

} // namespace

TEST(AliquoteIva, ApplyStoresThreeDifferentRatesOrWarns)
{
    struct Case
    {
        std::array<const char*, 3> typed;
        bool stored;
        QStringList readBack; // what every reader then sees
    };
    const Case cases[] = {
        {{"4,00", "10,00", "5,00"}, true, {"4,00", "10,00", "5,00"}},
        {{"0,00", "10,00", "5,00"}, true, {"22,00", "10,00", "5,00"}}, // zero stored, read as its default
        {{"22,00", "10,00", "10,00"}, false, {}},
        {{"0,00", "22,00", "5,00"}, false, {}}, // rate 1 reads as 22,00
        {{"22", "22,00", "4,00"}, false, {}},   // compared as numbers
        {{"", "", "5,00"}, true, {"22,00", "10,00", "5,00"}},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        FakePlatform fake;
        const QString ini = folder.file("Fatturazione_Elettronica_B2B.ini");
        WriteBytes(ini, Stored);
        TfrmAliquoteIva window;
        ShowActive(window);
        for (int i = 0; i < 3; ++i)
            Retype(window.txtIva(i + 1), c.typed[i]);
        window.btnApplica()->click();
        const std::string what = std::string(c.typed[0]) + "/" + c.typed[1] + "/" + c.typed[2];
        if (c.stored) {
            EXPECT_TRUE(fake.boxes.empty()) << what;
            EXPECT_FALSE(window.isVisible()) << what;
            EXPECT_EQ(ReadVatRates(), c.readBack) << what;
        } else {
            ASSERT_EQ(fake.boxes.size(), 1u) << what;
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
            EXPECT_TRUE(
                fake.lastBoxText().startsWith("Attenzione: le tre aliquote IVA devono essere diverse"));
            EXPECT_TRUE(window.isVisible()) << what;
            EXPECT_EQ(ReadBytes(ini), QByteArray(Stored)) << what;
        }
    }
}

TEST(AliquoteIva, ShowsTheStoredRatesAndTidiesOnLeaving)
{
    TestFolder folder;
    FakePlatform fake;
    WriteBytes(folder.file("Fatturazione_Elettronica_B2B.ini"),
               "[Aliquote IVA]\r\nAliquota 2=0,00\r\nAliquota 3=x\r\n");
    TfrmAliquoteIva window;
    ShowActive(window);
    EXPECT_EQ(window.windowTitle(), " Impostazione aliquote IVA");
    EXPECT_EQ(window.txtIva(1)->text(), "22,00");
    EXPECT_EQ(window.txtIva(2)->text(), "10,00");
    EXPECT_EQ(window.txtIva(3)->text(), "x"); // shown as stored
    EXPECT_TRUE(window.txtIva(1)->hasFocus());

    const std::pair<const char*, const char*> exits[] = {{"4", "4,00"}, {"5,5", "5,50"},   {",", "0,00"},
                                                         {"", "0,00"},  {"100", "100,00"}, {"1,005", "1,01"}};
    for (const auto& [typed, left] : exits) {
        window.txtIva(1)->setFocus();
        window.txtIva(1)->clear();
        Type(window.txtIva(1), typed);
        QTest::keyClick(window.txtIva(1), Qt::Key_Return); // Enter moves on, so the field is left
        EXPECT_TRUE(window.txtIva(2)->hasFocus());
        EXPECT_EQ(window.txtIva(1)->text(), left) << typed;
    }
    // The tidied "100,00" is longer than what can be typed: it stays whole, and typing cannot
    // lengthen it.
    window.txtIva(1)->setFocus();
    window.txtIva(1)->clear();
    Type(window.txtIva(1), "100");
    QTest::keyClick(window.txtIva(1), Qt::Key_Return);
    EXPECT_EQ(window.txtIva(1)->text(), "100,00");
    window.txtIva(1)->setFocus();
    window.txtIva(1)->end(false);
    Type(window.txtIva(1), "9");
    EXPECT_EQ(window.txtIva(1)->text(), "100,00");
    // Only digits and the comma can be typed; Enter goes round the three fields.
    window.txtIva(3)->setFocus();
    window.txtIva(3)->clear();
    Type(window.txtIva(3), "a7.b%123456");
    EXPECT_EQ(window.txtIva(3)->text(), "71234"); // five characters at most
    QTest::keyClick(window.txtIva(3), Qt::Key_Return);
    EXPECT_TRUE(window.txtIva(1)->hasFocus());

    window.btnAnnulla()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ReadVatRates(), QStringList({"22,00", "10,00", "x"}));
    EXPECT_TRUE(fake.boxes.empty());
}

TEST(AliquoteIva, AFailedWriteIsReportedAndTheWindowStaysOpen)
{
    TestFolder folder;
    FakePlatform fake;
    TfrmAliquoteIva window;
    ShowActive(window);
    Retype(window.txtIva(1), "4,00");
    ReadOnlyFolder readOnly(folder.path());
    ASSERT_TRUE(readOnly.active());
    window.btnApplica()->click();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(
        fake.lastBoxText().startsWith("Attenzione: il sistema non permette di salvare le aliquote IVA."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFile::exists(folder.file("Fatturazione_Elettronica_B2B.ini")));
}

TEST(AliquoteIva, TellsThatTheSettingsCannotBeReadAndShowsTheDefaults)
{
    TestFolder folder;
    FakePlatform fake;
    ASSERT_TRUE(QDir().mkpath(folder.file("Fatturazione_Elettronica_B2B.ini"))); // cannot be read
    TfrmAliquoteIva window;
    ShowActive(window);
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_EQ(fake.lastBoxText(), UnreadableVatRatesText());
    EXPECT_EQ(QStringList({window.txtIva(1)->text(), window.txtIva(2)->text(), window.txtIva(3)->text()}),
              QStringList({"22,00", "10,00", "5,00"}));
}

// The rates shown fill their fields: a rate typed as the window opens, after Enter, or after a
// click before the rate shown replaces it ("4" typed over "22,00" is 4, not nothing).
TEST(AliquoteIva, ARateTypedAtOnceReplacesTheOneShown)
{
    TestFolder folder;
    FakePlatform fake;
    WriteBytes(folder.file("Fatturazione_Elettronica_B2B.ini"), Stored);
    TfrmAliquoteIva window;
    ShowActive(window);
    ASSERT_EQ(QApplication::focusWidget(), window.txtIva(1));
    Type(window.txtIva(1), "4");
    QTest::keyClick(window.txtIva(1), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.txtIva(2));
    Type(window.txtIva(2), "5");
    QTest::mouseClick(window.txtIva(3), Qt::LeftButton, {}, QPoint(2, window.txtIva(3)->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), window.txtIva(3));
    Type(window.txtIva(3), "10");
    window.btnApplica()->click();
    EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
    EXPECT_EQ(ReadVatRates(), QStringList({"4,00", "5,00", "10,00"}));
}

// Only the rates the user changed are written, so that the defaults shown for a file that could
// not be read never replace its rates once it can be read again, and a rate the user typed and
// undid writes nothing. The rates the file will hold must still differ, those the user never saw
// among them.
TEST(AliquoteIva, OnlyTheRatesTheUserChangedAreWritten)
{
    // A blank around rate 1 and a rate that is no number: any rewrite of an unchanged rate shows.
    const QByteArray stored = "[Aliquote IVA]\r\nAliquota 1= 22,00 \r\nAliquota 2=abc\r\nAliquota 3=4,00\r\n";
    struct Case
    {
        const char* what;
        bool unreadableAtOpening;
        std::function<void(TfrmAliquoteIva&)> act;
        std::vector<std::pair<QByteArray, QByteArray>> changed; // line -> line
        bool closes = true;
    };
    const Case cases[] = {
        {"nothing typed over the defaults shown", true, [](TfrmAliquoteIva&) {}, {}},
        {"rate 1 typed over the defaults shown",
         true,
         [](TfrmAliquoteIva& w) { Retype(w.txtIva(1), "21"); },
         {{"Aliquota 1= 22,00 ", "Aliquota 1=21,00"}}},
        {"rate 1 typed as the stored rate 3 the user never saw",
         true,
         [](TfrmAliquoteIva& w) { Retype(w.txtIva(1), "4"); },
         {},
         false},
        {"a digit typed and taken back",
         false,
         [](TfrmAliquoteIva& w) {
             w.txtIva(3)->setFocus();
             QTest::keyClick(w.txtIva(3), Qt::Key_Right); // the caret to the end, as the user moves it
             Type(w.txtIva(3), "9");
             QTest::keyClick(w.txtIva(3), Qt::Key_Backspace);
             ASSERT_EQ(w.txtIva(3)->text(), "4,00");
         },
         {}},
        {"the rate that is no number typed over",
         false,
         [](TfrmAliquoteIva& w) { Retype(w.txtIva(2), "7"); },
         {{"Aliquota 2=abc", "Aliquota 2=7,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        FakePlatform fake;
        const QString ini = folder.file("Fatturazione_Elettronica_B2B.ini");
        if (c.unreadableAtOpening)
            ASSERT_TRUE(QDir().mkpath(ini));
        else
            WriteBytes(ini, stored);
        TfrmAliquoteIva window;
        ShowActive(window);
        QCoreApplication::processEvents();
        if (c.unreadableAtOpening) {
            ASSERT_EQ(fake.boxes.size(), 1u);
            ASSERT_TRUE(QDir(ini).removeRecursively());
            WriteBytes(ini, stored);
        }
        fake.boxes.clear();
        c.act(window);
        window.btnApplica()->click();

        QByteArray expected = stored;
        for (const auto& [from, to] : c.changed)
            expected.replace(from, to);
        EXPECT_EQ(QString::fromLatin1(ReadBytes(ini)), QString::fromLatin1(expected));
        EXPECT_EQ(window.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_TRUE(fake.boxes.empty());
        } else {
            ASSERT_EQ(fake.boxes.size(), 1u);
            EXPECT_TRUE(
                fake.lastBoxText().startsWith("Attenzione: le tre aliquote IVA devono essere diverse"));
        }
    }
}
