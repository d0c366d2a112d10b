/*
 * Builds the main menu and passes the screen from it to the application windows. The tiles table
 * drives both the constructor, which makes a picture and a caption strip for each row, and
 * showEvent, which enables the pair only if its window exists. A click runs the row's handler,
 * which goes through showTile to put the target window in the menu's place. The corner icons show
 * information, help and credits or end the program.
 */
#include "Avvio.h"

#include "Guida.h"
#include "GuideText.h"
#include "Info.h"
#include "Maker.h"
#include "Splash.h"

#include <ui/ClickableLabel.h>
#include <ui/ComponentIndex.h>
#include <ui/Forms.h>
#include <ui/Pictures.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>

#include <QApplication>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

struct Tile
{
    // Joined to "img" and "btn" to form the object names by which showEvent finds the two pictures
    // again.
    const char* name;
    const char* caption;
    // Used only to test whether the window exists. The window a click opens is named again in the
    // handler, so the two must be changed together.
    const char* target;
    Glyph glyph;
    void (TfrmAvvio::*handler)();
};

const Tile tiles[] = {
    {"Clienti", "Clienti", "frmClienti", Glyph::People, &TfrmAvvio::imgClientiClick},
    {"Fornitori", "Fornitori", "frmFornitori", Glyph::Factory, &TfrmAvvio::imgFornitoriClick},
    {"Magazzino", "Magazzino", "frmMagazzino", Glyph::Box, &TfrmAvvio::imgMagazzinoClick},
    {"Inventario", "Inventario", "frmMenuRiepilogo", Glyph::Clipboard, &TfrmAvvio::imgInventarioClick},
    {"Scadenzario", "Scadenzario", "frmScadenzario", Glyph::Calendar, &TfrmAvvio::imgScadenzarioClick},
    {"Carico", "Carico", "frmMenuCarico", Glyph::LoadIn, &TfrmAvvio::imgCaricoClick},
    {"Scarico", "Scarico", "frmMenuScarico", Glyph::UnloadOut, &TfrmAvvio::imgScaricoClick},
    {"Preventivi", "Preventivi", "frmMenuPreventivi", Glyph::Quote, &TfrmAvvio::imgPreventiviClick},
    {"DDT", "DDT", "frmMenuDDT", Glyph::Truck, &TfrmAvvio::imgDDTClick},
    {"Fatture", "Fatture XML", "frmMenuFattureXML", Glyph::Invoice, &TfrmAvvio::imgFattureClick},
};

// Ten tiles fill grid rows 1 and 2. The web strip has row 3, so an eleventh tile, index 10, would
// land on 1 + 10 / 5 = 3 and overlap it.
constexpr int tilesPerRow = 5;
constexpr int tileSize = 128;
constexpr int iconSize = 48;

ClickableLabel* makePicture(QWidget* parent, const QString& name, const QPixmap& picture,
                            std::function<void()> click)
{
    auto* label = new ClickableLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    label->onClick = std::move(click);
    return label;
}

} // namespace

TfrmAvvio* frmAvvio()
{
    return Forms::get<TfrmAvvio>(QStringLiteral("frmAvvio"));
}

// Qt::Window keeps the menu a top-level window even when a parent is given.
TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0"));
    OpenMaximised(this);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panMenu"));
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);

    imgInfo = makePicture(panel, QStringLiteral("imgInfo"), IconPicture(Glyph::Info, iconSize),
                          [this] { imgInfoClick(); });
    imgGuida = makePicture(panel, QStringLiteral("imgGuida"), IconPicture(Glyph::Help, iconSize),
                           [this] { imgGuidaClick(); });
    imgCopyright = makePicture(panel, QStringLiteral("imgCopyright"), IconPicture(Glyph::Copyright, iconSize),
                               [this] { imgCopyrightClick(); });
    imgEsci = makePicture(panel, QStringLiteral("imgEsci"), IconPicture(Glyph::Exit, iconSize),
                          [this] { imgEsciClick(); });
    icoSito = makePicture(panel, QStringLiteral("icoSito"), CaptionPicture(MakerWebAddress(), 420, 30),
                          [this] { icoSitoClick(); });

    auto* title = new QLabel(panel);
    title->setObjectName(QStringLiteral("imgTitolo"));
    title->setPixmap(LogoPicture(360, 100));
    title->setAlignment(Qt::AlignCenter);

    grid->addWidget(imgInfo, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(title, 0, 1, 1, tilesPerRow - 2, Qt::AlignCenter);
    grid->addWidget(imgGuida, 0, tilesPerRow - 1, Qt::AlignRight | Qt::AlignTop);
    int index = 0;
    for (const Tile& tile : tiles) {
        // Both pictures of a tile get this same closure, so icon and caption act alike. It copies
        // the member pointer and calls it on this menu.
        const auto click = [this, handler = tile.handler] { (this->*handler)(); };
        const QString name = QString::fromLatin1(tile.name);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(6);
        cell->addWidget(
            makePicture(panel, QStringLiteral("img") + name, TilePicture(tile.glyph, tileSize), click));
        cell->addWidget(makePicture(panel, QStringLiteral("btn") + name,
                                    CaptionPicture(QString::fromLatin1(tile.caption), tileSize, 28), click));
        // Index 7, for example, goes to row 1 + 7 / 5 = 2 and column 7 % 5 = 2; row 0 holds the
        // title.
        grid->addLayout(cell, 1 + index / tilesPerRow, index % tilesPerRow);
        ++index;
    }
    grid->addWidget(icoSito, 3, 0, 1, tilesPerRow, Qt::AlignCenter);
    grid->addWidget(imgCopyright, 4, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(imgEsci, 4, tilesPerRow - 1, Qt::AlignRight | Qt::AlignBottom);

    // The panel is centred and not stretched, which leaves the gradient drawn by paintEvent
    // visible around it.
    auto* outer = new QGridLayout(this);
    outer->addWidget(panel, 0, 0, Qt::AlignCenter);
}

// The test runs at each showing and not once in the constructor, because a target window may be
// created after the menu. A tile without its window stays disabled until a later showing finds it.
void TfrmAvvio::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (const Tile& tile : tiles) {
        const bool built = Forms::find(QString::fromLatin1(tile.target)) != nullptr;
        for (const char* prefix : {"img", "btn"})
            if (auto* picture = FindComponent(this, QLatin1String(prefix) + QLatin1String(tile.name)))
                picture->setEnabled(built);
    }
}

// Quits explicitly, so ending the program does not depend on this being the last open window.
void TfrmAvvio::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    QApplication::quit();
}

// Blends from steel blue at the top to white at the bottom. The height is read at each paint, so
// the gradient follows a resize.
void TfrmAvvio::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

// Does nothing when the window is not found, so the menu stays on screen.
void TfrmAvvio::showTile(const QString& target)
{
    if (QWidget* window = Forms::find(target)) ShowInstead(window, this);
}

void TfrmAvvio::imgClientiClick()
{
    showTile(QStringLiteral("frmClienti"));
}
void TfrmAvvio::imgFornitoriClick()
{
    showTile(QStringLiteral("frmFornitori"));
}
void TfrmAvvio::imgMagazzinoClick()
{
    showTile(QStringLiteral("frmMagazzino"));
}
void TfrmAvvio::imgInventarioClick()
{
    showTile(QStringLiteral("frmMenuRiepilogo"));
}
void TfrmAvvio::imgScadenzarioClick()
{
    showTile(QStringLiteral("frmScadenzario"));
}
void TfrmAvvio::imgCaricoClick()
{
    showTile(QStringLiteral("frmMenuCarico"));
}
void TfrmAvvio::imgScaricoClick()
{
    showTile(QStringLiteral("frmMenuScarico"));
}
void TfrmAvvio::imgPreventiviClick()
{
    showTile(QStringLiteral("frmMenuPreventivi"));
}
void TfrmAvvio::imgDDTClick()
{
    showTile(QStringLiteral("frmMenuDDT"));
}
void TfrmAvvio::imgFattureClick()
{
    showTile(QStringLiteral("frmMenuFattureXML"));
}

// The dialog is a local object, destroyed when this handler returns after showModal.
void TfrmAvvio::imgInfoClick()
{
    TfrmInfo info(this);
    info.showModal();
}

void TfrmAvvio::imgGuidaClick()
{
    ShowHelp(this, QStringLiteral("Uno sguardo a Brindel 3.0"), OverviewParagraphs());
}

// The splash window serves here as the credits dialog.
void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash splash(this);
    splash.showModal();
}

void TfrmAvvio::imgEsciClick()
{
    QApplication::quit();
}

// Opens the same address the strip displays, since both come from MakerWebAddress.
void TfrmAvvio::icoSitoClick()
{
    TMisc::Open(MakerWebAddress());
}
