#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <optional>
#include <utility>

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
        // Every Enter is told a keystroke or a repeat, wherever it goes: the Enter before it may
        // have gone to a field.
        const bool keystroke = isKeystroke(*key);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Only the button that has the focus of its window, also while the window manager has not
        // yet made that window active: the keys typed as a window takes the screen over reach its
        // focus field then (Forms.h).
        if (!button || button->window()->focusWidget() != button || !button->isEnabled()) return false;
        if (keystroke) button->click();
        return true;
    }

private:
    // An Enter held down repeats, and a repeat presses nothing. Qt tells a repeat by a release and
    // a press of the key at the same millisecond, which two Enters typed at once (a scanner, a
    // fast typist's "2025", Enter, Enter) also show: a press marked repeated that comes within a
    // keystroke's time of the Enter before it is one more press, since no desktop lets a keyboard
    // start repeating a key that soon. One press passes the filter once for each object it meets
    // (its window, the focus field, the field's parents) and is told once, by its time.
    bool isKeystroke(const QKeyEvent& key)
    {
        constexpr quint64 KeystrokeTime = 100; // ms
        const quint64 at = key.timestamp();
        if (!key.isAutoRepeat()) {
            m_downSince = at;
            return true;
        }
        if (m_repeatTold && m_repeatTold->first == at) return m_repeatTold->second;
        const bool keystroke = m_downSince && at >= *m_downSince && at - *m_downSince < KeystrokeTime;
        if (keystroke) m_downSince = at;
        m_repeatTold = std::pair{at, keystroke};
        return keystroke;
    }

    std::optional<quint64> m_downSince; // when the last Enter typed went down
    std::optional<std::pair<quint64, bool>> m_repeatTold; // the last press marked repeated, as told
};

} // namespace

void InstallEnterOnButtons()
{
    static EnterOnButtons* filter = nullptr;
    if (filter) return;
    filter = new EnterOnButtons(qApp);
    qApp->installEventFilter(filter);
}
