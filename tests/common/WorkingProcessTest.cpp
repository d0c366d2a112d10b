#include "WorkingProcess.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

// A process is waited for while it or a process it started works, however long that takes, and
// given up, killed, once it idles or spins past its limits.
TEST(WorkingProcess, AHungProcessIsToldFromASlowOne)
{
    using std::chrono::seconds;
    // Busy for four seconds of the clock, however few of them the machine gives it.
    const QString busy =
        QStringLiteral("end=$(($(date +%s) + 4)); while [ $(date +%s) -lt $end ]; do :; done");
    struct Case
    {
        const char* name;
        QString script;
        seconds most;
        bool finished;
    };
    const Case cases[] = {
        {"the work of a process it started, while it waits", QStringLiteral("sh -c '%1'").arg(busy),
         seconds(600), true},
        {"waiting for nothing", QStringLiteral("sleep 60"), seconds(600), false},
        {"spinning past its processor time", QStringLiteral("while :; do :; done"), seconds(1), false},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), c.script});
        ASSERT_TRUE(process.waitForStarted(-1)) << c.name;
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(FinishedUnlessHung(process, seconds(2), c.most), c.finished) << c.name;
        EXPECT_EQ(process.state(), QProcess::NotRunning) << c.name;
        // A hung process is given up long before it would have ended.
        if (!c.finished) {
            EXPECT_LT(took.elapsed(), 30000) << c.name;
        }
    }
}
