#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

class EnterOnButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Only the button that has the focus of its window, also while the window manager has not
        // yet made that window active: the keys typed as a window takes the screen over reach its
        // focus field then (Forms.h).
        if (!button || button->window()->focusWidget() != button || !button->isEnabled()) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

} // namespace

void InstallEnterOnButtons()
{
    static EnterOnButtons* filter = nullptr;
    if (filter) return;
    filter = new EnterOnButtons(qApp);
    qApp->installEventFilter(filter);
}
