#include <ui/WidestText.h>

#include <QApplication>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Texts of narrow and wide letters mixed, so that a text of more characters is often narrower:
// some repeated to give ties, with accents and the euro as the archives hold them.
std::vector<QString> mixedTexts()
{
    const QString letters = QStringLiteral("iIl1.,:WMmw@ ABCabcèàé€'-/0123");
    std::mt19937 random(11);
    std::vector<QString> texts;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = int(random() % 40);
        for (int c = 0; c < length; ++c)
            text += letters[qsizetype(random() % letters.size())];
        texts.push_back(text);
    }
    texts.push_back(QString(12, u'W'));
    texts.push_back(QString(40, u'i'));
    texts.insert(texts.begin() + 500, texts[1500]);
    texts.insert(texts.begin() + 2500, texts[100]);
    return texts;
}

} // namespace

// The widest texts found are those measuring every text finds: the same advance, and every text
// of it in the order offered; nothing when none is wider than the floor.
TEST(WidestText, FindsWhatMeasuringEveryTextFinds)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const std::vector<QString> texts = mixedTexts();
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    for (const int floor : {0, widest / 2, widest - 1, widest, widest + 20}) {
        SCOPED_TRACE(floor);
        std::vector<int> expected;
        if (widest > floor)
            for (size_t i = 0; i < texts.size(); ++i)
                if (metrics.horizontalAdvance(texts[i]) == widest) expected.push_back(int(i));
        // Offered whole, or passed over unread by its length alone where that is out of reach.
        for (const bool byLength : {false, true}) {
            SCOPED_TRACE(byLength ? "passed over by length" : "offered whole");
            WidestText found(font, floor);
            for (size_t i = 0; i < texts.size(); ++i)
                if (!byLength || !found.outOfReach(texts[i].size())) found.offer(texts[i], int(i));
            EXPECT_EQ(found.width(), widest > floor ? widest : 0);
            EXPECT_EQ(found.tags(), expected);
        }
    }
}

// Values far narrower than their column, as most of an archive's are, are not measured one by
// one: only those near the widest are.
TEST(WidestText, MeasuresOnlyTheTextsThatMayBeTheWidest)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString wide = QStringLiteral("Ragione sociale di cinquanta caratteri WWWWWWWWWWW");
    WidestText found(font, metrics.horizontalAdvance(QStringLiteral("Cognome e nome del cliente")));
    for (int i = 0; i < 10000; ++i)
        found.offer(i == 5000 ? wide : QStringLiteral("Rossi Mario %1").arg(i), i);
    EXPECT_EQ(found.tags(), std::vector<int>{5000});
    EXPECT_EQ(found.width(), metrics.horizontalAdvance(wide));
    EXPECT_LE(found.measured(), 1);
}
