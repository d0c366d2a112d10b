// A list line holding control characters, as another program may write into a field, is drawn
// as wide as its characters count: scrolled fully right, its end is in sight like any other's.
#include <ui/Report.h>
#include <ui/WholeLines.h>

#include "UiTest.h"

#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>

TEST(WholeLines, AControlCharacterTakesABlanksRoomAndTheLineEndsInSight)
{
    const QString end = QStringLiteral(" Tot. € 12345678,90");
    const QString plain = QStringLiteral("Rossi Mario         ") + end;
    const std::pair<const char*, QString> lines[] = {
        {"TAB", QStringLiteral("Rossi\tMario         ") + end},
        {"line break", QStringLiteral("Rossi\r\nMario        ") + end},
        {"other control characters", QStringLiteral("Rossi\x01Mario\x1b        ") + end},
    };
    for (const auto& [name, line] : lines) {
        SCOPED_TRACE(name);
        ASSERT_EQ(line.size(), plain.size());
        QListWidget list;
        list.setFont(FixedPitchFont(12));
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ShowLinesWhole(&list);
        // The first line holds the current item's frame.
        list.addItems({QStringLiteral("Bianchi"), plain, line});
        list.resize(200, 150);
        list.show();
        QCoreApplication::processEvents();
        list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QImage picture = list.viewport()->grab().toImage();
        // Scrolled fully right, the line with control characters shows the same end as the plain
        // line, at the same place: each control character took one blank's room.
        const QRect plainRow = list.visualItemRect(list.item(1));
        const QRect row = list.visualItemRect(list.item(2));
        ASSERT_EQ(row.height(), plainRow.height());
        ASSERT_LE(plainRow.right(), list.viewport()->width()); // nothing of the plain line is cut
        const double ratio = picture.devicePixelRatio();
        const int from = int((list.viewport()->width() - QFontMetrics(list.font()).horizontalAdvance(end)) * ratio);
        int differing = 0;
        for (int y = 0; y < int(row.height() * ratio); ++y)
            for (int x = std::max(0, from); x < picture.width(); ++x)
                differing += picture.pixel(x, int(row.top() * ratio) + y) !=
                             picture.pixel(x, int(plainRow.top() * ratio) + y);
        EXPECT_EQ(differing, 0);
    }
}
