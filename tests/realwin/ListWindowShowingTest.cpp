#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/RiepCosti.h>
#include <stock/MovementKinds.h>
#include <stock/MovementSummary.h>

#include <common/YearFile.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <memory>

namespace {

struct SummaryCase
{
    const char* name;
    std::function<SatelliteDialog*()> make;
};

// The summaries take the whole screen, their lines whole.
TEST(ListWindowShowing, TheSummariesOpenMaximised)
{
    RealDesk desk;
    KeyboardAnswers answers; // an empty archive may be told
    const QDate start(2026, 1, 1);
    const QDate end(2026, 12, 31);
    const SummaryCase cases[] = {
        {"income", [&] { return new TfrmRiepCosti(IncomeSelection{{}, {}, start, end}); }},
        {"loads",
         [&] {
             return new MovementSummary(MovementKind::Load,
                                        YearFilePath(QStringLiteral("2026"), MovementKindOf(MovementKind::Load).extension()),
                                        {{}, start, end});
         }},
        {"unloads",
         [&] {
             return new MovementSummary(MovementKind::Unload,
                                        YearFilePath(QStringLiteral("2026"), MovementKindOf(MovementKind::Unload).extension()),
                                        {{}, start, end});
         }},
    };
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SatelliteDialog> summary(c.make());
        WalkModal(*summary, [&] {
            EXPECT_TRUE(summary->isMaximized());
            EXPECT_TRUE(QTest::qWaitFor([&] { return summary->frameGeometry().size() == desktop.size(); }, 2000))
                << summary->frameGeometry().width() << "x" << summary->frameGeometry().height();
        });
    }
}

} // namespace
