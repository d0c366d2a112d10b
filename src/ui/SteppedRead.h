#pragma once

#include <chrono>
#include <functional>

class QProgressBar;
class QWidget;

// How a window reads an archive from its event loop (the export and view windows, the lists and
// summaries): the read goes in steps of at most `Step`, and between steps the window is drawn,
// shows in its bar how far the read got and answers its exit, which ends the read at once. A read
// shorter than a step never hands the event loop a turn, nor shows the bar.
class SteppedRead
{
public:
    static constexpr std::chrono::milliseconds Step{25};

    enum class Outcome
    {
        Whole,   // the read went to its end
        Stopped, // the window closed meanwhile; it is still there
        Gone,    // the window was destroyed meanwhile: nothing of it may be touched
    };
    // Takes `step` (true once the read is whole) until the read ends or the window closes;
    // `through` tells how many of the `total` records were gone through, in the window's `bar`
    // (NewReadProgress), shown from the second step and hidden after the last. `waiting` (if
    // given) is told true when the event loop first takes its turn, and false once the read is
    // over, whole or not, if the window is still there: what would act on what is read waits.
    // Rethrows what `step` throws, the bar hidden.
    Outcome run(QWidget& window, QProgressBar& bar,
                const std::function<bool(std::chrono::milliseconds budget)>& step,
                const std::function<int()>& through, int total,
                const std::function<void(bool waits)>& waiting = {});
    // Ends the read that runs at its next turn (the window closes).
    void stop() { m_stop = true; }
    bool running() const { return m_running; }

private:
    bool m_running = false;
    bool m_stop = false;
};

// The bar of a read, hidden: "Lettura dell'archivio: 40%".
QProgressBar* NewReadProgress(QWidget* parent);
