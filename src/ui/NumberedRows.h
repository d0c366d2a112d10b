#pragma once

#include "CardEditor.h"
#include "DecimalField.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QFrame;

// The kind of widget a column of numbered rows is made of.
enum class RowWidget
{
    Edit,          // QLineEdit
    ComboEdit,     // editable QComboBox whose list never completes a typed text
    Label,         // QLabel (computed amounts)
    CheckBox,      // QCheckBox without text
    PictureButton, // QToolButton that is the column's icon, square, hand cursor (a row's picker)
    Number,        // QLabel with the row's number and a full stop: "1." .. "50."
};

// One column: every row gets a component named stem + two-digit row number (txtQuant07).
struct NumberedColumn
{
    NumberedColumn(QString stem, RowWidget kind = RowWidget::Edit, QString caption = {}, int width = 0,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QString field = {},
                   QString hint = {}, QIcon icon = {})
        : stem(std::move(stem)), kind(kind), caption(std::move(caption)), width(width), alignment(alignment),
          field(std::move(field)), hint(std::move(hint)), icon(std::move(icon))
    {
    }

    QString stem;
    RowWidget kind;
    QString caption; // above the column on every page; empty: none
    int width;       // pixels; 0 lets the column take the remaining width (unless sized by `whole`)
    Qt::Alignment alignment;
    QString field; // record field stem (Quant gives Quant07); empty when the column is not stored
    QString hint;  // written into the status line when the pointer enters (PictureButton, CheckBox)
    QIcon icon;    // PictureButton

    // Input of the column's edits, installed on every row: a key filter kind, and for number
    // columns the exit rule of a DecimalField (its key filter is the rule's). Chained onto the
    // description: NumberedColumn{...}.number(DecimalRule::normalize(2, {})).
    std::optional<KeyFilterKind> keys;
    std::optional<DecimalRule> rule;
    NumberedColumn& filter(KeyFilterKind kind)
    {
        keys = kind;
        return *this;
    }
    NumberedColumn& number(const DecimalRule& exitRule)
    {
        rule = exitRule;
        return *this;
    }
    // An Edit column as wide as the widest value of `form` (a FieldForm: "999999999999,99") in
    // its edits' own font, instead of a width in pixels, so that such a value shows whole; a Label
    // column at least its width and as wide as `form` itself in its labels' font.
    QString wholeForm;
    NumberedColumn& whole(QString form)
    {
        wholeForm = std::move(form);
        return *this;
    }
    // A value the window computes from the row's others (its amount), shown but never typed; a
    // Label column always is.
    bool computed = false;
    NumberedColumn& computedValue()
    {
        computed = true;
        return *this;
    }
};

struct RowPagesConfig
{
    int rows = 0;
    int rowsPerPage = 0;
    QString pageStem; // panLinee gives panLinee01 ..; the pages lie at the same spot
    std::vector<NumberedColumn> columns;
    // The first line of each page's grid is left to the window (a heading bar across the page);
    // the column captions and the rows come below it.
    bool headingLine = false;
    // Pixels from the top of one row to the top of the next, every component centred in its row's
    // line; 0: the rows as close as their components allow.
    int rowPitch = 0;
};

// The numbered rows of a document editor: rows x columns of components generated from one
// column description, `rowsPerPage` rows on each of the named page panels, of which one is shown
// at a time. Components are created once, when the rows are built, and handed out as typed
// pointers by (column, row): a window resolves a column's index from its stem once (`columnOf`)
// and keeps it, so no numbered component is ever searched by name. The (stem, row) forms look the
// stem up in an index made when built, for code that runs once.
//
// Rows and pages are 1-based. A stem, row or page that does not exist is a programming error
// (std::logic_error).
class NumberedRows
{
public:
    // Builds the pages inside `area` (which must not have a layout yet), page 1 shown.
    NumberedRows(QWidget* area, RowPagesConfig config);

    int rowCount() const { return m_config.rows; }
    int rowsPerPage() const { return m_config.rowsPerPage; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const RowPagesConfig& config() const { return m_config; }

    // The index of the column of `stem`, in the order of the description.
    int columnOf(const QString& stem) const;
    // The component of `column` in `row`.
    QWidget* widget(int column, int row) const;
    QWidget* widget(const QString& stem, int row) const { return widget(columnOf(stem), row); }
    template <class W> W* at(int column, int row) const
    {
        W* typed = qobject_cast<W*>(widget(column, row));
        if (!typed)
            throw std::logic_error("numbered component of another kind: " +
                                   m_config.columns[static_cast<size_t>(column)].stem.toStdString());
        return typed;
    }
    template <class W> W* at(const QString& stem, int row) const { return at<W>(columnOf(stem), row); }
    // Every component of a column, row 1 first.
    const std::vector<QWidget*>& column(int column) const;
    const std::vector<QWidget*>& column(const QString& stem) const { return column(columnOf(stem)); }
    // The component names of a column: stem01 .. stemNN.
    QStringList names(const QString& stem) const;
    // The text of the component (edits, combo edits, labels).
    QString text(int column, int row) const;
    QString text(const QString& stem, int row) const { return text(columnOf(stem), row); }
    void setText(int column, int row, const QString& text) const;
    void setText(const QString& stem, int row, const QString& text) const { setText(columnOf(stem), row, text); }

    // Pages.
    int pageOfRow(int row) const;
    int firstRowOf(int page) const;
    int lastRowOf(int page) const;
    QFrame* page(int page) const;
    // Shows page p and hides the others, in page order. Nothing else: the page buttons and labels
    // belong to the window.
    void showPage(int page) const;
    // The page shown; 0 when every page is hidden.
    int currentPage() const;

    // Calls handler(row) when the signal of the column's component in that row is emitted.
    template <class W, typename Signal>
    void bind(const QString& stem, Signal signal, std::function<void(int)> handler) const
    {
        const int c = columnOf(stem);
        for (int row = 1; row <= rowCount(); ++row)
            QObject::connect(at<W>(c, row), signal, at<W>(c, row), [handler, row] { handler(row); });
    }
    // The row a component of these rows is in, and its stem; row 0 for any other component.
    std::pair<QString, int> locate(const QWidget* component) const;

    // Record fields: a stored column's component and field stems map one to the other.
    QString fieldStem(const QString& componentStem) const; // empty when not stored
    QString componentStem(const QString& fieldStem) const; // empty when no column has it
    // The card bindings of every stored column, row by row within a column (txtQuant01 <-> Quant01).
    std::vector<CardField> cardFields() const;
    // The stored columns as the rows of the record: what the card editor compares and merges line
    // by line, and names by column caption and row.
    RecordRows recordRows() const;
    // The hints of the columns that have one, one per row.
    std::vector<ControlHint> hints() const;

private:
    void checkRow(int row) const;
    QWidget* makeComponent(const NumberedColumn& column, int row, QWidget* parent) const;

    RowPagesConfig m_config;
    std::vector<QFrame*> m_pages;
    std::vector<std::vector<QWidget*>> m_columns;       // [column][row - 1]
    QHash<QString, int> m_columnOf;                     // stem -> column
    QHash<const QWidget*, std::pair<int, int>> m_where; // component -> (column, row)
};
