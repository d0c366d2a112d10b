#pragma once

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <functional>

class QAbstractItemView;
class QModelIndex;

// How long the program stands with no satellite shown before the memory of the lists, grids and
// pickers closed meanwhile goes back to the system: a list opened sooner takes its lines into the
// memory the last one left, instead of waiting for the system to hand it out again page by page.
inline constexpr int ListMemoryIdleMilliseconds = 5000;

// A window created for one task, shown modally and freed. When it serves several callers it
// learns which one from the routing token its caller writes into the hidden `lblMemory`, and
// delivers its result by writing into that caller's window.
// It has a fixed single border without title-bar buttons: the user leaves it through its own
// buttons. Its size is the client area it is given, or else what its layout needs.
// Every satellite that closes (a list, an export's or summary's grid, a picker: the windows that
// read an archive into lines or rows) has the memory it freed given back once the program has
// stood ListMemoryIdleMilliseconds with none shown.
class SatelliteDialog : public QDialog
{
public:
    explicit SatelliteDialog(QWidget* parent = nullptr);

    // The fixed size of the client area, in the normal state.
    void setClientSize(QSize size);
    // The whole screen instead (the summaries): no fixed size, maximised. Whichever of the two
    // comes last holds.
    void setMaximised();
    void setVisible(bool visible) override;

    // Where the window opens: centred on the window it opens over (the default), or on the
    // screen, its frame included.
    enum class Placement
    {
        OwnerCentre,
        ScreenCentre
    };
    void setPlacement(Placement placement) { m_placement = placement; }

    QLabel* lblMemory() const { return m_memory; }
    void setRoutingToken(const QString& token) { m_memory->setText(token); }
    // The token as the satellite reads it; most satellites trim it first.
    QString routingToken(bool trimmed = true) const;

    // Shows the dialog modally through the platform seam and returns its result.
    int showModal();

protected:
    // A window without a close box asks the window manager for none; one that draws it anyway
    // (or Alt+F4) leaves the window without a result, as its cancel button and Esc do.
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_memory;
    bool m_maximised = false;
    Placement m_placement = Placement::OwnerCentre;
};

// A double-click on the empty area of `list` (below its last line) closes `window` without a
// result, as the list windows' lines are chosen by double-click.
void CloseOnEmptyAreaDoubleClick(QAbstractItemView* list, QDialog* window);

// Enter (Return or keypad Enter) on the current line of `list` runs `choose` on it, as the click
// or double-click that loads or chooses a line does: a keyboard user reaches every line's record
// or value too. Without a current line Enter goes where it went before.
void ChooseLineOnEnter(QAbstractItemView* list, std::function<void(const QModelIndex&)> choose);

// Token -> writer of the result into the target window. Tokens compare case-sensitively.
template <class Result> class RoutingTable
{
public:
    using Writer = std::function<void(const Result&)>;

    RoutingTable& route(const QString& token, Writer writer)
    {
        m_writers.insert(token, std::move(writer));
        return *this;
    }
    bool contains(const QString& token) const { return m_writers.contains(token); }
    // false, and nothing written, for an unknown token.
    bool deliver(const QString& token, const Result& result) const
    {
        const auto it = m_writers.find(token);
        if (it == m_writers.end()) return false;
        it.value()(result);
        return true;
    }

private:
    QHash<QString, Writer> m_writers;
};
