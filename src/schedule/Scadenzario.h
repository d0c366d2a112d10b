#pragma once

#include <ui/CardReport.h>
#include <ui/CardWindow.h>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The schedule: a long-lived window that opens on the year panel `panAvvio` (the year to open,
// the calendar with its day and month views, the alarm's banners and `btnOK` for the imminent
// view) and, once a year is opened, shows the deadline card of that year's file `lblFile`.
// Each showing runs the alarm: the imminent deadlines of this year's file light `imgPresenti`,
// enable `btnOK` and play "Avviso.mp3". Closing stops the sound and shows the main menu.
class TfrmScadenzario : public CardWindow
{
public:
    explicit TfrmScadenzario(QWidget* parent = nullptr);

    // Year panel.
    void FormShow();
    void btnApriClick();
    void btnGiornoClick();
    void btnMeseClick();
    void btnOKClick();
    void imgGuidaClick();
    // Card.
    void cmdTrovaClick();
    void cmdEsportaClick();
    void cmdStampaClick();
    void cmdImportaClick();
    void cmdDaConfermareClick();
    void cmdDaEffettuareClick();
    void cmdEffettuateClick();
    void impPagClick();
    void btnCodFiscClick();

    // The printed card as the card shows it now, saved or not.
    CardPrint cardPrint() const;

    QLabel* lblFile() const { return m_file; }
    QCalendarWidget* calAppuntamenti() const { return m_calendar; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildYearPanel();
    void buildCard();
    // The alarm of a showing: banners, `btnOK`, the sound.
    void runAlarm();
    QString text(const QString& component) const;

    QLineEdit* m_year = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_present = nullptr;
    QLabel* m_absent = nullptr;
    QLabel* m_file = nullptr;
};

// What the schedule looks like: the card and the year panel on one place of the window.
const CardLook& ScheduleLook();

// The paragraphs of the schedule's help.
QStringList ScheduleHelpParagraphs();
