#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QWidget;

// Which of a window's settings the user changed since they were shown, so that a window writes
// back only those. An entry is changed when the user acted on it (typing, paste, drop and clearing
// in an edit, a choice from a combo's list, a click on a button, a picker's result) and it no
// longer shows what it showed when the settings were shown: an edit the user undid is no change.
// Texts the program puts in (a stored record, a default, a calculation) are never changes, however
// they differ from the settings. An entry may span several components (two radio buttons for one
// choice); an act on any of them counts for the entry.
class UserEdits : public QObject
{
public:
    explicit UserEdits(QObject* parent);

    // Watches `components` as the next entry; returns its index, from 0 in the order added.
    int add(std::initializer_list<QWidget*> components);
    // The settings were just put on screen: what every entry shows now is what the user's changes
    // are measured against, and nothing is changed yet.
    void settingsShown();
    // Per entry, in the order added: whether it holds a change of the user's.
    QList<bool> edited() const;

    // A text the user chose in a picker, written by the program into `component`: its watcher,
    // if any, counts it as the user's act.
    static void noteEdited(QWidget* component);

private:
    struct Entry
    {
        QList<QWidget*> components;
        QStringList shown; // each component's value when the settings were shown
        bool acted = false;
    };

    void watch(QWidget* component, int entry);
    void watchCombo(QComboBox* combo, int entry);
    void mark(int entry) { m_entries[entry].acted = true; }
    QStringList valuesOf(const Entry& entry) const;

    QList<Entry> m_entries;
    // Per combo, its text when the user last came to it: Qt reports a text that names an item
    // as a choice from the list each time the combo's edit loses the focus.
    QHash<QComboBox*, QString> m_comboTexts;
};
