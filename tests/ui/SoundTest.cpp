#include <ui/QtPlatform.h>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Sound, AMissingFileIsSilentAndStoppingWithoutASoundIsHarmless)
{
    QtPlatform qt;
    qt.stopSound();
    qt.playSound(QStringLiteral("/nonexistent/Avviso.mp3"));
    qt.stopSound();
}

// The alarm ships as MP3: the media backend of this installation must decode it.
TEST(Sound, TheShippedChimeDecodes)
{
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    player.setSource(QUrl::fromLocalFile(QStringLiteral(BRINDEL_ASSETS "/Avviso.mp3")));
    for (int i = 0; i < 100 && player.duration() <= 0 && player.error() == QMediaPlayer::NoError; ++i)
        QTest::qWait(50);
    EXPECT_EQ(player.error(), QMediaPlayer::NoError) << player.errorString().toStdString();
    EXPECT_GT(player.duration(), 1000);
    EXPECT_LT(player.duration(), 3000);
}

} // namespace
