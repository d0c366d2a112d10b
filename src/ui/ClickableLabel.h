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

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// A named picture button of the program's icons (`imgGuida`, `imgEsci`), `size` pixels square.
ClickableLabel* NewIconButton(QWidget* parent, const QString& name, Glyph glyph, int size,
                              std::function<void()> click);
