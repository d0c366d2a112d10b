#include <shell/Logo.h>
#include <shell/LogoPicture.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QBuffer>
#include <QDir>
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
    // A camera's 48 megapixels, more than the picture reader takes whole.
    const QString path = m_pictures.filePath("foto.jpg");
    ASSERT_TRUE(Filled({8000, 6000}, QColor(30, 120, 200)).save(path, "JPEG", 50));

    m_platform.fileAnswers = {path};
    QImage chosen;
    Open([&chosen](TfrmLogo& dialog) {
        Click(dialog, "btnSfoglia");
        chosen = dialog.picture();
        Click(dialog, "btnApplica");
    });
    EXPECT_TRUE(m_platform.boxes.empty()) << m_platform.lastBoxText().toStdString();
    ASSERT_NE(chosen, DefaultLogo());
    const QSize bound = LogoPixelBound();
    EXPECT_EQ(chosen.height(), bound.height());
    EXPECT_NEAR(chosen.width(), chosen.height() * 4.0 / 3, 1.0);
    EXPECT_LE(chosen.width(), bound.width());
    const QColor middle = chosen.pixelColor(chosen.width() / 2, chosen.height() / 2);
    EXPECT_NEAR(middle.blue(), 200, 12);
    EXPECT_NEAR(middle.red(), 30, 12);
    EXPECT_EQ(Stored().size(), chosen.size());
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
