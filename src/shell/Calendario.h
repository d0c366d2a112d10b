#pragma once

#include <ui/Satellite.h>

#include <QDate>
#include <vector>

class QCalendarWidget;
class QLabel;
class QShortcut;

// The date picker: the user picks a day on the calendar, or types the date, and it is written as
// "dd/mm/yyyy" into the date field of the calling editor that the routing token names.
//
// It opens on the date the target field holds (on the month and year it names when it holds no
// whole date; on today when it holds neither), shown and not chosen: over what the field holds it
// writes a date only when the user typed one or chose a day on the calendar, and Enter or
// "Importa" with neither closes it and leaves the field as it was. A blank field (nothing but
// blanks and "/") holds nothing to keep: there Enter and "Importa" write the day shown. A field
// with any digit, even no whole date, is something the user typed and is kept.
//
// Typing: digits and "/" make up a date (ReadTypedDate), shown in `lblDigitata` and selected on
// the calendar as the typing goes; Backspace takes the last character back. The typing starts
// with the key that opened the picker and takes the keys the user typed before the picker got the
// keyboard, so a fast typist loses none. While there is typing, Enter (and "Importa") imports
// exactly the date typed, or, for a text that is no whole date, warns and imports nothing: the
// picker stays open with the typing, to be mended. A choice on the calendar (a click on a day, the
// arrow keys, paging) drops the typing, and then the calendar's day is imported as before. The
// calendar's own inline date editor is off: it would take the typed keys and garble them.
class TfrmCalendario : public SatelliteDialog
{
public:
    explicit TfrmCalendario(QWidget* parent = nullptr, const QString& openingText = QString());

    // What a date field or calendar button of an editor does: shows the picker routed by
    // `token` ("carichi_datadoc", "fatturexml_data", ...) and frees it. Opened by a key of a date
    // field, the picker begins with what that key typed.
    static void ShowFor(QWidget* caller, const QString& token);

    QCalendarWidget* calendar() const { return m_calendar; }
    QString typedText() const { return m_typed; }

    void FormCreate();
    void btnImportaDataClick();
    void btnAnnullaClick();

private:
    void type(const QString& text);
    void eraseTyped();
    void pressEnter();
    void setTyped(const QString& text);
    void calendarChosen();
    // Opens the calendar on the day the target field's text points to, without choosing it.
    void showFieldDay(const QString& fieldText);
    // Selects `day` on the calendar as the picker's own doing, not as the user's choice.
    void showUnchosen(const QDate& day);

    QCalendarWidget* m_calendar;
    QLabel* m_typedLabel;
    QString m_typed;
    QDate m_openedOn;
    bool m_showingUnchosen = false;
    bool m_chosen = false;                 // a day was chosen on the calendar (a click, the keys, paging)
    bool m_fieldBlank = false;             // the target field holds no date to keep: the day shown goes in
    std::vector<QShortcut*> m_whileTyping; // the keys that only act on typing (Enter, Backspace)
};

// The warning of a typed text that is no whole date.
QString TypedDateWarningText();

// Token -> writer of the date text into one field of one window. The token is compared exactly,
// blanks included.
const RoutingTable<QDate>& CalendarRoutes();

struct DateFieldTarget
{
    QString form;
    QString field;
};
// The window and field a token writes into; empty names when unknown.
DateFieldTarget CalendarTarget(const QString& token);
