#include "ExportWindow.h"

#include "DialogFrame.h"
#include "HintLine.h"
#include "Pictures.h"
#include "SpreadsheetExport.h"

#include <common/AppContext.h>
#include <common/RecordFile.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

ExportWindow::ExportWindow(ExportWindowConfig config, QWidget* parent)
    : SatelliteDialog(parent), m_config(std::move(config))
{
    if (!m_config.layout) throw std::logic_error("export window without a record layout");
    setWindowTitle(m_config.caption);
    resize(1100, 640);

    auto* layout = new QVBoxLayout(this);
    QFrame* container = NewFramedPanel(this, QStringLiteral("panContainer"));
    auto* containerLayout = new QVBoxLayout(container);
    layout->addWidget(container, 1);

    const int columns = static_cast<int>(m_config.columns.size());
    m_grid = new QTableWidget(m_config.emptyRows, columns + 1, container);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    QStringList titles{QStringLiteral("N.")};
    for (const ExportColumn& column : m_config.columns)
        titles << column.shownTitle();
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setColumnWidth(0, 50);
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnWidth(column + 1, m_config.columns[static_cast<size_t>(column)].width / 2 + 40);
    containerLayout->addWidget(m_grid);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    QFrame* infoShape = NewFramedPanel(this, QStringLiteral("shpSfondo01"));
    auto* infoLayout = new QHBoxLayout(infoShape);
    m_info = new QLabel(QStringLiteral("Esportazione archivio in un foglio di calcolo."), infoShape);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setFont(QFont(QStringLiteral("Tahoma"), 12));
    infoLayout->addWidget(m_info);
    bottom->addWidget(infoShape, 1);

    QFrame* buttonShape = NewFramedPanel(this, QStringLiteral("shpSfondo02"));
    auto* buttonLayout = new QHBoxLayout(buttonShape);
    struct Button
    {
        const char* name;
        Glyph glyph;
        QString hint;
        void (ExportWindow::*handler)();
    };
    const Button buttons[] = {
        {"cmdEsporta", Glyph::Clipboard, QStringLiteral("Esporta l'archivio in un foglio di calcolo."),
         &ExportWindow::cmdEsportaClick},
        {"cmdGuida", Glyph::Help, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."),
         &ExportWindow::cmdGuidaClick},
        {"cmdEsci", Glyph::Exit, QStringLiteral("Esci da questo ambiente di lavoro."),
         &ExportWindow::cmdEsciClick},
    };
    auto* hints = new HintLine(m_info);
    for (const Button& button : buttons) {
        QToolButton* picture = NewPictureButton(buttonShape, QString::fromLatin1(button.name),
                                                QIcon(IconPicture(button.glyph, 48)), button.hint, 48);
        connect(picture, &QToolButton::clicked, this,
                [this, handler = button.handler] { (this->*handler)(); });
        hints->setHint(picture, button.hint);
        buttonLayout->addWidget(picture);
    }
    m_export = buttonShape->findChild<QToolButton*>(QStringLiteral("cmdEsporta"));
    bottom->addWidget(buttonShape);
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(container), static_cast<QWidget*>(m_grid),
          m_grid->viewport(), static_cast<QWidget*>(infoShape), static_cast<QWidget*>(buttonShape)})
        hints->addBackground(background);
}

void ExportWindow::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void ExportWindow::FormShow()
{
    m_rows.clear();
    m_read = false;
    ExportRows read;
    try {
        read = ReadExportRows(AppContext::filePath(m_config.archiveFileName), *m_config.layout,
                              m_config.columns);
    } catch (const ArchiveError&) {
        showRows();
        m_export->setEnabled(false);
        platform().showBox(m_config.archiveFailureBox, ArchiveFailureText());
        return;
    }
    m_rows = std::move(read.rows);
    m_read = true;
    m_export->setEnabled(true);
    showRows();
    if (read.skipped > 0) ShowWarningBox(SkippedExportText(read.skipped));
}

void ExportWindow::showRows()
{
    m_grid->clearContents();
    m_grid->setRowCount(m_rows.empty() ? m_config.emptyRows : static_cast<int>(m_rows.size()));
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        m_grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        const QStringList& cells = m_rows[static_cast<size_t>(row)];
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column + 1, new QTableWidgetItem(cells[column]));
    }
}

void ExportWindow::cmdEsportaClick()
{
    if (!m_read) {
        // Writing now would give a file without the archive's records that looks complete.
        platform().showBox(m_config.archiveFailureBox, ArchiveFailureText());
        return;
    }
    ExportSpreadsheet(MakeExportSheet(m_config.sheetName, m_config.columns, m_rows), m_config.fileName);
}

void ExportWindow::cmdGuidaClick()
{
    if (m_config.showHelp) m_config.showHelp(this, m_config.helpTitle, m_config.helpParagraphs);
}
