#include <common/Windows1252.h>
#include <ui/DecimalField.h>
#include <ui/EditText.h>
#include <ui/KeyFilters.h>

#include "UiTest.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// A window with one edit under test and a neighbour to receive the focus.
struct Form
{
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        ShowActive(window);
        edit->setFocus();
    }
};

// A window with an editable list under test, its items given, below an edit that has the focus.
struct ComboForm
{
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    explicit ComboForm(const QStringList& items)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(combo);
        combo->setEditable(true);
        combo->addItems(items);
        ShowActive(window);
        other->setFocus();
    }
};

} // namespace

TEST(KeyFilters, EachKindLetsThroughOnlyItsCharacters)
{
    struct Case
    {
        KeyFilterKind kind;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {KeyFilterKind::None, "è&/<>°", "è&/<>°"},
        // Ã Å Æ Ð Õ × Ø Ý Þ ß are not in the free-text set, nor is the euro sign (U+20AC).
        {KeyFilterKind::FreeText, "a&/<>£°€àÀèÉìÒùÜñçÄÃÅÆÐÕ×ØÝÞßãåæõ÷øýÿ x", "a€ÃÅÆÐÕ×ØÝÞßãåæõ÷øýÿ x"},
        {KeyFilterKind::CompanyText, "a&/è°€", "a&€"},
        {KeyFilterKind::RowText, "a&°/è€\u0080", "a°€"},
        {KeyFilterKind::Digit, "1a2,3.-4 ", "1234"},
        {KeyFilterKind::Decimal, "1a2,3.-4,", "12,34"}, // one comma only
        {KeyFilterKind::Alnum, "a1B-è_ Z9", "a1BZ9"},
        {KeyFilterKind::Letter, "a1B-èz", "aBz"},
        {KeyFilterKind::DateChar, "12/03-2024a", "12/032024"},
        {KeyFilterKind::ClearOnly, "ab1,", ""},
    };
    for (const Case& c : cases) {
        Form form;
        InstallKeyFilter(form.edit, c.kind);
        Type(form.edit, U(c.typed));
        EXPECT_EQ(form.edit->text(), U(c.expected)) << "kind " << int(c.kind);
    }
}

TEST(KeyFilters, FilteredTextLosesEveryControlCharacter)
{
    // DEL and the five C1 codes the code page leaves undefined are characters it can hold: only
    // the control test keeps them out.
    const QString c1 = QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D");
    ASSERT_TRUE(IsWindows1252(c1 + QChar(0x7F)));
    const QString text = U("a\x01" "b\x7F") + c1 + U("c\td\r\ne");
    for (const KeyFilterKind kind : {KeyFilterKind::None, KeyFilterKind::FreeText, KeyFilterKind::CompanyText,
                                     KeyFilterKind::RowText}) {
        EXPECT_EQ(FilterText(kind, text), "abcde") << "kind " << int(kind);
        EXPECT_EQ(PastedText(kind, text), "abcde") << "kind " << int(kind);
    }
    // A multi-line edit keeps its line breaks only.
    EXPECT_EQ(FilterText(KeyFilterKind::FreeText, text, true), "abcd\ne");
    // Around a copied number they are dropped, not a reason to refuse it.
    EXPECT_EQ(PastedText(KeyFilterKind::Decimal, U("12,5\x7F") + c1), "12,5");
}

TEST(KeyFilters, EditingKeysTabAndEnterFollowTheKind)
{
    enum Check
    {
        Text,
        FocusOnNext,
        ReturnPressed
    };
    struct Case
    {
        KeyFilterKind kind;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Check check;
        const char* expected; // text after the key, for Check Text
    };
    // Each case starts from "123" with the caret at the end.
    const Case cases[] = {
        {KeyFilterKind::Digit, Qt::Key_Backspace, Qt::NoModifier, Text, "12"},
        {KeyFilterKind::Digit, Qt::Key_Left, Qt::NoModifier, Text, "123"},
        {KeyFilterKind::Digit, Qt::Key_Home, Qt::NoModifier, Text, "123"},
        {KeyFilterKind::Digit, Qt::Key_A, Qt::ControlModifier, Text, "123"},
        {KeyFilterKind::Digit, Qt::Key_Tab, Qt::NoModifier, FocusOnNext, nullptr},
        {KeyFilterKind::FreeText, Qt::Key_Tab, Qt::NoModifier, FocusOnNext, nullptr},
        {KeyFilterKind::ClearOnly, Qt::Key_Delete, Qt::NoModifier, Text, ""},
        {KeyFilterKind::ClearOnly, Qt::Key_Backspace, Qt::NoModifier, Text, ""},
        {KeyFilterKind::ClearOnly, Qt::Key_Left, Qt::NoModifier, Text, "123"},
        {KeyFilterKind::ClearOnly, Qt::Key_Home, Qt::NoModifier, Text, "123"},
    };
    for (const Case& c : cases) {
        Form form;
        InstallKeyFilter(form.edit, c.kind);
        LoadEditText(form.edit, "123");
        QTest::keyClick(form.edit, c.key, c.modifiers);
        if (c.check == Text) {
            // Left and Home move the caret, so the next digit lands there.
            if (c.kind == KeyFilterKind::Digit && (c.key == Qt::Key_Home || c.key == Qt::Key_Left)) {
                Type(form.edit, "9");
                EXPECT_EQ(form.edit->text(), c.key == Qt::Key_Home ? "9123" : "1293");
            } else {
                EXPECT_EQ(form.edit->text(), U(c.expected)) << "kind " << int(c.kind) << " key " << c.key;
            }
        } else {
            EXPECT_TRUE(form.next->hasFocus()) << "kind " << int(c.kind);
        }
    }

    // Without an Enter target the strict kinds drop Enter, the free-text kinds let it through.
    for (const auto& [kind, reaches] :
         {std::pair{KeyFilterKind::Digit, false}, std::pair{KeyFilterKind::ClearOnly, false},
          std::pair{KeyFilterKind::FreeText, true}, std::pair{KeyFilterKind::None, true}}) {
        Form form;
        InstallKeyFilter(form.edit, kind);
        QSignalSpy returned(form.edit, &QLineEdit::returnPressed);
        QTest::keyClick(form.edit, Qt::Key_Return);
        EXPECT_EQ(returned.count(), reaches ? 1 : 0) << "kind " << int(kind);
    }
    // With a target, Enter only moves the focus, whatever the kind.
    for (const KeyFilterKind kind : {KeyFilterKind::Digit, KeyFilterKind::FreeText, KeyFilterKind::Picker}) {
        Form form;
        int opened = 0;
        InstallKeyFilter(form.edit, kind, form.next).setPicker([&] { ++opened; });
        QSignalSpy returned(form.edit, &QLineEdit::returnPressed);
        QTest::keyClick(form.edit, Qt::Key_Enter);
        EXPECT_TRUE(form.next->hasFocus());
        EXPECT_EQ(returned.count() + opened, 0);
    }
}

// A kind decides only which characters may be typed: every key that moves, selects, copies or
// edits does in a field of any kind what it does in a plain edit holding the same text with the
// same caret and selection, undo and redo included. A typing rule changes only what comes in: the
// plain edit is fed what the rule makes of it (capitals for small letters, nothing for a blank the
// trim takes away). The kinds that take no text move, select and copy as a plain edit does; their
// text is only ever emptied (Backspace, Delete, a cut) or kept, and undo brings back what an
// emptying took.
TEST(KeyFilters, EveryMovingAndEditingKeyWorksAsInAPlainEdit)
{
    struct Field
    {
        KeyFilterKind kind;
        Tidy tidy;
        const char* text;
        char typed;             // a character the kind takes; the clipboard holds it too
        char fed;               // what the field makes of it
        const char* blankAtEnd; // what the field makes of a blank typed at its end
    };
    const Field fields[] = {
        {KeyFilterKind::None, Tidy::None, "Rossi & figli", 'x', 'x', " "},
        {KeyFilterKind::FreeText, Tidy::None, "Rossi Mario", 'x', 'x', " "},
        {KeyFilterKind::CompanyText, Tidy::None, "Rossi & C", 'x', 'x', " "},
        {KeyFilterKind::RowText, Tidy::None, "Filtro 5 °C", 'x', 'x', " "},
        {KeyFilterKind::Digit, Tidy::None, "12345", '7', '7', ""},
        {KeyFilterKind::Decimal, Tidy::None, "3,00", '7', '7', ""},
        {KeyFilterKind::Alnum, Tidy::None, "AB12cd", '7', '7', ""},
        {KeyFilterKind::Letter, Tidy::None, "abcDE", 'x', 'x', ""},
        {KeyFilterKind::DateChar, Tidy::None, "01/02/2024", '7', '7', ""},
        {KeyFilterKind::ClearOnly, Tidy::None, "22,00", '7', '7', ""},
        {KeyFilterKind::Picker, Tidy::None, "01/02/2024", '7', '7', ""},
        // The fields with a typing rule: codice fiscale, IBAN, invoice and send numbers, province,
        // sex, PEC and e-mail.
        {KeyFilterKind::FreeText, Tidy::TrimUpper, "RSSMRA80A01", 'x', 'X', ""},
        {KeyFilterKind::Alnum, Tidy::TrimUpper, "IT60X054", 'x', 'X', ""},
        {KeyFilterKind::Letter, Tidy::TrimUpper, "MIL", 'x', 'X', ""},
        {KeyFilterKind::None, Tidy::Upper, "M F", 'x', 'X', " "},
        {KeyFilterKind::FreeText, Tidy::Trim, "ab@pec.it", 'x', 'x', ""},
        {KeyFilterKind::None, Tidy::Trim, "ab@mail.it", 'x', 'x', ""},
    };
    enum NoText
    {
        AsPlain, // as in the plain edit
        Emptied, // the text goes
        Kept     // the text stays
    };
    const QKeyCombination typed(Qt::Key_unknown); // stands for the field's typed character
    const QKeyCombination blank(Qt::Key_Space);
    const QKeyCombination undo(Qt::CTRL | Qt::Key_Z);
    const QKeyCombination paste(Qt::CTRL | Qt::Key_V);
    const QKeyCombination cut(Qt::CTRL | Qt::Key_X);
    const QKeyCombination redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0)[0];
    struct Keys
    {
        const char* name;
        int from;   // the caret, or the start of the selection
        int length; // of the selection
        std::vector<QKeyCombination> keys;
        NoText noText;
    };
    const Keys cases[] = {
        {"Left", 2, 0, {Qt::Key_Left}, AsPlain},
        {"Right", 2, 0, {Qt::Key_Right}, AsPlain},
        {"Left over a selection", 1, 2, {Qt::Key_Left}, AsPlain},
        {"Home", 2, 0, {Qt::Key_Home}, AsPlain},
        {"End", 2, 0, {Qt::Key_End}, AsPlain},
        {"Shift+Left", 2, 0, {Qt::SHIFT | Qt::Key_Left}, AsPlain},
        {"Shift+Right twice", 1, 0, {Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}, AsPlain},
        {"Shift+Home", 2, 0, {Qt::SHIFT | Qt::Key_Home}, AsPlain},
        {"Shift+End", 2, 0, {Qt::SHIFT | Qt::Key_End}, AsPlain},
        {"Ctrl+Left", 3, 0, {Qt::CTRL | Qt::Key_Left}, AsPlain},
        {"Ctrl+Right", 0, 0, {Qt::CTRL | Qt::Key_Right}, AsPlain},
        {"Ctrl+Shift+Right", 0, 0, {Qt::CTRL | Qt::SHIFT | Qt::Key_Right}, AsPlain},
        {"Ctrl+A", 2, 0, {Qt::CTRL | Qt::Key_A}, AsPlain},
        {"Ctrl+C", 1, 2, {Qt::CTRL | Qt::Key_C}, AsPlain},
        {"Ctrl+A, Ctrl+C", 2, 0, {Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C}, AsPlain},
        {"Up", 2, 0, {Qt::Key_Up}, Kept},
        {"Down", 2, 0, {Qt::Key_Down}, Kept},
        {"Ctrl+X", 1, 2, {cut}, Emptied},
        {"Ctrl+X, Ctrl+Z", 1, 2, {cut, undo}, Kept},
        {"Ctrl+V", 2, 0, {paste}, Kept},
        {"Ctrl+V over a selection", 1, 2, {paste}, Kept},
        {"Backspace", 2, 0, {Qt::Key_Backspace}, Emptied},
        {"Delete", 2, 0, {Qt::Key_Delete}, Emptied},
        {"Backspace over a selection", 1, 2, {Qt::Key_Backspace}, Emptied},
        {"End, Backspace", 1, 0, {Qt::Key_End, Qt::Key_Backspace}, Emptied},
        {"Home, Delete", 2, 0, {Qt::Key_Home, Qt::Key_Delete}, Emptied},
        {"Backspace, Ctrl+Z", 2, 0, {Qt::Key_Backspace, undo}, Kept},
        {"Backspace, Ctrl+Z, redo", 2, 0, {Qt::Key_Backspace, undo, redo}, Emptied},
        {"a character", 2, 0, {typed}, Kept},
        {"Shift+Home, a character", 2, 0, {Qt::SHIFT | Qt::Key_Home, typed}, Kept},
        {"a character, Ctrl+Z", 2, 0, {typed, undo}, Kept},
        {"a character over a selection, Ctrl+Z", 1, 2, {typed, undo}, Kept},
        {"a character over a selection, Ctrl+Z, redo", 1, 2, {typed, undo, redo}, Kept},
        {"two characters, Ctrl+Z", 2, 0, {typed, typed, undo}, Kept},
        {"a character, Ctrl+V, Ctrl+Z", 2, 0, {typed, paste, undo}, Kept},
        {"Ctrl+V, a character, Ctrl+Z", 2, 0, {paste, typed, undo}, Kept},
        {"Ctrl+V, Ctrl+Z, redo", 2, 0, {paste, undo, redo}, Kept},
        {"Ctrl+X, Ctrl+V, Ctrl+Z", 1, 2, {cut, paste, undo}, Kept},
        {"Ctrl+A, Ctrl+X, Ctrl+V, Ctrl+Z", 0, 0, {Qt::CTRL | Qt::Key_A, cut, paste, undo}, Kept},
        {"End, a blank, Ctrl+Z", 2, 0, {Qt::Key_End, blank, undo}, Kept},
        {"End, a blank, a character, Ctrl+Z", 2, 0, {Qt::Key_End, blank, typed, undo}, Kept},
    };
    Form form;
    QLineEdit* plain = form.next;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Field& field : fields) {
        InstallKeyFilter(form.edit, field.kind).setPicker([] {}).setTypingTidy(field.tidy);
        const QString text = U(field.text);
        // The text, caret, selection and clipboard after the keys of `c` from its start; the
        // plain edit is fed what the field makes of its characters.
        const auto run = [&](QLineEdit* edit, const Keys& c) {
            const bool fed = edit == plain;
            const QString held(QChar(fed ? field.fed : field.typed));
            edit->setFocus();
            LoadEditText(edit, text); // the user's to edit, not a value proposed for replacing
            edit->setSelection(c.from, c.length);
            clipboard->setText(held);
            for (const QKeyCombination key : c.keys) {
                if (key == typed)
                    QTest::keyClick(edit, fed ? field.fed : field.typed);
                else if (key == blank && fed)
                    QTest::keyClicks(edit, field.blankAtEnd);
                else
                    QTest::keyClick(edit, key.key(), key.keyboardModifiers());
            }
            return std::pair(QStringLiteral("text \"%1\" caret %2 selected \"%3\" from %4")
                                 .arg(edit->text())
                                 .arg(edit->cursorPosition())
                                 .arg(edit->selectedText())
                                 .arg(edit->selectionStart())
                                 .toStdString(),
                             clipboard->text() == held ? QString() : clipboard->text());
        };
        const bool noText = field.kind == KeyFilterKind::ClearOnly || field.kind == KeyFilterKind::Picker;
        for (const Keys& c : cases) {
            SCOPED_TRACE(std::string("kind ") + std::to_string(int(field.kind)) + " tidy " +
                         std::to_string(int(field.tidy)) + " \"" + field.text + "\", " + c.name);
            const auto [filtered, filteredClipboard] = run(form.edit, c);
            const auto [expected, expectedClipboard] = run(plain, c);
            // A copy or a cut takes the selection as in a plain edit; nothing else touches the clipboard.
            EXPECT_EQ(filteredClipboard, expectedClipboard);
            if (!noText || c.noText == AsPlain)
                EXPECT_EQ(filtered, expected);
            else
                EXPECT_EQ(form.edit->text(), c.noText == Emptied ? QString() : text) << filtered;
        }
    }
}

// Where a typing rule changes more than the text typed (a loaded text in small letters, a blank a
// deletion leaves at an end), the field still shows the rule's text and keeps its undo history:
// undo goes back to what the user had, and is not tidied again.
TEST(KeyFilters, ATidyBeyondTheTypedTextKeepsTheUndoHistory)
{
    struct Case
    {
        Tidy tidy;
        const char* loaded;
        std::vector<QKeyCombination> keys;
        const char* tidied;
    };
    const Case cases[] = {
        {Tidy::TrimUpper, "rssmra", {Qt::Key_End, Qt::Key_X}, "RSSMRAX"},
        {Tidy::Trim, "RM 12345", {Qt::Key_Home, Qt::Key_Delete, Qt::Key_Delete}, "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        Form form;
        InstallKeyFilter(form.edit, KeyFilterKind::None).setTypingTidy(c.tidy);
        LoadEditText(form.edit, U(c.loaded));
        for (const QKeyCombination key : c.keys) QTest::keyClick(form.edit, key.key(), key.keyboardModifiers());
        EXPECT_EQ(form.edit->text(), U(c.tidied));
        QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(form.edit->text(), U(c.tidied));
        QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form.edit->text(), U(c.loaded));
    }
}

// Leaving a field tidies the user's text, or writes the rule's value where the user left none, as
// an undo step of its own: back in the field, undo brings back the text as the user left it and
// then as a plain edit would, and redo the tidy.
TEST(KeyFilters, TheTidyOnLeavingIsAnUndoStepOfItsOwn)
{
    struct Case
    {
        const char* name;
        std::function<void(QLineEdit*)> install;
        const char* typed; // into the loaded text, "\b" a Backspace
        const char* tidied;
        const char* loaded = "";
    };
    const auto amount = [](QLineEdit* e) { DecimalField::install(e, DecimalRule::normalize(2, QStringLiteral("0,00"))); };
    const Case cases[] = {
        {"two decimals", [](QLineEdit* e) { DecimalField::install(e, DecimalRule::normalize(2, QString())); }, "22",
         "22,00"},
        {"rounded", [](QLineEdit* e) { DecimalField::install(e, DecimalRule::round(QStringLiteral("0"))); },
         "1,234567", "1,2346"},
        {"whole", [](QLineEdit* e) { DecimalField::install(e, DecimalRule::whole(QStringLiteral("0"))); }, "0012",
         "12"},
        {"capitals", [](QLineEdit* e) { InstallKeyFilter(e, KeyFilterKind::FreeText).setExitTidy(Tidy::Upper); },
         "mi 1", "MI 1"},
        {"trimmed blanks", [](QLineEdit* e) { InstallKeyFilter(e, KeyFilterKind::None).setExitTidy(Tidy::Trim); },
         "  ab c ", "ab c"},
        {"a lone comma", amount, ",", "0,00"},
        {"an emptied amount", amount, "\b", "0,00", "5"},
    };
    const QKeySequence redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        c.install(form.edit);
        LoadEditText(form.edit, U(c.loaded));
        QTest::keyClicks(form.edit, QString::fromUtf8(c.typed));
        const QString left = form.edit->text();
        QTest::keyClick(form.edit, Qt::Key_Tab);
        ASSERT_TRUE(form.next->hasFocus());
        EXPECT_EQ(form.edit->text(), U(c.tidied));
        QTest::keyClick(form.next, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(form.edit->hasFocus());
        QStringList texts;
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
            texts << form.edit->text();
        }
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form.edit, redo[0].key(), redo[0].keyboardModifiers());
            texts << form.edit->text();
        }
        EXPECT_EQ(texts, QStringList({left, U(c.loaded), left, U(c.tidied)}));
    }
}

TEST(KeyFilters, EscClosesTheDialogFromAnyKindOfField)
{
    for (const KeyFilterKind kind : {KeyFilterKind::Digit, KeyFilterKind::Decimal, KeyFilterKind::ClearOnly,
                                     KeyFilterKind::Picker, KeyFilterKind::FreeText}) {
        QDialog dialog;
        auto* edit = new QLineEdit(QStringLiteral("123"), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        int opened = 0;
        InstallKeyFilter(edit, kind).setPicker([&] { ++opened; });
        ShowActive(dialog);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << "kind " << int(kind);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(opened, 0) << "kind " << int(kind);
        EXPECT_EQ(edit->text(), "123");
    }
}

TEST(KeyFilters, PickerFieldClearsOnBackspaceAndOpensOnOtherKeys)
{
    struct Case
    {
        QKeyCombination key;
        bool arrowsOpen;
        int opened;
        const char* expected;
    };
    // Moving and selecting keys move and select (see EveryMovingAndEditingKeyWorksAsInAPlainEdit);
    // in a date field Left and Right open the picker, with Shift they select.
    const Case cases[] = {
        {Qt::Key_Backspace, false, 0, ""},        {Qt::Key_Delete, false, 0, ""},
        {Qt::Key_A, false, 1, "01/02/2024"},      {Qt::Key_Return, false, 1, "01/02/2024"},
        {Qt::Key_Down, false, 1, "01/02/2024"},   {Qt::Key_Left, false, 0, "01/02/2024"},
        {Qt::Key_Left, true, 1, "01/02/2024"},    {Qt::SHIFT | Qt::Key_Left, true, 0, "01/02/2024"},
        {Qt::Key_Home, true, 0, "01/02/2024"},    {Qt::Key_Shift, false, 0, "01/02/2024"},
        {Qt::CTRL | Qt::Key_V, false, 0, "01/02/2024"},
        {Qt::CTRL | Qt::Key_Z, false, 0, "01/02/2024"},
    };
    for (const Case& c : cases) {
        Form form;
        int opened = 0;
        InstallKeyFilter(form.edit, KeyFilterKind::Picker).setPicker([&] { ++opened; }, c.arrowsOpen);
        LoadEditText(form.edit, "01/02/2024");
        QTest::keyClick(form.edit, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(opened, c.opened) << "key " << c.key.toCombined();
        EXPECT_EQ(form.edit->text(), U(c.expected)) << "key " << c.key.toCombined();
    }
    Form form;
    int opened = 0;
    InstallKeyFilter(form.edit, KeyFilterKind::Picker).setPicker([&] { ++opened; });
    QTest::keyClick(form.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(form.edit->hasFocus());
}

TEST(KeyFilters, PastedAndDroppedTextIsFilteredLikeTyping)
{
    struct Case
    {
        KeyFilterKind kind;
        const char* expected;
    };
    const char* clip = "1a2,3\nè&/°";
    // A number field refuses a text with any refused character whole.
    const Case cases[] = {
        {KeyFilterKind::Digit, ""},
        {KeyFilterKind::Decimal, ""},
        {KeyFilterKind::Alnum, "1a23"},
        {KeyFilterKind::FreeText, "1a2,3"},
        {KeyFilterKind::CompanyText, "1a2,3&"},
        {KeyFilterKind::RowText, "1a2,3°"},
        {KeyFilterKind::ClearOnly, ""},
    };
    for (const Case& c : cases) {
        // Ctrl+V
        {
            Form form;
            InstallKeyFilter(form.edit, c.kind);
            QGuiApplication::clipboard()->setText(U(clip));
            QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(form.edit->text(), U(c.expected)) << "Ctrl+V, kind " << int(c.kind);
        }
        // The context menu's paste entry
        {
            Form form;
            InstallKeyFilter(form.edit, c.kind);
            QGuiApplication::clipboard()->setText(U(clip));
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    form.edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(form.edit, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith("&Paste")) paste = action;
            ASSERT_NE(paste, nullptr);
            paste->trigger();
            menu->close();
            EXPECT_EQ(form.edit->text(), U(c.expected)) << "menu, kind " << int(c.kind);
        }
        // A drop
        {
            Form form;
            InstallKeyFilter(form.edit, c.kind);
            QMimeData data;
            data.setText(U(clip));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.edit, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.edit, &drop);
            EXPECT_EQ(form.edit->text(), U(c.expected)) << "drop, kind " << int(c.kind);
        }
    }

    // A number pasted whole: "1.5" is refused, "12,5" and a copied line with its break taken.
    for (const auto& [pasted, expected] :
         {std::pair{"1.5", ""}, std::pair{"12,5", "12,5"}, std::pair{"12,5\r\n", "12,5"}}) {
        Form form;
        InstallKeyFilter(form.edit, KeyFilterKind::Decimal);
        QGuiApplication::clipboard()->setText(U(pasted));
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.edit->text(), U(expected)) << pasted;
    }

    // Text set by the program is not filtered.
    Form form;
    InstallKeyFilter(form.edit, KeyFilterKind::Digit);
    LoadEditText(form.edit, "ab");
    EXPECT_EQ(form.edit->text(), "ab");
}

// A number field takes one comma, however it comes: a second one is refused, whole for a paste
// or a drop; a comma in the selection the text replaces does not count.
TEST(KeyFilters, ADecimalFieldTakesOneComma)
{
    enum How
    {
        Typed,
        Pasted,
        Dropped
    };
    struct Case
    {
        const char* shown;
        int selectFrom; // -1: the caret at the end
        int selectLength;
        How how;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"1,5", -1, 0, Typed, ",3", "1,53"},
        {"1,5", 0, 3, Typed, "2,5", "2,5"},
        {"1,5", 1, 1, Typed, ",7", "1,75"},
        {"1,5", 0, 1, Typed, ",", "1,5"},
        {"15", -1, 0, Typed, ",3", "15,3"},
        {"1,5", -1, 0, Pasted, "2,3", "1,5"},
        {"1,5", -1, 0, Pasted, "23", "1,523"},
        {"1,5", 1, 2, Pasted, ",75", "1,75"},
        {"1", -1, 0, Pasted, "2,3,4", "1"},
        {"1,5", -1, 0, Dropped, "2,3", "1,5"},
        {"15", -1, 0, Dropped, "2,3", "152,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " + " + c.input);
        Form form;
        InstallKeyFilter(form.edit, KeyFilterKind::Decimal);
        LoadEditText(form.edit, c.shown);
        if (c.selectFrom >= 0) form.edit->setSelection(c.selectFrom, c.selectLength);
        if (c.how == Typed) {
            Type(form.edit, c.input);
        } else if (c.how == Pasted) {
            QGuiApplication::clipboard()->setText(c.input);
            QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QMimeData data;
            data.setText(c.input);
            const QPoint end(form.edit->width() - 3, form.edit->height() / 2);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.edit, &enter);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.edit, &drop);
        }
        EXPECT_EQ(form.edit->text(), c.expected);
    }
}

TEST(KeyFilters, ATypingLimitLimitsTheUserOnly)
{
    struct Case
    {
        KeyFilterKind kind;
        const char* typed;
        const char* afterTyping; // limit 4
        const char* pasted;      // into the text typed, caret at its end
        const char* afterPaste;
    };
    const Case cases[] = {
        {KeyFilterKind::FreeText, "abcdef", "abcd", "xy", "abcd"},
        {KeyFilterKind::None, "ab", "ab", "xyz", "abxy"},          // a text paste is cut to what fits
        {KeyFilterKind::Digit, "12", "12", "345", "12"},           // a number that does not fit is refused whole
        {KeyFilterKind::Decimal, "1", "1", "2,5", "12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Form form;
        InstallKeyFilter(form.edit, c.kind).setTypingLimit(4);
        Type(form.edit, U(c.typed));
        EXPECT_EQ(form.edit->text(), U(c.afterTyping));
        QGuiApplication::clipboard()->setText(U(c.pasted));
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.edit->text(), U(c.afterPaste));
    }

    // A longer text set by the program stays whole; the user may shorten it, never lengthen it.
    Form form;
    InstallKeyFilter(form.edit, KeyFilterKind::FreeText).setTypingLimit(4);
    LoadEditText(form.edit, "Rossi Mario");
    EXPECT_EQ(form.edit->text(), "Rossi Mario");
    form.edit->end(false);
    Type(form.edit, "x");
    EXPECT_EQ(form.edit->text(), "Rossi Mario");
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    EXPECT_EQ(form.edit->text(), "Rossi Mari");
    form.edit->selectAll();
    Type(form.edit, "Verdi");
    EXPECT_EQ(form.edit->text(), "Verd");

    // A multi-line edit counts its line breaks.
    auto* memo = new QPlainTextEdit(&form.window);
    memo->setFocus();
    InstallKeyFilter(memo, KeyFilterKind::None).setTypingLimit(4);
    Type(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Return);
    Type(memo, "cd");
    EXPECT_EQ(memo->toPlainText(), "ab\nc");
    memo->setPlainText("123456");
    EXPECT_EQ(memo->toPlainText(), "123456");
}

TEST(KeyFilters, MultiLineEditFiltersPasteAndKeepsLineBreaks)
{
    QWidget window;
    auto* memo = new QPlainTextEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(memo);
    ShowActive(window);
    memo->setFocus();
    InstallKeyFilter(memo, KeyFilterKind::FreeText);
    Type(memo, U("aè/b"));
    QGuiApplication::clipboard()->setText(U("\nc&d"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "ab\ncd");
}

TEST(KeyFilters, TidiesWhileTypingAndOnLeaving)
{
    {
        Form form; // trim and upper-case while typing: a space at either end vanishes at once
        InstallKeyFilter(form.edit, KeyFilterKind::FreeText).setTypingTidy(Tidy::TrimUpper);
        Type(form.edit, " mi ");
        EXPECT_EQ(form.edit->text(), "MI");
        form.edit->setCursorPosition(1);
        Type(form.edit, " ");
        EXPECT_EQ(form.edit->text(), "M I");
        EXPECT_EQ(form.edit->cursorPosition(), 2);
    }
    {
        Form form; // upper-case only: spaces stay, accented letters are left alone
        InstallKeyFilter(form.edit, KeyFilterKind::None).setTypingTidy(Tidy::Upper);
        Type(form.edit, U(" mè"));
        EXPECT_EQ(form.edit->text(), U(" Mè"));
    }
    {
        Form form; // on leaving, a text the program wrote; a loaded one only passed through stays
        InstallKeyFilter(form.edit, KeyFilterKind::None).setExitTidy(Tidy::TrimUpper);
        SetEditText(form.edit, " rm ");
        form.next->setFocus();
        EXPECT_EQ(form.edit->text(), "RM");
        LoadEditText(form.edit, " rm ");
        form.edit->setFocus(Qt::TabFocusReason);
        form.next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(form.edit->text(), " rm ");
    }
}

TEST(KeyFilters, ClearOnlyComboKeepsItsSelectionUntilFocused)
{
    ComboForm form({"22,00", "10,00"});
    QComboBox* combo = form.combo;
    combo->setCurrentIndex(1);
    InstallKeyFilter(combo, KeyFilterKind::ClearOnly).setResetSelectionOnFocus(true);

    combo->setFocus(Qt::TabFocusReason); // the user moving in
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), "10,00");
    Type(combo, "5,");
    QTest::keyClick(combo, Qt::Key_Down);
    QGuiApplication::clipboard()->setText("4");
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->currentText(), "10,00");
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->currentText(), "");
}

// A province list forgets its choice on every focus: Up then gives the first item, as Down does,
// whatever code the text held; at the ends it stays put.
TEST(KeyFilters, UpOrDownAfterTheFocusStartsAtTheFirstItem)
{
    ComboForm form({"AG", "AL", "AN"});
    QComboBox* combo = form.combo;
    InstallKeyFilter(combo, KeyFilterKind::None).setResetSelectionOnFocus(true);
    for (const auto& [key, first] : {std::pair{Qt::Key_Up, "AG"}, std::pair{Qt::Key_Down, "AG"}}) {
        form.other->setFocus();
        combo->setCurrentIndex(2);
        LoadEditText(combo, "MI");
        combo->setFocus(Qt::TabFocusReason); // the user moving in
        ASSERT_EQ(combo->currentIndex(), -1);
        QTest::keyClick(combo, key);
        EXPECT_EQ(combo->currentText(), first);
    }
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), "AG");
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "AN");
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), "AL");
}

// Moving into a province list puts its selection to none and leaves its text and undo history as
// they were: undo and redo go on from where the user left them, and the redo key finds nothing
// more than the user's own steps.
TEST(KeyFilters, AComboKeepsItsUndoHistoryWhenItsSelectionGoesOnEntry)
{
    const QKeyCombination undo(Qt::CTRL | Qt::Key_Z);
    const QKeyCombination redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0)[0];
    struct Case
    {
        const char* name;
        std::vector<QKeyCombination> keys;
        const char* shown;
    };
    const Case cases[] = {
        {"nothing", {}, "MI"},
        {"undo", {undo}, "RM"},
        {"undo, redo", {undo, redo}, "MI"},
        {"undo, redo, redo", {undo, redo, redo}, "MI"},
        {"redo", {redo}, "MI"},
        {"a character, undo", {Qt::Key_X, undo}, "MI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboForm form({"MI", "RM"});
        QComboBox* combo = form.combo;
        combo->setCompleter(nullptr); // as the program's lists: typing completes nothing
        InstallKeyFilter(combo, KeyFilterKind::Letter).setTypingTidy(Tidy::TrimUpper).setResetSelectionOnFocus(true);
        LoadEditText(combo, "RM");
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        Type(combo, "mi");
        ASSERT_EQ(combo->currentText(), "MI");
        QTest::keyClick(combo, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(form.other->hasFocus());
        combo->setCurrentIndex(0); // the item the text names, chosen while the user is away
        ASSERT_TRUE(combo->lineEdit()->isUndoAvailable());
        QTest::keyClick(form.other, Qt::Key_Tab);
        ASSERT_TRUE(combo->hasFocus());
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->currentText(), "MI");
        for (const QKeyCombination key : c.keys) QTest::keyClick(combo, key.key(), key.keyboardModifiers());
        EXPECT_EQ(combo->currentText(), c.shown);
    }
}

TEST(KeyFilters, ComboEditFiltersTypingLikeALineEdit)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(combo);
    combo->setEditable(true);
    ShowActive(window);
    combo->setFocus();
    InstallKeyFilter(combo, KeyFilterKind::FreeText).setTypingTidy(Tidy::TrimUpper);
    Type(combo, U("mè/i"));
    EXPECT_EQ(combo->currentText(), "MI");
}

TEST(KeyFilters, KeyPressHandlersSeeEveryKeyButTab)
{
    Form form;
    int pressed = 0;
    InstallKeyFilter(form.edit, KeyFilterKind::Decimal).addKeyPressHandler([&] { ++pressed; });
    for (Qt::Key key : {Qt::Key_1, Qt::Key_Period, Qt::Key_Left, Qt::Key_Return, Qt::Key_Up})
        QTest::keyClick(form.edit, key);
    EXPECT_EQ(pressed, 5); // the dropped ones too
    EXPECT_EQ(form.edit->text(), "1");
    QTest::keyClick(form.edit, Qt::Key_Tab);
    EXPECT_EQ(pressed, 5);
    EXPECT_TRUE(form.next->hasFocus());
}
