#include "YearField.h"

#include "KeyFilters.h"
#include "Platform.h"

#include <common/TextHelpers.h>

#include <QLineEdit>

void SetupYearEdit(QLineEdit* edit, QWidget* enterTarget)
{
    edit->setMaxLength(4);
    InstallKeyFilter(edit, KeyFilterKind::Digit, enterTarget);
}

QString CurrentYearText()
{
    return QStringLiteral("%1").arg(platform().today().year(), 4, 10, QLatin1Char('0'));
}

bool IsFourDigitYear(const QString& text)
{
    // The edit takes digits only; a text the program wrote is held to the same rule.
    return text.size() == 4 && IsAllDigits(text);
}

QString YearWarningText()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

bool CheckYearEdit(QLineEdit* edit, const std::function<void()>& beforeWarning)
{
    if (IsFourDigitYear(edit->text())) return true;
    if (beforeWarning) beforeWarning();
    ShowWarningBox(YearWarningText());
    edit->setFocus();
    return false;
}
