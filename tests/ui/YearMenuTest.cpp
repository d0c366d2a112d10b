/*
 * Drives a menu window whose rows each pair a year field with a button, and checks how a typed
 * year becomes the file of a card window. The fixture registers a main menu, a card and the year
 * menu by name with Forms, fixes today's date and shows the menu, so a test starts with the year
 * proposed and the first field focused. From there keys or clicks reach a row's button; an
 * accepted year arrives in the card's file label, archive path and title, while a refused one
 * leaves a warning in the fake platform. The last test calls the hand-over directly, without the
 * menu's button.
 */
#include <ui/ButtonKeys.h>
#include <ui/CardWindow.h>
#include <ui/Forms.h>
#include <ui/YearMenu.h>

#include <common/AppContext.h>
#include <common/RecordLayout.h>

#include "FakePlatform.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const RecordLayout& yearLayout()
{
    // Static because the card's configuration keeps the address of this layout, which must outlive
    // the constructor that passes it.
    static const RecordLayout layout(LayoutFields().text("Nome", 10).take(), 11);
    return layout;
}

// A card over a yearly file, as the document editors are.
class YearCard : public CardWindow
{
public:
    YearCard() : CardWindow(QStringLiteral(" Archivio"))
    {
        // The field is added before setupEditor() runs, since the configuration refers to it by
        // its object name and ties it to the layout's "Nome".
        addLineEdit(addSection(), QStringLiteral("txtNome"), QStringLiteral("Nome:"), 0, 0);
        addHiddenLabels({QStringLiteral("lblFile")});
        CardEditorConfig config;
        config.fileName = QStringLiteral("nessuno.pro");
        config.layout = &yearLayout();
        config.fields = {{QStringLiteral("txtNome"), QStringLiteral("Nome")}};
        setupEditor(std::move(config));
    }
};

// A row's position here is the index given to yearEdit() and openButton(). Row 0 leads to
// "frmCard", which Setting registers; row 1 names "frmAltro", which is left unregistered on
// purpose to stand for a missing window.
YearMenuConfig menuConfig()
{
    return {QStringLiteral(" Menu"),
            QStringLiteral("Informazioni."),
            {{"txtAnnoCarico", "btnApriCarico", "Carico:", "carico", "frmCard", ".car", " Carico anno "},
             {"txtAnnoRiepilogo", "btnApriRiepilogo", "Riepilogo:", "riepilogo", "frmAltro", ".car", " R "}},
            QStringLiteral("Titolo."),
            {QStringLiteral("Uno")},
            {},
            {}};
}

// Members are built in the order declared, so the fake platform and the test folder exist before
// any window does.
struct Setting
{
    FakePlatform platform;
    TestFolder folder;
    QWidget* mainMenu = new QWidget;
    YearCard* card = new YearCard;
    YearMenu* menu = new YearMenu(menuConfig());
    Setting()
    {
        Forms::add(QStringLiteral("frmAvvio"), mainMenu);
        Forms::add(QStringLiteral("frmCard"), card);
        Forms::add(QStringLiteral("frmMenu"), menu);
        // Must be set before the menu is shown: the showing presets the year fields, and the tests
        // count on 2024.
        platform.fixedToday = QDate(2024, 3, 7);
        ShowActive(*menu);
    }
    // The body runs before the members are destroyed, so the forms are cleared while the fake
    // platform and the folder still exist.
    ~Setting() { Forms::clear(); }
};

} // namespace

TEST(YearMenu, ApriChecksTheYearAndHandsItsFileOver)
{
    struct Case
    {
        const char* year;
        bool opens;
    };
    // Only the count of digits decides, not the value: "0000" opens, while "202" is refused for
    // having three.
    const Case cases[] = {{"2023", true}, {"0000", true}, {"", false}, {"202", false}, {"7", false}};
    for (const Case& c : cases) {
        // A new fixture for each case, so that the box count starts from zero and the card's file
        // label from empty.
        Setting s;
        EXPECT_EQ(s.menu->yearEdit(0)->text(), QStringLiteral("2024")) << "every showing presets the year";
        EXPECT_EQ(s.menu->yearEdit(1)->text(), QStringLiteral("2024"));
        s.menu->yearEdit(0)->setText(QString::fromLatin1(c.year));
        Click(*s.menu, QStringLiteral("btnApriCarico"));
        const QString year = QString::fromLatin1(c.year);
        auto* file = Child<QLabel>(*s.card, QStringLiteral("lblFile"));
        if (c.opens) {
            EXPECT_TRUE(s.platform.boxes.empty()) << c.year;
            EXPECT_EQ(file->text(), AppContext::filePath(year + ".car"));
            EXPECT_EQ(s.card->editor().archivePath(), AppContext::filePath(year + ".car"));
            EXPECT_EQ(s.card->windowTitle(), QStringLiteral(" Carico anno ") + year);
            EXPECT_TRUE(s.card->isVisible());
            EXPECT_FALSE(s.menu->isVisible());
        } else {
            ASSERT_EQ(s.platform.boxes.size(), 1u) << c.year;
            EXPECT_EQ(s.platform.boxes[0].kind, Platform::Box::Warning);
            EXPECT_EQ(s.platform.lastBoxText(),
                      QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
            EXPECT_TRUE(file->text().isEmpty());
            EXPECT_TRUE(s.menu->isVisible());
            EXPECT_EQ(s.menu->lblMemory()->text(), QStringLiteral("avvio"));
        }
    }
}

TEST(YearMenu, EnterGoesToApriAndAYearOfAMissingWindowLeadsToTheMainMenu)
{
    Setting s;
    // The first Enter only moves the focus on to the button; the year stays as proposed.
    QTest::keyClick(s.menu->yearEdit(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.menu->openButton(0));
    EXPECT_EQ(s.menu->yearEdit(0)->text(), QStringLiteral("2024"));
    Type(s.menu->yearEdit(1), QStringLiteral("a-"));
    EXPECT_EQ(s.menu->yearEdit(1)->text(), QStringLiteral("2024")) << "no letters";
    Type(s.menu->yearEdit(1), QStringLiteral("20255"));
    EXPECT_EQ(s.menu->yearEdit(1)->text(), QStringLiteral("2025")) << "no fifth character";
    // No form is registered as "frmAltro", so the press ends at the main menu instead of a card.
    Click(*s.menu, QStringLiteral("btnApriRiepilogo"));
    EXPECT_TRUE(s.mainMenu->isVisible());
}

// The year field is full with the proposed year: what the user types replaces it, the year
// refused by the warning too, so the keys "2023", Enter, Enter open 2023 whatever stood there.
TEST(YearMenu, AYearTypedIsTheYearOpened)
{
    InstallEnterOnButtons();
    Setting s;
    // The focus widget is looked up again before each key, because the first Enter moves the focus
    // from the field to the button and the second must land there.
    const auto typeAndOpen = [](const char* year) {
        Type(QApplication::focusWidget(), QString::fromLatin1(year));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    ASSERT_EQ(QApplication::focusWidget(), s.menu->yearEdit(0));
    typeAndOpen("202");
    ASSERT_EQ(s.platform.boxes.size(), 1u);
    // With the focus back in the field after the warning, the next typing needs no click, and
    // "2023" replaces the refused "202" instead of adding to it.
    EXPECT_EQ(QApplication::focusWidget(), s.menu->yearEdit(0));
    typeAndOpen("2023");
    EXPECT_EQ(s.platform.boxes.size(), 1u);
    EXPECT_EQ(Child<QLabel>(*s.card, QStringLiteral("lblFile"))->text(), AppContext::filePath("2023.car"));
    EXPECT_FALSE(s.menu->isVisible());
}

// Enters typed at once can reach the program marked as a key held down, and only a key held down
// presses nothing more: the Enters of "2023", Enter, Enter come within one millisecond from a
// scanner or a fast typist, and Qt marks the second a repeat. Each case is the times of the
// Enters, from the year field on, and whether Qt marked each a repeat.
TEST(YearMenu, EveryEnterTypedPressesApriAndAnEnterHeldDownDoesNot)
{
    InstallEnterOnButtons();
    struct Enter
    {
        // Milliseconds, added to the running base to make the event's timestamp.
        quint64 at;
        bool repeat;
    };
    struct Case
    {
        const char* name;
        std::vector<Enter> enters;
        bool opens;
    };
    // In the first case the Enter at 1001 is marked a repeat yet must press, coming 1 ms after the
    // other. In the third, the repeats begin 660 ms after the press and follow every 30 ms: the
    // first Enter reaches the button and the rest must not press it.
    const Case cases[] = {
        {"two within a millisecond", {{1000, false}, {1001, true}}, true},
        {"two apart", {{1000, false}, {1080, false}}, true},
        {"held down in the field", {{1000, false}, {1660, true}, {1690, true}, {1720, true}}, false},
        {"the second held down", {{1000, false}, {1050, false}, {1700, true}, {1730, true}}, true},
    };
    for (const Case& c : cases) {
        Setting s;
        int presses = 0;
        QObject::connect(s.menu->openButton(0), &QPushButton::clicked, [&presses] { ++presses; });
        Type(s.menu->yearEdit(0), QStringLiteral("2023"));
        // Times count on from one case to the next, as the window system's do.
        static quint64 since = 0;
        for (const Enter& enter : c.enters) {
            // What follows the opening is the editor's.
            if (!s.menu->isVisible()) break;
            // Built by hand because the test has to choose both the repeat mark and the timestamp.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), enter.repeat);
            press.setTimestamp(since + enter.at);
            QApplication::sendEvent(s.menu->focusWidget(), &press);
        }
        // Larger than any time in the table: a case ending at 1730 is followed by one starting at
        // 11000, so Enters of different cases can't pass for one held key.
        since += 10000;
        EXPECT_EQ(presses, c.opens ? 1 : 0) << c.name;
        EXPECT_EQ(Child<QLabel>(*s.card, QStringLiteral("lblFile"))->text(),
                  c.opens ? AppContext::filePath("2023.car") : QString())
            << c.name;
    }
}

TEST(YearMenu, HandOverBlanksTheCardOfThePreviousYear)
{
    Setting s;
    Child<QLabel>(*s.card, QStringLiteral("lblPosizione"))->setText(QStringLiteral("3"));
    Child<QLineEdit>(*s.card, QStringLiteral("txtNome"))->setText(QStringLiteral("vecchio"));
    // The blanks around the year must be dropped: " 2025 " gives the title "A 2025" and the file
    // "2025.car".
    HandOverYearFile(s.card, &s.card->editor(), QStringLiteral(" 2025 "), QStringLiteral(".car"),
                     QStringLiteral("A "));
    EXPECT_TRUE(s.card->lblPosizione()->text().isEmpty());
    EXPECT_TRUE(Child<QLineEdit>(*s.card, QStringLiteral("txtNome"))->text().isEmpty());
    EXPECT_EQ(s.card->windowTitle(), QStringLiteral("A 2025"));
    EXPECT_EQ(s.card->editor().archivePath(), AppContext::filePath(QStringLiteral("2025.car")));
}
