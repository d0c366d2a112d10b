#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class QLabel;

// A link-looking text and the picture beside it, acting as one link: pressing either turns the
// text orange, releasing turns it dark blue again, and a click on either opens the target.
class LinkLabel : public QObject
{
public:
    static inline const QColor PressedColor = QColor::fromRgba(0xFFFFA500);
    static inline const QColor RestingColor = QColor::fromRgba(0xFF00008B);

    // Owned by `link`.
    LinkLabel(QLabel* link, QLabel* picture, std::function<void()> open);

    void mouseDown();
    void mouseUp();
    void click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColor(const QColor& color);

    QLabel* m_link;
    QLabel* m_picture;
    std::function<void()> m_open;
    QObject* m_pressedOn = nullptr;
};
