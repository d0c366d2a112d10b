#include "WindowLook.h"

#include "WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace {

// The free faces that draw Verdana and Tahoma where the machine lacks them, best first.
const QStringList& standIns()
{
    static const QStringList faces{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    return faces;
}

// Verdana's stand-ins are system faces: naming them costs nothing, and the password window, the
// first one painted, asks for Verdana.
void installVerdanaSubstitute()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("Verdana"), standIns());
        return true;
    }();
    (void)installed;
}

// Tahoma's stand-in has to be added to the font database from its file, which reads the file and
// empties Qt's cache of loaded faces (every face in use is looked up again): kept apart from
// Verdana's so the password window, which shows no Tahoma, is painted without it.
void installTahomaSubstitute()
{
    static const bool installed = [] {
        // Debian's Wine fonts package keeps its Tahoma out of the system's font folders.
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
                if (QFile::exists(QLatin1String(file))) QFontDatabase::addApplicationFont(QLatin1String(file));
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), standIns());
        return true;
    }();
    (void)installed;
}

// The face asked for in place of `family`: the named face where the machine has it, else the
// first stand-in it has (the one Qt would settle on). Naming a missing face makes Qt rank every
// installed face as the missing one's fallbacks, and then as the stand-in's, before it draws the
// stand-in: on the way to the password window's first paint, that was a fifth of what it cost
// beyond a bare window.
QString drawingFace(const QString& family)
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
    for (const QString& face : standIns())
        if (installed.contains(face, Qt::CaseInsensitive)) return face;
    return family;
}

} // namespace

void InstallFaceSubstitutes()
{
    installVerdanaSubstitute();
    installTahomaSubstitute();
}

namespace {

QFont namedFace(const QString& family, int pointSize, bool bold)
{
    // Looked up once: the faces installed do not change while the program runs, and Tahoma's
    // stand-in is added before its first look-up.
    static QHash<QString, QString> faces;
    auto face = faces.find(family);
    if (face == faces.end()) face = faces.insert(family, drawingFace(family));
    return QFont(*face, pointSize, bold ? QFont::Bold : QFont::Normal);
}

class BackdropPainter : public QObject
{
public:
    BackdropPainter(QWidget* window, Backdrop backdrop) : QObject(window), m_window(window), m_backdrop(backdrop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            // Painted before the window's own paint handler, which draws over it.
            QPainter painter(m_window);
            painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
            QLinearGradient gradient(0, 0, 0, m_window->height());
            gradient.setColorAt(0, QColor::fromRgba(m_backdrop.top));
            gradient.setColorAt(1, QColor::fromRgba(m_backdrop.bottom));
            painter.fillRect(m_window->rect(), gradient);
        }
        return false;
    }

private:
    QWidget* m_window;
    Backdrop m_backdrop;
};

class DrawnPicture : public QLabel
{
public:
    DrawnPicture(QWidget* parent, std::function<QPixmap(QSize)> draw)
        : QLabel(parent), m_draw(std::move(draw))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (m_draw) {
            setPixmap(m_draw(size()));
            m_draw = nullptr;
        }
        QLabel::showEvent(event);
    }

private:
    std::function<QPixmap(QSize)> m_draw;
};

QWidget* requiredChild(QWidget* window, const QString& name)
{
    if (window->objectName() == name) return window;
    auto* child = window->findChild<QWidget*>(name);
    if (!child)
        throw std::logic_error(
            ("The look of " + window->objectName() + " names " + name + ", which it has not").toStdString());
    return child;
}

} // namespace

QFont VerdanaFont(int pointSize, bool bold)
{
    installVerdanaSubstitute();
    return namedFace(QStringLiteral("Verdana"), pointSize, bold);
}

QString VerdanaFace()
{
    installVerdanaSubstitute();
    return namedFace(QStringLiteral("Verdana"), 12, false).family();
}

QFont TahomaFont(int pointSize, bool bold)
{
    installTahomaSubstitute();
    return namedFace(QStringLiteral("Tahoma"), pointSize, bold);
}

void PaintBackdrop(QWidget* window, Backdrop backdrop)
{
    for (QObject* child : window->children())
        if (auto* old = dynamic_cast<BackdropPainter*>(child)) delete old;
    new BackdropPainter(window, backdrop);
    window->update();
}

void CentreFixedPanel(QWidget* window, QWidget* panel, QSize size)
{
    CentreInView(window, panel, size);
}

bool InFieldFamily(const QString& objectName, const QString& name)
{
    if (objectName == name) return true;
    return objectName.size() == name.size() + 2 && objectName.startsWith(name) &&
           objectName.at(name.size()).isDigit() && objectName.at(name.size() + 1).isDigit();
}

void ApplyFieldFonts(QWidget* window, const std::vector<FieldFont>& fonts)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const FieldFont& family : fonts)
        for (const QString& name : family.names) {
            bool found = false;
            for (QWidget* widget : widgets)
                if (InFieldFamily(widget->objectName(), name)) {
                    widget->setFont(family.font);
                    if (family.height > 0) widget->setFixedHeight(family.height);
                    found = true;
                }
            if (!found)
                throw std::logic_error(
                    ("The fonts of " + window->objectName() + " name " + name + ", which it has not").toStdString());
        }
}

void PlaceRects(QWidget* window, const std::vector<PlacedRect>& rects)
{
    for (const PlacedRect& placed : rects) {
        QWidget* widget = requiredChild(window, placed.name);
        widget->setGeometry(placed.rect);
    }
}

void FillBands(QWidget* window, const std::vector<FilledRect>& fills)
{
    for (const FilledRect& band : fills) {
        QWidget* widget = requiredChild(window, band.name);
        widget->setAutoFillBackground(true);
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, QColor::fromRgba(band.fill));
        widget->setPalette(colours);
    }
}

void ApplyWindowLook(QWidget* window, const WindowLook& look)
{
    if (look.backdrop) PaintBackdrop(window, *look.backdrop);
    if (look.clientSize.isValid()) window->setFixedSize(look.clientSize);
    if (!look.panel.isEmpty()) CentreFixedPanel(window, requiredChild(window, look.panel), look.panelSize);
    if (!look.textFace.isEmpty()) {
        // Only the face: every text keeps the size and weight it has, and a font of its own.
        QFont face;
        face.setFamily(look.textFace);
        window->setFont(face);
    }
    ApplyFieldFonts(window, look.fonts);
    PlaceRects(window, look.rects);
    FillBands(window, look.fills);
}

QLabel* NewDrawnPicture(QWidget* parent, const QString& name, QSize size, std::function<QPixmap(QSize)> draw)
{
    auto* picture = new DrawnPicture(parent, std::move(draw));
    picture->setObjectName(name);
    picture->setFixedSize(size);
    return picture;
}
