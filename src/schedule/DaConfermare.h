#pragma once

#include <ui/ListWindow.h>

// The deadlines of the opened year that carry one value of a flag, listed as soon as the window
// shows, sorted, without a count; a double-click loads the deadline the line was built from into
// the schedule card. The three lists differ only by their test, caption and print title.
struct DeadlineFlagListSetup
{
    const char* caption;
    const char* printTitle;
    const FieldsEqual& listed;
};

class DeadlineFlagList : public ListWindow
{
public:
    DeadlineFlagList(const DeadlineFlagListSetup& setup, const QString& archivePath, QWidget* parent);
};

// Appointments awaiting confirmation.
class TfrmDaConfermare : public DeadlineFlagList
{
public:
    explicit TfrmDaConfermare(const QString& archivePath, QWidget* parent = nullptr);
};

// Payments still to make.
class TfrmConfermati : public DeadlineFlagList
{
public:
    explicit TfrmConfermati(const QString& archivePath, QWidget* parent = nullptr);
};

// Payments made.
class TfrmNonConfermati : public DeadlineFlagList
{
public:
    explicit TfrmNonConfermati(const QString& archivePath, QWidget* parent = nullptr);
};

// The card's list buttons: show the list over `caller`, then free it.
template <class List> void ShowDeadlineFlagList(QWidget* caller, const QString& archivePath)
{
    List window(archivePath, caller);
    window.showModal();
}
