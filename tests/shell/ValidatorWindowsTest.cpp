/*
 * Opens the validator windows through the same functions the program calls and plays the user from
 * inside them. Each test queues a handler in the fake platform before the window is shown; the
 * handler gets the open dialog, types or clicks, and notes what it sees in variables the test
 * checks after the call returns. The boxes are recorded by the fake platform instead of being
 * shown. The first tests share RunCheck(), and the later ones look at the design, the keys, the
 * characters accepted and the choice of window.
 */
#include <shell/Carta.h>
#include <shell/CodFisc.h>
#include <shell/Iban.h>
#include <shell/PartitaIVA.h>

#include <support/FakePlatform.h>
#include <ui/KeyFilters.h>
#include <support/UiTest.h>

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the window as its caller does, clicks "Controlla" and reports what was shown and
// whether the window closed by itself.
struct CheckRun
{
    // Valid numbers are expected in an Information box, wrong ones and length errors in a Warning.
    Platform::Box kind;
    QString message;
    bool closed;
};

// The window type picks the validator and editName the edit to look at. The preset has to appear
// trimmed in that edit, and one click on the button must give exactly one box.
template <class Window> CheckRun RunCheck(FakePlatform& fake, const QString& preset, const char* editName)
{
    // Set by the handler right after the click, because only then does it tell whether the window
    // closed by itself; once the call below has returned, that can't be told any more.
    bool stillShown = false;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, editName)->text(), preset.trimmed());
        QTest::mouseClick(Child<QPushButton>(dialog, "btnControlla"), Qt::LeftButton);
        stillShown = dialog.isVisible();
    });
    ShowValidator<Window>(nullptr, preset);
    EXPECT_EQ(fake.boxes.size(), 1u);
    return {fake.lastBoxKind(), fake.lastBoxText(), !stillShown};
}

TEST(ValidatorWindows, CodiceFiscaleWindow)
{
    FakePlatform fake;
    const CheckRun run = RunCheck<TfrmCodFisc>(fake, " RSSMRA85T10A562S ", "txtCodFisc");
    EXPECT_EQ(run.kind, Platform::Box::Information);
    EXPECT_EQ(run.message, QString::fromUtf8("Il codice fiscale digitato è VALIDO."));
    EXPECT_TRUE(run.closed);
}

// Fifteen characters instead of 16: the check isn't completed, so the window stays open for the
// missing one.
TEST(ValidatorWindows, CodiceFiscaleWindowStaysOnLengthError)
{
    FakePlatform fake;
    const CheckRun run = RunCheck<TfrmCodFisc>(fake, "RSSMRA85T10A562", "txtCodFisc");
    EXPECT_EQ(run.kind, Platform::Box::Warning);
    EXPECT_EQ(run.message,
              "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
    EXPECT_FALSE(run.closed);
}

TEST(ValidatorWindows, PartitaIvaWindow)
{
    FakePlatform fake;
    const CheckRun run = RunCheck<TfrmPartitaIva>(fake, "00000001214", "txtPartitaIva");
    EXPECT_EQ(run.kind, Platform::Box::Information);
    EXPECT_EQ(run.message, "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                           "E' stato rilasciato dall'Ufficio IVA del Comune di Napoli 2.");
    EXPECT_TRUE(run.closed);
}

TEST(ValidatorWindows, CardWindow)
{
    FakePlatform fake;
    const CheckRun run = RunCheck<TfrmCarta>(fake, "5500000000000004", "txtNumero");
    EXPECT_EQ(run.kind, Platform::Box::Information);
    EXPECT_EQ(run.message,
              QString::fromUtf8("Il numero di carta di credito 5500000000000004 risulta valido.\r\n\r\n"
                                "La carta di credito è del tipo MasterCard."));
    EXPECT_TRUE(run.closed);
}

// A wrong IBAN of the right length closes the window like a valid one; only the kind of box and
// the text differ.
TEST(ValidatorWindows, IbanWindow)
{
    FakePlatform fake;
    const CheckRun run = RunCheck<TfrmIban>(fake, "IT60X0542811101000000123457", "txtIban");
    EXPECT_EQ(run.kind, Platform::Box::Warning);
    EXPECT_EQ(run.message, QString::fromUtf8("Attenzione: l'IBAN digitato è ERRATO!"));
    EXPECT_TRUE(run.closed);
}

TEST(ValidatorWindows, DesignOfEachWindow)
{
    struct Case
    {
        QDialog* window;
        const char* caption;
        const char* prompt;
        const char* edit;
        // The limit on typing, asked of the key filter attached to the edit. For three windows it
        // is the length of a complete code; a card gets 30, which leaves room for separators.
        int maxLength;
    };
    TfrmCodFisc codFisc;
    TfrmPartitaIva partitaIva;
    TfrmCarta carta;
    TfrmIban iban;
    const Case cases[] = {
        {&codFisc, " Controllo codice fiscale",
         "Immettere il codice fiscale e premere il pulsante di controllo.", "txtCodFisc", 16},
        {&partitaIva, " Controllo partita IVA",
         "Immettere il numero di partita IVA e premere il pulsante di controllo.", "txtPartitaIva", 11},
        {&carta, " Controllo carta di credito",
         "Immettere il numero di carta di credito e premere il pulsante di controllo.", "txtNumero", 30},
        {&iban, " Controllo IBAN", "Immettere l'IBAN e premere il pulsante di controllo.", "txtIban", 27},
    };
    for (const auto& c : cases) {
        QDialog& w = *c.window;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.findChild<QLabel*>("lblIstruzioni")->text(), QString::fromUtf8(c.prompt));
        // Stops the test if the edit isn't there, since the next line uses it to look up its
        // filter.
        ASSERT_NE(Child<QLineEdit>(w, c.edit), nullptr) << c.edit;
        EXPECT_EQ(KeyFilter::find(Child<QLineEdit>(w, c.edit))->typingLimit(), c.maxLength);
        EXPECT_EQ(Child<QPushButton>(w, "btnControlla")->text(), "Controlla");
        EXPECT_EQ(Child<QPushButton>(w, "btnChiudi")->text(), "Chiudi");
        EXPECT_FALSE(w.findChild<QLabel*>("lblMemory")->isVisible());
    }
}

// Enter in the edit moves to "Controlla" without checking; Enter there checks.
TEST(ValidatorWindows, EnterMovesToControllaAndThenChecks)
{
    FakePlatform fake;
    fake.modalHandlers.push_back([&](QDialog& dialog) {
        QLineEdit* edit = Child<QLineEdit>(dialog, "txtIban");
        EXPECT_EQ(dialog.focusWidget(), edit);
        // The leading blank disappears and the letters turn to upper case while typing, so six
        // keys leave "IT60X".
        QTest::keyClicks(edit, " it60x");
        EXPECT_EQ(edit->text(), "IT60X");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(dialog, "btnControlla"));
        // Checked between the two presses: if the first one had already started a check, its box
        // would be here.
        EXPECT_TRUE(fake.boxes.empty());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(fake.lastBoxText(),
                  "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
        // After the length error the focus is back in the edit, so the user can go on typing at
        // once.
        EXPECT_EQ(dialog.focusWidget(), edit);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnChiudi"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ShowValidator<TfrmIban>(nullptr, QString());
    // Closing with "Chiudi" runs no further check, so the length error remains the only box.
    EXPECT_EQ(fake.boxes.size(), 1u);
}

// The partita IVA and card edits take digits only; the other two take any character, trimmed
// and upper-cased while typing (so a blank typed at the end is gone before the next key).
TEST(ValidatorWindows, WhatEachEditTakes)
{
    struct Case
    {
        // The window type is a template argument and can't be kept in a table, so each case holds
        // a small function that opens its own window.
        void (*show)();
        const char* edit;
        const char* expected;
    };
    const Case cases[] = {
        {[] { ShowValidator<TfrmPartitaIva>(nullptr, QString()); }, "txtPartitaIva", "0123"},
        {[] { ShowValidator<TfrmCarta>(nullptr, QString()); }, "txtNumero", "0123"},
        {[] { ShowValidator<TfrmCodFisc>(nullptr, QString()); }, "txtCodFisc", "0A1B-23"},
        {[] { ShowValidator<TfrmIban>(nullptr, QString()); }, "txtIban", "0A1B-23"},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        QString typed;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            QLineEdit* edit = Child<QLineEdit>(dialog, c.edit);
            // Nine keys, fewer than the limit of any of the four edits, so whatever is missing was
            // refused or trimmed and not cut off by the limit.
            Type(edit, QStringLiteral(" 0a1b-2 3"));
            typed = edit->text();
        });
        c.show();
        EXPECT_EQ(typed, QString::fromLatin1(c.expected)) << c.edit;
    }
}

// The "codice fiscale" button of a card sends a number of digits to the partita IVA check.
TEST(ValidatorWindows, CodiceFiscaleButtonChoosesTheWindow)
{
    struct Case
    {
        const char* field;
        const char* caption;
    };
    // "0123456015X" has the 11 characters of a partita IVA, so it shows that the choice depends on
    // the characters and not on the length.
    const Case cases[] = {
        {" 01234560157 ", " Controllo partita IVA"},
        {"RSSMRA85T10A562S", " Controllo codice fiscale"},
        {"0123456015X", " Controllo codice fiscale"},
        {"", " Controllo codice fiscale"},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        QString caption, preset;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            preset = dialog.findChild<QLineEdit*>()->text();
        });
        ShowCodiceFiscaleCheck(nullptr, QString::fromUtf8(c.field));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.field;
        EXPECT_EQ(preset, QString::fromUtf8(c.field).trimmed());
    }
}

TEST(ValidatorWindows, ACodiceFiscaleOfTwelveToSixteenDigitsGetsThePartitaIvaLengthMessage)
{
    // The whole field reaches the check, never its first 11 digits (which would pass here).
    for (const char* field : {"012345601570", "1234567890312345"}) {
        SCOPED_TRACE(field);
        FakePlatform fake;
        bool stillShown = false;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), " Controllo partita IVA");
            // The edit lets the user type 11 characters only, but a text handed over by the caller
            // isn't shortened by that limit.
            EXPECT_EQ(Child<QLineEdit>(dialog, "txtPartitaIva")->text(), field);
            QTest::mouseClick(Child<QPushButton>(dialog, "btnControlla"), Qt::LeftButton);
            stillShown = dialog.isVisible();
        });
        ShowCodiceFiscaleCheck(nullptr, QString::fromLatin1(field));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(fake.lastBoxText(), "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
        // The length error leaves the window open with the whole number in it, so it can be
        // corrected there.
        EXPECT_TRUE(stillShown);
    }
}

} // namespace
