#pragma once

#include "ExportArchive.h"
#include "Platform.h"
#include "Satellite.h"
#include "SteppedRead.h"
#include "WindowLook.h"

#include <chrono>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class ExportRowsModel;
class QToolButton;

// The grid's look, alike in every export window: rows of one line at this height, and the width
// of the row-number column "N.".
constexpr int GridRowHeight = 21;
constexpr int GridNumberWidth = 60;

// The look every export and view window shares: the fixed client area, the panel in its middle
// and the hint line's font.
WindowLook ExportWindowLook();

// What makes one archive's export window different from another's.
struct ExportWindowConfig
{
    QString caption;
    QString archiveFileName; // in the program folder, or an absolute path
    const RecordLayout* layout = nullptr;
    QString sheetName;
    QString fileName; // the ".xls" written into the program folder
    std::vector<ExportColumn> columns;
    // The grid's blank rows before anything is read and while the archive holds no record; a
    // period or selection without records shows no rows at all.
    int emptyRows = 10;
    // The box that tells an archive that cannot be read.
    Platform::Box archiveFailureBox = Platform::Box::Plain;
    // What `cmdGuida` shows, and the help window that shows it (the shell's ShowHelp).
    QString helpTitle;
    QStringList helpParagraphs;
    std::function<void(QWidget* caller, const QString& title, const QStringList& paragraphs)> showHelp;
    // Optional interval step, for archives exported over a period: the date field ("Data") whose
    // date must lie in the interval. The window then shows the date edits `txtDataInizio` and
    // `txtDataFine` (preset to today) and `btnAvanti`, reads nothing when it shows, and fills the
    // grid when the typed interval passes its checks. Empty: every record is read on showing.
    QString intervalDateField;
    // Which records the grid shows (empty: all). A record the test cannot read (it gives nothing)
    // is left out as unreadable, and that is told.
    RecordTest filter;
    // The index in `columns` whose values order the rows (compared as code values; equal values
    // keep file order); -1 keeps file order. "N." is numbered before the rows are ordered, so it
    // tells each row's place among the records shown in file order.
    int sortColumn = -1;
};

// The export window every archive shares: a white heading band with its pictures and the picture
// buttons, over a grid `grdRecords` of the archive's records ("N." and the export columns) and
// the hint line on its slate-blue strip. The grid is filled when the window shows; `cmdEsporta`
// writes exactly the rows shown into the spreadsheet file, `cmdGuida` opens the help and
// `cmdEsci` closes. The grid is read-only but for the columns marked editable, whose cells are
// exported as the user left them.
// Its rows are one line of GridRowHeight on alternating backgrounds; each column takes the width of
// the window's table, widened where its title or its widest value would not show whole.
//
// The grid holds no texts of its own (ExportRowsModel): the records read are copied as they are
// read (TakenRecords), their widest values and the sort column's values noted on the way, and
// each row is made from its copy when the grid draws it or the export writes it. An archive of
// any size thus takes a few megabytes beside its rows' order, and the file written is the rows
// shown, whatever is written to the archive after.
//
// With an interval step the same happens at each `btnAvanti` instead of on showing, over the
// records of the interval; a record whose date cannot be read is left out and told.
//
// The archive is read in steps from the window's event loop (ExportReading) while its readers
// read ahead on threads of their own: `prgLettura` shows how far the read got, and the exit icon,
// Escape or the title bar's close box end the read at once, the window closing with blank rows.
// Nothing can be exported while a read runs.
//
// An archive that cannot be read is reported when the window shows, and `cmdEsporta` is then
// disabled and refuses to write rather than produce an empty file that looks complete; records
// that cannot be read are left out and told. An archive without records exports the titles only.
class ExportWindow : public SatelliteDialog
{
public:
    ExportWindow(ExportWindowConfig config, QWidget* parent = nullptr);

    const ExportWindowConfig& config() const { return m_config; }
    QTableView* grdRecords() const { return m_grid; }
    QToolButton* cmdEsporta() const { return m_export; }
    QLabel* panInfo() const { return m_info; }
    QLineEdit* txtDataInizio() const { return m_start; }
    QLineEdit* txtDataFine() const { return m_end; }
    QPushButton* btnAvanti() const { return m_next; }
    QProgressBar* prgLettura() const { return m_progress; }
    // Whether a read runs now (the window's event loop goes on meanwhile).
    bool reading() const { return m_stepped.running(); }
    // The rows read when the window showed, in file order or by the sort column: how many, and
    // each as read.
    int rowCount() const;
    QStringList row(int row) const;
    // A row as the export writes it: the editable cells as the grid shows them.
    QStringList shownRow(int row) const;

    // Handlers, also called by the tests.
    void FormShow();
    void btnAvantiClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { reject(); }

    // Ends a read that runs, whatever closes the window.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool hasInterval() const { return !m_config.intervalDateField.isEmpty(); }
    QWidget* buildIntervalPanel(QWidget* parent);
    // Reads the rows `accept` takes and shows them; false when the archive could not be read.
    bool readRows(const RecordTest& accept);
    // After a read, whole or not: the interval's button back.
    void endReading();
    // The blank rows of emptyRows, nothing read.
    void showBlankRows();
    // The column's width in the window's table ("N." included).
    int tableWidth(int column) const;
    // What a cell takes beside its text's advance: the style's margins and the grid line.
    int cellMargins() const;
    // Every column at its table's width, widened to its title and its widest value.
    void fitColumns();
    // The column at `width`, widened to its title and to the value of `row` (none: -1).
    void fitColumn(int column, int width, int row);

    ExportWindowConfig m_config;
    QTableView* m_grid;
    ExportRowsModel* m_model;
    QToolButton* m_export = nullptr;
    QLabel* m_info;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QPushButton* m_next = nullptr;
    QProgressBar* m_progress;
    SteppedRead m_stepped;
    // The row of each column's widest value among the rows read (-1: none wider than the column).
    std::vector<int> m_widest;
    // The rows shown are the archive's (or, with an interval, none was asked for yet).
    bool m_read = false;
    FileFailureKind m_readFailure = FileFailureKind::Other; // why the archive was not read
};

// The help of a yearly archive's export window: the opening paragraph says what the archive
// holds, the rest tells how the file is made and kept, alike for every archive.
QStringList YearExportHelpParagraphs(const QString& opening);
