#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QWidget;

// The character sets an edit accepts. Every edit of the program uses one of these kinds. No kind
// takes a character the Windows-1252 code page lacks: the texts go to records and settings files
// in that code page, where it would be changed.
enum class KeyFilterKind {
    None,        // every character of the code page
    FreeText,    // drops & / < > £ ° and the accented letters of Latin-1; "€" passes (see FreeTextRejects)
    CompanyText, // FreeText, but "&" passes (company names)
    RowText,     // FreeText, but "°" and "€" pass (document row descriptions)
    InvoiceText, // FreeText, but "€" is dropped too (the electronic invoice's free text)
    InvoiceCompanyText, // CompanyText, but "€" is dropped too (the invoice's company names)
    Digit,       // 0-9
    Decimal,     // 0-9 and ","
    Alnum,       // 0-9, A-Z, a-z (ASCII)
    Letter,      // A-Z, a-z (ASCII)
    DateChar,    // 0-9 and "/"
    ClearOnly,   // no typing: Backspace or Delete empty the field (values picked from a list)
    Picker,      // no typing: Backspace or Delete empty the field, other keys open a picker
};

// Tidying of a field's text, while typing (after every change the user makes) or on leaving.
// Trimming removes characters of code 32 or less at both ends; upper-casing changes a-z only.
// While typing, the tidy changes what the user brings in before it reaches the edit ("a" typed
// goes in as "A", a blank the trim would remove is not inserted), so the edit's undo history is
// the one a plain edit typed with the tidy text would have; only where the tidy reaches beyond it
// (a loaded text in small letters, a blank left at an end by a deletion) is the rest rewritten
// after the change, as an undo step of its own. Undo and redo are never tidied.
enum class Tidy { None, Trim, Upper, TrimUpper };

QString ApplyTidy(Tidy tidy, const QString& text);

// The characters the three free-text kinds drop: & / < > and codes of U+0080 to U+00FF only, so
// the euro sign (U+20AC) passes.
bool FreeTextRejects(QChar c);
// The character test of a kind, shared by typing, pasting and dropping.
bool KeyFilterAccepts(KeyFilterKind kind, QChar c);
// The characters of `text` the kind accepts, in order. Control characters are dropped too (they
// cannot be typed), except line breaks when the target edit is multi-line.
QString FilterText(KeyFilterKind kind, const QString& text, bool multiLine = false);
// What a paste or drop puts into an edit of the kind: the number kinds (Digit, Decimal) take a
// text whole or not at all, so "1.5" never becomes "15"; the others take FilterText. A text with
// a character the code page lacks is refused whole by every kind.
QString PastedText(KeyFilterKind kind, const QString& text, bool multiLine = false);

// The input behaviour of one edit (QLineEdit, editable QComboBox, QPlainTextEdit): key filter,
// Enter target, tidying and exit rule. One per edit, owned by it; configure it through of().
//
// A Decimal field takes one comma: a key, paste or drop that would bring a second one is refused
// (a comma in the selection being replaced does not count).
//
// Keys: a kind decides only which characters may be typed. Enter (Return or keypad Enter) moves
// the focus to the Enter target when there is one and does nothing else; without one the strict
// kinds (Digit .. DateChar) drop it. Tab, Shift+Tab and Esc always pass, so keyboard navigation
// keeps working and Esc closes a dialog from any of its fields (it never opens a picker). A key
// that types a character (a key with a printable text and without Ctrl, as a plain edit takes
// it) types it only when the kind takes every character it carries, it brings no second comma
// and it fits the typing limit. Every other key works as in a plain edit: the arrows, Home and
// End, with Shift to select and Ctrl to move by words, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z and the
// redo key, Delete, Backspace; a paste (Ctrl+V, Shift+Insert) goes through the paste rules below.
//
// The kinds that take no text (ClearOnly, Picker) let the keys that move the caret, select or
// copy work as in a plain edit (the arrows, Home, End, with Shift or Ctrl, Ctrl+A, Ctrl+C), except
// Left and Right in a field whose picker they open (date fields). Backspace and Delete empty the
// field; a cut copies the selection and empties the field (a cut with nothing selected does
// nothing); a paste and the keys that delete a word or a line do nothing, so the text is always
// one picked or empty. Undo and redo go back and forth between the texts the field held, which
// were all picked or empty: every program write into the field being edited, a clearing
// included, is an undo step of its own (SetEditText). Any other key of a Picker field (a
// character, Up, Down, Enter without a target) opens its picker. A ClearOnly combo opens its list
// on Alt+Down and F4, as any desktop list does; the open list takes Up, Down, Home, End, Page Up,
// Page Down, Enter to pick and Esc to close, and drops every typed character, so a letter never
// jumps to an item. A ClearOnly field drops every other key.
//
// Paste and drop: text that the user pastes (Ctrl+V, Shift+Insert, the context menu, middle
// click) or drops on the edit goes through the same character test (PastedText). Text set by the
// program (a record loaded, a picker writing its result) is not filtered. A paste is an undo step
// of its own, as in a plain edit.
//
// Entering and leaving follow the user, not the window. The entry rules (the entered handlers,
// the combo selection reset) run when the user moves into the field: a click, Tab, Shift+Tab,
// the Enter chain or a shortcut. The exit steps run when the focus goes from the field to
// another widget of its window, or when its window closes. Neither runs when the window only
// loses and regains its activation (a box, a picker, a dialog, another program) or a popup
// (the combo's list, the context menu) comes and goes: the field is still the one being edited.
// When the window gets its activation back with the focus on another widget, moved there by the
// program meanwhile, the field was left after all and its exit steps run then. A line edit (or
// a combo's edit) the user has left shows the start of its text, as desktop fields do: the last
// exit step puts its cursor at the start, with nothing selected, and changes no text.
//
// A pick-only combo (kind ClearOnly, made editable before it gets the kind) changes only through
// its list: the mouse wheel over it does nothing to it (it scrolls what is under it) and never
// gives it the focus, and its text never selects an item by itself.
class KeyFilter : public QObject
{
public:
    // The filter of `edit`, created (kind None, nothing else) on first use.
    static KeyFilter& of(QWidget* edit);
    // nullptr when the edit has none.
    static KeyFilter* find(const QWidget* edit);
    // While a picker opened by a key runs, the text that key typed ("1" for the digit one, empty
    // for an arrow); empty outside it and for a picker opened by its launcher. A picker that takes
    // typing (the date picker) begins with it, so the key that opens it is not lost.
    static QString pickerOpeningText();

    KeyFilter& setKind(KeyFilterKind kind);
    KeyFilter& setEnterTarget(QWidget* target);
    KeyFilter& setTypingTidy(Tidy tidy);
    KeyFilter& setExitTidy(Tidy tidy);
    // Applied on leaving, after the exit tidy (the number rules of DecimalField).
    KeyFilter& setExitRule(std::function<QString(const QString&)> rule);
    // Run on the text when the user leaves the field for another widget of its window, after the
    // exit steps: a text it returns is a refusal, shown in a warning box once the focus has moved,
    // after which the focus comes back to the field with its value selected (FocusRefused).
    KeyFilter& setExitRefusal(std::function<QString(const QString&)> refusal);
    // For kind Picker. `arrowsOpen`: whether Left and Right open the picker too (date fields)
    // or do nothing (code-list fields). Modifier keys pressed alone never open it.
    KeyFilter& setPicker(std::function<void()> open, bool arrowsOpen = false);
    // Called after every change made by the user (typing, paste, drop, clearing, a combo's first
    // item chosen by Up).
    KeyFilter& addEditedHandler(std::function<void()> handler);
    // Called for every key press that reaches the edit, before the kind looks at it, also for
    // the keys the kind then drops; Tab and Shift+Tab, which only move the focus, excluded.
    KeyFilter& addKeyPressHandler(std::function<void()> handler);
    // Called each time the user moves into the field (see above): the rules of a field taking
    // the focus.
    KeyFilter& addEnteredHandler(std::function<void()> handler);
    // Combo edits: the list selection goes to none each time the user moves into the combo; the
    // text shown stays, and so does its undo history.
    KeyFilter& setResetSelectionOnFocus(bool reset);
    // The most characters the user can bring the text to by typing, pasting, dropping or an
    // input method (0: no limit). It limits the user only: a text the program sets (settings, a
    // record, a picker, an exit rule) stays whole, however long; the user may shorten it or
    // replace part of it, never lengthen it. A paste that does not fit is cut to what fits,
    // except in the number kinds (Digit, Decimal), which refuse it whole.
    KeyFilter& setTypingLimit(int length);
    int typingLimit() const { return m_typingLimit; }

    KeyFilterKind kind() const { return m_kind; }
    QWidget* enterTarget() const { return m_enterTarget; }
    QWidget* edit() const { return m_edit; }

    // Inserts text at the caret as a paste does: filtered, within the typing limit, tidied, as an
    // undo step of its own.
    void insertFiltered(const QString& text);
    // The steps of leaving the field: exit tidy, then exit rule, then the text shown from its
    // start. What they write is an undo step of its own (ReplaceEditedText): back in the field,
    // undo brings back what the user left.
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyFilter(QWidget* edit);
    void tidyOnLeaving();
    void resumeCursor();

    bool keyPress(QKeyEvent* event);
    // The keys of the kinds that take no text (ClearOnly, Picker).
    bool noTextKey(QKeyEvent* event);
    // The open list of a pick-only combo. It opens on the item the combo shows, so Enter keeps
    // the value and the arrows go on from it (the combo's own selection is none, so that picking
    // the same item again counts as a change, and Qt would open on the first item). It takes the
    // keys that move through it, pick or close it, and no typed character, which would jump to
    // the first item it begins.
    bool listEvent(QEvent* event);
    bool contextMenu(QObject* watched, const QPoint& globalPosition);
    void typed();
    // Lets a key that types `typed` through, or types in its place what the typing tidy makes of
    // it; true when the key itself is done with.
    bool typeTidied(QKeyEvent* event, const QString& typed);
    // What the typing tidy makes of `inserted` put in place of the selection, when it leaves the
    // rest of the text as it is; nothing when it changes the rest too.
    std::optional<QString> tidiedInsertion(const QString& inserted) const;
    // Sends the edit `event` again, with `text` as the characters it types, past this filter.
    void forward(const QKeyEvent& event, const QString& text);
    // Whether `typed`, replacing the selection, brings no second comma (Decimal).
    bool takesCommas(const QString& typed) const;
    void refuseOnExit();
    void clearField();
    void notifyEdited();
    void entered();
    // Puts the combo's list selection to none, keeping its text and undo history.
    void clearSelection(QComboBox* combo);
    // An undo or redo of the user's (`act`, from a key or the menu): the texts come back untidied.
    void restore(bool redo, const std::function<void()>& act);
    void pasteClipboard(bool selection = false);
    // How many characters may take the place of the current selection within the typing limit.
    qsizetype room() const;

    QWidget* m_edit;
    KeyFilterKind m_kind = KeyFilterKind::None;
    QPointer<QWidget> m_enterTarget;
    Tidy m_typingTidy = Tidy::None;
    Tidy m_exitTidy = Tidy::None;
    std::function<QString(const QString&)> m_exitRule;
    std::function<QString(const QString&)> m_exitRefusal;
    int m_leftAt = -1;  // where the cursor stood when the user left the field
    QString m_leftText; // and the text it stood in
    std::function<void()> m_picker;
    bool m_arrowsOpenPicker = false;
    QPointer<QAbstractItemView> m_list; // a pick-only combo's list
    bool m_resetSelectionOnFocus = false;
    int m_typingLimit = 0;
    std::vector<std::function<void()>> m_edited;
    std::vector<std::function<void()>> m_keyPressed;
    std::vector<std::function<void()>> m_entered;
    bool m_forwarding = false; // a key this filter sends the edit itself
    bool m_restoring = false;  // an undo or redo of the user's
    bool m_tidying = false;    // the typing tidy rewriting the text
    // How many redo steps of the edit are the user's, when the last one is the emptying left
    // behind by clearSelection; -1 when they all are.
    int m_redoLeft = -1;
};

// One-call form for the simple case.
KeyFilter& InstallKeyFilter(QWidget* edit, KeyFilterKind kind, QWidget* enterTarget = nullptr);
