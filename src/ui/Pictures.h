#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// The pictures of the shell windows, drawn at run time so that the program needs no image files.
enum class Glyph
{
    People,
    Factory,
    Box,
    Clipboard,
    Calendar,
    LoadIn,
    UnloadOut,
    Quote,
    Truck,
    Invoice,
    Info,
    Help,
    Copyright,
    Exit,
    Mail,
    Web,
    Pdf,
    // The pictures of command buttons that the help names by what they show.
    Spreadsheet,
    HandCoin,
    RedTruck,
    BlankSheet,
    Floppy,
    Magnifier,
    PaperClip,
    // The print dialogs' pictures: a printer, and a printer under a magnifier for the preview.
    Printer,
    PrintPreview,
    // The small picture buttons beside the document editors' fields: a framed picture (the
    // company logo), an eraser (empties a block), a tick (checks a code), and the green arrow
    // pointing left of the pickers, which fill the field beside them.
    Picture,
    Eraser,
    Tick,
    PickArrow,
    // The browse arrows (first, previous, next, last) and the numbering's "N°".
    First,
    Previous,
    Next,
    Last,
    Numbering,
    // The card commands drawn as pictures: a copied sheet and a telephone.
    Duplicate,
    Phone,
    // The stock cards' calculation button: a pocket calculator.
    Calculator,
    // The numbering windows' decoration: a hand pointing at the number.
    PointingHand,
};

// The product's logo with its name and version.
QPixmap LogoPicture(int width, int height);
// The program's small emblem, the same on every print that carries one (the card prints).
QPixmap EmblemPicture(int size);
// A rounded tile of the main menu with its glyph.
QPixmap TilePicture(Glyph glyph, int size);
// The caption under a tile.
QPixmap CaptionPicture(const QString& text, int width, int height);
// A band carrying a title in large letters of `ink` on a light ground (the title bars of the
// year menus, the banners over the lists).
QPixmap BannerPicture(const QString& title, QRgb ink, int width, int height);
// The ends of a banner: the band's ground with `glyph` in a round badge.
QPixmap BannerEndPicture(Glyph glyph, int width, int height);
// A round icon (corner icons, pictures beside links).
QPixmap IconPicture(Glyph glyph, int size);
// The round icon of `glyph` as an icon drawn only when first shown, at the size asked: the
// windows built at start-up draw none of their pictures before they are shown.
QIcon GlyphIcon(Glyph glyph);
// A picture button that reads its word ("Guida", "Esci"): the round icon of `glyph` at the left
// of the word, on the light ground of the tiles.
QPixmap WordButtonPicture(Glyph glyph, const QString& word, int width, int height);
// The instruction pictures of the small settings windows: each note after a round bullet,
// wrapped to `width`, on the light ground of the tiles; the size a picture of `notes` needs.
QSize NotesPictureSize(const QStringList& notes, int width);
QPixmap NotesPicture(const QStringList& notes, QSize size);
// The arrows that turn a document's row pages: a double arrow pointing back or forward, green
// where it turns the page, grey where there is no page to turn to; drawn to fill `size`.
enum class PageTurn
{
    Back,
    Forward,
};
QPixmap PageArrowPicture(PageTurn way, bool working, QSize size);
// The working arrow as an icon drawn only when first shown, at the size asked.
QIcon PageArrowIcon(PageTurn way);
// A tab of a window's section strip with its title: blue while the section can be chosen, red
// while it is the one shown.
QPixmap TabPicture(const QString& title, bool shown, int width, int height);

// The invoice editor's and the statistics chart's pictures.
// A wide picture button: the round icon of `glyph` with `word` beside it, drawn only when first
// shown, at the size asked (wider than high).
QIcon WideGlyphIcon(Glyph glyph, const QString& word);
// A hand pointing right, filling `size` (the check icon that blinks beside the button it points at).
QPixmap PointingHandPicture(QSize size);
// Twelve bars of rising and falling height on the light ground, one colour each, filling `size`.
QPixmap BarChartPicture(QSize size);

// The colours of the words drawn into the pictures above: each ink with the grounds it stands on
// (a gradient's two ends), as the pictures draw them. Every word of a picture is read on its
// ground at 4.5 : 1 or more.
struct PictureWords
{
    QString what;
    QColor ink;
    QList<QColor> grounds;
};
QList<PictureWords> PictureWordColours();
// The two ends of the light ground a banner's title is drawn on, in the ink its caller gives.
QList<QColor> LightGround();
