#pragma once

#include <ui/ListWindow.h>

// The card that a chosen deadline is loaded into, whole, with its position.
inline const QString ScheduleCardForm = QStringLiteral("frmScadenzario");

// The deadline search over the opened year's file: up to ten criteria, the sorted list of the
// matching deadlines, "Trova", "Stampa", and a double-click that loads the deadline the line was
// built from into the schedule card when the caller's token is "Scadenzario".
class TfrmTrovaScadenzario : public ListWindow
{
public:
    explicit TfrmTrovaScadenzario(const QString& archivePath, QWidget* parent = nullptr);
};

// The card's search button: shows the search routed by `token` over `caller`, then frees it.
void ShowDeadlineSearch(QWidget* caller, const QString& archivePath, const QString& token);
