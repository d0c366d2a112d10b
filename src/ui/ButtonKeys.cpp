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
        // Only the button that has the keyboard: a key passed on to its window presses nothing.
        if (!button || !button->hasFocus() || !button->isEnabled()) return false;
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
