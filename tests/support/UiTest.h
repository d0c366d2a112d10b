#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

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

// The pointer entering a control, as a hint line sees it.
inline void PointAt(QWidget* widget)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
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

// Clicks the line of `list` that was built from record `position`, as the user does.
inline void ClickRecord(QListWidget* list, int position)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == position) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            return;
        }
    ADD_FAILURE() << "no line for record " << position;
}

// Double-clicks the line of `list` that was built from record `position`, as the user does.
inline bool DoubleClickRecord(QListWidget* list, int position)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() != position) continue;
        const QPoint centre = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        return true;
    }
    return false;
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
