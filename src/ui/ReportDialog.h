#pragma once

#include "Satellite.h"

#include <QImage>
#include <functional>

class QFrame;
class QPushButton;
class QShowEvent;

// The small dialog that sends a document to the printer, the preview or a file: a blue-to-white
// frame, a white panel `shpSfondo` for the subclass's illustration, "Annulla" (`btnAnnulla`)
// bottom left and the action button `btnStampa` bottom right. The logo is read by the given function each time the
// dialog shows (`FormShow`); "Annulla" rejects and the action button calls `btnStampaClick`.
class ReportDialog : public SatelliteDialog
{
public:
    struct Setup
    {
        QString name;    // the object name
        QString caption; // the window title
        QString action;  // the caption of `btnStampa`
        std::function<QImage()> readLogo;
        QSize clientSize{364, 287};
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
    // The white panel the illustration goes in.
    QFrame* panel() const { return m_panel; }

    void showEvent(QShowEvent* event) override;

private:
    std::function<QImage()> m_readLogo;
    QImage m_logo;
    QFrame* m_panel = nullptr;
    QPushButton* m_action = nullptr;
    QPushButton* m_cancel = nullptr;
};
