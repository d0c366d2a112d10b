// The words the program draws into its pictures, read on the grounds they are drawn on.
#include <ui/Pictures.h>

#include "LookChecks.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(PictureWords, EveryInkReadsOnEachOfItsGrounds)
{
    for (const PictureWords& words : PictureWordColours())
        for (const QColor& ground : words.grounds)
            EXPECT_GE(ContrastRatio(words.ink.rgb(), ground.rgb()), ReadableContrast)
                << words.what.toStdString() << ": " << words.ink.name().toStdString() << " on "
                << ground.name().toStdString();
}

// The lowest contrast of a picture's words with its ground: the picture is drawn with and without
// its words; the ink is the colour of the words' core (what differs most from the ground there),
// read against the ground wherever a word touches it.
double WorstWordContrast(const std::function<QPixmap(const QString&)>& draw, const QString& words)
{
    const QImage with = draw(words).toImage();
    const QImage without = draw(QString()).toImage();
    QRgb ink = 0;
    double strongest = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                const double contrast = ContrastRatio(with.pixel(x, y), without.pixel(x, y));
                if (contrast > strongest) {
                    strongest = contrast;
                    ink = with.pixel(x, y);
                }
            }
    double worst = strongest > 0 ? 21 : 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                worst = std::min(worst, ContrastRatio(ink, without.pixel(x, y)));
    return worst;
}

TEST(PictureWords, TitlesDrawnIntoPicturesReadOnTheirGround)
{
    const QString title = QStringLiteral("Dati generali");
    const std::pair<const char*, std::function<QPixmap(const QString&)>> pictures[] = {
        {"a tab to choose", [](const QString& t) { return TabPicture(t, false, 140, 30); }},
        {"the tab shown", [](const QString& t) { return TabPicture(t, true, 140, 30); }},
        {"a tile's caption", [](const QString& t) { return CaptionPicture(t, 160, 26); }},
        {"a word button", [](const QString& t) { return WordButtonPicture(Glyph::Help, t, 180, 40); }},
        {"the notes", [](const QString& t) { return NotesPicture({t}, QSize(200, 40)); }},
    };
    for (const auto& [what, draw] : pictures)
        EXPECT_GE(WorstWordContrast(draw, title), ReadableContrast) << what;
}

} // namespace
