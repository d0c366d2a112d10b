#pragma once

#include "Pictures.h"
#include "Satellite.h"
#include "WindowLook.h"

#include <QImage>
#include <QPixmap>
#include <functional>

class QFrame;
class QPushButton;
class QShowEvent;

// What a print dialog's description states about its look: the client area and its fill, the
// white panel `shpSfondo`, the illustration on it, "Annulla" (`btnAnnulla`) and the action
// button (`btnStampa`), all in the dialog's own coordinates.
struct ReportDialogLook
{
    QSize clientSize;
    Backdrop backdrop;
    QRect panel;
    QString pictureName; // the illustration's object name
    QRect picture;
    QRect cancel;
    QRect action;

    // The same as the shared table of a window's look (the buttons in Verdana).
    WindowLook windowLook() const;
};

namespace ReportDialogLooks {
// The print and preview dialogs share the size and the panel; the PDF dialogs are a little
// taller, their panel too, and their buttons lower. The buttons are 137 wide, 145 on the
// dialogs that say so.
inline constexpr QSize PrintClient{364, 287};
inline constexpr QSize PdfClient{363, 299};
inline constexpr QRect PrintPanel{18, 18, 326, 215};
inline constexpr QRect PdfPanel{18, 18, 326, 223};
} // namespace ReportDialogLooks

// What the illustration of a print dialog shows: the dialog's heading in large letters of
// `headingColour`, a rule, the picture of what the dialog does and its explanation.
struct ReportIllustration
{
    QString heading;
    QColor headingColour;
    Glyph glyph;
    QString explanation;
};

// The illustration drawn in code at `size`.
QPixmap DrawReportIllustration(QSize size, const ReportIllustration& illustration);

// The small dialog that sends a document to the printer, the preview or a file, drawn from its
// look: a gradient fill, the white panel `shpSfondo` with the illustration, "Annulla"
// (`btnAnnulla`) bottom left and the action button `btnStampa` bottom right. The logo, when the
// dialog prints one, is read by the given function each time the dialog shows (`FormShow`);
// "Annulla" rejects and the action button calls `btnStampaClick`.
class ReportDialog : public SatelliteDialog
{
public:
    struct Setup
    {
        QString name;    // the object name
        QString caption; // the window title
        QString action;  // the caption of `btnStampa`
        std::function<QImage()> readLogo; // none: the dialog prints no logo
        ReportDialogLook look;
        ReportIllustration illustration; // drawn at the size of `look.picture` when first shown
    };

    QPushButton* btnStampa() const { return m_action; }
    QPushButton* btnAnnulla() const { return m_cancel; }
    // The logo that prints, as last read.
    const QImage& logo() const { return m_logo; }

    // Handlers, also called by the tests.
    void FormShow();
    virtual void btnStampaClick() = 0;

protected:
    ReportDialog(const Setup& setup, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    std::function<QImage()> m_readLogo;
    QImage m_logo;
    QPushButton* m_action = nullptr;
    QPushButton* m_cancel = nullptr;
};
