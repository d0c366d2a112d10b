// main() of the real-window tests: the program's own platform (xcb) on the X server that the test
// command started for them, with its window manager. Without that server every test is skipped,
// and says so to CTest (gtest_discover_tests reads "[  SKIPPED ]" as CTest's skip; the entries
// that run several tests at once, in tests/CMakeLists.txt, read the words of this skip).
#include <app/Startup.h>

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Skips each test as it starts, before its body is made: a skip of the whole run in a global
// environment reports every test as passed.
class NeedsDisplay : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        GTEST_SKIP() << "no X server: run the tests with scripts/test";
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no window system.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // The runs on the small screen take its server instead of the usual one.
    const bool small = qgetenv("BRINDEL_TEST_SCREEN") == "small";
    const QByteArray display = qgetenv(small ? "BRINDEL_SMALL_TEST_DISPLAY" : "BRINDEL_TEST_DISPLAY");
    if (display.isEmpty()) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new NeedsDisplay);
        return RUN_ALL_TESTS();
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareRendering();
    QApplication application(argc, argv);
    InstallItalian(application);
    InstallDesktopConventions();
    return RUN_ALL_TESTS();
}
