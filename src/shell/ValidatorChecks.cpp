/*
 * Judges four kinds of number from their text alone, with no state kept between calls. Each
 * verdict function first tidies the text and turns away what it cannot judge, a wrong length or an
 * empty card number, with `completed` false. Otherwise it runs the matching check and wraps the
 * result in a message with `completed` true, whether the number passed or not. The checks work out
 * a check character, a check digit, a Luhn sum or a remainder modulo 97.
 */
#include "ValidatorChecks.h"

#include <common/TextHelpers.h>

#include <array>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

// QChar::isDigit would also accept digits of other scripts, whose code minus '0' is not a value
// from 0 to 9 and would spoil the arithmetic below.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool IsAsciiUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Values of the check-character rule of the codice fiscale for the characters at odd
// positions (1, 3, ... 15): digits 0-9 weigh as letters A-J.
constexpr std::array<int, 26> kOddLetterValue = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Needs a digit or an upper-case A-Z: another character would index outside the 26 entries, so
// CheckCodiceFiscale rules it out first. '1' and 'B' both read index 1 and weigh 0; 'K' reads
// index 10 and weighs 2.
int OddPositionValue(QChar c)
{
    return IsAsciiDigit(c) ? kOddLetterValue[c.unicode() - u'0'] : kOddLetterValue[c.unicode() - u'A'];
}

// At even positions a digit counts its value and a letter its place in the alphabet from 0.
int EvenPositionValue(QChar c)
{
    return IsAsciiDigit(c) ? c.unicode() - u'0' : c.unicode() - u'A';
}

// One row of the office table. The code is plain ASCII and is compared as Latin-1; the name is
// UTF-16 because of letters such as the one that ends Forlì.
struct VatOffice
{
    const char* code;
    const char16_t* name;
};

// Codes are unique but names are not: 101 and 120 both give "Bologna 2". The codes jump from 102
// to 120, so a code cannot serve as an index into the table.
constexpr VatOffice kVatOffices[] = {
    {"001", u"Torino"},
    {"002", u"Vercelli"},
    {"003", u"Novara"},
    {"004", u"Cuneo"},
    {"005", u"Asti"},
    {"006", u"Alessandria"},
    {"007", u"Aosta"},
    {"008", u"Imperia"},
    {"009", u"Savona"},
    {"010", u"Genova 1"},
    {"011", u"La Spezia"},
    {"012", u"Varese"},
    {"013", u"Como"},
    {"014", u"Sondrio"},
    {"015", u"Milano 1"},
    {"016", u"Bergamo"},
    {"017", u"Brescia 1"},
    {"018", u"Pavia"},
    {"019", u"Cremona"},
    {"020", u"Mantova"},
    {"021", u"Bolzano"},
    {"022", u"Trento"},
    {"023", u"Verona"},
    {"024", u"Vicenza"},
    {"025", u"Belluno"},
    {"026", u"Treviso"},
    {"027", u"Venezia"},
    {"028", u"Padova"},
    {"029", u"Rovigo"},
    {"030", u"Udine"},
    {"031", u"Gorizia"},
    {"032", u"Trieste"},
    {"033", u"Piacenza"},
    {"034", u"Parma"},
    {"035", u"Reggio Emilia"},
    {"036", u"Modena"},
    {"037", u"Bologna 1"},
    {"038", u"Ferrara"},
    {"039", u"Ravenna"},
    {"040", u"Forlì"},
    {"041", u"Pesaro"},
    {"042", u"Ancona"},
    {"043", u"Macerata"},
    {"044", u"Ascoli Piceno"},
    {"045", u"Massa Carrara"},
    {"046", u"Lucca"},
    {"047", u"Pistoia"},
    {"048", u"Firenze 1"},
    {"049", u"Livorno"},
    {"050", u"Pisa"},
    {"051", u"Arezzo"},
    {"052", u"Siena"},
    {"053", u"Grosseto"},
    {"054", u"Perugia"},
    {"055", u"Terni"},
    {"056", u"Viterbo"},
    {"057", u"Rieti"},
    {"058", u"Roma 1"},
    {"059", u"Latina"},
    {"060", u"Frosinone"},
    {"061", u"Caserta"},
    {"062", u"Benevento"},
    {"063", u"Napoli 1"},
    {"064", u"Avellino"},
    {"065", u"Salerno"},
    {"066", u"Aquila"},
    {"067", u"Teramo"},
    {"068", u"Pescara"},
    {"069", u"Chieti"},
    {"070", u"Campobasso"},
    {"071", u"Foggia"},
    {"072", u"Bari"},
    {"073", u"Taranto"},
    {"074", u"Brindisi"},
    {"075", u"Lecce"},
    {"076", u"Potenza"},
    {"077", u"Matera"},
    {"078", u"Cosenza"},
    {"079", u"Catanzaro"},
    {"080", u"Reggio Calabria"},
    {"081", u"Trapani"},
    {"082", u"Palermo"},
    {"083", u"Messina"},
    {"084", u"Agrigento"},
    {"085", u"Caltanissetta"},
    {"086", u"Enna"},
    {"087", u"Catania"},
    {"088", u"Ragusa"},
    {"089", u"Siracusa"},
    {"090", u"Sassari"},
    {"091", u"Nuoro"},
    {"092", u"Cagliari"},
    {"093", u"Pordenone"},
    {"094", u"Isernia"},
    {"095", u"Oristano"},
    {"096", u"Monza (Milano 2)"},
    {"097", u"Prato (Firenze 2)"},
    {"098", u"Brescia 2"},
    {"099", u"Chiavari (Genova 2)"},
    {"100", u"Roma 2"},
    {"101", u"Bologna 2"},
    {"102", u"Napoli 2"},
    {"120", u"Bologna 2"},
    {"121", u"Napoli 2"},
};

// The type follows the first digit kept; a 3 leaves the choice to the first two characters
// of the number as typed, so "3 4..." passes the check digit but names no type.
QString CardBrand(const QString& digits, const QString& text)
{
    if (digits.isEmpty()) return {};
    switch (digits.at(0).unicode()) {
    case u'3': {
        const QString pair = text.left(2);
        if (pair == u"30" || pair == u"36" || pair == u"38")
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (pair == u"34" || pair == u"37") return QStringLiteral("American Express");
        if (pair == u"31" || pair == u"33" || pair == u"35") return QStringLiteral("JCB");
        // Reached by 32 and 39, and by a number whose first two characters include a separator.
        return {};
    }
    case u'4':
        return QStringLiteral("Visa");
    case u'5':
        return QStringLiteral("MasterCard");
    case u'6':
        return QStringLiteral("Discover");
    default:
        return {};
    }
}

// ISO/IEC 7812-1: from the right, every second digit left of the check digit is doubled.
bool PassesLuhn(const QString& digits)
{
    // Without digits the sum would stay 0 and pass as a multiple of 10.
    if (digits.isEmpty()) return false;
    int sum = 0;
    bool doubled = false;
    // For 4111111111111111 the eight undoubled 1s give 8, the seven doubled 1s give 14 and the
    // leading 4 gives 8: the sum is 30 and the number passes.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).unicode() - u'0';
        if (doubled) {
            d *= 2;
            // Same as adding the two digits of the product: 7 doubled is 14, and 14 - 9 = 5 = 1 +
            // 4.
            if (d > 9) d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

} // namespace

bool CheckCodiceFiscale(const QString& code)
{
    // The length makes at(0) to at(15) valid, and the character test that follows protects the
    // weight table. Lower case is refused, so a caller has to convert the text first.
    if (code.size() != 16) return false;
    for (QChar c : code)
        if (!IsAsciiDigit(c) && !IsAsciiUpper(c)) return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code.at(i);
        // Positions count from 1, so index 0 is the first odd position.
        sum += (i % 2 == 0) ? OddPositionValue(c) : EvenPositionValue(c);
    }
    // The remainder, 0 to 25, picks a letter from A to Z: a sum of 46 leaves 20, which asks for U.
    // A digit in the last place therefore never matches.
    return code.at(15) == QChar(u'A' + sum % 26);
}

bool CheckPartitaIva(const QString& number)
{
    if (number.size() != 11 || !IsAllDigits(number)) return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = number.at(i).unicode() - u'0';
        // Index 0 is the first digit, so digits 1, 3, 5, 7 and 9 count as they are and the others
        // doubled. For 12345678903 the first group gives 25 and the second 4 + 8 + 3 + 7 + 0 = 22,
        // together 47.
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int twice = 2 * d;
            sum += twice > 9 ? twice - 9 : twice;
        }
    }
    // The check digit lifts the sum to a multiple of 10: 47 needs 3. The outer modulo turns the 10
    // that comes from a sum ending in 0 into 0.
    const int check = (10 - sum % 10) % 10;
    return number.at(10).unicode() - u'0' == check;
}

QString VatOfficeName(const QString& officeCode)
{
    for (const VatOffice& office : kVatOffices)
        if (officeCode == QLatin1String(office.code)) return QString::fromUtf16(office.name);
    return {};
}

CardCheck CheckCardNumber(const QString& text)
{
    // Only the first 20 characters are read: digits typed past them do not count.
    const QString trimmed = TrimText(text);
    QString digits;
    // Twenty characters leave room for 16 digits in groups of four with three separators, which
    // take 19.
    for (QChar c : trimmed.left(20))
        if (IsAsciiDigit(c)) digits += c;
    return {PassesLuhn(digits), CardBrand(digits, trimmed)};
}

int IbanRemainder(const QString& text)
{
    QString iban = UpperAscii(text);
    const qsizetype prefix = iban.indexOf(u"IBAN");
    if (prefix >= 0) iban.remove(prefix, 4);
    // The first four characters, country and check digits, go to the end before the division. A
    // text of up to four characters stays as it is, because mid(4) is then empty.
    iban = iban.mid(4) + iban.left(4);
    if (iban.isEmpty()) return 0;
    // Letters stand for 10 to 35; the remainder is carried digit by digit, which gives the
    // same result as dividing the whole number.
    int remainder = 0;
    // A letter adds two decimal digits, hence the factor 100: a remainder of 5 followed by A gives
    // 510, which leaves 25. The largest intermediate value is 96 * 100 + 35 = 9635, so int cannot
    // overflow.
    for (QChar c : iban) {
        if (IsAsciiDigit(c))
            remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
        else if (IsAsciiUpper(c))
            remainder = (remainder * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return 0;
    }
    return remainder;
}

bool CheckIban(const QString& text)
{
    QString compact = text;
    // Only plain spaces go: another separator, such as a hyphen, makes IbanRemainder return 0 and
    // the check fail.
    compact.remove(u' ');
    return IbanRemainder(compact) == 1;
}

ValidatorVerdict CodiceFiscaleVerdict(const QString& editText)
{
    const QString code = UpperAscii(editText);
    if (code.size() != 16)
        return {false,
                QStringLiteral(
                    "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."),
                false};
    if (CheckCodiceFiscale(code)) return {true, QStringLiteral("Il codice fiscale digitato è VALIDO."), true};
    return {false, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."), true};
}

ValidatorVerdict PartitaIvaVerdict(const QString& editText)
{
    const QString number = UpperAscii(editText);
    if (number.size() != 11)
        return {false,
                QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."),
                false};
    // The office is looked up only once the check digit fits: 12345670157 passes with a sum of 33
    // and check digit 7, and its characters 8 to 10, "015", name Milano 1.
    if (CheckPartitaIva(number))
        return {true,
                QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.") + kParagraph +
                    QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") +
                    VatOfficeName(MidText(editText, 8, 3)) + u'.',
                true};
    return {
        false,
        QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!") + kParagraph +
            QStringLiteral(
                "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."),
        true};
}

ValidatorVerdict CardNumberVerdict(const QString& editText)
{
    const QString number = TrimText(editText);
    // Card numbers have no fixed length here, so a short one still goes to the Luhn test and gets
    // a completed verdict.
    if (number.isEmpty())
        return {false,
                QStringLiteral(
                    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di "
                    "controllo."),
                false};
    const CardCheck card = CheckCardNumber(number);
    if (!card.valid)
        return {false,
                QStringLiteral("Attenzione: il numero digitato risulta ERRATO!") + kParagraph +
                    QStringLiteral(
                        "Non è quindi possibile fornire informazioni relative al tipo di carta di credito."),
                true};
    // A number can pass the Luhn test and still have no type, for example one that starts with 2.
    const QString type = card.brand.isEmpty()
                             ? QStringLiteral("La carta di credito è di tipo sconosciuto.")
                             : QStringLiteral("La carta di credito è del tipo ") + card.brand + u'.';
    return {true,
            QStringLiteral("Il numero di carta di credito ") + number + QStringLiteral(" risulta valido.") +
                kParagraph + type,
            true};
}

ValidatorVerdict IbanVerdict(const QString& editText)
{
    const QString iban = TrimText(editText);
    // An Italian IBAN has 27 characters. CheckIban itself tests no length, so this is the only
    // place that enforces it.
    if (iban.size() != 27)
        return {false,
                QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."),
                false};
    if (CheckIban(iban)) return {true, QStringLiteral("L'IBAN digitato è VALIDO."), true};
    return {false, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"), true};
}
