#pragma once

#include <ui/LineList.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// The child of `parent` named `name`; fails the test when there is none.
template <class T = QWidget> T* Child(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Clicks the button of `parent` named `name`, as the user does.
inline void Click(const QObject& parent, const QString& name)
{
    if (auto* button = Child<QAbstractButton>(parent, name)) button->click();
}

// A spot of `widget`, in its own coordinates, where the pointer is over the widget itself and not
// over a component inside it: its middle when nothing lies there, else the first such spot
// (the parts that the toolkit builds inside a widget are unnamed or named "qt_..." and count as
// the widget). Fails the test when there is none, as for a hidden or covered widget.
inline QPoint SpotOn(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const auto onItself = [&](QPoint spot) {
        const QPoint inWindow = widget.mapTo(window, spot);
        const QWidget* under = window->childAt(inWindow);
        if (!under) under = window;
        for (; under && under != &widget; under = under->parentWidget()) {
            const QString name = under->objectName();
            if (under->isWindow() || (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))))
                return false;
        }
        return under == &widget && window->rect().contains(inWindow);
    };
    if (widget.isVisible()) {
        if (onItself(widget.rect().center())) return widget.rect().center();
        for (int y = 1; y < widget.height(); y += 3)
            for (int x = 1; x < widget.width(); x += 3)
                if (onItself({x, y})) return {x, y};
    }
    ADD_FAILURE() << "the pointer cannot be put on " << widget.objectName().toStdString();
    return widget.rect().center();
}

// The widgets under the global spot `global` of `window`, the window first.
inline std::vector<QWidget*> WidgetsUnder(QWidget* window, const QPointF& global)
{
    QWidget* under = window->childAt(window->mapFromGlobal(global).toPoint());
    if (!under) under = window;
    std::vector<QWidget*> chain;
    for (QWidget* w = under; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.insert(chain.begin(), w);
    return chain;
}

// The pointer moved onto the global spot `global` of `window`, as a desktop delivers it. Coming
// from outside the window (no `from`), every widget under the pointer is entered, the window first. Coming
// from the global spot `from` of the same window, the widgets under the old spot that are not under the new
// one are left, the innermost first, and those under the new spot that were not under the old
// one are entered, the outermost first: the window and the panels that the pointer stays on hear
// nothing. Then the move goes through the application to the innermost widget, which passes it
// on to its parents unless it takes it (a widget that does not track the mouse takes it all).
inline void PointAtSpot(QWidget* window, const QPointF& global, const QPointF* from = nullptr)
{
    const std::vector<QWidget*> entered = WidgetsUnder(window, global);
    std::vector<QWidget*> left;
    if (from) left = WidgetsUnder(window, *from);
    size_t common = 0;
    while (common < left.size() && common < entered.size() && left[common] == entered[common])
        ++common;
    for (size_t i = left.size(); i > common; --i) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(left[i - 1], &leave);
    }
    for (size_t i = common; i < entered.size(); ++i) {
        QWidget* w = entered[i];
        QEnterEvent enter(w->mapFromGlobal(global), w->mapFromGlobal(global), global);
        QApplication::sendEvent(w, &enter);
    }
    QWidget* under = entered.back();
    QMouseEvent move(QEvent::MouseMove, under->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(under, &move);
}

// The pointer moved onto `widget` (SpotOn), from `from` (SpotOn) or from outside the window.
inline void PointAt(QWidget* widget, QWidget* from = nullptr)
{
    QWidget* window = widget->window();
    const QPointF global = widget->mapToGlobal(QPointF(SpotOn(*widget)));
    if (from && from->window() == window) {
        const QPointF old = from->mapToGlobal(QPointF(SpotOn(*from)));
        PointAtSpot(window, global, &old);
    } else {
        PointAtSpot(window, global);
    }
}

// A global spot of `widget` beside what it draws: halfway between the right end of its text (or
// box) and its right edge, on its middle line. Fails the test when the widget ends at its text.
inline QPoint BesideItsText(const QWidget& widget, int textRight)
{
    EXPECT_GT(widget.width() - textRight, 6) << widget.objectName().toStdString() << " ends at its text";
    return widget.mapToGlobal(QPoint((textRight + widget.width()) / 2, widget.height() / 2));
}

// Whether `edit` shows `text` whole: written into it with the cursor after its last character, as
// typing leaves it, its first character is not scrolled out at the left. Lays the window out first.
inline bool ShowsWhole(QLineEdit* edit, const QString& text)
{
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    edit->setText(text);
    edit->setCursorPosition(static_cast<int>(text.size()));
    edit->repaint(); // the edit scrolls its text as it paints it
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int start = end - qRound(QFontMetricsF(edit->font()).horizontalAdvance(text));
    const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
    return start >= room.left() + 1;
}

// The tooltip of `widget` as the user meets it, shown where the pointer rests on the widget: its
// words `text` as written, none cut and none added (the lines it is broken into aside), and all of
// it on the screen.
inline void ExpectToolTipWhole(QWidget* widget, const QString& text)
{
    QToolTip::showText(widget->mapToGlobal(widget->rect().center()), widget->toolTip(), widget);
    QLabel* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) tip = qobject_cast<QLabel*>(top);
    ASSERT_NE(tip, nullptr) << "no tooltip shows";
    QTextDocument shown;
    if (Qt::mightBeRichText(tip->text()))
        shown.setHtml(tip->text());
    else
        shown.setPlainText(tip->text());
    QString words = shown.toPlainText();
    words.remove(QChar::LineSeparator).remove(u'\n');
    EXPECT_EQ(words, text);
    const QRect screen = tip->screen()->geometry();
    EXPECT_TRUE(screen.contains(tip->frameGeometry()))
        << "the tooltip takes " << tip->frameGeometry().width() << "x" << tip->frameGeometry().height()
        << " at " << tip->x() << "," << tip->y() << " on a screen of " << screen.width() << "x" << screen.height();
    QToolTip::hideText();
}

// Shows a window and makes it the active one, so that focus changes happen as for a user.
inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types each character of `text` into `widget` as one key press, with the key code a keyboard
// would give (the letter's code for ASCII and Latin-1, none otherwise).
inline void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const char16_t upper = c.toUpper().unicode();
        const auto key = upper < 0x100 ? Qt::Key(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// The row of `list` whose line was built from record `position`, or -1.
inline int RowOfRecord(const LineList* list, int position)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->record(row) == position) return row;
    return -1;
}

// Clicks the line of `list` that was built from record `position`, as the user does.
inline void ClickRecord(LineList* list, int position)
{
    if (const int row = RowOfRecord(list, position); row >= 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(row).center());
    else
        ADD_FAILURE() << "no line for record " << position;
}

// Double-clicks the line of `list` that was built from record `position`, as the user does.
inline bool DoubleClickRecord(LineList* list, int position)
{
    if (const int row = RowOfRecord(list, position); row >= 0) {
        const QPoint centre = list->lineRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        return true;
    }
    return false;
}

// Moves to the line of `list` that was built from record `position` with Home and Down and presses
// Enter on it, as a keyboard user does.
inline bool EnterOnRecord(LineList* list, int position, Qt::Key enter = Qt::Key_Return)
{
    const int row = RowOfRecord(list, position);
    if (row < 0) return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int down = 0; down < row; ++down) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    return true;
}

// The names of the widgets the Tab key visits from `first` on, `first` included, until the focus
// comes back to it; the window must be active.
inline QStringList TabWalk(QWidget* first, int limit = 50)
{
    first->setFocus(Qt::TabFocusReason);
    QStringList names{first->objectName()};
    for (int press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first) break;
        names << now->objectName();
    }
    return names;
}

// `left` and `right` stand on one row, one at each end of `window`, as a foot's two buttons.
inline void ExpectAtBothEnds(const QWidget& window, const QWidget* left, const QWidget* right)
{
    const QRect leftPlace(left->mapTo(&window, QPoint()), left->size());
    const QRect rightPlace(right->mapTo(&window, QPoint()), right->size());
    EXPECT_EQ(leftPlace.center().y(), rightPlace.center().y());
    EXPECT_LT(leftPlace.left(), window.width() / 4) << left->objectName().toStdString();
    EXPECT_GT(rightPlace.right(), window.width() * 3 / 4) << right->objectName().toStdString();
}

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Readable places in test failures: "(x, y) w x h".
inline void PrintTo(const QRect& place, std::ostream* out)
{
    *out << '(' << place.x() << ", " << place.y() << ") " << place.width() << " x " << place.height();
}
