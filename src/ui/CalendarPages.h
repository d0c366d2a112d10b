#pragma once

class QCalendarWidget;

// Paging a calendar to another month or year carries its chosen day along (the month's last day
// when the month is shorter), so the date the calendar gives is always in the month the user
// sees, as a desktop calendar behaves. Picking a day still chooses that day.
void KeepDateOnShownPage(QCalendarWidget* calendar);
