#include "DesktopWalks.h"
#include "Editors.h"
#include "ImportDesk.h"

#include <documents/DocumentSettings.h>
#include <documents/Numerazione.h>
#include <einvoice/AliquoteIva.h>
#include <einvoice/FattureXMLModel.h>
#include <einvoice/MenuRiepCosti.h>
#include <einvoice/NumerazioneXML.h>
#include <einvoice/Statistiche.h>
#include <schedule/DeadlineRecord.h>
#include <stock/MovementInterval.h>
#include <ui/ExportWindow.h>
#include <ui/FirstNumberDialog.h>
#include <ui/LineList.h>

#include <support/DatedExport.h>

#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/VatRates.h>
#include <common/YearFile.h>

#include <QLabel>
#include <functional>
#include <memory>

// A fast typist over the fields that open holding a value the program proposed: the field is
// given its focus by Tab or by a real click before the value, or clicked into as it has the focus
// since its window opened; the new value is typed at once, and what the window opens, stores or
// uses is the value typed.

namespace {

enum class Reach
{
    Tab,
    Click,
    ClickWithFocus // a click into the field that has had the focus since its window opened
};
const Reach Reaches[] = {Reach::Tab, Reach::Click, Reach::ClickWithFocus};

const char* NameOf(Reach reach)
{
    switch (reach) {
    case Reach::Tab:
        return "by Tab";
    case Reach::Click:
        return "by a click";
    case Reach::ClickWithFocus:
        return "by a click into it as it has the focus";
    }
    return "";
}

// Takes the focus away from `edit` (Shift+Tab) and gives it back as `reach` says, or clicks after
// its text as it keeps the focus.
void GiveFocus(QLineEdit* edit, Reach reach)
{
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000)) << "the field has no focus";
    if (reach == Reach::ClickWithFocus) {
        ClickIntoEdit(edit, TextEnd::After);
        return;
    }
    QTest::keyClick(edit, Qt::Key_Backtab);
    ASSERT_FALSE(edit->hasFocus());
    if (reach == Reach::Tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else
        ClickIntoEdit(edit, TextEnd::Before);
    ASSERT_TRUE(edit->hasFocus());
}

struct YearWindow
{
    const char* name;
    std::function<QWidget*()> show; // registered as at start-up and shown on the desktop
    // What Enter, Enter opened after "2025" was typed, checked on the window.
    std::function<void(QWidget& window)> opened;
};

template <class Menu, class Editor>
YearWindow MenuCase(const char* name, const char* menuName, const char* editorName, QString extension)
{
    return {name,
            [=] {
                Forms::add(QString::fromLatin1(editorName), new Editor);
                auto* menu = new Menu;
                Forms::add(QString::fromLatin1(menuName), menu);
                ShowOnDesktop(*menu);
                return menu;
            },
            [=](QWidget&) {
                QWidget* editor = Forms::find(QString::fromLatin1(editorName));
                WaitActive(*editor);
                EXPECT_EQ(Child<QLabel>(*editor, QStringLiteral("lblFile"))->text(),
                          YearFilePath(QStringLiteral("2025"), extension));
                editor->hide();
            }};
}

template <class Window> QWidget* ShowRegistered(const char* name)
{
    auto* window = new Window;
    Forms::add(QString::fromLatin1(name), window);
    ShowOnDesktop(*window);
    return window;
}

const std::vector<YearWindow>& YearWindows()
{
    static const std::vector<YearWindow> windows{
        MenuCase<TfrmMenuPreventivi, TfrmPreventivi>("quotes", "frmMenuPreventivi", "frmPreventivi",
                                                     KindSetup(DocumentKind::Quote).extension),
        MenuCase<TfrmMenuDDT, TfrmDDT>("ddt", "frmMenuDDT", "frmDDT", KindSetup(DocumentKind::Ddt).extension),
        MenuCase<TfrmMenuCarico, TfrmCarichi>("loads", "frmMenuCarico", "frmCarichi",
                                              MovementKindOf(MovementKind::Load).extension()),
        MenuCase<TfrmMenuScarico, TfrmScarichi>("unloads", "frmMenuScarico", "frmScarichi",
                                                MovementKindOf(MovementKind::Unload).extension()),
        {"schedule", [] { return ShowRegistered<TfrmScadenzario>("frmScadenzario"); },
         [](QWidget& window) {
             EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblFile"))->text(),
                       ScheduleFilePath(QStringLiteral("2025")));
         }},
        {"income chart", [] { return ShowRegistered<TfrmStatistiche>("frmStatistiche"); },
         [](QWidget& window) {
             EXPECT_TRUE(Child<QLabel>(window, QStringLiteral("lblTitolo"))
                             ->text()
                             .endsWith(QStringLiteral(" 2025.")));
         }},
        // The interval windows: the year typed is the year of both ends of the period.
        {"income summary", [] { return ShowRegistered<TfrmMenuRiepCosti>("frmMenuRiepCosti"); },
         [](QWidget& window) {
             EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblAnnoInizio"))->text(),
                       QStringLiteral("2025"));
             EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblAnnoFine"))->text(), QStringLiteral("2025"));
         }},
        {"load summary", [] { return ShowRegistered<TfrmMenuRiepilogoCarico>("frmMenuRiepilogoCarico"); },
         [](QWidget& window) {
             EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblAnnoInizio"))->text(),
                       QStringLiteral("2025"));
         }},
    };
    return windows;
}

} // namespace

// The window shows the current year (2026); the user moves to the year by Tab or with a click
// before it, types "2025" at once, Enter, Enter: the year opened is 2025.
TEST(TypedOver, AYearTypedAfterTabOrAClickIsTheYearOpened)
{
    for (const YearWindow& c : YearWindows())
        for (const Reach reach : Reaches) {
            SCOPED_TRACE(std::string(c.name) + " " + NameOf(reach));
            RealDesk desk;
            KeyboardAnswers answers; // an archive that is not there may be told
            QWidget* window = c.show();
            auto* menu = dynamic_cast<YearMenu*>(window);
            QLineEdit* year = menu ? menu->yearEdit(0) : Child<QLineEdit>(*window, QStringLiteral("txtAnno"));
            ASSERT_NE(year, nullptr);
            EXPECT_EQ(year->text(), QStringLiteral("2026"));
            year->setFocus(Qt::OtherFocusReason);
            GiveFocus(year, reach);
            TypeAtFocus(QStringLiteral("2025"));
            EXPECT_EQ(year->text(), QStringLiteral("2025"));
            if (std::string_view(c.name).find("summary") == std::string_view::npos) {
                PressEnter();
                PressEnter();
            }
            c.opened(*window);
            window->hide();
        }
}

// The same in the year step of both imports of the invoice editor: the search finds the
// document of the year typed.
TEST(TypedOver, AYearTypedAfterTabOrAClickIsTheYearSearchedInTheImports)
{
    for (const Reach reach : Reaches) {
        SCOPED_TRACE(NameOf(reach));
        RealDesk desk;
        InEachImport([&](DocumentImportWindow& window) {
            GiveFocus(window.txtAnno(), reach);
            TypeAtFocus(QStringLiteral("2025"));
            PressEnter();
            PressEnter();
            ASSERT_TRUE(window.panAvvio()->isVisible());
            window.btnCerca()->click();
            EXPECT_EQ(window.lstRecords()->count(), 1);
        });
    }
}

namespace {

QString NumberingPath()
{
    return AppContext::filePath(QStringLiteral("Numeri.ini"));
}

FirstNumberSetup Numbering()
{
    return {QStringLiteral(" Numerazione"),
            Glyph::Quote,
            QStringLiteral("imgIstruzioni"),
            {QStringLiteral("Istruzioni")},
            false,
            {{QStringLiteral("prove"), NumberingPath, QStringLiteral("Numerazione Prove"),
              QStringLiteral("Inizio")}},
            QStringLiteral("Non salvato.")};
}

QString StoredFirstNumber()
{
    return IniFile::read(NumberingPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio"));
}

} // namespace

// The first number: "007" typed as the window opens is 7, and "100" typed over a stored 7, after
// Tab or a click before it, is 100 (not 1007 and 7100).
TEST(TypedOver, TheFirstNumberTypedAtOnceIsTheNumberStored)
{
    RealDesk desk;
    QWidget owner;
    ShowOnDesktop(owner);
    const auto walk = [&](const std::function<void(QLineEdit*)>& reach, const char* typed) {
        FirstNumberDialog dialog(Numbering(), &owner);
        dialog.setRoutingToken(QStringLiteral("prove"));
        WalkModal(dialog, [&] {
            QTest::qWait(300); // the user looks at the window before typing
            EXPECT_EQ(QApplication::focusWidget(), dialog.txtInizio());
            reach(dialog.txtInizio());
            TypeAtFocus(QString::fromLatin1(typed));
            Click(dialog, QStringLiteral("btnApplica"));
        });
    };
    walk([](QLineEdit*) {}, "007");
    EXPECT_EQ(StoredFirstNumber(), QStringLiteral("7"));
    for (const Reach reach : {Reach::Tab, Reach::Click}) {
        SCOPED_TRACE(NameOf(reach));
        IniFile::write(NumberingPath(), QStringLiteral("Numerazione Prove"), QStringLiteral("Inizio"),
                       QStringLiteral("7"));
        walk([reach](QLineEdit* start) { GiveFocus(start, reach); }, "100");
        EXPECT_EQ(StoredFirstNumber(), QStringLiteral("100"));
    }
}

// The three numbering windows open with the focus in the first number: "100" typed after a click
// into it is 100, over the "1" shown for nothing stored and over a stored 7 (not 1100 or 1007).
TEST(TypedOver, TheFirstNumberTypedAfterAClickIntoTheOpenWindowIsStored)
{
    struct Window
    {
        const char* name;
        std::function<FirstNumberDialog*(QWidget* owner)> make; // routed as its editor routes it
        std::function<QString()> path;
        QString section;
        const char* stored; // "" for none
    };
    const auto routed = [](auto make, QString token) {
        return [make, token](QWidget* owner) -> FirstNumberDialog* {
            auto* window = make(owner);
            window->setRoutingToken(token);
            return window;
        };
    };
    const auto documents = [](QWidget* owner) { return new TfrmNumerazione(owner); };
    const Window windows[] = {
        {"quotes", routed(documents, KindSetup(DocumentKind::Quote).editorToken), NumberingFilePath,
         QuoteNumberingSection, ""},
        {"ddt", routed(documents, KindSetup(DocumentKind::Ddt).editorToken), NumberingFilePath,
         DdtNumberingSection, "7"},
        {"invoices",
         routed([](QWidget* owner) { return new TfrmNumerazioneXML(owner); }, QStringLiteral("fatture")),
         InvoiceSettingsFilePath, NumberingSection, "7"},
    };
    RealDesk desk;
    QWidget owner;
    ShowOnDesktop(owner);
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        if (*w.stored)
            IniFile::write(w.path(), w.section, QStringLiteral("Inizio"), QString::fromLatin1(w.stored));
        std::unique_ptr<FirstNumberDialog> dialog(w.make(&owner));
        WalkModal(*dialog, [&] {
            QTest::qWait(300); // the user looks at the window before clicking
            ASSERT_EQ(QApplication::focusWidget(), dialog->txtInizio());
            ClickIntoEdit(dialog->txtInizio(), TextEnd::After);
            TypeAtFocus(QStringLiteral("100"));
            Click(*dialog, QStringLiteral("btnApplica"));
        });
        EXPECT_EQ(IniFile::read(w.path(), w.section, QStringLiteral("Inizio")), QStringLiteral("100"));
    }
}

// The VAT rates window opens with the focus in the first rate: "21" typed after a click into it
// is the rate stored (not dropped by the full "22,00").
TEST(TypedOver, ARateTypedAfterAClickIntoTheOpenWindowIsStored)
{
    RealDesk desk;
    QWidget owner;
    ShowOnDesktop(owner);
    ModalAction action([](QWidget& dialog) {
        auto& rates = dynamic_cast<TfrmAliquoteIva&>(dialog);
        QTest::qWait(300);
        ASSERT_EQ(QApplication::focusWidget(), rates.txtIva(1));
        ClickIntoEdit(rates.txtIva(1), TextEnd::After);
        TypeAtFocus(QStringLiteral("21"));
        rates.btnApplica()->click();
    });
    ShowVatRatesWindow(&owner);
    EXPECT_TRUE(action.done());
    EXPECT_EQ(ReadVatRates(), QStringList({"21,00", "10,00", "5,00"}));
}

// The export over a period: the start date typed as the window opens, the end date after a
// click before it, the start date again after the warning on a date too short ("01/01/2026", not
// "1/1/202601"): the interval listed is the one typed.
TEST(TypedOver, TheIntervalDatesTypedAtOnceAreTheIntervalListed)
{
    RealDesk desk;
    StoreDated({{"10/03/2025", "Rossi"}, {"10/03/2026", "Bianchi"}, {"20/12/2026", "Verdi"}});
    QWidget owner;
    ShowOnDesktop(owner);
    ExportWindow window(DatedExport(), &owner);
    KeyboardAnswers answers;
    WalkModal(window, [&] {
        QTest::qWait(300);
        QLineEdit* start = window.txtDataInizio();
        QLineEdit* end = window.txtDataFine();
        ASSERT_EQ(QApplication::focusWidget(), start);
        TypeAtFocus(QStringLiteral("1/1/2026"));
        EXPECT_EQ(start->text(), QStringLiteral("1/1/2026"));
        ClickIntoEdit(end, TextEnd::Before);
        ASSERT_EQ(QApplication::focusWidget(), end);
        TypeAtFocus(QStringLiteral("31/03/2026"));
        EXPECT_EQ(end->text(), QStringLiteral("31/03/2026"));

        RealClick(window.btnAvanti());
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == 1; }, 5000));
        WaitActive(window);
        ASSERT_EQ(QApplication::focusWidget(), start);
        TypeAtFocus(QStringLiteral("01/01/2026"));
        EXPECT_EQ(start->text(), QStringLiteral("01/01/2026"));
        RealClick(window.btnAvanti());
        QTest::qWait(200);
        EXPECT_EQ(answers.texts.size(), 1);
        ASSERT_EQ(window.rowCount(), 1);
        EXPECT_EQ(window.row(0).at(1), QStringLiteral("Bianchi"));
    });
}
