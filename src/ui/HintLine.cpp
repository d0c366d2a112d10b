#include "HintLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPicture>
#include <QRadioButton>
#include <QSinglePointEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace {

// A widget the window was built with under a name of its own; the toolkit names the parts it
// builds inside its widgets "qt_...", or not at all.
bool IsComponent(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// An unnamed plain widget or frame that only holds others (a window's content widget, an area
// that a layout places): it shows nothing of its own, so the pointer over it is over what holds it.
bool IsBareContainer(const QWidget* widget)
{
    const QMetaObject* kind = widget->metaObject();
    return widget->objectName().isEmpty() &&
           (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject);
}

// The rectangle where a label without a frame draws its text, as the label lays it out: the
// rest of the room a layout gives it (a grid cell, a stretched line) is bare.
QRect LabelTextRect(const QLabel& label)
{
    QRect room = label.contentsRect();
    const int margin = label.margin();
    room.adjust(margin, margin, -margin, -margin);
    const QFontMetrics metrics = label.fontMetrics();
    int indent = label.indent();
    if (indent < 0 && label.frameWidth()) indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (indent > 0) {
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    const int flags = int(align) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return label.style()->itemTextRect(metrics, room, flags, label.isEnabled(), label.text());
}

// Whether `part` draws itself at `at` (its own coordinates). A caption or a label without a frame
// is only its text, a check box or radio button only its box and text (where a click toggles it);
// everything else is its whole rectangle.
bool DrawsAt(const QWidget* part, QPoint at)
{
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
        const bool plainText = label->pixmap().isNull() && !label->movie() && label->picture().isNull() &&
                               label->frameShape() == QFrame::NoFrame &&
                               (label->textFormat() == Qt::PlainText ||
                                (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
        return !plainText || LabelTextRect(*label).contains(at);
    }
    const bool check = qobject_cast<const QCheckBox*>(part);
    if (check || qobject_cast<const QRadioButton*>(part)) {
        const auto* button = static_cast<const QAbstractButton*>(part);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect drawn = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option, button);
        return drawn.contains(at);
    }
    return true;
}

} // namespace

HintLine::HintLine(QLabel* line) : QObject(line), m_line(line), m_first(line->text())
{
    // A widget that does not track the mouse (most do not, a window's content widget and its
    // pictures among them) neither takes a move nor passes it on to its parents, but the
    // application's filters see every move and every entry: the line watches them there for its
    // own window, so that whatever lies under the pointer decides.
    qApp->installEventFilter(this);
}

void HintLine::setHint(QWidget* control, const QString& hint)
{
    if (!m_hints.contains(control))
        connect(control, &QObject::destroyed, this, [this](QObject* gone) { m_hints.remove(gone); });
    m_hints.insert(control, hint);
    applyWidestWidth();
}

void HintLine::keepWidestWidth()
{
    m_keepsWidest = true;
    applyWidestWidth();
}

void HintLine::applyWidestWidth()
{
    if (!m_keepsWidest || m_line->wordWrap()) return;
    const QFontMetrics metrics(m_line->font());
    int widest = metrics.horizontalAdvance(m_first);
    for (const QString& hint : std::as_const(m_hints))
        widest = std::max(widest, metrics.horizontalAdvance(hint));
    // The room the label keeps around its text, as it lays the text out.
    const QMargins margins = m_line->contentsMargins();
    int indent = m_line->indent();
    if (indent < 0) indent = m_line->frameWidth() ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    m_line->setMinimumWidth(widest + margins.left() + margins.right() + 2 * m_line->margin() + indent);
    QSizePolicy policy = m_line->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    m_line->setSizePolicy(policy);
}

void HintLine::addBackground(QWidget* component)
{
    if (m_background.contains(component)) return;
    m_background.insert(component, true);
    connect(component, &QObject::destroyed, this, [this](QObject* gone) { m_background.remove(gone); });
}

std::optional<QString> HintLine::textOver(const QWidget* under, QPoint global) const
{
    // Walks out from the widget under the pointer to the first one that decides. A caption, label
    // or check box off its text and box is passed by: the pointer is over what holds it.
    for (const QWidget* part = under; part; part = part->parentWidget()) {
        if (!part->isWindow() && !DrawsAt(part, part->mapFromGlobal(global))) continue;
        if (const auto hint = m_hints.constFind(part); hint != m_hints.constEnd()) return *hint;
        if (m_background.contains(part)) return QString();
        // Another component (an edit, for instance) keeps the text, and so does a window that is
        // neither: the walk never goes on into the window that owns it.
        if (IsComponent(part) || part->isWindow()) return std::nullopt;
        // An unnamed caption or sign that the window placed on its panels keeps the text, as a
        // named label does. Any other unnamed or "qt_" part is one the toolkit builds inside a
        // component, and belongs to it; a bare container belongs to what holds it.
        const QWidget* holder = part->parentWidget();
        if (part->objectName().isEmpty() && qobject_cast<const QLabel*>(part) &&
            (m_background.contains(holder) || IsBareContainer(holder) || holder->isWindow()))
            return std::nullopt;
    }
    return std::nullopt;
}

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_line && type == QEvent::FontChange) applyWidestWidth();
    if ((type != QEvent::Enter && type != QEvent::MouseMove) || !watched->isWidgetType()) return false;
    QWidget* window = m_line->window();
    if (static_cast<QWidget*>(watched)->window() != window) return false;
    // The toolkit hands the same move to a widget's parents when the widget does not take it, and
    // enters every widget from the window in: each time the same spot decides, so the line ends
    // up as the innermost widget under the pointer wants it.
    const QPoint global = static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint();
    const QPoint at = window->mapFromGlobal(global);
    if (!window->rect().contains(at)) return false;
    QWidget* under = window->childAt(at);
    if (!under) under = window;
    if (const std::optional<QString> text = textOver(under, global)) m_line->setText(*text);
    return false;
}
