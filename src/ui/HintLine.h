#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

// The one-line status text of a window (`panInfo`). Moving the pointer onto a control with a hint
// writes that hint; moving it over a background component (the window, its margins, its panels,
// frames and pictures) writes the empty text; anything else (the edits, the captions) leaves the
// text as it is. A caption, a label or a check box is only where its text and box are drawn:
// beside them, in the rest of the cell a layout gives it, the pointer is over what holds it. The
// component under the pointer decides, wherever in the window the pointer
// moves or enters and whichever widget the toolkit hands the move to: a check box passes its
// moves on to the panel beneath it, and a widget that does not track the mouse passes none.
class HintLine : public QObject
{
public:
    explicit HintLine(QLabel* line);

    void setHint(QWidget* control, const QString& hint);
    void addBackground(QWidget* component);
    // For a line that shares its row: from now on the line is as wide as the widest text it shows
    // (its first text and every hint, in whatever font it has) and no text changes its width, so
    // no hint is cut and writing one never moves what stands beside the line. A line that wraps
    // its words grows in height instead and is left as it is.
    void keepWidestWidth();
    QLabel* line() const { return m_line; }
    // The hint written for `control` (empty without one) and whether `component` empties the line.
    QString hintOf(const QObject* control) const { return m_hints.value(control); }
    bool isBackground(const QObject* component) const { return m_background.contains(component); }
    // What the pointer at the global spot `global` over `under` writes: a hint, the empty text,
    // or nothing (the text stays).
    std::optional<QString> textOver(const QWidget* under, QPoint global) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidestWidth();

    QLabel* m_line;
    QString m_first; // the line's text before any hint
    bool m_keepsWidest = false;
    QHash<const QObject*, QString> m_hints;
    QHash<const QObject*, bool> m_background;
};
