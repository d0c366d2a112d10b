#include "YearField.h"

#include "KeyFilters.h"
#include "Platform.h"

#include <common/TextHelpers.h>

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// A year is always typed whole: the year field is full with four digits, so a caret left after
// the proposed or refused year would take no digit and "2025" typed over "2026" would leave 2026
// to be opened. Whenever the field takes the focus (the window shown, Tab, a click, back from the
// warning box or from another window) its whole text is selected. Not after its own context menu:
// a paste chosen there goes where the user left the caret.
class SelectYearOnFocus : public QObject
{
public:
    explicit SelectYearOnFocus(QLineEdit* edit) : QObject(edit), m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_edit->selectAll();
        return false;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

void SetupYearEdit(QLineEdit* edit, QWidget* enterTarget)
{
    InstallKeyFilter(edit, KeyFilterKind::Digit, enterTarget).setTypingLimit(4);
    new SelectYearOnFocus(edit);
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
    edit->setFocus();
    return false;
}
