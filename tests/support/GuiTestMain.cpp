// main() for every test program: the widgets run on the offscreen platform and never wait for a person.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The screen is the one the program's windows are drawn for (1366 x 768), not the offscreen
    // platform's own 800 x 600, on which every window wider than 800 pixels would scroll.
    // BRINDEL_TEST_SCREEN_SIZE ("1024x600") gives a test run a screen of another size.
    const QList<QByteArray> size = qgetenv("BRINDEL_TEST_SCREEN_SIZE").split('x');
    const QByteArray width = size.size() == 2 ? size[0] : QByteArray("1366");
    const QByteArray height = size.size() == 2 ? size[1] : QByteArray("768");
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/brindel-screen-XXXXXX.json"));
    if (!screens.open() ||
        screens.write(R"({"screens": [{"name": "OffscreenScreen", "width": )" + width + R"(, "height": )" +
                      height + "}]}") < 0 ||
        !screens.flush())
        qFatal("the test screen's description cannot be written");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
