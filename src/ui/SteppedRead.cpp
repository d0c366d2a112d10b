#include "SteppedRead.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>

SteppedRead::Outcome SteppedRead::run(QWidget& window, QProgressBar& bar,
                                      const std::function<bool(std::chrono::milliseconds budget)>& step,
                                      const std::function<int()>& through, int total)
{
    const QPointer<QWidget> alive(&window);
    m_running = true;
    m_stop = false;
    const auto finish = [this, &bar](Outcome outcome) {
        m_running = false;
        bar.hide();
        return outcome;
    };
    try {
        // The window is there whenever a step starts: it was looked for after every turn.
        while (!step(Step)) {
            if (bar.isHidden()) {
                bar.setRange(0, std::max(total, 1));
                bar.show();
            }
            bar.setValue(std::clamp(through(), 0, std::max(total, 1)));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!alive) return Outcome::Gone; // this went with the window
            if (m_stop) return finish(Outcome::Stopped);
        }
    } catch (...) {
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
