/*
 * Tests where leaving an area menu leads, what showing it again resets, and that its link and help
 * button do not disturb the destination. Each case works on a fresh Area, which registers a main
 * menu, an editor and the menu under form names and shows the menu. The menu's tokens refer to
 * those names, so the tests choose a token and then look at which window became visible.
 */
#include <ui/AreaMenu.h>
#include <ui/ClickableLabel.h>
#include <ui/Forms.h>
#include <ui/LinkLabel.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Of its two tokens, "fatture" names a form that Area registers, while "riepilogo" names
// "frmAssente", which Area leaves out so that a destination without a window can be tried. The
// link and help callbacks only record their calls in the public fields.
class Menu : public AreaMenu
{
public:
    Menu()
        : AreaMenu(QStringLiteral(" Prova"), {{QStringLiteral("fatture"), QStringLiteral("frmEditor")},
                                              {QStringLiteral("riepilogo"), QStringLiteral("frmAssente")}})
    {
        addInformation(QStringLiteral("lblIstruzioni"), QStringLiteral("Premi il pulsante."));
        addDestinationButton(QStringLiteral("btnFatture"), QStringLiteral("FATTURE"),
                             QStringLiteral("fatture"));
        link = addLink(QStringLiteral("lnkWeb"), QStringLiteral("imgEmail"), Glyph::Web,
                       QStringLiteral("Aliquote"), [this] { ++linkOpened; });
        setHelp(QStringLiteral("Titolo."), {QStringLiteral("Uno"), QStringLiteral("Due")},
                [this](QWidget* caller, const QString& title, const QStringList& paragraphs) {
                    helpCaller = caller;
                    helpTitle = title;
                    helpParagraphs = paragraphs;
                });
    }
    QLabel* link;
    int linkOpened = 0;
    int shown = 0;
    QWidget* helpCaller = nullptr;
    QString helpTitle;
    QStringList helpParagraphs;

protected:
    void menuShown() override { ++shown; }
};

// The platform is declared first, so it exists before any widget is created and outlives the
// Forms::clear() in the destructor.
struct Area
{
    FakePlatform platform;
    QWidget* mainMenu = new QWidget;
    QWidget* editor = new QWidget;
    Menu* menu = new Menu;
    Area()
    {
        Forms::add(QStringLiteral("frmAvvio"), mainMenu);
        Forms::add(QStringLiteral("frmEditor"), editor);
        Forms::add(QStringLiteral("frmMenu"), menu);
        menu->show();
    }
    ~Area() { Forms::clear(); }
};

} // namespace

TEST(AreaMenu, EveryCloseShowsItsDestinationAndHidesTheMenu)
{
    struct Case
    {
        const char* token; // empty: the window's close box
        const char* shown; // "main" or "editor"
    };
    // Spaces around a token are ignored but its case counts: " fatture " reaches the editor,
    // "Fatture" falls back to the main menu like the unknown "altro".
    const Case cases[] = {
        {"", "main"},        {"avvio", "main"},     {"fatture", "editor"}, {" fatture ", "editor"},
        {"Fatture", "main"}, {"riepilogo", "main"}, // its window is not there: never no window at all
        {"altro", "main"},
    };
    for (const Case& c : cases) {
        // A new Area for each case, because leaving hides the menu and shows another window, which
        // would spoil the next case's visibility checks.
        Area area;
        EXPECT_EQ(area.menu->lblMemory()->text(), QStringLiteral("avvio"));
        if (*c.token)
            area.menu->leaveFor(QString::fromUtf8(c.token));
        else
            area.menu->close();
        const bool toEditor = QByteArray(c.shown) == "editor";
        EXPECT_FALSE(area.menu->isVisible()) << c.token;
        EXPECT_EQ(area.editor->isVisible(), toEditor) << c.token;
        EXPECT_EQ(area.mainMenu->isVisible(), !toEditor) << c.token;
    }
}

TEST(AreaMenu, ShowingAgainResetsTheDestination)
{
    Area area;
    Click(*area.menu, QStringLiteral("btnFatture"));
    EXPECT_TRUE(area.editor->isVisible());
    // Puts in a value other than "avvio", so the check below passes only if show() itself writes
    // the default back.
    area.menu->lblMemory()->setText(QStringLiteral("fatture"));
    area.menu->show();
    EXPECT_EQ(area.menu->lblMemory()->text(), QStringLiteral("avvio"));
    // Area's constructor showed the menu once, and the show() above makes two.
    EXPECT_EQ(area.menu->shown, 2);
    area.menu->imgEsciClick();
    EXPECT_TRUE(area.mainMenu->isVisible());
}

TEST(AreaMenu, LinksAndHelpLeaveTheDestinationAlone)
{
    Area area;
    // The press goes to the picture while the colour is read from the text link, which shows that
    // the two react as one.
    QLabel* picture = Child<QLabel>(*area.menu, QStringLiteral("imgEmail"));
    ASSERT_NE(picture, nullptr);
    QTest::mousePress(picture, Qt::LeftButton);
    EXPECT_EQ(area.menu->link->palette().color(QPalette::WindowText), LinkLabel::PressedColor);
    QTest::mouseRelease(picture, Qt::LeftButton);
    EXPECT_EQ(area.menu->link->palette().color(QPalette::WindowText), LinkLabel::RestingColor);
    EXPECT_EQ(area.menu->linkOpened, 1);
    EXPECT_EQ(area.menu->link->font().family(), QStringLiteral("Tahoma"));

    area.menu->imgGuidaClick();
    EXPECT_EQ(area.menu->helpCaller, area.menu);
    EXPECT_EQ(area.menu->helpTitle, QStringLiteral("Titolo."));
    EXPECT_EQ(area.menu->helpParagraphs.size(), 2);
    EXPECT_TRUE(area.menu->isVisible());
    EXPECT_EQ(area.menu->lblMemory()->text(), QStringLiteral("avvio"));
}
