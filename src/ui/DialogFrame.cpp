/*
 * Builds the parts that dialogs and windows share: named buttons, a picture with its link, the
 * rows at a dialog's foot, the coloured status strip and the notice that appears on a mouse press.
 * Widgets are created under the parent passed in, which deletes them, so the returned pointers are
 * only borrowed. The foot functions append their rows to the layout, so the order of calls is the
 * order on screen. A strip needs its object name before it is painted.
 */
#include "DialogFrame.h"

#include "FocusHighlight.h"
#include "LinkLabel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

namespace {

// A child of the button it watches, deleted with it; the notice is not owned and has to outlast
// the button's presses.
class NoticeOnMousePress : public QObject
{
public:
    NoticeOnMousePress(QWidget* button, QWidget* notice) : QObject(button), m_notice(notice)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Filters run before a disabled widget drops its mouse input, so without this test a
        // disabled button would show a notice that no listing hides again.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled()) {
            m_notice->show();
            m_notice->repaint(); // the listing runs before the next paint
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_notice;
};

} // namespace

void ShowNoticeOnMousePress(QWidget* button, QWidget* notice)
{
    KeepRoomWhenHidden(notice);
    new NoticeOnMousePress(button, notice);
}

PictureLink NewPictureLink(QWidget* parent, const QString& pictureName, const QPixmap& pixmap,
                           const QString& text, std::function<void()> open)
{
    QLabel* picture = NewPicture(parent, pictureName, pixmap);
    auto* link = new QLabel(text, parent);
    link->setObjectName(QStringLiteral("lnkWeb"));
    new LinkLabel(link, picture, std::move(open));
    return {picture, link};
}

QPushButton* NewCloseButton(QDialog* dialog)
{
    auto* close = new QPushButton(QStringLiteral("Chiudi"), dialog);
    close->setObjectName(QStringLiteral("btnChiudi"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

LinkFoot AddLinkFoot(QDialog* dialog, QBoxLayout* layout, const QString& pictureName, const QPixmap& pixmap,
                     const QString& text, std::function<void()> open)
{
    const PictureLink link = NewPictureLink(dialog, pictureName, pixmap, text, std::move(open));
    auto* linkRow = new QHBoxLayout;
    linkRow->addStretch();
    linkRow->addWidget(link.picture);
    linkRow->addWidget(link.link);
    linkRow->addStretch();
    layout->addLayout(linkRow);

    QPushButton* close = NewCloseButton(dialog);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(close);
    layout->addLayout(buttonRow);
    return {link.picture, link.link, close};
}

std::vector<QPushButton*> AddFootButtons(QWidget* dialog, QBoxLayout* layout,
                                         const std::vector<FootButton>& buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    // With no buttons the empty row is still added.
    row->addStretch();
    std::vector<QPushButton*> made;
    for (const FootButton& button : buttons) {
        auto* pushButton = new QPushButton(button.caption, dialog);
        pushButton->setObjectName(button.name);
        // The handler is copied into the connection, so `buttons` may be a temporary, as in
        // AddApplyCancelFoot. With `dialog` as context the connection ends when the dialog is
        // destroyed.
        QObject::connect(pushButton, &QPushButton::clicked, dialog, button.click);
        row->addWidget(pushButton);
        made.push_back(pushButton);
    }
    if (!made.empty()) made.front()->setDefault(true);
    layout->addLayout(row);
    return made;
}

std::vector<QPushButton*> AddApplyCancelFoot(QWidget* dialog, QBoxLayout* layout, std::function<void()> apply,
                                             std::function<void()> cancel)
{
    // Applying stands first because AddFootButtons makes the first button the default one.
    return AddFootButtons(
        dialog, layout,
        {{QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), std::move(apply)},
         {QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), std::move(cancel)}});
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void PaintStatusStrip(QFrame* strip, StripFill fill)
{
    // The enum value is 0xRRGGBB and name() leaves out alpha: DarkBlue, 0x00008B, becomes
    // "#00008b".
    const QString colour = QColor(static_cast<QRgb>(fill)).name();
    // A QLabel is a QFrame too, so the selector needs the strip's object name; a bare QFrame would
    // give each label the fill and the border.
    strip->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %2; } "
                                        "QLabel { color: white; }")
                             .arg(strip->objectName(), colour));
    // A check box's caption only: a style sheet's colour also draws the tick, white in the box's
    // white square, where a ticked box could not be told from an empty one. The style's own focus
    // frame does not read on the strip: a yellow ring (at least 4.5:1 on every strip) marks it,
    // leaving the white caption on the strip's ground.
    for (QCheckBox* box : strip->findChildren<QCheckBox*>()) {
        QPalette caption = box->palette();
        // Set without a colour group, so the caption is white in the disabled and inactive states
        // as well.
        caption.setColor(QPalette::WindowText, Qt::white);
        box->setPalette(caption);
        AddFocusRing(box, Qt::yellow);
    }
}

void SetButtonPicture(QToolButton* button, Glyph picture, Qt::ToolButtonStyle style)
{
    constexpr int side = 28;
    button->setIcon(GlyphIcon(picture)); // drawn when first shown
    button->setIconSize(QSize(side, side));
    button->setToolButtonStyle(style);
}
