// Every area menu as its design draws it: the blue-to-white gradient around the panel of 995 x 692
// at the window's middle, the title bar of three pictures with the title in large letters (blue
// for the loads, red for the unloads), the information strip, the large picture, and the fonts
// its design gives its fields.
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <einvoice/MenuFattureXML.h>
#include <stock/MovementMenu.h>

#include <support/FakePlatform.h>
#include <support/LookChecks.h>

#include <ui/ClickableLabel.h>

#include <QApplication>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct StatedFont
{
    const char* component;
    QFont font;
};

struct MenuDesign
{
    const char* window;
    std::function<AreaMenu*()> make;
    QRgb titleInk;
    const char* information; // the label on the strip
    std::vector<StatedFont> fonts;
    bool footWords = false; // the help and exit pictures read "Guida" and "Esci"
};

QFont underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

// How many pixels of `widget` are within a few steps of `colour`.
int pixelsOf(QWidget& widget, QRgb colour)
{
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (NearColour(image.pixel(x, y), colour, 40)) ++count;
    return count;
}

const QRgb Blue = 0xFF0000CD;
const QRgb Red = 0xFFCC0000;

} // namespace

TEST(AreaMenuLook, EveryAreaMenuIsDrawnAsItsDesignStates)
{
    FakePlatform fake;
    const MenuDesign designs[] = {
        {"TfrmMenuCarico",
         [] { return new TfrmMenuCarico; },
         Blue,
         "lblInformazioni",
         {{"txtAnnoLavoro", VerdanaFont(14)}, {"txtAnnoRiepLavoro", VerdanaFont(14)}},
         true},
        {"TfrmMenuScarico",
         [] { return new TfrmMenuScarico; },
         Red,
         "lblInformazioni",
         {{"txtAnnoLavoro", VerdanaFont(14)}, {"txtAnnoRiepLavoro", VerdanaFont(14)}},
         true},
        {"TfrmMenuDDT",
         [] { return new TfrmMenuDDT; },
         Blue,
         "lblInfo",
         {{"txtAnnoPreventivi", VerdanaFont(14, true)}, {"lnkWeb", underlined(TahomaFont(13))}}},
        {"TfrmMenuPreventivi",
         [] { return new TfrmMenuPreventivi; },
         Blue,
         "lblInfo",
         {{"txtAnnoPreventivi", VerdanaFont(14, true)}, {"lnkWeb", underlined(TahomaFont(13))}}},
        {"TfrmMenuFattureXML",
         [] { return new TfrmMenuFattureXML; },
         Blue,
         "lblIstruzioni",
         {{"lnkStatistiche", underlined(TahomaFont(14))}, {"lnkWeb", underlined(TahomaFont(14))}}},
    };
    for (const MenuDesign& design : designs) {
        SCOPED_TRACE(design.window);
        const std::unique_ptr<AreaMenu> menu(design.make());
        // The client area of a maximised window on a 1366 x 768 screen: the window opens
        // maximised on the smaller offscreen screen, then takes that size.
        menu->show();
        QApplication::processEvents();
        menu->setWindowState(Qt::WindowNoState);
        menu->resize(1366, 738);
        QApplication::processEvents();

        ExpectLook(*menu, menu->look().window);
        EXPECT_EQ(menu->look().window.backdrop, Backdrops::BlueToWhite);
        EXPECT_EQ(menu->panContainer()->geometry(), QRect(185, 23, 995, 692));
        ExpectBackdrop(*menu, Backdrops::BlueToWhite);
        ExpectCaptionsReadable(*menu);
        for (const StatedFont& stated : design.fonts) {
            auto* widget = menu->findChild<QWidget*>(QLatin1String(stated.component));
            ASSERT_NE(widget, nullptr) << stated.component;
            ExpectFont(*widget, stated.font);
            EXPECT_EQ(widget->font().underline(), stated.font.underline()) << stated.component;
        }

        // The title bar across the panel's top: the middle picture carries the title in its ink.
        auto* left = menu->findChild<QLabel*>(QStringLiteral("imgTitoloSx"));
        auto* title = menu->findChild<QLabel*>(QStringLiteral("imgTitolo"));
        auto* right = menu->findChild<QLabel*>(QStringLiteral("imgTitoloDx"));
        ASSERT_TRUE(left && title && right);
        EXPECT_EQ(left->y(), title->y());
        EXPECT_EQ(right->y(), title->y());
        EXPECT_LT(left->geometry().right(), title->x());
        EXPECT_LT(title->geometry().right(), right->x());
        EXPECT_LT(title->y(), 30);
        EXPECT_GT(pixelsOf(*title, design.titleInk), 200);
        EXPECT_EQ(pixelsOf(*title, design.titleInk == Blue ? Red : Blue), 0);

        // The information strip under it, in a deep steel blue, holding the menu's information line.
        auto* strip = menu->findChild<QWidget*>(QStringLiteral("shpInformazioni"));
        ASSERT_NE(strip, nullptr);
        EXPECT_GT(strip->y(), title->geometry().bottom());
        EXPECT_TRUE(ShowsColour(*menu, strip->mapTo(menu.get(), QPoint(2, 2)), 0xFF3B6E98));
        auto* information = menu->findChild<QLabel*>(QLatin1String(design.information));
        ASSERT_NE(information, nullptr);
        EXPECT_EQ(information->parentWidget(), strip);

        // The large picture under the strip.
        auto* picture = menu->findChild<QLabel*>(QStringLiteral("imgDecoro"));
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->height(), 150);
        EXPECT_GT(picture->y(), strip->geometry().bottom());
        ASSERT_FALSE(picture->pixmap().isNull());

        // The help and exit pictures at the foot, drawn, with the hand cursor: round icons, or
        // an icon beside its word, whose letters fill the picture's right part.
        for (ClickableLabel* button : {menu->imgGuida(), menu->imgEsci()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            ASSERT_FALSE(button->pixmap().isNull());
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_GT(button->y(), picture->geometry().bottom());
            const QImage drawn = button->pixmap().toImage();
            int letters = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = drawn.height(); x < drawn.width(); ++x)
                    if (NearColour(drawn.pixel(x, y), 0xFF1F3A5F, 60)) ++letters;
            if (design.footWords) {
                EXPECT_GE(button->width(), 2 * button->height());
                EXPECT_GT(letters, 40);
            } else {
                EXPECT_EQ(button->width(), button->height());
            }
        }
        EXPECT_LT(menu->imgGuida()->x(), menu->imgEsci()->x());

        ExpectAllInside(*menu->panContainer());
    }
}
