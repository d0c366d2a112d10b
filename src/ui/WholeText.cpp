#include "WholeText.h"

#include "ToolTips.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace {

// The edit's own margin on each side of its text.
constexpr int SideMargin = 2;

// Where a line edit lays its text out: the style's contents rectangle less the text margins.
QRect textRect(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins());
}

// The room for the text inside a line edit, as the edit lays its text out: its text rectangle
// less the edit's own margin on each side and a pixel for the cursor after the text. The
// glyphs' overhangs are the text's to measure (DrawnWidth).
int textRoom(const QLineEdit* edit)
{
    return textRect(edit).width() - 2 * SideMargin - 1;
}

// The ellipsis at the right end of an edit whose text is cut: drawn over the edit's ground, so
// that what shows of the text, its start, never reads as a whole value.
class CutMark : public QWidget
{
public:
    explicit CutMark(QLineEdit* edit) : QWidget(edit), m_edit(edit)
    {
        setObjectName(QStringLiteral("cutMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    // Covers the text from the end of the last character that leaves room for the ellipsis, so
    // no part of a glyph shows beside it.
    void place()
    {
        const QRect room = textRect(m_edit);
        const QFontMetrics metrics(m_edit->font());
        const QString text = m_edit->displayText();
        const QString elided = metrics.elidedText(text, Qt::ElideRight, room.width() - 2 * SideMargin);
        const QStringView kept =
            elided.endsWith(Ellipsis) ? QStringView(elided).chopped(1) : QStringView(elided);
        // The edit lays a text scrolled to its start from its margin on.
        const int left = room.left() + SideMargin + metrics.horizontalAdvance(kept.toString());
        setGeometry(left, room.top(), room.right() + 1 - left, room.height());
    }

    static constexpr QChar Ellipsis{0x2026};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         m_edit->palette().brush(m_edit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                 QPalette::Base));
        painter.setFont(m_edit->font());
        painter.setPen(m_edit->palette().color(m_edit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::Text));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QString(Ellipsis));
    }

private:
    QLineEdit* m_edit;
};

// The place of a fitted edit in its layout. While the edit's text is drawn in a smaller font the
// layout is told the sizes the edit had in its own font, so that neither the edit nor anything
// laid out with it moves or changes size with the value it shows.
class SteadyItem : public QWidgetItem
{
public:
    using QWidgetItem::QWidgetItem;

    // Takes the sizes the layout sees now as the ones it keeps seeing, until released.
    void hold()
    {
        m_held = !isEmpty();
        if (!m_held) return; // a hidden edit has no sizes to keep; it is measured again when shown
        m_hint = QWidgetItem::sizeHint();
        m_minimum = QWidgetItem::minimumSize();
        m_maximum = QWidgetItem::maximumSize();
    }
    void release() { m_held = false; }

    QSize sizeHint() const override { return shows() ? m_hint : QWidgetItem::sizeHint(); }
    QSize minimumSize() const override { return shows() ? m_minimum : QWidgetItem::minimumSize(); }
    QSize maximumSize() const override { return shows() ? m_maximum : QWidgetItem::maximumSize(); }

private:
    bool shows() const { return m_held && !isEmpty(); }

    bool m_held = false;
    QSize m_hint;
    QSize m_minimum;
    QSize m_maximum;
};

// The steady item of `edit` in `layout` or a layout inside it, put in the place of the item the
// layout made for it; nullptr where the edit has no place there (placed by hand, in a combo).
SteadyItem* steadyItemIn(QLayout* layout, QLineEdit* edit)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (QLayout* inner = item->layout()) {
            if (SteadyItem* found = steadyItemIn(inner, edit)) return found;
            continue;
        }
        if (item->widget() != edit) continue;
        if (auto* steady = dynamic_cast<SteadyItem*>(item)) return steady;
        auto* steady = new SteadyItem(edit);
        steady->setAlignment(item->alignment());
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            delete grid->takeAt(index);
            grid->addItem(steady, row, column, rows, columns, steady->alignment());
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            const int stretch = box->stretch(index);
            delete box->takeAt(index);
            box->insertItem(index, steady);
            box->setStretch(index, stretch);
        } else {
            delete steady; // a layout whose places the fit cannot copy keeps its own item
            return nullptr;
        }
        return steady;
    }
    return nullptr;
}

SteadyItem* steadyItemOf(QLineEdit* edit)
{
    QWidget* parent = edit->parentWidget();
    return parent && parent->layout() ? steadyItemIn(parent->layout(), edit) : nullptr;
}

// Kept by the edit: its own font, and the smaller one it shows while its text needs it.
class WholeTextFit : public QObject
{
public:
    explicit WholeTextFit(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        takeOwnFont();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            refit();
            // A value the program writes into a field the user is not in shows from its start.
            if (m_cut && !m_edit->hasFocus()) m_edit->setCursorPosition(0);
            markCut();
        });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { markCut(); });
        refit();
    }

    QFont own() const { return m_own; }
    bool showsOwnFont() const { return !m_applying && !(m_shrunk && m_edit->font() == m_applied); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
            // A font the window gives becomes the edit's own; the fit's own change is not one.
            if (showsOwnFont()) {
                takeOwnFont();
                refit();
            }
            break;
        case QEvent::StyleChange:
        case QEvent::Show:
            // The sizes the layout keeps are measured again, in the edit's own font.
            if (m_shrunk) apply(std::nullopt);
            refit();
            markCut();
            break;
        case QEvent::Resize:
            refit();
            markCut();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            markCut();
            break;
        case QEvent::ToolTip:
            // A text cut even at the readable size is whole in the tooltip.
            if (m_cut) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   WholeToolTip(m_edit->displayText(), m_edit), m_edit);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void takeOwnFont()
    {
        if (m_shrunk)
            if (SteadyItem* item = steadyItemOf(m_edit)) item->release();
        m_own = m_edit->font();
        m_ownSet = m_edit->testAttribute(Qt::WA_SetFont);
        m_shrunk = false;
    }

    void refit()
    {
        const QString text = m_edit->displayText();
        const int room = textRoom(m_edit);
        if (DrawnWidth(m_own, text) <= room) {
            if (m_shrunk) apply(std::nullopt);
            m_cut = false;
            return;
        }
        const QFont smaller = ScreenFontFitting(m_own, text, room);
        if (!m_shrunk || smaller != m_applied) apply(smaller);
        m_cut = DrawnWidth(smaller, text) > room;
    }

    // A text cut even at the readable size shows its start, and so its sign, in a field the user
    // is not in, and ends in an ellipsis there. In the field the user is in, it scrolls with the
    // cursor as in any edit.
    void markCut()
    {
        const bool marked = m_cut && !m_edit->hasFocus() && m_edit->cursorPosition() == 0;
        if (!marked) {
            if (m_mark) m_mark->hide();
            return;
        }
        if (!m_mark) m_mark = new CutMark(m_edit);
        m_mark->place();
        m_mark->show();
        m_mark->update();
    }

    void apply(std::optional<QFont> smaller)
    {
        m_applying = true;
        // The layout keeps the edit at the sizes it has in its own font, taken before it shrinks.
        SteadyItem* item = steadyItemOf(m_edit);
        if (item && smaller && !m_shrunk) item->hold();
        if (smaller) {
            m_edit->setFont(*smaller);
            m_applied = *smaller;
        } else if (m_ownSet) {
            m_edit->setFont(m_own);
        } else {
            m_edit->setFont(QFont()); // back to the font the edit inherits
        }
        if (item && !smaller) item->release();
        m_shrunk = smaller.has_value();
        m_applying = false;
    }

    QLineEdit* m_edit;
    QFont m_own;
    bool m_ownSet = false;
    QFont m_applied;
    bool m_shrunk = false;
    bool m_applying = false;
    bool m_cut = false; // too wide even at the readable size
    CutMark* m_mark = nullptr;
};

WholeTextFit* fitOf(const QLineEdit* edit)
{
    for (QObject* child : edit->children())
        if (auto* fit = dynamic_cast<WholeTextFit*>(child)) return fit;
    return nullptr;
}

} // namespace

double DrawnWidth(const QFont& font, const QString& text, QPaintDevice* device)
{
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(font, device);
    return metrics.horizontalAdvance(text) + std::max(0.0, -metrics.leftBearing(text.front())) +
           std::max(0.0, -metrics.rightBearing(text.back()));
}

double ShrunkSize(double size, double width, const std::function<double(double size)>& advance)
{
    if (width <= 0) return size;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double needed = advance(size);
        if (needed <= width) break;
        size *= std::max(0.5, width / needed * 0.98);
    }
    return size;
}

QFont FontFitting(QFont font, const QString& text, double width, QPaintDevice* device)
{
    const bool inPoints = font.pointSizeF() > 0;
    const auto sized = [&](double size) {
        QFont resized = font;
        if (inPoints)
            resized.setPointSizeF(size);
        else
            resized.setPixelSize(std::max(1, int(size)));
        return resized;
    };
    const double own = inPoints ? font.pointSizeF() : font.pixelSize();
    if (DrawnWidth(font, text, device) <= width) return font;
    return sized(ShrunkSize(own, width, [&](double size) { return DrawnWidth(sized(size), text, device); }));
}

QFont ScreenFontFitting(const QFont& font, const QString& text, double width)
{
    QFont fitting = FontFitting(font, text, width);
    // A font already smaller than the readable size is left as it is given.
    if (fitting.pointSizeF() > 0) {
        if (fitting.pointSizeF() < ReadablePointSize)
            fitting.setPointSizeF(std::min(ReadablePointSize, font.pointSizeF()));
    } else if (fitting.pixelSize() < ReadablePixelSize) {
        fitting.setPixelSize(std::min(ReadablePixelSize, font.pixelSize()));
    }
    return fitting;
}

void ShowTextWhole(QLineEdit* edit)
{
    if (!fitOf(edit)) new WholeTextFit(edit);
}

QFont OwnFont(const QLineEdit* edit)
{
    const WholeTextFit* fit = fitOf(edit);
    return fit && !fit->showsOwnFont() ? fit->own() : edit->font();
}
