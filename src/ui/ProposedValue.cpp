#include "ProposedValue.h"

#include "EditText.h"

#include <common/TextHelpers.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace {

// How a program write that happens now is taken (ProgramWriteScope).
ProgramWrite currentWrite = ProgramWrite::Proposed;

// The edits the frame leaves alone: a file dialog's name and path fields are the toolkit's.
bool governed(const QLineEdit* edit) { return edit && !qobject_cast<const QFileDialog*>(edit->window()); }

// Whether a text holds anything a key could replace.
bool holdsText(const QLineEdit* edit) { return !TrimText(edit->text()).isEmpty(); }

// The property of the fields a store leaves proposed (KeepProposedThroughStore).
constexpr const char* KeptThroughStore = "brindelKeptThroughStore";

// The proposal of one edit, a child of it.
class Proposal : public QObject
{
public:
    Proposal(QLineEdit* edit, bool proposedNow) : QObject(edit), proposed(proposedNow)
    {
        edit->setProperty(Property, QVariant::fromValue<QObject*>(this));
        // The user's change (typing, paste, drop, cut, undo) comes first as an edit, then as a
        // change; the program's comes as a change alone, and is taken as its scope says.
        // A tidy of the typed text, written while the edit is reported, comes between the two,
        // as a change of its own, an edit or a tidy.
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            proposed = false;
            editedTexts.append(text);
        });
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString& text) {
            if (editedTexts.removeOne(text)) return;
            switch (currentWrite) {
            case ProgramWrite::Proposed:
                proposed = true;
                if (edit->hasFocus()) edit->selectAll();
                break;
            case ProgramWrite::Loaded:
                proposed = false;
                break;
            case ProgramWrite::Tidied:
                break;
            }
        });
        // An item the user picks from a combo's list is the user's choice.
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit)
            connect(combo, &QComboBox::activated, this, [this] { proposed = false; });
    }

    static Proposal* find(const QObject* edit)
    {
        return edit ? dynamic_cast<Proposal*>(edit->property(Property).value<QObject*>()) : nullptr;
    }
    // The proposal of `edit`; one met for the first time holds whatever the program wrote before.
    static Proposal& of(QLineEdit* edit)
    {
        if (Proposal* existing = find(edit)) return *existing;
        return *new Proposal(edit, holdsText(edit));
    }

    bool proposed = false;
    QStringList editedTexts; // the texts of the user's edits being reported
    bool pressed = false;  // a left or middle press reached the edit while it was proposed
    bool marking = false;  // that press extended a selection (Shift)
    QPoint pressedAt;

private:
    static constexpr const char* Property = "brindelProposal";
};

// Selects a proposed value where the user can see it; unfocused it looks like any other value.
void showProposed(QLineEdit* edit)
{
    if (edit->hasFocus())
        edit->selectAll();
    else
        edit->deselect();
}

bool movesCaret(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// A key that changes the text: a character, Delete, Backspace, a paste or a cut.
bool editsText(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
    for (const QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut})
        if (event.matches(edit)) return true;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event.text();
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

// Watches every proposed edit from the application, before the edit's own filters.
class ProposedFields : public QObject
{
public:
    static void install()
    {
        static QPointer<ProposedFields> installed;
        if (installed || !QCoreApplication::instance()) return;
        installed = new ProposedFields;
        QCoreApplication::instance()->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // A combo takes the keys and the focus for its edit and hands them on directly.
        if (auto* combo = qobject_cast<QComboBox*>(watched);
            combo && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn))
            edit = combo->lineEdit();
        if (!governed(edit)) return false;
        Proposal* proposal = &Proposal::of(edit);
        if (!proposal->proposed) return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (movesCaret(key->key()))
                proposal->proposed = false;
            else if (editsText(*key))
                edit->selectAll(); // the key filters see the whole value as what the key replaces
            break;
        }
        case QEvent::FocusIn:
            edit->selectAll();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::MiddleButton) break;
            proposal->pressed = true;
            proposal->marking = mouse->modifiers().testFlag(Qt::ShiftModifier);
            proposal->pressedAt = mouse->position().toPoint();
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!proposal->pressed) break;
            proposal->pressed = false;
            // A selection the user dragged or extended is theirs.
            const bool dragged =
                (mouse->position().toPoint() - proposal->pressedAt).manhattanLength() >=
                QApplication::startDragDistance();
            if (mouse->button() == Qt::LeftButton && (proposal->marking || dragged) && edit->hasSelectedText())
                proposal->proposed = false;
            else
                // The press put the caret where it fell; the value is selected again before the
                // edit handles the release, so no key typed after the click can come between (a
                // middle click's paste then replaces it).
                edit->selectAll();
            break;
        }
        case QEvent::InputMethod:
            if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) edit->selectAll();
            break;
        default: // a drop or a menu: the edit's own rules

            break;
        }
        return false;
    }

private:
    ProposedFields() : QObject(QCoreApplication::instance()) {}
};

} // namespace

ProgramWriteScope::ProgramWriteScope(ProgramWrite kind) : m_outer(std::exchange(currentWrite, kind)) {}

ProgramWriteScope::~ProgramWriteScope() { currentWrite = m_outer; }

void InstallProposedFields() { ProposedFields::install(); }

void ProposeValue(QLineEdit* edit, const QString& text)
{
    SetEditText(edit, text); // cut to what the record keeps, as every write of the program
    ProposeShownValue(edit);
}

void ProposeShownValue(QLineEdit* edit)
{
    ProposedFields::install();
    Proposal::of(edit).proposed = true;
    showProposed(edit);
}

void ProposeStartingValue(QWidget* component, const QString& text)
{
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(component); edit && !text.isEmpty())
        ProposeValue(edit, text);
    else
        SetEditText(component, text);
}

bool ProposeIntoBlank(QWidget* component, const QString& text)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(component);
    if (!edit || edit->isReadOnly() || !TrimText(edit->text()).isEmpty() || TrimText(text).isEmpty()) return false;
    ProposeValue(edit, text);
    return true;
}

bool IsProposedValue(const QWidget* component)
{
    auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(component));
    return governed(edit) && Proposal::of(edit).proposed;
}

void ForgetProposedValue(QWidget* component)
{
    if (auto* combo = qobject_cast<QComboBox*>(component)) component = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(component); governed(edit)) Proposal::of(edit).proposed = false;
}

void SettleProposedValues(QWidget* window)
{
    // Also the edits the frame has not met yet: what the program wrote there is stored now.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (governed(edit) && !edit->property(KeptThroughStore).toBool()) Proposal::of(edit).proposed = false;
}

void KeepProposedThroughStore(QWidget* component)
{
    if (auto* combo = qobject_cast<QComboBox*>(component)) component = combo->lineEdit();
    if (component) component->setProperty(KeptThroughStore, true);
}

bool KeepsProposalThroughStore(const QWidget* component)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(component)) component = combo->lineEdit();
    return component && component->property(KeptThroughStore).toBool();
}

void FocusRefused(QWidget* field)
{
    QWidget* typed = field;
    if (auto* combo = qobject_cast<QComboBox*>(field)) typed = combo->lineEdit(); // an editable combo's text
    if (QLineEdit* edit = qobject_cast<QLineEdit*>(typed)) ProposeShownValue(edit);
    field->setFocus(Qt::OtherFocusReason);
}
