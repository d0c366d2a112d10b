#include "WholeLines.h"

#include <common/TextHelpers.h>

#include <QApplication>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Sizes every item for the longest line of the list. The font is fixed-pitch and control
// characters are drawn as blanks, so the line with the most characters is the widest one: it is
// found by counting, without measuring each line, and measured once, as the style measures any
// item, margins included.
class WholeLineDelegate : public QStyledItemDelegate
{
public:
    explicit WholeLineDelegate(QListView* list) : QStyledItemDelegate(list), m_model(list->model())
    {
        // Every change of the lines may change the longest; it is looked for again when the list
        // next lays out its items (the view lays out after the change, never during it).
        const auto forget = [this] { m_known = false; };
        connect(m_model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(m_model, &QAbstractItemModel::dataChanged, this, forget);
        connect(m_model, &QAbstractItemModel::modelReset, this, forget);
    }

    // A control character in a line (written into a field by another program) is drawn as a
    // blank: drawn as it is, a TAB would reach the next tab stop and a line break would start a
    // second line, and the line would no longer be as wide as its characters count.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.userType() == QMetaType::QString) return BlankControls(value.toString());
        return QStyledItemDelegate::displayText(value, locale);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text = longestLine();
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
    }

    void setLongestLine(const QString& longest)
    {
        m_longest = BlankControls(longest);
        m_known = true;
    }

private:
    const QString& longestLine() const
    {
        if (m_known) return m_longest;
        m_longest.clear();
        const int rows = m_model->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QString line = m_model->index(row, 0).data(Qt::DisplayRole).toString();
            if (line.size() > m_longest.size()) m_longest = line;
        }
        m_longest = BlankControls(m_longest);
        m_known = true;
        return m_longest;
    }

    QAbstractItemModel* m_model;
    mutable QString m_longest;
    mutable bool m_known = false;
};

} // namespace

void ShowLinesWhole(QListView* list)
{
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setItemDelegate(new WholeLineDelegate(list));
}

void SetLongestLine(QListView* list, const QString& longest)
{
    if (auto* delegate = dynamic_cast<WholeLineDelegate*>(list->itemDelegate()))
        delegate->setLongestLine(longest);
}
