#include "WindowFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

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
        const QEvent::Type type = event->type();
        if (watched == m_window && type == QEvent::Show && !event->spontaneous()) {
            m_asked = 0;
            m_opening = true;
            // Asked for before the window is mapped, the manager maps it maximised at once
            // (a size the program gave it since takes the state away).
            if (!(m_window->windowState() & Qt::WindowMaximized)) askMaximised();
            if (QWindow* handle = m_window->windowHandle()) handle->installEventFilter(this);
        } else if (watched == m_window && type == QEvent::Hide) {
            m_opening = false;
        } else if (watched == m_window && type == QEvent::WindowStateChange && !event->spontaneous() &&
                   (m_window->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
            // The program's own word (the preview's full screen) ends the opening: an answer of
            // the manager's that comes after it is not to be asked over.
            m_opening = false;
        } else if (watched == m_window && type == QEvent::WindowStateChange && event->spontaneous() &&
                   m_opening) {
            // The manager's word on the state. Until it has held the window maximised once, a
            // state without it is the manager's answer to an earlier request (under load it can
            // map the window before it reads the state asked for): the window asks again, twice
            // at most in all. A user's restore after that is the user's.
            if (m_window->windowState() & Qt::WindowMaximized)
                m_opening = false;
            else if (!(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)))
                maximise();
        } else if (watched != m_window && type == QEvent::Expose) {
            watched->removeEventFilter(this);
            if (m_window->isVisible() && !(m_window->windowState() & Qt::WindowMaximized)) maximise();
        }
        return false;
    }

private:
    void maximise()
    {
        if (++m_asked > MostAsked) {
            m_opening = false;
            return;
        }
        askMaximised();
    }

    void askMaximised()
    {
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }

    QWidget* m_window;
    bool m_opening = false; // shown, and not yet held maximised by the manager
    int m_asked = 0;        // the times the opening asked the manager to maximise the window
    static constexpr int MostAsked = 2;
};

// The window manager's frame around `window`: its own once shown, before that the frame of the
// window it opens over (the same manager draws the same frame), else none.
QMargins frameMargins(const QWidget* window)
{
    // The frame the manager last drew around a window of the program: on a busy machine a window
    // can be shown while no other stands framed on the screen (the one before it has just been
    // hidden), and the frame it will get is still that one.
    static QMargins lastSeen;
    // A maximised window's frame has no borders, only its title bar: a window opening over it
    // gets borders all the same, and taking that frame for its own, it would open a pixel or two
    // larger than the screen and be moved by the manager as the program corrects its size. Such a
    // frame stands in only while the program has seen no other.
    static QMargins titleOnly;
    const auto around = [window](const QWidget* shown) {
        const QRect frame = shown->frameGeometry();
        const QRect client = shown->geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        if (margins.isNull()) return margins;
        if (!(shown->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            lastSeen = margins;
        } else if (shown != window) {
            titleOnly = margins;
            return QMargins();
        }
        return margins;
    };
    // A window just shown has no frame yet until the manager draws one around it.
    if (window->isVisible()) {
        const QMargins own = around(window);
        if (!own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return own;
    }
    const QWidget* owner =
        window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner && owner != window && owner->isVisible())
        if (const QMargins margins = around(owner); !margins.isNull()) return margins;
    // A box shown while no window is active (the one before it has just closed) has no owner: the
    // frame of any window the manager has framed stands for its own.
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        const Qt::WindowType kind = shown->windowType();
        if (shown == window || !shown->isVisible() || (kind != Qt::Window && kind != Qt::Dialog)) continue;
        if (const QMargins margins = around(shown); !margins.isNull()) return margins;
    }
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    return lastSeen.isNull() ? titleOnly : lastSeen;
}

void watchScreens();

// Where the caret of `widget` stands, in the widget's own coordinates: a field's, a read-only
// one's included, or that of an editable combo box's edit. A widget that takes no text has none
// (its input method query answers with its middle).
std::optional<QRect> CaretOf(const QWidget* widget)
{
    const QWidget* edit = widget;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && combo->lineEdit())
        edit = combo->lineEdit();
    if (!edit->testAttribute(Qt::WA_InputMethodEnabled) && !qobject_cast<const QLineEdit*>(edit))
        return std::nullopt;
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (caret.height() <= 0) return std::nullopt;
    return caret.translated(edit->mapTo(widget, QPoint(0, 0)));
}

// `frame` moved within `room`, at its top left where it is larger.
QRect WithinRoom(QRect frame, const QRect& room)
{
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    return frame;
}

// The size `window` takes on its screen: its own, within the room the screen's available area
// leaves its client area.
QSize FittedSize(const QWidget* window, const QScreen* screen)
{
    return window->size().boundedTo(ScreenRoom(screen).shrunkBy(frameMargins(window)));
}

// Holds its window within the screen's room and scrolls what the window shows where that is
// larger. What it shows is its fixed panels, each centred in the window, and its layout; together
// they are the window's content. The window is never smaller than its content, but on a screen too
// small for it: there the window takes the screen's room, scroll bars along its edges bring every
// part of the content into view, the keyboard's widget comes into view where the user goes, and
// the wheel turns the bars the way it is turned.
class ScreenFit : public QObject
{
public:
    static ScreenFit* find(const QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* found = dynamic_cast<ScreenFit*>(child)) return found;
        return nullptr;
    }

    static ScreenFit* of(QWidget* window)
    {
        ScreenFit* fit = find(window);
        return fit ? fit : new ScreenFit(window);
    }

    void raiseTo(QSize content)
    {
        m_content = m_content.expandedTo(content);
        apply();
    }

    // A panel given again takes its new size, smaller or larger: the content is as large as its
    // panels are now.
    void addPanel(QWidget* panel, QSize size)
    {
        panel->setFixedSize(size);
        const auto given = std::ranges::find_if(m_panels, [panel](const Panel& p) { return p.widget == panel; });
        const bool known = given != m_panels.end();
        if (known)
            given->size = size;
        else
            m_panels.push_back({panel, size});
        apply();
        // A window on the screen keeps its frame there, however its content changed.
        if (known && m_window->isVisible()) holdSize(true);
        place();
        if (known) keepFrameInRoom();
    }

    // `widget` takes the focus for `reason`; the focus change itself follows.
    void focusCame(QWidget* widget, Qt::FocusReason reason)
    {
        m_came = widget;
        m_cameBy = reason;
    }

    // A click into `field`, which has the focus, has been let go: the caret it placed comes into
    // view once the focus rests, whether the click gave the field the focus or found it there.
    void clickedInto(QWidget* field)
    {
        m_followed = field;
        m_followedClicked = true;
        QTimer::singleShot(0, this, [this] { followAtRest(); });
    }

    // `widget` of the window is shown: a panel the window switches to (one of its fixed panels,
    // or a widget its layout lays out directly) opens at its top left, as the window does.
    void shown(QWidget* widget)
    {
        if (!m_open || !m_across) return;
        const bool panel =
            std::ranges::any_of(m_panels, [widget](const Panel& p) { return p.widget == widget; });
        const QLayout* layout = contentLayout();
        if (!panel &&
            !(layout && widget->parentWidget() == layout->parentWidget() && layout->indexOf(widget) >= 0))
            return;
        // Once the layout has placed the panel anew, and before the focus that comes to rest
        // in it is followed.
        QTimer::singleShot(0, this, [this, panel, widget = QPointer<QWidget>(widget)] {
            if (!widget || !widget->isVisible() || !m_across) return;
            // A fixed panel, centred in the content, starts at its own top left; the layout's
            // panels start with the content.
            const QPoint start = panel ? widget->mapTo(m_window, QPoint(0, 0)) + m_offset : QPoint(0, 0);
            m_across->setValue(start.x());
            m_down->setValue(start.y());
        });
    }

    // The window shows a blank card: the view goes back to the start of its content, as the
    // window opens, and the widget the focus rests in then comes into view by the least.
    void showStart()
    {
        if (!m_across) return;
        m_across->setValue(0);
        m_down->setValue(0);
        m_followed = m_window->focusWidget();
        m_followedClicked = false;
        QTimer::singleShot(0, this, [this] { followAtRest(); });
    }

    // Whether `window`'s content is larger than the screen's room for it.
    static bool outgrows(const QWidget* window)
    {
        const QScreen* screen = window->screen();
        if (!screen) return false;
        const QSize room = ScreenRoom(screen).shrunkBy(frameMargins(window));
        QSize need = window->minimumSize();
        if (const QLayout* layout = window->layout())
            need = need.expandedTo(layout->sizeConstraint() == QLayout::SetFixedSize
                                       ? layout->totalSizeHint()
                                       : layout->totalMinimumSize());
        return need.width() > room.width() || need.height() > room.height();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_sheet && type == QEvent::LayoutRequest && !m_placing) {
            // The layout asks for room anew: its own pass first, then the content's place.
            m_sheet->layout()->activate();
            grown();
            return false;
        }
        if (watched != m_window) return false;
        if (type == QEvent::Hide && !event->spontaneous()) m_open = false;
        // The field that has the focus as the user leaves the window for another (a program, a
        // preview, a box) has it again when the window is active again: the view stays where the
        // user left it.
        if (type == QEvent::WindowDeactivate) m_leftAt = m_window->focusWidget();
        if (type == QEvent::Show && !event->spontaneous()) {
            // A window opens at the start of its content; its widgets shown with it (after them)
            // are no panels it switches to.
            m_open = true;
            m_offset = {};
            m_leftAt = nullptr;
            if (m_across) m_across->setValue(0), m_down->setValue(0);
        }
        // The screen's room for the client area depends on the frame, known only once the window
        // manager has framed the window (it then moves or sizes it), and changing as the window
        // is maximised or restored.
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
            apply();
            // A size the window manager gives (a restore), and the size of its own a window opens
            // at, keep the frame on the screen; a size the program gives is its own.
            holdSize(event->spontaneous() ||
                         (type == QEvent::Show && !m_window->testAttribute(Qt::WA_Resized)),
                     event->spontaneous());
            place();
            if (type == QEvent::Resize && !event->spontaneous()) keepFrameInRoom();
        } else if (type == QEvent::LayoutRequest && m_window->layout() && !m_placing) {
            m_window->layout()->activate();
            grown();
        } else if (type == QEvent::Wheel) {
            return wheel(static_cast<QWheelEvent*>(event));
        }
        return false;
    }

private:
    explicit ScreenFit(QWidget* window)
        : QObject(window), m_window(window), m_base(window->minimumSize()), m_set(m_base),
          m_baseMax(window->maximumSize()), m_setMax(m_baseMax), m_open(window->isVisible())
    {
        window->installEventFilter(this);
        watchScreens();
        // The view follows the keyboard wherever the focus comes to rest, whatever moved it there
        // (Tab, a click, the program), never for a widget it only passes through (a section
        // hidden under it hands it on). The widget a click gives the focus to is under the
        // pointer: the view stays where the user clicked, unless the caret the click placed is
        // out of sight (a click into a wide field whose start lies out of view puts the caret at
        // the start of its text), where the view shows the caret, as that is where the keys go
        // (`clickedInto`).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (!now || now->window() != m_window) return;
            const Qt::FocusReason reason = now == m_came ? m_cameBy : Qt::OtherFocusReason;
            m_came = nullptr;
            const bool returned = reason == Qt::ActiveWindowFocusReason && now == m_leftAt;
            m_leftAt = nullptr;
            if (reason == Qt::MouseFocusReason || returned) {
                m_followed = nullptr;
                return;
            }
            // Tab moves the focus once, straight to where the user goes, which comes into view at
            // once; a widget hidden under the focus hands it on, and the program may move it again,
            // before it rests.
            const bool tabbed = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                                (!old || old->isVisible());
            if (tabbed) bringIntoView(now, tabbed);
            m_followed = now;
            m_followedClicked = false;
            m_followedTabbed = tabbed;
            QTimer::singleShot(0, this, [this] { followAtRest(); });
        });
    }

    // Brings the widget the focus came to into view once the focus rests there and the pointer's
    // button that moved it is let go: the view never moves between a press and its release, which
    // would take the click away from the widget pressed.
    void followAtRest()
    {
        if (!m_followed || m_followed != QApplication::focusWidget()) {
            m_followed = nullptr;
            return;
        }
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTimer::singleShot(HeldButtonPoll, this, [this] { followAtRest(); });
            return;
        }
        if (m_followedClicked)
            bringCaretIntoView(m_followed);
        else
            bringIntoView(m_followed, m_followedTabbed);
        m_followed = nullptr;
    }

    // The content's least size has changed: the window is held within the room, its frame on the
    // screen, however it grew.
    void grown()
    {
        // A layout on the window would give the window its least size again at each pass, over
        // the room the fit gives it: larger than the room, it goes onto the sheet at once.
        if (m_window->layout() && outgrows(m_window)) makeSheet();
        apply();
        holdSize(true);
        place();
        keepFrameInRoom();
    }

    // Moves the window's frame, title bar included, within the screen's available area where the
    // program's sizing left part of it outside.
    void keepFrameInRoom()
    {
        if (!m_window->isVisible() ||
            (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QScreen* screen = m_window->screen();
        if (!screen) return;
        const QRect frame = m_window->frameGeometry();
        const QRect within = WithinRoom(frame, screen->availableGeometry());
        if (within != frame) m_window->move(within.topLeft());
    }

    // The floors asked for and the panels at their sizes.
    QSize content() const
    {
        QSize content = m_content;
        for (const Panel& panel : m_panels)
            content = content.expandedTo(panel.size);
        return content;
    }

    // The layout that lays the window's content out: the window's own, or the sheet's it has
    // been moved to.
    QLayout* contentLayout() const { return m_sheet ? m_sheet->layout() : m_window->layout(); }

    // The content's least size: the window's own, the largest panel and floor asked for, and the
    // least size of its layout with its margins (its size hint where the layout fixes the size).
    QSize need() const
    {
        QSize need = content().expandedTo(m_base);
        if (const QLayout* layout = contentLayout())
            need = need.expandedTo(m_fixedByLayout || layout->sizeConstraint() == QLayout::SetFixedSize
                                       ? layout->totalSizeHint()
                                       : layout->totalMinimumSize());
        return need;
    }

    // A maximised or full-screen window is the window manager's to size: a size of the program's
    // own would take it out of that state.
    void holdSize(bool withinScreen, bool givenByManager = false)
    {
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        // A size the manager gives that the screen holds stays as it is: the manager maximising
        // the window gives it the screen's size before the program hears of the state (and before
        // Qt knows the frame it now has), and a size of the program's then would take the window
        // out of that state again.
        const QScreen* screen = m_window->screen();
        if (givenByManager && screen &&
            m_window->size().boundedTo(screen->availableGeometry().size()) == m_window->size())
            withinScreen = false;
        // Across a content larger than the screen, the window takes the screen's room and
        // scrolls, its frame on the screen.
        const QSize content = need().expandedTo(m_base);
        QSize wanted = m_window->size();
        if (withinScreen && content.width() > m_room.width())
            wanted.setWidth(std::min(wanted.width(), m_room.width()));
        if (withinScreen && content.height() > m_room.height())
            wanted.setHeight(std::min(wanted.height(), m_room.height()));
        wanted = wanted.expandedTo(m_window->minimumSize()).boundedTo(m_window->maximumSize());
        if (wanted != m_window->size()) m_window->resize(wanted);
    }

    void apply()
    {
        // The least size given below may resize the window, whose resize comes back here before
        // the largest size is given: that inner pass would take the old largest size for one the
        // window was given since.
        if (m_applying) return;
        const QScopedValueRollback applying(m_applying, true);
        // A least or largest size given since (a fixed size) is the window's own.
        if (m_window->minimumSize() != m_set) m_base = m_window->minimumSize();
        if (m_window->maximumSize() != m_setMax) m_baseMax = m_window->maximumSize();
        if (const QScreen* screen = m_window->screen())
            m_room = ScreenRoom(screen).shrunkBy(frameMargins(m_window));
        QSize content = need();
        QLayout* layout = contentLayout();
        if (layout && !m_fixedByLayout && layout->sizeConstraint() == QLayout::SetFixedSize &&
            (content.width() > m_room.width() || content.height() > m_room.height())) {
            // A layout that fixes the window at its size would hold it larger than the screen:
            // the size is kept here instead, within the room.
            m_fixedByLayout = true;
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
            m_base = m_baseMax = content;
        }
        if (m_fixedByLayout) m_base = m_baseMax = content;
        // A window of fixed size is as large as its content, within the room, and keeps it.
        const bool fixed = m_base == m_baseMax;
        if (m_base.width() > m_room.width() || m_base.height() > m_room.height() ||
            content.width() > m_room.width() || content.height() > m_room.height())
            m_set = content.expandedTo(m_base).boundedTo(m_room);
        else
            m_set = this->content().boundedTo(m_room).expandedTo(m_base);
        m_setMax = fixed ? m_set : m_baseMax.expandedTo(m_set);
        if (m_set != m_window->minimumSize()) m_window->setMinimumSize(m_set);
        if (m_setMax != m_window->maximumSize()) m_window->setMaximumSize(m_setMax);
    }

    // Where the content stands: the bars, as the window's size calls for them, and the content
    // moved by their values.
    void place()
    {
        if (m_placing) return;
        m_placing = true;
        const QSize need = this->need();
        const QSize whole = m_window->size();
        bool across = whole.width() < need.width();
        bool down = whole.height() < need.height();
        if ((across || down) && !m_across) makeBars();
        const int thickness = m_across ? m_across->sizeHint().height() : 0;
        // A bar takes its thickness from the room across it, which may then call for the other.
        for (int pass = 0; pass < 2; ++pass) {
            down = down || (across && whole.height() - thickness < need.height());
            across = across || (down && whole.width() - thickness < need.width());
        }
        m_view = whole - QSize(down ? thickness : 0, across ? thickness : 0);
        if (m_across) {
            showBar(m_across, across, need.width() - m_view.width(), m_view.width(),
                    QRect(0, m_view.height(), m_view.width(), thickness));
            showBar(m_down, down, need.height() - m_view.height(), m_view.height(),
                    QRect(m_view.width(), 0, thickness, m_view.height()));
        }
        m_offset = QPoint(across ? m_across->value() : 0, down ? m_down->value() : 0);
        // The content stands on a sheet as large as the view, or as the content where that is
        // larger, moved up and left by what the bars have scrolled.
        const QRect sheet(-m_offset, need.expandedTo(m_view));
        for (const Panel& given : m_panels)
            if (QWidget* panel = given.widget)
                panel->move(sheet.topLeft() + QPoint((sheet.width() - panel->width()) / 2,
                                                     (sheet.height() - panel->height()) / 2));
        if (across || down) makeSheet();
        if (m_sheet) m_sheet->setGeometry(sheet);
        m_placing = false;
    }

    // Moves the window's layout, with the widgets it lays out, onto a sheet of its own, which
    // scrolls as a fixed panel does; the window's margins go with it.
    void makeSheet()
    {
        QLayout* layout = m_window->layout();
        if (m_sheet || !layout) return;
        m_sheet = new QWidget(m_window);
        m_sheet->setContentsMargins(m_window->contentsMargins());
        m_window->setContentsMargins(0, 0, 0, 0);
        // A widget given another parent loses the focus: the window's focus stays where it was.
        QPointer<QWidget> focus = m_window->focusWidget();
        m_sheet->setLayout(layout);
        if (focus && !m_window->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
        m_sheet->installEventFilter(this);
        m_sheet->lower();
        m_sheet->show();
    }

    void makeBars()
    {
        m_across = new QScrollBar(Qt::Horizontal, m_window);
        m_down = new QScrollBar(Qt::Vertical, m_window);
        for (QScrollBar* bar : {m_across, m_down}) {
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setSingleStep(20); // a line of the wheel or an arrow, as a scroll area's
            bar->hide();
            connect(bar, &QScrollBar::valueChanged, this, [this] { place(); });
        }
    }

    static void showBar(QScrollBar* bar, bool shown, int hidden, int page, const QRect& place)
    {
        bar->setVisible(shown);
        if (!shown) return;
        bar->setRange(0, hidden);
        bar->setPageStep(page);
        bar->setGeometry(place);
        bar->raise();
    }

    // The view moves by the least that brings `widget`, with the highlight around it, into view;
    // along a way where the widget's start is in view already, as a wide field's may be, it stays.
    // A widget's start is its first line and a few characters of it; a field's is where the keys
    // go, the characters before its caret and the caret, and a read-only field's (a computed
    // figure, a date chosen on the calendar) is the value it shows, wherever the field's
    // alignment puts them; a widget that takes no text (a button) reached with Tab is all of it
    // where the view holds it. Of a widget larger than the view, the view shows that start.
    void bringIntoView(const QWidget* widget, bool tabbed = false)
    {
        if (!mayFollow(widget)) return;
        const QRect bare(widget->mapTo(m_window, QPoint(0, 0)) + m_offset, widget->size());
        const int line = widget->fontMetrics().height() + 2 * Around;
        QRect start(bare.topLeft(), bare.size().boundedTo(QSize(3 * line, line)));
        if (const std::optional<QRect> caret = CaretOf(widget)) {
            const auto* edit = qobject_cast<const QLineEdit*>(widget);
            if (edit && edit->isReadOnly()) {
                // The value stands as far before the caret as the text before it is wide.
                const QFontMetrics metrics = edit->fontMetrics();
                const QString shown = edit->displayText();
                const int left = bare.left() + caret->center().x() -
                                 metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
                start.setLeft(std::max(bare.left(), left - Around));
                start.setRight(std::min(bare.right(), left + metrics.horizontalAdvance(shown) + Around));
            } else {
                const int keys = bare.left() + caret->right() + Around;
                start.moveRight(std::clamp(keys, start.right(), bare.right()));
            }
        } else if (tabbed) {
            // A widget that takes no text (a button, a check box), reached with Tab, is pressed
            // or ticked as a whole: its start is all of it, along each way the view holds it with
            // its highlight. A window opening on such a widget opens at its start all the same.
            const QSize room = m_view - QSize(2 * Around, 2 * Around);
            if (bare.width() <= room.width()) start.setWidth(bare.width());
            if (bare.height() <= room.height()) start.setHeight(bare.height());
        }
        const QRect place = bare.adjusted(-Around, -Around, Around, Around);
        follow(m_across, place.left(), place.right(), start.left(), start.right(), m_view.width());
        follow(m_down, place.top(), place.bottom(), start.top(), start.bottom(), m_view.height());
    }

    // The view moves by the least that shows the caret of the field `widget`, where it is out of
    // sight; for a widget without a caret it stays.
    void bringCaretIntoView(const QWidget* widget)
    {
        if (!mayFollow(widget)) return;
        const std::optional<QRect> caret = CaretOf(widget);
        if (!caret) return;
        const QRect at = caret->translated(widget->mapTo(m_window, QPoint(0, 0)) + m_offset);
        const int x = at.center().x();
        follow(m_across, x - Around, x + Around, x, x, m_view.width());
        follow(m_down, at.top(), at.bottom(), at.top(), at.bottom(), m_view.height());
    }

    bool mayFollow(const QWidget* widget) const
    {
        return m_across && widget && widget->isVisible() && m_window->isAncestorOf(widget);
    }

    // Moves `bar` by the least that shows `first` .. `last` of the content in a view of `page`,
    // unless `start` .. `startEnd` shows already. Of a part larger than the view it shows
    // `start` .. `startEnd` with the room around it, and the beginning of that where it too is
    // larger.
    static void follow(QScrollBar* bar, int first, int last, int start, int startEnd, int page)
    {
        if (bar->isHidden()) return;
        const int value = bar->value();
        if (start >= value && startEnd - value < page) return;
        if (last - first >= page) {
            first = std::max(first, start - Around);
            last = std::min(last, startEnd + Around);
        }
        bar->setValue(std::clamp(value, std::min(last - page + 1, first), first));
    }

    // The wheel over the content, where nothing in it takes the wheel, scrolls it the way it is
    // turned: across for a sideways wheel or swipe and for Shift with the wheel, else down, and
    // across where the content scrolls only across.
    bool wheel(QWheelEvent* event)
    {
        if (!m_across || (m_across->isHidden() && m_down->isHidden())) return false;
        QPoint pixels = event->pixelDelta();
        if (pixels.isNull()) {
            // A notch (120) scrolls the lines the desktop sets, of a bar's step each.
            const QPoint angle = event->angleDelta();
            pixels = angle * QApplication::wheelScrollLines() * m_down->singleStep() / 120;
        }
        if (event->inverted()) pixels = -pixels;
        if (event->modifiers() & Qt::ShiftModifier) pixels = QPoint(pixels.x() + pixels.y(), 0);
        QPoint across(pixels.x(), 0);
        QPoint down(0, pixels.y());
        if (m_down->isHidden()) across += QPoint(down.y(), 0), down = {};
        bool moved = false;
        const auto turn = [&moved](QScrollBar* bar, int by) {
            if (by == 0 || bar->isHidden()) return;
            bar->setValue(bar->value() - by);
            moved = true;
        };
        turn(m_across, across.x());
        turn(m_down, down.y());
        event->setAccepted(moved);
        return moved;
    }

    QWidget* m_window;
    QSize m_base;                                   // the least size the window has of its own
    QSize m_set;                                    // the least size last given
    bool m_applying = false;
    QSize m_baseMax;                                // the largest size the window has of its own
    QSize m_setMax;                                 // the largest size last given
    QSize m_content{0, 0};                          // the largest floor asked for
    QSize m_room{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; // the client area the screen leaves
    bool m_fixedByLayout = false;                   // the layout fixed the window's size, now kept here
    struct Panel
    {
        QPointer<QWidget> widget;
        QSize size; // as last given
    };
    std::vector<Panel> m_panels;
    QScrollBar* m_across = nullptr;
    QScrollBar* m_down = nullptr;
    QSize m_view;              // what the bars leave of the window
    QPoint m_offset;           // what the bars have scrolled
    QPointer<QWidget> m_sheet; // the sheet the window's layout scrolls on
    bool m_placing = false;
    bool m_open = false;          // the window is shown, its content with it
    QPointer<QWidget> m_followed; // the widget the focus came to, to follow once it rests
    bool m_followedClicked = false; // a click was let go in it: only its caret is followed
    bool m_followedTabbed = false;  // reached with Tab: a button is shown whole
    QPointer<QWidget> m_came;     // the widget last given the focus, for `m_cameBy`
    QPointer<QWidget> m_leftAt;   // the widget that had the focus as the window was left
    Qt::FocusReason m_cameBy = Qt::OtherFocusReason;
    static constexpr int HeldButtonPoll = 20; // ms between looks at a held pointer button
    static constexpr int Around = 4;          // the room around a widget's highlight and a caret
};

// Qt's own boxes and dialogs size their insides as they are shown, through layouts they keep
// pointers to (a message box wraps its text only in its own show event): moved onto a sheet, the
// layout they then activate is gone. They are sized and placed where they are built, never fitted.
bool laysItselfOut(const QWidget* window)
{
    static const char* const qtOwn[] = {"QMessageBox",   "QFileDialog", "QInputDialog",
                                        "QProgressDialog", "QColorDialog", "QFontDialog",
                                        "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog",
                                        "QPrintPreviewDialog", "QWizard"};
    return std::any_of(std::begin(qtOwn), std::end(qtOwn),
                       [window](const char* name) { return window->inherits(name); });
}

// A dialog of Qt's opens at a size of its own choosing (a file dialog at 624 x 408 whatever the
// screen): where that is larger than the room, it opens as large as the room, or as small as its
// layout allows. A message box sizes itself later, in its own show event, and is left to the box.
void sizeWithinRoom(QWidget* dialog)
{
    if (dialog->inherits("QMessageBox")) return;
    const QSize room = ClientRoom(dialog).size();
    if (room.isEmpty()) return;
    QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
    if (least.width() > room.width() || least.height() > room.height()) {
        // Its layout asks for more than the screen holds (the print dialog with its options shown,
        // on a small or scaled screen): the dialog is held to the room, its buttons on the screen,
        // and what its panes hold past the room is cut rather than pushed off the screen.
        if (QLayout* layout = dialog->layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
        least = least.boundedTo(room);
        dialog->setMinimumSize(least);
    }
    const QSize size = dialog->size().boundedTo(room).expandedTo(least);
    if (size != dialog->size()) dialog->resize(size);
    // Qt centres a dialog over its owner by a guess of the frame it has not yet, which can put its
    // edge past the room's: it stands over its owner within the room instead.
    if (!dialog->testAttribute(Qt::WA_Moved)) CentreOverOwner(dialog);
    if (dialog->testAttribute(Qt::WA_Moved)) KeepWithinRoom(dialog);
}

// Every window the program opens: one whose content is larger than the screen gets its fit as it
// is shown, or as its content grows larger while shown; the fit of a window hears why its widgets
// take the focus, and which of them are shown.
class ScreenWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::LayoutRequest && type != QEvent::FocusIn &&
            type != QEvent::MouseButtonRelease)
            return false;
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::MouseButtonRelease) {
            // A click let go in the field with the focus (in an editable combo box, in its edit).
            QWidget* focus = QApplication::focusWidget();
            if (focus && (focus == widget || focus->isAncestorOf(widget)))
                if (ScreenFit* fit = ScreenFit::find(focus->window())) fit->clickedInto(focus);
            return false;
        }
        if (type == QEvent::Show) {
            const Qt::WindowType kind = widget->windowType();
            const bool window = widget->isWindow() && (kind == Qt::Window || kind == Qt::Dialog);
            if (window && laysItselfOut(widget))
                sizeWithinRoom(widget);
            else if (window && !ScreenFit::find(widget) && ScreenFit::outgrows(widget))
                ScreenFit::of(widget)->eventFilter(widget, event);
            else if (!widget->isWindow() && !event->spontaneous())
                if (ScreenFit* fit = ScreenFit::find(widget->window())) fit->shown(widget);
        } else if (type == QEvent::LayoutRequest) {
            const Qt::WindowType kind = widget->windowType();
            // A dialog of Qt's that grows while shown ("Opzioni >>" of the print dialog) is sized
            // and placed within the room again once its layout has had the request.
            if (widget->isWindow() && widget->isVisible() && laysItselfOut(widget) &&
                !widget->inherits("QMessageBox")) {
                QTimer::singleShot(0, widget, [widget] {
                    sizeWithinRoom(widget);
                    KeepWithinRoom(widget);
                });
                return false;
            }
            // The window's layout asks for more room than the screen has: the fit, installed on
            // the window now, takes a request of its own once the layout has had this one.
            if (widget->isWindow() && widget->isVisible() && (kind == Qt::Window || kind == Qt::Dialog) &&
                !laysItselfOut(widget) && !ScreenFit::find(widget) && ScreenFit::outgrows(widget)) {
                ScreenFit::of(widget);
                QCoreApplication::postEvent(widget, new QEvent(QEvent::LayoutRequest));
            }
        } else if (ScreenFit* fit = ScreenFit::find(widget->window())) {
            fit->focusCame(widget, static_cast<QFocusEvent*>(event)->reason());
        }
        return false;
    }
};

void watchScreens()
{
    static QPointer<ScreenWatch> installed;
    if (installed || !QCoreApplication::instance()) return;
    installed = new ScreenWatch;
    QCoreApplication::instance()->installEventFilter(installed);
}

} // namespace

QSize ScreenRoom(const QScreen* screen)
{
    const QSize size = screen->availableGeometry().size();
    const qreal scale = screen->devicePixelRatio();
    const auto fitted = [scale](int length) {
        // The fewest screen pixels that round to `length`, and the most of the program's that
        // round to no more.
        const int pixels = static_cast<int>(std::ceil(scale * (length - 0.5) - 1e-6));
        while (length > 0 && qRound(length * scale) > pixels)
            --length;
        return length;
    };
    return qFuzzyCompare(scale, 1.0) ? size : QSize(fitted(size.width()), fitted(size.height()));
}

void KeepContentWhole(QWidget* window, QSize content)
{
    ScreenFit::of(window)->raiseTo(content);
}

void CentreInView(QWidget* window, QWidget* panel, QSize size)
{
    ScreenFit::of(window)->addPanel(panel, size);
}

void ShowContentStart(QWidget* window)
{
    if (ScreenFit* fit = ScreenFit::find(window->window())) fit->showStart();
}

void InstallScreenFit()
{
    watchScreens();
}

namespace {

MaximisedOpening* maximisedOpeningOf(const QWidget* window)
{
    for (QObject* child : window->children())
        if (auto* opening = dynamic_cast<MaximisedOpening*>(child)) return opening;
    return nullptr;
}

} // namespace

void OpenMaximised(QWidget* window)
{
    window->setWindowState(Qt::WindowMaximized);
    if (!maximisedOpeningOf(window)) window->installEventFilter(new MaximisedOpening(window));
}

void OpenAtOwnSize(QWidget* window)
{
    delete maximisedOpeningOf(window);
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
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
    // The whole window, frame and title bar included, stands in the middle of the screen, at the
    // size the screen's room leaves it.
    const QMargins frame = frameMargins(window);
    QRect placed = QRect(QPoint(0, 0), FittedSize(window, screen)).marginsAdded(frame);
    placed.moveCenter(screen->availableGeometry().center());
    // A window's position is its frame's.
    window->move(WithinRoom(placed, screen->availableGeometry()).topLeft());
}

void CentreOverOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    const QScreen* screen = owner->screen();
    // At the size the screen's room leaves it, and with its frame, title bar included, on the
    // screen, however large the window or near the screen's edge the owner.
    QRect placed(QPoint(), screen ? FittedSize(window, screen) : window->size());
    placed.moveCenter(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).center());
    if (screen) {
        const QMargins frame = frameMargins(window);
        placed = WithinRoom(placed.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
    }
    // The client area's place, not the frame's: Qt's own placement of a dialog guesses the frame
    // of a window it has not shown yet (10 by 40 pixels when it cannot measure one) and puts the
    // dialog that much left of and above the middle. The size stays the window's: a window larger
    // than the room is given the room by its fit as it is shown.
    const bool resized = window->testAttribute(Qt::WA_Resized);
    window->setGeometry(QRect(placed.topLeft(), window->size()));
    window->setAttribute(Qt::WA_Resized, resized);
}

QRect ClientRoom(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(frameMargins(window));
}

bool ShowsWholeAcross(const QWidget* window, QSize content)
{
    const QScreen* screen = window->screen();
    if (!screen) return true;
    const QSize room = ScreenRoom(screen).shrunkBy(frameMargins(window));
    const int bar = content.height() > room.height()
                        ? window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window)
                        : 0;
    return content.width() <= room.width() - bar;
}

void KeepWithinRoom(QWidget* window)
{
    const QRect room = ClientRoom(window);
    if (room.isEmpty()) return;
    const QRect placed = WithinRoom(window->geometry(), room);
    if (placed.topLeft() != window->geometry().topLeft()) window->setGeometry(placed);
}
