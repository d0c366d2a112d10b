#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <initializer_list>

class QComboBox;
class QWidget;

// Which of a window's fields the user changed since a given moment: typing, paste, drop and
// clearing in an edit, a choice from a combo's list, a click on a button, a picker's result.
// Texts the program puts in (a file read, a stored record, a default, a calculation) never count,
// so a window can write back only what the user changed. An entry may span several components
// (two radio buttons for one choice); a change of any of them marks the entry.
class UserEdits : public QObject
{
public:
    explicit UserEdits(QObject* parent);

    // Watches `components` as the next entry; returns its index, from 0 in the order added.
    int add(std::initializer_list<QWidget*> components);
    // Every entry unchanged from now on.
    void forget();
    // The flags of the entries, in the order they were added.
    QList<bool> edited() const { return m_edited; }

    // A text the user chose in a picker, written by the program into `component`: its watcher,
    // if any, counts it as the user's change.
    static void noteEdited(QWidget* component);

private:
    void watch(QWidget* component, int entry);
    void watchCombo(QComboBox* combo, int entry);
    void mark(int entry) { m_edited[entry] = true; }

    QList<bool> m_edited;
    // Per combo, its text when the user last came to it: Qt reports a text that names an item
    // as a choice from the list each time the combo's edit loses the focus.
    QHash<QComboBox*, QString> m_comboTexts;
};
