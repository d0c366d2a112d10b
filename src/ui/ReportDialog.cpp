#include "ReportDialog.h"
#include "WindowLook.h"

#include "DialogFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const Setup& setup, QWidget* parent)
    : SatelliteDialog(parent), m_readLogo(setup.readLogo)
{
    setObjectName(setup.name);
    // By name, so that the print and preview dialogs opened over this one keep their own look.
    setStyleSheet(QStringLiteral("QDialog#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #427AA8, stop:1 white); }")
                      .arg(setup.name));
    auto* layout = new QVBoxLayout(this);
    m_panel = NewFramedPanel(this, QStringLiteral("shpSfondo"));
    m_panel->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; }"));
    layout->addWidget(m_panel);

    const auto action = [this] { btnStampaClick(); };
    const auto cancel = [this] { reject(); };
    // "Annulla" bottom left, the action bottom right, both in Verdana; no default button, so
    // Enter never prints by accident.
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    m_cancel = NewButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    m_action = NewButton(this, QStringLiteral("btnStampa"), setup.action);
    for (QPushButton* button : {m_cancel, m_action}) {
        button->setFont(VerdanaFont(QFont().pointSize()));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->insertStretch(1);
    connect(m_cancel, &QPushButton::clicked, this, cancel);
    connect(m_action, &QPushButton::clicked, this, action);
    for (QPushButton* button : {m_action, m_cancel})
        button->setCursor(Qt::PointingHandCursor);
    setWindowTitle(setup.caption);
    setClientSize(setup.clientSize);
}

void ReportDialog::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void ReportDialog::FormShow()
{
    m_logo = m_readLogo();
}
