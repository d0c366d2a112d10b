/*
 * Builds rows of generated widgets over page frames stacked in one place, then answers lookups on
 * them. The constructor checks the description, makes each component through makeComponent and
 * fills the indexes: stem to column, column and row to widget, and widget back to its column and
 * row. The later methods are const and read those indexes or the stored description; setText and
 * showPage change the widgets, not the indexes. A row, column or page number used for a lookup is
 * tested first and throws when it is out of range, while firstRowOf and lastRowOf are plain
 * arithmetic.
 */
#include "NumberedRows.h"

#include "EditText.h"
#include "FieldWidth.h"
#include "FittedLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include <common/RecordLayout.h>

NumberedRows::NumberedRows(QWidget* area, RowPagesConfig config) : m_config(std::move(config))
{
    // Both counts are tested before the remainder, which would otherwise divide by zero. 50 rows
    // at 10 a page pass and give 5 pages; 45 at 10 throw. Whole pages are what lets the loops
    // below run to lastRowOf without a limit at the last row.
    if (m_config.rows <= 0 || m_config.rowsPerPage <= 0 || m_config.rows % m_config.rowsPerPage != 0)
        throw std::logic_error("numbered rows: the rows must fill whole pages");
    // Qt keeps the layout a widget already has, so the stack made below would not be installed and
    // the pages would not be arranged.
    if (area->layout()) throw std::logic_error("numbered rows: the page area already has a layout");
    // The index is filled while it is tested, so a repeated stem is caught at its second column.
    // Stems must differ because they make both the object names and the keys of m_columnOf.
    for (size_t c = 0; c < m_config.columns.size(); ++c) {
        const QString& stem = m_config.columns[c].stem;
        if (stem.isEmpty() || m_columnOf.contains(stem))
            throw std::logic_error("numbered rows: empty or repeated stem " + stem.toStdString());
        m_columnOf.insert(stem, static_cast<int>(c));
        // makeComponent casts a column with a whole form to QLineEdit unless it is a label;
        // refusing the other kinds here keeps that cast valid.
        if (const NumberedColumn& column = m_config.columns[c];
            !column.wholeForm.isEmpty() && column.kind != RowWidget::Edit && column.kind != RowWidget::Label)
            throw std::logic_error("numbered rows: only an edit or label column is sized by its whole value");
    }

    // Every page in the same grid cell: hidden pages take no room, so the page shown stands where
    // the others would.
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    m_columns.resize(m_config.columns.size());
    const int pages = m_config.rows / m_config.rowsPerPage;
    const int captionLine = m_config.headingLine ? 1 : 0;
    // Rows whose every column has its own width stand in the middle of the area, as wide as they
    // are; otherwise the columns without one share the area's width.
    const bool stretched = std::ranges::any_of(m_config.columns, [](const NumberedColumn& column) {
        return column.width == 0 && column.wholeForm.isEmpty();
    });
    for (int p = 1; p <= pages; ++p) {
        auto* page = new QFrame(area);
        page->setObjectName(NumberedName(m_config.pageStem, p));
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        for (size_t c = 0; c < m_config.columns.size(); ++c) {
            const NumberedColumn& column = m_config.columns[c];
            if (!column.caption.isEmpty()) {
                auto* caption = new QLabel(column.caption, page);
                caption->setAlignment(column.alignment);
                grid->addWidget(caption, captionLine, static_cast<int>(c));
            }
            // The same test as for `stretched`: columns without a width of their own share what
            // the others leave.
            if (column.width == 0 && column.wholeForm.isEmpty())
                grid->setColumnStretch(static_cast<int>(c), 1);
        }
        for (int row = firstRowOf(p); row <= lastRowOf(p); ++row) {
            for (size_t c = 0; c < m_config.columns.size(); ++c) {
                const NumberedColumn& column = m_config.columns[c];
                // Made row by row, across the columns, because Qt's default tab order follows
                // creation: Tab goes along a row before it goes down.
                QWidget* component = makeComponent(column, row, page);
                if (column.kind == RowWidget::CheckBox) {
                    // A check box is only its box: it stands at its column's place within the
                    // column's width, and the rest of the cell is bare.
                    grid->setColumnMinimumWidth(static_cast<int>(c), column.width);
                    grid->addWidget(component, captionLine + row - firstRowOf(p) + 1, static_cast<int>(c),
                                    column.alignment);
                } else {
                    grid->addWidget(component, captionLine + row - firstRowOf(p) + 1, static_cast<int>(c));
                }
                // Rows rise by one across all pages, so row r lands at index r - 1, where widget()
                // looks for it.
                m_columns[c].push_back(component);
                m_where.insert(component, {static_cast<int>(c), row});
            }
        }
        if (m_config.rowPitch > 0) {
            // The pitch is the lines' height alone, with no spacing between them.
            grid->setVerticalSpacing(0);
            // A minimum height: a component taller than the pitch still makes its line higher.
            for (int line = 1; line <= m_config.rowsPerPage; ++line)
                grid->setRowMinimumHeight(captionLine + line, m_config.rowPitch);
        }
        // The first line after the rows takes the spare height; without it the rows would spread
        // out over a tall page.
        grid->setRowStretch(captionLine + m_config.rowsPerPage + 1, 1);
        stack->addWidget(page, 0, 0, stretched ? Qt::Alignment() : Qt::AlignHCenter);
        // Hidden explicitly, pages 2 and up stay hidden when the area itself is shown, and
        // currentPage relies on that flag.
        page->setVisible(p == 1);
        m_pages.push_back(page);
    }
}

// Makes the widget of the column's kind, then applies what the kinds share in order: name, width,
// input rules. The parent owns the result. A kind added to RowWidget needs a case here, because
// `component` is still null after a switch that matched nothing.
QWidget* NumberedRows::makeComponent(const NumberedColumn& column, int row, QWidget* parent) const
{
    QWidget* component = nullptr;
    switch (column.kind) {
    case RowWidget::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(column.alignment);
        component = edit;
        break;
    }
    case RowWidget::ComboEdit: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Otherwise Enter would add the typed text to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The list helps typing but never finishes a value on its own.
        combo->setCompleter(nullptr);
        combo->lineEdit()->setAlignment(column.alignment);
        combo->setEditText(QString());
        component = combo;
        break;
    }
    case RowWidget::Label: {
        // A computed amount, whole in its room however long: smaller where it needs to be.
        auto* label = new FittedLabel(QString(), column.wholeForm, parent);
        // Keeps a text that looks like markup from being rendered as such.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(column.alignment);
        label->setFrameShape(QFrame::StyledPanel);
        component = label;
        break;
    }
    case RowWidget::Number: {
        auto* label = new QLabel(QString::number(row) + QLatin1Char('.'), parent);
        label->setAlignment(column.alignment);
        component = label;
        break;
    }
    case RowWidget::CheckBox:
        component = new QCheckBox(parent);
        // Held to its own size, so the cell's bare part does not react to clicks.
        component->setFixedSize(component->sizeHint());
        break;
    case RowWidget::PictureButton: {
        // The picture is the button: a square as wide as the column.
        auto* button = new QToolButton(parent);
        button->setIcon(column.icon);
        button->setIconSize(QSize(column.width, column.width));
        // Only the height is set here; the shared width step below completes the square.
        button->setFixedHeight(column.width);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // A click leaves the focus in the field being edited, and Tab passes the button by.
        button->setFocusPolicy(Qt::NoFocus);
        component = button;
        break;
    }
    }
    component->setObjectName(NumberedName(column.stem, row));
    // A check box gets no width here, since the constructor gives the width to its grid column
    // instead.
    if (!column.wholeForm.isEmpty() && column.kind == RowWidget::Label)
        component->setMinimumWidth(column.width); // the stated width, or what the form needs
    else if (!column.wholeForm.isEmpty())
        FitWidestValue(static_cast<QLineEdit*>(component), column.wholeForm, FieldFit::Exactly);
    else if (column.width > 0 && column.kind != RowWidget::CheckBox)
        component->setFixedWidth(column.width);
    if (column.rule) DecimalField::install(component, *column.rule);
    if (column.keys) KeyFilter::of(component).setKind(*column.keys);
    return component;
}

int NumberedRows::columnOf(const QString& stem) const
{
    const auto found = m_columnOf.constFind(stem);
    if (found == m_columnOf.constEnd()) throw std::logic_error("numbered rows: no column " + stem.toStdString());
    return *found;
}

void NumberedRows::checkRow(int row) const
{
    if (row < 1 || row > m_config.rows)
        throw std::logic_error("numbered rows: no row " + std::to_string(row));
}

QWidget* NumberedRows::widget(int column, int row) const
{
    checkRow(row);
    // The parameter hides the method of the same name, hence `this->`. The row is tested before
    // this and the column inside the call.
    return this->column(column)[static_cast<size_t>(row - 1)];
}

const std::vector<QWidget*>& NumberedRows::column(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        throw std::logic_error("numbered rows: no column " + std::to_string(column));
    return m_columns[static_cast<size_t>(column)];
}

QStringList NumberedRows::names(const QString& stem) const
{
    // Called for its throw on an unknown stem; the index is not needed.
    columnOf(stem);
    QStringList result;
    for (int row = 1; row <= m_config.rows; ++row)
        result << NumberedName(stem, row);
    return result;
}

QString NumberedRows::text(int column, int row) const
{
    return EditText(widget(column, row));
}

void NumberedRows::setText(int column, int row, const QString& text) const
{
    SetEditText(widget(column, row), text);
}

int NumberedRows::pageOfRow(int row) const
{
    checkRow(row);
    // Integer division: at 10 rows a page, row 10 gives 9 / 10 + 1 = 1 and row 11 gives 10 / 10 +
    // 1 = 2.
    return (row - 1) / m_config.rowsPerPage + 1;
}

int NumberedRows::firstRowOf(int page) const
{
    // The page is not tested, as the constructor calls this before the pages are stored. At 10
    // rows a page, page 2 runs from 11 to 20.
    return (page - 1) * m_config.rowsPerPage + 1;
}

int NumberedRows::lastRowOf(int page) const
{
    return page * m_config.rowsPerPage;
}

QFrame* NumberedRows::page(int page) const
{
    if (page < 1 || page > pageCount())
        throw std::logic_error("numbered rows: no page " + std::to_string(page));
    return m_pages[static_cast<size_t>(page - 1)];
}

void NumberedRows::showPage(int shown) const
{
    page(shown); // checks the number before any page changes
    for (int p = 1; p <= pageCount(); ++p)
        page(p)->setVisible(p == shown);
}

int NumberedRows::currentPage() const
{
    // isHidden rather than isVisible: the latter is false for every page while the window is not
    // on screen yet.
    for (int p = 1; p <= pageCount(); ++p)
        if (!page(p)->isHidden()) return p;
    return 0;
}

std::pair<QString, int> NumberedRows::locate(const QWidget* component) const
{
    // The pointer serves as a key and is not followed, so null or a foreign widget simply gives
    // row 0.
    const auto found = m_where.constFind(component);
    if (found == m_where.constEnd()) return {QString(), 0};
    return {m_config.columns[static_cast<size_t>(found->first)].stem, found->second};
}

QString NumberedRows::fieldStem(const QString& componentStem) const
{
    return m_config.columns[static_cast<size_t>(columnOf(componentStem))].field;
}

QString NumberedRows::componentStem(const QString& fieldStem) const
{
    // Columns that are not stored have an empty field, so an empty stem would match the first of
    // them.
    if (fieldStem.isEmpty()) return QString();
    // Field stems are not tested for repeats; the first column that has one wins.
    for (const NumberedColumn& column : m_config.columns)
        if (column.field == fieldStem) return column.stem;
    return QString();
}

std::vector<CardField> NumberedRows::cardFields() const
{
    std::vector<CardField> result;
    for (const NumberedColumn& column : m_config.columns) {
        if (column.field.isEmpty()) continue;
        for (int row = 1; row <= m_config.rows; ++row)
            result.push_back({NumberedName(column.stem, row), NumberedName(column.field, row)});
    }
    return result;
}

RecordRows NumberedRows::recordRows() const
{
    RecordRows rows;
    rows.count = m_config.rows;
    for (const NumberedColumn& column : m_config.columns)
        if (!column.field.isEmpty())
            rows.columns.push_back(
                {column.field, column.caption, column.computed || column.kind == RowWidget::Label});
    return rows;
}

std::vector<ControlHint> NumberedRows::hints() const
{
    std::vector<ControlHint> result;
    for (const NumberedColumn& column : m_config.columns) {
        if (column.hint.isEmpty()) continue;
        for (int row = 1; row <= m_config.rows; ++row)
            result.push_back({NumberedName(column.stem, row), column.hint});
    }
    return result;
}
