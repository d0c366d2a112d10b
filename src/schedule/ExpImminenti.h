#pragma once

#include <ui/ExportWindow.h>

#include <QDate>

// The chronological views of the schedule: the deadlines of one period in the order of their
// month, day, hour and minutes (the key "Codice univoco", MMDDhhmm, in the last column), each
// numbered by its place among the period's deadlines in file order. One window, three periods.
enum class DeadlinePeriod
{
    Imminent, // this year's deadlines inside their notice today
    Day,      // the deadlines of a date, in that date's year file
    Month,    // the deadlines of a date's month, in that date's year file
};

class DeadlineViewWindow : public ExportWindow
{
public:
    DeadlineViewWindow(DeadlinePeriod period, const QDate& date, QWidget* parent = nullptr);
};

// Today's imminent deadlines (today from the platform's clock), "Scadenze_Imminenti.xls".
class TfrmExpImminenti : public DeadlineViewWindow
{
public:
    explicit TfrmExpImminenti(QWidget* parent = nullptr);
};

// The deadlines of the calendar's date, "Scadenze_Giornaliere.xls".
class TfrmExpGiornaliere : public DeadlineViewWindow
{
public:
    explicit TfrmExpGiornaliere(const QDate& calendarDate, QWidget* parent = nullptr);
};

// The deadlines of the calendar's month, "Scadenze_Mensili.xls".
class TfrmExpMensili : public DeadlineViewWindow
{
public:
    explicit TfrmExpMensili(const QDate& calendarDate, QWidget* parent = nullptr);
};

// The schedule window's openers: each shows its view over `caller`, then frees it.
template <class View, class... Args> void ShowDeadlineView(QWidget* caller, const Args&... args)
{
    View window(args..., caller);
    window.showModal();
}
