#include "FocusHighlight.h"

#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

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

QFrame* AddFocusHighlight(QWidget* edit, const QString& name)
{
    QWidget* parent = edit->parentWidget();
    if (!parent) return nullptr;
    auto* frame = new HighlightFrame(parent);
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

QString FocusStyleSheet(const QColor& rest)
{
    return QStringLiteral("QLineEdit { background-color: %1; border: 1px solid #87CEEB; }"
                          " QLineEdit:focus { background-color: #FFFF00; }")
        .arg(rest.name().toUpper());
}
