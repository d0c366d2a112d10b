#include "Satellite.h"

#include "Platform.h"

#include <common/TextHelpers.h>

SatelliteDialog::SatelliteDialog(QWidget* parent) : QDialog(parent), m_memory(new QLabel(QStringLiteral("lblMemory"), this))
{
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->hide();
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QString SatelliteDialog::routingToken(bool trimmed) const
{
    return trimmed ? TrimText(m_memory->text()) : m_memory->text();
}

int SatelliteDialog::showModal() { return platform().execModal(*this); }
