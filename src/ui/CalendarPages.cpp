#include "CalendarPages.h"

#include <QCalendarWidget>
#include <QDate>
#include <algorithm>

void KeepDateOnShownPage(QCalendarWidget* calendar)
{
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar](int year, int month) {
                         const QDate chosen = calendar->selectedDate();
                         if (chosen.year() == year && chosen.month() == month) return;
                         const int lastDay = QDate(year, month, 1).daysInMonth();
                         calendar->setSelectedDate(QDate(year, month, std::min(chosen.day(), lastDay)));
                     });
}
