#include "NumerazioneXML.h"

#include "FattureXMLModel.h"

#include <ui/DecimalField.h>
#include <ui/DialogFrame.h>
#include <ui/FocusHighlight.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>

#include <common/AppContext.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QString settingsPath()
{
    return AppContext::filePath(InvoiceSettingsFileName);
}

} // namespace

TfrmNumerazioneXML::TfrmNumerazioneXML(QWidget* parent) : SatelliteDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(NewPicture(this, QStringLiteral("imgLogo"), IconPicture(Glyph::Invoice, 48)));
    auto* instructions = new QLabel(
        QStringLiteral(
            "Utilizzare questa finestra per far partire la numerazione automatica delle fatture da un "
            "numero maggiore di 1. Per utilizzare la numerazione automatica premere il pulsante Nuovo "
            "prima di compilare il documento."),
        this);
    instructions->setObjectName(QStringLiteral("imgIstruzioni"));
    instructions->setWordWrap(true);
    instructions->setFixedWidth(320);
    heading->addWidget(instructions, 1);
    layout->addLayout(heading);

    auto* group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    auto* groupLayout = new QHBoxLayout(group);
    m_start = new QLineEdit(QStringLiteral("1"), group);
    m_start->setObjectName(QStringLiteral("txtInizio"));
    m_start->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    m_start->setAlignment(Qt::AlignCenter);
    m_start->setMaxLength(5);
    groupLayout->addWidget(m_start);
    layout->addWidget(group);
    AddFocusHighlight(m_start, QStringLiteral("effInizio"));

    const auto buttons = AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });
    m_apply = buttons.front();
    // Digits only; leaving tidies to a whole number ("007" is 7, nothing or text is 1).
    m_rule = &DecimalField::install(m_start, DecimalRule::whole(QStringLiteral("1"))).enterTarget(m_apply);

    SetFixedDialogFrame(this, QStringLiteral(" Impostazione inizio numerazione fatture"));
}

void TfrmNumerazioneXML::ShowFor(QWidget* caller, const QString& token)
{
    TfrmNumerazioneXML window(caller);
    window.setRoutingToken(token);
    window.showModal();
}

void TfrmNumerazioneXML::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmNumerazioneXML::FormShow()
{
    if (routingToken() == NumberingToken) {
        try {
            m_start->setText(IniFile::read(settingsPath(), NumberingSection, NumberingStartKey));
        } catch (const IniError&) {
            m_start->clear(); // unreadable settings hold no number
        }
    }
    if (TrimText(m_start->text()).isEmpty()) m_start->setText(QStringLiteral("1"));
    m_start->setFocus(Qt::OtherFocusReason);
}

void TfrmNumerazioneXML::btnApplicaClick()
{
    // The number written has always been tidied, however the button was reached.
    m_rule->leave();
    if (routingToken() == NumberingToken) {
        try {
            IniFile::write(settingsPath(), NumberingSection, NumberingStartKey, TrimText(m_start->text()));
        } catch (const IniError&) {
            ShowErrorBox(QStringLiteral(
                             "Attenzione: non è stato possibile salvare il numero iniziale delle fatture.") +
                         MessageBreak +
                         QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                        "installazione del programma."));
            return;
        }
    }
    accept();
}
