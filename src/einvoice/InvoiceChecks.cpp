/*
 * Decides whether an invoice may go on to its VAT summary and names the first thing that stops it.
 * Small factories build the tests and messages that fill two static tables, one for header, seller
 * and buyer, the other for rows. CheckInvoice walks the header table, writes the PEC recipient
 * code part-way, demands a first row and then runs the row table on the rows in use. The order
 * inside the tables decides which message is shown, and in the header table two position counts
 * depend on it as well.
 */
#include "InvoiceChecks.h"

#include "NaturaCodes.h"

#include <vector>

namespace {

using Choice = InvoiceChoice;
using Test = std::function<bool(const InvoiceModel&)>;

Test empty(const char* field)
{
    // The name is copied into the closure, so the test no longer needs the pointer once this
    // function has returned.
    return [field = QString::fromLatin1(field)](const InvoiceModel& model) { return model.isEmpty(field); };
}

Test emptyWhile(const char* field, Choice choice)
{
    // With the choice off the check passes, even when the field is empty.
    return [field = QString::fromLatin1(field), choice](const InvoiceModel& model) {
        return model.choice(choice) && model.isEmpty(field);
    };
}

// The register office makes the REA number and the liquidation state required.
Test emptyWithOffice(const char* field)
{
    return [field = QString::fromLatin1(field)](const InvoiceModel& model) {
        return !model.isEmpty(QStringLiteral("UfficioDitta")) && model.isEmpty(field);
    };
}

Test bothEmpty(const char* first, const char* second)
{
    // Fails only when both are empty: for the buyer, either the VAT number or the fiscal code is
    // enough.
    return [first = QString::fromLatin1(first), second = QString::fromLatin1(second)](
               const InvoiceModel& model) { return model.isEmpty(first) && model.isEmpty(second); };
}

QString required(const char16_t* what)
{
    return QStringLiteral("Attenzione: è obbligatorio ") + QString::fromUtf16(what);
}

QString requiredUnlessUnticked(const char16_t* what)
{
    // The sentence goes on after `what`, so texts passed here have no full stop, while those given
    // straight to required() bring their own.
    return required(what) +
           QStringLiteral(
               " oppure togliere il segno di spunta dalla corrispondente casella per l'inserimento nel "
               "file XML.");
}

QString requiredUnlessNoOffice(const char16_t* what)
{
    return required(what) +
           QStringLiteral(
               " oppure cancellare la provincia ove ha sede l'Ufficio del Registro delle Imprese.");
}

HeaderCheck check(Test fails, QString message, InvoiceSection section, const char* field)
{
    // The component's name follows from the field's: "PecDest" gives "txtPecDest".
    return {std::move(fails), std::move(message), section,
            QStringLiteral("txt") + QString::fromLatin1(field)};
}

const QString PecAddressCode = QStringLiteral("0000000");

// An unreadable rate gives false, being neither empty nor zero. Row checks that negate this would
// take it for a real rate, which is why the check for unreadable rates stands before them.
bool rateIsEmptyOrZero(const InvoiceRow& row)
{
    if (row.trimmed(RowColumn::PercIva).isEmpty()) return true;
    const auto rate = row.rate();
    return rate && rate->isZero();
}

bool hasNatura(const InvoiceRow& row)
{
    return !row.trimmed(RowColumn::Esenz).isEmpty();
}

} // namespace

std::span<const HeaderCheck> HeaderChecks()
{
    using enum InvoiceSection;
    // Built once, on the first call, and the spans handed out point into it. Positions count:
    // DocumentHeaderChecks takes the first four, and PecStepAfterCheck (21) is the place of the
    // "PecDest" check. Adding or removing a check ahead of either place means changing that number
    // too.
    static const std::vector<HeaderCheck> checks = {
        check(empty("TipoDocumento"), required(u"indicare la tipologia di documento."), None,
              "TipoDocumento"),
        check(empty("Numero"), required(u"indicare il numero progressivo attribuito al documento."), None,
              "Numero"),
        check(empty("Data"), required(u"indicare la data di emissione del documento."), None, "Data"),
        check(empty("Divisa"), required(u"indicare il tipo di valuta utilizzata per esprimere gli importi."),
              None, "Divisa"),
        check(emptyWhile("DenominazioneDitta", Choice::SellerByCompanyName),
              requiredUnlessUnticked(u"indicare la denominazione della Ditta emittente"), Seller,
              "DenominazioneDitta"),
        check(emptyWhile("CognomeDitta", Choice::SellerBySurname),
              requiredUnlessUnticked(u"indicare cognome e nome del titolare della Ditta emittente"), Seller,
              "CognomeDitta"),
        check(empty("IdCodiceDitta"), required(u"indicare la partita IVA della Ditta emittente."), Seller,
              "IdCodiceDitta"),
        check(empty("CodFiscDitta"), required(u"indicare il codice fiscale della Ditta emittente."), Seller,
              "CodFiscDitta"),
        check(empty("RegimeFiscaleDitta"), required(u"indicare il Regime Fiscale della Ditta emittente."),
              Seller, "RegimeFiscaleDitta"),
        check(empty("IndirizzoDitta"),
              required(u"indicare l'indirizzo e numero civico della sede legale della Ditta emittente."),
              Seller, "IndirizzoDitta"),
        check(empty("ComuneDitta"),
              required(u"indicare il Comune in cui è ubicata la sede legale della Ditta emittente."), Seller,
              "ComuneDitta"),
        check(empty("CapDitta"),
              required(u"indicare il CAP del Comune in cui è ubicata la sede legale della Ditta emittente."),
              Seller, "CapDitta"),
        check(empty("ProvDitta"),
              required(u"indicare la provincia in cui è ubicata la sede legale della Ditta emittente."),
              Seller, "ProvDitta"),
        check(emptyWithOffice("NumeroREADitta"),
              requiredUnlessNoOffice(u"indicare il Numero REA della Ditta emittente"), Seller,
              "NumeroREADitta"),
        check(emptyWithOffice("StatoLiquidazioneDitta"),
              requiredUnlessNoOffice(u"indicare lo Stato di Liquidazione della Ditta emittente"), Seller,
              "StatoLiquidazioneDitta"),
        check(emptyWhile("DenominazioneCliente", Choice::BuyerByCompanyName),
              requiredUnlessUnticked(u"indicare la denominazione della Ditta del cliente"), Buyer,
              "DenominazioneCliente"),
        check(emptyWhile("CognomeCliente", Choice::BuyerBySurname),
              requiredUnlessUnticked(u"indicare cognome e nome del cliente"), Buyer, "CognomeCliente"),
        check(bothEmpty("IdCodiceCliente", "CodFiscCliente"),
              required(u"indicare la partita IVA e/o il codice fiscale del cliente."), Buyer,
              "IdCodiceCliente"),
        check(empty("PaeseCliente"),
              required(u"indicare il codice del Paese assegnante l'identificativo fiscale del cliente."),
              Buyer, "PaeseCliente"),
        check(emptyWhile("CodiceDest", Choice::DeliverByCode),
              requiredUnlessUnticked(u"indicare il Codice Destinatario del cliente"), Buyer, "CodiceDest"),
        check(emptyWhile("PecDest", Choice::DeliverByPec),
              requiredUnlessUnticked(u"indicare l'indirizzo della PEC del cliente"), Buyer, "PecDest"),
        check(empty("IndirizzoCliente"), required(u"indicare l'indirizzo e numero civico del cliente."),
              Buyer, "IndirizzoCliente"),
        check(empty("ComuneCliente"), required(u"indicare il Comune in cui risiede il cliente."), Buyer,
              "ComuneCliente"),
        check(empty("CapCliente"), required(u"indicare il CAP del Comune in cui risiede il cliente."), Buyer,
              "CapCliente"),
        check(empty("NazioneCliente"), required(u"indicare la nazione in cui risiede il cliente."), Buyer,
              "NazioneCliente"),
    };
    return checks;
}

std::span<const HeaderCheck> DocumentHeaderChecks()
{
    // Counted by position, so "Divisa" has to stay the fourth entry of the table.
    return HeaderChecks().first(4);
}

int ConfiguredRateLine(const InvoiceRow& row, const QStringList& rates)
{
    const auto rate = row.rate();
    return rate ? ConfiguredRateLine(*rate, rates) : -1;
}

int ConfiguredRateLine(const Decimal& rate, const QStringList& rates)
{
    // Returns before the search, so a zero rate gets no line even when a zero is among the
    // configured rates.
    if (rate.isZero()) return -1;
    // A configured text that is not a number gives an empty optional, which equals no rate: its
    // line is passed over but keeps its number. With "22,00", "10,00" and "4,00", a rate of 10
    // gives 1.
    for (int line = 0; line < rates.size(); ++line)
        if (Decimal::fromText(rates[line]) == rate) return line;
    return -1;
}

std::span<const RowCheck> RowChecks()
{
    using enum RowColumn;
    // Once the first two checks have passed, the rate is empty or a number and the natura is empty
    // or known, so the next three need only weigh them against each other and the configured
    // rates. With "22,00", "10,00" and "4,00" configured, an empty or zero rate without natura
    // stops at the third check, 22 with a natura at the fourth, and 21 without one at the fifth.
    static const std::vector<RowCheck> checks = {
        {[](const InvoiceRow& row, const QStringList&) {
             return !row.trimmed(PercIva).isEmpty() && !row.rate();
         },
         UnreadableNumberMessage(), PercIva},
        {[](const InvoiceRow& row, const QStringList&) {
             return hasNatura(row) && NaturaIndex(row.trimmed(Esenz)) < 0;
         },
         QStringLiteral("Attenzione: il codice della natura indicato non è valido."), Esenz},
        {[](const InvoiceRow& row, const QStringList&) { return rateIsEmptyOrZero(row) && !hasNatura(row); },
         required(
             u"indicare la natura della non imponibilità per i beni e servizi a cui non si applica l'IVA."),
         Esenz},
        {[](const InvoiceRow& row, const QStringList&) { return !rateIsEmptyOrZero(row) && hasNatura(row); },
         QStringLiteral("Attenzione: indicare l'aliquota IVA oppure la natura, non entrambe."), Esenz},
        {[](const InvoiceRow& row, const QStringList& rates) {
             return !rateIsEmptyOrZero(row) && ConfiguredRateLine(row, rates) < 0;
         },
         QStringLiteral("Attenzione: l'aliquota IVA indicata non è tra le aliquote impostate."), PercIva},
        {[](const InvoiceRow& row, const QStringList&) { return row.trimmed(DescBene).isEmpty(); },
         required(u"indicare la descrizione del bene o servizio fornito."), DescBene},
    };
    return checks;
}

bool CompletePecDelivery(InvoiceModel& model)
{
    const QString field = QStringLiteral("CodiceDest");
    // The last condition makes a second run return false, so a caller can tell a real change from
    // a code that was already in place.
    if (!model.choice(InvoiceChoice::DeliverByPec) || model.isEmpty(QStringLiteral("PecDest")) ||
        model.text(field) == PecAddressCode)
        return false;
    // Replaces whatever recipient code was there, not just an empty one.
    model.setText(field, PecAddressCode);
    return true;
}

std::optional<CheckFailure> CheckInvoice(InvoiceModel& model, const QStringList& rates)
{
    const auto checks = HeaderChecks();
    for (size_t i = 0; i < checks.size(); ++i) {
        const HeaderCheck& check = checks[i];
        // Header failures carry 0 where row failures carry the page of their row.
        if (check.fails(model)) return CheckFailure{check.message, check.section, 0, check.component};
        // `i` starts at 0, so this holds at i = 20, just after the "PecDest" check has passed. The
        // "CodiceDest" check comes one place earlier and so judges the code as it was before this
        // step. If a later check fails, the code written here stays in the model.
        if (static_cast<int>(i) + 1 == PecStepAfterCheck) CompletePecDelivery(model);
    }

    // Row 1 is demanded even when later rows are filled; the failure points at its quantity.
    if (!model.row(1).inUse())
        return CheckFailure{required(u"compilare la prima linea relativa ai beni e servizi forniti."),
                            InvoiceSection::Rows, 1, RowComponentName(RowColumn::Quant, 1)};

    // Rows are numbered from 1, and those not in use are passed over, so a gap after row 1 is no
    // failure. All checks run on one row before the next, so a mistake in row 2 is reported ahead
    // of one in row 3, whatever their places in the table.
    for (int number = 1; number <= InvoiceRowCount; ++number) {
        const InvoiceRow& row = model.row(number);
        if (!row.inUse()) continue;
        for (const RowCheck& check : RowChecks())
            if (check.fails(row, rates))
                return CheckFailure{check.message, InvoiceSection::Rows, RowPageOf(number),
                                    RowComponentName(check.focus, number)};
    }
    return std::nullopt;
}
