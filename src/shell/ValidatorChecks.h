#pragma once

#include <QString>

// The number checks behind the four validator windows. No widgets: each window hands the text
// of its edit to one of the verdict functions and shows what comes back.

// True for a 16-character codice fiscale (upper case, A-Z and 0-9 only) whose 16th character
// is the check character of the first 15.
bool CheckCodiceFiscale(const QString& code);

// True for 11 digits whose 11th is the check digit of the first ten.
bool CheckPartitaIva(const QString& number);
// The VAT office that issued a partita IVA, by its three-digit office code (digits 8 to 10);
// empty for a code without an office.
QString VatOfficeName(const QString& officeCode);

// A payment-card number: the Luhn test on the digits among the first 20 characters of the
// trimmed text (separators are skipped) and the card type from its first digit, or from its
// first two characters when that digit is 3; empty when the type is not recognised.
struct CardCheck
{
    bool valid = false;
    QString brand;
};
CardCheck CheckCardNumber(const QString& text);

// ISO 13616 MOD 97-10: the remainder of the rearranged IBAN, 0 when it holds a character
// that is neither a digit nor a letter.
int IbanRemainder(const QString& text);
// Spaces removed, then valid when the remainder is 1.
bool CheckIban(const QString& text);

// What a window says after its check button: an information box when `valid`, a warning
// otherwise; after a completed check the window closes, otherwise the focus returns to the edit.
struct ValidatorVerdict
{
    bool valid = false;
    QString message;
    bool completed = false;
};

ValidatorVerdict CodiceFiscaleVerdict(const QString& editText);
ValidatorVerdict PartitaIvaVerdict(const QString& editText);
ValidatorVerdict CardNumberVerdict(const QString& editText);
ValidatorVerdict IbanVerdict(const QString& editText);
