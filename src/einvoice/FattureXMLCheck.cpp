// The invoice editor's totals, summary, data check and file: the buttons "Calcola Totale
// Fattura >>", "CALCOLA  >>", "Controlla dati inseriti" and "Crea file XML". Each reads the
// invoice shown into a model, runs the model's functions and shows what they give; a failed
// check is shown by one step, whichever run found it.

#include "DataCheck.h"
#include "FattureXML.h"
#include "InvoiceChecks.h"
#include "InvoiceModel.h"
#include "InvoiceTotals.h"
#include "InvoiceXml.h"
#include "NaturaCodes.h"
#include "VatSummary.h"
#include "XmlOutput.h"
#include "XmlSaveDialog.h"
#include "XmlValues.h"

#include <ui/EditText.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>

#include <common/FileLog.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <array>
#include <variant>

namespace {

const QString NotComputed = QStringLiteral("---");
const QString CheckPassedText =
    QStringLiteral("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");
const QString StaleCheckText =
    QStringLiteral("Attenzione: la fattura è stata modificata dopo il controllo dei dati.\n\r\n\r"
                   "Premere di nuovo \"Controlla dati inseriti\" prima di creare il file XML.");
const QString XmlFailureText =
    QStringLiteral("Attenzione: non è stato possibile comporre il file XML della fattura.");

} // namespace

// ---- The invoice shown ----

InvoiceModel TfrmFattureXML::invoiceShown() const
{
    InvoiceModel model = choicesShown();
    const auto bindings = InvoiceTextBindings();
    for (size_t i = 0; i < bindings.size(); ++i)
        model.setText(bindings[i].field, EditText(m_textBound[i]));
    return model;
}

void TfrmFattureXML::showInvoice(const InvoiceModel& model)
{
    // Only what changed is written, so the fields the user is not concerned with keep their
    // cursor and nothing reacts to a text that stays the same. A blank field the calculation
    // fills (a row's quantity 1,00 and price 0,00) holds the program's value, typed over.
    const auto bindings = InvoiceTextBindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const QString value = model.text(bindings[i].field);
        if (EditText(m_textBound[i]) != value && !ProposeIntoBlank(m_textBound[i], value))
            SetEditText(m_textBound[i], value);
    }
}

QStringList TfrmFattureXML::configuredRates() const
{
    QStringList rates;
    for (int i = 1; i <= 3; ++i)
        rates << TrimText(text(NumberedName(QStringLiteral("memIva"), i)));
    return rates;
}

bool TfrmFattureXML::sameInvoice(const InvoiceModel& a, const InvoiceModel& b)
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (a.text(binding.field) != b.text(binding.field)) return false;
    for (const InvoiceChoiceBinding& binding : InvoiceChoiceBindings())
        if (a.choice(binding.choice) != b.choice(binding.choice)) return false;
    return true;
}

// ---- Failures ----

void TfrmFattureXML::ShowCheckFailure(const CheckFailure& failure)
{
    ShowWarningBox(failure.message);
    if (failure.section != InvoiceSection::None) ShowSection(static_cast<int>(failure.section));
    if (failure.section == InvoiceSection::Rows && failure.rowPage > 0) ShowRowPage(failure.rowPage, false);
    FocusRefused(component(failure.component));
}

void TfrmFattureXML::FailDataCheck(const CheckFailure& failure)
{
    closeXmlGate();
    ShowCheckFailure(failure);
}

void TfrmFattureXML::closeXmlGate()
{
    m_checked.reset();
    m_createXml->setEnabled(false);
}

// ---- Totals ----

bool TfrmFattureXML::btnCalcolaTotFatturaClick()
{
    InvoiceModel model = invoiceShown();
    if (const auto failure = CalculateTotals(model)) {
        ShowCheckFailure(*failure);
        return false;
    }
    showInvoice(model);
    return true;
}

// ---- Summary ----

void TfrmFattureXML::showVatSummary(const VatSummary& summary, bool withTotals)
{
    for (int k = 1; k <= 3; ++k) {
        const VatSummaryLine& line = summary.rateLines[static_cast<size_t>(k - 1)];
        setText(NumberedName(QStringLiteral("repImponibile"), k), line.taxableText());
        setText(NumberedName(QStringLiteral("repImposta"), k), line.taxText());
    }
    const auto natures = NaturaCodes();
    for (size_t n = 0; n < natures.size(); ++n)
        setText(QStringLiteral("repImponibile") + natures[n].tag, summary.naturaLines[n].taxableText());
    if (withTotals) {
        setText(QStringLiteral("txtTotImponibile"), summary.totalTaxableText());
        setText(QStringLiteral("txtTotImposta"), summary.totalTaxText());
    }
}

std::optional<InvoiceModel> TfrmFattureXML::prepareSummary()
{
    m_timer->stop();
    m_blink->show();
    if (!btnCalcolaTotFatturaClick()) return std::nullopt;
    InvoiceModel model = invoiceShown();
    setText(QStringLiteral("txtTotDocumento"), model.trimmed(TotFatturaField));
    const QStringList rates = configuredRates();
    for (int k = 1; k <= 3; ++k)
        setText(NumberedName(QStringLiteral("repIva"), k), rates.at(k - 1));
    return model;
}

void TfrmFattureXML::btnRiepilogoClick()
{
    ClearVatSummary();
    std::optional<InvoiceModel> model = prepareSummary();
    if (!model) return;
    const auto failure = CheckInvoice(*model, configuredRates());
    showInvoice(*model); // the recipient code of delivery by PEC
    if (failure) {
        ShowCheckFailure(*failure);
        return;
    }
    showVatSummary(BuildVatSummary(*model, configuredRates()), true);
}

// ---- Data check ----

void TfrmFattureXML::btnControlloDatiClick()
{
    // As the summary clears, but the two summary totals stay as they are.
    setText(QStringLiteral("txtTotDocumento"), NotComputed);
    for (int k = 1; k <= 3; ++k)
        for (const char* stem : {"repIva", "repImponibile", "repImposta"})
            setText(NumberedName(QString::fromLatin1(stem), k), QString());
    for (const NaturaCode& natura : NaturaCodes())
        setText(QStringLiteral("repImponibile") + natura.tag, QString());

    // The send number is told apart from the archive as it is now, not as it was when the section
    // was entered: another workstation may have stored or renumbered an invoice since. A proposed
    // one follows it.
    if (!readArchivedNumbers()) {
        closeXmlGate();
        return;
    }
    followSendNumber();
    std::optional<InvoiceModel> model = prepareSummary();
    if (!model) {
        closeXmlGate();
        return;
    }
    auto result = CheckDataForXml(*model, configuredRates(), platform().today(), m_archivedNumbers,
                                  m_writtenNames, namesPosition(), m_ownNames);
    showInvoice(*model);
    if (const auto* failure = std::get_if<CheckFailure>(&result)) {
        FailDataCheck(*failure);
        return;
    }
    const VatSummary& summary = std::get<VatSummary>(result);
    showVatSummary(summary, false);
    ShowInfoBox(CheckPassedText);
    // The file is written from exactly what passed.
    m_checked = std::make_shared<const CheckedInvoice>(CheckedInvoice{*model, summary});
    m_createXml->setEnabled(true);
}

// ---- The file ----

void TfrmFattureXML::btnCreaXMLClick()
{
    if (!m_checked || !m_createXml->isEnabled()) return;
    if (!sameInvoice(m_checked->model, invoiceShown())) {
        closeXmlGate();
        ShowWarningBox(StaleCheckText);
        return;
    }
    // The file is named against the archive as it is now. The program's own send number follows
    // it: the invoice written is the one checked but for that name.
    if (!readArchivedNumbers()) return;
    if (IsProposedValue(component(QStringLiteral("txtProgressivo"))) &&
        sendNumberProposal() != m_checked->model.text(ProgressivoField)) {
        CheckedInvoice renamed = *m_checked;
        proposeSendNumber();
        renamed.model.setText(ProgressivoField, text(QStringLiteral("txtProgressivo")));
        m_checked = std::make_shared<const CheckedInvoice>(std::move(renamed));
        m_createXml->setEnabled(true);
    }
    const InvoiceModel& model = m_checked->model;
    // The document header and the transmitter once more, as the data check tested them.
    for (std::span<const HeaderCheck> table : {DocumentHeaderChecks(), TransmitterChecks()})
        for (const HeaderCheck& check : table)
            if (check.fails(model)) {
                ShowWarningBox(check.message);
                FocusRefused(component(check.component));
                return;
            }
    const int position = namesPosition();
    const auto refuse = [this](const CheckFailure& taken) {
        ShowWarningBox(taken.message);
        FocusRefused(component(taken.component));
    };
    if (const auto taken =
            CheckSendNumberFree(model, m_archivedNumbers, m_writtenNames, position, m_ownNames)) {
        refuse(*taken);
        return;
    }
    setText(QStringLiteral("lblNumVoce"), QStringLiteral("1"));
    const InvoiceXml xml = WriteInvoiceXml(model, m_checked->summary);
    if (xml.bytes.isEmpty()) {
        ShowErrorBox(XmlFailureText);
        return;
    }
    const QString number = model.text(QStringLiteral("Numero"));
    const QString date = model.text(QStringLiteral("Data"));
    const QString sendNumber = model.text(ProgressivoField);
    // A file written again under the name its invoice keeps changes no name: the names file is
    // not written, so a names file that takes no writes refuses nothing.
    WrittenSendNumbers probe = m_writtenNames;
    const bool remembered =
        !RememberSendNumber(probe, m_archivedNumbers, number, date, sendNumber, position, m_ownNames);
    // Else the name is the invoice's before its file exists, so that no other workstation gives it
    // to another invoice meanwhile: taken under the lock of the names, against the archive as it
    // is then. A reservation of this program's for a new invoice that no file was written under is
    // given back; no other is, since another program may have written a file under it.
    std::optional<CheckFailure> takenMeanwhile;
    std::optional<WrittenSendNumber> added;
    if (!remembered) {
        try {
            UpdateWrittenSendNumbers(WrittenNamesPath(), [&](WrittenSendNumbers& written) {
                m_archivedNumbers = ReadArchivedInvoiceNumbers(InvoiceFilePath());
                m_writtenNames = written;
                takenMeanwhile = CheckSendNumberFree(model, m_archivedNumbers, written, position, m_ownNames);
                if (takenMeanwhile) return false;
                const size_t before = written.size();
                if (!RememberSendNumber(written, m_archivedNumbers, number, date, sendNumber, position,
                                        m_ownNames))
                    return false;
                if (written.size() > before) added = written.back();
                m_writtenNames = written;
                return true;
            });
        } catch (const ArchiveError& failure) {
            ShowErrorBox(ArchiveFailureText(failure));
            return;
        } catch (const WrittenNamesError& failure) {
            ShowErrorBox(WrittenNamesFailureText(failure, true));
            return;
        }
    }
    if (takenMeanwhile) {
        refuse(*takenMeanwhile);
        return;
    }
    const bool reserved = added && added->position == 0;
    if (reserved) m_ownNames.push_back(*added);
    const QString fileName = ProposedXmlFileName(model.text(CodFiscTraField), sendNumber);
    if (!SaveXmlWithDialog(this, fileName, xml.bytes, m_xmlFolder).isEmpty()) {
        setText(QStringLiteral("lblNumVoce"), QString::number(xml.rowsWritten));
        return;
    }
    if (!reserved) return;
    try {
        UpdateWrittenSendNumbers(WrittenNamesPath(), [&](WrittenSendNumbers& written) {
            const auto mine = std::find(written.begin(), written.end(), *added);
            if (mine == written.end()) return false;
            written.erase(mine);
            m_writtenNames = written;
            return true;
        });
        std::erase(m_ownNames, *added);
    } catch (const WrittenNamesError& failure) {
        // The name stays the invoice's: no other invoice is given it, which is what matters.
        LogFileFailure("cannot give back the name of an XML file not written", WrittenNamesPath(),
                       QString::fromStdString(failure.what()));
    }
}
