#pragma once

#include <QString>

class QFont;
class QLineEdit;

// The forms of the codes a field holds at their full length, one character per place: 'A' a
// capital letter, '9' a digit, 'X' either, any other character itself. A field is sized from its
// form's widest value.
namespace FieldForm {
inline constexpr char TaxCode[] = "AAAAAA99A99A999A";         // codice fiscale, 16
inline constexpr char VatNumber[] = "99999999999";            // partita IVA, 11
inline constexpr char PostCode[] = "99999";                   // CAP, 5
inline constexpr char Province[] = "AA";                      // sigla della provincia, 2
inline constexpr char RecipientCode[] = "XXXXXXX";            // codice destinatario, 7
inline constexpr char SendingCounter[] = "XXXXX";             // progressivo invio, 5
inline constexpr char Iban[] = "AA99A9999999999XXXXXXXXXXXX"; // an Italian IBAN, 27
inline constexpr char MonthYear[] = "99/9999";                // a card's expiry
inline constexpr char Date[] = "99/99/9999";                  // a day
} // namespace FieldForm

// The widest value of `form` in `font`: each place the widest character it may hold. A form
// of n nines is the widest number of n digits.
QString WidestValue(const QFont& font, const QString& form);

// How an edit takes the width its whole value needs: as its least width, or as its only one (a
// column of numbered rows, each as wide as its values and no wider).
enum class FieldFit
{
    AtLeast,
    Exactly
};

// Makes `edit` at least as wide as it needs to show `value` whole in its own font, frame,
// margins and cursor included: such a value is never scrolled out at the left, whoever wrote it.
void FitWholeValue(QLineEdit* edit, const QString& value, FieldFit fit = FieldFit::AtLeast);
// The value `edit` was sized for by FitWholeValue; empty for an edit not sized for one.
QString WholeValueOf(const QLineEdit* edit);
// FitWholeValue for the widest value of `form` in the edit's font.
void FitWidestValue(QLineEdit* edit, const QString& form, FieldFit fit = FieldFit::AtLeast);
