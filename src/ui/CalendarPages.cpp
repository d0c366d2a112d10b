/*
 * Adjusts a calendar widget in two independent ways: one handler keeps the chosen day within the
 * displayed month, the other sets its colours.
 */
#include "CalendarPages.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTextCharFormat>
#include <algorithm>

void KeepDateOnShownPage(QCalendarWidget* calendar)
{
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar](int year, int month) {
                         const QDate chosen = calendar->selectedDate();
                         // Nothing to carry when the chosen date already lies in the shown month.
                         if (chosen.year() == year && chosen.month() == month) return;
                         // From 31 January 2025 to February, min(31, 28) chooses the 28th; paging
                         // on to March keeps 28, since the shortened day is now the chosen one.
                         const int lastDay = QDate(year, month, 1).daysInMonth();
                         calendar->setSelectedDate(QDate(year, month, std::min(chosen.day(), lastDay)));
                     });
}

void ShowCalendarReadable(QCalendarWidget* calendar)
{
    // The toolkit's own colours read at 3.5 to 4 : 1 only: white on its light blue bar, red
    // weekends on white and on the grey of the day names.
    QPalette colours = calendar->palette();
    colours.setColor(QPalette::Highlight, QColor(0x3B, 0x6E, 0x98));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x6E, 0x6E));
    calendar->setPalette(colours);
    // Weekend days take their colour from the weekday formats, not the palette's Text. Each format
    // is read first, so only its foreground changes.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat weekend = calendar->weekdayTextFormat(day);
        weekend.setForeground(QColor(0xB0, 0x00, 0x00));
        calendar->setWeekdayTextFormat(day, weekend);
    }
}
