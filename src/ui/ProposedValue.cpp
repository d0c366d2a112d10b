#include "ProposedValue.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace {

class SelectOnFocus : public QObject
{
public:
    explicit SelectOnFocus(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

    static bool installedOn(const QLineEdit* edit)
    {
        const QObjectList& children = edit->children();
        return std::any_of(children.begin(), children.end(),
                           [](const QObject* child) { return dynamic_cast<const SelectOnFocus*>(child); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit) return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason) return false;
            m_edit->selectAll();
            // The press that gave the focus comes next and moves the caret to where it fell.
            m_focusingPress =
                reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
            return false;
        }
        case QEvent::MouseButtonPress:
            m_focusingClick = m_focusingPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            m_focusingPress = false;
            return false;
        case QEvent::MouseButtonRelease:
            // Selected before the edit handles the release, so no key typed after the click can
            // come between.
            if (m_focusingClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_edit->selectAll();
            m_focusingClick = false;
            m_focusingPress = false;
            return false;
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::Drop:
            m_focusingPress = false;
            m_focusingClick = false;
            return false;
        default:
            return false;
        }
    }

private:
    QLineEdit* m_edit;
    bool m_focusingPress = false; // the focus came with the left button down
    bool m_focusingClick = false; // that press reached the edit: its release selects
};

} // namespace

void MarkProposedValue(QLineEdit* edit)
{
    if (!SelectOnFocus::installedOn(edit)) new SelectOnFocus(edit);
}

void ProposeValue(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    SelectProposedValue(edit);
}

void SelectProposedValue(QLineEdit* edit)
{
    MarkProposedValue(edit);
    edit->selectAll();
}
