/*
 * Keeps one list of named windows and one deferred creation function, both shared by the whole
 * program. A lookup runs the deferred creation first, then searches the list; teardown empties
 * both.
 */
#include "Forms.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace {
struct Entry
{
    QString name;
    // Becomes null when the window is destroyed elsewhere, so lookups skip it and clear() deletes
    // nothing for it.
    QPointer<QWidget> form;
};
std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}
std::function<void()>& pending()
{
    static std::function<void()> create;
    return create;
}
} // namespace

void Forms::add(const QString& name, QWidget* form)
{
    form->setObjectName(name);
    auto& list = entries();
    std::erase_if(list, [&](const Entry& entry) { return entry.name == name || entry.form.isNull(); });
    list.push_back({name, form});
}

QWidget* Forms::find(const QString& name)
{
    createPending();
    for (const Entry& entry : entries())
        if (entry.name == name && entry.form) return entry.form;
    return nullptr;
}

QStringList Forms::names()
{
    QStringList result;
    for (const Entry& entry : entries())
        result << entry.name;
    return result;
}

void Forms::setPending(std::function<void()> create)
{
    pending() = std::move(create);
}

void Forms::createPending()
{
    // Taken out before it runs: the windows it builds may ask for the ones built before them.
    if (std::function<void()> create = std::exchange(pending(), nullptr)) create();
}

void Forms::clear()
{
    // Dropped first, so a window's destructor that calls find() cannot build new windows during
    // the teardown.
    pending() = nullptr;
    auto& list = entries();
    while (!list.empty()) {
        delete list.back().form.data();
        list.pop_back();
    }
}
