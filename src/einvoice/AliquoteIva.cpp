#include "AliquoteIva.h"

#include <common/IniFile.h>
#include <common/RecordLayout.h>
#include <common/SettingsWriteBack.h>
#include <common/TextHelpers.h>
#include <common/VatRates.h>
#include <ui/DecimalField.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/UserEdits.h>
#include <ui/WindowFrame.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QString repeatedRatesText()
{
    return QStringLiteral(
        "Attenzione: le tre aliquote IVA devono essere diverse tra loro. Un'aliquota vuota o "
        "pari a 0,00 vale come quella predefinita (22,00, 10,00, 5,00).");
}

QString writeFailureText()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di salvare le aliquote IVA.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
        "programma.");
}

} // namespace

TfrmAliquoteIva::TfrmAliquoteIva(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAliquoteIva"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewPicture(this, QStringLiteral("imgTitolo"),
                                 CaptionPicture(QStringLiteral("Impostazione aliquote IVA"), 320, 40)));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < VatRateCount; ++i) {
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
        number->setObjectName(NumberedName(QStringLiteral("lblNumIva"), i + 1));
        auto* edit = new QLineEdit(DefaultVatRates().at(i), this);
        edit->setObjectName(NumberedName(QStringLiteral("txtIva"), i + 1));
        edit->setFont(bold);
        edit->setAlignment(Qt::AlignCenter);
        // Five characters can be typed, but leaving may write more ("100" becomes "100,00"),
        // which stays whole.
        KeyFilter::of(edit).setTypingLimit(5);
        auto* percent = new QLabel(QStringLiteral("%"), this);
        percent->setObjectName(NumberedName(QStringLiteral("lblPercIva"), i + 1));
        grid->addWidget(number, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(percent, i, 2);
        m_rates[i] = edit;
    }
    // Digits and comma; Enter goes round the three fields; leaving tidies to two decimals.
    for (int i = 0; i < VatRateCount; ++i)
        DecimalField::install(m_rates[i], DecimalRule::normalize(2, QStringLiteral("0,00")))
            .enterTarget(m_rates[(i + 1) % VatRateCount]);

    auto* note = new QHBoxLayout;
    layout->addLayout(note);
    note->addWidget(NewPicture(this, QStringLiteral("icoNote"), IconPicture(Glyph::Info, 24)));
    note->addStretch();

    m_edits = new UserEdits(this);
    for (QLineEdit* edit : m_rates)
        m_edits->add({edit});

    const auto buttons = AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { reject(); });
    m_apply = buttons.at(0);
    m_cancel = buttons.at(1);
    SetFixedDialogFrame(this, QStringLiteral(" Impostazione aliquote IVA"));
    // Placed before it shows, when the frame it will have is that of the window it opens over.
    CentreOnScreen(this);
}

QLineEdit* TfrmAliquoteIva::txtIva(int number) const
{
    return m_rates[number - 1];
}

void TfrmAliquoteIva::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmAliquoteIva::FormShow()
{
    QStringList rates = DefaultVatRates();
    try {
        rates = ReadVatRates();
    } catch (const IniError&) {
        // The window is on screen first, so that the warning comes over it.
        platform().afterShown(*this, [] { ShowErrorBox(UnreadableVatRatesText()); });
    }
    // A rate shown fills its field: a rate typed at once replaces it.
    for (int i = 0; i < VatRateCount; ++i)
        ProposeValue(m_rates[i], rates.at(i));
    m_edits->settingsShown();
    m_rates[0]->setFocus();
}

void TfrmAliquoteIva::btnApplicaClick()
{
    // The field being edited is tidied first, as leaving it would.
    for (QLineEdit* edit : m_rates)
        if (edit->hasFocus()) KeyFilter::of(edit).leave();
    QStringList rates;
    for (QLineEdit* edit : m_rates)
        rates << TrimText(edit->text());
    if (VatRatesRepeat(rates)) {
        ShowWarningBox(repeatedRatesText());
        return;
    }
    // Only the rates the user changed are written (the defaults shown for a file that could not be
    // read are not the user's), so the file's other rates stay, as they are on the disk at the
    // write: the three it will hold must differ, also beside a rate another workstation has just
    // written.
    bool written = false;
    try {
        QStringList keys;
        for (int i = 0; i < VatRateCount; ++i)
            keys << VatRateKey(i);
        written =
            WriteSettingsBack(InvoiceSettingsFilePath(), VatRatesSection, keys, rates, m_edits->edited(),
                              [](const IniFile& result) { return !VatRatesRepeat(VatRatesOf(result)); });
    } catch (const IniError& failure) {
        // The settings file logs the cause; the user gets the message.
        ShowErrorBox(
            WriteFailureText(writeFailureText(), failure.kind(), InstallFolderText, SettingsFileText));
        return;
    }
    if (!written) {
        ShowWarningBox(repeatedRatesText());
        return;
    }
    accept();
}

void ShowVatRatesWindow(QWidget* caller)
{
    TfrmAliquoteIva window(caller);
    platform().execModal(window);
}
