#pragma once

#include <common/DateInterval.h>

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window where a summary's period is picked: the year `txtAnno`, a start and an end day and
// month picked from lists, each end with the year beside it (following the year as it is typed),
// the hidden ends "dd/mm/yyyy" the check builds, the wait notice shown while "Visualizza
// riepilogo" is pressed, and "Esci". A long-lived, maximised window; closing it shows the main
// menu. Each summary adds its filters and its layout, and opens its summary in
// btnVisualizzaClick() once checkInterval() passed.
class IntervalWindow : public QWidget
{
public:
    QLineEdit* txtAnno;
    QComboBox* txtGiornoInizio;
    QComboBox* txtMeseInizio;
    QComboBox* txtGiornoFine;
    QComboBox* txtMeseFine;
    QLabel* lblAnnoInizio;
    QLabel* lblAnnoFine;
    QLabel* lblDataInizio; // hidden: the period's ends as "dd/mm/yyyy", built by the checks
    QLabel* lblDataFine;
    QLabel* lblAttendere;
    QPushButton* btnVisualizza;
    QPushButton* btnEsci;

    virtual void FormShow() = 0;
    virtual void btnVisualizzaClick() = 0;

protected:
    IntervalWindow(const QString& caption, QWidget* parent);

    // The box of one end of the period ("grpDataInizio", "grpDataFine"): its day and month lists
    // with their captions and the year beside them.
    QGroupBox* startGroup();
    QGroupBox* endGroup();
    // Empties the four lists (each showing).
    void clearPickedDays();
    // Checks the year and the picked ends and writes the ends built into the hidden labels; a
    // failure hides the wait notice, is told, and puts the focus on the field at fault.
    IntervalCheck checkInterval();

    // Whether the wait notice stays on screen while the box of a failed check is shown, to be
    // hidden after the box and the focus change; otherwise it goes before the box.
    virtual bool noticeOutlastsBox(const IntervalCheck&) const { return false; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* focusFor(IntervalField field) const;
};
