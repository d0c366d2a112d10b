#include "WindowFrame.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

void SetSingleBorder(QWidget* window, TitleButtons buttons)
{
    const Qt::WindowType type = window->windowType();
    Qt::WindowFlags flags = type == Qt::Widget ? Qt::Window : type;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (buttons == TitleButtons::Close) flags |= Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    if (window->layout()) window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void CentreOnScreen(QWidget* window)
{
    window->adjustSize();
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void CentreOverOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    QRect placed(QPoint(), window->size());
    placed.moveCenter(QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).center());
    // The client area's place, not the frame's: Qt's own placement of a dialog guesses the frame
    // of a window it has not shown yet (10 by 40 pixels when it cannot measure one) and puts the
    // dialog that much left of and above the middle.
    window->setGeometry(placed);
}
