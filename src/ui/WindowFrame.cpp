#include "WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include <algorithm>

void SetSingleBorder(QWidget* window, TitleButtons buttons)
{
    const Qt::WindowType type = window->windowType();
    Qt::WindowFlags flags = type == Qt::Widget ? Qt::Window : type;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (buttons == TitleButtons::Close) flags |= Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

// Maximises its window each time it opens, once the window system has it on the screen: a
// window that was shown before goes back to the screen as the user left it, whatever state it
// asks for while hidden. A window brought back from the task bar (a spontaneous show) keeps the
// size it had.
class MaximisedOpening : public QObject
{
public:
    explicit MaximisedOpening(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            if (QWindow* handle = m_window->windowHandle()) handle->installEventFilter(this);
        } else if (watched != m_window && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            if (m_window->isVisible() && !(m_window->windowState() & Qt::WindowMaximized))
                m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        }
        return false;
    }

private:
    QWidget* m_window;
};

// The window manager's frame around `window`: its own once shown, before that the frame of the
// window it opens over (the same manager draws the same frame), else none.
QMargins frameMargins(const QWidget* window)
{
    const auto around = [](const QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QRect client = shown->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    };
    // A window just shown has no frame yet until the manager draws one around it.
    if (window->isVisible()) {
        const QMargins own = around(window);
        if (!own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return own;
    }
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner && owner != window && owner->isVisible()) return around(owner);
    return {};
}

// Holds its window at no less than its content's floor: the window manager is told the floor as
// the window's least size, and a size given below it all the same (a restore to a size it had
// before, the program's own) grows back to it, as a window laid out by its content does. A floor
// larger than the screen gives way to the screen, whose windows show their content scrolled.
class ContentFloor : public QObject
{
public:
    explicit ContentFloor(QWidget* window)
        : QObject(window), m_window(window), m_base(window->minimumSize()), m_set(m_base)
    {
        window->installEventFilter(this);
    }

    void raiseTo(QSize content)
    {
        m_content = m_content.expandedTo(content);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window) return false;
        // The screen's room for the client area depends on the frame, known only once the window
        // manager has framed the window (it then moves or sizes it), and changing as the window
        // is maximised or restored.
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
            apply();
            // A size the window manager gives (a restore) keeps the frame on the screen; a size
            // the program gives is its own.
            holdSize(event->spontaneous());
        }
        return false;
    }

private:
    // A maximised or full-screen window is the window manager's to size: a size of the program's
    // own would take it out of that state.
    void holdSize(bool withinScreen)
    {
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        // Across a content larger than the screen, the window takes the screen's room and
        // scrolls, its frame on the screen.
        QSize wanted = m_window->size();
        if (withinScreen && m_content.width() > m_room.width())
            wanted.setWidth(std::min(wanted.width(), m_room.width()));
        if (withinScreen && m_content.height() > m_room.height())
            wanted.setHeight(std::min(wanted.height(), m_room.height()));
        wanted = wanted.expandedTo(m_window->minimumSize());
        if (wanted != m_window->size()) m_window->resize(wanted);
    }

    void apply()
    {
        // A least size given since (a fixed size) is the window's own.
        if (m_window->minimumSize() != m_set) m_base = m_window->minimumSize();
        if (const QScreen* screen = m_window->screen())
            m_room = screen->availableGeometry().size().shrunkBy(frameMargins(m_window));
        m_set = m_content.boundedTo(m_room).expandedTo(m_base);
        if (m_set != m_window->minimumSize()) m_window->setMinimumSize(m_set);
    }

    QWidget* m_window;
    QSize m_base;          // the least size the window has of its own
    QSize m_set;           // the least size last given
    QSize m_content{0, 0}; // the largest content asked for
    QSize m_room{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; // the client area the screen leaves
};

} // namespace

void KeepContentWhole(QWidget* window, QSize content)
{
    ContentFloor* floor = nullptr;
    for (QObject* child : window->children())
        if (auto* found = dynamic_cast<ContentFloor*>(child)) floor = found;
    if (!floor) floor = new ContentFloor(window);
    floor->raiseTo(content);
}

void OpenMaximised(QWidget* window)
{
    window->setWindowState(Qt::WindowMaximized);
    window->installEventFilter(new MaximisedOpening(window));
}

void SetWholeSize(QWidget* window, QSize whole)
{
    // The size is the window's own, no longer its layout's.
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setFixedSize(whole.shrunkBy(frameMargins(window)));
}

void CentreOnScreen(QWidget* window)
{
    window->adjustSize();
    const QScreen* screen = window->screen();
    if (!screen) return;
    // The whole window, frame and title bar included, stands in the middle of the screen.
    const QMargins frame = frameMargins(window);
    const QRect whole = QRect(QPoint(0, 0), window->size()).marginsAdded(frame);
    QRect placed = whole;
    placed.moveCenter(screen->availableGeometry().center());
    // A window's position is its frame's.
    window->move(placed.topLeft());
}

void CentreOverOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    QRect placed(QPoint(), window->size());
    placed.moveCenter(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).center());
    // The client area's place, not the frame's: Qt's own placement of a dialog guesses the frame
    // of a window it has not shown yet (10 by 40 pixels when it cannot measure one) and puts the
    // dialog that much left of and above the middle.
    window->setGeometry(placed);
}
