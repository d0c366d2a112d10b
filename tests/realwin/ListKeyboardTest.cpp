#include "DesktopWalks.h"

#include <einvoice/CodeListPicker.h>
#include <einvoice/ImportaMagazzinoXML.h>
#include <registries/CustomerRecord.h>
#include <registries/TrovaClienti.h>
#include <stock/MovementPicker.h>
#include <support/TestFolder.h>
#include <ui/Forms.h>
#include <ui/ListWindow.h>
#include <warehouse/ArticleRecord.h>
#include <warehouse/Sottoscorta.h>

#include <common/AppContext.h>
#include <common/RecordFile.h>

#include <QAbstractItemView>
#include <QLabel>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void AppendRecord(const RecordLayout& layout, const QString& file,
                  std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record record(layout);
    for (const auto& [field, text] : fields)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    RecordFile(AppContext::filePath(file), layout.size()).append(record.bytes());
}

// A window standing in for the one a picker writes into: a plain edit per named component.
QWidget* TargetWindow(const char* form, std::initializer_list<const char*> edits)
{
    auto* window = new QWidget;
    for (const char* name : edits)
        (new QLineEdit(window))->setObjectName(QString::fromLatin1(name));
    Forms::add(QString::fromLatin1(form), window); // Forms owns it
    return window;
}

QString TextOf(const char* form, const char* component)
{
    return Child<QLineEdit>(*Forms::find(QString::fromLatin1(form)), QString::fromLatin1(component))->text();
}

// The line `row` is the current line and is drawn marked: most of it in the selection's colour
// (the style shades it a little), as the user tells the line the keys act on.
::testing::AssertionResult MarkedLine(QAbstractItemView& list, int row)
{
    if (list.currentIndex().row() != row)
        return ::testing::AssertionFailure()
               << "the current line is " << list.currentIndex().row() << ", not " << row;
    const QImage seen = list.viewport()->grab().toImage();
    const QRect line = list.visualRect(list.model()->index(row, 0)) & list.viewport()->rect();
    const QColor marked = list.palette().color(QPalette::Active, QPalette::Highlight);
    const auto nearMarked = [&](QColor pixel) {
        return std::abs(pixel.red() - marked.red()) + std::abs(pixel.green() - marked.green()) +
                   std::abs(pixel.blue() - marked.blue()) <
               40;
    };
    int inMarked = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (nearMarked(seen.pixelColor(x * seen.width() / list.viewport()->width(),
                                           y * seen.height() / list.viewport()->height())))
                ++inMarked;
    if (line.isEmpty() || inMarked * 2 < line.width() * line.height())
        return ::testing::AssertionFailure() << "line " << row << " is not drawn marked (" << inMarked
                                             << " of " << line.width() * line.height() << " pixels)";
    return ::testing::AssertionSuccess();
}

struct ListKeyboardCase
{
    const char* name;
    std::function<SatelliteDialog*()> make;
    // What the user does before the list is there (a search); nothing for a list shown at once.
    std::function<void(SatelliteDialog&)> fill;
    int tabsToList; // from the find text, as the window's Tab order has it
    // What Enter on the second line did, and what it should read; no check where Enter does not choose.
    std::function<QString(SatelliteDialog&)> chosen;
    QString expected;
};

// A keyboard user reaches the list with Tab, sees the current line marked and moved by the arrows,
// and takes it with Enter, in every kind of picker and list: the code lists, the searches, the
// article pickers (whose list comes first or last in Tab), the fixed lists.
TEST(ListKeyboard, TabReachesTheListWhoseMarkedLineTheArrowsMoveAndEnterTakes)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    AppendRecord(CustomerLayout(), CustomerFileName, {{"Cognome", "Bianchi"}, {"Nome", "Anna"}});
    AppendRecord(CustomerLayout(), CustomerFileName, {{"Cognome", "Verdi"}, {"Nome", "Luca"}});
    // Both at their minimum stock, so the list of articles running out holds them too.
    AppendRecord(ArticleLayout(), ArticleFileName,
                 {{"Codice", "A100"}, {"Descrizione", "Filtro"}, {"Giacenza", "0"}, {"Sottoscorta", "1"}});
    AppendRecord(ArticleLayout(), ArticleFileName,
                 {{"Codice", "B200"}, {"Descrizione", "Cinghia"}, {"Giacenza", "0"}, {"Sottoscorta", "1"}});
    TargetWindow("frmFattureXML", {"txtEsenz01", "txtPercIva01"});
    TargetWindow("frmScadenzario", {"txtPagatore"});
    const auto search = [](SatelliteDialog& window) { static_cast<ListWindow&>(window).btnCercaClick(); };
    const auto loadedCode = [](SatelliteDialog& window) {
        return Child<QLabel>(window, "lblCodice")->text();
    };

    const ListKeyboardCase cases[] = {
        {"nature picker",
         [] {
             auto* picker = new CodeListPicker(CodeListKind::Natura);
             picker->setRoutingToken(QStringLiteral("esenz01"));
             return picker;
         },
         nullptr, 1, [](SatelliteDialog&) { return TextOf("frmFattureXML", "txtEsenz01"); },
         QStringLiteral("N2.1")},
        {"customer search",
         [] {
             auto* window = new TfrmTrovaClienti;
             window->setRoutingToken(QStringLiteral("scadenzario"));
             return window;
         },
         search, 2, [](SatelliteDialog&) { return TextOf("frmScadenzario", "txtPagatore"); },
         QStringLiteral("Verdi Luca")},
        {"invoice row article picker", [] { return new TfrmImportaMagazzinoXML; }, search, 2, loadedCode,
         QStringLiteral("B200")},
        {"stock movement article picker", [] { return new TfrmImportaMagazzino; }, search, 7, loadedCode,
         QStringLiteral("B200")},
        {"articles running out", [] { return new TfrmSottoscorta; }, nullptr, 2, nullptr, {}},
    };
    for (const ListKeyboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SatelliteDialog> window(c.make());
        WalkModal(*window, [&] {
            if (c.fill) c.fill(*window);
            auto* list = Child<QAbstractItemView>(*window, "lstRecords");
            ASSERT_GE(list->model()->rowCount(), 2);
            ASSERT_EQ(QApplication::focusWidget(), Child(*window, "txtTrova"));
            int tabs = 0;
            while (QApplication::focusWidget() != list && tabs < 12) {
                RealKey("Tab");
                ++tabs;
            }
            ASSERT_EQ(QApplication::focusWidget(), list) << "Tab never reaches the list";
            EXPECT_EQ(tabs, c.tabsToList);
            EXPECT_TRUE(MarkedLine(*list, 0));
            RealKey("Down");
            EXPECT_TRUE(MarkedLine(*list, 1));
            RealKey("Up");
            EXPECT_TRUE(MarkedLine(*list, 0));
            RealKey("Down");
            if (!c.chosen) return;
            RealKey("Return");
            EXPECT_EQ(c.chosen(*window), c.expected);
        });
    }
    Forms::clear();
}

} // namespace
