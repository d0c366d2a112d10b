#pragma once

#include "Pictures.h"
#include "ToolTips.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <functional>
#include <vector>

class QBoxLayout;
class QPushButton;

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
    SetWholeToolTip(button, hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Gives a command button its picture, for the buttons that the help names by what they show:
// beside the caption, or alone in a bar without room for both (the caption stays its tooltip).
void SetButtonPicture(QToolButton* button, Glyph picture,
                      Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon);

// A named frame around a part of a window (its sections, panels and background shapes).
inline QFrame* NewFramedPanel(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The fills of the status strips at the foot of the windows, as their designs give them.
enum class StripFill : QRgb
{
    DarkBlue = 0x00008B,    // the loads, the unloads, the schedule
    InvoiceBlue = 0x3030DD, // the invoice editor
    SlateBlue = 0x6A5ACD,   // the export and view windows
};

// Fills a status strip and borders it in `fill`; the texts on it (the hint line, the caption of a
// check box placed on it before) are white, so they read on the dark colour.
void PaintStatusStrip(QFrame* strip, StripFill fill);

// A named plain-text label (captions, values and notices a window fills by name); `wrap` breaks
// long texts into lines.
inline QLabel* NewNamedLabel(QWidget* parent, const QString& name, const QString& text, bool wrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    // A named label may be filled with user data: it never reads its text as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A notice shown only for a while (the please-wait notices) keeps its room while hidden, so
// showing it moves nothing: a button pressed when the notice appears stays under the mouse and
// its click is not lost.
inline void KeepRoomWhenHidden(QWidget* notice)
{
    QSizePolicy policy = notice->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    notice->setSizePolicy(policy);
}

// The please-wait notice of a button that starts a long listing: it shows when a mouse button
// goes down on `button`, before the click runs, and keeps its room while hidden. A button
// started from the keyboard does not show it; the listing hides it again.
void ShowNoticeOnMousePress(QWidget* button, QWidget* notice);

// A named picture label.
inline QLabel* NewPicture(QWidget* parent, const QString& name, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    return label;
}

// A named push button.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption);

// A link text (`lnkWeb`) and the picture beside it (`pictureName`), acting as one link
// (LinkLabel): a click on either calls `open`.
struct PictureLink
{
    QLabel* picture;
    QLabel* link;
};
PictureLink NewPictureLink(QWidget* parent, const QString& pictureName, const QPixmap& pixmap,
                           const QString& text, std::function<void()> open);

// "Chiudi" (`btnChiudi`), which closes the dialog.
QPushButton* NewCloseButton(QDialog* dialog);

// The foot of the small information windows: the link centred on its own row, and "Chiudi" at
// the right below it.
struct LinkFoot
{
    QLabel* picture;
    QLabel* link;
    QPushButton* close;
};
LinkFoot AddLinkFoot(QDialog* dialog, QBoxLayout* layout, const QString& pictureName, const QPixmap& pixmap,
                     const QString& text, std::function<void()> open);

// Push buttons in a row at the right of a dialog's foot, each with its object name, caption and
// click handler; returns them in that order. The first is the dialog's default button: Enter
// presses it unless the focus is on another button or on a control that takes Enter itself,
// so Enter never presses whichever button happens to come first in the tab order.
struct FootButton
{
    QString name;
    QString caption;
    std::function<void()> click;
};
std::vector<QPushButton*> AddFootButtons(QWidget* dialog, QBoxLayout* layout,
                                         const std::vector<FootButton>& buttons);

// The foot of the dialogs that apply a choice: "Applica e chiudi" (`btnApplica`) and "Annulla"
// (`btnAnnulla`), returned in that order.
std::vector<QPushButton*> AddApplyCancelFoot(QWidget* dialog, QBoxLayout* layout, std::function<void()> apply,
                                             std::function<void()> cancel);
