#pragma once

#include "ExportArchive.h"
#include "Platform.h"
#include "Satellite.h"

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QToolButton;

// What makes one archive's export window different from another's.
struct ExportWindowConfig
{
    QString caption;
    QString archiveFileName; // in the program folder
    const RecordLayout* layout = nullptr;
    QString sheetName;
    QString fileName; // the ".xls" written into the program folder
    std::vector<ExportColumn> columns;
    // The grid's rows while the archive gives none.
    int emptyRows = 10;
    // The box that tells an archive that cannot be read.
    Platform::Box archiveFailureBox = Platform::Box::Plain;
    // What `cmdGuida` shows, and the help window that shows it (the shell's ShowHelp).
    QString helpTitle;
    QStringList helpParagraphs;
    std::function<void(QWidget* caller, const QString& title, const QStringList& paragraphs)> showHelp;
};

// The export window every archive shares: a read-only grid `grdRecords` of the archive's records
// ("N." and the export columns), filled when the window shows; `cmdEsporta` writes exactly the
// rows shown into the spreadsheet file, `cmdGuida` opens the help and `cmdEsci` closes.
//
// An archive that cannot be read is reported when the window shows, and `cmdEsporta` is then
// disabled and refuses to write rather than produce an empty file that looks complete; records
// that cannot be read are left out and told. An archive without records exports the titles only.
class ExportWindow : public SatelliteDialog
{
public:
    ExportWindow(ExportWindowConfig config, QWidget* parent = nullptr);

    const ExportWindowConfig& config() const { return m_config; }
    QTableWidget* grdRecords() const { return m_grid; }
    QToolButton* cmdEsporta() const { return m_export; }
    QLabel* panInfo() const { return m_info; }
    // The rows read when the window showed, in file order.
    const std::vector<QStringList>& rows() const { return m_rows; }

    // Handlers, also called by the tests.
    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows();

    ExportWindowConfig m_config;
    QTableWidget* m_grid;
    QToolButton* m_export = nullptr;
    QLabel* m_info;
    std::vector<QStringList> m_rows;
    bool m_read = false; // the archive was read when the window showed
};
