#include "Calendario.h"

#include <common/DateText.h>
#include <ui/CalendarPages.h>
#include <ui/ComponentIndex.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/KeyFilters.h>
#include <ui/Platform.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>

namespace {

// The date fields served by the picker, by the token their editors write.
struct CalendarField
{
    const char* token;
    const char* form;
    const char* field;
};
constexpr CalendarField Fields[] = {
    {"carichi_datadoc", "frmCarichi", "txtDataDoc"},
    {"carichi_data", "frmCarichi", "txtData"},
    {"scarichi_datadoc", "frmScarichi", "txtDataDoc"},
    {"scarichi_data", "frmScarichi", "txtData"},
    {"dataddt", "frmDDT", "txtData"},
    {"fatturexml_data", "frmFattureXML", "txtData"},
    {"fatturexml_dataddt", "frmFattureXML", "txtDataDDT"},
};

// Sets the text of a component of a long-lived window, so the window's own change handlers run;
// in the field being edited the date is an undo step of its own.
void WriteDateField(const QString& form, const QString& field, const QDate& date)
{
    QWidget* window = Forms::find(form);
    QWidget* component = FindComponent(window, field);
    if (component) SetEditText(component, DateToText(date));
}

// The day a field's text points to, for opening the calendar on it: its date when it holds a
// whole one, else the month and year it names (on its day where that month has it), else today.
QDate FieldDay(const QString& text, const QDate& today)
{
    if (const QDate whole = ParseDateText(text); whole.isValid()) return whole;
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3) return today;
    bool monthRead = false, yearRead = false;
    const int month = parts[1].trimmed().toInt(&monthRead);
    const int year = parts[2].trimmed().toInt(&yearRead);
    if (!monthRead || !yearRead || month < 1 || month > 12 || parts[2].trimmed().size() != 4) return today;
    const QDate first(year, month, 1);
    return first.addDays(std::clamp(parts[0].trimmed().toInt(), 1, first.daysInMonth()) - 1);
}

// A field that names no day at all: empty, or only the blanks and separators of an empty date.
bool HoldsNoDate(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || c == u'/'; });
}

} // namespace

DateFieldTarget CalendarTarget(const QString& token)
{
    for (const CalendarField& entry : Fields)
        if (token == QLatin1String(entry.token))
            return {QString::fromLatin1(entry.form), QString::fromLatin1(entry.field)};
    return {};
}

const RoutingTable<QDate>& CalendarRoutes()
{
    static const RoutingTable<QDate> routes = [] {
        RoutingTable<QDate> table;
        for (const CalendarField& entry : Fields) {
            const QString form = QString::fromLatin1(entry.form);
            const QString field = QString::fromLatin1(entry.field);
            table.route(QString::fromLatin1(entry.token),
                        [form, field](const QDate& date) { WriteDateField(form, field, date); });
        }
        return table;
    }();
    return routes;
}

QString TypedDateWarningText()
{
    return QStringLiteral("Attenzione: la data digitata non esiste o è incompleta.\n\r\n\r"
                          "Per poter importare la data è necessario scriverla nel formato gg/mm/aaaa.");
}

TfrmCalendario::TfrmCalendario(QWidget* parent, const QString& openingText)
    : SatelliteDialog(parent), m_calendar(new QCalendarWidget(this)), m_typedLabel(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("Importare una data:"), this));
    m_typedLabel->setObjectName(QStringLiteral("lblDigitata"));
    QFont bold = m_typedLabel->font();
    bold.setBold(true);
    m_typedLabel->setFont(bold);
    caption->addWidget(m_typedLabel, 1);
    layout->addLayout(caption);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    m_calendar->setDateEditEnabled(false);
    KeepDateOnShownPage(m_calendar);
    ShowCalendarReadable(m_calendar);
    layout->addWidget(m_calendar);

    AddFootButtons(
        this, layout,
        {{QStringLiteral("btnImportaData"), QStringLiteral("Importa"), [this] { btnImportaDataClick(); }},
         {QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), [this] { btnAnnullaClick(); }}});

    // The calendar keeps Enter to itself: Enter or a double click on a day imports it, as
    // "Importa", the default button, does everywhere else in the dialog.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { btnImportaDataClick(); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this] { calendarChosen(); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_showingUnchosen) calendarChosen();
    });

    // The typing keys are the picker's shortcuts over the whole program: they type the date
    // whichever of the picker's widgets has the focus, also before the window manager has made
    // the picker the active window (the keys typed meanwhile are held back for it, Forms.cpp).
    // An edit that takes the key itself (the calendar's year field) still gets it first.
    // A held key repeats as in an edit, except Enter. (The toolkit takes two presses of one key
    // within a millisecond for a repeat, so a fast typist's "22" needs the repeat too.)
    const auto addKey = [this](QKeySequence key, std::function<void()> act) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setAutoRepeat(key[0].key() != Qt::Key_Return && key[0].key() != Qt::Key_Enter);
        connect(shortcut, &QShortcut::activated, this, std::move(act));
        return shortcut;
    };
    for (char c = '0'; c <= '9'; ++c)
        addKey(QKeySequence(Qt::Key_0 + (c - '0')), [this, c] { type(QString(QChar::fromLatin1(c))); });
    addKey(QKeySequence(Qt::Key_Slash), [this] { type(QStringLiteral("/")); });
    m_whileTyping = {addKey(QKeySequence(Qt::Key_Backspace), [this] { eraseTyped(); }),
                     addKey(QKeySequence(Qt::Key_Return), [this] { pressEnter(); }),
                     addKey(QKeySequence(Qt::Key_Enter), [this] { pressEnter(); })};

    setWindowTitle(QStringLiteral(" Importazione data"));
    FormCreate();
    setTyped(QString());
    type(openingText);
}

void TfrmCalendario::ShowFor(QWidget* caller, const QString& token)
{
    TfrmCalendario dialog(caller, KeyFilter::pickerOpeningText());
    dialog.setRoutingToken(token);
    const DateFieldTarget target = CalendarTarget(token);
    if (const QWidget* field = FindComponent(Forms::find(target.form), target.field))
        dialog.showFieldDay(field->property("text").toString());
    dialog.showModal();
}

void TfrmCalendario::FormCreate()
{
    m_openedOn = platform().today();
    showUnchosen(m_openedOn);
}

void TfrmCalendario::showFieldDay(const QString& fieldText)
{
    m_fieldBlank = HoldsNoDate(fieldText);
    // A date being typed keeps the calendar on its own day.
    if (!m_typed.isEmpty() && ReadTypedDate(m_typed, m_openedOn).shown.isValid()) return;
    showUnchosen(FieldDay(fieldText, m_openedOn));
}

void TfrmCalendario::showUnchosen(const QDate& day)
{
    m_showingUnchosen = true;
    m_calendar->setSelectedDate(day);
    m_showingUnchosen = false;
}

void TfrmCalendario::type(const QString& text)
{
    QString typed = m_typed;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'/') typed += c;
    // Longer than any date: the text is refused on Enter whatever follows, so the rest is dropped.
    setTyped(typed.left(20));
}

void TfrmCalendario::eraseTyped()
{
    if (!m_typed.isEmpty()) setTyped(m_typed.chopped(1));
}

void TfrmCalendario::setTyped(const QString& text)
{
    m_typed = text;
    m_typedLabel->setText(m_typed);
    for (QShortcut* key : m_whileTyping)
        key->setEnabled(!m_typed.isEmpty());
    const QDate shown = ReadTypedDate(m_typed, m_openedOn).shown;
    if (m_typed.isEmpty() || !shown.isValid()) return;
    showUnchosen(shown);
}

void TfrmCalendario::calendarChosen()
{
    m_chosen = true;
    setTyped(QString());
}

void TfrmCalendario::pressEnter()
{
    // Enter presses the button that has the keyboard, as everywhere; elsewhere it imports.
    if (isActiveWindow())
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && button->hasFocus()) {
            button->click();
            return;
        }
    btnImportaDataClick();
}

void TfrmCalendario::btnImportaDataClick()
{
    // The day the calendar opened on is only shown: with nothing typed and nothing chosen a field
    // that holds something keeps it, so Enter pressed once too often never puts a day over a date.
    // A blank field has nothing to keep and takes the day shown.
    if (m_typed.isEmpty() && !m_chosen && !m_fieldBlank) {
        if (CalendarTarget(routingToken(false)).form.isEmpty()) return; // as an unknown token does
        accept();
        return;
    }
    QDate date = m_calendar->selectedDate();
    if (!m_typed.isEmpty()) {
        date = ReadTypedDate(m_typed, m_openedOn).date;
        if (!date.isValid() || date < m_calendar->minimumDate() || date > m_calendar->maximumDate()) {
            ShowWarningBox(TypedDateWarningText());
            return;
        }
    }
    // Untrimmed on purpose: "dataddt " is not "dataddt". An unknown token keeps the window open.
    if (CalendarRoutes().deliver(routingToken(false), date)) accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}
