#pragma once

class QCalendarWidget;

// Paging a calendar to another month or year carries its chosen day along (the month's last day
// when the month is shorter), so the date the calendar gives is always in the month the user
// sees, as a desktop calendar behaves. Picking a day still chooses that day.
void KeepDateOnShownPage(QCalendarWidget* calendar);

// Gives a calendar colours every word of it is read in: the month bar and the chosen day in white
// on a deep blue, the weekend's names and days in a deep red, the days of the neighbouring
// months in a grey that still reads on white. The schedule and the date picker both use it.
void ShowCalendarReadable(QCalendarWidget* calendar);
