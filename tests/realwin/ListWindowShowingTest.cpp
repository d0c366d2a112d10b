/*
 * Checks windows on the real desktop: first the step from the year to the search in the import
 * windows, then the size at which three summary dialogs open. Both tests build a RealDesk first
 * and keep a KeyboardAnswers alive, so that a message box coming up is answered instead of
 * blocking the run. The import checks run in a callback given to InEachImport, the summary checks
 * in one given to WalkModal while the dialog is shown.
 */
#include "DesktopWalks.h"
#include "Editors.h"
#include "ImportDesk.h"

#include <documents/DocumentImport.h>
#include <documents/DocumentKinds.h>
#include <einvoice/InvoiceImports.h>
#include <einvoice/RiepCosti.h>
#include <stock/MovementKinds.h>
#include <stock/MovementSummary.h>

#include <common/RecordFile.h>
#include <common/YearFile.h>
#include <ui/LineList.h>

#include <QGuiApplication>
#include <QScreen>
#include <memory>

namespace {

// The user of the invoice editor opens an import, types the year over the one proposed and goes
// on with Enter, Enter: the search of that year opens with every criterion empty and finds the
// year's document.
TEST(ListWindowShowing, AnImportTakesTheYearTypedAtOnce)
{
    RealDesk desk;
    KeyboardAnswers answers;
    InEachImport([](DocumentImportWindow& window) {
        EXPECT_EQ(QApplication::focusWidget(), window.txtAnno());
        // The keys go to whichever widget has the focus, so the check above tells whether they
        // land in the year field.
        TypeAtFocus(QStringLiteral("2025"));
        PressEnter();
        PressEnter();
        // A failed ASSERT leaves only this callback, since it returns from the lambda and not from
        // the test.
        ASSERT_TRUE(window.panAvvio()->isVisible());
        for (const ListCriterion& criterion : window.config().criteria)
            EXPECT_EQ(window.criterionEdit(criterion.edit)->text(), QString())
                << criterion.edit.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), window.criterionEdit(window.config().criteria.front().edit));
        // The count is read with no wait in between, so the search has to fill the list before
        // click() returns.
        window.btnCerca()->click();
        EXPECT_EQ(window.lstRecords()->count(), 1);
    });
}

struct SummaryCase
{
    const char* name;
    // Returns a new dialog that the caller must delete; as a factory, it builds the dialog only
    // when its case's turn comes.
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
            // The window manager may apply the size after the maximised state is already set,
            // hence the wait. Only the size is compared with the available area, not the position.
            EXPECT_TRUE(QTest::qWaitFor([&] { return summary->frameGeometry().size() == desktop.size(); },
                                        WindowManagerMs))
                << summary->frameGeometry().width() << "x" << summary->frameGeometry().height();
        });
    }
}

} // namespace
