/*
 * Drives the schedule window through its own widgets and checks the screen, the recorded message
 * boxes and the bytes of the year's file. Showing the window runs the alarm on the year panel;
 * open() leads on to the card, where saving, duplicating and browsing work on records counted from
 * 1. Modal dialogs are answered by handlers queued in the fake platform before the click that
 * opens them. The expected results rest on a current date of 10/03/2026, the one the printed card
 * states.
 */
#include "ScheduleFixture.h"

#include <registries/CustomerRecord.h>
#include <schedule/ScheduleModel.h>
#include <support/OtherWorkstation.h>
#include <support/GridCells.h>
#include <support/PdfText.h>
#include <ui/CardReport.h>
#include <ui/KeyFilters.h>
#include <ui/LineList.h>
#include <ui/Report.h>

#include <common/DateInterval.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The common ending of the refusals for a date that does not exist. The line breaks are "\n\r" in
// that order, and the comparison is exact, so swapping them would fail the tests.
const QString Validity =
    QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");

TEST_F(ScheduleTest, TheAlarmOfEachShowingSetsBannersOkAndSound)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        // The two banners are separate values because both can be off: when the file cannot be
        // read, neither "some" nor "none" may be claimed.
        bool present, absent, ok;
        bool sound;
        std::optional<Platform::Box> box;
    };
    // The 12th is two days after the current date and the notice is five days, so this deadline
    // counts as imminent. The one on the 30th, with the same notice, is twenty days away and does
    // not.
    const auto imminent = [] { AppendDeadlines("2026", {Deadline("12/03/2026", "10:00", "5", "Bollo")}); };
    // The content need not be playable, since the fake platform only records which path was asked
    // for. What matters is that the file exists.
    const auto chime = [] { WriteBytes(AppContext::filePath("Avviso.mp3"), "ID3"); };
    const Case cases[] = {
        {"no file", [] {}, false, true, false, false, std::nullopt},
        {"none imminent", [] { AppendDeadlines("2026", {Deadline("30/03/2026", "10:00", "5", "Bollo")}); },
         false, true, false, false, std::nullopt},
        {"imminent",
         [&] {
             imminent();
             chime();
         },
         true, false, true, true, std::nullopt},
        {"no sound file", imminent, true, false, true, false, std::nullopt},
        // Unreadable: the file is a folder. The banner of the showing before does not stay.
        {"file unreadable", [] { QDir().mkpath(AppContext::filePath("2026.sca")); }, false, false, false,
         false, Platform::Box::Error},
        {"a damaged record is told",
         [&] {
             // The good record still counts beside the damaged one: 31 February raises a warning,
             // yet the banner and OK behave as with the good record alone.
             imminent();
             AppendDeadlines("2026", {Deadline("31/02/2026", "10:00", "5", "Bollo")});
         },
         true, false, true, false, Platform::Box::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps earlier year files and the sound file out of it;
        // without it "no sound file" would find the one left by "imminent". It has to exist before
        // prepare() writes.
        TestFolder caseFolder;
        c.prepare();
        fake.boxes.clear();
        fake.sounds.clear();
        // Until the alarm has counted, on screen, neither banner states a count.
        window->show();
        // The window is the same object in all cases, so this also catches a banner left over from
        // the previous showing.
        EXPECT_FALSE(Child(*window, "imgPresenti")->isVisible());
        EXPECT_FALSE(Child(*window, "imgAssenti")->isVisible());
        EXPECT_FALSE(Child(*window, "btnOK")->isEnabled());
        ShowActive(*window);
        EXPECT_TRUE(Child(*window, "panAvvio")->isVisible());
        EXPECT_FALSE(Child(*window, "panContainer")->isVisible());
        EXPECT_EQ(Child<QLineEdit>(*window, "txtAnno")->text(), "2026");
        EXPECT_EQ(Child(*window, "imgPresenti")->isVisible(), c.present);
        EXPECT_EQ(Child(*window, "imgAssenti")->isVisible(), c.absent);
        EXPECT_EQ(Child(*window, "btnOK")->isEnabled(), c.ok);
        EXPECT_EQ(fake.sounds, c.sound ? QStringList{AppContext::filePath("Avviso.mp3")} : QStringList{});
        // Stops the test on a wrong count, because the kind of the last box is read next and needs
        // a box to exist.
        ASSERT_EQ(fake.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(fake.lastBoxKind(), *c.box);
        }
        if (std::string(c.name) == "no file") {
            EXPECT_EQ(ReadBytes(caseFolder.file("2026.sca")).size(), 0);
        }
        if (c.ok) {
            // OK lists the imminent deadline.
            QString listed;
            // The title and the reason, which is in column 13 of the grid, are joined so that one
            // comparison checks both the dialog and its content.
            fake.modalHandlers.push_back([&listed](QDialog& dialog) {
                listed = dialog.windowTitle() + u'|' +
                         CellText(Child<QTableView>(dialog, "grdRecords"), 0, 13);
            });
            Click(*window, "btnOK");
            EXPECT_EQ(listed, " Scadenze imminenti|Bollo");
        }

        // Closing stops the sound and gives the screen back to the main menu.
        const int stops = fake.soundStops;
        window->close();
        EXPECT_EQ(fake.soundStops, stops + 1);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(ScheduleTest, AYearOpensOnlyAsFourDigitsAndWithoutTouchingTheDisk)
{
    ShowActive(*window);
    auto* year = Child<QLineEdit>(*window, "txtAnno");
    year->clear();
    KeyFilter::of(year).insertFiltered("2a0-2"); // a pasted text with a refused character is refused whole
    EXPECT_EQ(year->text(), "");
    // Three digits pass the filter, because a year has to be typed digit by digit; the length is
    // checked only when the year is opened.
    KeyFilter::of(year).insertFiltered("202");
    EXPECT_EQ(year->text(), "202");
    Click(*window, "btnApri");
    EXPECT_EQ(fake.lastBoxText(), YearWarningText());
    EXPECT_EQ(QApplication::focusWidget(), year);
    EXPECT_TRUE(Child(*window, "panAvvio")->isVisible());

    // The calendar's views read its date.
    AppendDeadlines("2026", {Deadline("12/03/2026", "10:00", "5", "Bollo")});
    // No year has been opened yet: the views take the year from the calendar's date, not from the
    // year edit or an open file.
    window->calAppuntamenti()->setSelectedDate(QDate(2026, 3, 12));
    for (const char* button : {"btnGiorno", "btnMese"}) {
        int rows = 0;
        fake.modalHandlers.push_back([&rows](QDialog& dialog) {
            rows = GridRows(Child<QTableView>(dialog, "grdRecords"));
        });
        Click(*window, button);
        EXPECT_EQ(rows, 1) << button;
    }

    year->clear();
    // The fifth digit is refused, so "00007" leaves "0000", a complete year by its digits. Opening
    // accepts it and the impossible date is told only on saving.
    Type(year, "00007");
    Click(*window, "btnApri");
    EXPECT_FALSE(Child(*window, "panAvvio")->isVisible());
    EXPECT_TRUE(Child(*window, "panContainer")->isVisible());
    EXPECT_EQ(window->lblFile()->text(), folder.file("0000.sca"));
    EXPECT_EQ(text("lblAnno"), "0000");
    EXPECT_EQ(window->windowTitle(), " Brindel 3.0 - Scadenzario e appuntamenti anno 0000");
    // Opening a year must not leave an empty file behind; the file comes with the first save.
    EXPECT_FALSE(QFile::exists(folder.file("0000.sca")));
    EXPECT_EQ(QApplication::focusWidget(), component("txtGiorno"));
    EXPECT_EQ(text("txtOreApp"), "00");
    EXPECT_EQ(text("txtCosto"), "0,00");

    // No date exists in year 0000.
    set("txtGiorno", "07");
    set("txtMese", "Marzo");
    set("txtAvviso", "1");
    set("txtPagatore", "Rossi");
    set("txtDettagli", "Bollo");
    Click(*window, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), "Attenzione: la data 07/03/0000 non esiste." + Validity);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
}

// The year panel gives way to the card without both standing in the window at once: the
// window keeps its size (a maximised window stays maximised) and asks for no more room than
// the card needs.
// The views read the month the user sees: paging the calendar with its arrows carries the chosen
// day along, into a shorter month's last day and into another year's file.
TEST_F(ScheduleTest, TheDayAndMonthViewsFollowTheCalendarsPages)
{
    AppendDeadlines("2025", {Deadline("31/12/2025", "09:00", "0", "Dicembre scorso")});
    // The 28th is stored before the 3rd, so the month view passes only if it sorts by date and
    // does not keep the file's order.
    AppendDeadlines("2026", {Deadline("31/01/2026", "09:00", "0", "Gennaio"),
                             Deadline("28/02/2026", "09:00", "0", "Febbraio ultimo"),
                             Deadline("03/02/2026", "09:00", "0", "Febbraio primi")});
    ShowActive(*window);
    QCalendarWidget* calendar = window->calAppuntamenti();
    calendar->setSelectedDate(QDate(2026, 1, 31)); // as a click on the day does
    // The reasons a view lists, in its order.
    const auto listed = [this](const char* button) {
        QStringList reasons;
        fake.modalHandlers.push_back([&reasons](QDialog& dialog) {
            reasons = ColumnTexts(Child<QTableView>(dialog, "grdRecords"), 13);
        });
        Click(*window, button);
        return reasons;
    };

    struct Case
    {
        // The object name Qt gives to the calendar's own arrow button.
        const char* arrow;
        const char* shown; // the calendar's date after the arrow
        QStringList day, month;
    };
    // The cases continue from one another. 31 January moves to 28 February, and going back gives
    // 28 January, not the 31st. The day view is then empty, while the month view still finds the
    // deadline of the 31st.
    const Case cases[] = {
        {"qt_calendar_nextmonth", "28/02/2026", {"Febbraio ultimo"}, {"Febbraio primi", "Febbraio ultimo"}},
        {"qt_calendar_prevmonth", "28/01/2026", {}, {"Gennaio"}},
        {"qt_calendar_prevmonth", "28/12/2025", {}, {"Dicembre scorso"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        QTest::mouseClick(Child<QToolButton>(*calendar, c.arrow), Qt::LeftButton);
        EXPECT_EQ(calendar->selectedDate().toString(QStringLiteral("dd/MM/yyyy")), c.shown);
        EXPECT_EQ(listed("btnGiorno"), c.day);
        EXPECT_EQ(listed("btnMese"), c.month);
    }
}

TEST_F(ScheduleTest, OpeningAYearKeepsTheWindowSize)
{
    ShowActive(*window);
    window->resize(1366, 740); // a maximised window on a 1366x768 screen, under a title bar
    const QSize before = window->size();
    open();
    // Without this check the size comparison could pass simply because the year panel never gave
    // way.
    ASSERT_FALSE(Child(*window, "panAvvio")->isVisible());
    EXPECT_EQ(window->size(), before);
    EXPECT_LE(window->minimumHeight(), before.height());
}

TEST_F(ScheduleTest, SaveChecksThenSavesDuplicatesAndBrowses)
{
    open();
    struct Refusal
    {
        std::function<void()> change;
        QString message;
        Platform::Box box;
        const char* focus;
    };
    // Each refusal builds on the card left by the one before, which fixes the order of the checks.
    // The second has both an impossible date and no minutes, and the minutes are told first; only
    // a complete card gets as far as the date.
    const Refusal refusals[] = {
        {[] {}, "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza.",
         Platform::Box::Warning, "txtGiorno"},
        {[this] {
             set("txtGiorno", "31");
             set("txtMese", "Aprile");
             set("txtMinutiApp", "");
         },
         "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento.",
         Platform::Box::Warning, "txtMinutiApp"},
        {[this] {
             set("txtOreApp", "09");
             set("txtMinutiApp", "30");
             set("txtAvviso", "5");
             set("txtPagatore", "Rossi Anna");
             set("txtDettagli", "Bollo auto");
             set("txtCosto", "");
         },
         "Attenzione: la data 31/04/2026 non esiste." + Validity, Platform::Box::Plain, "txtGiorno"},
    };
    for (const Refusal& refusal : refusals) {
        refusal.change();
        Click(*window, "cmdSalva");
        EXPECT_EQ(fake.lastBoxText(), refusal.message);
        EXPECT_EQ(fake.lastBoxKind(), refusal.box);
        // Where the field is a combo with an inner edit, the focus is in that edit, and the name
        // to compare belongs to its parent.
        EXPECT_EQ(QApplication::focusWidget()->parentWidget()->objectName() == refusal.focus ||
                      QApplication::focusWidget()->objectName() == refusal.focus,
                  true)
            << refusal.focus;
    }
    // What the refused save composed stays; the amount shows "0,00" at once.
    EXPECT_EQ(text("lblOra"), "09:30");
    EXPECT_EQ(text("lblData"), "31/04/2026");
    EXPECT_EQ(text("txtCosto"), "0,00");
    EXPECT_EQ(ReadBytes(folder.file("2026.sca")).size(), 0); // never created: the alarm only reads

    set("txtGiorno", "07");
    set("txtMese", "Marzo");
    Child<QCheckBox>(*window, "chkEffettuata")->setChecked(true);
    Click(*window, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), "La scheda corrente è stata salvata in archivio.");
    EXPECT_EQ(window->lblPosizione()->text(), "1");
    // Texts are stored as a length byte followed by the characters, at fixed offsets. The values
    // below are checked as raw bytes so that a change in the layout cannot hide behind a reader
    // that changed with it.
    const QByteArray bytes = ReadBytes(folder.file("2026.sca"));
    ASSERT_EQ(bytes.size(), 1368);
    // The literal is split because a hex escape takes all the hex digits that follow: "\x0207"
    // would be one escape, not the length 2 and the text 07.
    EXPECT_EQ(bytes.mid(0, 3), QByteArray("\x02"
                                          "07"));
    EXPECT_EQ(bytes.mid(14, 5), QByteArray("\x04"
                                           "2026"));
    EXPECT_EQ(bytes.mid(19, 11), QByteArray("\x0a"
                                            "07/03/2026"));
    EXPECT_EQ(bytes.mid(36, 6), QByteArray("\x05"
                                           "09:30"));
    EXPECT_EQ(bytes.mid(1044, 5), QByteArray("\x04"
                                             "0,00"));
    // The last two fields are the flags, "No" for DaConfermare and "Sì" for Effettuata. The
    // accented letter is the single byte EC, which keeps the length at 2; the six bytes from 1362
    // end the record at 1368.
    EXPECT_EQ(bytes.mid(1362, 6), QByteArray("\x02No\x02S\xEC"));

    Click(*window, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(),
              "Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    // The card already has a position, so the second save replaces its record and the file does
    // not grow.
    EXPECT_EQ(ReadBytes(folder.file("2026.sca")).size(), 1368);

    Click(*window, "cmdDuplica");
    EXPECT_EQ(fake.lastBoxText(),
              "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
              "Al termine premere Salva per inserire la scheda in archivio.");
    EXPECT_EQ(text("txtGiorno"), "");
    EXPECT_EQ(text("txtMese"), "");
    EXPECT_EQ(text("txtOreApp"), "00");
    EXPECT_EQ(text("txtMinutiApp"), "00");
    EXPECT_EQ(text("txtPagatore"), "Rossi Anna");
    EXPECT_TRUE(Child<QCheckBox>(*window, "chkEffettuata")->isChecked());
    // The empty position is what turns the next save into an append. Day, month and time are
    // reset, while the payer and the ticked box are carried over.
    EXPECT_EQ(window->lblPosizione()->text(), "");
    set("txtGiorno", "08");
    set("txtMese", "Marzo");
    Click(*window, "cmdSalva");
    EXPECT_EQ(window->lblPosizione()->text(), "2");
    EXPECT_EQ(ReadBytes(folder.file("2026.sca")).size(), 2 * 1368);

    // Browsing: Avanti on the last and Indietro on the first do nothing.
    const std::pair<const char*, const char*> steps[] = {
        {"cmdPrimo", "1"}, {"cmdIndietro", "1"}, {"cmdAvanti", "2"}, {"cmdAvanti", "2"}, {"cmdUltimo", "2"}};
    // The walk starts on record 2, the one just saved, and each step depends on where the previous
    // one stopped.
    for (const auto& [button, position] : steps) {
        Click(*window, button);
        EXPECT_EQ(window->lblPosizione()->text(), position) << button;
    }
    EXPECT_EQ(text("txtGiorno"), "08");
    EXPECT_EQ(text("txtOreApp"), "00");
    EXPECT_EQ(text("lblData"), "08/03/2026");

    Click(*window, "cmdNuovo");
    EXPECT_EQ(text("txtPagatore"), "");
    EXPECT_EQ(text("txtCosto"), "0,00");
    EXPECT_EQ(text("lblAnno"), "2026");
    EXPECT_FALSE(Child<QCheckBox>(*window, "chkEffettuata")->isChecked());
}

TEST_F(ScheduleTest, FieldsTakeTheirKeysAndTidyOnLeaving)
{
    open();
    struct Leave
    {
        const char* field;
        const char* typed;
        const char* left;
    };
    // A value outside the field's list is emptied on leaving, and the list is exact: "marzo" is
    // not "Marzo", and "7" is not a minute of two digits. Amounts get two to four decimals: "7"
    // becomes "7,00", and 12,34565 rounds up to 12,3457.
    const Leave leaves[] = {
        {"txtGiorno", "32", ""},
        {"txtGiorno", "07", "07"},
        {"txtMese", "marzo", ""},
        {"txtMese", "Marzo", "Marzo"},
        {"txtMinutiApp", "7", ""},
        {"txtCosto", "3,14159", "3,1416"},
        {"txtCosto", "12,34565", "12,3457"},
        {"txtCosto", "1,2,3", "1,2,3"}, // no number, as a damaged record holds it: kept, never 0
        {"txtCosto", "", "0,00"},
        {"txtCosto", "7", "7,00"},
    };
    for (const Leave& leave : leaves) {
        // Tidying happens when the focus leaves, so the field must hold it first; setting the text
        // alone would leave the value as typed. The note serves as the neutral place to go.
        component(leave.field)->setFocus();
        set(leave.field, QString::fromLatin1(leave.typed));
        component("txtNote")->setFocus();
        EXPECT_EQ(text(leave.field), leave.left) << leave.field << " " << leave.typed;
    }

    // A combo takes no typing; Backspace empties it.
    component("txtGiorno")->setFocus();
    set("txtGiorno", "07");
    Type(QApplication::focusWidget(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(text("txtGiorno"), "07");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(text("txtGiorno"), "");
    // Typed keys are filtered one at a time, so the good ones stay, unlike a paste, which is
    // refused whole. In "1.5,2x" the point and the letter are dropped and the comma kept, giving
    // "15,2".
    const std::pair<const char*, const char*> typed[] = {
        {"txtAvviso", "a-1 2"}, {"txtCodFisc", "abcdef12g34h567i"}, {"txtCosto", "1.5,2x"}};
    const char* const shown[] = {"12", "ABCDEF12G34H567I", "15,2"};
    for (int i = 0; i < 3; ++i) {
        set(typed[i].first, "");
        component(typed[i].first)->setFocus();
        Type(QApplication::focusWidget(), QString::fromLatin1(typed[i].second));
        EXPECT_EQ(text(typed[i].first), shown[i]) << typed[i].first;
    }

    // Enter walks the twenty fields and comes back to the day.
    component("txtGiorno")->setFocus();
    QStringList visited;
    // Twenty steps from the day must end on the day again. A field missing from the chain, or one
    // too many, shifts the last name or the one at index 17.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo gives the focus to its inner edit, so the name is taken from the combo
        // around it.
        if (qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
        visited << focus->objectName();
    }
    EXPECT_EQ(visited.first(), "txtMese");
    EXPECT_EQ(visited.at(17), "txtContatto");
    EXPECT_EQ(visited.last(), "txtGiorno");
}

TEST_F(ScheduleTest, CheckButtonHelpAndHints)
{
    open();
    // Eleven digits open the VAT number dialog. An empty code, or digits with a blank among them,
    // goes to the tax code dialog.
    const std::pair<const char*, const char*> cases[] = {
        {"", "frmCodFisc"}, {"12345678901", "frmPartitaIva"}, {"123 45", "frmCodFisc"}};
    for (const auto& [code, dialogName] : cases) {
        set("txtCodFisc", QString::fromLatin1(code));
        // Fresh for each code, so a click that opens nothing leaves it empty and cannot pass with
        // the previous name.
        QString seen;
        fake.modalHandlers.push_back([&seen](QDialog& dialog) { seen = dialog.objectName(); });
        Click(*window, "btnCodFisc");
        EXPECT_EQ(seen, dialogName) << code;
    }
    // The help of the card and of the year panel, and the card's hints.
    QString title;
    fake.modalHandlers.push_back(
        [&title](QDialog& dialog) { title = Child<QLabel>(dialog, "lblTitolo")->text(); });
    Click(*window, "cmdGuida");
    EXPECT_EQ(title, "App Scadenzario e appuntamenti.");
    EXPECT_EQ(ScheduleHelpParagraphs().size(), 11);
    const std::pair<const char*, const char*> hints[] = {
        {"cmdDaEffettuare", "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non."},
        {"impPag", "Importa i dati dall'archivio dei clienti."},
        {"chkEffettuata", "Spunta questa casella per annotare che il pagamento è stata effettuato."},
        {"cmdImporta", "Visualizza l'anteprima di stampa."},
        {"shpSezione02", ""},
        {"grpDataScadenza", ""},
        {"grpOraAppuntamento", ""},
    };
    for (const auto& [control, hint] : hints) {
        // The mark shows that the hint was really written: for the controls without one, pointing
        // at them must clear the panel, not leave it alone.
        window->panInfo()->setText("?");
        PointAt(Child(*window, control));
        EXPECT_EQ(window->panInfo()->text(), QString::fromUtf8(hint)) << control;
    }
}

TEST_F(ScheduleTest, TheCustomerPickerFillsTheContact)
{
    Record customer(CustomerLayout());
    customer.setText(QStringLiteral("Cognome"), QStringLiteral("Verdi"));
    customer.setText(QStringLiteral("Nome"), QStringLiteral("Luca"));
    customer.setText(QStringLiteral("CodFisc"), QStringLiteral("VRDLCU80A01H501U"));
    customer.setText(QStringLiteral("ComuneRes"), QStringLiteral("Roma"));
    customer.setText(QStringLiteral("Questioni"), QStringLiteral("Preventivo"));
    customer.setText(QStringLiteral("TelCel"), QStringLiteral("333 1"));
    customer.setText(QStringLiteral("Recapito"), QStringLiteral("06 2"));
    RecordFile(AppContext::filePath(CustomerFileName), CustomerLayout().size()).append(customer.bytes());
    open();
    set("txtGiorno", "07");
    // Searching without criteria lists the whole archive, here one customer, who is then chosen by
    // record position 1.
    fake.modalHandlers.push_back([](QDialog& dialog) {
        Click(dialog, "btnCerca");
        DoubleClickRecord(Child<LineList>(dialog, "lstRecords"), 1);
    });
    Click(*window, "impPag");
    // Some values land in fields of another name: the city in txtNumTessera and Questioni in
    // txtCarica. The last two rows check that the day already entered and the amount are left
    // alone.
    const std::pair<const char*, const char*> expected[] = {
        {"txtPagatore", "Verdi Luca"}, {"txtCodFisc", "VRDLCU80A01H501U"},
        {"txtNumTessera", "Roma"},     {"txtCarica", "Preventivo"},
        {"txtTelCel", "333 1"},        {"txtRecapito", "06 2"},
        {"txtGiorno", "07"},           {"txtCosto", "0,00"}};
    for (const auto& [field, value] : expected)
        EXPECT_EQ(text(field), value) << field;
}

TEST_F(ScheduleTest, PrintAndPreviewShowTheCardAsItStands)
{
    open();
    // Despite its name, this button opens the print preview.
    Click(*window, "cmdImporta");
    EXPECT_EQ(fake.previews, 1);
    Click(*window, "cmdStampa");
    EXPECT_EQ(fake.printCopies.size(), 1u);

    const QString pdf = folder.file("scheda.pdf");
    BuildCardReport(window->cardPrint()).savePdf(pdf);
    const auto printed = PdfText(pdf);
    // Only the text of the PDF needs the external tool, so the skip comes after the preview, the
    // print and the saving have run.
    if (!printed) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* expected : {"SCHEDA SCADENZA O APPUNTAMENTO", "Ora appuntamento:", "00:00", "0,00",
                                 "Pagamento effettuato:", "No", "Stampa eseguita in data 10/03/2026"})
        EXPECT_TRUE(printed->contains(QString::fromUtf8(expected))) << expected;
}

} // namespace

TEST_F(ScheduleTest, ADeadlineIsNeverSavedOverNorMergedIntoOtherDataAtItsPlace)
{
    // What another workstation saved since at the card's place: the same deadline changed, or
    // another one (as after a backup was put back). Nothing tells the two apart, so the card
    // is never written over either: Save asks whether to store it as a new deadline.
    const Record ours = Deadline("07/03/2026", "09:30", "5", "Bollo auto");
    // Copies our deadline and replaces just the given fields. A date or time is stored both whole
    // and in parts, so a case that changes one has to give both to stay consistent.
    const auto changed = [&ours](std::vector<std::pair<const char*, const char*>> texts) {
        Record record = ours;
        for (const auto& [field, text] : texts)
            record.setText(QString::fromLatin1(field), QString::fromLatin1(text));
        return record;
    };
    const struct
    {
        const char* what;
        Record theirs;
    } cases[] = {
        {"the payer changed", changed({{"Pagatore", "Bianchi Carlo"}})},
        {"a note", changed({{"Note", "telefonare"}})},
        {"the day changed", Deadline("09/03/2026", "09:30", "5", "Bollo auto")},
        {"the month and the date", changed({{"Mese", "Aprile"}, {"Data", "07/04/2026"}})},
        {"the minutes and the time", changed({{"MinutiApp", "45"}, {"Ora", "09:45"}})},
        {"the reason changed", Deadline("07/03/2026", "09:30", "5", "Revisione")},
        {"another deadline", Deadline("12/05/2026", "11:00", "3", "Tagliando", {{"Pagatore", "Verdi Luca"}})},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from a file holding only our deadline, and cmdPrimo reads it into
        // the card. The other workstation must write after that read, otherwise the card would
        // already show its data and there would be no conflict.
        QFile::remove(ScheduleFilePath("2026"));
        AppendDeadlines("2026", {ours});
        Click(*window, "cmdPrimo");
        const QByteArray theirs = c.theirs.bytes();
        ASSERT_TRUE(FromAnotherWorkstation(
            [&] { RecordFile(ScheduleFilePath("2026"), DeadlineRecordSize).write(1, theirs); }));
        // The day and the hour (the date and the time are composed from them) and a note.
        set("txtGiorno", "08");
        set("txtOreApp", "10");
        set("txtNote", "pagare");
        fake.questions.clear();
        // Enter takes the question's default answer, which must store nothing.
        fake.choiceAnswers = {FakePlatform::EnterAnswer};
        Click(*window, "cmdSalva");
        ASSERT_EQ(fake.questions.size(), 1);
        EXPECT_TRUE(fake.questions[0].startsWith("Attenzione: dopo che la scheda corrente"));
        // The whole file is compared, so both an overwritten record and a deadline appended after
        // it would fail.
        EXPECT_EQ(ReadBytes(ScheduleFilePath("2026")), theirs);
        EXPECT_EQ(text("txtNote"), "pagare") << "the typing stays";
        EXPECT_EQ(text("txtGiorno"), "08") << "the typing stays";
    }
}
