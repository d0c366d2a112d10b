#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPixmap;
class QWidget;

// A window's fill: a vertical gradient from `top` to `bottom` over its whole client area (a flat
// colour when both are the same).
struct Backdrop
{
    QRgb top;
    QRgb bottom;

    friend bool operator==(const Backdrop&, const Backdrop&) = default;
};

namespace Backdrops {
// The maximised work windows of the stock, the schedule, the quotes and the DDT.
inline constexpr Backdrop BlueToWhite{0xFF0000FF, 0xFFFFFFFF};
// The fixed list, search and picker windows.
inline constexpr Backdrop BlackToWhite{0xFF000000, 0xFFFFFFFF};
// The main menu and the card print dialogs of the quotes and stock movements.
inline constexpr Backdrop SteelBlueToWhite{0xFF4682B4, 0xFFFFFFFF};
// The DDT's print and PDF dialogs, and the invoice's print window.
inline constexpr Backdrop DdtBlueToWhite{0xFF427AA8, 0xFFFFFFFF};
} // namespace Backdrops

// The plain ground of the panels laid over a fill, on which their captions are read.
inline constexpr QRgb PlainGround = 0xFFF0F0F0;

// The faces the windows were drawn with. Verdana and Tahoma are not free: the setup script
// installs faces of matching metrics (DejaVu Sans for Verdana, Wine's Tahoma). The font returned
// names the original where the machine has it, so such a machine uses it, and otherwise the
// stand-in that draws it.
QFont VerdanaFont(int pointSize, bool bold = false);
QFont TahomaFont(int pointSize, bool bold = false);
// The name of the face that draws Verdana, for a text that keeps its own size.
QString VerdanaFace();
// Makes "Verdana" and "Tahoma" resolve to the installed stand-ins everywhere (widgets and
// reports alike); each function above installs its own face's stand-in, and code that names a
// face itself calls this first.
void InstallFaceSubstitutes();

// A font given to every component whose object name is listed, or starts with a listed prefix
// followed by two digits (the numbered rows: "txtQuant" covers txtQuant01 .. txtQuant50), and
// the height of those components where one is stated.
struct FieldFont
{
    QStringList names;
    QFont font;
    int height = 0; // none stated: the layout's
};

// A component placed where the window's description puts it, in the coordinates of its parent.
struct PlacedRect
{
    QString name;
    QRect rect;
};

// A component filled with one flat colour (a band behind a line of text or a row of buttons).
struct FilledRect
{
    QString name;
    QRgb fill;
};

// What a window's description states about its look: the one table a shared frame reads to draw
// the window. Anything left empty is not stated, and stays the program's choice.
struct WindowLook
{
    QSize clientSize;                 // a fixed client area; empty: maximised or the layout's
    std::optional<Backdrop> backdrop; // the fill behind everything
    QString panel;                    // the fixed panel centred in the window (`panContainer`)
    QSize panelSize;                  // its size
    std::vector<FieldFont> fonts;     // the fonts of the field families
    QString textFace;                 // the face of every text without a font of its own, at its size
    std::vector<PlacedRect> rects;    // the rectangles the description gives
    std::vector<FilledRect> fills;    // components drawn as flat bands (placed by `rects`)
};

// Paints `backdrop` behind everything `window` shows, however it is resized.
void PaintBackdrop(QWidget* window, Backdrop backdrop);

// Keeps `panel` at `size`, centred in `window` whatever the window's size; the panel's own
// content is laid out inside it. The window is never made smaller than the panel, but on a screen
// too small for it: there scroll bars bring every part of the panel into view.
void CentreFixedPanel(QWidget* window, QWidget* panel, QSize size);

// Gives the fonts of `look.fonts` to the components under `window` and places those of
// `look.rects`; a name that matches no component is a programming error (std::logic_error), so a
// table never drifts away from its window unnoticed.
void ApplyFieldFonts(QWidget* window, const std::vector<FieldFont>& fonts);
void PlaceRects(QWidget* window, const std::vector<PlacedRect>& rects);

// Fills each component of `fills` with its colour.
void FillBands(QWidget* window, const std::vector<FilledRect>& fills);

// Applies the whole table: backdrop, fixed client size, centred panel, text face, fonts,
// rectangles and bands.
void ApplyWindowLook(QWidget* window, const WindowLook& look);

// Whether `objectName` belongs to the family `name` (the name itself, or name + two digits).
bool InFieldFamily(const QString& objectName, const QString& name);

// A named picture of `size`, drawn by `draw` when it first comes on screen, so that a window
// made at start-up costs no drawing until it is shown.
QLabel* NewDrawnPicture(QWidget* parent, const QString& name, QSize size, std::function<QPixmap(QSize)> draw);
