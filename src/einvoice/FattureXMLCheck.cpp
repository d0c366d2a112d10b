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
#include "WrittenNames.h"
#include "XmlOutput.h"
#include "XmlSaveDialog.h"
#include "XmlValues.h"

#include <ui/EditText.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>

#include <common/FileLog.h>
#include <common/RecordFile.h>
#include <common/RecordMerge.h>
#include <common/TextHelpers.h>

#include <QAbstractButton>
#include <QDate>
#include <QFileInfo>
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
                                  m_knownNames, namesPosition());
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

namespace {

const QString SaveNewFirstText = QStringLiteral(
    "La fattura mostrata non è ancora salvata in archivio. Il file XML si crea dalla fattura così come "
    "è salvata, perché l'archivio tenga ciò che viene inviato.\n\r\n\rSalvare ora la fattura e creare il "
    "file XML?");
const QString SaveChangesFirstText = QStringLiteral(
    "La fattura mostrata ha modifiche non salvate in archivio. Il file XML si crea dalla fattura così "
    "come è salvata, perché l'archivio tenga ciò che viene inviato.\n\r\n\rSalvare ora le modifiche e "
    "creare il file XML?");
const QString SavedOtherwiseText = QStringLiteral(
    "Attenzione: la fattura è stata salvata in archivio, ma non così come è stata controllata (ad "
    "esempio con un altro numero, perché quello indicato è stato preso nel frattempo, o come nuova "
    "fattura). Il file XML non è stato creato.\n\r\n\rVerificare la fattura e premere di nuovo "
    "\"Controlla dati inseriti\".");
const QString SendNumberGivenMeanwhileText = QStringLiteral(
    "Attenzione: il Progressivo invio %1, proposto dal programma, è stato dato nel frattempo al file XML "
    "di un'altra fattura, creato da un'altra postazione di lavoro. Il file XML non è stato creato.\n\r\n\r"
    "Il programma propone ora il Progressivo invio successivo, %2: premere di nuovo \"Crea file XML\" per "
    "creare il file con questo nome.");
const QString NoLongerStoredText = QStringLiteral(
    "Attenzione: dopo che la fattura è stata visualizzata, l'archivio è stato sostituito (ad esempio "
    "ripristinando una copia di sicurezza) e la fattura non è più presente in archivio. Il file XML non è "
    "stato creato.\n\r\n\rPremere Salva per inserire la fattura in archivio come nuova fattura, poi "
    "premere di nuovo \"Controlla dati inseriti\".");
const QString NameGivenInFolderText = QStringLiteral(
    "Attenzione: il file \"%1\" della cartella scelta contiene la fattura%2 con Progressivo invio %3: "
    "questo nome è già stato dato al file di un'altra fattura, e quel file non viene sostituito. Il file "
    "XML non è stato creato.\n\r\n\r");
const QString NoInvoiceAtNameText = QStringLiteral(
    "Attenzione: nella cartella scelta c'è già un file \"%1\", che non contiene questa fattura: il nome del "
    "file XML con Progressivo invio %2 è già stato dato a un altro file, e quel file non viene sostituito. "
    "Il file XML non è stato creato.\n\r\n\r");
const QString NextNameProposedText = QStringLiteral(
    "Il programma propone ora il Progressivo invio successivo, %1: premere di nuovo \"Crea file XML\" per "
    "creare il file con questo nome.");
const QString TypeAnotherNameText = QStringLiteral("Indicare un altro Progressivo invio.");
const QString NameNotRememberedText = QStringLiteral(
    "Attenzione: il Progressivo invio di questo file XML non è ancora registrato tra i nomi dei file XML "
    "già creati, e la cartella di installazione del programma non permette di scrivere (ad esempio perché "
    "si trova su un disco protetto da scrittura): il nome non può essere registrato. Il file XML non è "
    "stato creato.\n\r\n\rAccertarsi che la cartella di installazione del programma permetta la "
    "scrittura e riprovare.");

} // namespace

bool TfrmFattureXML::followCheckedSendNumber()
{
    if (!IsProposedValue(component(QStringLiteral("txtProgressivo"))) ||
        sendNumberProposal() == m_checked->model.text(ProgressivoField))
        return false;
    CheckedInvoice renamed = *m_checked;
    proposeSendNumber(); // a change of the invoice shown: it takes the XML button back
    renamed.model.setText(ProgressivoField, text(QStringLiteral("txtProgressivo")));
    m_checked = std::make_shared<const CheckedInvoice>(std::move(renamed));
    m_createXml->setEnabled(true);
    return true;
}

void TfrmFattureXML::showSendNumberTaken(const CheckFailure& taken)
{
    // A name the user typed is the user's to change.
    if (taken.component != QStringLiteral("txtProgressivo") ||
        !IsProposedValue(component(QStringLiteral("txtProgressivo")))) {
        ShowCheckFailure(taken);
        return;
    }
    // The program's own name was given meanwhile (another workstation proposed it to its invoice and
    // wrote that file first): it gives way to the next free one, which the next press writes.
    const QString given = TrimText(m_checked->model.text(ProgressivoField));
    if (followCheckedSendNumber())
        ShowWarningBox(
            SendNumberGivenMeanwhileText.arg(given, TrimText(text(QStringLiteral("txtProgressivo")))));
    else
        ShowCheckFailure(taken);
}

KnownSendNumbers TfrmFattureXML::withFound(KnownSendNumbers known) const
{
    for (const WrittenSendNumber& name : m_foundNames)
        if (!HoldsSendNumber(known.written, name.sendNumber)) known.written.push_back(name);
    return known;
}

RememberedFileOf TfrmFattureXML::rememberedFiles() const
{
    const QStringList own = RememberedSendNumbers(m_archivedNumbers, m_knownNames.written, positionShown());
    return [own, written = m_knownNames.written](const SentFile& file) {
        if (own.contains(file.sendNumber.trimmed(), Qt::CaseInsensitive)) return RememberedFile::ThisInvoice;
        const QDate date = QDate::fromString(file.invoice.date, QStringLiteral("yyyy-MM-dd"));
        return RemembersSendNumberFor(written, file.sendNumber, file.invoice.number, date)
                   ? RememberedFile::ItsInvoice
                   : RememberedFile::Unknown;
    };
}

bool TfrmFattureXML::nameGivenInFolder(const QString& folder, const QByteArray& bytes,
                                       const std::optional<SentFile>& chosen)
{
    std::vector<SentFile> files =
        FilesOfOtherSends(folder, m_checked->model.text(CodFiscTraField), bytes, rememberedFiles());
    if (chosen) files.push_back(*chosen);
    WrittenSendNumbers found;
    for (const SentFile& file : files) {
        // The file of the invoice the names remember its name for is that invoice's: its name is
        // given already, and found it would be counted twice.
        if (file.remembered || !IsSendNumber(file.sendNumber)) continue;
        const QDate date = QDate::fromString(file.invoice.date, QStringLiteral("yyyy-MM-dd"));
        const WrittenSendNumber name{FoundInFolder, TrimText(file.sendNumber), file.invoice.number,
                                     date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy"))
                                                    : QString()};
        found.push_back(name);
        if (!IsFoundSendNumber(m_foundNames, name.sendNumber)) m_foundNames.push_back(name);
    }
    // Remembered in the names file where it takes them; else this run keeps them. A name the file
    // holds already is not written again, so a folder read again adds nothing.
    const bool toRecord = std::any_of(found.begin(), found.end(), [this](const WrittenSendNumber& name) {
        return !HoldsSendNumber(m_knownNames.written, name.sendNumber);
    });
    if (toRecord) {
        try {
            std::optional<LostSendNumbers> lost;
            m_knownNames = AddFoundSendNumbers(WrittenNamesPath(), found, &lost);
            if (lost) ShowWarningBox(LostSendNumbersText(*lost));
        } catch (const WrittenNamesError& failure) {
            LogFileFailure("cannot remember the names found on other invoices' files", WrittenNamesPath(),
                           QString::fromStdString(failure.what()));
        }
    }
    m_knownNames = withFound(m_knownNames);
    const QString own = TrimText(m_checked->model.text(ProgressivoField));
    const auto given = std::find_if(files.begin(), files.end(), [&](const SentFile& file) {
        return TrimText(file.sendNumber).compare(own, Qt::CaseInsensitive) == 0;
    });
    if (given == files.end()) return false;
    // The next press opens where the user was.
    m_xmlFolder = folder;
    const QString held = InvoiceInFileText(given->invoice);
    const QString told = held.isEmpty()
                             ? NoInvoiceAtNameText.arg(QFileInfo(given->path).fileName(), own)
                             : NameGivenInFolderText.arg(QFileInfo(given->path).fileName(), held, own);
    // The program's own name gives way to the next free one; a name the user typed is the user's.
    if (followCheckedSendNumber())
        ShowWarningBox(told + NextNameProposedText.arg(TrimText(text(QStringLiteral("txtProgressivo")))));
    else
        ShowCheckFailure(CheckFailure{told + TypeAnotherNameText, InvoiceSection::None, 0,
                                      QStringLiteral("txtProgressivo")});
    return true;
}

bool TfrmFattureXML::storedAsChecked()
{
    if (m_editor->showsLoadedRecord()) return true;
    const bool isNew = positionShown() == 0;
    // Yes replaces the stored invoice with the one shown: Enter answers no.
    if (!AskYesNo(isNew ? SaveNewFirstText : SaveChangesFirstText,
                  isNew ? DefaultAnswer::Yes : DefaultAnswer::No))
        return false;
    m_focus->setFocus(Qt::OtherFocusReason);
    if (!m_editor->save()) return false;
    // Save may have stored something else than what was checked: a number taken meanwhile gives
    // way to the next one, another workstation's changes are merged.
    if (m_checked && m_createXml->isEnabled() && sameInvoice(m_checked->model, invoiceShown()) &&
        m_editor->showsLoadedRecord())
        return true;
    closeXmlGate();
    ShowWarningBox(SavedOtherwiseText);
    return false;
}

bool TfrmFattureXML::writeStoredInvoiceXml(const QString& path, const QByteArray& bytes)
{
    const int position = positionShown();
    // A file of another invoice in that folder under this name proves the name given.
    if (nameGivenInFolder(QFileInfo(path).absolutePath(), bytes)) return false;
    const Record loaded = m_editor->loadedRecord();
    const InvoiceModel& model = m_checked->model;
    const QString sendNumber = model.text(ProgressivoField);
    // A name already remembered writes nothing in the program folder: the archive and the names
    // are then held for reading only, so a read-only folder still gives the file of a stored
    // invoice. A name to remember takes the holds for writing.
    bool forWriting =
        m_namesUnread ||
        NewSendNumberLine(m_knownNames.written, m_archivedNumbers, position, sendNumber).has_value();
    bool stale = false;
    bool nameToRemember = false;
    std::optional<LostSendNumbers> lost;
    std::optional<CheckFailure> taken;
    std::optional<WrittenNamesError> namesFailure;
    QString writeFailure;
    // The record, the name and the file in one hold of the archive: no other program can save,
    // renumber or name the invoice between the comparison and the file.
    const auto writeInHold = [&](const QByteArray& stored, const RecordSpans& spans) {
        stale = !ChangedFields(loaded, Record(InvoiceLayout(), stored)).isEmpty();
        if (stale) return;
        m_archivedNumbers = ArchivedInvoiceNumbersOf(spans);
        try {
            // The name is the invoice's before its file exists: a file is never left under a name
            // the program does not know it gave, nor one its mark does not count.
            m_knownNames = WithWrittenNames(
                WrittenNamesPath(), forWriting,
                [&](const KnownSendNumbers& held) -> std::optional<WrittenSendNumber> {
                    const KnownSendNumbers known = withFound(held);
                    taken = CheckSendNumberFree(model, m_archivedNumbers, known, position);
                    if (taken) return std::nullopt;
                    auto line = NewSendNumberLine(known.written, m_archivedNumbers, position, sendNumber);
                    nameToRemember = line && !forWriting;
                    return nameToRemember ? std::nullopt : line;
                },
                &lost);
            m_knownNames = withFound(m_knownNames);
        } catch (const WrittenNamesError& failure) {
            namesFailure = failure;
            return;
        }
        // Names found lost just now: the name shown was proposed without knowing it.
        if (NamesLost(lost) || taken || nameToRemember) return;
        writeFailure = WriteXmlFile(path, bytes);
    };
    bool found = false;
    for (;;) {
        try {
            found =
                forWriting
                    ? InvoiceFile().updateWithSpans(position, ArchivedNumbersSpan(),
                                                    [&](const QByteArray& stored, const RecordSpans& spans) {
                                                        writeInHold(stored, spans);
                                                        return std::optional<QByteArray>();
                                                    })
                    : InvoiceFile().readWithSpans(position, ArchivedNumbersSpan(), writeInHold);
        } catch (const ArchiveError& failure) {
            const bool folderRefuses =
                failure.kind() == FileFailureKind::ReadOnly || failure.kind() == FileFailureKind::Denied;
            ShowErrorBox(forWriting && folderRefuses ? NameNotRememberedText : ArchiveFailureText(failure));
            return false;
        }
        // The name was remembered when the file was checked and no longer is: it is remembered now.
        if (!nameToRemember) break;
        forWriting = true;
        nameToRemember = false;
        taken.reset();
    }
    if (!found) {
        // Only Save can store it again, and the check has to follow.
        closeXmlGate();
        ShowWarningBox(NoLongerStoredText);
        return false;
    }
    if (stale) {
        // The record at the invoice's place changed since it was shown: Save asks what Save asks of
        // any such card, and the file waits for a check of what is then stored.
        closeXmlGate();
        if (m_editor->save()) ShowWarningBox(SavedOtherwiseText);
        return false;
    }
    if (namesFailure) {
        ShowErrorBox(WrittenNamesFailureText(*namesFailure, true));
        return false;
    }
    if (lost) ShowWarningBox(LostSendNumbersText(*lost));
    if (NamesLost(lost)) {
        followSendNumber();
        return false;
    }
    if (taken) {
        showSendNumberTaken(*taken);
        return false;
    }
    if (!writeFailure.isEmpty()) {
        ShowErrorBox(writeFailure);
        return false;
    }
    return true;
}

void TfrmFattureXML::btnCreaXMLClick()
{
    if (!m_checked || !m_createXml->isEnabled()) return;
    if (!sameInvoice(m_checked->model, invoiceShown())) {
        closeXmlGate();
        ShowWarningBox(StaleCheckText);
        return;
    }
    // The file is the invoice as the archive holds it: one shown otherwise is saved first.
    if (!storedAsChecked()) return;
    // The file is named against the archive as it is now. The program's own send number follows
    // it: the invoice written is the one checked but for that name.
    if (!readArchivedNumbers()) return;
    followCheckedSendNumber();
    // Held here: a name given meanwhile renames the checked invoice while its file is written.
    const std::shared_ptr<const CheckedInvoice> checked = m_checked;
    const InvoiceModel& model = checked->model;
    // The document header and the transmitter once more, as the data check tested them.
    for (std::span<const HeaderCheck> table : {DocumentHeaderChecks(), TransmitterChecks()})
        for (const HeaderCheck& check : table)
            if (check.fails(model)) {
                ShowWarningBox(check.message);
                FocusRefused(component(check.component));
                return;
            }
    if (m_namesUnread) return; // told by the read: no name is given without the names given
    if (const auto taken = CheckSendNumberFree(model, m_archivedNumbers, m_knownNames, namesPosition())) {
        showSendNumberTaken(*taken);
        return;
    }
    setText(QStringLiteral("lblNumVoce"), QStringLiteral("1"));
    // The file carries what the archive holds: an amount stored rounded to its field (a row's
    // 15234567764,1228 kept as 15234567764,123) is written as stored. The hold that writes the file
    // finds the record as loaded, or writes nothing.
    InvoiceModel stored = InvoiceModel::fromRecord(m_editor->loadedRecord());
    for (const QString& field : {CodFiscTraField, ProgressivoField})
        stored.setText(field, model.text(field));
    const InvoiceXml xml = WriteInvoiceXml(stored, checked->summary);
    if (xml.bytes.isEmpty()) {
        ShowErrorBox(XmlFailureText);
        return;
    }
    const QString fileName = ProposedXmlFileName(model.text(CodFiscTraField), model.text(ProgressivoField));
    const auto write = [&](const QString& path) { return writeStoredInvoiceXml(path, xml.bytes); };
    const auto nameGiven = [&](const SentFile& file) {
        nameGivenInFolder(QFileInfo(file.path).absolutePath(), xml.bytes, file);
    };
    if (!SaveXmlWithDialog(this, fileName, xml.bytes, m_xmlFolder, write, nameGiven, rememberedFiles())
             .isEmpty())
        setText(QStringLiteral("lblNumVoce"), QString::number(xml.rowsWritten));
}
