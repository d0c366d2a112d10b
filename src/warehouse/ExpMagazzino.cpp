#include "ExpMagazzino.h"

#include "ArticleExport.h"
#include "WarehouseHelp.h"

#include <shell/Pictures.h>
#include <ui/HintLine.h>
#include <ui/Platform.h>
#include <ui/SpreadsheetExport.h>

#include <common/RecordFile.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* makeCommand(QWidget* parent, const QString& name, const QString& caption, Glyph glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(QIcon(IconPicture(glyph, 48)));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Esporta archivio prodotti e servizi in Microsoft Excel"));
    resize(1100, 600);

    const auto& columns = ArticleExportColumns();
    grdRecords = new QTableWidget(0, int(columns.size()) + 1, this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecords->verticalHeader()->hide();
    QStringList headers{QStringLiteral("N.")};
    for (const ArticleExportColumn& column : columns)
        headers << column.gridTitle;
    grdRecords->setHorizontalHeaderLabels(headers);
    grdRecords->setColumnWidth(0, 50);
    for (int i = 0; i < int(columns.size()); ++i)
        grdRecords->setColumnWidth(i + 1, columns[size_t(i)].width / 2 + 40);

    cmdEsporta = makeCommand(this, QStringLiteral("cmdEsporta"), QStringLiteral("Esporta"), Glyph::Invoice);
    cmdGuida = makeCommand(this, QStringLiteral("cmdGuida"), QStringLiteral("Guida"), Glyph::Help);
    cmdEsci = makeCommand(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), Glyph::Exit);
    panInfo = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(panInfo, 1);
    bottom->addWidget(cmdEsporta);
    bottom->addWidget(cmdGuida);
    bottom->addWidget(cmdEsci);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdRecords, 1);
    layout->addLayout(bottom);

    auto* hints = new HintLine(panInfo);
    hints->setHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->setHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->setHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints->addBackground(this);
    hints->addBackground(grdRecords->viewport());

    connect(cmdEsporta, &QToolButton::clicked, this, [this] { cmdEsportaClick(); });
    connect(cmdGuida, &QToolButton::clicked, this, [this] { cmdGuidaClick(); });
    connect(cmdEsci, &QToolButton::clicked, this, [this] { cmdEsciClick(); });
}

void TfrmExpMagazzino::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmExpMagazzino::FormShow()
{
    grdRecords->setRowCount(0);
    ArticleExportRows read;
    try {
        read = ReadArticleExportRows();
    } catch (const ArchiveError&) {
        // Nothing to export: an empty file must not pass for the archive.
        cmdEsporta->setEnabled(false);
        ShowErrorBox(ArchiveFailureText());
        return;
    }
    cmdEsporta->setEnabled(true);
    grdRecords->setRowCount(int(read.rows.size()));
    for (int row = 0; row < int(read.rows.size()); ++row) {
        grdRecords->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        const QStringList& cells = read.rows[size_t(row)];
        for (int column = 0; column < cells.size(); ++column)
            grdRecords->setItem(row, column + 1, new QTableWidgetItem(cells[column]));
    }
    if (read.skipped > 0) ShowWarningBox(SkippedExportText(read.skipped));
}

std::vector<QStringList> TfrmExpMagazzino::gridRows() const
{
    std::vector<QStringList> rows;
    for (int row = 0; row < grdRecords->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < grdRecords->columnCount(); ++column) {
            const QTableWidgetItem* item = grdRecords->item(row, column);
            cells << (item ? item->text() : QString());
        }
        rows.push_back(cells);
    }
    return rows;
}

void TfrmExpMagazzino::cmdEsportaClick()
{
    ExportSpreadsheet(ArticleSpreadsheet(gridRows()), ArticleExportFileName);
}

void TfrmExpMagazzino::cmdGuidaClick()
{
    ShowWarehouseHelp(this, ArticleExportHelpTitle(), ArticleExportHelpParagraphs());
}

void TfrmExpMagazzino::cmdEsciClick()
{
    reject();
}

void ShowArticleExport(QWidget* caller)
{
    TfrmExpMagazzino exporter(caller);
    exporter.showModal();
}
