/*
 * Alternates the caller's read steps with turns of the event loop, during which stop() may be
 * called or the window destroyed; both are checked after each turn, before the next step.
 */
#include "SteppedRead.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>

SteppedRead::Outcome SteppedRead::run(QWidget& window, QProgressBar& bar,
                                      const std::function<bool(std::chrono::milliseconds budget)>& step,
                                      const std::function<int()>& through, int total,
                                      const std::function<void(bool waits)>& waiting)
{
    const QPointer<QWidget> alive(&window);
    m_running = true;
    m_stop = false;
    bool waits = false;
    // Touches the bar and this object, so it may be called only while the window exists.
    const auto finish = [this, &bar, &waiting, &waits](Outcome outcome) {
        m_running = false;
        bar.hide();
        if (waits && waiting) waiting(false);
        return outcome;
    };
    try {
        // The window is there whenever a step starts: it was looked for after every turn.
        while (!step(Step)) {
            if (!waits) {
                waits = true;
                if (waiting) waiting(true);
                // The maximum is at least 1, because a range of 0 to 0 turns the bar into a busy
                // indicator.
                bar.setRange(0, std::max(total, 1));
                bar.show();
            }
            bar.setValue(std::clamp(through(), 0, std::max(total, 1)));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // Tested before m_stop, which can't be read once the window is gone.
            if (!alive) return Outcome::Gone; // this went with the window
            if (m_stop) return finish(Outcome::Stopped);
        }
    } catch (...) {
        // The outcome is discarded here; the call only resets the state before the exception goes
        // on.
        finish(Outcome::Whole);
        throw;
    }
    return finish(Outcome::Whole);
}

QProgressBar* NewReadProgress(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("prgLettura"));
    bar->setFormat(QStringLiteral("Lettura dell'archivio: %p%"));
    bar->setTextVisible(true);
    bar->setMinimumWidth(260);
    bar->hide();
    return bar;
}
