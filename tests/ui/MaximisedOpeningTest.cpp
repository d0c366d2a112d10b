// Every window that opens maximised asks the window manager again when the manager's first word on
// the state is the normal one: a busy manager answers an earlier request, or the program's own
// sizing took the state away, before it has held the window maximised once.
#include <ui/PrintPreview.h>
#include <ui/Satellite.h>
#include <ui/WindowFrame.h>

#include "FakePlatform.h"

#include <QApplication>
#include <QPrinter>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window manager reports `window` in the normal state, as the window system's own event. The
// state is read at once after: the offscreen platform, which holds whatever state the program last
// asked for, would report it maximised again.
void ManagerShowsItNormal(QWidget& window)
{
    const Qt::WindowStates asked = window.windowState();
    // Qt takes the state the manager reports as the window's before it tells the window.
    window.overrideWindowState(Qt::WindowNoState);
    QWindowStateChangeEvent answer(asked);
    // Delivered as QTest delivers the window system's events: sendEvent would make it the
    // program's own.
    QSpontaneKeyEvent::setSpontaneous(&answer);
    qApp->notify(&window, &answer);
}

} // namespace

TEST(MaximisedOpening, EveryMaximisedWindowAsksAgainWhenTheManagerFirstShowsItNormal)
{
    FakePlatform fake;
    QPrinter printer;
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool maximised; // what it asks for at the end
    };
    const Case cases[] = {
        {"a long-lived window",
         [] {
             auto window = std::make_unique<QWidget>();
             OpenMaximised(window.get());
             return window;
         },
         true},
        {"a summary",
         [] {
             auto summary = std::make_unique<SatelliteDialog>();
             summary->setMaximised();
             return summary;
         },
         true},
        {"the print preview",
         [&] { return std::make_unique<PrintPreview>(printer, nullptr, [](QPrinter*) {}); }, true},
        {"a satellite given its client size after the whole screen",
         [] {
             auto satellite = std::make_unique<SatelliteDialog>();
             satellite->setMaximised();
             satellite->setClientSize(QSize(300, 200));
             return satellite;
         },
         false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = c.make();
        // The answer comes before the window system has reported the window maximised.
        window->show();
        EXPECT_EQ(window->isMaximized(), c.maximised) << c.name;
        ManagerShowsItNormal(*window);
        EXPECT_EQ(window->isMaximized(), c.maximised) << c.name;
    }
}
