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
#include <QScrollBar>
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

// Keeps the fixed panels of a window centred in it. A window smaller than a panel (on a screen
// too small for the panel) shows scroll bars along its edges that bring every part of the panel
// into view.
class CentredPanels : public QObject
{
public:
    static CentredPanels* of(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* found = dynamic_cast<CentredPanels*>(child)) return found;
        return new CentredPanels(window);
    }

    void add(QWidget* panel, QSize size)
    {
        panel->setFixedSize(size);
        m_panels.push_back(panel);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // The wheel over the panel, where nothing in it takes the wheel, scrolls it: down where it
        // scrolls down, else across.
        if (watched == m_window && event->type() == QEvent::Wheel && m_across) {
            QScrollBar* bar = !m_down->isHidden() ? m_down : !m_across->isHidden() ? m_across : nullptr;
            if (bar) {
                QCoreApplication::sendEvent(bar, event);
                return event->isAccepted();
            }
        }
        return false;
    }

private:
    explicit CentredPanels(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        // The keyboard never works in a part scrolled out of sight: the bars bring the widget
        // that takes the focus into view, with the highlight around it.
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { bringIntoView(now); });
    }

    void bringIntoView(const QWidget* widget)
    {
        if (!widget || !m_across || widget->window() != m_window) return;
        for (const QPointer<QWidget>& panel : m_panels) {
            if (!panel || !panel->isAncestorOf(widget)) continue;
            constexpr int Around = 4;
            const QRect place = QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size())
                                    .adjusted(-Around, -Around, Around, Around);
            follow(m_across, place.left(), place.right(), m_view.width());
            follow(m_down, place.top(), place.bottom(), m_view.height());
            return;
        }
    }

    static void follow(QScrollBar* bar, int first, int last, int page)
    {
        if (bar->isHidden()) return;
        int value = bar->value();
        if (last - value >= page) value = last - page + 1;
        if (first < value) value = first;
        bar->setValue(value);
    }

    void place()
    {
        QSize need(0, 0);
        for (const QPointer<QWidget>& panel : m_panels)
            if (panel) need = need.expandedTo(panel->size());
        const QSize whole = m_window->size();
        bool across = whole.width() < need.width();
        bool down = whole.height() < need.height();
        if ((across || down) && !m_across) makeBars();
        const int thickness = m_across ? m_across->sizeHint().height() : 0;
        // A bar takes its thickness from the room across it, which may then call for the other.
        for (int pass = 0; pass < 2; ++pass) {
            down = down || (across && whole.height() - thickness < need.height());
            across = across || (down && whole.width() - thickness < need.width());
        }
        const QSize view = whole - QSize(down ? thickness : 0, across ? thickness : 0);
        m_view = view;
        if (m_across) {
            showBar(m_across, across, need.width() - view.width(), view.width(),
                    QRect(0, view.height(), view.width(), thickness));
            showBar(m_down, down, need.height() - view.height(), view.height(),
                    QRect(view.width(), 0, thickness, view.height()));
        }
        const int left = across ? m_across->value() : 0;
        const int top = down ? m_down->value() : 0;
        for (const QPointer<QWidget>& panel : m_panels) {
            if (!panel) continue;
            const QSize room = view - panel->size();
            panel->move(room.width() >= 0 ? room.width() / 2 : std::max(room.width(), -left),
                        room.height() >= 0 ? room.height() / 2 : std::max(room.height(), -top));
        }
    }

    void makeBars()
    {
        m_across = new QScrollBar(Qt::Horizontal, m_window);
        m_down = new QScrollBar(Qt::Vertical, m_window);
        for (QScrollBar* bar : {m_across, m_down}) {
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setSingleStep(20); // a line of the wheel or an arrow, as a scroll area's
            bar->hide();
            connect(bar, &QScrollBar::valueChanged, this, [this] { place(); });
        }
    }

    static void showBar(QScrollBar* bar, bool shown, int hidden, int page, const QRect& place)
    {
        bar->setVisible(shown);
        if (!shown) return;
        bar->setRange(0, hidden);
        bar->setPageStep(page);
        bar->setGeometry(place);
        bar->raise();
    }

    QWidget* m_window;
    std::vector<QPointer<QWidget>> m_panels;
    QScrollBar* m_across = nullptr;
    QScrollBar* m_down = nullptr;
    QSize m_view; // what the bars leave of the window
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
    CentredPanels::of(window)->add(panel, size);
    // The window never cuts its panel, but on a screen too small for it.
    KeepContentWhole(window, size);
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
