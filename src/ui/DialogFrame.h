#pragma once

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

// The frame of the small shared dialogs: a fixed size (single border) and a title bar without
// buttons, so that only the dialog's own buttons close it.
inline void SetFixedDialogFrame(QDialog* dialog, const QString& caption)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (dialog->layout()) dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// A picture the user clicks on, as the dialogs' picture-buttons.
inline QToolButton* NewPictureButton(QWidget* parent, const QString& name, const QIcon& icon,
                                     const QString& hint, int size = 32)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A named picture label.
inline QLabel* NewPicture(QWidget* parent, const QString& name, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    return label;
}
