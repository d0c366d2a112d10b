#pragma once

#include <QLabel>

// A figure in a room of fixed width, as wide as `widest` needs in the label's font (or as the
// label is made, for an empty `widest`): the components beside it never move whatever figure it
// shows. A figure wider than the room is drawn in a smaller font until it fits, so no digit of it
// is hidden; one that would need less than the readable size keeps that size and shows its start,
// its sign included, ending in an ellipsis, so that it never passes for another figure; it is
// whole in the tooltip.
class FittedLabel : public QLabel
{
public:
    FittedLabel(const QString& text, const QString& widest, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The font the text is drawn with: the label's own, or a smaller one when the text needs it.
    QFont drawnFont() const;
    // Whether the text is wider than its room even in the font it is drawn with.
    bool isCut() const;
    // The text the label's width is made for.
    const QString& widest() const { return m_widest; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRoom() const;

    QString m_widest;
};
