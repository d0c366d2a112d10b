#include "UserEdits.h"

#include "EditText.h"
#include "KeyFilters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <functional>

namespace {

// Each watched component carries the note of its watcher and entry, for noteEdited.
constexpr const char* WatcherProperty = "brindelUserEdits";
constexpr const char* EntryProperty = "brindelUserEditsEntry";

} // namespace

UserEdits::UserEdits(QObject* parent) : QObject(parent) {}

int UserEdits::add(std::initializer_list<QWidget*> components)
{
    const int entry = static_cast<int>(m_entries.size());
    m_entries.append(Entry{QList<QWidget*>(components), {}, false});
    m_entries.last().shown = valuesOf(m_entries.last());
    for (QWidget* component : components)
        watch(component, entry);
    return entry;
}

void UserEdits::settingsShown()
{
    for (Entry& entry : m_entries) {
        entry.shown = valuesOf(entry);
        entry.acted = false;
    }
    for (auto it = m_comboTexts.begin(); it != m_comboTexts.end(); ++it)
        it.value() = it.key()->currentText();
}

QList<bool> UserEdits::edited() const
{
    // The value is compared, not the keys pressed: "x" then Backspace leaves nothing to write.
    QList<bool> flags;
    for (const Entry& entry : m_entries)
        flags << (entry.acted && valuesOf(entry) != entry.shown);
    return flags;
}

QStringList UserEdits::valuesOf(const Entry& entry) const
{
    QStringList values;
    for (const QWidget* component : entry.components) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(component))
            values << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            values << EditText(component);
    }
    return values;
}

void UserEdits::noteEdited(QWidget* component)
{
    if (!component) return;
    if (auto* watcher = dynamic_cast<UserEdits*>(component->property(WatcherProperty).value<QObject*>()))
        watcher->mark(component->property(EntryProperty).toInt());
}

void UserEdits::watch(QWidget* component, int entry)
{
    Q_ASSERT(component);
    component->setProperty(WatcherProperty, QVariant::fromValue<QObject*>(this));
    component->setProperty(EntryProperty, entry);
    const auto marks = [this, entry] { mark(entry); };
    // The key filter's own clearing (Delete in a field filled only by a picker) is the user's too.
    if (KeyFilter* filter = KeyFilter::find(component)) filter->addEditedHandler(marks);
    if (auto* line = qobject_cast<QLineEdit*>(component))
        connect(line, &QLineEdit::textEdited, this, marks);
    else if (auto* combo = qobject_cast<QComboBox*>(component))
        watchCombo(combo, entry);
    else if (auto* button = qobject_cast<QAbstractButton*>(component))
        connect(button, &QAbstractButton::clicked, this, marks);
    else
        // A multi-line edit has no signal for the user's own changes: not a settings field.
        Q_ASSERT_X(false, "UserEdits::watch", "a line edit, a combo or a button");
}

void UserEdits::watchCombo(QComboBox* combo, int entry)
{
    if (QLineEdit* line = combo->lineEdit())
        connect(line, &QLineEdit::textEdited, this, [this, entry] { mark(entry); });
    m_comboTexts.insert(combo, combo->currentText());
    // Qt's combo picks the item its text names whenever its edit loses the focus, and reports it as
    // a choice from the list: only a choice that changes the text is the user's. Items differ by
    // more than case, which that pick may change.
    connect(combo, &QComboBox::textActivated, this, [this, combo, entry](const QString& text) {
        if (text.compare(m_comboTexts.value(combo), Qt::CaseInsensitive) != 0) mark(entry);
        m_comboTexts.insert(combo, text);
    });
    const auto settle = [this, combo] { m_comboTexts.insert(combo, combo->currentText()); };
    // What the program showed before the user came to the combo is the text to compare with.
    struct FocusWatch : QObject
    {
        std::function<void()> onFocus;
        FocusWatch(QObject* parent, std::function<void()> f) : QObject(parent), onFocus(std::move(f)) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn) onFocus();
            return false;
        }
    };
    auto* focus = new FocusWatch(this, settle);
    combo->installEventFilter(focus);
    if (QLineEdit* line = combo->lineEdit()) line->installEventFilter(focus);
}
