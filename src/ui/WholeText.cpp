#include "WholeText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>

namespace {

// Scales a font by `factor`, whether it was given in points or in pixels.
void scale(QFont& font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
}

// The room for the text inside a line edit, as the edit lays its text out: the style's contents
// rectangle less the text margins, the edit's own margin on each side, the bearings of the font
// and a pixel for the cursor after the text.
int textRoom(const QLineEdit* edit, const QFont& font)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    constexpr int SideMargin = 2;
    const QFontMetrics metrics(font);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * SideMargin - 1 -
           std::max(0, -metrics.minLeftBearing()) - std::max(0, -metrics.minRightBearing());
}

bool fits(const QLineEdit* edit, const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= textRoom(edit, font);
}

// Kept by the edit: its own font, and the smaller one it shows while its text needs it.
class WholeTextFit : public QObject
{
public:
    explicit WholeTextFit(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        takeOwnFont();
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] { refit(); });
        refit();
    }

    QFont own() const { return m_own; }
    bool showsOwnFont() const { return !m_applying && !(m_shrunk && m_edit->font() == m_applied); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
            // A font the window gives becomes the edit's own; the fit's own change is not one.
            if (showsOwnFont()) {
                takeOwnFont();
                refit();
            }
            break;
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::Show:
            refit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void takeOwnFont()
    {
        m_own = m_edit->font();
        m_ownSet = m_edit->testAttribute(Qt::WA_SetFont);
        m_shrunk = false;
    }

    void refit()
    {
        const QString text = m_edit->displayText();
        if (fits(m_edit, m_own, text)) {
            if (m_shrunk) apply(std::nullopt);
            return;
        }
        QFont smaller = FontFitting(m_own, text, textRoom(m_edit, m_own));
        // The bearings and the rounding of a smaller font may still take a pixel or two.
        for (int attempt = 0; attempt < 8 && !fits(m_edit, smaller, text); ++attempt)
            scale(smaller, 0.97);
        if (!m_shrunk || smaller != m_applied) apply(smaller);
    }

    void apply(std::optional<QFont> smaller)
    {
        m_applying = true;
        if (smaller) {
            m_edit->setFont(*smaller);
            m_applied = *smaller;
        } else if (m_ownSet) {
            m_edit->setFont(m_own);
        } else {
            m_edit->setFont(QFont()); // back to the font the edit inherits
        }
        m_shrunk = smaller.has_value();
        m_applying = false;
    }

    QLineEdit* m_edit;
    QFont m_own;
    bool m_ownSet = false;
    QFont m_applied;
    bool m_shrunk = false;
    bool m_applying = false;
};

WholeTextFit* fitOf(const QLineEdit* edit)
{
    for (QObject* child : edit->children())
        if (auto* fit = dynamic_cast<WholeTextFit*>(child)) return fit;
    return nullptr;
}

} // namespace

double ShrunkSize(double size, double width, const std::function<double(double size)>& advance)
{
    if (width <= 0) return size;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double needed = advance(size);
        if (needed <= width) break;
        size *= std::max(0.5, width / needed * 0.98);
    }
    return size;
}

QFont FontFitting(QFont font, const QString& text, double width, QPaintDevice* device)
{
    const bool inPoints = font.pointSizeF() > 0;
    const auto sized = [&](double size) {
        QFont resized = font;
        if (inPoints)
            resized.setPointSizeF(size);
        else
            resized.setPixelSize(std::max(1, int(size)));
        return resized;
    };
    const double own = inPoints ? font.pointSizeF() : font.pixelSize();
    if (QFontMetricsF(font, device).horizontalAdvance(text) <= width) return font;
    return sized(ShrunkSize(own, width, [&](double size) {
        return QFontMetricsF(sized(size), device).horizontalAdvance(text);
    }));
}

void ShowTextWhole(QLineEdit* edit)
{
    if (!fitOf(edit)) new WholeTextFit(edit);
}

QFont OwnFont(const QLineEdit* edit)
{
    const WholeTextFit* fit = fitOf(edit);
    return fit && !fit->showsOwnFont() ? fit->own() : edit->font();
}
