#pragma once

// Walks through satellites as a user does them on the desktop: shown modally by their caller,
// looked at through the window manager, left through their own buttons.

#include "Desktop.h"

#include <einvoice/InvoiceRecord.h>
#include <einvoice/XmlFixtures.h>
#include <schedule/DeadlineFixture.h>
#include <support/UiTest.h>
#include <ui/Satellite.h>

#include <QAbstractScrollArea>
#include <QProcess>
#include <QScrollBar>
#include <functional>

// Shows `dialog` modally as its caller does, runs `walk` once the window manager has made it
// the active window, and closes it if the walk left it open.
inline void WalkModal(SatelliteDialog& dialog, const std::function<void()>& walk)
{
    QTimer::singleShot(0, &dialog, [&] {
        WaitActive(dialog);
        walk();
        if (dialog.isVisible()) dialog.reject();
    });
    dialog.showModal();
}

// How `window` stands with the window manager: what its frame lets the user do
// (_NET_WM_ALLOWED_ACTIONS without the prefix: "MOVE", "RESIZE", "MAXIMIZE_HORZ" ...), the states
// it holds the window in (_NET_WM_STATE without the prefix: "MODAL", "FULLSCREEN" ...) and the
// functions the program asked for in its Motif hints (all of them when it asked for none).
struct FrameOffer
{
    QStringList actions;
    QStringList states;
    quint32 motifFunctions = 1;
};

enum MotifFunction : quint32
{
    MotifAll = 1,
    MotifResize = 2,
    MotifMove = 4,
    MotifMinimize = 8,
    MotifMaximize = 16,
    MotifClose = 32,
};

inline FrameOffer FrameOf(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()),
                 QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_NET_WM_STATE"),
                 QStringLiteral("_MOTIF_WM_HINTS")});
    EXPECT_TRUE(xprop.waitForFinished(5000)) << "xprop";
    FrameOffer offer;
    for (const QString& line : QString::fromLocal8Bit(xprop.readAllStandardOutput()).split(u'\n')) {
        const QStringList values = line.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
        if (line.startsWith(QStringLiteral("_NET_WM_ALLOWED_ACTIONS")))
            for (const QString& atom : values)
                offer.actions << atom.trimmed().remove(QStringLiteral("_NET_WM_ACTION_"));
        if (line.startsWith(QStringLiteral("_NET_WM_STATE(")))
            for (const QString& atom : values)
                offer.states << atom.trimmed().remove(QStringLiteral("_NET_WM_STATE_"));
        if (line.startsWith(QStringLiteral("_MOTIF_WM_HINTS")) && values.size() >= 2 &&
            (values[0].trimmed().toUInt(nullptr, 16) & 1))
            offer.motifFunctions = values[1].trimmed().toUInt(nullptr, 16);
    }
    return offer;
}

// A real click of the mouse on `widget`, through the X server; returns once it has reached the
// program.
inline void RealClick(QWidget* widget)
{
    ThroughPointer(
        PointerOnto(*widget, SpotOn(*widget)) << QStringLiteral("click") << QStringLiteral("1"),
        [](const QEvent& event) { return event.type() == QEvent::MouseButtonRelease; },
        "no click reached the program");
}

// Where a click into an edit falls: near its left end, before its text, or near its right end,
// after it.
enum class TextEnd
{
    Before,
    After
};

// A real click of the mouse on the spot `spot` of `edit`, through the X server; returns once the
// release has reached the program.
inline void ClickEditAt(QLineEdit* edit, QPoint spot)
{
    ThroughPointer(
        PointerOnto(*edit, spot) << QStringLiteral("click") << QStringLiteral("1"),
        [](const QEvent& event) { return event.type() == QEvent::MouseButtonRelease; },
        "no click reached the program");
}

// A real click of the mouse into `edit` at `end`.
inline void ClickIntoEdit(QLineEdit* edit, TextEnd end)
{
    ClickEditAt(edit, QPoint(end == TextEnd::Before ? 3 : edit->width() - 4, edit->height() / 2));
}

// A real click of the mouse inside the text of `edit`, in the middle of the spots that put the
// caret at `position`.
inline void ClickIntoText(QLineEdit* edit, int position)
{
    // The edit places its text (alignment, scrolling) when it paints.
    edit->repaint();
    int first = -1;
    int last = -1;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == position) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0) << "no spot of the edit puts the caret at " << position;
    ClickEditAt(edit, QPoint((first + last) / 2, edit->height() / 2));
}

// The components `window` shows cut: each visible one that some part of the window around it (its
// parents up to the client area) does not hold whole. What a scroll area's view holds may run past
// it, as the view scrolls to it, and so may what a window scrolls with bars of its own. A tool bar too short
// for its commands hides some of them behind its overflow button, which counts as cutting them. One line per
// component cut, naming it and what cuts it.
inline QStringList CutComponents(QWidget& window)
{
    // A window on a screen too small for it scrolls with bars of its own, as a scroll area's view.
    bool scrolls = false;
    for (const QScrollBar* bar : window.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        scrolls = scrolls || bar->isVisible();
    QStringList cut;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->isWindow() || widget->size().isEmpty()) continue;
        if (widget->objectName() == QLatin1String("qt_toolbar_ext_button")) {
            cut << QStringLiteral("commands of %1 behind its overflow").arg(widget->parentWidget()->objectName());
            continue;
        }
        QRect rect = widget->rect();
        for (QWidget* inner = widget; inner != &window; inner = inner->parentWidget()) {
            QWidget* outer = inner->parentWidget();
            if (const auto* area = qobject_cast<QAbstractScrollArea*>(outer->parentWidget());
                area && area->viewport() == outer)
                break;
            if (outer == &window && scrolls) break;
            rect.translate(inner->pos());
            if (!outer->rect().contains(rect)) {
                const QString name = widget->objectName().isEmpty()
                                         ? QString::fromLatin1(widget->metaObject()->className())
                                         : widget->objectName();
                cut << QStringLiteral("%1 cut by %2").arg(name, outer == &window ? QStringLiteral("the window")
                                                                                  : outer->objectName());
                break;
            }
        }
    }
    return cut;
}

// Presses Enter where the keyboard focus is, as a keyboard does.
inline void PressEnter()
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no focus for the Enter key";
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// What the walks find stored in their program folder: two windows open only over stored data.
// The print needs an invoice in the archive, the imminent deadlines a deadline due `today`. Those
// deadlines fill the rows of a grid, one with values as long as their fields.
inline void StoreWalkData(const QDate& today)
{
    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    const QByteArray day = today.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    AppendDeadlines(QString::number(today.year()),
                    {Deadline(day.constData(), "09:30", "0", "Bollo"),
                     Deadline(day.constData(), "10:00", "0", "Rinnovo",
                              {{"Pagatore", "Ragione sociale di cinquanta caratteri WWWWWWWWWWW"},
                               {"Officina", "2/BIS-ESTERO-2025"}}),
                     Deadline(day.constData(), "11:00", "0", "Tagliando"),
                     Deadline(day.constData(), "12:00", "0", "Revisione")});
}
