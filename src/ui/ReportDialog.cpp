/*
 * Assembles a fixed-size print dialog from the look, texts and logo reader in its setup. The
 * constructor makes the panel, illustration and two buttons, then applies the look, which finds
 * its fonts and rectangles by object name. The illustration is painted from the setup's heading,
 * glyph and explanation. Each time the program shows the dialog the logo is read afresh, so it is
 * current before the action button can be clicked.
 */
#include "ReportDialog.h"

#include "DialogFrame.h"

#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

WindowLook ReportDialogLook::windowLook() const
{
    // These names must stay equal to the object names given in the constructor.
    return {.clientSize = clientSize,
            .backdrop = backdrop,
            .panel = {},
            .panelSize = {},
            .fonts = {{{QStringLiteral("btnAnnulla"), QStringLiteral("btnStampa")}, VerdanaFont(QFont().pointSize())}},
            .rects = {{QStringLiteral("shpSfondo"), panel},
                      {pictureName, picture},
                      {QStringLiteral("btnAnnulla"), cancel},
                      {QStringLiteral("btnStampa"), action}}};
}

QPixmap DrawReportIllustration(QSize size, const ReportIllustration& illustration)
{
    const auto& [heading, headingColour, glyph, explanation] = illustration;
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = size.width();
    // The heading in large letters over a soft shadow.
    painter.setFont(VerdanaFont(16, true));
    const QRect headingBox(10, 8, width - 20, 34);
    // The paler copy, shifted 2 right and down, goes first so that the heading covers it.
    painter.setPen(headingColour.lighter(170));
    painter.drawText(headingBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter.setPen(headingColour);
    painter.drawText(headingBox, Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(10, 46, width - 10, 46);
    painter.drawPixmap(10, 60, IconPicture(glyph, 64));
    painter.setFont(VerdanaFont(8));
    painter.setPen(Qt::black);
    // The text starts 12 right of the glyph (10 + 64 + 12 = 86) and keeps 10 free at the right: a
    // picture 300 wide gives it 204, from 86 to 290.
    painter.drawText(QRect(86, 56, width - 96, size.height() - 64), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     explanation);
    return picture;
}

ReportDialog::ReportDialog(const Setup& setup, QWidget* parent) : SatelliteDialog(parent), m_readLogo(setup.readLogo)
{
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    setClientSize(setup.look.clientSize);

    // White inside, outlined in white: the illustration stands on it, not inside it.
    QFrame* panel = NewFramedPanel(this, QStringLiteral("shpSfondo"));
    panel->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid white; }"));
    // Made after the panel, so it stacks above it. The lambda holds its own copy of the
    // illustration, as `setup` is only borrowed for the constructor.
    QLabel* picture = NewDrawnPicture(this, setup.look.pictureName, setup.look.picture.size(),
                                      [illustration = setup.illustration](QSize size) {
                                          return DrawReportIllustration(size, illustration);
                                      });
    // The words the picture carries, for those who read the window without seeing it.
    picture->setAccessibleName(setup.illustration.heading);
    picture->setAccessibleDescription(setup.illustration.explanation);

    // "Annulla" bottom left, the action bottom right, both with the hand cursor; no default
    // button, so Enter never prints by accident.
    m_cancel = NewButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    m_action = NewButton(this, QStringLiteral("btnStampa"), setup.action);
    for (QPushButton* button : {m_cancel, m_action}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The handler is pure virtual here; called from the click, it runs once the derived dialog is
    // complete.
    connect(m_action, &QPushButton::clicked, this, [this] { btnStampaClick(); });

    ApplyWindowLook(this, setup.look.windowLook());
}

void ReportDialog::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and do not read the logo again.
    if (!event->spontaneous()) FormShow();
}

void ReportDialog::FormShow()
{
    // Calling an empty function would throw; without a reader the logo stays a null image.
    if (m_readLogo) m_logo = m_readLogo();
}
