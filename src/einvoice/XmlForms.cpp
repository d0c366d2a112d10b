/*
 * Tests whether invoice content fits the form its XML element takes, answering yes or no, or for
 * free text which fault was found. Most tests go through one helper that matches a whole string
 * against a pattern. The number, date and IBAN tests take the field's text and convert it first,
 * so they judge what would be written.
 */
#include "XmlForms.h"

#include "XmlValues.h"

#include <common/DateText.h>
#include <common/Decimal.h>
#include <shell/ValidatorChecks.h>

#include <QHash>
#include <QRegularExpression>

namespace {

// Each pattern is compiled once: the data check runs these on every field of every row, and
// compiling costs far more than matching.
bool matches(const QString& pattern, const QString& text)
{
    // One cache per thread needs no lock. Entries stay for the thread's life, so patterns must
    // come from a small set, never from user text.
    thread_local QHash<QString, QRegularExpression> compiled;
    auto expression = compiled.constFind(pattern);
    if (expression == compiled.constEnd())
        expression = compiled.insert(pattern, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    return expression->match(text).hasMatch();
}

} // namespace

bool IsControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

XmlTextFault CheckXmlText(const QString& content, XmlTextForm form)
{
    const char16_t limit = form.characters == XmlCharacters::BasicLatin ? 0x7F : 0xFF;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        // Surrogates lie above both limits, so they end up refused below.
        if (!IsControlCharacter(c.unicode()) && c.unicode() <= limit) continue;
        // A character beyond the basic plane is refused whole, never as half of its pair.
        const bool pair = c.isHighSurrogate() && i + 1 < content.size() && content.at(i + 1).isLowSurrogate();
        return {XmlTextFault::Character, pair ? QChar::surrogateToUcs4(c, content.at(i + 1)) : c.unicode()};
    }
    // Tested last, so a refused character is reported before a wrong length. Only characters up to
    // 0xFF get here, so size() counts whole characters.
    if (content.size() < form.minLength || content.size() > form.maxLength) return {XmlTextFault::Length, {}};
    return {};
}

bool FitsXmlNumber(const QString& fieldText, XmlNumberForm form)
{
    const std::optional<Decimal> value = Decimal::fromText(XmlText(fieldText));
    if (!value) return false;
    // At least two decimals are written and further ones kept: "5" gives "5.00", while "5,125"
    // gives "5.125", which fits Amount8 but not Rate or Amount2.
    const QString written = XmlDecimal(fieldText);
    switch (form) {
    case XmlNumberForm::Rate:
        // The pattern alone would let 999.99 through; having no sign, it also keeps out negatives.
        return matches(QStringLiteral("[0-9]{1,3}\\.[0-9]{2}"), written) && *value <= Decimal(100);
    case XmlNumberForm::Amount2:
        return matches(QStringLiteral("-?[0-9]{1,11}\\.[0-9]{2}"), written);
    case XmlNumberForm::Amount8:
        return matches(QStringLiteral("-?[0-9]{1,11}\\.[0-9]{2,8}"), written);
    case XmlNumberForm::Quantity:
        return matches(QStringLiteral("[0-9]{1,12}\\.[0-9]{2,8}"), written);
    }
    return false;
}

bool IsXmlDateText(const QString& fieldText)
{
    const QDate date = ParseDateText(XmlText(fieldText));
    return date.isValid() && date >= QDate(1970, 1, 1);
}

bool IsCapCode(const QString& content)
{
    return matches(QStringLiteral("[0-9]{5}"), content);
}

bool IsLetterCode(const QString& content, int length)
{
    return matches(QStringLiteral("[A-Z]{%1}").arg(length), content);
}

bool IsRecipientCode(const QString& content)
{
    return matches(QStringLiteral("[A-Z0-9]{7}"), content);
}

bool IsPecAddress(const QString& content)
{
    // The dot-atom form of both halves; the schema's quoted and bracketed forms are not offered,
    // since no mail provider hands such addresses out.
    static const QString atom = QStringLiteral("[!#-'*+/-9=?A-Z^-~\\-]+");
    const QString dotAtom = atom + QStringLiteral("(\\.") + atom + QStringLiteral(")*");
    return content.size() <= 256 && matches(dotAtom + QLatin1Char('@') + dotAtom, content);
}

bool IsContactEmail(const QString& content)
{
    // The pattern admits spaces and accented letters; CheckXmlText then refuses what is not Basic
    // Latin.
    return content.size() >= 7 && content.size() <= 256 && matches(QStringLiteral(".+@.+[.]+.+"), content) &&
           CheckXmlText(content, {XmlCharacters::BasicLatin, 7, 256}).kind == XmlTextFault::None;
}

bool IsTaxCode(const QString& content)
{
    // Length alone picks the check: anything but 16 characters, empty included, goes to
    // CheckPartitaIva.
    return content.size() == 16 ? CheckCodiceFiscale(content) : CheckPartitaIva(content);
}

QString XmlIban(const QString& fieldText)
{
    return XmlText(fieldText).remove(QLatin1Char(' '));
}

bool IsXmlIban(const QString& fieldText)
{
    const QString iban = XmlIban(fieldText);
    // 15 to 34 characters in all; the check digits are tested only once the shape fits.
    return matches(QStringLiteral("[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{11,30}"), iban) && CheckIban(iban);
}
