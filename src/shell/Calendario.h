#pragma once

#include <ui/Satellite.h>

#include <QDate>

class QCalendarWidget;

// The date picker: the user picks a day on the calendar and it is written as "dd/mm/yyyy" into
// the date field of the calling editor that the routing token names.
class TfrmCalendario : public SatelliteDialog
{
public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    // What a date field or calendar button of an editor does: shows the picker routed by
    // `token` ("carichi_datadoc", "fatturexml_data", ...) and frees it.
    static void ShowFor(QWidget* caller, const QString& token);

    QCalendarWidget* calendar() const { return m_calendar; }

    void FormCreate();
    void btnImportaDataClick();
    void btnAnnullaClick();

private:
    QCalendarWidget* m_calendar;
};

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
