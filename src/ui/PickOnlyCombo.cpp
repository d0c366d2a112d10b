/*
 * Sets up combos whose value comes from their list, and decides what text they keep on leaving.
 * SetupPickOnlyCombo fills and empties the combo, then hands PickOnlyExitText to its key filter as
 * the exit rule.
 */
#include "PickOnlyCombo.h"

#include "KeyFilters.h"

#include <common/MonthNames.h>
#include <common/TextHelpers.h>

#include <QComboBox>
#include <QLineEdit>

QString PickOnlyExitText(const QString& text, const QStringList& items, PickMatch match)
{
    const QString trimmed = TrimText(text);
    for (const QString& item : items) {
        const bool same =
            match == PickMatch::Exact ? trimmed == item : UpperAscii(trimmed) == UpperAscii(item);
        // Trimming and folding serve the comparison alone; the text goes back unchanged, spaces
        // included.
        if (same) return text;
    }
    return {};
}

void SetupPickOnlyCombo(QComboBox* combo, const QStringList& items, int maxLength, PickMatch match)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->clear();
    combo->addItems(items);
    // After addItems, because a combo selects its first item when an empty list is filled.
    ClearPickOnlyCombo(combo);
    KeyFilter::of(combo)
        .setTypingLimit(maxLength)
        .setKind(KeyFilterKind::ClearOnly)
        .setResetSelectionOnFocus(true)
        .setExitRule([items, match](const QString& text) { return PickOnlyExitText(text, items, match); });
}

namespace {

QComboBox* newCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

} // namespace

QComboBox* NewDayCombo(QWidget* parent, const QString& name)
{
    QComboBox* combo = newCombo(parent, name);
    SetupPickOnlyCombo(combo, DayItems(), 2, PickMatch::Exact);
    return combo;
}

QComboBox* NewMonthCombo(QWidget* parent, const QString& name)
{
    QComboBox* combo = newCombo(parent, name);
    SetupPickOnlyCombo(combo, MonthNames(), 9, PickMatch::FoldedCase);
    return combo;
}

void ClearPickOnlyCombo(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    // With the index already at -1, the line above changes nothing and a stray text would stay.
    combo->setEditText(QString());
}
