#pragma once

#include <QDate>
#include <QString>

// The forms the receiving system accepts for the contents of an invoice file, as its schema and
// its own checks define them. Each test takes the element's content (after the value rules of
// XmlValues.h), except where it says it takes the field's text.

// Texts: which characters an element admits and how many.
enum class XmlCharacters
{
    BasicLatin,
    Latin1
};
struct XmlTextForm
{
    XmlCharacters characters;
    int minLength;
    int maxLength;
};
struct XmlTextFault
{
    enum Kind
    {
        None,
        Length,
        Character
    } kind = None;
    char32_t character = 0; // the first character refused, for Character (a whole code point)
};
// Control characters (tabs and line breaks included) are refused in every form: a pasted or
// archived text may hold them, and the receiving system would change or reject them.
XmlTextFault CheckXmlText(const QString& content, XmlTextForm form);
// C0 and C1 control characters, the ones CheckXmlText refuses whatever the form.
bool IsControlCharacter(char32_t c);

// Numbers, checked on the field's text (decimal comma): readable, and once written by XmlDecimal
// within the digits of the element's type. Rates also lie between 0 and 100.
enum class XmlNumberForm
{
    Rate,     // 0 to 100, up to 3 integer digits and 2 decimals
    Amount2,  // sign allowed, up to 11 integer digits and 2 decimals
    Amount8,  // sign allowed, up to 11 integer digits and 8 decimals
    Quantity, // no sign, up to 12 integer digits and 8 decimals
};
bool FitsXmlNumber(const QString& fieldText, XmlNumberForm form);

// A real date "dd/mm/yyyy" (one-digit day and month too) on or after 01/01/1970.
bool IsXmlDateText(const QString& fieldText);

bool IsCapCode(const QString& content);                // 5 digits
bool IsLetterCode(const QString& content, int length); // A-Z only, exactly `length` letters
bool IsRecipientCode(const QString& content);          // 7 characters A-Z, 0-9
bool IsPecAddress(const QString& content);             // the schema's address form, at most 256 characters
bool IsContactEmail(const QString& content);           // something@something.something, 7 to 256 characters
// A codice fiscale: 16 characters with their check character, or a company's 11-digit partita IVA.
bool IsTaxCode(const QString& content);
// An IBAN as the file carries it (blanks removed), valid by its check digits.
QString XmlIban(const QString& fieldText);
bool IsXmlIban(const QString& fieldText);
