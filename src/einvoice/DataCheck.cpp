/*
 * Decides whether an invoice can become an XML file and, if not, gives the first failure as a
 * message plus the section, page and control to show. RunDataCheck recalculates the totals on its
 * own copy, then CheckDataForXml goes from general checks to header and parties, transmitter, send
 * number, rows, other data and the rules across fields. Most tests are entries in tables of small
 * closures, made by factories that pair a Problem with an optional Condition, and run in order
 * until one fails. Later steps rely on earlier ones, so the order decides both which message the
 * user sees and what a test may assume.
 */
#include "DataCheck.h"

#include "CodeLists.h"
#include "InvoiceChecks.h"
#include "InvoiceTotals.h"
#include "NaturaCodes.h"
#include "XmlForms.h"
#include "XmlOutput.h"
#include "XmlValues.h"

#include <common/DateText.h>
#include <common/DecimalText.h>
#include <common/DocumentNumbers.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <shell/ValidatorChecks.h>

#include <QHash>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Choice = InvoiceChoice;
using enum InvoiceSection;

// One file check: a test of the invoice giving the first failure it finds, if any.
struct FileCheckInput
{
    // Model and summary are held by reference, so an input must not outlive the call that made it.
    // The closures in the static tables take it as an argument and never keep it.
    const InvoiceModel& model;
    // Built from the same model after the general checks. It tells which rate and nature lines are
    // reached, and so which of their amounts and texts need testing.
    const VatSummary& summary;
    // Handed in by the caller rather than read from the clock, so one run uses a single date and a
    // given input gives the same answer on any day.
    QDate today;
};

// Copies the summary's rates into the list type that the row and source functions take. Their
// order is kept, because a rate's index is also its summary line.
QStringList configuredRates(const FileCheckInput& in)
{
    return {in.summary.rates.begin(), in.summary.rates.end()};
}
using FileCheck = std::function<std::optional<CheckFailure>(const FileCheckInput&)>;
// A test giving the message of what is wrong, empty when the value is fine.
using Problem = std::function<QString(const FileCheckInput&)>;
using Condition = std::function<bool(const FileCheckInput&)>;

QString attention(const QString& what)
{
    return QStringLiteral("Attenzione: ") + what;
}

// Overload for the u"" literals of the tables, which hold accented letters such as "è". The
// literal becomes a QString first and then gets the same prefix as the other messages.
QString attention(const char16_t* what)
{
    return attention(QString::fromUtf16(what));
}

QString quoted(const QString& caption)
{
    return QLatin1Char('"') + caption + QLatin1Char('"');
}

// Turns the first fault CheckXmlText reports into a message, or gives an empty string when there
// is none. Callers pass text already put through XmlText or XmlName, so what is tested is the
// file's form of the value and not the raw field.
QString textProblem(const QString& content, XmlTextForm form, const QString& caption)
{
    const XmlTextFault fault = CheckXmlText(content, form);
    switch (fault.kind) {
    case XmlTextFault::None:
        return {};
    case XmlTextFault::Character:
        // A control character has no visible shape to quote, so it is described in words. Other
        // refused characters are shown in the message.
        if (IsControlCharacter(fault.character))
            return attention(QStringLiteral("il campo %1 contiene un carattere di controllo (per esempio una "
                                            "tabulazione o un a capo), non ammesso nel file XML.")
                                 .arg(quoted(caption)));
        // Both values go into a single arg call, which replaces the markers in one pass. With
        // chained calls, a marker inside an inserted value would be taken for one of the message's
        // own.
        return attention(QStringLiteral("il campo %1 contiene il carattere \"%2\", non ammesso nel file XML.")
                             .arg(quoted(caption), MessageCharacter(fault.character)));
    case XmlTextFault::Length:
        // The telephone form, 5 to 12 characters, needs both limits in its message. A form with a
        // minimum of 1, such as the 1 to 60 of an address, names only the maximum.
        if (form.minLength > 1)
            return attention(QStringLiteral("il campo %1 deve contenere da %2 a %3 caratteri.")
                                 .arg(quoted(caption))
                                 .arg(form.minLength)
                                 .arg(form.maxLength));
        return attention(QStringLiteral("il campo %1 può contenere al massimo %2 caratteri.")
                             .arg(quoted(caption))
                             .arg(form.maxLength));
    }
    return {};
}

// FitsXmlNumber decides, and the table only supplies the words for the refusal. A new
// XmlNumberForm used here needs its own entry, or the sentence ends with nothing after "deve
// contenere".
QString numberProblem(const QString& fieldText, XmlNumberForm form, const QString& caption)
{
    if (FitsXmlNumber(fieldText, form)) return {};
    static const QHash<XmlNumberForm, QString> expected = {
        {XmlNumberForm::Rate, QStringLiteral("un valore da 0 a 100 con al massimo due decimali")},
        {XmlNumberForm::Amount2, QStringLiteral("un importo di al massimo 11 cifre intere e 2 decimali")},
        {XmlNumberForm::Amount8, QStringLiteral("un importo di al massimo 11 cifre intere e 8 decimali")},
        {XmlNumberForm::Quantity,
         QStringLiteral("una quantità non negativa di al massimo 12 cifre intere e 8 decimali")},
    };
    return attention(
        QStringLiteral("il campo %1 deve contenere %2.").arg(quoted(caption), expected.value(form)));
}

// Compares the bare code exactly, case included, so the caller must cut a "code - description"
// line down to its code first.
bool inCodeList(CodeListKind kind, const QString& code)
{
    for (const CodeEntry& entry : GetCodeList(kind).entries)
        if (entry.code == code) return true;
    return false;
}

// The field may hold a whole line such as "TD01 - Fattura", so XmlCode takes the code out, with
// length 4 here, before the lookup. There is no exception for an empty field: an optional one
// needs a condition such as filled() in its table entry.
QString codeProblem(const QString& fieldText, int length, CodeListKind kind, const QString& caption)
{
    if (inCodeList(kind, XmlCode(fieldText, length))) return {};
    return attention(
        QStringLiteral("il campo %1 non contiene uno dei codici ammessi: sceglierlo dall'elenco.")
            .arg(quoted(caption)));
}

// ---- Building the table ----

CheckFailure failure(const QString& message, InvoiceSection section, const char* component)
{
    // The 0 is the row page, which has no meaning for a control outside the rows. Failures of a
    // row build their CheckFailure themselves, with RowPageOf.
    return {message, section, 0, QString::fromLatin1(component)};
}

// Joins a problem and an optional condition into one table entry. Everything is captured by value,
// so the entry can live in a static table. The component name is kept as a bare pointer and must
// therefore be a string literal or something that lives as long.
FileCheck check(InvoiceSection section, const char* component, Problem problem, Condition when = {})
{
    return [=](const FileCheckInput& in) -> std::optional<CheckFailure> {
        // An empty Condition means the check runs on each call. It has to be tested before use,
        // because calling an empty std::function throws.
        if (when && !when(in)) return std::nullopt;
        const QString message = problem(in);
        if (message.isEmpty()) return std::nullopt;
        return failure(message, section, component);
    };
}

// Condition for optional fields: the check runs only when the field has content. The field may
// differ from the one tested, as when the REA number is checked because the REA office is filled.
Condition filled(const char* field)
{
    return
        [field = QString::fromLatin1(field)](const FileCheckInput& in) { return !in.model.isEmpty(field); };
}

// With on set to false the check runs when the box is not ticked. The company name and the surname
// with first name thus exclude each other, and only the pair in use is tested.
Condition chosen(Choice choice, bool on = true)
{
    return [=](const FileCheckInput& in) { return in.model.choice(choice) == on; };
}

// The field is read when the check runs, not when the table is built, so one table serves any
// invoice. Captions are decoded as UTF-8 because some have accented letters, while field names are
// plain ASCII.
Problem text(const char* field, XmlTextForm form, const char* caption)
{
    return [=](const FileCheckInput& in) {
        return textProblem(XmlText(in.model.text(QString::fromLatin1(field))), form,
                           QString::fromUtf8(caption));
    };
}

// Like text(), but through XmlName and with a limit of 80 characters, where the surname and first
// name are held to 60.
Problem name(const char* field, const char* caption)
{
    return [=](const FileCheckInput& in) {
        return textProblem(XmlName(in.model.text(QString::fromLatin1(field))), {XmlCharacters::Latin1, 1, 80},
                           QString::fromUtf8(caption));
    };
}

Problem number(const char* field, XmlNumberForm form, const char* caption)
{
    return [=](const FileCheckInput& in) {
        return numberProblem(in.model.text(QString::fromLatin1(field)), form, QString::fromUtf8(caption));
    };
}

Problem code(const char* field, int length, CodeListKind kind, const char* caption)
{
    return [=](const FileCheckInput& in) {
        return codeProblem(in.model.text(QString::fromLatin1(field)), length, kind,
                           QString::fromUtf8(caption));
    };
}

// Gives a field its own message for being empty. Where a form or code check follows for the same
// field, this entry has to come first, or the user would get the more general message.
Problem requiredField(const char* field, const char16_t* message)
{
    return [=](const FileCheckInput& in) {
        return in.model.isEmpty(QString::fromLatin1(field)) ? attention(QString::fromUtf16(message))
                                                            : QString();
    };
}

// Wraps a yes or no test of the field's XmlText form. An empty field is handed to the test too, so
// a mandatory field needs no entry of its own when the test refuses empty text, while an optional
// one needs filled().
Problem unless(std::function<bool(const QString&)> valid, const char* field, const char16_t* message)
{
    return [=](const FileCheckInput& in) {
        return valid(XmlText(in.model.text(QString::fromLatin1(field))))
                   ? QString()
                   : attention(QString::fromUtf16(message));
    };
}

// Character set, least length and greatest length shared by several fields. The closures copy the
// form they are given.
const XmlTextForm Latin60{XmlCharacters::Latin1, 1, 60};
const XmlTextForm Latin200{XmlCharacters::Latin1, 1, 200};
const XmlTextForm Basic20{XmlCharacters::BasicLatin, 1, 20};

// The field may hold a line of the country list; only its two-letter code is compared. Whether
// this is "IT" decides if the buyer's identifier is treated as an Italian partita IVA.
QString buyerCountry(const InvoiceModel& model)
{
    return XmlCode(model.text(QStringLiteral("PaeseCliente")), 2);
}

QString documentType(const InvoiceModel& model)
{
    return XmlCode(model.text(QStringLiteral("TipoDocumento")), 4);
}

// True when the invoice's four-character type equals one of the candidates. The agency rules use
// such lists as conditions, so a new document type has to be added to each list whose rule covers
// it.
bool isDocumentType(const InvoiceModel& model, std::initializer_list<const char*> types)
{
    const QString type = documentType(model);
    for (const char* candidate : types)
        if (type == QLatin1String(candidate)) return true;
    return false;
}

// Seller and buyer are one subject when they carry the same VAT identifier or the same codice
// fiscale. The seller is always Italian.
bool sameSubject(const InvoiceModel& model)
{
    // The buyer's value must be filled before it is compared, or two empty fields would make one
    // subject. The country counts as well: a foreign identifier may have the same digits as an
    // Italian partita IVA without naming the same subject.
    const QString buyerVat = XmlText(model.text(QStringLiteral("IdCodiceCliente")));
    if (!buyerVat.isEmpty() && buyerCountry(model) == u"IT" &&
        buyerVat == XmlText(model.text(QStringLiteral("IdCodiceDitta"))))
        return true;
    const QString buyerCode = XmlText(model.text(QStringLiteral("CodFiscCliente")));
    return !buyerCode.isEmpty() && buyerCode == XmlText(model.text(QStringLiteral("CodFiscDitta")));
}

// Seller and buyer may not be one subject under any of the seller's identifiers: a sole
// trader's partita IVA is also a codice fiscale, and a company's codice fiscale may differ from
// its partita IVA.
bool shareAnIdentifier(const InvoiceModel& model)
{
    // Adds the crossed comparisons to sameSubject. If the seller has partita IVA A and codice
    // fiscale B, a buyer whose codice fiscale is A does not match in sameSubject but does here.
    // Rules that demand different subjects use this wider test, and the rule that demands one
    // subject uses the narrower one.
    const QString sellerVat = XmlText(model.text(QStringLiteral("IdCodiceDitta")));
    const QString sellerCode = XmlText(model.text(QStringLiteral("CodFiscDitta")));
    const QString buyerVat = XmlText(model.text(QStringLiteral("IdCodiceCliente")));
    const QString buyerCode = XmlText(model.text(QStringLiteral("CodFiscCliente")));
    return sameSubject(model) || (!buyerCode.isEmpty() && buyerCode == sellerVat) ||
           (!buyerVat.isEmpty() && buyerCountry(model) == u"IT" && buyerVat == sellerCode);
}

// QChar::isDigit also accepts decimal digits of other scripts. The entry before it in the table
// has already held the document number to basic Latin characters.
bool hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// ---- The checks of the header, the seller and the buyer, in screen order ----

const std::vector<FileCheck>& headerAndPartyChecks()
{
    using K = CodeListKind;
    using N = XmlNumberForm;
    // Built once, on the first call, and then shared. The order of the entries is the order in
    // which failures are reported, and where a field has several entries the later ones count on
    // the earlier: the comparison with today, for instance, follows the test that the date is
    // valid.
    static const std::vector<FileCheck> checks = {
        check(None, "txtTipoDocumento", code("TipoDocumento", 4, K::TipoDocumento, "Tipo documento")),
        check(None, "txtTipoDocumento",
              [](const FileCheckInput& in) {
                  // These types are refused outright and right after the code check, before the
                  // user is asked to correct details of a document that cannot be made here.
                  return isDocumentType(in.model, {"TD17", "TD18", "TD19", "TD28"})
                             ? attention(u"il tipo di documento indicato va emesso con i dati di un cedente "
                                         u"estero, che il programma non prevede.")
                             : QString();
              }),
        check(None, "txtNumero", text("Numero", Basic20, "Numero documento")),
        check(None, "txtNumero",
              unless(hasDigit, "Numero", u"il numero del documento deve contenere almeno una cifra.")),
        check(None, "txtData",
              unless(IsXmlDateText, "Data", u"la data di emissione del documento non è una data valida.")),
        check(None, "txtData",
              [](const FileCheckInput& in) {
                  // Strictly later, so an invoice dated today passes and one dated tomorrow is
                  // refused.
                  return ParseDateText(XmlText(in.model.text(QStringLiteral("Data")))) > in.today
                             ? attention(u"la data di emissione del documento non può essere successiva alla "
                                         u"data odierna.")
                             : QString();
              }),
        check(None, "txtDivisa", code("Divisa", 3, K::Divisa, "Divisa")),

        check(Seller, "txtDenominazioneDitta", name("DenominazioneDitta", "Denominazione Ditta emittente"),
              chosen(Choice::SellerByCompanyName)),
        check(Seller, "txtCognomeDitta", text("CognomeDitta", Latin60, "Cognome della Ditta emittente"),
              chosen(Choice::SellerByCompanyName, false)),
        check(Seller, "txtNomeDitta",
              requiredField("NomeDitta",
                            u"è obbligatorio indicare il nome del titolare della Ditta emittente."),
              chosen(Choice::SellerByCompanyName, false)),
        check(Seller, "txtNomeDitta", text("NomeDitta", Latin60, "Nome della Ditta emittente"),
              chosen(Choice::SellerByCompanyName, false)),
        check(
            Seller, "txtIdCodiceDitta",
            unless(CheckPartitaIva, "IdCodiceDitta", u"la partita IVA della Ditta emittente non è valida.")),
        check(Seller, "txtCodFiscDitta",
              unless(IsTaxCode, "CodFiscDitta", u"il codice fiscale della Ditta emittente non è valido.")),
        check(Seller, "txtRegimeFiscaleDitta",
              code("RegimeFiscaleDitta", 4, K::RegimeFiscale, "Regime Fiscale")),
        check(Seller, "txtIndirizzoDitta",
              text("IndirizzoDitta", Latin60, "Indirizzo della Ditta emittente")),
        check(Seller, "txtComuneDitta", text("ComuneDitta", Latin60, "Comune della Ditta emittente")),
        check(
            Seller, "txtCapDitta",
            unless(IsCapCode, "CapDitta", u"il CAP della Ditta emittente deve essere composto da 5 cifre.")),
        check(Seller, "txtProvDitta", code("ProvDitta", 2, K::Province, "Provincia della Ditta emittente")),
        check(Seller, "txtTelefonoDitta",
              text("TelefonoDitta", {XmlCharacters::BasicLatin, 5, 12}, "Telefono della Ditta emittente"),
              filled("TelefonoDitta")),
        check(Seller, "txtEmailDitta",
              unless(IsContactEmail, "EmailDitta", u"l'indirizzo email della Ditta emittente non è valido."),
              filled("EmailDitta")),
        check(Seller, "txtUfficioDitta", code("UfficioDitta", 2, K::Province, "Ufficio REA"),
              filled("UfficioDitta")),
        check(Seller, "txtNumeroREADitta", text("NumeroREADitta", Basic20, "Numero REA"),
              filled("UfficioDitta")),
        check(Seller, "txtCapitaleSociale", number("CapitaleSociale", N::Amount2, "Capitale sociale"),
              [](const FileCheckInput& in) {
                  // The REA office governs the whole group. Without it the share capital is not
                  // tested, even when filled; with it an empty capital is accepted and a filled
                  // one must fit the amount form.
                  return !in.model.isEmpty(QStringLiteral("UfficioDitta")) &&
                         !in.model.isEmpty(QStringLiteral("CapitaleSociale"));
              }),
        check(Seller, "txtSocioUnico", code("SocioUnico", 2, K::SocioUnico, "Socio unico"),
              [](const FileCheckInput& in) {
                  // The same two-part condition as for the share capital: this value may be left
                  // empty, while the liquidation state is required as soon as the office is given.
                  return !in.model.isEmpty(QStringLiteral("UfficioDitta")) &&
                         !in.model.isEmpty(QStringLiteral("SocioUnico"));
              }),
        check(Seller, "txtStatoLiquidazioneDitta",
              code("StatoLiquidazioneDitta", 2, K::StatoLiquidazione, "Stato Liquidazione"),
              filled("UfficioDitta")),

        check(Buyer, "txtDenominazioneCliente", name("DenominazioneCliente", "Denominazione Ditta cliente"),
              chosen(Choice::BuyerByCompanyName)),
        check(Buyer, "txtCognomeCliente",
              requiredField("CognomeCliente",
                            u"è obbligatorio indicare il cognome del cliente oppure mettere il "
                            u"segno di spunta nella casella della denominazione."),
              chosen(Choice::BuyerByCompanyName, false)),
        check(Buyer, "txtCognomeCliente", text("CognomeCliente", Latin60, "Cognome del cliente"),
              chosen(Choice::BuyerByCompanyName, false)),
        check(Buyer, "txtNomeCliente",
              requiredField("NomeCliente", u"è obbligatorio indicare il nome del cliente."),
              chosen(Choice::BuyerByCompanyName, false)),
        check(Buyer, "txtNomeCliente", text("NomeCliente", Latin60, "Nome del cliente"),
              chosen(Choice::BuyerByCompanyName, false)),
        check(Buyer, "txtIdCodiceCliente",
              unless(CheckPartitaIva, "IdCodiceCliente", u"la partita IVA del cliente non è valida."),
              [](const FileCheckInput& in) {
                  // The partita IVA test applies only to an Italian buyer. A foreign identifier
                  // gets just the next entry, which asks for 1 to 28 basic Latin characters.
                  return !in.model.isEmpty(QStringLiteral("IdCodiceCliente")) &&
                         buyerCountry(in.model) == u"IT";
              }),
        check(
            Buyer, "txtIdCodiceCliente",
            text("IdCodiceCliente", {XmlCharacters::BasicLatin, 1, 28}, "Identificativo fiscale del cliente"),
            filled("IdCodiceCliente")),
        check(Buyer, "txtCodFiscCliente",
              unless(IsTaxCode, "CodFiscCliente", u"il codice fiscale del cliente non è valido."),
              filled("CodFiscCliente")),
        check(Buyer, "txtPaeseCliente", code("PaeseCliente", 2, K::Paese, "Paese")),
        check(Buyer, "txtCodiceDest",
              [](const FileCheckInput& in) {
                  // Equal values mean that both boxes are ticked or neither is, and one comparison
                  // refuses both cases. After it exactly one way of delivery is chosen, which the
                  // entries below use as their condition.
                  return in.model.choice(Choice::DeliverByCode) == in.model.choice(Choice::DeliverByPec)
                             ? attention(
                                   u"mettere il segno di spunta in una sola delle due caselle del recapito: "
                                   u"Codice Destinatario oppure indirizzo PEC del cliente.")
                             : QString();
              }),
        check(
            Buyer, "txtCodiceDest",
            unless(
                IsRecipientCode, "CodiceDest",
                u"il Codice Destinatario deve essere composto da 7 caratteri tra lettere maiuscole e cifre."),
            chosen(Choice::DeliverByCode)),
        check(
            Buyer, "txtCodiceDest",
            [](const FileCheckInput& in) {
                // Needs both a filled identifier and a country other than IT. A foreign buyer
                // without an identifier is therefore refused the code "XXXXXXX", just as an
                // Italian one is.
                const bool foreignVat =
                    !in.model.isEmpty(QStringLiteral("IdCodiceCliente")) && buyerCountry(in.model) != u"IT";
                return XmlText(in.model.text(QStringLiteral("CodiceDest"))) == u"XXXXXXX" && !foreignVat
                           ? attention(
                                 u"il Codice Destinatario \"XXXXXXX\" è ammesso solo per un cliente con "
                                 u"identificativo fiscale estero.")
                           : QString();
            },
            chosen(Choice::DeliverByCode)),
        check(Buyer, "txtPecDest",
              unless(IsPecAddress, "PecDest", u"l'indirizzo PEC del cliente non è valido."),
              chosen(Choice::DeliverByPec)),
        check(Buyer, "txtIndirizzoCliente", text("IndirizzoCliente", Latin60, "Indirizzo del cliente")),
        check(Buyer, "txtComuneCliente", text("ComuneCliente", Latin60, "Comune del cliente")),
        check(Buyer, "txtCapCliente",
              unless(IsCapCode, "CapCliente", u"il CAP del cliente deve essere composto da 5 cifre.")),
        check(Buyer, "txtProvCliente",
              unless([](const QString& content) { return IsLetterCode(content, 2); }, "ProvCliente",
                     u"la sigla della provincia del cliente deve essere composta da 2 lettere maiuscole."),
              filled("ProvCliente")),
        check(Buyer, "txtNazioneCliente", code("NazioneCliente", 2, K::Paese, "Nazione")),
    };
    return checks;
}

// ---- The rows ----

struct RowFileCheck
{
    // Column that gets the focus when the check fails, unless source finds a typed number to show
    // instead.
    RowColumn focus;
    // Takes the row and its number counted from 1. The number serves only the caption, and an
    // empty result means the value is accepted.
    std::function<QString(const InvoiceRow&, int row)> problem;
    // For a computed amount, which takes no typing: the typed number it comes from, focused and
    // named instead.
    std::function<std::optional<RowNumber>(const FileCheckInput&, int row)> source = {};
};

// Gives captions such as "Quantità della linea 3", so that the message names the row as well as
// the column.
QString rowCaption(const char* what, int row)
{
    return QString::fromUtf8(what) + QStringLiteral(" della linea ") + QString::number(row);
}

// How the data check names a typed number of a row.
const char* rowNumberName(RowColumn column)
{
    // Covers just the four typed number columns. The same names serve a column's own check and the
    // hint of typedSourceFailure, so the user meets one name for one field. A further column used
    // as a source needs a case here, or the hint would name it with an empty word.
    switch (column) {
    case RowColumn::Quant:
        return "Quantità";
    case RowColumn::PrezzoUni:
        return "Prezzo unitario";
    case RowColumn::PercSconto:
        return "% Sconto";
    case RowColumn::PercIva:
        return "% IVA";
    default:
        return "";
    }
}

// The refusal of a computed amount: the amount takes no typing, so the message goes on to name
// the typed number it comes from, which gets the focus.
CheckFailure typedSourceFailure(const QString& message, RowNumber source)
{
    // Page and control come from the source's row, which may be a different one from the row or
    // total that failed: a refused total, for example, leads to the price or quantity of one row.
    return {message + QStringLiteral("\n\r\n\rIl valore è calcolato: correggere il campo %1.")
                          .arg(quoted(rowCaption(rowNumberName(source.column), source.row))),
            Rows, RowPageOf(source.row), RowComponentName(source.column, source.row)};
}

// With onlyWhenFilled a blank cell passes without reaching the number test. The discount uses
// this, while quantity and unit price go to the test even when empty.
RowFileCheck rowNumber(RowColumn column, XmlNumberForm form, const char* what, bool onlyWhenFilled = false)
{
    return {column, [=](const InvoiceRow& r, int row) {
                if (onlyWhenFilled && r.trimmed(column).isEmpty()) return QString();
                return numberProblem(r.text(column), form, rowCaption(what, row));
            }};
}

const std::vector<RowFileCheck>& rowFileChecks()
{
    using R = RowColumn;
    using N = XmlNumberForm;
    // The order is that in which the cells of one row are tested. Typed quantity and price come
    // before the computed taxable amount, so an error in them is reported where it was typed.
    static const std::vector<RowFileCheck> checks = {
        rowNumber(R::Quant, N::Quantity, rowNumberName(R::Quant)),
        {R::DescBene,
         [](const InvoiceRow& r, int row) {
             return textProblem(XmlText(r.text(R::DescBene)), {XmlCharacters::Latin1, 1, 1000},
                                rowCaption("Descrizione", row));
         }},
        rowNumber(R::PrezzoUni, N::Amount8, rowNumberName(R::PrezzoUni)),
        rowNumber(R::PercSconto, N::Rate, rowNumberName(R::PercSconto), true),
        [] {
            // Built in a lambda called on the spot, because rowNumber leaves source empty and this
            // entry alone needs one. The taxable amount is computed, so focusing it would give the
            // user nothing to correct.
            RowFileCheck taxable = rowNumber(R::Imponibile, N::Amount8, "Imponibile");
            taxable.source = [](const FileCheckInput& in, int row) {
                return RowAmountSource(
                    in.model, row, R::Imponibile,
                    [](const QString& amount) { return FitsXmlNumber(amount, N::Amount8); },
                    configuredRates(in));
            };
            return taxable;
        }(),
        {R::PercIva,
         [](const InvoiceRow& r, int row) {
             // A zero or unreadable rate is not held to the rate form, because rowsOf treats such
             // a row as belonging to a nature. Only a rate other than zero, such as 22, is tested
             // for its range and decimals.
             const auto rate = r.rate();
             if (!rate || rate->isZero()) return QString();
             return numberProblem(r.text(R::PercIva), N::Rate, rowCaption(rowNumberName(R::PercIva), row));
         }},
    };
    return checks;
}

// Goes through the rows from the top and finishes one before starting the next, so a wrong price
// in row 1 is reported before a wrong quantity in row 2. Rows not in use are skipped, and an
// invoice without rows in use passes here.
std::optional<CheckFailure> checkRows(const FileCheckInput& in)
{
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = in.model.row(number);
        if (!row.inUse()) continue;
        for (const RowFileCheck& check : rowFileChecks()) {
            const QString message = check.problem(row, number);
            if (message.isEmpty()) continue;
            // If no typed number is found to answer for the computed amount, control goes on to
            // the plain failure, which focuses the computed cell itself.
            if (check.source)
                if (const auto source = check.source(in, number)) return typedSourceFailure(message, *source);
            return CheckFailure{message, Rows, RowPageOf(number), RowComponentName(check.focus, number)};
        }
    }
    return std::nullopt;
}

// ---- The summary and the other data, in screen order ----

// The rows of a summary line (rate line `rateLine`, or nature `natura`): the amount of the line
// is made of their numbers.
QList<int> rowsOf(const FileCheckInput& in, int rateLine, int natura)
{
    // A rateLine of 0 or more selects by rate and ignores natura; the callers pass -1 for the one
    // they do not use. ConfiguredRateLine needs the rates in the summary's order to give matching
    // indexes.
    const QStringList rates = configuredRates(in);
    QList<int> rows;
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = in.model.row(number);
        if (!row.inUse()) continue;
        // For a nature the rate must be zero, and an unreadable rate counts as zero. The nature
        // code alone is not enough, since a row with a rate of its own belongs to a rate line.
        const bool onLine = rateLine >= 0 ? ConfiguredRateLine(row, rates) == rateLine
                                          : row.rate().value_or(Decimal()).isZero() &&
                                                NaturaIndex(row.trimmed(RowColumn::Esenz)) == natura;
        if (onLine) rows << number;
    }
    return rows;
}

// The taxable amount of each summary line: rows of opposite signs at different rates or natures
// can leave every row and the invoice total within the file's digits and one line beyond them.
// A line's tax never exceeds its taxable amount, the rates being at most 100. The amount comes
// from the line's rows, so the refusal names and shows the typed number of one of them, or,
// without one, the button that sums the rows again.
std::optional<CheckFailure> checkSummaryAmounts(const FileCheckInput& in)
{
    // A line that no row has reached is skipped, so its amount cannot cause a refusal.
    const auto problem = [](const VatSummaryLine& line, const QString& what) {
        if (!line.reached) return QString();
        return numberProblem(line.taxableText(), XmlNumberForm::Amount2,
                             QStringLiteral("Imponibile del riepilogo ") + what);
    };
    // Given the message and the rows of the refused line, finds the control to show.
    // RefusedAmountSource gets the way to form the amount and the test of whether it fits, and
    // picks the typed number from those.
    const auto atRows = [&in](const QString& message, const QList<int>& rows) {
        // The line's taxable amount as the summary forms it from the rows' amounts.
        const auto lineAmount = [&rows](const InvoiceModel& calculated) {
            // Reads the model it is handed, not the invoice under check. Each row's amount is cut
            // to 4 decimals before it is added, so 10.12344 counts as 10.1234; a missing amount
            // counts as zero.
            Decimal sum;
            for (int row : rows)
                sum += calculated.row(row).taxable().value_or(Decimal()).rounded(4);
            // Only the taxable part of the result is used, so a zero rate is enough. The sum has
            // to follow the summary's own steps, or the number blamed might not be the one that
            // makes the line too long.
            return NormalizeDecimalValue(RoundVatLine(sum, Decimal()).taxable, 2);
        };
        const auto source = RefusedAmountSource(
            in.model, rows, lineAmount,
            [](const QString& amount) { return FitsXmlNumber(amount, XmlNumberForm::Amount2); },
            configuredRates(in));
        if (!source) return CheckFailure{message, Rows, 0, QStringLiteral("btnCalcolaTotFattura")};
        return typedSourceFailure(message, *source);
    };
    // Counts from 0, as the summary's arrays and ConfiguredRateLine do. The rate lines are all
    // tested before the first nature.
    for (int line = 0; line < 3; ++line) {
        const QString message =
            problem(in.summary.rateLines[static_cast<size_t>(line)],
                    QStringLiteral("dell'aliquota ") + in.summary.rates[static_cast<size_t>(line)]);
        if (!message.isEmpty()) return atRows(message, rowsOf(in, line, -1));
    }
    // The index into the nature table is also the index into the summary's nature lines, so the
    // two must keep the same order.
    for (int natura = 0; natura < NaturaCount; ++natura) {
        const NaturaCode& code = NaturaCodes()[static_cast<size_t>(natura)];
        const QString message = problem(in.summary.naturaLines[static_cast<size_t>(natura)],
                                        QStringLiteral("della natura ") + code.code);
        if (!message.isEmpty()) return atRows(message, rowsOf(in, -1, natura));
    }
    return std::nullopt;
}

// The user's texts of the summary lines the file carries.
std::optional<CheckFailure> checkSummaryTexts(const FileCheckInput& in)
{
    const XmlTextForm reference{XmlCharacters::Latin1, 1, 100};
    // Counts from 1, as ChargeabilityField and RateReferenceField expect, while the summary's
    // arrays start at 0; hence the line - 1 in the lookups.
    for (int line = 1; line <= 3; ++line) {
        if (!in.summary.rateLines[static_cast<size_t>(line - 1)].reached) continue;
        const QString chargeability = ChargeabilityField(line);
        const QString caption = QStringLiteral("Esigibilità IVA dell'aliquota ") +
                                in.summary.rates[static_cast<size_t>(line - 1)];
        // An empty chargeability is accepted. A filled one is tested by its first character, so
        // the line "D - Esigibilità differita" is looked up as "D".
        if (!in.model.isEmpty(chargeability)) {
            const QString message =
                codeProblem(in.model.text(chargeability), 1, CodeListKind::Esigibilita, caption);
            if (!message.isEmpty()) return CheckFailure{message, Summary, 0, chargeability};
        }
        // The reference is optional too, and leaving it empty moves on to the next rate. Here the
        // field name also serves as the name of the control to focus.
        const QString field = RateReferenceField(line);
        if (in.model.isEmpty(field)) continue;
        const QString message = textProblem(XmlText(in.model.text(field)), reference,
                                            QStringLiteral("Riferimento normativo dell'aliquota ") +
                                                in.summary.rates[static_cast<size_t>(line - 1)]);
        if (!message.isEmpty()) return CheckFailure{message, Summary, 0, field};
    }
    for (int natura = 0; natura < NaturaCount; ++natura) {
        const QString field = NaturaReferenceField(natura);
        // A text left in a nature that no row uses is ignored, whatever it contains, because only
        // reached lines are carried by the file.
        if (!in.summary.naturaLines[static_cast<size_t>(natura)].reached || in.model.isEmpty(field)) continue;
        const QString message = textProblem(XmlText(in.model.text(field)), reference,
                                            QStringLiteral("Riferimento normativo della natura ") +
                                                NaturaCodes()[static_cast<size_t>(natura)].code);
        if (!message.isEmpty()) return CheckFailure{message, Summary, 0, field};
    }
    return std::nullopt;
}

// One filled field of the five switches on all the payment checks. With nothing but an IBAN typed,
// the first failure is the missing terms, then the method, then the amount.
bool paymentGiven(const FileCheckInput& in)
{
    for (const char* field :
         {"CondizioniPagamento", "ModalitaPagamento", "ImportoPagamento", "Beneficiario", "IBAN"})
        if (!in.model.isEmpty(QString::fromLatin1(field))) return true;
    return false;
}

// Mixes plain functions with entries made by check(), since both have the FileCheck signature. The
// transport document's number and date each require the other: filling one makes the entry for the
// empty one fail, and with both empty none of the four entries runs.
const std::vector<FileCheck>& otherDataChecks()
{
    using K = CodeListKind;
    using N = XmlNumberForm;
    static const std::vector<FileCheck> checks = {
        checkSummaryAmounts,
        checkSummaryTexts,
        // A total too long comes from the rows: the focus goes to the price or quantity of the row
        // that weighs most in it, as at Save.
        [](const FileCheckInput& in) -> std::optional<CheckFailure> {
            // Makes the number check and calls it at once, to get its message without check(): the
            // control to focus is known only after the search for the source.
            const QString message = number("TotFattura", N::Amount2, "Totale fattura")(in);
            if (message.isEmpty()) return std::nullopt;
            // The test passed in is the same one that refused the total, so search and refusal
            // agree on what fits. Without a source, the button that calculates the total gets the
            // focus.
            const auto source = TotalSource(
                in.model, TotFatturaField,
                [](const QString& total) { return FitsXmlNumber(total, XmlNumberForm::Amount2); },
                configuredRates(in));
            if (!source) return failure(message, Rows, "btnCalcolaTotFattura");
            return typedSourceFailure(message, *source);
        },
        check(Other, "txtCausale", text("Causale", Latin200, "Causale fattura"), filled("Causale")),
        check(Other, "txtBeneficiario", text("Beneficiario", Latin200, "Beneficiario del pagamento"),
              filled("Beneficiario")),
        // The file carries the payment only with its terms, method and amount: a payment begun and
        // not completed, an IBAN above all, is never left out without a word.
        check(
            Other, "txtCondizioniPagamento",
            requiredField("CondizioniPagamento",
                          u"per inserire il pagamento nel file XML è obbligatorio indicarne le condizioni."),
            paymentGiven),
        check(Other, "txtCondizioniPagamento",
              code("CondizioniPagamento", 4, K::CondizioniPagamento, "Condizioni di pagamento"),
              paymentGiven),
        check(Other, "txtModalitaPagamento",
              requiredField("ModalitaPagamento",
                            u"per inserire il pagamento nel file XML è obbligatorio indicarne la modalità."),
              paymentGiven),
        check(Other, "txtModalitaPagamento",
              code("ModalitaPagamento", 4, K::ModalitaPagamento, "Modalità di pagamento"), paymentGiven),
        check(Other, "txtImportoPagamento",
              requiredField("ImportoPagamento",
                            u"per inserire il pagamento nel file XML è obbligatorio indicarne l'importo."),
              paymentGiven),
        check(Other, "txtImportoPagamento", number("ImportoPagamento", N::Amount2, "Importo del pagamento"),
              paymentGiven),
        check(Other, "txtIBAN", unless(IsXmlIban, "IBAN", u"il codice IBAN indicato non è valido."),
              filled("IBAN")),
        check(Other, "txtImportoBollo", number("ImportoBollo", N::Amount2, "Importo bollo virtuale"),
              filled("ImportoBollo")),
        check(Other, "txtNumeroDDT",
              requiredField("NumeroDDT",
                            u"è obbligatorio indicare il numero del documento di trasporto oppure "
                            u"cancellarne la data."),
              filled("DataDDT")),
        check(Other, "txtNumeroDDT", text("NumeroDDT", Basic20, "Numero DDT"), filled("NumeroDDT")),
        check(Other, "txtDataDDT",
              requiredField("DataDDT", u"è obbligatorio indicare la data del documento di trasporto oppure "
                                       u"cancellarne il numero."),
              filled("NumeroDDT")),
        check(Other, "txtDataDDT",
              unless(IsXmlDateText, "DataDDT", u"la data del documento di trasporto non è una data valida."),
              filled("DataDDT")),
    };
    return checks;
}

// ---- The agency's rules across fields ----

std::optional<CheckFailure> zeroRateInSelfInvoice(const FileCheckInput& in)
{
    // Speaks for one document type and lets the others through. A rate that cannot be read is
    // refused like a zero one, and the first such row in use gets the focus.
    if (!isDocumentType(in.model, {"TD21"})) return std::nullopt;
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = in.model.row(number);
        if (!row.inUse()) continue;
        const auto rate = row.rate();
        if (!rate || rate->isZero())
            return CheckFailure{attention(u"nel tipo di documento TD21 ogni linea deve avere un'aliquota IVA "
                                          u"diversa da zero."),
                                Rows, RowPageOf(number), RowComponentName(RowColumn::PercIva, number)};
    }
    return std::nullopt;
}

// Rules that depend on the document type. They run last, when the single fields have passed their
// own checks, so a failure here concerns how the values go together.
const std::vector<FileCheck>& agencyRules()
{
    static const std::vector<FileCheck> checks = {
        check(
            Buyer, "txtIdCodiceCliente",
            [](const FileCheckInput& in) {
                return shareAnIdentifier(in.model)
                           ? attention(
                                 u"per il tipo di documento indicato la Ditta emittente e il cliente "
                                 u"devono essere soggetti diversi: verificare partita IVA e codice fiscale "
                                 u"del cliente.")
                           : QString();
            },
            [](const FileCheckInput& in) {
                // For these types the two parties must differ, tested with the wider comparison of
                // identifiers.
                return isDocumentType(in.model, {"TD01", "TD02", "TD03", "TD06", "TD16", "TD17", "TD18",
                                                 "TD19", "TD20", "TD24", "TD25", "TD28"});
            }),
        check(
            Buyer, "txtIdCodiceCliente",
            [](const FileCheckInput& in) {
                // The reverse of the first rule: a match is the good case, so the message goes
                // with the other branch. The message asks for the seller's partita IVA, which
                // satisfies sameSubject when the buyer's country is IT.
                return sameSubject(in.model)
                           ? QString()
                           : attention(
                                 u"per il tipo di documento indicato la Ditta emittente e il cliente "
                                 u"devono essere lo stesso soggetto: indicare per il cliente la partita "
                                 u"IVA della Ditta emittente.");
            },
            [](const FileCheckInput& in) {
                return isDocumentType(in.model, {"TD21", "TD27"});
            }),
        zeroRateInSelfInvoice,
        check(Buyer, "txtIdCodiceCliente",
              requiredField(
                  "IdCodiceCliente",
                  u"per il tipo di documento indicato è obbligatorio indicare la partita IVA del cliente."),
              [](const FileCheckInput& in) {
                  // In the party checks the buyer's identifier is optional. For these types it
                  // becomes mandatory, so a buyer given by codice fiscale alone is refused.
                  return isDocumentType(in.model,
                                        {"TD16", "TD17", "TD18", "TD19", "TD20", "TD22", "TD23", "TD28"});
              }),
    };
    return checks;
}

// Stops at the first failure, so the user gets one message at a time and the later entries may
// take the earlier ones as passed.
std::optional<CheckFailure> runTable(const std::vector<FileCheck>& table, const FileCheckInput& in)
{
    for (const FileCheck& check : table)
        if (auto failed = check(in)) return failed;
    return std::nullopt;
}

} // namespace

// Accepts exactly five ASCII letters or digits, with spaces allowed around them: " 00A1b " passes,
// while "0001" and "00 01" do not.
bool IsSendNumber(const QString& text)
{
    // Only spaces are blanks here: a line feed or tab around the number is refused, not trimmed.
    qsizetype begin = 0;
    // begin and end bound the text without its outer spaces, end being one past the last
    // character. In a text of spaces alone begin reaches end, the length is 0 and the text is
    // refused.
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    if (end - begin != 5) return false;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        // The ranges are written out because the QChar letter tests would also accept accented
        // letters and other scripts.
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    }
    return true;
}

// The returned span points into a static vector, so callers may keep it after the call.
// CheckDataForXml goes through it in order, the transmitter's tax code before the send number.
std::span<const HeaderCheck> TransmitterChecks()
{
    static const std::vector<HeaderCheck> checks = {
        {[](const InvoiceModel& model) {
             // The length is that of the field as it stands, blanks included, while IsTaxCode gets
             // the XmlText form. Both have to be satisfied.
             const QString code = model.text(CodFiscTraField);
             return code.size() < 11 || !IsTaxCode(XmlText(code));
         },
         attention(u"il codice fiscale del soggetto trasmittente non è corretto."), InvoiceSection::None,
         QStringLiteral("txtCodFiscTra")},
        {[](const InvoiceModel& model) { return !IsSendNumber(model.text(ProgressivoField)); },
         attention(u"il Progressivo invio deve essere composto da 5 caratteri alfanumerici."),
         InvoiceSection::None, QStringLiteral("txtProgressivo")},
    };
    return checks;
}

QString NewNumberTakenText(const QString& number)
{
    return attention(
               u"il numero %1 è già stato assegnato a un'altra fattura dello stesso anno in archivio."
               u"\n\r\n\rIndicare un numero diverso, o salvare la fattura, prima di creare il file XML.")
        .arg(number);
}

// For a new invoice, first makes sure that its own number is still free in its year, then looks
// for an invoice or file that already has the send number. A stored invoice skips the first part,
// since the archive holds its own number.
std::optional<CheckFailure> CheckSendNumberFree(const InvoiceModel& model,
                                                const std::vector<ArchivedInvoiceNumber>& archive,
                                                const KnownSendNumbers& known, int position)
{
    const QString sendNumber = model.text(ProgressivoField);
    // Used for both searches, because the same document number may return in another year. In the
    // full check the date has already been found valid when this runs.
    const int year = ParseDateText(model.text(QStringLiteral("Data"))).year();
    // A new invoice whose number a stored invoice of its year has (stored meanwhile by another
    // workstation) can never be stored so: its file would name the other invoice's number.
    if (position == NotStored) {
        // Both sides are compared by their DocumentNumberKey rather than as typed. The key of the
        // invoice at hand does not change, so it is made once before the loop.
        const QString key = DocumentNumberKey(model.text(QStringLiteral("Numero")));
        for (const ArchivedInvoiceNumber& stored : archive)
            if (stored.year == year && DocumentNumberKey(stored.number) == key)
                return CheckFailure{NewNumberTakenText(XmlText(model.text(QStringLiteral("Numero")))),
                                    InvoiceSection::None, 0, QStringLiteral("txtNumero")};
    }
    const std::optional<ArchivedInvoiceNumber> holder = SendNumberHolder(
        archive, model.text(QStringLiteral("Numero")), year, sendNumber, known, position);
    if (!holder) return std::nullopt;
    // The last name given, which the file of names no longer holds, names no invoice.
    if (holder->number.isEmpty())
        return CheckFailure{attention(u"il Progressivo invio %1 è già stato dato a un file XML creato."
                                      u"\n\r\n\rIndicare un altro Progressivo invio.")
                                .arg(XmlText(sendNumber)),
                            InvoiceSection::None, 0, QStringLiteral("txtProgressivo")};
    // The stored texts are brought to one line so that they do not break up the message. Without a
    // date the invoice is named by its number alone, as "n. 12".
    QString invoice = QStringLiteral("n. ") + OneLineText(holder->number);
    if (!holder->date.isEmpty()) invoice += QStringLiteral(" del ") + OneLineText(holder->date);
    // A file written for an invoice that is no longer in the archive as it was (renumbered, or an
    // archive put back) may bear the number and date shown: it is another invoice's file.
    const QString message =
        holder->stored ? attention(u"il Progressivo invio %1 è già il nome del file XML della fattura "
                                   u"%2 in archivio.\n\r\n\rIndicare un altro Progressivo invio.")
                       : attention(u"il Progressivo invio %1 è già il nome del file XML creato per "
                                   u"un'altra fattura, %2, che non è in archivio.\n\r\n\rIndicare un "
                                   u"altro Progressivo invio.");
    // Both values are put in by one arg call, so a percent sign with a digit in a stored number is
    // not taken for a marker of the message.
    return CheckFailure{message.arg(XmlText(sendNumber), invoice), InvoiceSection::None, 0,
                        QStringLiteral("txtProgressivo")};
}

// Gives the summary when the invoice passes and the first failure otherwise. It does not calculate
// the totals; it tests those in the model, which is why RunDataCheck calculates them beforehand.
std::variant<VatSummary, CheckFailure> CheckDataForXml(InvoiceModel& model, const QStringList& rates,
                                                       const QDate& today,
                                                       const std::vector<ArchivedInvoiceNumber>& archive,
                                                       const KnownSendNumbers& known, int position)
{
    if (auto failed = CheckInvoice(model, rates)) return *failed;
    // Made after CheckInvoice has passed, and from the same rates. This one summary serves the
    // checks and is also the result, so what was tested is what the caller gets.
    VatSummary summary = BuildVatSummary(model, rates);
    // Refers to the local summary and must stay within this function. The return below moves the
    // summary out, so nothing may use the input after that.
    const FileCheckInput in{model, summary, today};
    if (auto failed = runTable(headerAndPartyChecks(), in)) return *failed;
    // The transmitter's code is preset from the seller's: a wrong seller code is blamed where the
    // user typed it, not on the copy.
    for (const HeaderCheck& check : TransmitterChecks())
        if (check.fails(model)) return CheckFailure{check.message, check.section, 0, check.component};
    // Comes after the transmitter checks, so the send number is known to have its five characters
    // before it is compared with those already given.
    if (auto failed = CheckSendNumberFree(model, archive, known, position)) return *failed;
    // The rows come before the summary and the total. An amount too long in one row is thus
    // reported there, and the later checks deal with sums of rows that fit one by one.
    if (auto failed = checkRows(in)) return *failed;
    if (auto failed = runTable(otherDataChecks(), in)) return *failed;
    if (auto failed = runTable(agencyRules(), in)) return *failed;
    return summary;
}

// Takes the model by value: the totals are calculated on this copy and the caller's invoice stays
// as it was, even when a check fails. On success the copy is handed back with the summary made
// from it, and the two belong together.
std::variant<CheckedInvoice, CheckFailure> RunDataCheck(InvoiceModel model, const QStringList& rates,
                                                        const QDate& today,
                                                        const std::vector<ArchivedInvoiceNumber>& archive,
                                                        const KnownSendNumbers& known, int position)
{
    // Must come first, since the later checks read the computed amounts and would otherwise judge
    // those left from before the last edit.
    if (auto failed = CalculateTotals(model)) return *failed;
    auto result = CheckDataForXml(model, rates, today, archive, known, position);
    if (auto* failed = std::get_if<CheckFailure>(&result)) return *failed;
    // The failure case has been dealt with above, so std::get cannot throw here. The copy is moved
    // out only now, when no check needs it any more.
    return CheckedInvoice{std::move(model), std::get<VatSummary>(std::move(result))};
}
