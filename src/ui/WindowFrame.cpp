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
