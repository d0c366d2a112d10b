#include "KeyFilters.h"

#include "EditText.h"
#include "Platform.h"
#include "ProposedValue.h"

#include <common/TextHelpers.h>
#include <common/Windows1252.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr QChar Euro(0x20AC);

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool isStrict(KeyFilterKind kind)
{
    return kind == KeyFilterKind::Digit || kind == KeyFilterKind::Decimal || kind == KeyFilterKind::Alnum ||
           kind == KeyFilterKind::Letter || kind == KeyFilterKind::DateChar;
}

bool isNumberKind(KeyFilterKind kind) { return kind == KeyFilterKind::Digit || kind == KeyFilterKind::Decimal; }

bool takesNoText(KeyFilterKind kind) { return kind == KeyFilterKind::ClearOnly || kind == KeyFilterKind::Picker; }

// The characters a key press types into a plain edit: its text, without control characters,
// unless it is a shortcut (Ctrl held, alone or with Shift; Ctrl with Alt is AltGr on some
// keyboards and types).
QString typedCharacters(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)) return QString();
    QString typed = event.text();
    typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return typed;
}

// The keys that open a list field's list, as in any desktop list: Alt+Down, and F4 alone.
bool opensList(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Down && held == Qt::AltModifier) ||
           (event.key() == Qt::Key_F4 && held == Qt::NoModifier);
}

// The keys that move the caret, select or copy in a plain one-line edit, and change no text.
bool movesOrCopies(const QKeyEvent& event)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar,        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,     QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,    QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,     QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,    QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,             QKeySequence::Deselect,
        QKeySequence::Copy,
    };
    return std::any_of(std::begin(keys), std::end(keys), [&](auto key) { return event.matches(key); });
}

// The shortcuts that change the text of a plain edit other than Backspace, Delete and a cut.
bool changesText(const QKeyEvent& event)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Paste,          QKeySequence::Undo,           QKeySequence::Redo,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
    };
    return std::any_of(std::begin(keys), std::end(keys), [&](auto key) { return event.matches(key); });
}

QLineEdit* lineEditOf(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) return line;
    if (auto* combo = qobject_cast<QComboBox*>(edit)) return combo->lineEdit();
    return nullptr;
}

// An entry of a standard edit menu ("&Paste", "&Undo"); Qt gives these actions no object names,
// so the entry is recognised by its (translated) caption, which comes before the shortcut after a
// tab.
QAction* menuAction(QMenu* menu, const char* context, const char* caption)
{
    const QString translated = QCoreApplication::translate(context, caption);
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == translated) return action;
    return nullptr;
}

const char* const FilterProperty = "brindelKeyFilter";

// The text of the key press that opened the picker now running (see pickerOpeningText).
QString openingText;

// The user's own moves into a field; activation, popups and the program's moves are not.
bool isUserMove(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The fields that had the focus when their window lost its activation or a popup came up: not
// left. Where the focus lands next in the same window decides: the field itself, nothing
// happened; another widget (the program moved the focus meanwhile), the field was left.
class AwayFields : public QObject
{
public:
    static void add(KeyFilter* filter)
    {
        static QPointer<AwayFields> fields;
        if (!fields) fields = new AwayFields;
        fields->m_fields.append(filter);
    }

private:
    AwayFields() : QObject(QCoreApplication::instance())
    {
        connect(qobject_cast<QApplication*>(QCoreApplication::instance()), &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusLanded(now); });
    }

    void focusLanded(QWidget* now)
    {
        if (!now) return;
        for (auto it = m_fields.begin(); it != m_fields.end();) {
            QPointer<KeyFilter> filter = *it;
            if (filter && filter->edit()->window() != now->window()) {
                ++it;
                continue;
            }
            it = m_fields.erase(it);
            if (filter && now != filter->edit() && !filter->edit()->isAncestorOf(now)) filter->leave();
        }
    }

    QList<QPointer<KeyFilter>> m_fields;
};

// Whether a focus move away from a field leaves it: a window only deactivated, or covered by a
// popup, keeps its field; one closing leaves it.
bool leavesField(const QWidget* field, Qt::FocusReason reason)
{
    return (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) || !field->isVisible();
}

// A field the user has left shows the start of its text, as desktop fields do. Moving the cursor
// selects nothing and writes nothing: no undo step, no edit reported.
void showStart(QLineEdit* line)
{
    line->setCursorPosition(0);
}

// The line edits without a key filter of their own (a password, a computed figure one reaches
// with Tab) are left as the filtered ones: watched from the application.
class UnfilteredFields : public QObject
{
public:
    static void install()
    {
        static QPointer<UnfilteredFields> installed;
        if (installed || !QCoreApplication::instance()) return;
        installed = new UnfilteredFields;
        QCoreApplication::instance()->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || !watched->isWidgetType()) return false;
        auto* field = static_cast<QWidget*>(watched);
        // A combo's own edit is the combo's field, filtered or not.
        if (auto* combo = qobject_cast<QComboBox*>(field->parentWidget());
            combo && combo->lineEdit() == field)
            field = combo;
        QLineEdit* line = lineEditOf(field);
        if (line && !KeyFilter::find(field) && leavesField(field, static_cast<QFocusEvent*>(event)->reason()))
            showStart(line);
        return false;
    }

private:
    UnfilteredFields() : QObject(QCoreApplication::instance()) {}
};

} // namespace

QString ApplyTidy(Tidy tidy, const QString& text)
{
    switch (tidy) {
    case Tidy::None:
        return text;
    case Tidy::Trim:
        return TrimText(text);
    case Tidy::Upper:
        return UpperAscii(text);
    case Tidy::TrimUpper:
        return TrimUpper(text);
    }
    return text;
}

bool FreeTextRejects(QChar c)
{
    const char16_t code = c.unicode();
    switch (code) {
    case u'&':
    case u'/':
    case u'<':
    case u'>':
    // The set holds codes of U+0080 to U+00FF only: its U+0080 is a control character, never
    // typed, and the euro sign (U+20AC, the code page's byte 0x80) passes.
    case 0x80:
    case 0xA3: // £
    case 0xB0: // °
        return true;
    default:
        break;
    }
    // The accented letters of Latin-1 in both cases (0xE0.. mirror 0xC0..), except
    // Ã Å Æ Ð Õ × Ø Ý Þ ß and their lower-case partners, which pass.
    if (code >= 0xC0 && code <= 0xFC) {
        const char16_t upper = code >= 0xE0 ? char16_t(code - 0x20) : code;
        switch (upper) {
        case 0xC3: // Ã
        case 0xC5: // Å
        case 0xC6: // Æ
        case 0xD0: // Ð
        case 0xD5: // Õ
        case 0xD7: // × and ÷
        case 0xD8: // Ø
            return false;
        default:
            return upper <= 0xDC;
        }
    }
    return false;
}

bool KeyFilterAccepts(KeyFilterKind kind, QChar c)
{
    // Every text of the program ends up in a record, a settings file or a comparison with one,
    // all in the code page: a character it lacks is refused whatever the kind.
    if (Windows1252Table::get().code(c) < 0) return false;
    switch (kind) {
    case KeyFilterKind::None:
        return true;
    case KeyFilterKind::FreeText:
        return !FreeTextRejects(c);
    case KeyFilterKind::CompanyText:
        return c == u'&' || !FreeTextRejects(c);
    case KeyFilterKind::InvoiceText:
        return c != Euro && !FreeTextRejects(c);
    case KeyFilterKind::InvoiceCompanyText:
        return c != Euro && (c == u'&' || !FreeTextRejects(c));
    case KeyFilterKind::RowText:
        // Document rows take the degree and euro signs ("5 °C", "€ al pezzo"), never a control character.
        if (c.category() == QChar::Other_Control) return false;
        return c == QChar(0xB0) || c == Euro || !FreeTextRejects(c);
    case KeyFilterKind::Digit:
        return isAsciiDigit(c);
    case KeyFilterKind::Decimal:
        return isAsciiDigit(c) || c == u',';
    case KeyFilterKind::Alnum:
        return isAsciiDigit(c) || isAsciiLetter(c);
    case KeyFilterKind::Letter:
        return isAsciiLetter(c);
    case KeyFilterKind::DateChar:
        return isAsciiDigit(c) || c == u'/';
    case KeyFilterKind::ClearOnly:
    case KeyFilterKind::Picker:
        return false;
    }
    return false;
}

QString FilterText(KeyFilterKind kind, const QString& text, bool multiLine)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // DEL and the five C1 codes the code page leaves undefined (U+0081 ..) are control
        // characters as much as those below the blank.
        if (c.category() == QChar::Other_Control && !(multiLine && c == u'\n')) continue;
        if (KeyFilterAccepts(kind, c)) result += c;
    }
    return result;
}

QString PastedText(KeyFilterKind kind, const QString& text, bool multiLine)
{
    // A character the code page lacks refuses the whole text, as a number field refuses a text
    // that is not a number: dropping it would paste a text that was never copied ("Łukasz" is
    // not "ukasz").
    if (!IsWindows1252(text)) return QString();
    const QString filtered = FilterText(kind, text, multiLine);
    if (!isNumberKind(kind)) return filtered;
    // Line breaks and other control characters around a copied number do not refuse it.
    for (QChar c : text)
        if (c.category() != QChar::Other_Control && !KeyFilterAccepts(kind, c)) return QString();
    return filtered;
}

KeyFilter::KeyFilter(QWidget* edit) : QObject(edit), m_edit(edit)
{
    InstallProposedFields();
    UnfilteredFields::install();
    edit->setProperty(FilterProperty, QVariant::fromValue<QObject*>(this));
    edit->installEventFilter(this);
    if (QLineEdit* line = lineEditOf(edit)) {
        if (line != edit) line->installEventFilter(this); // drops and clicks land on a combo's own edit
        connect(line, &QLineEdit::textEdited, this, [this] { typed(); });
        // Any other change ends the redo steps the edit had, the left-behind emptying included.
        connect(line, &QLineEdit::textChanged, this, [this] {
            if (!m_restoring) m_redoLeft = -1;
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
        plain->viewport()->installEventFilter(this);
    }
}

KeyFilter& KeyFilter::of(QWidget* edit)
{
    if (KeyFilter* existing = find(edit)) return *existing;
    return *new KeyFilter(edit);
}

KeyFilter* KeyFilter::find(const QWidget* edit)
{
    return edit ? dynamic_cast<KeyFilter*>(edit->property(FilterProperty).value<QObject*>()) : nullptr;
}

KeyFilter& KeyFilter::setKind(KeyFilterKind kind)
{
    m_kind = kind;
    if (auto* combo = qobject_cast<QComboBox*>(m_edit)) {
        // A pick-only list takes the focus from a click or the keyboard, never from the wheel.
        combo->setFocusPolicy(kind == KeyFilterKind::ClearOnly ? Qt::StrongFocus : Qt::WheelFocus);
        // Nor does its text pick an item: Qt's combo selects the item its text names each time
        // its edit loses the focus, the window's deactivation included, and reports that as a
        // pick from the list (activated). For a pick-only list only the list itself picks.
        if (kind == KeyFilterKind::ClearOnly && combo->lineEdit())
            QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        if (kind == KeyFilterKind::ClearOnly && !m_list) {
            m_list = combo->view();
            m_list->installEventFilter(this);
        }
    }
    return *this;
}

KeyFilter& KeyFilter::setEnterTarget(QWidget* target)
{
    m_enterTarget = target;
    return *this;
}

KeyFilter& KeyFilter::setTypingTidy(Tidy tidy)
{
    m_typingTidy = tidy;
    return *this;
}

KeyFilter& KeyFilter::setExitTidy(Tidy tidy)
{
    m_exitTidy = tidy;
    return *this;
}

KeyFilter& KeyFilter::setExitRule(std::function<QString(const QString&)> rule)
{
    m_exitRule = std::move(rule);
    return *this;
}

KeyFilter& KeyFilter::setExitRefusal(std::function<QString(const QString&)> refusal)
{
    m_exitRefusal = std::move(refusal);
    return *this;
}

KeyFilter& KeyFilter::setPicker(std::function<void()> open, bool arrowsOpen)
{
    m_picker = std::move(open);
    m_arrowsOpenPicker = arrowsOpen;
    return *this;
}

QString KeyFilter::pickerOpeningText() { return openingText; }

KeyFilter& KeyFilter::addEditedHandler(std::function<void()> handler)
{
    m_edited.push_back(std::move(handler));
    return *this;
}

KeyFilter& KeyFilter::addKeyPressHandler(std::function<void()> handler)
{
    m_keyPressed.push_back(std::move(handler));
    return *this;
}

KeyFilter& KeyFilter::addEnteredHandler(std::function<void()> handler)
{
    m_entered.push_back(std::move(handler));
    return *this;
}

KeyFilter& KeyFilter::setResetSelectionOnFocus(bool reset)
{
    m_resetSelectionOnFocus = reset;
    return *this;
}

KeyFilter& KeyFilter::setTypingLimit(int length)
{
    m_typingLimit = std::max(0, length);
    return *this;
}

qsizetype KeyFilter::room() const
{
    if (m_typingLimit <= 0) return std::numeric_limits<qsizetype>::max();
    qsizetype length = 0;
    qsizetype selected = 0;
    if (QLineEdit* line = lineEditOf(m_edit)) {
        length = line->text().size();
        selected = line->selectedText().size();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_edit)) {
        length = plain->document()->characterCount() - 1;
        selected = plain->textCursor().selectedText().size();
    }
    // A longer text set by the program may be edited without growing.
    return std::max(m_typingLimit - (length - selected), selected);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) return listEvent(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == m_edit && keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (watched != m_edit) return false;
        if (isUserMove(static_cast<QFocusEvent*>(event)->reason())) {
            m_leftAt = -1; // the user's click or Tab places the cursor
            entered();
        } else
            resumeCursor();
        return false;
    case QEvent::FocusOut: {
        if (watched != m_edit) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A window closing leaves its field; one that is only deactivated, or covered by a popup,
        // does not.
        if (!leavesField(m_edit, reason)) {
            AwayFields::add(this);
        } else {
            leave();
            if (m_edit->isVisible()) refuseOnExit();
        }
        return false;
    }
    case QEvent::Wheel:
        // The wheel goes on to what is under a pick-only list; its open list takes the wheel itself.
        if (watched == m_edit && m_kind == KeyFilterKind::ClearOnly && qobject_cast<QComboBox*>(m_edit)) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->commitString().isEmpty()) return false;
        QString filtered = PastedText(m_kind, input->commitString()).left(room());
        if (!takesCommas(filtered)) filtered.clear();
        if (input->replacementLength() == 0) filtered = tidiedInsertion(filtered).value_or(filtered);
        if (filtered != input->commitString())
            input->setCommitString(filtered, input->replacementStart(), input->replacementLength());
        return false;
    }
    case QEvent::ContextMenu:
        return contextMenu(watched, static_cast<QContextMenuEvent*>(event)->globalPos());
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText()) return false;
        const QString text = drop->mimeData()->text();
        const bool multiLine = qobject_cast<QPlainTextEdit*>(m_edit) != nullptr;
        // Nothing to refuse: a normal drop, which may move text inside the edit.
        if (m_typingLimit == 0 && PastedText(m_kind, text, multiLine) == text &&
            !(m_kind == KeyFilterKind::Decimal && text.contains(u',')))
            return false;
        const QPoint at = drop->position().toPoint();
        if (QLineEdit* line = lineEditOf(m_edit)) {
            line->deselect();
            line->setCursorPosition(line->cursorPositionAt(at));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_edit)) {
            plain->setTextCursor(plain->cursorForPosition(at));
        }
        m_edit->setFocus(Qt::MouseFocusReason);
        insertFiltered(text);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        // The text goes where the pointer is, or over a proposed value, which the click selected.
        if (QLineEdit* line = lineEditOf(m_edit); line && !IsProposedValue(line))
            line->setCursorPosition(line->cursorPositionAt(mouse->position().toPoint()));
        pasteClipboard(true);
        return true;
    }
    default:
        return false;
    }
}

bool KeyFilter::keyPress(QKeyEvent* event)
{
    if (m_forwarding) return false;
    const int key = event->key();
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        for (const auto& handler : m_keyPressed)
            handler();
    if (isEnter(key) && m_enterTarget) {
        m_enterTarget->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Tab moves on and Esc closes the dialog the edit sits in, whatever the field takes.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) return false;
    // Undo and redo give back the texts the field held, untidied; in the kinds that take no text
    // those were all picked or empty.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        restore(event->matches(QKeySequence::Redo), [this, event] { forward(*event, event->text()); });
        return true;
    }
    if (takesNoText(m_kind)) return noTextKey(event);

    if (m_kind == KeyFilterKind::None && key == Qt::Key_Up && event->modifiers() == Qt::NoModifier) {
        // A list with no item chosen (as every focus leaves it) starts from its first item on
        // Up as it does on Down; the toolkit would leave Up without effect there.
        auto* combo = qobject_cast<QComboBox*>(m_edit);
        if (combo && combo->currentIndex() < 0 && combo->count() > 0) {
            combo->setCurrentIndex(0);
            // A choice of the user's, as Down's is.
            ForgetProposedValue(combo);
            notifyEdited();
            return true;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        return true;
    }
    const QString typed = typedCharacters(*event);
    if (typed.isEmpty()) {
        // Enter without a target: a strict field drops it; a multi-line edit starts a new line
        // within the typing limit.
        if (isEnter(key))
            return isStrict(m_kind) || (qobject_cast<QPlainTextEdit*>(m_edit) && room() < 1);
        // Moving, selecting, deleting, copying, cutting, undoing: as in a plain edit.
        return false;
    }
    for (QChar c : typed)
        if (!KeyFilterAccepts(m_kind, c)) return true;
    if (!takesCommas(typed)) return true;
    return typed.size() > room() || typeTidied(event, typed);
}

bool KeyFilter::typeTidied(QKeyEvent* event, const QString& typed)
{
    const std::optional<QString> tidied = tidiedInsertion(typed);
    if (!tidied || *tidied == typed) return false;
    if (!tidied->isEmpty())
        forward(*event, *tidied);
    else if (QLineEdit* line = lineEditOf(m_edit); line->hasSelectedText())
        line->del(); // a blank typed over a selection where the trim takes it away
    return true;
}

std::optional<QString> KeyFilter::tidiedInsertion(const QString& inserted) const
{
    const QLineEdit* line = lineEditOf(m_edit);
    if (!line || m_typingTidy == Tidy::None) return inserted;
    const QString text = line->text();
    const qsizetype start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const QString before = text.left(start);
    const QString after = text.mid(start + line->selectedText().size());
    const QString tidied = ApplyTidy(m_typingTidy, before + inserted + after);
    if (tidied.size() < before.size() + after.size() || !tidied.startsWith(before) || !tidied.endsWith(after))
        return std::nullopt;
    return tidied.mid(before.size(), tidied.size() - before.size() - after.size());
}

void KeyFilter::forward(const QKeyEvent& event, const QString& text)
{
    QKeyEvent again(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                    event.nativeModifiers(), text, event.isAutoRepeat(), event.count(), event.device());
    const QScopedValueRollback forwarding(m_forwarding, true);
    QCoreApplication::sendEvent(m_edit, &again);
}

bool KeyFilter::noTextKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool cut = event->matches(QKeySequence::Cut);
    if (cut || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // A cut (Ctrl+X, Shift+Delete) takes what is selected as in a plain edit; the field
        // itself can only be emptied.
        QLineEdit* line = lineEditOf(m_edit);
        const bool selected = line && line->hasSelectedText();
        if (cut && selected) line->copy();
        if (!cut || selected || key == Qt::Key_Delete) clearField();
        return true;
    }
    if (isModifierKey(key)) return false;
    // A pick-only list opens from the keyboard as from its arrow; its open list takes the keys.
    if (auto* combo = qobject_cast<QComboBox*>(m_edit);
        combo && m_kind == KeyFilterKind::ClearOnly && opensList(*event)) {
        combo->showPopup();
        return true;
    }
    if (movesOrCopies(*event)) {
        // Left and Right open a date field's picker; with Shift they select.
        const bool arrow = event->matches(QKeySequence::MoveToPreviousChar) ||
                           event->matches(QKeySequence::MoveToNextChar);
        if (!(arrow && m_kind == KeyFilterKind::Picker && m_arrowsOpenPicker)) return false;
    } else if (m_kind == KeyFilterKind::ClearOnly || changesText(*event)) {
        return true;
    }
    if (m_picker) {
        const QString outer = std::exchange(openingText, event->text());
        m_picker();
        openingText = outer;
    }
    return true;
}

bool KeyFilter::listEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) return !typedCharacters(*static_cast<QKeyEvent*>(event)).isEmpty();
    if (event->type() == QEvent::Show) {
        auto* combo = static_cast<QComboBox*>(m_edit);
        const int shown = combo->findText(TrimText(combo->currentText()), Qt::MatchFixedString);
        if (shown >= 0)
            m_list->setCurrentIndex(combo->model()->index(shown, combo->modelColumn(), m_list->rootIndex()));
    }
    return false;
}

bool KeyFilter::contextMenu(QObject* watched, const QPoint& globalPosition)
{
    QMenu* menu = nullptr;
    QAction* paste = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        menu = line->createStandardContextMenu();
        paste = menuAction(menu, "QLineEdit", "&Paste");
        // Undo and redo give back the user's texts untidied, from the menu as from the keys.
        for (const auto& entry : {std::pair{"&Undo", &QLineEdit::undo}, std::pair{"&Redo", &QLineEdit::redo}})
            if (QAction* action = menuAction(menu, "QLineEdit", entry.first)) {
                const bool redo = entry.second == &QLineEdit::redo;
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                if (redo && m_redoLeft == 0) action->setEnabled(false);
                connect(action, &QAction::triggered, this, [this, line, redo, act = entry.second] {
                    restore(redo, [line, act] { (line->*act)(); });
                });
            }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_edit); plain && watched == plain->viewport()) {
        menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(globalPosition));
        paste = menuAction(menu, "QWidgetTextControl", "&Paste");
    }
    if (!menu) return false;
    if (paste) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        paste->setEnabled(!takesNoText(m_kind) && paste->isEnabled());
        connect(paste, &QAction::triggered, this, [this] { pasteClipboard(); });
    } else {
        // An unknown menu layout: better no menu than an unfiltered paste.
        delete menu;
        return true;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return true;
}

void KeyFilter::pasteClipboard(bool selection)
{
    if (takesNoText(m_kind)) return;
    insertFiltered(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void KeyFilter::insertFiltered(const QString& text)
{
    auto* plain = qobject_cast<QPlainTextEdit*>(m_edit);
    QString filtered = PastedText(m_kind, text, plain != nullptr);
    // A number with two commas is no number: refused whole, as a number cut short.
    if (!takesCommas(filtered)) return;
    if (filtered.size() > room()) {
        // A number cut short is another number.
        if (isNumberKind(m_kind)) return;
        filtered.truncate(room());
    }
    if (filtered.isEmpty()) return;
    QLineEdit* line = lineEditOf(m_edit);
    // A paste shortcut reaches a read-only edit too; insert() would not refuse it.
    if ((line && line->isReadOnly()) || (plain && plain->isReadOnly())) return;
    if (line) {
        // Where the tidy changes more than the pasted text, typed() rewrites the rest after it.
        filtered = tidiedInsertion(filtered).value_or(filtered);
        if (filtered.isEmpty() && !line->hasSelectedText()) return;
        SeparateUndoStep(line);
        line->insert(filtered); // emits textEdited
        SeparateUndoStep(line);
    } else if (plain) {
        plain->insertPlainText(filtered);
    }
}

void KeyFilter::typed()
{
    // The tidy's own rewrite is reported with the change it completes.
    if (m_tidying) return;
    QLineEdit* line = lineEditOf(m_edit);
    if (line && m_typingTidy != Tidy::None && !m_restoring) {
        const QString text = line->text();
        const QString tidied = ApplyTidy(m_typingTidy, text);
        if (tidied != text) {
            qsizetype leading = 0;
            if (m_typingTidy == Tidy::Trim || m_typingTidy == Tidy::TrimUpper)
                while (leading < text.size() && text.at(leading).unicode() <= 32) ++leading;
            const int caret = line->cursorPosition();
            const QScopedValueRollback tidying(m_tidying, true);
            ReplaceChangedSpan(line, tidied);
            line->setCursorPosition(std::clamp<int>(caret - int(leading), 0, int(tidied.size())));
        }
    }
    notifyEdited();
}

bool KeyFilter::takesCommas(const QString& typed) const
{
    // Digits alone are always taken, also into a text the program set with more commas.
    if (m_kind != KeyFilterKind::Decimal || !typed.contains(u',')) return true;
    qsizetype commas = typed.count(u',');
    if (const QLineEdit* line = lineEditOf(m_edit)) {
        const QString text = line->text();
        const qsizetype start = line->hasSelectedText() ? line->selectionStart() : text.size();
        const qsizetype end = start + line->selectedText().size();
        commas += text.left(start).count(u',') + text.mid(end).count(u',');
    }
    return commas <= 1;
}

void KeyFilter::refuseOnExit()
{
    if (!m_exitRefusal) return;
    const QString refusal = m_exitRefusal(EditText(m_edit));
    if (refusal.isEmpty()) return;
    // Told once the focus has moved: a box in the middle of the move would leave it half done. A
    // box that opens meanwhile (Save's own refusal of the same text, which places the focus) is
    // not covered by a second one.
    const int boxes = Platform::boxesShown();
    QTimer::singleShot(0, this, [this, refusal, boxes] {
        if (!m_edit->isVisible() || Platform::boxesShown() != boxes) return;
        ShowWarningBox(refusal);
        FocusRefused(m_edit);
    });
}

void KeyFilter::clearField()
{
    if (EditText(m_edit).isEmpty()) return;
    SetEditText(m_edit, QString());
    ForgetProposedValue(m_edit); // the user's own clearing
    notifyEdited();
}

void KeyFilter::notifyEdited()
{
    for (const auto& handler : m_edited) handler();
}

void KeyFilter::entered()
{
    if (m_resetSelectionOnFocus)
        if (auto* combo = qobject_cast<QComboBox*>(m_edit); combo && combo->currentIndex() >= 0)
            clearSelection(combo);
    for (const auto& handler : m_entered)
        handler();
}

void KeyFilter::clearSelection(QComboBox* combo)
{
    // Moving in changes nothing, so the combo reports no change on the way.
    const QSignalBlocker quietCombo(combo);
    QLineEdit* line = combo->lineEdit();
    if (!line || line->text().isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    // An editable combo empties its edit with a plain write when its selection goes to none,
    // which would wipe the edit's undo history. The edit is emptied as an undo step instead,
    // which the combo then finds done, and that step is undone: the text, its caret and its
    // history stay as they were, and nobody is told of a change.
    const int caret = line->cursorPosition();
    const int selectionStart = line->selectionStart();
    const int selectionLength = int(line->selectedText().size());
    {
        const QSignalBlocker quiet(line);
        SeparateUndoStep(line);
        ReplaceChangedSpan(line, QString());
        combo->setCurrentIndex(-1);
        line->undo();
    }
    if (selectionStart >= 0)
        line->setSelection(selectionStart, selectionLength);
    else
        line->setCursorPosition(caret);
    // The undone emptying stays behind as the edit's next redo step; the redo key leaves it there.
    m_redoLeft = 0;
}

void KeyFilter::restore(bool redo, const std::function<void()>& act)
{
    if (redo && m_redoLeft == 0) return;
    const QString before = EditText(m_edit);
    {
        const QScopedValueRollback restoring(m_restoring, true);
        act();
    }
    if (m_redoLeft >= 0 && EditText(m_edit) != before) m_redoLeft += redo ? -1 : 1;
}

void KeyFilter::leave()
{
    tidyOnLeaving();
    QLineEdit* line = lineEditOf(m_edit);
    if (!line) return;
    m_leftAt = line->cursorPosition();
    m_leftText = line->text();
    showStart(line);
}

void KeyFilter::resumeCursor()
{
    // The program bringing the focus back (after a box, a picker) finds the cursor where the user
    // left it, unless the text or the cursor changed meanwhile or a rule selected the text.
    QLineEdit* line = lineEditOf(m_edit);
    const int at = std::exchange(m_leftAt, -1);
    if (!line || at < 0 || line->text() != m_leftText || line->cursorPosition() != 0 ||
        line->hasSelectedText())
        return;
    line->setCursorPosition(at);
}

void KeyFilter::tidyOnLeaving()
{
    // Passing through changes nothing: data as it was brought in (an older archive's "12,5")
    // stays as it is until the user edits it.
    if (HoldsLoadedText(m_edit)) return;
    const QString text = EditText(m_edit);
    QString result = ApplyTidy(m_exitTidy, text);
    if (m_exitRule) result = m_exitRule(result);
    if (result == text) return;
    // A text tidied ("22" shown as "22,00") stays whose it was; a fallback written where the
    // field held nothing of the user's (emptied, a lone comma) is the program's, proposed. Either
    // is an undo step of its own: back in the field, undo brings back what the user left there.
    const bool holdsValue = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    if (holdsValue)
        TidyEditText(m_edit, result);
    else
        ReplaceEditedText(m_edit, result);
}

KeyFilter& InstallKeyFilter(QWidget* edit, KeyFilterKind kind, QWidget* enterTarget)
{
    return KeyFilter::of(edit).setKind(kind).setEnterTarget(enterTarget);
}
