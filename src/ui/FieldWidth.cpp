#include "FieldWidth.h"

#include "WholeText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace {

// The character of `candidates` that `metrics` draws widest.
QChar Widest(const QFontMetricsF& metrics, QStringView candidates)
{
    QChar widest = candidates.front();
    for (const QChar c : candidates)
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) widest = c;
    return widest;
}

// The room a line edit keeps on each side of its text, beside its text margins.
constexpr int LineEditSideMargin = 2;

// Kept by an edit sized for its whole value and sized again whenever its font or style changes (a
// parent's font reaches the edit only once it is placed in its window).
struct WholeValueFit : QObject
{
    QString value;
    FieldFit fit = FieldFit::AtLeast;
    void apply(QLineEdit* edit) const
    {
        const QMargins text = edit->textMargins();
        const QMargins contents = edit->contentsMargins();
        // The text as drawn, the cursor after it, and the room QLineEdit keeps around them.
        const int inner = qCeil(DrawnWidth(OwnFont(edit), value)) + 1 + 2 * LineEditSideMargin + text.left() +
                          text.right() + contents.left() + contents.right();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                           QSize(inner, edit->sizeHint().height()), edit);
        if (fit == FieldFit::Exactly)
            edit->setFixedWidth(size.width());
        else
            edit->setMinimumWidth(size.width());
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            apply(static_cast<QLineEdit*>(watched));
        return false;
    }
};

WholeValueFit* wholeValueFitOf(const QLineEdit* edit)
{
    for (QObject* child : edit->children())
        if (auto* found = dynamic_cast<WholeValueFit*>(child)) return found;
    return nullptr;
}

} // namespace

QString WidestValue(const QFont& font, const QString& form)
{
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString digits = QStringLiteral("0123456789");
    const QChar letter = Widest(metrics, letters);
    const QChar digit = Widest(metrics, digits);
    const QChar either = Widest(metrics, letters + digits);
    QString value;
    for (const QChar place : form)
        value += place == u'A' ? letter : place == u'9' ? digit : place == u'X' ? either : place;
    return value;
}

void FitWholeValue(QLineEdit* edit, const QString& value, FieldFit fit)
{
    WholeValueFit* kept = wholeValueFitOf(edit);
    if (!kept) {
        kept = new WholeValueFit;
        kept->setParent(edit);
        edit->installEventFilter(kept);
    }
    kept->value = value;
    kept->fit = fit;
    kept->apply(edit);
    // A value longer than the one it was sized for (a computed amount) still shows whole.
    ShowTextWhole(edit);
}

QString WholeValueOf(const QLineEdit* edit)
{
    const WholeValueFit* fit = wholeValueFitOf(edit);
    return fit ? fit->value : QString();
}

void FitWidestValue(QLineEdit* edit, const QString& form, FieldFit fit)
{
    FitWholeValue(edit, WidestValue(OwnFont(edit), form), fit);
}
