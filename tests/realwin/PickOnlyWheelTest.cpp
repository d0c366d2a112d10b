/*
 * Turns the wheel over closed pick-only lists in four windows and compares the visible values and
 * the focus before and after. Each table row says how to open a window, which combos to try and,
 * where needed, how to bring one into view. The loop gives each window its own RealDesk, created
 * before the window is opened.
 */
#include "Editors.h"

#include <stock/MovementInterval.h>

namespace {

struct PickOnlyWindow
{
    const char* name;
    std::function<QWidget*()> open;
    std::vector<const char*> combos;
    // Left empty by rows whose combos show at once; the loop tests it before calling, as calling
    // an empty std::function throws.
    std::function<void(QWidget&, const QString&)> reveal = {}; // brings a combo into view
};

} // namespace

// A notch of the wheel over a pick-only list, up or down, changes nothing on the window and
// leaves the focus where it was.
TEST(PickOnlyCombos, TheWheelOverAClosedListChangesNothing)
{
    const PickOnlyWindow windows[] = {
        {"invoices",
         [] {
             QWidget* editor = EditorNamed("invoices").open();
             Fill(*editor, {{"txtEsenz01", "N2.1"}});
             return editor;
         },
         {"txtPercIva01", "RepEsigibilita01"},
         [](QWidget& editor, const QString& combo) {
             // "txtPercIva01" matches the prefix and shows section 3, "RepEsigibilita01" shows
             // section 4.
             static_cast<TfrmFattureXML&>(editor).ShowSection(combo.startsWith(u"txtPercIva") ? 3 : 4);
         }},
        {"articles", EditorNamed("articles").open, {"txtPercIva"}},
        {"schedule", EditorNamed("schedule").open, {"txtGiorno", "txtMese", "txtOreApp", "txtMinutiApp"}},
        {"interval",
         [] {
             QWidget* window = Register<TfrmMenuRiepilogoCarico>("frmMenuRiepilogoCarico");
             ShowOnDesktop(*window);
             return window;
         },
         {"txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine"}},
    };
    for (const PickOnlyWindow& entry : windows) {
        RealDesk desk;
        QWidget* window = entry.open();
        for (const char* name : entry.combos) {
            SCOPED_TRACE(std::string(entry.name) + " " + name);
            auto* combo = Child<QComboBox>(*window, QString::fromLatin1(name));
            // A list with no items could not change under the wheel, so the test would pass
            // without proving anything.
            ASSERT_GT(combo->count(), 0);
            if (entry.reveal) entry.reveal(*window, combo->objectName());
            ASSERT_TRUE(combo->isVisible());
            // Focus and values are recorded after the reveal, so what a change of section alters
            // is not blamed on the wheel.
            QWidget* focused = QApplication::focusWidget();
            const QStringList before = VisibleValues(*window);
            WheelNotch(combo, true);
            WheelNotch(combo, false);
            EXPECT_EQ(ChangedValues(before, VisibleValues(*window)), "");
            EXPECT_EQ(QApplication::focusWidget(), focused);
        }
    }
}
