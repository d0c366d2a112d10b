#include <shell/Logo.h>
#include <shell/LogoPicture.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&bytes, format));
    return bytes.data();
}

QImage Filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QByteArray Encoded(const QImage& picture, const char* format, bool progressive)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture));
    return bytes.data();
}

QByteArray LittleEndian(quint32 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

enum BitmapCompression
{
    Rows = 0,
    Runs8 = 1,
    Runs4 = 2
};

// A bitmap of `bits` bits a pixel: `pixels` (rows as stored, or runs) after the headers and a
// palette of `colours` colours whose colour 1 is `colour`, the others black.
QByteArray PalettedBitmap(QSize size, int bits, BitmapCompression compression, int colours,
                          const QByteArray& pixels, QColor colour = Qt::darkCyan)
{
    QByteArray palette(colours * 4, '\0');
    palette[4] = char(colour.blue());
    palette[5] = char(colour.green());
    palette[6] = char(colour.red());
    const int offset = 14 + 40 + int(palette.size());
    return "BM" + LittleEndian(offset + pixels.size(), 4) + LittleEndian(0, 4) + LittleEndian(offset, 4) +
           LittleEndian(40, 4) + LittleEndian(size.width(), 4) + LittleEndian(size.height(), 4) +
           LittleEndian(1, 2) + LittleEndian(bits, 2) + LittleEndian(compression, 4) +
           LittleEndian(pixels.size(), 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) +
           LittleEndian(colours, 4) + LittleEndian(0, 4) + palette + pixels;
}

// A bitmap of 8 bits a pixel whose rows are run-length coded.
QByteArray RunLengthBitmap(QSize size, const QByteArray& runs, QColor colour = Qt::darkCyan)
{
    return PalettedBitmap(size, 8, Runs8, 256, runs, colour);
}

// Rows of colour 1 as runs, each row ended, then the end of the bitmap.
QByteArray FilledRuns(QSize size)
{
    QByteArray runs;
    for (int y = 0; y < size.height(); ++y) {
        for (int left = size.width(); left > 0; left -= 255) {
            runs += char(std::min(left, 255));
            runs += '\1';
        }
        runs += QByteArray("\0\0", 2);
    }
    return runs + QByteArray("\0\1", 2);
}

// `jpeg` with the height its frame header states changed.
QByteArray WithStatedHeight(QByteArray jpeg, int height)
{
    const qsizetype frame = std::max(jpeg.indexOf("\xFF\xC0"), jpeg.indexOf("\xFF\xC2"));
    EXPECT_GT(frame, 0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height);
    return jpeg;
}

// `jpeg` with its stated width changed too.
QByteArray WithStatedSize(QByteArray jpeg, QSize size)
{
    jpeg = WithStatedHeight(jpeg, size.height());
    const qsizetype frame = std::max(jpeg.indexOf("\xFF\xC0"), jpeg.indexOf("\xFF\xC2"));
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width());
    return jpeg;
}

// `jpeg` with an Exif segment whose orientation tag is `orientation`, as a camera writes it.
QByteArray WithOrientation(QByteArray jpeg, int orientation)
{
    const QByteArray tiff = QByteArray("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 19) +
                            char(orientation) + QByteArray(6, '\0');
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(exif.size()) + 2;
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length) + exif);
    return jpeg;
}

// The warnings the JPEG decoder gives the program while it reads `jpeg`.
QStringList DecoderWarnings(const QByteArray& jpeg)
{
    static QStringList warnings;
    warnings.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0) warnings += text;
        });
    QImage::fromData(jpeg, "JPEG");
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    return warnings;
}

class LogoTest : public ::testing::Test
{
protected:
    // Opens the dialog, lets `act` work on it and returns what was shown when it opened.
    QImage Open(const std::function<void(TfrmLogo&)>& act)
    {
        QImage shownAtOpening;
        m_platform.modalHandlers.push_back([&](QDialog& dialog) {
            auto& logo = static_cast<TfrmLogo&>(dialog);
            shownAtOpening = logo.picture();
            act(logo);
        });
        TfrmLogo::ShowFor(nullptr);
        return shownAtOpening;
    }

    // Chooses the picture at `path` in the dialog and applies it; returns what the preview showed.
    QImage ChooseAndApply(const QString& path)
    {
        m_platform.fileAnswers = {path};
        QImage chosen;
        Open([&chosen](TfrmLogo& dialog) {
            Click(dialog, "btnSfoglia");
            chosen = dialog.picture();
            Click(dialog, "btnApplica");
        });
        return chosen;
    }

    QImage Stored() const { return QImage(LogoFilePath(), "BMP"); }

    TestFolder m_folder;
    FakePlatform m_platform;
    QTemporaryDir m_pictures;
};

TEST_F(LogoTest, WithoutAStoredLogoTheDefaultIsShownAndApplied)
{
    const QImage shown = Open([](TfrmLogo& dialog) {
        Click(dialog, "btnApplica");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(shown, DefaultLogo());
    EXPECT_EQ(Stored().size(), QSize(297, 184));
    EXPECT_EQ(Opaque(Stored()), Opaque(DefaultLogo()));
    EXPECT_TRUE(m_platform.boxes.empty());
}

TEST_F(LogoTest, AClearedLogoIsStoredBlankAndShownBlankNextTime)
{
    m_platform.fileAnswers = {m_pictures.filePath("mai scelto.bmp")};
    Open([](TfrmLogo& dialog) {
        Click(dialog, "btnCancLogo");
        // Enter on a picture-button is "Applica e chiudi", not the "Sfoglia..." beside it.
        QTest::keyClick(Child<QToolButton>(dialog, "btnCancLogo"), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(m_platform.fileAnswers.size(), 1u) << "no file dialog was opened";
    ASSERT_EQ(Stored().size(), QSize(2, 2));
    EXPECT_EQ(Stored().pixelColor(1, 1), QColor(Qt::white));

    const QImage shown = Open([](TfrmLogo& dialog) { Click(dialog, "btnAnnulla"); });
    EXPECT_EQ(shown.size(), QSize(2, 2));
}

TEST_F(LogoTest, AChosenPictureIsPreviewedAndStoredAtItsOwnSize)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    ASSERT_TRUE(photo.save(m_pictures.filePath("marchio.jpg"), "JPEG"));
    WriteBytes(m_pictures.filePath("rotto.bmp"), "not a picture");

    m_platform.fileAnswers = {m_pictures.filePath("rotto.bmp"), m_pictures.filePath("marchio.jpg")};
    Open([this](TfrmLogo& dialog) {
        Click(dialog, "btnSfoglia");
        EXPECT_EQ(dialog.picture(), DefaultLogo()) << "an unreadable file leaves the preview as it was";
        EXPECT_EQ(m_platform.boxes.size(), 1u);
        Click(dialog, "btnSfoglia");
        EXPECT_EQ(dialog.picture().size(), QSize(40, 30));
        Click(dialog, "btnSfoglia"); // cancelled: the preview stays
        EXPECT_EQ(dialog.picture().size(), QSize(40, 30));
        Click(dialog, "btnApplica");
    });
    EXPECT_EQ(Stored().size(), QSize(40, 30));
}

TEST_F(LogoTest, APhotoOfAnySizeIsReadReducedToWhatThePrintsNeed)
{
    const QColor colour(30, 120, 200);
    QImage indexed(8000, 6000, QImage::Format_Indexed8);
    indexed.setColorTable({colour.rgb()});
    indexed.fill(0);
    const struct
    {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        // A camera's 48 megapixels, more than the picture reader takes whole.
        {"foto.jpg", {}, {8000, 6000}},
        // As many pixels in a bitmap of 8 bits: 48 MB, within the files the dialog reads.
        {"foto.bmp", Encoded(indexed, "BMP"), {8000, 6000}},
        {"disegno.bmp", RunLengthBitmap({2000, 1000}, FilledRuns({2000, 1000}), colour), {2000, 1000}},
    };
    indexed = QImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_pictures.filePath(QString::fromLatin1(c.name));
        if (c.bytes.isEmpty())
            ASSERT_TRUE(Filled(c.size, colour).save(path, "JPEG", 50));
        else
            WriteBytes(path, c.bytes);

        m_platform.boxes.clear();
        const QImage chosen = ChooseAndApply(path);
        QFile::remove(path);
        EXPECT_TRUE(m_platform.boxes.empty()) << m_platform.lastBoxText().toStdString();
        ASSERT_NE(chosen, DefaultLogo());
        // The side that meets the prints' box is its whole length, the other keeps the proportions.
        EXPECT_EQ(chosen.size(), c.size.scaled(LogoPixelBound(), Qt::KeepAspectRatio));
        EXPECT_LE(chosen.width(), LogoPixelBound().width());
        const QColor middle = chosen.pixelColor(chosen.width() / 2, chosen.height() / 2);
        EXPECT_NEAR(middle.blue(), colour.blue(), 12);
        EXPECT_NEAR(middle.red(), colour.red(), 12);
        EXPECT_EQ(Stored().size(), chosen.size());
    }
}

TEST_F(LogoTest, APhotoIsTurnedAsItsOrientationTagSays)
{
    // Red on the left of the picture as stored, blue on the right.
    const auto halves = [](QSize size) {
        QImage picture = Filled(size, Qt::blue);
        QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
        return Encoded(picture, "JPEG");
    };
    const QSize bound = LogoPixelBound();
    const struct
    {
        QSize stored;
        int orientation;
        QSize shown;
        QColor top; // what the top of the shown picture is
    } cases[] = {
        {{40, 30}, 6, {30, 40}, Qt::red},  // turned a quarter clockwise
        {{40, 30}, 8, {30, 40}, Qt::blue}, // a quarter the other way
        // Reduced to fit the prints upright, not as stored.
        {{2000, 1000}, 6, QSize(1000, 2000).scaled(bound, Qt::KeepAspectRatio), Qt::red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stored.width() << "x" << c.stored.height() << " " << c.orientation);
        const QString path = m_pictures.filePath(QStringLiteral("telefono.jpg"));
        WriteBytes(path, WithOrientation(halves(c.stored), c.orientation));
        const QImage chosen = ChooseAndApply(path);
        ASSERT_EQ(chosen.size(), c.shown);
        const QColor top = chosen.pixelColor(chosen.width() * 3 / 4, 2);
        const QColor bottom = chosen.pixelColor(chosen.width() / 4, chosen.height() - 3);
        EXPECT_EQ(top.red() > top.blue(), c.top == Qt::red);
        EXPECT_EQ(bottom.red() > bottom.blue(), c.top != Qt::red);
        EXPECT_EQ(Stored().size(), c.shown);
    }
    EXPECT_TRUE(m_platform.boxes.empty());
}

TEST_F(LogoTest, AFileThatCannotBeReadIsRefusedByNameAndTheStoredLogoStays)
{
    ASSERT_TRUE(SaveLogo(Filled({40, 30}, QColor(200, 30, 30))));
    const QByteArray stored = ReadBytes(LogoFilePath());
    const QByteArray jpeg = Encoded(Filled({64, 48}, Qt::darkGreen), "JPEG");
    // A copy broken off within the picture data, its header whole: a decoder makes up the rest.
    QImage photo(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixelColor(x, y, QColor(x, y, (x * y) % 256));
    const QByteArray photoJpeg = Encoded(photo, "JPEG");
    const QByteArray photoBmp = Encoded(photo, "BMP");
    // 4 KB of zeros within the picture data, its end marker whole.
    QByteArray zeroed = Encoded(photo.scaled(400, 300), "JPEG");
    ASSERT_GT(zeroed.size() - zeroed.indexOf("\xFF\xDA"), 6000);
    zeroed.replace(zeroed.indexOf("\xFF\xDA") + 1000, 4096, QByteArray(4096, '\0'));
    // An unknown revision of the JFIF header is the decoder's first warning, and the only one it
    // passes on.
    QByteArray harmlessFirst = zeroed;
    harmlessFirst[harmlessFirst.indexOf("JFIF") + 5] = 2;
    const QStringList warnings = DecoderWarnings(harmlessFirst);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Warning: unknown JFIF revision")) << warnings[0].toStdString();
    ASSERT_FALSE(DecoderWarnings(zeroed).isEmpty());
    const QByteArray runs = FilledRuns({64, 48});
    // A progressive JPEG holds every block of the picture while it is decoded.
    const QByteArray progressive = Encoded(photo, "JPEG", true);
    const struct
    {
        const char* name;
        QByteArray bytes;
        qint64 size; // grown, sparse, to this size when larger
        const char* says;
    } cases[] = {
        {"testo.bmp", "not a picture", 0, "impossibile leggere l'immagine"},
        {"tagliata.jpg", jpeg.left(120), 0, "impossibile leggere l'immagine"},
        {"vuota.jpeg", {}, 0, "impossibile leggere l'immagine"},
        {"interrotta.jpg", photoJpeg.left(photoJpeg.size() * 2 / 3), 0, "impossibile leggere l'immagine"},
        {"interrotta.bmp", photoBmp.left(photoBmp.size() * 2 / 3), 0, "impossibile leggere l'immagine"},
        {"enorme.jpg", jpeg, LargestPictureFileBytes + 1, "supera i 64 MB"},
        {"zeri.jpg", zeroed, 0, "impossibile leggere l'immagine"},
        {"alta.jpg", WithStatedHeight(photoJpeg, 300), 0, "impossibile leggere l'immagine"},
        {"bassa.jpg", WithStatedHeight(photoJpeg, 50), 0, "impossibile leggere l'immagine"},
        {"vasta.jpg", WithStatedSize(photoJpeg, {40000, 40000}), 0, "impossibile leggere l'immagine"},
        {"interrotta-rle.bmp", RunLengthBitmap({64, 48}, runs.left(runs.size() * 2 / 3)), 0,
         "impossibile leggere l'immagine"},
        // 1 KB of runs for 256 rows under a header that states 131,104.
        {"lunga-rle.bmp", RunLengthBitmap({64, 131104}, FilledRuns({64, 256}).left(1024)), 0,
         "impossibile leggere l'immagine"},
        {"enorme-rle.bmp", RunLengthBitmap({30000, 30000}, QByteArray("\0\1", 2)), 0, "troppo grande"},
        {"enorme-progressiva.jpg", WithStatedSize(progressive, {10000, 10000}), 0, "troppo grande"},
        // The zeros again, behind a harmless warning that the decoder gives first.
        {"zeri-dopo-avviso.jpg", harmlessFirst, 0, "impossibile leggere l'immagine"},
        // Pixels of colours 7 and 9 under a palette of two, which the decoder draws black (the
        // padding past a row's last pixel is no pixel).
        {"tavolozza.bmp", PalettedBitmap({4, 2}, 8, Rows, 2, QByteArray("\1\1\7\1\1\1\1\1", 8)), 0,
         "impossibile leggere l'immagine"},
        {"tavolozza-4bit.bmp",
         PalettedBitmap({5, 2}, 4, Rows, 2, QByteArray("\x11\x11\x1F\0\x11\x91\x10\0", 8)), 0,
         "impossibile leggere l'immagine"},
        {"tavolozza-rle.bmp",
         PalettedBitmap({4, 2}, 4, Runs4, 2, QByteArray("\4\x11\0\0\3\x11\1\x91\0\1", 10)), 0,
         "impossibile leggere l'immagine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_pictures.filePath(QString::fromLatin1(c.name));
        WriteBytes(path, c.bytes);
        if (c.size > 0) {
            ASSERT_TRUE(QFile::resize(path, c.size));
        }
        m_platform.boxes.clear();
        m_platform.fileAnswers = {path};
        const QImage shown = Open([](TfrmLogo& dialog) {
            const QImage before = dialog.picture();
            Click(dialog, "btnSfoglia");
            EXPECT_EQ(dialog.picture(), before) << "the preview stays";
            Click(dialog, "btnApplica");
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(shown.size(), QSize(40, 30));
        ASSERT_EQ(m_platform.boxes.size(), 1u);
        EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Warning);
        EXPECT_TRUE(m_platform.lastBoxText().contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(m_platform.lastBoxText().contains(QString::fromUtf8(c.says)));
        EXPECT_EQ(ReadBytes(LogoFilePath()), stored);
    }

    // Logging rules that silence the JPEG decoder do not let a damaged picture through.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    m_platform.boxes.clear();
    m_platform.fileAnswers = {m_pictures.filePath(QStringLiteral("zeri.jpg"))};
    Open([](TfrmLogo& dialog) {
        Click(dialog, "btnSfoglia");
        Click(dialog, "btnApplica");
    });
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(m_platform.boxes.size(), 1u);
    EXPECT_EQ(ReadBytes(LogoFilePath()), stored);
}

TEST_F(LogoTest, WhatTheFormatsAllowAndTheDecoderCannotSeeIsTaken)
{
    QImage photo(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixelColor(x, y, QColor(x, y, (x * y) % 256));
    const QByteArray jpeg = Encoded(photo, "JPEG");
    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    // A byte of the picture data changed so that it still decodes without a warning, to another
    // picture.
    QByteArray changed;
    for (qsizetype at = jpeg.indexOf("\xFF\xDA") + 200; changed.isEmpty() && at < jpeg.size() - 100;
         at += 7) {
        QByteArray candidate = jpeg;
        candidate[at] = char(candidate[at] ^ 0x04);
        if (DecoderWarnings(candidate).isEmpty() && QImage::fromData(candidate, "JPEG") != decoded)
            changed = candidate;
    }
    ASSERT_FALSE(changed.isEmpty());
    const QColor colour(30, 120, 200);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"un-byte.jpg", changed},
        // Run-length bitmaps whose end mark comes after their first two rows of eight.
        {"fine-anticipata.bmp", RunLengthBitmap({4, 8}, QByteArray("\4\1\0\0\4\1\0\1", 8), colour)},
        {"fine-anticipata-rle4.bmp",
         PalettedBitmap({4, 8}, 4, Runs4, 16, QByteArray("\4\x11\0\0\4\x11\0\1", 8), colour)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_pictures.filePath(QString::fromLatin1(c.name));
        WriteBytes(path, c.bytes);
        m_platform.boxes.clear();
        const QImage chosen = ChooseAndApply(path);
        EXPECT_TRUE(m_platform.boxes.empty()) << m_platform.lastBoxText().toStdString();
        EXPECT_NE(chosen, DefaultLogo());
        EXPECT_EQ(Stored().size(), chosen.size());
    }
    EXPECT_EQ(Stored().pixelColor(0, 7), colour) << "the bottom row, the first stored";
}

TEST_F(LogoTest, AStoredLogoThatCannotBeReadPrintsTheDefaultAndStaysAsStored)
{
    const QByteArray cases[] = {"not a picture", Encoded(Filled({40, 30}, Qt::red), "BMP").left(30), {}};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().left(40).toStdString());
        WriteBytes(LogoFilePath(), bytes);
        EXPECT_EQ(LogoOrDefault(), DefaultLogo());
        const QImage shown = Open([](TfrmLogo& dialog) { Click(dialog, "btnApplica"); });
        EXPECT_EQ(shown, DefaultLogo());
        EXPECT_EQ(ReadBytes(LogoFilePath()), bytes) << "applying nothing given keeps the stored file";
    }
    EXPECT_TRUE(m_platform.boxes.empty());
}

TEST_F(LogoTest, AStoredLogoThatIsAPipeIsNotWaitedFor)
{
    const QByteArray path = QFile::encodeName(LogoFilePath());
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    // Held open for writing, so a reader of the pipe waits in its reading until the test lets go.
    const int writer = ::open(path.constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    auto printed = std::async(std::launch::async, [] { return LogoOrDefault(); });
    const bool answered = printed.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ::close(writer);
    EXPECT_TRUE(answered) << "the print waited on the pipe";
    EXPECT_EQ(printed.get(), DefaultLogo());
}

TEST_F(LogoTest, AFailedSaveIsReportedAndTheDialogStaysOpen)
{
    // A folder in the logo's place: it cannot be replaced by the picture.
    ASSERT_TRUE(QDir().mkpath(LogoFilePath()));
    Open([this](TfrmLogo& dialog) {
        Click(dialog, "imgEuro");
        Click(dialog, "btnApplica");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(m_platform.boxes.size(), 1u);
        EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Error);
        EXPECT_TRUE(m_platform.lastBoxText().startsWith("Attenzione: impossibile salvare il logo"));
        Click(dialog, "btnAnnulla");
    });
    EXPECT_TRUE(QFileInfo(LogoFilePath()).isDir());
}

TEST_F(LogoTest, AFailedSaveLeavesTheStoredLogoAsItWas)
{
    ASSERT_TRUE(SaveLogo(BlankLogo()));
    {
        ReadOnlyFolder readOnly(m_folder.path());
        if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        Open([](TfrmLogo& dialog) {
            Click(dialog, "imgEuro");
            Click(dialog, "btnApplica");
            EXPECT_TRUE(dialog.isVisible());
            Click(dialog, "btnAnnulla");
        });
    }
    EXPECT_EQ(Stored().size(), QSize(2, 2));
    EXPECT_EQ(m_platform.boxes.size(), 1u);
}

} // namespace
