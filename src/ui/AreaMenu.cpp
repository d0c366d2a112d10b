/*
 * Builds the common window of the area menus and decides which window follows when one closes. The
 * constructor lays out the panel with empty areas, which the derived menu then fills with
 * information lines, links and destination buttons. The hidden label carries the next destination:
 * a showing resets it, leaveFor overwrites it, and closeEvent reads it back, so the exit picture,
 * a destination button and the window's close box all leave by the same path. Fonts and positions
 * from the look wait for the first showing, when the derived menu's fields exist.
 */
#include "AreaMenu.h"

#include "ClickableLabel.h"
#include "DialogFrame.h"
#include "Forms.h"
#include "WindowFrame.h"
#include "WindowLook.h"

#include <common/TextHelpers.h>

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString MainMenuToken = QStringLiteral("avvio");
const QString MainMenuForm = QStringLiteral("frmAvvio");

// The panel's parts: the title bar of three pictures across the panel, the large picture.
const int PanelMargin = 24;
const int TitleSpacing = 6;
const QSize TitleEndSize(110, 70);
// What the title bar leaves between its end pictures: 995 - 48 - 220 - 12 = 715 pixels. The 995
// repeats the default panel width of AreaMenuLook, so a change of one needs the other.
const QSize TitleSize(995 - 2 * PanelMargin - 2 * TitleEndSize.width() - 2 * TitleSpacing, 70);
const QSize PictureSize(190, 190);
// A steel blue deep enough for the strip's white words.
const QRgb StripColour = 0xFF3B6E98;
// The help and exit pictures at the foot: a round icon, or an icon beside its word.
const int FootIconSize = 48;
const QSize FootWordSize(128, 48);

} // namespace

AreaMenu::AreaMenu(const QString& caption, std::vector<MenuDestination> destinations, AreaMenuLook look,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_destinations(std::move(destinations)), m_look(std::move(look))
{
    setWindowTitle(caption);
    OpenMaximised(this);

    m_panel = NewFramedPanel(this, QStringLiteral("panContainer"));
    // On the window's gradient the panel keeps the plain ground its texts are read on.
    m_panel->setAutoFillBackground(true);
    // Starts with the main menu's token, so a close before the first showing also has a
    // destination.
    m_memory = new QLabel(MainMenuToken, m_panel);
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->hide();

    // The title bar: the area's picture at both ends, the title in large letters between them.
    const QString title = TrimText(caption);
    // Copied into locals so that the drawing functions below capture values and depend neither on
    // this object nor on the constructor's variables.
    const Glyph glyph = m_look.picture;
    const QRgb ink = m_look.titleInk;
    const auto end = [glyph](QSize size) { return BannerEndPicture(glyph, size.width(), size.height()); };
    auto* titleBar = new QHBoxLayout;
    titleBar->setSpacing(TitleSpacing);
    titleBar->addWidget(NewDrawnPicture(m_panel, QStringLiteral("imgTitoloSx"), TitleEndSize, end));
    titleBar->addWidget(
        NewDrawnPicture(m_panel, QStringLiteral("imgTitolo"), TitleSize, [title, ink](QSize size) {
            return BannerPicture(title, ink, size.width(), size.height());
        }));
    titleBar->addWidget(NewDrawnPicture(m_panel, QStringLiteral("imgTitoloDx"), TitleEndSize, end));

    // The information strip: the menu's lines in white on a deep steel blue.
    auto* strip = new QFrame(m_panel);
    strip->setObjectName(QStringLiteral("shpInformazioni"));
    // A child widget does not paint its Window colour unless told to; without this the blue would
    // not show. The labels of addInformation are children of the strip and inherit its white
    // WindowText.
    strip->setAutoFillBackground(true);
    QPalette stripColours = strip->palette();
    stripColours.setColor(QPalette::Window, QColor::fromRgb(StripColour));
    stripColours.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(stripColours);
    // Installed on the strip itself, which is how addInformation finds the parent for its labels.
    m_information = new QVBoxLayout(strip);
    m_information->setContentsMargins(12, 8, 12, 8);

    auto* picture = NewDrawnPicture(m_panel, QStringLiteral("imgDecoro"), PictureSize,
                                    [glyph](QSize size) { return TilePicture(glyph, size.height()); });

    // The foot's picture buttons, drawn when the menu is first shown.
    const auto footButton = [this](const QString& name, Glyph glyph, const QString& word,
                                   std::function<void()> click) {
        auto* button = new ClickableLabel(m_panel);
        button->setObjectName(name);
        button->onClick = std::move(click);
        // The look is read while the button is built, so m_look must be complete by then; the icon
        // with its word needs the wider size.
        if (m_look.footWords) {
            button->setFixedSize(FootWordSize);
            button->drawWhenShown(
                [glyph, word](QSize size) { return WordButtonPicture(glyph, word, size.width(), size.height()); });
        } else {
            button->setFixedSize(FootIconSize, FootIconSize);
            button->drawWhenShown([glyph](QSize size) { return IconPicture(glyph, size.height()); });
        }
        return button;
    };
    m_help = footButton(QStringLiteral("imgGuida"), Glyph::Help, QStringLiteral("Guida"), [this] { imgGuidaClick(); });
    m_exit = footButton(QStringLiteral("imgEsci"), Glyph::Exit, QStringLiteral("Esci"), [this] { imgEsciClick(); });

    // Both areas stay empty here: the derived constructor, which runs after this one, fills them
    // through addDestinationButton, body() and addLink.
    m_body = new QVBoxLayout;
    m_body->setSpacing(16);
    m_links = new QVBoxLayout;
    auto* foot = new QHBoxLayout;
    foot->addWidget(m_help);
    foot->addStretch();
    foot->addWidget(m_exit);

    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(PanelMargin, 16, PanelMargin, 16);
    layout->setSpacing(12);
    layout->addLayout(titleBar);
    layout->addWidget(strip);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addLayout(m_body);
    layout->addLayout(m_links);
    // Takes up the spare height, which keeps the foot at the bottom however much the derived menu
    // adds above it.
    layout->addStretch();
    layout->addLayout(foot);

    // Works on a copy without fonts and rectangles, since the fields they name are not built yet.
    // m_look keeps both tables for showEvent.
    WindowLook frame = m_look.window;
    frame.fonts.clear();
    frame.rects.clear();
    ApplyWindowLook(this, frame);
}

QString AreaMenu::destinationForm(const QString& token) const
{
    // Only the token passed in is trimmed; the table's tokens must be stored without spaces around
    // them. The main menu is tested first, so an entry for "avvio" in the table has no effect.
    const QString trimmed = TrimText(token);
    if (trimmed == MainMenuToken) return MainMenuForm;
    for (const MenuDestination& destination : m_destinations)
        if (destination.token == trimmed) return destination.formName;
    return {};
}

void AreaMenu::leaveFor(const QString& token)
{
    // The token has to be stored before close(), because closeEvent reads it from the label during
    // that call.
    m_memory->setText(token);
    close();
}

void AreaMenu::imgGuidaClick()
{
    // Until setHelp has supplied a viewer, a click on the help picture does nothing.
    if (m_helpViewer) m_helpViewer(this, m_helpTitle, m_helpParagraphs);
}

QLabel* AreaMenu::addInformation(const QString& name, const QString& text)
{
    QWidget* strip = m_information->parentWidget();
    QLabel* label = NewNamedLabel(strip, name, text, true);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_information->addWidget(label);
    return label;
}

QLabel* AreaMenu::addLink(const QString& linkName, const QString& pictureName, Glyph glyph,
                          const QString& text, std::function<void()> open)
{
    const PictureLink link =
        NewPictureLink(m_panel, pictureName, IconPicture(glyph, 28), text, std::move(open));
    link.link->setObjectName(linkName);
    QFont font = TahomaFont(14);
    font.setUnderline(true);
    link.link->setFont(font);
    // Equal stretches at both ends centre the picture and its text as a pair.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(link.picture);
    row->addWidget(link.link);
    row->addStretch();
    m_links->addLayout(row);
    return link.link;
}

QPushButton* AreaMenu::addDestinationButton(const QString& name, const QString& caption, const QString& token)
{
    auto* button = new QPushButton(caption, m_panel);
    button->setObjectName(name);
    button->setMinimumHeight(48);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(12);
    button->setFont(font);
    // The token is captured by value, as the caller's string may be gone by the time of the click.
    // With the menu as context, the connection ends with it.
    connect(button, &QPushButton::clicked, this, [this, token] { leaveFor(token); });
    m_body->addWidget(button);
    return button;
}

void AreaMenu::setHelp(const QString& title, const QStringList& paragraphs, HelpViewer viewer)
{
    m_helpTitle = title;
    m_helpParagraphs = paragraphs;
    m_helpViewer = std::move(viewer);
}

void AreaMenu::showEvent(QShowEvent* event)
{
    // Done once, before the base class handles the event, so that the first display already has
    // the look's fonts and places. Fields added after the first showing do not get them from here.
    if (!m_fontsGiven) {
        m_fontsGiven = true;
        ApplyFieldFonts(this, m_look.window.fonts);
        PlaceRects(this, m_look.window.rects);
    }
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. The user never left the menu then, so the destination and whatever menuShown
    // preset stay as they are.
    if (event->spontaneous()) return;
    // Clears the choice that closed the menu last time; otherwise the close box would lead there
    // again. It precedes menuShown, so an override finds the reset destination.
    m_memory->setText(MainMenuToken);
    menuShown();
}

void AreaMenu::closeEvent(QCloseEvent* event)
{
    // With the table entry "fatture" and "frmFattureXML", the token "fatture" shows that window.
    // An unknown token gives an empty name and a window not registered gives null; both fall back
    // to the main menu.
    QString form = destinationForm(m_memory->text());
    QWidget* target = form.isEmpty() ? nullptr : Forms::find(form);
    if (!target) target = Forms::find(MainMenuForm);
    ShowInstead(target, this);
    event->accept();
}
