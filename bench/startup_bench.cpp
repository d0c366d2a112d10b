// Times how long the program takes to put its password window on the screen, beside a bare Qt
// window with one label, in the same run. Each measure starts this program again as a child
// process (one kind of window per child, taking turns) and counts from the start of the child to
// the line it writes once its window has been painted; the program's child also tells when every
// long-lived window exists.
//
//     startup_bench [runs]
//
// Runs on the display of the session (QT_QPA_PLATFORM and DISPLAY as the program would have).

#include <app/Startup.h>
#include <common/AppContext.h>
#include <ui/Forms.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int LongLivedWindows = 22;

// Writes `line`, then runs `then`, as soon as the window has been painted and the painting has
// gone to the screen (the flush follows the paint events of the same pass, before queued calls run).
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget* window, const char* line, std::function<void()> then)
        : m_line(line), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("%s\n", m_line);
                std::fflush(stdout);
                m_then();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const char* m_line;
    std::function<void()> m_then;
    bool m_done = false;
};

int runBare(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Immetti la password e premi OK."));
    PaintWatch watch(&window, "shown", [] { QApplication::quit(); });
    window.show();
    return application.exec();
}

int runProgram(int argc, char** argv)
{
    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    PrepareRendering();
    QApplication application(argc, argv);
    InstallItalian(application);
    CreateForms();
    // Found among the windows, not asked of Forms, which would build the others at once.
    QWidget* password = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmPassword")) password = window;
    // Once painted, waits for the other windows without asking for one (asking would build them).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (Forms::names().size() < LongLivedWindows) return;
        std::printf("ready\n");
        std::fflush(stdout);
        application.quit();
    });
    PaintWatch watch(password, "shown", [&poll] { poll.start(0); });
    const int result = application.exec();
    DestroyForms();
    return result;
}

struct Times
{
    double shown = 0;
    double ready = 0;
};

// Starts this program as `kind` and returns the milliseconds to each line it writes.
Times measure(const QString& program, const QString& kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {kind});
    Times times;
    QByteArray pending;
    while (child.waitForReadyRead(20000)) {
        pending += child.readAll();
        const double now = clock.nsecsElapsed() / 1e6;
        if (times.shown == 0 && pending.contains("shown")) times.shown = now;
        if (times.ready == 0 && pending.contains("ready")) times.ready = now;
        if (kind == QLatin1String("--bare") ? times.shown > 0 : times.ready > 0) break;
    }
    child.waitForFinished(20000);
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const std::vector<double>& values)
{
    std::printf("%-34s median %7.1f ms   min %7.1f ms   max %7.1f ms\n", what, median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) return runBare(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0) return runProgram(argc, argv);

    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    const QString self = QString::fromLocal8Bit(argv[0]);
    measure(self, QStringLiteral("--bare")); // warms the disk cache and the font cache
    measure(self, QStringLiteral("--program"));
    std::vector<double> bare;
    std::vector<double> shown;
    std::vector<double> ready;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(measure(self, QStringLiteral("--bare")).shown);
        const Times program = measure(self, QStringLiteral("--program"));
        shown.push_back(program.shown);
        ready.push_back(program.ready);
    }
    std::printf("%d runs of each, taking turns\n", runs);
    report("bare window with one label", bare);
    report("password window", shown);
    report("every long-lived window built", ready);
    std::printf("password window / bare window: %.2f\n", median(shown) / median(bare));
    return 0;
}
