#include "ExportWindow.h"
#include "WindowLook.h"

#include "ExportRowsModel.h"
#include "WidestText.h"

#include "DialogFrame.h"
#include "HintLine.h"
#include "Pictures.h"
#include "ProposedValue.h"
#include "SpreadsheetExport.h"
#include "SteppedRead.h"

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
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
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
    heading->setStyleSheet(
        QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid white; }"));
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(8, 4, 8, 4);
    QLabel* logo = NewPicture(heading, QStringLiteral("imgLogo"), LogoPicture(180, 50));
    QLabel* hand = NewPicture(heading, QStringLiteral("icoHand"), IconPicture(Glyph::Spreadsheet, 40));
    headingLayout->addWidget(logo);
    headingLayout->addWidget(hand);
    headingLayout->addStretch(1);
    containerLayout->addWidget(heading);

    if (hasInterval()) containerLayout->addWidget(buildIntervalPanel(container));

    m_grid = new QTableView(container);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_model = new ExportRowsModel(m_config.columns, *m_config.layout, m_grid);
    m_model->showBlank(m_config.emptyRows);
    m_grid->setModel(m_model);
    const bool editable = std::any_of(m_config.columns.begin(), m_config.columns.end(),
                                      [](const ExportColumn& column) { return column.editable; });
    m_grid->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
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
    m_model->setEditedHandler([this](const QModelIndex& cell) {
        fitColumn(cell.column(), m_grid->columnWidth(cell.column()), cell.row());
    });
    fitColumns();
    containerLayout->addWidget(m_grid, 1);

    QFrame* infoShape = NewFramedPanel(container, QStringLiteral("shpInfo"));
    auto* infoLayout = new QHBoxLayout(infoShape);
    m_info = new QLabel(QStringLiteral("Esportazione archivio in un foglio di calcolo."), infoShape);
    m_info->setObjectName(QStringLiteral("panInfo"));
    // A hint longer than the panel is wide goes on a second line rather than being cut.
    m_info->setWordWrap(true);
    infoLayout->addWidget(m_info, 1);
    // How far a read got, beside the hint, while it runs.
    m_progress = NewReadProgress(infoShape);
    infoLayout->addWidget(m_progress);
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
    if (hasInterval()) {
        // Nothing is read until the user gives the interval; an export now writes the titles only.
        const QString today = DateToText(platform().today());
        ProposeValue(m_start, today);
        ProposeValue(m_end, today);
        m_read = true;
        m_export->setEnabled(true);
        showBlankRows();
        m_start->setFocus();
        return;
    }
    readRows(m_config.filter);
}

void ExportWindow::showBlankRows()
{
    m_model->showBlank(m_config.emptyRows);
    m_widest.clear();
    fitColumns();
}

namespace {

// The values of the sort column of the rows read, one after another in one text.
class SortKeys
{
public:
    void add(const QString& key)
    {
        m_text += key;
        m_ends.push_back(m_text.size());
    }
    // The rows in the order of their keys, compared as code values; equal keys keep their order.
    std::vector<int> order() const
    {
        std::vector<int> rows(m_ends.size());
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(),
                         [this](int a, int b) { return key(a).compare(key(b)) < 0; });
        return rows;
    }

private:
    QStringView key(int row) const
    {
        const qsizetype start = row > 0 ? m_ends[size_t(row - 1)] : 0;
        return QStringView(m_text).mid(start, m_ends[size_t(row)] - start);
    }

    QString m_text;
    std::vector<qsizetype> m_ends;
};

} // namespace

bool ExportWindow::readRows(const RecordTest& accept)
{
    if (m_stepped.running()) return false; // one read at a time
    m_read = false;
    // The widest value of each column is found as the records are read, measuring only the values
    // that may be wider than their column: the rows are never all held to be measured after.
    const int columns = m_model->columnCount();
    const int margins = cellMargins();
    std::vector<WidestText> widest;
    widest.reserve(size_t(columns));
    for (int column = 0; column < columns; ++column)
        widest.emplace_back(
            m_grid->font(),
            std::max(tableWidth(column), m_grid->horizontalHeader()->sectionSizeHint(column)) - margins);
    SortKeys keys;
    int taken = 0;
    ExportRecords read;
    try {
        ExportReading reading(
            AppContext::filePath(m_config.archiveFileName), *m_config.layout, m_config.columns, accept,
            [&](const ExportRow& row) {
                // A value's width is told from its stored bytes: a cell too short to be the
                // widest, or the same as the cell before, is not even decoded.
                char digits[16];
                const char* const number = std::to_chars(digits, digits + 16, taken + 1).ptr;
                widest[0].offerStored(QByteArrayView(digits, number - digits), taken,
                                      [&] { return QString::number(taken + 1); });
                for (int column = 1; column < columns; ++column) {
                    WidestText& values = widest[size_t(column)];
                    const auto cell = size_t(column - 1);
                    // Most cells are told too short by their length byte alone.
                    if (const int length = row.storedLength(cell); length >= 0 && values.outOfReach(length))
                        continue;
                    if (const std::optional<QByteArrayView> stored = row.storedCell(cell))
                        values.offerStored(*stored, taken, [&] { return row.cell(cell); });
                    else if (!values.outOfReach(row.longestCell(cell)))
                        values.offer(row.cell(cell), taken);
                }
                if (m_config.sortColumn >= 0) keys.add(row.cell(size_t(m_config.sortColumn)));
                ++taken;
            });
        // A read of more than a step hands the event loop its turn between steps: the window is
        // drawn, shows how far the read got and answers its exit icon, which ends the read.
        m_export->setEnabled(false);
        if (m_next) m_next->setEnabled(false);
        const SteppedRead::Outcome outcome = m_stepped.run(
            *this, *m_progress, [&reading](std::chrono::milliseconds budget) { return reading.step(budget); },
            [&reading] { return reading.through(); }, reading.total());
        if (outcome == SteppedRead::Outcome::Gone) return false; // the reading's readers stop as it goes
        endReading();
        if (outcome == SteppedRead::Outcome::Stopped) {
            // The window closes: what was read so far goes with the reading.
            showBlankRows();
            return false;
        }
        read = reading.result();
    } catch (const ArchiveError& failure) {
        endReading();
        m_readFailure = failure.kind();
        showBlankRows();
        m_export->setEnabled(false);
        platform().showBox(m_config.archiveFailureBox, ArchiveFailureText(failure));
        return false;
    }
    if (read.records == 0) {
        showBlankRows();
    } else {
        // "N." is each record's place in file order, numbered before the rows are sorted.
        std::vector<int> order;
        if (m_config.sortColumn >= 0) order = keys.order();
        keys = {};
        // Of values equally wide, the one in the row shown first, as the grid would find it.
        std::vector<int> rowOf;
        if (!order.empty()) {
            rowOf.resize(order.size());
            for (size_t row = 0; row < order.size(); ++row)
                rowOf[size_t(order[row])] = int(row);
        }
        m_widest.assign(size_t(columns), -1);
        for (int column = 0; column < columns; ++column)
            for (const int record : widest[size_t(column)].tags()) {
                const int row = rowOf.empty() ? record : rowOf[size_t(record)];
                int& first = m_widest[size_t(column)];
                if (first < 0 || row < first) first = row;
            }
        m_model->showRecords(std::move(read.taken), std::move(order));
        fitColumns();
    }
    m_read = true;
    m_export->setEnabled(true);
    if (read.skipped > 0) ShowWarningBox(SkippedExportText(read.skipped));
    return true;
}

void ExportWindow::endReading()
{
    if (m_next) m_next->setEnabled(true);
}

void ExportWindow::done(int result)
{
    m_stepped.stop();
    SatelliteDialog::done(result);
}

void ExportWindow::btnAvantiClick()
{
    if (m_stepped.running()) return;
    const IntervalCheck check = CheckTypedInterval(m_start->text(), m_end->text());
    if (!check.ok) {
        if (check.focus == IntervalField::Start) FocusRefused(m_start);
        if (check.focus == IntervalField::End) FocusRefused(m_end);
        platform().showBox(check.warning ? Platform::Box::Warning : Platform::Box::Plain, check.message);
        return;
    }
    const QString field = m_config.intervalDateField;
    readRows([field, from = check.startDate, to = check.endDate,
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

int ExportWindow::tableWidth(int column) const
{
    return column == 0 ? GridNumberWidth : m_config.columns[static_cast<size_t>(column - 1)].shownWidth();
}

int ExportWindow::cellMargins() const
{
    QStyleOptionViewItem option;
    option.initFrom(m_grid->viewport());
    option.font = m_grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("0");
    const QSize cell = m_grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_grid);
    // Two pixels more for the rounding of a text's advance against its layout.
    return cell.width() - option.fontMetrics.horizontalAdvance(option.text) + (m_grid->showGrid() ? 1 : 0) +
           2;
}

void ExportWindow::fitColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        fitColumn(column, tableWidth(column), m_widest.empty() ? -1 : m_widest[size_t(column)]);
}

void ExportWindow::fitColumn(int column, int width, int row)
{
    // The title as the header draws it, margins included.
    width = std::max(width, m_grid->horizontalHeader()->sectionSizeHint(column));
    // The value measured as the grid draws its cell.
    if (row >= 0) {
        QStyleOptionViewItem option;
        option.initFrom(m_grid->viewport());
        option.font = m_grid->font();
        const QSize cell = m_grid->itemDelegate()->sizeHint(option, m_model->index(row, column));
        // The grid line takes the last pixel of the cell.
        width = std::max(width, cell.width() + (m_grid->showGrid() ? 1 : 0));
    }
    m_grid->setColumnWidth(column, width);
}

int ExportWindow::rowCount() const
{
    return m_model->recordRows();
}

QStringList ExportWindow::row(int row) const
{
    return m_model->readRow(row);
}

QStringList ExportWindow::shownRow(int row) const
{
    return m_model->shownRow(row);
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
    ExportSpreadsheet(MakeExportSheet(m_config.sheetName, m_config.columns, rowCount(),
                                      [this](int row) {
                                          try {
                                              return shownRow(row);
                                          } catch (const std::runtime_error& failure) {
                                              // The copy of the rows read cannot be read back.
                                              throw SpreadsheetError(failure.what());
                                          }
                                      }),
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
