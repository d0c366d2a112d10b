#pragma once

#include "Pictures.h"

#include <QLabel>
#include <functional>

// A picture or caption used as a button: a left click (press and release on it) runs onClick.
// A disabled label shows its picture greyed and ignores the mouse.
class ClickableLabel : public QLabel
{
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    std::function<void()> onClick;

    // The picture, drawn by `draw` at the label's size when it first comes on screen, so that a
    // window made at start-up costs no drawing until it is shown.
    void drawWhenShown(std::function<QPixmap(QSize)> draw) { m_draw = std::move(draw); }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
    std::function<QPixmap(QSize)> m_draw;
};

// A named picture button of the program's icons (`imgGuida`, `imgEsci`), `size` pixels square.
ClickableLabel* NewIconButton(QWidget* parent, const QString& name, Glyph glyph, int size,
                              std::function<void()> click);
