#pragma once

#include <QLabel>

// A figure in a room of fixed width, as wide as `widest` needs in the label's font: the
// components beside it never move whatever figure it shows. A figure wider than the room is drawn
// in a smaller font until it fits, never cut, so no digit of it is ever hidden.
class FittedLabel : public QLabel
{
public:
    FittedLabel(const QString& text, const QString& widest, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The font the text is drawn with: the label's own, or a smaller one when the text needs it.
    QFont drawnFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRoom() const;

    QString m_widest;
};
