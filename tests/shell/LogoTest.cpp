#include <shell/Logo.h>
#include <shell/LogoPicture.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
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
    Open([](TfrmLogo& dialog) {
        Click(dialog, "btnSfoglia");
        EXPECT_EQ(dialog.picture(), DefaultLogo()) << "an unreadable file shows the default logo";
        Click(dialog, "btnSfoglia");
        EXPECT_EQ(dialog.picture().size(), QSize(40, 30));
        Click(dialog, "btnSfoglia"); // cancelled: the preview stays
        EXPECT_EQ(dialog.picture().size(), QSize(40, 30));
        Click(dialog, "btnApplica");
    });
    EXPECT_EQ(Stored().size(), QSize(40, 30));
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
