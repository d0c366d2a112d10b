// Whatever the data check lets through must become a file the schema and the agency's sums
// accept. A seeded generator makes a few hundred invoices of every shape the editor can hold
// (pasted, picked and archived texts included); each either is refused with a warning on a
// field, or is written and held against the schema and the agency's arithmetic.

#include "AgencyArithmetic.h"
#include "SchemaCheck.h"
#include "XmlFixtures.h"

#include <einvoice/CodeLists.h>
#include <einvoice/DataCheck.h>
#include <einvoice/InvoiceXml.h>
#include <einvoice/NaturaCodes.h>
#include <einvoice/XmlForms.h>
#include <einvoice/XmlValues.h>
#include <shell/ValidatorChecks.h>

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <variant>

namespace {

// A fixed day handed to the check and used by the header rules, so results do not depend on the
// clock. An invoice dated 12/12/2026 is just in time and one dated 13/12/2026 is a day late.
const QDate Today(2026, 12, 12);

// The agency also redoes every row: PrezzoTotale is the unit price times the quantity less
// the discount, give or take a cent; Natura is there exactly when the rate is zero, and a TD21
// has no zero rate.
QStringList RowProblems(const QByteArray& document, const QString& documentType)
{
    QStringList problems;
    QXmlStreamReader reader(document);
    // Element name to text for the block being read. Nested elements land in the same flat map,
    // which is how the discount's Percentuale is found.
    std::map<QString, QString> fields;
    QString current;
    // The file writes a decimal point while Decimal reads a comma. The result is empty when the
    // text is not a number.
    auto number = [](const QString& text) {
        return Decimal::fromText(QString(text).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            current = reader.name().toString();
            // Emptied at the start of each block; otherwise a row without Natura or Percentuale
            // would inherit them from the row before.
            if (current == QLatin1String("DettaglioLinee") || current == QLatin1String("DatiRiepilogo"))
                fields.clear();
        } else if (reader.isCharacters()) {
            // Appended, because the reader may deliver the text of one element in several pieces.
            fields[current] += reader.text().toString();
        } else if (reader.isEndElement() && (reader.name() == QLatin1String("DettaglioLinee") ||
                                             reader.name() == QLatin1String("DatiRiepilogo"))) {
            const QString where = reader.name() == QLatin1String("DatiRiepilogo")
                                      ? QStringLiteral("summary line at ") + fields["AliquotaIVA"]
                                      : QStringLiteral("row ") + fields["NumeroLinea"];
            const auto rate = number(fields["AliquotaIVA"]);
            // Comparing the two booleans catches both faults at once: a zero rate with no Natura
            // (true == true) and a rate of 22.00 with Natura N4 (false == false).
            if (rate && rate->isZero() == fields["Natura"].isEmpty())
                problems << where + ": Natura \"" + fields["Natura"] + "\" at rate " + fields["AliquotaIVA"];
            // A summary block has no quantity or unit price, so the row arithmetic below does not
            // apply to it.
            if (reader.name() == QLatin1String("DatiRiepilogo")) continue;
            if (rate && rate->isZero() && documentType == u"TD21")
                problems << where + ": zero rate in a TD21";
            const auto quantity = number(fields["Quantita"]);
            const auto price = number(fields["PrezzoUnitario"]);
            const auto total = number(fields["PrezzoTotale"]);
            // A row without a discount has no Percentuale; 0 leaves the product unchanged.
            const auto discount = number(fields["Percentuale"].isEmpty() ? "0" : fields["Percentuale"]);
            // Each value is dereferenced below, so one that cannot be read is reported and ends
            // the work on this row.
            if (!quantity || !price || !total || !discount) {
                problems << where + ": a number cannot be read";
                continue;
            }
            // Price 10, quantity 2,5 and discount 10,5 give 25 x 89,5 / 100 = 22,375, so a
            // PrezzoTotale of 22.38 is half a cent off and accepted.
            const Decimal expected = *price * *quantity * (Decimal(100) - *discount) / Decimal(100);
            Decimal difference = *total - expected;
            if (difference.isNegative()) difference = -difference;
            // Strictly greater: a difference of exactly one cent still passes.
            if (difference > Decimal::fromTextOr("0,01"))
                problems << where + ": PrezzoTotale " + fields["PrezzoTotale"];
        }
    }
    return problems;
}

// The agency's rules on the header of a written file, read back from the file alone.
QStringList HeaderRuleProblems(const QByteArray& document)
{
    std::map<QString, QString> value; // path below the root -> text (the first, for repeated ones)
    for (const QString& line : ElementLines(document)) {
        // Splits at the first equals sign, so one inside the text stays part of the text.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // try_emplace does not overwrite, which is what keeps the first of several elements with
        // the same path.
        value.try_emplace(line.left(equals), line.mid(equals + 1));
    }
    // A missing element reads as an empty text, so the rules below test for absence with
    // isEmpty().
    auto at = [&](const char* path) {
        const auto found = value.find(QString::fromLatin1(path));
        return found == value.end() ? QString() : found->second;
    };
    const QString seller = "FatturaElettronicaHeader/CedentePrestatore/DatiAnagrafici/";
    const QString buyer = "FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/";
    // The temporary byte array lives until at() has returned, and at() gives back a QString of its
    // own, so nothing dangles.
    auto of = [&](const QString& party, const char* path) {
        return at((party + path).toLatin1().constData());
    };
    const QString type = at("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/TipoDocumento");
    const QString number = at("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Numero");
    // A missing or misshapen date gives an invalid QDate, which the date rule counts as broken.
    const QDate date = QDate::fromString(at("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Data"),
                                         QStringLiteral("yyyy-MM-dd"));
    const QString recipient = at("FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario");
    const QString pec = at("FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario");
    const QString sellerCountry = of(seller, "IdFiscaleIVA/IdPaese");
    const QString sellerVat = of(seller, "IdFiscaleIVA/IdCodice");
    const QString sellerCode = of(seller, "CodiceFiscale");
    const QString buyerCountry = of(buyer, "IdFiscaleIVA/IdPaese");
    const QString buyerVat = of(buyer, "IdFiscaleIVA/IdCodice");
    const QString buyerCode = of(buyer, "CodiceFiscale");
    auto isOneOf = [&](std::initializer_list<const char*> types) {
        for (const char* t : types)
            if (type == QLatin1String(t)) return true;
        return false;
    };

    QStringList problems;
    // The first argument states the violation, not the requirement: true means a problem is
    // recorded. All rules run, so one file can report several.
    auto rule = [&](bool broken, const char* what) {
        if (broken) problems << QString::fromLatin1(what);
    };
    // none_of is true for an empty range, so a missing number breaks this rule as well.
    rule(std::none_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }),
         "Numero without digit");
    rule(!date.isValid() || date > Today, "Data after today");
    rule(buyerVat.isEmpty() && buyerCode.isEmpty(), "buyer without identifier");
    rule(recipient == u"XXXXXXX" && (buyerVat.isEmpty() || buyerCountry == u"IT"),
         "XXXXXXX for a buyer without a foreign VAT number");
    rule(!pec.isEmpty() && recipient != u"0000000", "PECDestinatario with a recipient code");
    // One subject: the same VAT number, or a codice fiscale matching the other's identifiers.
    const bool same = (!buyerVat.isEmpty() && buyerCountry == sellerCountry && buyerVat == sellerVat) ||
                      (!buyerCode.isEmpty() && (buyerCode == sellerCode || buyerCode == sellerVat)) ||
                      (!buyerVat.isEmpty() && buyerCountry == u"IT" && buyerVat == sellerCode);
    // Together with the next rule this splits the types in three: these need two different
    // subjects, TD21 and TD27 need one and the same, and a type in neither list, such as TD04, may
    // have either.
    rule(same && isOneOf({"TD01", "TD02", "TD03", "TD06", "TD16", "TD17", "TD18", "TD19", "TD20", "TD24",
                          "TD25", "TD28"}),
         "seller and buyer one subject");
    rule(!same && isOneOf({"TD21", "TD27"}), "seller and buyer different subjects");
    // A codice fiscale alone satisfies the general rule on identifiers above, but not for these
    // types.
    rule(buyerVat.isEmpty() && isOneOf({"TD16", "TD17", "TD18", "TD19", "TD20", "TD22", "TD23", "TD28"}),
         "buyer without VAT number");
    rule(sellerCountry == u"IT" && isOneOf({"TD17", "TD18", "TD19", "TD28"}), "Italian seller");
    // An empty country means a buyer known by codice fiscale alone, which does not count as
    // foreign.
    rule(sellerCountry != u"IT" && buyerCountry != u"IT" && !buyerCountry.isEmpty(), "both foreign");
    // The check digit belongs to Italian numbers, so a foreign VAT number is not put to this test.
    rule(sellerCountry == u"IT" && !CheckPartitaIva(sellerVat), "seller's partita IVA");
    rule(!IsTaxCode(sellerCode), "seller's codice fiscale");
    rule(buyerCountry == u"IT" && !CheckPartitaIva(buyerVat), "buyer's partita IVA");
    // The code is optional for a buyer with a VAT number, so only one that is present is tested.
    rule(!buyerCode.isEmpty() && !IsTaxCode(buyerCode), "buyer's codice fiscale");
    rule(!IsTaxCode(at("FatturaElettronicaHeader/DatiTrasmissione/IdTrasmittente/IdCodice")),
         "transmitter's codice fiscale");
    // A party needs either a Denominazione or both Nome and Cognome; one of the two names alone is
    // a problem.
    for (const QString& party : {seller, buyer})
        rule(of(party, "Anagrafica/Denominazione").isEmpty() &&
                 (of(party, "Anagrafica/Nome").isEmpty() || of(party, "Anagrafica/Cognome").isEmpty()),
             "a person without Nome and Cognome");
    const QString iban = at("FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/IBAN");
    rule(!iban.isEmpty() && !CheckIban(iban), "IBAN");
    // The heading is added only when there is something below it, since the caller takes an empty
    // list to mean that no rule is broken.
    if (!problems.isEmpty())
        problems.prepend(QStringLiteral("agency rules broken (") + type + QStringLiteral("):"));
    return problems;
}

// The invariant itself: a passed check gives an accepted file; a refusal names a field.
// Returns what went wrong, empty when the invariant holds.
QString InvariantBroken(const InvoiceModel& model, const QStringList& rates, bool* passed = nullptr)
{
    const auto result = RunDataCheck(model, rates, Today);
    if (const auto* failure = std::get_if<CheckFailure>(&result)) {
        if (passed) *passed = false;
        // A refusal satisfies the invariant as long as it has the warning prefix and names a
        // component. Whether it is the right component is left to the caller.
        if (!failure->message.startsWith(QStringLiteral("Attenzione: ")) || failure->component.isEmpty())
            return QStringLiteral("refused without a warning on a field: ") + failure->message;
        // The same empty result as for an accepted file; only the passed flag tells the two apart.
        return {};
    }
    if (passed) *passed = true;
    const CheckedInvoice& checked = std::get<CheckedInvoice>(result);
    // Written from the checked model and not from the argument: the argument is const, so whatever
    // the check fills in or recomputes can be found only in its result.
    const InvoiceXml xml = WriteInvoiceXml(checked.model, checked.summary);
    QStringList problems;
    if (const QString errors = SchemaErrors(xml.bytes); !errors.isEmpty()) problems << errors;
    // The field holds the code with its description, as in "TD01 - Fattura", while RowProblems
    // compares against the bare code.
    const QString type = XmlCode(checked.model.text(QStringLiteral("TipoDocumento")), 4);
    problems << ArithmeticProblems(xml.bytes) << RowProblems(xml.bytes, type)
             << HeaderRuleProblems(xml.bytes);
    // The total shown to the user and the one behind the summary lines must be the same Decimal
    // value, with no tolerance of a cent.
    const Decimal summaryTotal = checked.summary.totalTaxable + checked.summary.totalTax;
    if (Decimal::fromText(checked.model.trimmed(TotFatturaField)) != summaryTotal)
        problems << QStringLiteral("the invoice total differs from the summary's");
    // Joining an empty list gives an empty text, the sign that the invariant holds.
    return problems.join(QLatin1Char('\n'));
}

// ---- Valid identifiers, made with their check characters ----

QString WithCheckDigit(const QString& ten)
{
    // Tries the ten digits until the application's own check accepts one: 0123456015 becomes
    // 01234560157. The arithmetic is not repeated here.
    for (char d = '0'; d <= '9'; ++d)
        if (CheckPartitaIva(ten + QLatin1Char(d))) return ten + QLatin1Char(d);
    return {};
}

QString WithCheckLetter(const QString& fifteen)
{
    // The same search over letters: RSSMRA85T10A562 gets S. The result is empty if no letter is
    // accepted.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (CheckCodiceFiscale(fifteen + QLatin1Char(c))) return fifteen + QLatin1Char(c);
    return {};
}

// ---- The generator ----

class Generator
{
public:
    // The seed decides the whole run, so with the same build a failing case can be repeated by its
    // index. Each draw advances the one shared engine; adding or removing a draw changes what
    // comes after it.
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Both ends are included. low must not exceed high: range(0, -1) would divide by zero.
    int range(int low, int high) { return low + static_cast<int>(m_random() % unsigned(high - low + 1)); }
    bool chance(int percent) { return range(1, 100) <= percent; }
    // Needs at least one item. The reference points into the argument, so with a temporary vector
    // the result has to be copied within the same expression, as the callers do.
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

    QString codeLine(CodeListKind kind)
    {
        // Gives the list's own line for a random entry, so any code in the list can turn up,
        // including those that the check refuses in combination with other fields.
        const CodeList& list = GetCodeList(kind);
        return list.line(
            list.entries[static_cast<size_t>(range(0, static_cast<int>(list.entries.size()) - 1))]);
    }

    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(char('0' + range(0, 9)));
        return text;
    }

    QString partitaIva() { return WithCheckDigit(digits(10)); }
    QString codiceFiscale()
    {
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QString code;
        for (int i = 0; i < 6; ++i)
            code += letters[range(0, 25)];
        // Six letters, then two digits, a letter, two digits, a letter and three digits: fifteen
        // characters before the check letter. They are random, so they spell no real name or birth
        // date.
        code += digits(2) + letters[range(0, 25)] + digits(2) + letters[range(0, 25)] + digits(3);
        return WithCheckLetter(code);
    }

    // A text the schema takes: plain, accented, with the characters XML must escape, or filled
    // to the capacity of its element.
    QString validText(const QString& base, int capacity)
    {
        // The two empty entries give plain texts a double share, 2 in 11. All the characters stay
        // within Latin-1, in contrast to the fragments of hostileText.
        static const std::vector<QString> extras = {
            "",
            "",
            " & Figli",
            " <srl>",
            " \"Il Faro\"",
            " d'Aosta",
            " Città Sù",
            " ß Ñ ÿ ©",
            QString::fromUtf16(u"\u00A0via"),
            " ]]> &amp;",
            "  ",
        };
        QString text = base + pick(extras);
        // One text in ten is replaced by exactly capacity characters. The accented letter takes
        // two bytes in UTF-8, so these cases also show that the limit counts characters and not
        // bytes.
        if (chance(10)) text = QString(capacity, QLatin1Char(chance(50) ? 'x' : u'\u00E0'));
        // Base and extra together may exceed the element, so the result is cut to stay valid.
        return text.left(capacity);
    }

    // A text pasted, picked or archived: it may hold what the file cannot carry.
    QString hostileText(const QString& base, int capacity)
    {
        // Characters beyond Latin-1, control characters and a noncharacter. The last two entries
        // do no harm in most places, so a text from here is not bound to be refused.
        static const std::vector<QString> fragments = {
            QString::fromUtf16(u"\u20AC"),
            QString::fromUtf16(u"\u2019"),
            QString::fromUtf16(u"\u2013"),
            "\t",
            "\n",
            "\r",
            QString(QChar(1)),
            QString(QChar(0x7F)),
            QString(QChar(0x85)),
            QString::fromUtf16(u"\U0001F600"),
            QString(QChar(0xFFFE)),
            "",
            " ",
        };
        // The position matters: white space at either end can be removed by trimming, but inside
        // the text it stays. Case 2 is clean in its characters and one too long.
        switch (range(0, 3)) {
        case 0:
            return base + pick(fragments);
        case 1:
            return pick(fragments) + base;
        case 2:
            return QString(capacity + 1, QLatin1Char('x'));
        default:
            return base.left(1) + pick(fragments) + base.mid(1);
        }
    }

    QString text(const QString& base, int capacity)
    {
        // The odds are low because an invoice holds many texts; higher ones would leave few
        // hostile invoices that get through to the writer.
        return m_hostile && chance(4) ? hostileText(base, capacity) : validText(base, capacity);
    }

    QString anyOf(std::vector<QString> valid, std::vector<QString> odd)
    {
        // An odd value is not always wrong: XXXXXXX is among the odd recipient codes, yet it suits
        // a foreign buyer. The generator therefore does not predict the outcome; InvariantBroken
        // judges it.
        return m_hostile && chance(6) ? pick(odd) : pick(valid);
    }

    QString amount()
    {
        // The odd amounts are a third decimal, twelve integer digits, a text, two commas, an
        // exponent and a signed zero.
        return anyOf({"2,00", "0", "100", "1234,5", "0,01", "-15,20", "99999999999,99"},
                     {"2,005", "123456789012", "abc", "1,2,3", "1e3", "-0"});
    }

    // An invoice, with its configured rates in rates(); a hostile one may hold what the file
    // cannot carry.
    InvoiceModel invoice(bool hostile);
    // Filled by invoice(), so read it after that call; the next invoice replaces the contents.
    const QStringList& rates() const { return m_rates; }

private:
    void row(InvoiceModel& model, int number, const QStringList& rates);

    std::mt19937 m_random;
    // Set at the start of invoice() and read by text(), anyOf() and row(), so it holds for the
    // whole invoice.
    bool m_hostile = false;
    bool m_large = false; // amounts near the capacity of the file's numbers
    QStringList m_rates;
};

void Generator::row(InvoiceModel& model, int number, const QStringList& rates)
{
    // A reference into the model: the assignments below change the invoice directly.
    InvoiceRow& r = model.row(number);
    using R = RowColumn;
    // An empty quantity is valid and counts as 1. Eight decimals are accepted, while the odd list
    // has a value with nine.
    r.text(R::Quant) = anyOf({"", "1", "2,5", "0,001", "12", "0", "1,23456789", "3,00"},
                             {"-1", "1234567890123", "0,000000001", "x", "1e-9", "1e12"});
    // Values valid one by one can still fail together: 60000000000 times a quantity of 12 is
    // 720000000000, twelve integer digits where the file takes eleven.
    r.text(R::PrezzoUni) = anyOf(
        {"", "10", "-5,50", "0,12345678", "99,99", "1,2345", "1000000", "0", "60000000000", "-60000000000"},
        {"123456789012", "0,123456789", "1.000,00", "--1", "1e11"});
    if (chance(30))
        r.text(R::PercSconto) =
            anyOf({"0", "100", "10,5", "33,33", "0,00", "100,00"}, {"150", "-5", "10,555", "1000", "x"});
    r.text(R::DescBene) = text(QStringLiteral("Articolo n. %1").arg(number), 250);
    // Six rows in ten carry a rate and the other four a nature, so both kinds of summary line come
    // up in most invoices.
    const int kind = range(0, 9);
    if (kind < 6) {
        // A configured rate as typed or picked: "22", "22,00", "22,0".
        const Decimal rate = Decimal::fromTextOr(rates[range(0, 2)]);
        // The index above stops at 2, so each rate set must have at least three entries.
        r.text(R::PercIva) = pick(std::vector<QString>{rate.toFixed(2), rate.toText(), rate.toFixed(1)});
    } else {
        // With a nature the rate may be left empty or written as zero; the three spellings must
        // lead to the same file.
        r.text(R::PercIva) = pick(std::vector<QString>{"", "0", "0,00"});
        r.text(R::Esenz) = NaturaCodes()[static_cast<size_t>(range(0, NaturaCount - 1))].code;
    }
    // Spoils a row that was well formed up to here, with one fault at a time.
    if (m_hostile && chance(5)) {
        switch (range(0, 5)) {
        case 0:
            // None of the rate sets in invoice() contains 21.
            r.text(R::PercIva) = "21";
            break;
        case 1:
            r.text(R::Esenz) = pick(std::vector<QString>{"n2.2", " N2.2 ", "N2", "N9"});
            break;
        case 2:
            r.text(R::PercIva) = "22,001";
            break;
        case 3:
            // A fault only beside a rate. On a row that already has a nature it merely puts
            // another one in its place.
            r.text(R::Esenz) = "N4";
            break;
        case 4:
            r.text(R::DescBene).clear();
            break;
        default:
            // A rate above one hundred, in no rate set either.
            r.text(R::PercIva) = "101";
            break;
        }
    }
    if (m_hostile && chance(3)) r.text(R::Imponibile) = "999"; // a ghost amount, recomputed
    // Runs last so that it overrides the values above. Quantity 1 and no discount keep each row at
    // eleven digits, while two rows of the same sign at one rate add up to 120000000000 and
    // overflow the summary line. Opposite signs can cancel out.
    if (m_large) {
        r.text(R::Quant) = "1";
        r.text(R::PrezzoUni) = chance(50) ? "60000000000" : "-60000000000";
        r.text(R::PercSconto).clear();
    }
}

InvoiceModel Generator::invoice(bool hostile)
{
    // Has to come before the first call of text() or anyOf(), which read it.
    m_hostile = hostile;
    m_large = chance(8);
    InvoiceModel m;
    auto set = [&m](const char* field, const QString& value) {
        m.setText(QString::fromLatin1(field), value);
    };
    using K = CodeListKind;

    set("TipoDocumento", chance(60) ? QStringLiteral("TD01 - Fattura") : codeLine(K::TipoDocumento));
    set("Numero",
        anyOf({"1", "17", "FT/2026/17", "A-12", "00017", "2026.1"}, {"FT", "17°", "1234567890123456789012"}));
    set("Data", anyOf({QStringLiteral("%1/%2/%3").arg(range(1, 28)).arg(range(1, 12)).arg(range(2019, 2025)),
                       "12/12/2026", "01/01/1970", "29/02/2024"},
                      {"13/12/2026", "31/02/2025", "2026-12-01", "01/01/1969", "1/1/26"}));
    set("Divisa", chance(80) ? QStringLiteral("EUR - Euro") : codeLine(K::Divisa));

    // The seller: a company or a person, always Italian.
    m.setChoice(InvoiceChoice::SellerByCompanyName, chance(60));
    set("DenominazioneDitta", text("Officina Rossi srl", 80));
    set("CognomeDitta", text("Rossi", 60));
    set("NomeDitta", anyOf({"Mario", "Maria Chiara", "", "José"}, {"", "Mario\t"}));
    // Drawn once and used again for the seller's codice fiscale, the transmitter and some odd
    // buyers. An odd buyer with this number makes the two parties one subject.
    const QString sellerVat = partitaIva();
    set("IdCodiceDitta", anyOf({sellerVat}, {"01234567890", "0123456789", "A1234567890"}));
    set("CodFiscDitta", anyOf({sellerVat, codiceFiscale()}, {"rssmra85t10a562s", "RSSMRA85T10A562T", "123"}));
    set("RegimeFiscaleDitta", codeLine(K::RegimeFiscale));
    set("IndirizzoDitta", text("Via Roma 1", 60));
    set("ComuneDitta", text("Agrigento", 60));
    set("CapDitta", anyOf({"92100", "00100"}, {"9210", "9210A", " 9210"}));
    set("ProvDitta", codeLine(K::Province));
    if (chance(50))
        set("TelefonoDitta", anyOf({"0922123456", "+39 0922 12", "12345"}, {"1234", "0922–123456"}));
    if (chance(50))
        set("EmailDitta", anyOf({"info@rossi.it", "a.b@c.de", "x_y@dominio.example.com"},
                                {"info@rossi", "info rossi@x.it", "città@rossi.it"}));
    // The register office fields come as a group: without the office none of them is set.
    if (chance(30)) {
        set("UfficioDitta", codeLine(K::Province));
        set("NumeroREADitta", anyOf({"AG-123456", "123"}, {"", "AG–1"}));
        if (chance(50)) set("CapitaleSociale", amount());
        if (chance(50)) set("SocioUnico", codeLine(K::SocioUnico));
        set("StatoLiquidazioneDitta", codeLine(K::StatoLiquidazione));
    }

    // The buyer: company or person, Italian or foreign, reached by code or by PEC.
    const bool company = chance(60);
    // Company name, surname and first name are all filled whichever is chosen, so the choice alone
    // has to decide which of them reach the file.
    m.setChoice(InvoiceChoice::BuyerByCompanyName, company);
    m.setChoice(InvoiceChoice::BuyerBySurname, !company);
    set("DenominazioneCliente", text("Bianchi & Figli <snc>", 80));
    set("CognomeCliente", text("D'Angelo", 60));
    set("NomeCliente", text("Anna", 60));
    const bool foreign = chance(25);
    if (foreign) {
        set("PaeseCliente", chance(50) ? QStringLiteral("DE - Germania") : codeLine(K::Paese));
        set("IdCodiceCliente", anyOf({"DE123456789", "123456789", "B12345678"}, {"", "DE 123–4"}));
        set("NazioneCliente", codeLine(K::Paese));
        set("CapCliente", "00000");
    } else {
        set("PaeseCliente", "IT - Italia");
        const QString vat = partitaIva();
        set("IdCodiceCliente", anyOf({vat, vat, ""}, {"12345678901", sellerVat}));
        // The VAT number is empty for about one Italian buyer in three; the codice fiscale is then
        // always set, or the invoice would be refused for having no identifier at all.
        if (chance(50) || m.isEmpty("IdCodiceCliente"))
            set("CodFiscCliente",
                anyOf({codiceFiscale(), vat}, {"RSSMRA85T10A562", "rssmra85t10a562s", sellerVat}));
        set("NazioneCliente", "IT - Italia");
        set("CapCliente", anyOf({"10138", "00010"}, {"1013", "ABCDE"}));
        if (chance(70)) set("ProvCliente", anyOf({"TO", "RM"}, {"T0", "to", "T"}));
    }
    const bool byCode = chance(50);
    m.setChoice(InvoiceChoice::DeliverByCode, byCode);
    m.setChoice(InvoiceChoice::DeliverByPec, !byCode);
    // Gives the PEC choice the same value as the code choice, so the invoice asks for both ways of
    // delivery or for neither.
    if (hostile && chance(5)) m.setChoice(InvoiceChoice::DeliverByPec, byCode);
    if (byCode)
        set("CodiceDest",
            anyOf({foreign ? QStringLiteral("XXXXXXX") : QStringLiteral("ABC1234"), "0000000", "M5UXCR1"},
                  {"ABC123", "abc1234", "XXXXXXX", "ABC-123"}));
    else
        set("PecDest", anyOf({"bianchi@pec.it", "a.b-c@pec.example.com", "x+y@legalmail.it"},
                             {"bianchi@@pec.it", "bianchi pec@pec.it", "città@pec.it", "@pec.it", "a@b"}));
    set("IndirizzoCliente", text("Corso Francia 20", 60));
    set("ComuneCliente", text("Torino", 60));

    // The rows, one to fifty, sometimes with gaps that are not in use.
    const std::vector<QStringList> rateSets = {
        TestRates(), {"22", "10", "5"}, {"22,00", "22", "4,00"}, {"4,00", "5,00", "100,00"}};
    // Kept in the member because the caller must check the invoice against the same rates. One of
    // the sets holds "22,00" and "22", the same rate written twice.
    m_rates = pick(rateSets);
    const QStringList& rates = m_rates;
    const int rows = chance(10) ? 50 : range(1, 8);
    // Row 1 is always filled, since the check demands it. Each later row has one chance in ten of
    // being skipped, which leaves the gaps.
    for (int number = 1; number <= rows; ++number)
        if (number == 1 || !chance(10)) row(m, number, rates);

    // The summary's texts and the other data.
    for (int line = 1; line <= 3; ++line) {
        if (chance(40)) m.setText(ChargeabilityField(line), ChargeabilityLines()[range(0, 2)]);
        if (chance(30)) m.setText(RateReferenceField(line), text("Art. 1 DPR 633/72", 100));
    }
    for (int n = 0; n < NaturaCount; ++n)
        if (chance(30)) m.setText(NaturaReferenceField(n), text("Art. 15 DPR 633/72", 100));
    if (chance(40)) set("Causale", text("Fornitura & posa <urgente>", 200));
    if (chance(40)) set("ImportoBollo", anyOf({"2,00", "2"}, {"2,005", "due"}));
    // The payment data come as a group for half of the invoices. Otherwise a hostile invoice may
    // be left with an IBAN and no payment around it.
    if (chance(50)) {
        set("CondizioniPagamento", codeLine(K::CondizioniPagamento));
        set("ModalitaPagamento", codeLine(K::ModalitaPagamento));
        set("ImportoPagamento", amount());
        if (chance(50)) set("Beneficiario", text("Officina Rossi srl", 200));
        if (chance(60))
            set("IBAN", anyOf({"IT60X0542811101000000123456", "GB82WEST12345698765432",
                               "IT60 X054 2811 1010 0000 0123 456", "DE89370400440532013000"},
                              {"IT60X0542811101000000123457", "IT60X05428", "it60x0542811101000000123456"}));
    } else if (hostile && chance(5)) {
        set("IBAN", "IT60X0542811101000000123456");
    }
    // Number and date are drawn apart, so a hostile invoice can have one without the other.
    if (chance(20)) {
        set("NumeroDDT", anyOf({"DDT 7", "7/2026"}, {"", "DDT–7"}));
        set("DataDDT", anyOf({"04/03/2021"}, {"", "31/04/2021"}));
    }
    m.setText(CodFiscTraField, anyOf({sellerVat, codiceFiscale()}, {"0123456789", "rssmra85t10a562s"}));
    // The valid values have five letters or digits; the odd ones are too short, too long or
    // contain a slash.
    m.setText(ProgressivoField, anyOf({"00017", "A1B2C", "ZZZZZ"}, {"0017", "17/01", "000017"}));
    return m;
}

TEST(InvoiceFileAudit, EveryInvoiceThatPassesTheCheckGivesAnAcceptedFile)
{
    Generator generator(20261212);
    int passed = 0;
    int refused = 0;
    constexpr int Cases = 400;
    for (int index = 0; index < Cases; ++index) {
        // Indexes divisible by three give a clean invoice: 134 of the 400, with 266 hostile ones.
        const InvoiceModel model = generator.invoice(index % 3 != 0);
        bool ok = false;
        // rates() is read in a separate statement after invoice(), when it belongs to this model.
        const QString broken = InvariantBroken(model, generator.rates(), &ok);
        // EXPECT lets the loop go on, so one run lists all the broken cases.
        EXPECT_EQ(broken, "") << "generated case " << index;
        (ok ? passed : refused) += 1;
    }
    // The generator must keep reaching the writer, and the check must keep refusing.
    EXPECT_GT(passed, Cases / 5);
    // Each outcome needs more than 80 of the 400 cases. Without these bounds a check that refused
    // every invoice would satisfy the invariant and no file would ever be tested.
    EXPECT_GT(refused, Cases / 5);
}

// Hand-made invoices: the valid ones must pass and give an accepted file; the faults the
// generator found, shrunk, must be refused on their field.
using Edit = std::function<void(InvoiceModel&)>;

Edit set(const char* field, const QString& value)
{
    // Captures by value: the text is copied, but for the field only the pointer, so it has to be a
    // literal.
    return [=](InvoiceModel& m) { m.setText(QString::fromLatin1(field), value); };
}
Edit all(std::initializer_list<Edit> edits)
{
    // Copied into a vector because the elements of an initializer_list are gone once the calling
    // expression ends, while the edit runs later. The edits run in the order given, so a later one
    // can fill what an earlier one emptied.
    return [list = std::vector<Edit>(edits)](InvoiceModel& m) {
        for (const Edit& edit : list)
            edit(m);
    };
}
Edit rows(int first, int last, const char* quantity, const char* price, const char* rate, const char* natura)
{
    return [=](InvoiceModel& m) {
        // Both bounds are included. With empty texts, as in rows(1, 4, "", "", "", ""), the same
        // function takes rows out of use.
        for (int number = first; number <= last; ++number) {
            SetRow(m, number, quantity, price, rate, natura);
            // SetRow is given no discount, so one already on the row would otherwise change the
            // amounts a case counts on.
            m.row(number).text(RowColumn::PercSconto).clear();
        }
    };
}
Edit noPayment()
{
    // The five fields are emptied together, so a case that changes the amounts keeps no payment of
    // the former total and no IBAN without its payment.
    return all({set("CondizioniPagamento", ""), set("ModalitaPagamento", ""), set("ImportoPagamento", ""),
                set("Beneficiario", ""), set("IBAN", "")});
}
QString filled(int length, char16_t c)
{
    return QString(length, QChar(c));
}

TEST(InvoiceFileAudit, HandMadeInvoicesPassOrAreRefusedOnTheirField)
{
    using R = RowColumn;
    struct Case
    {
        const char* what;
        Edit edit;
        QString refusedOn; // empty: the invoice must pass
    };
    const QString hostile = QStringLiteral("Rossi & Figli <srl> \"l'àèìòù\" ß ÿ");
    // In the case at the capacity of the numbers, the rows at 22,00 add up to -18032786885,24 with
    // a tax of -3967213114,75. With the nature row of 99999999999,99 the total is 78000000000,00,
    // so rows, lines and total all fit in eleven digits.
    const Case cases[] = {
        {"the complete invoice", [](InvoiceModel&) {}, {}},
        {"a person by code, with every character XML escapes",
         all({[](InvoiceModel& m) {
                  m.setChoice(InvoiceChoice::BuyerByCompanyName, false);
                  m.setChoice(InvoiceChoice::BuyerBySurname, true);
                  m.setChoice(InvoiceChoice::DeliverByCode, true);
                  m.setChoice(InvoiceChoice::DeliverByPec, false);
                  // The sequence ]]> may not appear as it is in XML text, so the writer has to
                  // escape its last character.
                  m.row(1).text(R::DescBene) = QStringLiteral("Tubo 1/2\" <>&'\"]]>");
              },
              set("CognomeCliente", "D'Angelo & C."), set("NomeCliente", "José <Anna>"),
              set("CodiceDest", "ABC1234"), set("IndirizzoCliente", hostile), set("ComuneCliente", hostile),
              set("Causale", hostile), set("DenominazioneDitta", hostile), noPayment()}),
         {}},
        {"fifty rows over three rates and every nature, discounts of 0 and 100, negative prices",
         [](InvoiceModel& m) {
             for (int number = 1; number <= InvoiceRowCount; ++number) {
                 // Values 0 to 20 pick a nature and 21 to 23 a rate. Row 21 takes the first rate
                 // and row 24 starts again with the first nature, so fifty rows go round twice and
                 // each value occurs at least twice.
                 const int k = number % 24;
                 // Every fifth row has no quantity and every seventh a negative price; row 35 has
                 // both. The others give 1,5 x 12,345 = 18,5175, which has to be rounded to cents.
                 SetRow(m, number, number % 5 == 0 ? "" : "1,5", number % 7 == 0 ? "-3,3333" : "12,345",
                        k < 21 ? "" : TestRates()[k - 21],
                        k < 21 ? NaturaCodes()[size_t(k)].code : QString());
                 // Row 1 gets a discount of 100 and a total of zero, row 2 none at all, row 3 an
                 // explicit 0, and so on in threes.
                 m.row(number).text(R::PercSconto) = number % 3 == 0 ? "0" : number % 3 == 1 ? "100" : "";
             }
             noPayment()(m);
         },
         {}},
        {"a foreign buyer by XXXXXXX without province",
         all({set("PaeseCliente", "FR - Francia"), set("IdCodiceCliente", "FR12345678901"),
              set("NazioneCliente", "FR - Francia"), set("CapCliente", "00000"), set("ProvCliente", ""),
              set("CodiceDest", "XXXXXXX"),
              [](InvoiceModel& m) {
                  m.setChoice(InvoiceChoice::DeliverByCode, true);
                  m.setChoice(InvoiceChoice::DeliverByPec, false);
              }}),
         {}},
        {"texts filled to the capacity of their elements",
         all({set("DenominazioneCliente", filled(80, u'\u00E8')), set("IndirizzoCliente", filled(60, u'&')),
              set("Causale", filled(200, u'<')), set("Beneficiario", filled(200, u'\u00FF')),
              set("RepRife0N22", filled(100, u'"')), set("NumeroDDT", filled(20, u'7')),
              set("DataDDT", "04/03/2021"),
              [](InvoiceModel& m) { m.row(2).text(R::DescBene) = filled(250, u'\u00A9'); }}),
         {}},
        {"a seller by surname with register office, capital and sole shareholder",
         all({[](InvoiceModel& m) { m.setChoice(InvoiceChoice::SellerBySurname, true); },
              set("CognomeDitta", "Rossi"), set("NomeDitta", "Mario"), set("UfficioDitta", "AG - Agrigento"),
              set("NumeroREADitta", "AG-123456"), set("CapitaleSociale", "10000"),
              set("SocioUnico", "SU - socio unico"),
              set("StatoLiquidazioneDitta", "LN - Non in liquidazione")}),
         {}},
        {"an IBAN written in groups", set("IBAN", "IT60 X054 2811 1010 0000 0123 456"), {}},
        {"a self-consumption to oneself",
         all({set("TipoDocumento", "TD27 - Autoconsumo"), set("IdCodiceCliente", "01234560157")}),
         {}},
        {"amounts at the capacity of the file's numbers",
         all({rows(1, 4, "", "", "", ""), rows(1, 1, "1", "99999999999,99", "", "N2.2"),
              rows(2, 2, "1", "-99999999999,99", "22,00", ""), rows(3, 3, "1", "81967213114,75", "22,00", ""),
              noPayment()}),
         {}},
        // A sole trader's personal codice fiscale beside the partita IVA: a buyer with that
        // partita IVA as codice fiscale is the seller.
        {"an invoice to oneself, known by the seller's partita IVA as codice fiscale",
         all({set("CodFiscDitta", "RSSMRA85T10A562S"), set("CodFiscCliente", "01234560157")}),
         "txtIdCodiceCliente"},
        // Two rows near the limit at one rate and two below zero at a nature: every row and the
        // invoice total fit, the summary lines do not. The refusal shows the line's heaviest row
        // (the first of equal ones), where its amount is made.
        {"a summary line beyond eleven integer digits",
         all({rows(1, 4, "", "", "", ""), rows(1, 2, "1", "60000000000", "22,00", ""),
              rows(3, 4, "1", "-60000000000", "", "N2.2"), noPayment()}),
         "txtPrezzoUni01"},
        {"a nature line beyond eleven integer digits",
         all({rows(1, 4, "", "", "", ""), rows(1, 2, "1", "-60000000000", "", "N2.2"),
              rows(3, 4, "1", "60000000000", "", "N4"), noPayment()}),
         "txtPrezzoUni01"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to each failure reported in this pass of the loop.
        SCOPED_TRACE(c.what);
        InvoiceModel model = CompleteInvoice();
        c.edit(model);
        bool passed = false;
        // Must hold for the refused cases too: a refusal without a proper warning fails here,
        // before the field is compared.
        EXPECT_EQ(InvariantBroken(model, TestRates(), &passed), "");
        if (c.refusedOn.isEmpty()) {
            EXPECT_TRUE(passed);
            if (!passed) {
                // InvariantBroken does not hand back the failure, so the check runs again to show
                // why a valid invoice was refused. The model is unchanged, and passed being false
                // means that the result holds a CheckFailure.
                const auto result = RunDataCheck(model, TestRates(), Today);
                ADD_FAILURE() << std::get<CheckFailure>(result).message.toStdString();
            }
        } else if (passed) {
            ADD_FAILURE() << "passed";
        } else {
            const auto result = RunDataCheck(model, TestRates(), Today);
            const CheckFailure& failure = std::get<CheckFailure>(result);
            // This is the exact field, which the generated cases cannot foresee; for them it is
            // enough that some field is named.
            EXPECT_EQ(failure.component, c.refusedOn);
            EXPECT_TRUE(failure.message.startsWith("Attenzione: ")) << failure.message.toStdString();
        }
    }
}

} // namespace
