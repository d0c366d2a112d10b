/*
 * Links widgets into a Tab order, taken directly or first looked up by name.
 */
#include "TabChain.h"

#include "InputTable.h"

#include <QAbstractButton>
#include <QWidget>

void SetTabChain(const std::vector<QWidget*>& chain)
{
    for (QWidget* component : chain)
        if (qobject_cast<QAbstractButton*>(component) && component->focusPolicy() == Qt::NoFocus)
            component->setFocusPolicy(Qt::TabFocus);
    // Goes front to back in pairs: A, B, C links A to B, then B to C; fewer than two link nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void SetTabChain(const QWidget* window, const QStringList& names)
{
    std::vector<QWidget*> chain;
    chain.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        chain.push_back(RequireComponent(window, name));
    SetTabChain(chain);
}
