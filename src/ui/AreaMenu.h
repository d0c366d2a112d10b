#pragma once

#include "Pictures.h"
#include "WindowLook.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class ClickableLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Where an area menu sends the user when it closes: its destination token and the long-lived
// window (a name in Forms) shown for it.
struct MenuDestination
{
    QString token;    // "fatture"
    QString formName; // "frmFattureXML"
};

// What an area menu's design states about its look, drawn by the frame: the backdrop, the panel
// centred in the window, the fonts of its fields; the colour of the title's letters, the
// large picture under the information strip, and whether the help and exit pictures at the foot
// read their words ("Guida", "Esci") beside their icons.
struct AreaMenuLook
{
    WindowLook window{.clientSize = {},
                      .backdrop = Backdrops::BlueToWhite,
                      .panel = QStringLiteral("panContainer"),
                      .panelSize = {995, 692},
                      .fonts = {},
                      .rects = {},
                      .fills = {}};
    QRgb titleInk = 0xFF0000CD;
    Glyph picture = Glyph::Info;
    bool footWords = false;
};

// The shared frame of the area menus (electronic invoices, quotes, DDT, loads, unloads): a
// long-lived window, maximised, with its content on the centred panel `panContainer`: a title bar
// of three pictures (the middle one carries the title), an information strip, a large picture,
// the menu's own boxes and buttons, link texts with their pictures, and at the foot the picture
// buttons `imgGuida` (help) and `imgEsci` (back to the main menu). A hidden
// `lblMemory` holds the next destination.
//
// Every showing sets the destination to "avvio". A choice that leaves the menu sets its token and
// closes the window (leaveFor); every close, the window's close box included, shows the window
// of the trimmed token (compared exactly) and hides the menu. "avvio" always means the main menu
// `frmAvvio`. A token without a destination, or a destination window that is not there, shows
// the main menu, so that closing never leaves the user without a window.
class AreaMenu : public QWidget
{
public:
    using HelpViewer =
        std::function<void(QWidget* caller, const QString& title, const QStringList& paragraphs)>;

    AreaMenu(const QString& caption, std::vector<MenuDestination> destinations, AreaMenuLook look = {},
             QWidget* parent = nullptr);

    const AreaMenuLook& look() const { return m_look; }

    QLabel* lblMemory() const { return m_memory; }
    QWidget* panContainer() const { return m_panel; }
    ClickableLabel* imgGuida() const { return m_help; }
    ClickableLabel* imgEsci() const { return m_exit; }

    // The name of the window the trimmed `token` leads to ("frmAvvio" for "avvio"); empty when
    // the token has no destination.
    QString destinationForm(const QString& token) const;

    // Sets the destination and closes the menu.
    void leaveFor(const QString& token);

    void imgGuidaClick();
    void imgEsciClick() { close(); }

protected:
    // Building, for the menus: the panel's layout is the title bar, the information strip, the
    // picture, body (the menu's own buttons and boxes), links, and the row of the two picture
    // buttons. The fonts of the look's table are given when the menu is first shown, once the
    // menu has built all it names.
    QVBoxLayout* body() const { return m_body; }
    QLabel* addInformation(const QString& name, const QString& text);
    // A link text and its picture acting as one link (press orange, release dark blue, click runs
    // `open`), on a row of its own in the links area. Returns the link text.
    QLabel* addLink(const QString& linkName, const QString& pictureName, Glyph glyph, const QString& text,
                    std::function<void()> open);
    // A large push button in the body that leaves for `token`.
    QPushButton* addDestinationButton(const QString& name, const QString& caption, const QString& token);
    void setHelp(const QString& title, const QStringList& paragraphs, HelpViewer viewer);

    // After the destination was reset on showing (year menus preset their year and focus here).
    virtual void menuShown() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<MenuDestination> m_destinations;
    AreaMenuLook m_look;
    bool m_fontsGiven = false;
    QLabel* m_memory;
    QWidget* m_panel;
    QVBoxLayout* m_body;
    QVBoxLayout* m_links;
    QVBoxLayout* m_information;
    ClickableLabel* m_help;
    ClickableLabel* m_exit;
    QString m_helpTitle;
    QStringList m_helpParagraphs;
    HelpViewer m_helpViewer;
};
