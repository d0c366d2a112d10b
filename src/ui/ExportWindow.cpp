#include "ExportWindow.h"
#include "WindowLook.h"

#include "DialogFrame.h"
#include "HintLine.h"
#include "Pictures.h"
#include "ProposedValue.h"
#include "SpreadsheetExport.h"

#include "KeyFilters.h"

#include <common/AppContext.h>
#include <common/DateInterval.h>
#include <common/DateText.h>
#include <common/RecordFile.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <stdexcept>

ExportWindow::ExportWindow(ExportWindowConfig config, QWidget* parent)
    : SatelliteDialog(parent), m_config(std::move(config))
{
    if (!m_config.layout) throw std::logic_error("export window without a record layout");
    setWindowTitle(m_config.caption);
    setClientSize({862, 560});

    // Everything stands on one fixed panel in the middle of the window: the white heading band
    // with the pictures and the three picture buttons, the grid, and the hint line on its
    // slate-blue strip.
    QFrame* container = NewFramedPanel(this, QStringLiteral("panContainer"));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);

    QFrame* heading = NewFramedPanel(container, QStringLiteral("shpSfondo"));
    heading->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid white; }"));
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(8, 4, 8, 4);
    QLabel* logo = NewPicture(heading, QStringLiteral("imgLogo"), LogoPicture(180, 50));
    QLabel* hand = NewPicture(heading, QStringLiteral("icoHand"), IconPicture(Glyph::Spreadsheet, 40));
    headingLayout->addWidget(logo);
    headingLayout->addWidget(hand);
    headingLayout->addStretch(1);
    containerLayout->addWidget(heading);

    if (hasInterval()) containerLayout->addWidget(buildIntervalPanel(container));

    const int columns = static_cast<int>(m_config.columns.size());
    m_grid = new QTableWidget(m_config.emptyRows, columns + 1, container);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    const bool editable = std::any_of(m_config.columns.begin(), m_config.columns.end(),
                                      [](const ExportColumn& column) { return column.editable; });
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    QStringList titles{QStringLiteral("N.")};
    for (const ExportColumn& column : m_config.columns)
        titles << column.shownTitle();
    m_grid->setHorizontalHeaderLabels(titles);
    // Rows of one line at the grid's row height on alternating backgrounds; a value longer than its
    // column widens it (fitColumns) rather than wrapping onto a second line or ending in "…".
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setAlternatingRowColors(true);
    QHeaderView* rows = m_grid->verticalHeader();
    rows->setMinimumSectionSize(GridRowHeight);
    rows->setDefaultSectionSize(GridRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A value the user types into an editable cell is shown whole too.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) fitColumn(item->column(), m_grid->columnWidth(item->column()));
    });
    fitColumns();
    containerLayout->addWidget(m_grid, 1);

    QFrame* infoShape = NewFramedPanel(container, QStringLiteral("shpInfo"));
    auto* infoLayout = new QHBoxLayout(infoShape);
    m_info = new QLabel(QStringLiteral("Esportazione archivio in un foglio di calcolo."), infoShape);
    m_info->setObjectName(QStringLiteral("panInfo"));
    // A hint longer than the panel is wide goes on a second line rather than being cut.
    m_info->setWordWrap(true);
    infoLayout->addWidget(m_info);
    PaintStatusStrip(infoShape, StripFill::SlateBlue);
    containerLayout->addWidget(infoShape);

    struct Button
    {
        const char* name;
        Glyph glyph;
        QString hint;
        void (ExportWindow::*handler)();
    };
    const Button buttons[] = {
        {"cmdEsporta", Glyph::Spreadsheet, QStringLiteral("Esporta l'archivio in un foglio di calcolo."),
         &ExportWindow::cmdEsportaClick},
        {"cmdGuida", Glyph::Help, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."),
         &ExportWindow::cmdGuidaClick},
        {"cmdEsci", Glyph::Exit, QStringLiteral("Esci da questo ambiente di lavoro."),
         &ExportWindow::cmdEsciClick},
    };
    auto* hints = new HintLine(m_info);
    if (m_next)
        hints->setHint(m_next,
                       QStringLiteral("Visualizza il riepilogo delle fatture emesse nell'intervallo di "
                                      "tempo selezionato."));
    for (const Button& button : buttons) {
        QToolButton* picture = NewPictureButton(heading, QString::fromLatin1(button.name),
                                                QIcon(IconPicture(button.glyph, 48)), button.hint, 48);
        connect(picture, &QToolButton::clicked, this,
                [this, handler = button.handler] { (this->*handler)(); });
        hints->setHint(picture, button.hint);
        headingLayout->addWidget(picture);
    }
    m_export = heading->findChild<QToolButton*>(QStringLiteral("cmdEsporta"));
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(container), static_cast<QWidget*>(m_grid),
          m_grid->viewport(), static_cast<QWidget*>(infoShape), static_cast<QWidget*>(heading),
          static_cast<QWidget*>(logo), static_cast<QWidget*>(hand)})
        hints->addBackground(background);
    if (QWidget* interval = findChild<QWidget*>(QStringLiteral("bkgIntervallo")))
        hints->addBackground(interval);
    ApplyWindowLook(this, ExportWindowLook());
    setPlacement(Placement::ScreenCentre);
}

WindowLook ExportWindowLook()
{
    return {.clientSize = {862, 560},
            .backdrop = {},
            .panel = QStringLiteral("panContainer"),
            .panelSize = {837, 533},
            .fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)}},
            .rects = {}};
}

QWidget* ExportWindow::buildIntervalPanel(QWidget* parent)
{
    QFrame* panel = NewFramedPanel(parent, QStringLiteral("bkgIntervallo"));
    auto* grid = new QGridLayout(panel);
    QFont dateFont(QStringLiteral("Verdana"), 12);
    dateFont.setBold(true);
    auto dateEdit = [&](const char* name) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFont(dateFont);
        edit->setAlignment(Qt::AlignCenter);
        KeyFilter::of(edit).setTypingLimit(10);
        edit->setFixedWidth(150);
        // Digits and "/" only; Enter goes nowhere, the user presses the button. Full with the date
        // proposed or refused, it takes a date typed over the one shown (the filter drops Ctrl+A).
        InstallKeyFilter(edit, KeyFilterKind::DateChar);
        return edit;
    };
    auto caption = [&](const char* name, const QString& text) {
        return NewNamedLabel(panel, QString::fromLatin1(name), text);
    };
    m_start = dateEdit("txtDataInizio");
    m_end = dateEdit("txtDataFine");
    m_next = new QPushButton(QStringLiteral(">>  Visualizza riepilogo"), panel);
    m_next->setObjectName(QStringLiteral("btnAvanti"));
    m_next->setAutoDefault(false);
    connect(m_next, &QPushButton::clicked, this, [this] { btnAvantiClick(); });
    grid->addWidget(caption("lblCampo001", QStringLiteral("Data inizio intervallo:")), 0, 0);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(caption("lblCampo002", QStringLiteral("Data fine intervallo:")), 0, 2);
    grid->addWidget(m_end, 0, 3);
    grid->addWidget(m_next, 0, 4);
    grid->setColumnStretch(5, 1);
    return panel;
}

void ExportWindow::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    // Reading the archive may warn: the window is on screen first, so the warning comes over it.
    if (!event->spontaneous()) platform().afterShown(*this, [this] { FormShow(); });
}

void ExportWindow::FormShow()
{
    m_rows.clear();
    if (hasInterval()) {
        // Nothing is read until the user gives the interval; an export now writes the titles only.
        const QString today = DateToText(platform().today());
        ProposeValue(m_start, today);
        ProposeValue(m_end, today);
        m_read = true;
        m_designRows = true;
        m_export->setEnabled(true);
        showRows();
        m_start->setFocus();
        return;
    }
    readRows(m_config.filter);
}

bool ExportWindow::readRows(const RecordTest& accept)
{
    m_rows.clear();
    m_read = false;
    ExportRows read;
    try {
        read = ReadExportRows(AppContext::filePath(m_config.archiveFileName), *m_config.layout,
                              m_config.columns, accept);
    } catch (const ArchiveError& failure) {
        m_readFailure = failure.kind();
        m_designRows = true;
        showRows();
        m_export->setEnabled(false);
        platform().showBox(m_config.archiveFailureBox, ArchiveFailureText(failure));
        return false;
    }
    m_rows = std::move(read.rows);
    m_designRows = read.records == 0;
    m_numbers.resize(m_rows.size());
    std::iota(m_numbers.begin(), m_numbers.end(), 1);
    if (m_config.sortColumn >= 0) sortRows();
    m_read = true;
    m_export->setEnabled(true);
    showRows();
    if (read.skipped > 0) ShowWarningBox(SkippedExportText(read.skipped));
    return true;
}

void ExportWindow::btnAvantiClick()
{
    const IntervalCheck check = CheckTypedInterval(m_start->text(), m_end->text());
    if (!check.ok) {
        if (check.focus == IntervalField::Start) FocusRefused(m_start);
        if (check.focus == IntervalField::End) FocusRefused(m_end);
        platform().showBox(check.warning ? Platform::Box::Warning : Platform::Box::Plain, check.message);
        return;
    }
    const QString field = m_config.intervalDateField;
    readRows(
        [field, from = check.startDate, to = check.endDate,
         filter = m_config.filter](const Record& record) -> std::optional<bool> {
            if (const RecordVerdict verdict = JudgeRecord(filter, record); verdict != RecordVerdict::Taken)
                return verdict == RecordVerdict::LeftOut ? std::optional(false) : std::nullopt;
            const QDate date = ParseDateText(record.text(field));
            // Counted as unreadable by the reader: an invoice without a readable date is never
            // silently left out of the period.
            if (!date.isValid()) return std::nullopt;
            return from <= date && date <= to;
        });
}

void ExportWindow::showRows()
{
    m_filling = true;
    m_grid->clearContents();
    m_grid->setRowCount(m_designRows && m_rows.empty() ? m_config.emptyRows : static_cast<int>(m_rows.size()));
    const auto cell = [](const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    // The blank design rows take no typing: the export writes the archive's rows only, so a text
    // typed there would be lost while the export reports success.
    for (int row = static_cast<int>(m_rows.size()); row < m_grid->rowCount(); ++row)
        for (int column = 0; column < m_grid->columnCount(); ++column)
            m_grid->setItem(row, column, cell(QString(), false));
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        m_grid->setItem(row, 0, cell(QString::number(m_numbers[static_cast<size_t>(row)]), false));
        const QStringList& cells = m_rows[static_cast<size_t>(row)];
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column + 1,
                            cell(cells[column], m_config.columns[static_cast<size_t>(column)].editable));
    }
    m_filling = false;
    fitColumns();
}

int ExportWindow::tableWidth(int column) const
{
    return column == 0 ? GridNumberWidth : m_config.columns[static_cast<size_t>(column - 1)].shownWidth();
}

void ExportWindow::fitColumns()
{
    for (int column = 0; column < m_grid->columnCount(); ++column)
        fitColumn(column, tableWidth(column));
}

void ExportWindow::fitColumn(int column, int width)
{
    // The title as the header draws it, margins included.
    width = std::max(width, m_grid->horizontalHeader()->sectionSizeHint(column));
    // The widest value: found by its advance, then measured once as the grid draws a cell.
    const QFontMetrics metrics(m_grid->font());
    int widest = 0;
    int widestRow = -1;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        if (!item || item->text().isEmpty()) continue;
        const int advance = metrics.horizontalAdvance(item->text());
        if (advance > widest) {
            widest = advance;
            widestRow = row;
        }
    }
    if (widestRow >= 0) {
        QStyleOptionViewItem option;
        option.initFrom(m_grid->viewport());
        option.font = m_grid->font();
        const QSize cell =
            m_grid->itemDelegate()->sizeHint(option, m_grid->model()->index(widestRow, column));
        // The grid line takes the last pixel of the cell.
        width = std::max(width, cell.width() + (m_grid->showGrid() ? 1 : 0));
    }
    m_grid->setColumnWidth(column, width);
}

void ExportWindow::sortRows()
{
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto key = static_cast<qsizetype>(m_config.sortColumn);
    std::stable_sort(order.begin(), order.end(), [this, key](size_t a, size_t b) {
        return m_rows[a].value(key).compare(m_rows[b].value(key)) < 0;
    });
    std::vector<QStringList> rows;
    std::vector<int> numbers;
    for (const size_t index : order) {
        rows.push_back(std::move(m_rows[index]));
        numbers.push_back(m_numbers[index]);
    }
    m_rows = std::move(rows);
    m_numbers = std::move(numbers);
}

QStringList ExportWindow::shownRow(int row) const
{
    QStringList cells = m_rows[static_cast<size_t>(row)];
    for (size_t column = 0; column < m_config.columns.size(); ++column)
        if (m_config.columns[column].editable)
            if (const QTableWidgetItem* item = m_grid->item(row, static_cast<int>(column) + 1))
                cells[static_cast<qsizetype>(column)] = item->text();
    return cells;
}

std::vector<QStringList> ExportWindow::shownRows() const
{
    std::vector<QStringList> rows;
    rows.reserve(m_rows.size());
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        rows.push_back(shownRow(row));
    return rows;
}

void ExportWindow::cmdEsportaClick()
{
    if (!m_read) {
        // Writing now would give a file without the archive's records that looks complete.
        platform().showBox(m_config.archiveFailureBox, ArchiveFailureText(m_readFailure));
        return;
    }
    // The rows go to the file one at a time as it is written, so the export takes no more memory
    // however many rows the grid shows.
    ExportSpreadsheet(MakeExportSheet(m_config.sheetName, m_config.columns, static_cast<int>(m_rows.size()),
                                      [this](int row) { return shownRow(row); }),
                      m_config.fileName);
}

void ExportWindow::cmdGuidaClick()
{
    if (m_config.showHelp) m_config.showHelp(this, m_config.helpTitle, m_config.helpParagraphs);
}

QStringList YearExportHelpParagraphs(const QString& opening)
{
    return {
        opening,
        QStringLiteral(
            "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona "
            "del foglio di calcolo. Questa operazione crea in tempo reale un file in formato XLS "
            "contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
            "affermativamente al messaggio di domanda che appare."),
        QStringLiteral(
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
            "qualsiasi."),
    };
}
