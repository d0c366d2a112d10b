#include "FocusHighlight.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int Margin = 4;

// The rectangle itself: a yellow ground whose one-pixel outline fades from yellow at the top to
// white at the bottom.
class HighlightFrame : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(Qt::yellow));
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(Qt::yellow));
        fade.setColorAt(1, QColor(Qt::white));
        painter.setPen(QPen(QBrush(fade), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The ring: an outline only, so that what the widget draws stays on its own ground.
class RingFrame : public QFrame
{
public:
    RingFrame(QWidget* parent, const QColor& ink) : QFrame(parent), m_ink(ink) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(m_ink, RingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(
            QRectF(rect()).adjusted(RingWidth / 2.0, RingWidth / 2.0, -RingWidth / 2.0, -RingWidth / 2.0));
    }

private:
    static constexpr int RingWidth = 2;
    QColor m_ink;
};

class FocusHighlight : public QObject
{
public:
    FocusHighlight(QWidget* edit, QWidget* frame) : QObject(edit), m_edit(edit), m_frame(frame)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_frame) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            place();
            m_frame->show();
            m_frame->stackUnder(m_edit);
            break;
        case QEvent::FocusOut:
            // A context menu or a combo's list keeps the field highlighted.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) m_frame->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        case QEvent::Hide:
            m_frame->hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place() { m_frame->setGeometry(m_edit->geometry().adjusted(-Margin, -Margin, Margin, Margin)); }

    QWidget* m_edit;
    QPointer<QWidget> m_frame;
};

} // namespace

namespace {

// Shows `frame` behind `edit` while the edit has the focus.
QFrame* FollowFocus(QWidget* edit, QFrame* frame, const QString& name)
{
    frame->setObjectName(name.isEmpty() ? QStringLiteral("eff") + edit->objectName().mid(3) : name);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    new FocusHighlight(edit, frame);
    if (edit->hasFocus()) {
        frame->setGeometry(edit->geometry().adjusted(-Margin, -Margin, Margin, Margin));
        frame->show();
        frame->stackUnder(edit);
    }
    return frame;
}

} // namespace

QFrame* AddFocusHighlight(QWidget* edit, const QString& name)
{
    QWidget* parent = edit->parentWidget();
    return parent ? FollowFocus(edit, new HighlightFrame(parent), name) : nullptr;
}

QFrame* AddFocusRing(QWidget* widget, const QColor& ink)
{
    QWidget* parent = widget->parentWidget();
    return parent ? FollowFocus(widget, new RingFrame(parent, ink), QString()) : nullptr;
}

QString FocusStyleSheet(const QColor& rest)
{
    return QStringLiteral("QLineEdit { background-color: %1; border: 1px solid #87CEEB; }"
                          " QLineEdit:focus { background-color: #FFFF00; }")
        .arg(rest.name().toUpper());
}

namespace {

// The style the program runs with, and a focus mark on its buttons. Qt's own style marks a focused
// button only by turning its hairline outline from grey to blue, and only when a key moved the
// focus: a change of hue that does not read on the button's light ground (2.4 : 1 against the
// grey it replaces), and at 150 % a line that blurs across device pixels.
class ButtonFocusStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton) markFocus(*option, painter);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ToolButton) markFocus(*option, painter);
    }

private:
    static constexpr int MarkWidth = 2;

    // Over the outline, clear of the caption, in the colour the caption reads in on the button's
    // ground.
    static void markFocus(const QStyleOption& option, QPainter* painter)
    {
        if (!(option.state & State_HasFocus) || option.rect.width() <= 4 * MarkWidth ||
            option.rect.height() <= 4 * MarkWidth)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(option.palette.color(QPalette::ButtonText), MarkWidth, Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
        constexpr double edge = MarkWidth / 2.0;
        painter->drawRect(QRectF(option.rect).adjusted(edge, edge, -edge, -edge));
        painter->restore();
    }
};

} // namespace

void InstallButtonFocusMarks()
{
    if (dynamic_cast<ButtonFocusStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ButtonFocusStyle(QApplication::style()->name()));
}
