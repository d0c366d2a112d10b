#include "ScheduleFixture.h"

#include <support/GridCells.h>
#include <support/SpreadsheetCells.h>

#include <schedule/DaConfermare.h>
#include <schedule/ExpImminenti.h>
#include <schedule/ExpScadenzario.h>
#include <schedule/ScheduleModel.h>
#include <schedule/TrovaScadenzario.h>
#include <ui/ExportRowsModel.h>
#include <ui/LineList.h>

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <chrono>

namespace {

// Three deadlines of one reason; the last two give the same line.
class ScheduleListTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        AppendDeadlines("2026", {
                                    Deadline("10/01/2024", "09:00", "1", "Bollo", {{"Effettuata", "Sì"}}),
                                    Deadline("05/12/2024", "09:00", "1", "Bollo", {{"DaConfermare", "Sì"}}),
                                    Deadline("05/12/2024", "09:00", "1", "Bollo",
                                             {{"Effettuata", ""}, {"Note", "la seconda"}}),
                                });
        open();
    }
    QString path() const { return folder.file("2026.sca"); }
};

TEST_F(ScheduleListTest, SearchListsSortedAndReloadsTheRecordOfTheLine)
{
    {
        TfrmTrovaScadenzario search(path(), window);
        search.setRoutingToken("Scadenzario");
        search.show();
        QCoreApplication::processEvents();
        search.criterionEdit("txtData")->setText("12/2024");
        search.btnCercaClick();
        EXPECT_EQ(search.lblTrovate()->text(), "Il presente elenco contiene 2 schede.");
        search.criterionEdit("txtData")->clear();
        search.btnCercaClick();
        const QStringList lines = search.lines();
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].contains("05/12/2024")); // day before month
        EXPECT_TRUE(lines[2].contains("10/01/2024"));
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_EQ(search.windowTitle(), " Trova scadenze e appuntamenti in archivio");
        // Equal lines: each loads the record it was built from, not the later one in the file.
        ASSERT_TRUE(DoubleClickRecord(search.lstRecords(), 2));
    }
    EXPECT_EQ(window->lblPosizione()->text(), "2");
    EXPECT_EQ(text("txtNote"), "");
    EXPECT_EQ(text("txtGiorno"), "05");
    EXPECT_EQ(text("lblOra"), "09:00");

    // Another token loads nothing.
    TfrmTrovaScadenzario other(path(), window);
    other.setRoutingToken("scadenzario");
    other.show();
    QCoreApplication::processEvents();
    other.btnCercaClick();
    ASSERT_TRUE(DoubleClickRecord(other.lstRecords(), 3));
    EXPECT_EQ(window->lblPosizione()->text(), "2");
}

TEST_F(ScheduleListTest, FlagListsTestTheirFlagExactly)
{
    struct Case
    {
        std::function<ListWindow*()> make;
        const char* caption;
        std::vector<int> records;
    };
    const Case cases[] = {
        {[this] { return new TfrmDaConfermare(path(), window); },
         " Riepilogo appuntamenti da confermare",
         {2}},
        {[this] { return new TfrmConfermati(path(), window); }, " Riepilogo pagamenti da effettuare", {2}},
        {[this] { return new TfrmNonConfermati(path(), window); }, " Riepilogo pagamenti effettuati", {1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ListWindow> list(c.make());
        list->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(list->windowTitle(), c.caption);
        std::vector<int> listed;
        for (int row = 0; row < list->lstRecords()->count(); ++row)
            listed.push_back(list->lstRecords()->record(row));
        EXPECT_EQ(listed, c.records) << c.caption;
        EXPECT_EQ(list->config().printTitle, QString::fromUtf8(c.caption).mid(1));
    }
    TfrmDaConfermare list(path(), window);
    list.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(DoubleClickRecord(list.lstRecords(), 2));
    EXPECT_EQ(window->lblPosizione()->text(), "2");
    EXPECT_TRUE(Child<QCheckBox>(*window, "chkDaConfermare")->isChecked());
}

// Deadlines entered 15/03 10:00, 02/03 18:00, a damaged one, 02/03 09:15.
class ScheduleViewTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        fake.fixedToday = QDate(2026, 3, 1);
        AppendDeadlines("2026", {
                                    Deadline("15/03/2026", "10:00", "30", "A", {{"Costo", "1,00"}}),
                                    Deadline("02/03/2026", "18:00", "30", "B"),
                                    Deadline("xx/03/2026", "10:00", "30", "damaged", {{"Mese", ""}}),
                                    Deadline("02/03/2026", "09:15", "30", "C", {{"Effettuata", "Sì"}}),
                                });
    }
    static QStringList column(const QTableView* grid, int column) { return ColumnTexts(grid, column); }
};

TEST_F(ScheduleViewTest, ViewsSelectSortAndNumberTheirRows)
{
    struct Case
    {
        const char* name;
        std::function<ExportWindow*()> make;
        QStringList reasons;
        QStringList numbers;
        bool skipped;
    };
    const QDate calendar(2026, 3, 2);
    const Case cases[] = {
        // The deadline whose date cannot be read is in no view and no export, and each tells it.
        {"imminent", [this] { return new TfrmExpImminenti(window); }, {"C", "B", "A"}, {"3", "2", "1"}, true},
        {"day", [&] { return new TfrmExpGiornaliere(calendar, window); }, {"C", "B"}, {"2", "1"}, true},
        {"month",
         [&] { return new TfrmExpMensili(calendar, window); },
         {"C", "B", "A"},
         {"3", "2", "1"},
         true},
        // A day or month without deadlines shows no rows, not blank rows to type into.
        {"day without deadlines",
         [&] { return new TfrmExpGiornaliere(QDate(2026, 3, 3), window); },
         {},
         {},
         true},
        {"month without deadlines",
         [&] { return new TfrmExpMensili(QDate(2026, 4, 3), window); },
         {},
         {},
         true},
        {"export in file order",
         [this] { return new TfrmExpScadenzario(folder.file("2026.sca"), window); },
         {"A", "B", "C"},
         {"1", "2", "3"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.boxes.clear();
        std::unique_ptr<ExportWindow> view(c.make());
        view->show();
        QCoreApplication::processEvents();
        QTableView* grid = view->grdRecords();
        EXPECT_EQ(column(grid, 13), c.reasons);
        EXPECT_EQ(column(grid, 0), c.numbers);
        EXPECT_EQ(fake.boxes.size(), c.skipped ? 1u : 0u);
    }
    TfrmExpImminenti view(window);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.windowTitle(), " Scadenze imminenti");
    EXPECT_EQ(GridColumns(view.grdRecords()), 21);
    EXPECT_EQ(column(view.grdRecords(), 20), QStringList({"03020915", "03021800", "03151000"}));
    EXPECT_EQ(column(view.grdRecords(), 18), QStringList({"Sì", "No", "No"}));
}

TEST_F(ScheduleViewTest, AnEditedAmountIsExportedAndTheArchiveStaysAsItWas)
{
    const QByteArray archive = ReadBytes(folder.file("2026.sca"));
    TfrmExpGiornaliere view(QDate(2026, 3, 2), window);
    view.show();
    QCoreApplication::processEvents();
    QTableView* grid = view.grdRecords();
    EXPECT_TRUE(CellEditable(grid, 0, 15));  // amount
    EXPECT_FALSE(CellEditable(grid, 0, 19)); // notes
    EXPECT_FALSE(CellEditable(grid, 0, 0));
    ASSERT_TRUE(SetCellText(grid, 0, 15, "99,50 <euro>"));
    fake.yesNoAnswers = {true, false};
    view.cmdEsportaClick();
    const QByteArray sheet = ReadBytes(folder.file("Scadenze_Giornaliere.xls"));
    EXPECT_TRUE(sheet.contains("<x:Name>Scadenze del giorno</x:Name>"));
    EXPECT_TRUE(sheet.contains("99,50 &lt;euro&gt;"));
    EXPECT_TRUE(sheet.indexOf("03020915") < sheet.indexOf("03021800"));
    EXPECT_TRUE(sheet.contains("Codice univoco"));
    EXPECT_EQ(ReadBytes(folder.file("2026.sca")), archive);

    // A year without deadlines exports the titles only.
    TfrmExpGiornaliere empty(QDate(2025, 3, 2), window);
    empty.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(GridRows(empty.grdRecords()), 10);
    // Its blank rows take no typing, since the export would leave the typed text out.
    for (const int column : {0, 15, 20}) {
        EXPECT_FALSE(CellEditable(empty.grdRecords(), 9, column)) << column;
        EXPECT_FALSE(SetCellText(empty.grdRecords(), 9, column, "Rossi")) << column;
    }
    fake.yesNoAnswers = {true, false};
    empty.cmdEsportaClick();
    EXPECT_FALSE(ReadBytes(folder.file("Scadenze_Giornaliere.xls")).contains("Rossi"));
    EXPECT_FALSE(QFile::exists(folder.file("2025.sca"))) << "a read creates no archive";
}

// A spreadsheet program reads the whole export and a view back, when one is installed: every row
// its cells, the cells edited in the view as they were left, the unique key with its leading zero.
TEST_F(ScheduleViewTest, ASpreadsheetProgramReadsTheExportAndAnEditedView)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    AppendDeadlines(
        "2026", {Deadline("02/03/2026", "11:00", "30", "D",
                          {{"Pagatore", "Rossi & Figli <srl>"}, {"Note", "Già sollecitato, due volte"}})});
    TfrmExpScadenzario all(folder.file("2026.sca"), window);
    all.show();
    QCoreApplication::processEvents();
    fake.yesNoAnswers = {true, false};
    all.cmdEsportaClick();
    QList<QStringList> rows = SpreadsheetCells(folder.file("Scadenze_e_Appuntamenti.xls"), folder.path());
    // The titles and four deadlines: the one whose date cannot be read is left out.
    ASSERT_EQ(rows.size(), 5);
    for (const QStringList& row : rows)
        ASSERT_EQ(row.size(), 19) << row.join(u'|').toStdString();
    EXPECT_EQ(rows[4][2], "Rossi & Figli <srl>");
    EXPECT_EQ(rows[4][18], "Già sollecitato, due volte");

    TfrmExpGiornaliere day(QDate(2026, 3, 2), window);
    day.show();
    QCoreApplication::processEvents();
    QTableView* grid = day.grdRecords();
    ASSERT_EQ(GridRows(grid), 3);
    ASSERT_TRUE(SetCellText(grid, 1, 14, "Bonifico, già disposto"));
    ASSERT_TRUE(SetCellText(grid, 1, 15, "99,50 <euro>"));
    fake.yesNoAnswers = {true, false};
    day.cmdEsportaClick();
    rows = SpreadsheetCells(folder.file("Scadenze_Giornaliere.xls"), folder.path());
    ASSERT_EQ(rows.size(), 4);
    for (const QStringList& row : rows)
        ASSERT_EQ(row.size(), 20) << row.join(u'|').toStdString();
    EXPECT_EQ(rows[2][2], "Rossi & Figli <srl>");
    EXPECT_EQ(rows[2][13], "Bonifico, già disposto");
    EXPECT_EQ(rows[2][14], "99,50 <euro>");
    EXPECT_EQ(rows[2][19], "03021100");
}

// A year file a fault left records of zeros and of 0xFF in, among the deadlines: every reader
// reads each record where its run holds it, shows what it can read, and tells once how many it
// left out, the same count as the alarm: the records whose date or notice cannot be read (the
// damaged deadline, the 0xFF records) and those that hold none. The export's copy of the rows read
// holds those rows alone, however many records were left out.
TEST_F(ScheduleViewTest, EveryReaderLeavesOutAndTellsOnceWhatItCannotRead)
{
    constexpr int ScrambledMore = int(TakenRecords::MemoryBytes / DeadlineRecordSize) + 100;
    constexpr int Unreadable = 1 + 3 + 2 + ScrambledMore; // the damaged date, the zeros, the 0xFF records
    {
        QFile archive(folder.file("2026.sca"));
        ASSERT_TRUE(archive.open(QIODevice::Append));
        archive.write(QByteArray(3 * DeadlineRecordSize, '\0'));
        // More 0xFF records than the export's copy holds in memory.
        archive.write(QByteArray(2 * DeadlineRecordSize, '\xff'));
        archive.write(QByteArray(ScrambledMore * DeadlineRecordSize, '\xff'));
    }
    AppendDeadlines("2026", {Deadline("03/03/2026", "08:00", "5", "D", {{"DaConfermare", "Sì"}})});

    const AlarmCount alarm = CountImminentDeadlines(folder.file("2026.sca"), fake.fixedToday);
    EXPECT_EQ(alarm.imminent, 4);
    EXPECT_EQ(alarm.skipped, Unreadable);

    struct Case
    {
        const char* name;
        std::function<QDialog*()> make;
        QStringList reasons; // column 13 of a view, the lines' reasons of a list
        QString told;
    };
    const QDate calendar(2026, 3, 2);
    const Case cases[] = {
        {"imminent",
         [this] { return new TfrmExpImminenti(window); },
         {"C", "B", "D", "A"},
         SkippedExportText(Unreadable)},
        {"day",
         [&] { return new TfrmExpGiornaliere(calendar, window); },
         {"C", "B"},
         SkippedExportText(Unreadable)},
        {"month",
         [&] { return new TfrmExpMensili(calendar, window); },
         {"C", "B", "D", "A"},
         SkippedExportText(Unreadable)},
        {"to confirm",
         [this] { return new TfrmDaConfermare(folder.file("2026.sca"), window); },
         {"D"},
         SkippedRecordsText(Unreadable)},
        {"to pay",
         [this] { return new TfrmConfermati(folder.file("2026.sca"), window); },
         {"A", "B", "D"},
         SkippedRecordsText(Unreadable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.boxes.clear();
        std::unique_ptr<QDialog> reader(c.make());
        reader->show();
        QCoreApplication::processEvents();
        QStringList reasons;
        if (auto* view = dynamic_cast<ExportWindow*>(reader.get()))
            reasons = column(view->grdRecords(), 13);
        else
            for (const QString& line : static_cast<ListWindow*>(reader.get())->lstRecords()->lines())
                reasons << line.left(35).trimmed();
        EXPECT_EQ(reasons, c.reasons);
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxText(), c.told);
    }

    // The export writes what the grid shows, the unreadable records told once and left out, its
    // copy of the rows in memory.
    fake.boxes.clear();
    TfrmExpScadenzario all(folder.file("2026.sca"), window);
    all.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), SkippedExportText(Unreadable));
    EXPECT_EQ(column(all.grdRecords(), 13), QStringList({"A", "B", "C", "D"}));
    const TakenRecords& copy = static_cast<const ExportRowsModel*>(all.grdRecords()->model())->records();
    EXPECT_EQ(copy.count(), 4);
    EXPECT_FALSE(copy.inFile());
    fake.yesNoAnswers = {true, false};
    all.cmdEsportaClick();
    const QByteArray sheet = ReadBytes(folder.file("Scadenze_e_Appuntamenti.xls"));
    EXPECT_EQ(sheet.count("<tr>"), 1 + 4);
    EXPECT_LT(sheet.indexOf(">A<"), sheet.indexOf(">D<"));
    EXPECT_FALSE(sheet.contains("damaged"));
    EXPECT_FALSE(sheet.contains("&#255;") || sheet.contains("\xff"));
}

// A year file a fault filled with some forty runs of 0xFF records after its deadlines, read slowly
// as on a slow share (each run in a tenth of a second): the lists read it from their window's event
// loop.
class SlowDamagedYearTest : public ScheduleViewTest
{
protected:
    void SetUp() override
    {
        ScheduleViewTest::SetUp();
        QFile archive(folder.file("2026.sca"));
        ASSERT_TRUE(archive.open(QIODevice::Append));
        const QByteArray scrambled(Scrambled * DeadlineRecordSize, '\xff');
        ASSERT_EQ(archive.write(scrambled), scrambled.size());
        archive.close();
        AppendDeadlines("2026", {Deadline("03/03/2026", "08:00", "5", "D", {{"DaConfermare", "Sì"}})});
        RecordFile::setReadDelayForTests(std::chrono::milliseconds(100));
    }
    void TearDown() override
    {
        RecordFile::setReadDelayForTests({});
        ScheduleViewTest::TearDown();
    }
    static constexpr int Scrambled = 40 * (RecordFile::RunBytes / DeadlineRecordSize);
    static constexpr int Unreadable = 1 + Scrambled; // the damaged date and the 0xFF records
};

// While a list reads, the foot of the step shown tells how far the read got and what would act on
// the list waits; "Chiudi" or the close box, used meanwhile, end the read at once: the window
// closes with no line and nothing told, long before the whole year could be read.
TEST_F(SlowDamagedYearTest, AListShowsHowFarItsReadGotAndItsExitEndsIt)
{
    struct Case
    {
        const char* name;
        std::function<ListWindow*()> make;
        std::function<void(ListWindow&)> start; // after showing
        std::function<QWidget*(ListWindow&)> stepShown;
        std::function<void(ListWindow&)> exit;
    };
    const Case cases[] = {
        {"payments to make, Chiudi", [this] { return new TfrmConfermati(folder.file("2026.sca"), window); },
         [](ListWindow&) {}, [](ListWindow& list) { return list.panContainer(); },
         [](ListWindow& list) { list.btnChiudi()->click(); }},
        {"search, the close box",
         [this] { return new TfrmTrovaScadenzario(folder.file("2026.sca"), window); },
         [](ListWindow& list) { list.btnCerca()->click(); }, [](ListWindow& list) { return list.panAvvio(); },
         [](ListWindow& list) { list.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.boxes.clear();
        std::unique_ptr<ListWindow> list(c.make());
        int progress = -1;
        QElapsedTimer sinceExit;
        QTimer exit;
        exit.setInterval(5);
        QObject::connect(&exit, &QTimer::timeout, [&] {
            QProgressBar* bar = list->prgLettura();
            if (!list->reading() || !bar->isVisible()) return;
            progress = bar->value();
            EXPECT_LT(bar->value(), bar->maximum());
            EXPECT_TRUE(c.stepShown(*list)->isAncestorOf(bar));
            EXPECT_FALSE(list->btnStampa()->isEnabled());
            exit.stop();
            sinceExit.start();
            c.exit(*list);
        });
        exit.start();
        QElapsedTimer timer;
        timer.start();
        list->show();
        c.start(*list);
        while (sinceExit.isValid() ? list->reading() : timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();

        ASSERT_GE(progress, 0) << "the read never showed how far it got";
        EXPECT_FALSE(list->reading());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(list->result(), QDialog::Rejected);
        // Every reader stops within its read under way: the rest of the year is never read.
        EXPECT_LT(sinceExit.elapsed(), 1000);
        EXPECT_EQ(list->lstRecords()->count(), 0);
        EXPECT_TRUE(fake.boxes.empty());
    }
}

// A read of many steps lists what one step would: the lines in their order, the unreadable
// records told once, the bar gone and the list's commands back.
TEST_F(SlowDamagedYearTest, AListReadInManyStepsListsAndTellsAsOneRead)
{
    TfrmConfermati list(folder.file("2026.sca"), window);
    bool shownReading = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { shownReading = shownReading || list.prgLettura()->isVisible(); });
    watch.start();
    list.show();
    QElapsedTimer timer;
    timer.start();
    while (fake.boxes.empty() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    EXPECT_TRUE(shownReading);
    EXPECT_FALSE(list.reading());
    EXPECT_FALSE(list.prgLettura()->isVisible());
    EXPECT_TRUE(list.btnStampa()->isEnabled());
    QStringList reasons;
    for (const QString& line : list.lstRecords()->lines())
        reasons << line.left(35).trimmed();
    EXPECT_EQ(reasons, QStringList({"A", "B", "D"}));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), SkippedRecordsText(Unreadable));
}

} // namespace
