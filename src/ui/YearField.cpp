#include "YearField.h"

#include "KeyFilters.h"
#include "Platform.h"
#include "ProposedValue.h"

#include <common/TextHelpers.h>

#include <QLineEdit>

void SetupYearEdit(QLineEdit* edit, QWidget* enterTarget)
{
    InstallKeyFilter(edit, KeyFilterKind::Digit, enterTarget).setTypingLimit(4);
}

QString CurrentYearText()
{
    return QStringLiteral("%1").arg(platform().today().year(), 4, 10, QLatin1Char('0'));
}

bool CheckYearEdit(QLineEdit* edit, const std::function<void()>& beforeWarning)
{
    if (IsFourDigitYear(edit->text())) return true;
    if (beforeWarning) beforeWarning();
    ShowWarningBox(YearWarningText());
    // The field is full with four digits: the year typed next replaces the one refused.
    FocusRefused(edit);
    return false;
}
