#include "Satellite.h"

#include "Platform.h"
#include "WindowFrame.h"

#include <common/ListLines.h>
#include <common/TextHelpers.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

bool isSatelliteShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && dynamic_cast<const SatelliteDialog*>(window);
    });
}

// Once the program has stood ListMemoryIdleMilliseconds with no satellite shown, the memory the
// closed ones freed (their lines, rows and pickers' lists) goes back to the system; a satellite
// shown meanwhile puts it off until it too is closed. One timer for every window, so a run of
// windows closed one after the other gives the memory back once.
void releaseMemoryWhenIdle()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(ListMemoryIdleMilliseconds);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            if (isSatelliteShown())
                timer->start();
            else
                ReleaseFreedListMemory();
        });
    }
    timer->start();
}

} // namespace

SatelliteDialog::SatelliteDialog(QWidget* parent) : QDialog(parent), m_memory(new QLabel(QStringLiteral("lblMemory"), this))
{
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->hide();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void SatelliteDialog::setClientSize(QSize size)
{
    m_maximised = false;
    OpenAtOwnSize(this);
    setFixedSize(size);
}

void SatelliteDialog::setMaximised()
{
    m_maximised = true;
    // A fixed size would hold the window at it whatever state it asks for.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // As every maximised window opens: asked again where a busy window manager maps it first.
    OpenMaximised(this);
}

void SatelliteDialog::setVisible(bool visible)
{
    // Without a given size the layout fixes it, before the window manager first sees the window.
    if (visible && !m_maximised && minimumSize() != maximumSize() && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Centred, the first time it shows, over its owner or on the screen as the window's
    // description places it; later showings keep where the user moved it.
    if (visible && !m_maximised && !isVisible()) {
        if (m_placement == Placement::ScreenCentre) {
            CentreOnScreen(this);
        } else if (!testAttribute(Qt::WA_Moved)) {
            if (layout()) layout()->activate();
            CentreOverOwner(this);
        }
    }
    const bool closing = !visible && isVisible();
    QDialog::setVisible(visible);
    if (closing) releaseMemoryWhenIdle();
}

void SatelliteDialog::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && !(windowFlags() & Qt::WindowCloseButtonHint)) {
        // A window manager that draws a close box all the same (or Alt+F4) leaves the window as
        // its own cancel button and Esc do: a close box never does nothing.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

QString SatelliteDialog::routingToken(bool trimmed) const
{
    return trimmed ? TrimText(m_memory->text()) : m_memory->text();
}

int SatelliteDialog::showModal() { return platform().execModal(*this); }

namespace {

class EmptyAreaDoubleClick : public QObject
{
public:
    EmptyAreaDoubleClick(QAbstractItemView* list, QDialog* window) : QObject(list), m_list(list), m_window(window)
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_list->indexAt(mouse->position().toPoint()).isValid())
            return false;
        m_window->reject();
        return true;
    }

private:
    QAbstractItemView* m_list;
    QDialog* m_window;
};

class LineChosenOnEnter : public QObject
{
public:
    LineChosenOnEnter(QAbstractItemView* list, std::function<void(const QModelIndex&)> choose)
        : QObject(list), m_list(list), m_choose(std::move(choose))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        const QModelIndex line = m_list->currentIndex();
        if (!enter || held != Qt::NoModifier || !line.isValid()) return false;
        m_choose(line);
        return true;
    }

private:
    QAbstractItemView* m_list;
    std::function<void(const QModelIndex&)> m_choose;
};

} // namespace

void ChooseLineOnEnter(QAbstractItemView* list, std::function<void(const QModelIndex&)> choose)
{
    new LineChosenOnEnter(list, std::move(choose));
}

void CloseOnEmptyAreaDoubleClick(QAbstractItemView* list, QDialog* window)
{
    new EmptyAreaDoubleClick(list, window);
}
