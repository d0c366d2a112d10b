#include "DesktopWalks.h"
#include "Editors.h"

#include <stock/MovementKinds.h>
#include <stock/MovementSummary.h>
#include <stock/StockMovementRecord.h>

#include <common/RecordFile.h>
#include <common/YearFile.h>
#include <ui/LineList.h>

#include <QFontMetrics>
#include <QScrollBar>

namespace {

// The movement summary on a real screen: its lines end with the card's total, and the longest
// total is not on the last line. Every line is whole, and scrolled fully right the end of the
// longest line is in sight, as the window manager and the real fonts lay the list out.
TEST(WholeLines, TheSummaryShowsEveryTotalWhole)
{
    RealDesk desk;
    KeyboardAnswers answers;
    const MovementKindTable& kind = MovementKindOf(MovementKind::Load);
    const QString path = YearFilePath(QStringLiteral("2026"), kind.extension());
    for (const char* total : {"12345678,90", "10,00", "9,50"}) {
        Record card(StockMovementLayout());
        card.setText(QStringLiteral("Data"), QStringLiteral("02/03/2026"));
        card.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
        card.setText(QStringLiteral("Quant"), QStringLiteral("1"));
        card.setText(QStringLiteral("Tipologia"), QStringLiteral("Ricambi"));
        card.setText(QStringLiteral("Descrizione"), QStringLiteral("Filtro olio"));
        card.setText(QStringLiteral("CostoTot"), QString::fromLatin1(total));
        RecordFile(path, StockMovementRecordSize).append(card.bytes());
    }
    MovementSummary summary(MovementKind::Load, path, {{}, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    WalkModal(summary, [&] {
        LineList* list = summary.lstRecords();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }, 2000));
        QApplication::processEvents();
        ASSERT_TRUE(list->line(0).endsWith(QStringLiteral("Tot. € 12345678,90")));
        const QFontMetrics metrics(list->font());
        const int longest = metrics.horizontalAdvance(list->line(0));
        ASSERT_GT(longest, list->viewport()->width()); // the lines are wider than the screen
        for (int row = 0; row < list->count(); ++row)
            EXPECT_GE(list->lineRect(row).width(), metrics.horizontalAdvance(list->line(row))) << row;
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_LE(list->lineRect(0).left() + longest, list->viewport()->width());
    });
}

} // namespace
