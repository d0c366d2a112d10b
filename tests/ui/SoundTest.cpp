#include <ui/QtPlatform.h>

#include <support/TestFolder.h>

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A sound of `ms` milliseconds of silence, as a WAV file's bytes (8 kHz, mono, 16 bits).
QByteArray SilenceWav(int ms)
{
    const quint32 data = 8000 * 2 * ms / 1000;
    QByteArray bytes;
    const auto put32 = [&](quint32 value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&](quint16 value) { bytes.append(reinterpret_cast<const char*>(&value), 2); };
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    bytes += "RIFF";
    put32(36 + data);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);        // PCM
    put16(1);        // mono
    put32(8000);     // samples a second
    put32(8000 * 2); // bytes a second
    put16(2);        // bytes a sample
    put16(16);       // bits a sample
    bytes += "data";
    put32(data);
    bytes += QByteArray(int(data), '\0');
    return bytes;
}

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
    // On a busy machine the media backend can take seconds to load even a short file.
    for (int i = 0; i < 300 && player.duration() <= 0 && player.error() == QMediaPlayer::NoError; ++i)
        QTest::qWait(50);
    EXPECT_EQ(player.error(), QMediaPlayer::NoError) << player.errorString().toStdString();
    EXPECT_GT(player.duration(), 1000);
    EXPECT_LT(player.duration(), 3000);
}

} // namespace

// The alarm rings at every opening of the schedule, each time from the file as it is then: the
// chime played to its end plays again, and a sound the user put in its place is the one played.
TEST(Sound, EveryAlarmPlaysTheFileAsItIsThen)
{
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Avviso.mp3"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDEL_ASSETS "/Avviso.mp3"), path));
    QtPlatform qt;
    const auto player = [] { return qApp->findChild<QMediaPlayer*>(); };
    // On a busy machine the media backend can take seconds to load even a short file.
    const int loading = 15000;
    const auto plays = [&] {
        return QTest::qWaitFor([&] { return player() && player()->playbackState() == QMediaPlayer::PlayingState; },
                               loading);
    };
    const auto ends = [&] {
        return QTest::qWaitFor([&] { return player()->playbackState() == QMediaPlayer::StoppedState; }, loading);
    };

    qt.playSound(path);
    const auto chime = [&] { return QTest::qWaitFor([&] { return player()->duration() > 1000; }, loading); };
    ASSERT_TRUE(plays()) << "the first alarm";
    EXPECT_TRUE(chime());
    ASSERT_TRUE(ends());

    // Played to its end, the chime plays again, read anew.
    qt.playSound(path);
    ASSERT_TRUE(plays()) << "the second alarm";
    EXPECT_NE(player()->mediaStatus(), QMediaPlayer::EndOfMedia);
    EXPECT_TRUE(chime());
    ASSERT_TRUE(ends());

    // The user puts a sound of half a second in the chime's place.
    ASSERT_TRUE(QFile::remove(path));
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(SilenceWav(500));
    other.close();
    qt.playSound(path);
    ASSERT_TRUE(plays()) << "the alarm after the sound was replaced";
    EXPECT_TRUE(QTest::qWaitFor([&] { return player()->duration() > 0 && player()->duration() < 1000; }, loading))
        << "plays a sound of " << player()->duration() << " ms";
    qt.stopSound();
}
