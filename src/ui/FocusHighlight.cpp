#include "FocusHighlight.h"

#include <QEvent>
#include <QFrame>
#include <QWidget>

namespace {

constexpr int margin = 2;

class HighlightFollower : public QObject
{
public:
    HighlightFollower(QWidget* edit, QFrame* frame) : QObject(frame), m_edit(edit), m_frame(frame)
    {
        edit->installEventFilter(this);
        place();
        m_frame->setVisible(edit->hasFocus());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit) {
            switch (event->type()) {
            case QEvent::FocusIn:
                place();
                m_frame->show();
                break;
            case QEvent::FocusOut:
            case QEvent::Hide:
                m_frame->hide();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                place();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void place()
    {
        m_frame->setGeometry(m_edit->geometry().adjusted(-margin, -margin, margin, margin));
        m_frame->stackUnder(m_edit);
    }

    QWidget* m_edit;
    QFrame* m_frame;
};

} // namespace

QFrame* AddFocusHighlight(QWidget* edit, const QString& name)
{
    auto* frame = new QFrame(edit->parentWidget());
    frame->setObjectName(name.isEmpty() ? QStringLiteral("eff") + edit->objectName().mid(3) : name);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(QStringLiteral("QFrame { background: #FFFF00; border: none; }"));
    new HighlightFollower(edit, frame);
    return frame;
}
