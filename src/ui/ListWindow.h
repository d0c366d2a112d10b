#pragma once

#include "Platform.h"
#include "Report.h"
#include "Satellite.h"
#include "SteppedRead.h"
#include "WindowLook.h"

#include <common/ListLines.h>
#include <common/RecordLayout.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class LineList;
class QPushButton;
class QVBoxLayout;

// One criterion of a search window: the edit (named after the field it searches), its label.
struct ListCriterion
{
    QString edit;  // "txtCognome"
    QString field; // "Cognome"
    QString label; // "Cognome cliente:"
};

// How a list window stands on the screen: a satellite of the list windows' fixed size, or a
// summary that takes the whole screen.
enum class ListWindowFrame
{
    FixedSatellite,
    Maximised,
};

// Everything a list window needs to know about its archive and its lines.
struct ListWindowConfig
{
    QString caption;
    ListWindowFrame frame = ListWindowFrame::FixedSatellite;
    // A maximised list's content on a panel of this size centred in the window; empty: the
    // content runs down the whole window.
    QSize centredPanel = {};
    QString archivePath; // full path, e.g. AppContext::filePath("Clienti.pro")
    const RecordLayout* layout = nullptr;
    ListLineRule line;
    // Criteria in the order of the Enter ring. None makes a fixed list, built when shown.
    std::vector<ListCriterion> criteria;
    // How many criteria, from the first, stand two to a row, each under its label; those after
    // them stand under their labels on rows of the whole width. None: one column of criteria,
    // each beside its label.
    int pairedCriteria = 0;
    // Fixed list: which records are listed (empty: all). A search window applies it too.
    RecordTest condition;
    // Fixed list: the texts a listed record's fields hold, tested on the stored bytes before
    // `condition` (none: every record). A search window applies them too.
    FieldsEqual required;
    // Count label after building: prefix + number of lines + suffix.
    QString countPrefix = QStringLiteral("Il presente riepilogo contiene ");
    QString countSuffix = QStringLiteral(" schede.");
    QString printTitle;
    // Double-click: receives the 1-based number of the record the line was built from and that
    // record, read afresh; only while it still gives the line, otherwise the user is told the
    // archive changed and offered a new list. Empty: double-click does nothing.
    std::function<void(int position, const Record& record)> load;
    // The box that tells a find on an empty list.
    Platform::Box emptyFindBox = Platform::Box::Plain;
    // Enter in the find text moves the focus to "Trova"; otherwise it does nothing at all.
    bool findEnterMovesToButton = true;
    // Lines in the order the records stand in the file (the order they were first saved)
    // instead of sorted.
    bool fileOrder = false;
    // A summary's print: an empty list is refused with a warning, and the user is asked before
    // anything is printed.
    bool askBeforePrint = false;
    // The list panel's Tab order where the window's description states one, by component name
    // (its own components included). Empty: the find text, "Trova", the list, what the window
    // adds, "Chiudi", "Stampa".
    QStringList listTabOrder;
};

// What the fixed list windows' design states: the 862 x 560 client area on a black-to-white
// gradient, the panels of 833 x 529 centred in it, the find text and the criteria (`criteria`) in
// Verdana 12 bold.
WindowLook FixedListLook(const std::vector<ListCriterion>& criteria);

// The list window every search and fixed list uses: criteria panel `panAvvio`, list panel
// `panContainer` with `lstRecords` in a fixed-pitch font, every line whole, "Trova" with wrap,
// "Stampa" and reload by double-click, told in crimson under the list. Each line keeps the number
// of the record it was built from (LineList::record), so two records with equal lines are never
// confused.
class ListWindow : public SatelliteDialog
{
public:
    explicit ListWindow(ListWindowConfig config, QWidget* parent = nullptr);

    const ListWindowConfig& config() const { return m_config; }
    // The look the frame drew the window with (empty for a summary down the whole screen).
    const WindowLook& look() const { return m_look; }
    // Yearly archives: the caller names the year's file before showing the window.
    void setArchivePath(const QString& path) { m_config.archivePath = path; }

    QWidget* panAvvio() const { return m_panAvvio; }
    QWidget* panContainer() const { return m_panContainer; }
    LineList* lstRecords() const { return m_list; }
    QLineEdit* txtTrova() const { return m_find; }
    QLineEdit* criterionEdit(const QString& editName) const;
    QPushButton* btnCerca() const { return m_search; }
    QPushButton* btnAnnulla() const { return m_cancel; }
    QPushButton* btnTrova() const { return m_findButton; }
    QPushButton* btnStampa() const { return m_print; }
    QPushButton* btnChiudi() const { return m_close; }
    QLabel* lblTrovate() const { return m_count; }
    QLabel* lblConta() const { return m_filled; }
    QLabel* lblAttendere() const { return m_wait; }
    // How far the read of the archive got, in the foot of the step shown, while it runs.
    QProgressBar* prgLettura() const { return m_progress; }
    // Whether a read runs now (the window's event loop goes on meanwhile).
    bool reading() const { return m_stepped.running(); }
    // Where a window adds its own components, between the list and the buttons.
    QVBoxLayout* extraArea() const { return m_extra; }
    // Where a window adds a line of its own right above the list.
    QVBoxLayout* aboveListArea() const { return m_aboveList; }
    // Where a window adds a line of its own on the list's frame, above the list: on the frame's
    // dark top, where white text reads.
    QVBoxLayout* listFrameTopArea() const { return m_frameTop; }

    // Handlers, also called by the tests.
    void FormShow();
    void btnCercaClick();
    void btnTrovaClick();
    // Prints listReport(), after the summary's guard when the configuration asks for it.
    virtual void btnStampaClick();
    void lstRecordsDblClick();

    // The lines of the list, in list order.
    QStringList lines() const;
    // The list print, ready for a sink; a window may change its texts (the footer).
    virtual Report listReport() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

    // The steps the window goes through one way (criteria, then the list), each a panel and the
    // component that takes the focus when it shows. A window with a step of its own before the
    // criteria puts it first (the frame places its panel where the others stand), and closes its
    // panel's layout with addStepFoot.
    void addFirstStep(QWidget* panel, QWidget* entry);
    // The foot of a step before the list: "Chiudi" at the bottom left, the step's command at the
    // bottom right, in one place for every step, so a command stands where the next step's will
    // (the year step's disabled "Cerca" where the criteria's "Cerca" comes). `between` (the wait
    // notice) stands beside "Chiudi". Goes last into the panel's layout.
    static QHBoxLayout* addStepFoot(QVBoxLayout* layout, QPushButton* close, QPushButton* command,
                                    QWidget* between = nullptr);
    // The foot row every panel shares: "Chiudi" at the left with `between` beside it (the wait
    // notice of a step, the list's count), the panel's command at the right.
    static QHBoxLayout* newFoot(QPushButton* close, QPushButton* command, QWidget* between);
    // Puts the focus in the visible step's entry: when the window has come on screen and at
    // every step. It is the one place that decides, so a hidden panel never keeps the focus.
    void focusVisibleStep();

    // Builds the list from the archive (both kinds) and reports what could not be read. A read of
    // more than a step goes on from the window's event loop: the foot of the step shown tells how
    // far it got, and the window's exit ends it. Returns false when the archive could not be
    // opened or the window closed during the read.
    bool buildList(const RecordTest& accept, const std::vector<ListCriterionValue>& criteria = {});
    // Before every build (reset running totals and labels).
    virtual void listStarting() {}
    // After a build: writes the count label. The inventory writes its own labels instead.
    virtual void listBuilt(const ListResult& result);
    // Called for every listed record while building (running totals). Throwing leaves the
    // record out, counted as unreadable; so change nothing before the last check that can throw.
    virtual void recordListed(const Record&) {}
    virtual QString printTitle() const { return m_config.printTitle; }
    // The memo lines of the print; the inventory appends its total.
    virtual QStringList printLines() const { return lines(); }

private:
    // The list made again from the archive as it is now, with the same criteria.
    void rebuildList();
    // The tooltip of a line whose columns cut a text: the texts cut, whole, one to a line.
    QString cutColumnsTip(int row) const;
    void buildCriteriaPanel(QVBoxLayout* layout);
    void buildListPanel(QVBoxLayout* layout);
    // The list panel's Tab order: the configured one, or the foot last.
    void orderListPanel();
    void putFootLastInTabChain();
    bool isSearch() const { return !m_config.criteria.empty(); }
    bool isFixed() const { return m_config.frame == ListWindowFrame::FixedSatellite; }
    // A step's panel: laid out in `outer` on a summary, centred by the frame otherwise.
    QWidget* newStepPanel(const QString& name, QVBoxLayout* outer);

    ListWindowConfig m_config;
    WindowLook m_look;
    QWidget* m_panAvvio = nullptr;
    QWidget* m_panContainer = nullptr;
    std::vector<QLineEdit*> m_criteria;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_filled = nullptr;
    QLabel* m_wait = nullptr;
    QProgressBar* m_progress = nullptr;
    SteppedRead m_stepped;
    QHBoxLayout* m_criteriaFoot = nullptr;
    QHBoxLayout* m_listFoot = nullptr;
    LineList* m_list = nullptr;
    QLineEdit* m_find = nullptr;
    QPushButton* m_findButton = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QVBoxLayout* m_extra = nullptr;
    QVBoxLayout* m_aboveList = nullptr;
    QVBoxLayout* m_frameTop = nullptr;
    struct Step
    {
        QWidget* panel;
        QWidget* entry;
    };
    std::vector<Step> m_steps;
    QString m_rememberedFind; // folded text of the last find; cleared on every showing
};

// "Attenzione: 2 schede dell'archivio non sono leggibili ..." for a list that left records out.
QString SkippedRecordsText(int skipped);
