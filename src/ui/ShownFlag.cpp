#include "ShownFlag.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QVariant>

namespace {

constexpr char ShownFlagProperty[] = "brindelShownFlag";

// The flag a control holds, as its property. Without a comparison of its own: a property equal to
// the one it replaces is not set again, and two flags that show and write alike may still differ
// in the state they were read in.
struct HeldFlag
{
    StoredFlag flag;
};

void hold(QAbstractButton* control, const StoredFlag& flag)
{
    control->setProperty(ShownFlagProperty, QVariant::fromValue(HeldFlag{flag}));
}

void setState(QAbstractButton* control, bool on)
{
    if (control->isChecked() == on) return;
    if (on) {
        control->setChecked(true);
        return;
    }
    // The checked button of an exclusive group cannot be unchecked: the group lets it go for the
    // moment, and the buttons keep their keys and clicks.
    if (QButtonGroup* group = control->group(); group && group->exclusive()) {
        group->setExclusive(false);
        control->setChecked(false);
        group->setExclusive(true);
    } else if (!group && control->autoExclusive()) {
        control->setAutoExclusive(false);
        control->setChecked(false);
        control->setAutoExclusive(true);
    } else {
        control->setChecked(false);
    }
}

} // namespace

void ShowFlag(QAbstractButton* control, const StoredFlag& flag)
{
    setState(control, flag.isOn());
    hold(control, flag);
}

StoredFlag FlagShown(const QAbstractButton* control)
{
    const QVariant shown = control->property(ShownFlagProperty);
    StoredFlag flag = shown.isValid() ? shown.value<HeldFlag>().flag : StoredFlag();
    flag.set(control->isChecked());
    return flag;
}

void ForgetShownFlags(QWidget* window)
{
    for (QAbstractButton* control : window->findChildren<QAbstractButton*>())
        if (control->property(ShownFlagProperty).isValid())
            control->setProperty(ShownFlagProperty, QVariant());
}

void SettleShownFlags(QWidget* window)
{
    for (QAbstractButton* control : window->findChildren<QAbstractButton*>())
        if (control->property(ShownFlagProperty).isValid()) hold(control, FlagShown(control).written());
}
