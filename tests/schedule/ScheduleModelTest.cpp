/*
 * Checks the deadline code of the schedule against fixed expected values, from the record layout
 * and year file names to the notice window, list lines, save checks, alarm count, filters and
 * print rows. Most tests fill a Record in memory through Deadline or Listed and hand it, or its
 * bytes, to the function under test. Tests that reach the disk create a TestFolder first, because
 * the path functions then answer inside it. The day is passed in as an argument, so expected
 * results do not move with the calendar.
 */
#include <schedule/DeadlineRecord.h>
#include <schedule/ScheduleModel.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// Fills only the three fields that the notice and alarm tests depend on. The date goes in as plain
// text, so a test can also store one that does not exist, such as "31/02/2026", or no date at all,
// such as "damaged".
Record Deadline(const QString& date, const QString& notice, bool paid = false)
{
    Record deadline(DeadlineLayout());
    deadline.setText(QStringLiteral("Data"), date);
    deadline.setText(QStringLiteral("Avviso"), notice);
    deadline.setFlag(QStringLiteral("Effettuata"), paid);
    return deadline;
}

TEST(DeadlineRecord, FieldsLieWhereTheScheduleFilesHaveThem)
{
    // These numbers pin the format on disk: a field that is moved, widened or inserted shifts what
    // follows it, and existing year files would be read at the wrong places. DaConfermare at 1362
    // and Effettuata at 1365, for example, leave the first one three bytes.
    const RecordLayout& layout = DeadlineLayout();
    EXPECT_EQ(layout.size(), 1368);
    EXPECT_EQ(layout.fieldCount(), 25);
    const std::pair<const char*, int> offsets[] = {
        {"Mese", 3},       {"Data", 19},    {"Ora", 36},    {"Avviso", 42},         {"Pagatore", 46},
        {"Dettagli", 642}, {"Costo", 1044}, {"Note", 1111}, {"DaConfermare", 1362}, {"Effettuata", 1365},
    };
    for (const auto& [field, offset] : offsets)
        EXPECT_EQ(layout.offset(layout.indexOf(field)), offset) << field;
}

TEST(DeadlineRecord, ThePathRulesNameAYearFile)
{
    // Has to be alive before the path functions are called, since the expected paths lie inside
    // it.
    TestFolder folder;
    EXPECT_EQ(ScheduleFilePath(QStringLiteral("2026")), folder.file(QStringLiteral("2026.sca")));
    EXPECT_EQ(CurrentYearSchedulePath(QDate(2026, 12, 12)), folder.file(QStringLiteral("2026.sca")));
    // The year is padded to four digits, so 812 gives "0812.sca" and not "812.sca".
    EXPECT_EQ(CalendarYearSchedulePath(QDate(812, 1, 1)), folder.file(QStringLiteral("0812.sca")));
}

TEST(ImminentDeadline, NoticeWindowIncludesBothEndsAndIgnoresFlags)
{
    const QDate today(2026, 3, 10);
    struct Case
    {
        const char* name;
        Record deadline;
        bool imminent;
    };
    // A deadline is imminent from today up to today plus its notice, both included. From 10/03, a
    // notice of 5 reaches 15/03, so the 15th counts and the 16th does not. From 10/03 to 5/7 there
    // are 117 days, which is why a notice of 120 covers that date and 110 falls short.
    const Case cases[] = {
        {"today, any notice", Deadline("10/03/2026", "0"), true},
        {"notice 0, tomorrow", Deadline("11/03/2026", "0"), false},
        {"yesterday", Deadline("09/03/2026", "30"), false},
        {"+5 with notice 5", Deadline("15/03/2026", "5"), true},
        {"+6 with notice 5", Deadline("16/03/2026", "5"), false},
        {"paid is still imminent", Deadline("12/03/2026", "5", true), true},
        {"d/m date, notice of three digits", Deadline("5/7/2026", "120"), true},
        {"d/m date, notice 110", Deadline("5/7/2026", "110"), false},
    };
    // The expected value is wrapped in an optional so that "not imminent" and "unreadable" stay
    // distinct: a nullopt fails here even where false is expected.
    for (const Case& c : cases)
        EXPECT_EQ(ImminentOn(c.deadline.bytes(), today), std::optional(c.imminent)) << c.name;
    // What cannot be read gives no answer, for the alarm and the view to count.
    const std::pair<const char*, const char*> unreadable[] = {
        {"31/02/2026", "3"},   {"10/03/2026", "x"}, {"10/03/2026", ""},
        {"10/03/2026", "1 2"}, {"10/03/26", "3"},   {"", ""},
    };
    for (const auto& [date, notice] : unreadable)
        EXPECT_EQ(ImminentOn(Deadline(date, notice).bytes(), today), std::nullopt) << date << " " << notice;
}

TEST(DeadlineListLine, PiecesKeepTheirWidthsAndOrderIsByText)
{
    Record deadline(DeadlineLayout());
    deadline.setText(QStringLiteral("Dettagli"), QStringLiteral("Bollo auto"));
    deadline.setText(QStringLiteral("Data"), QStringLiteral("05/12/2024"));
    deadline.setText(QStringLiteral("Ora"), QStringLiteral("09:15"));
    deadline.setText(QStringLiteral("Pagatore"), QStringLiteral("Rossi Anna"));
    deadline.setText(QStringLiteral("Beneficiario"), QString(30, u'b'));
    deadline.setText(QStringLiteral("Costo"), QStringLiteral("12,50"));
    // The pieces have fixed widths: "Bollo auto" is 10 characters padded with 25 spaces to 35,
    // "Rossi Anna" is 10 padded with 14 to 24, and the 30 letters of Beneficiario are cut to 24.
    // The cost comes last and gets no padding.
    const QString line = BuildListLine(DeadlineListLine(), deadline);
    EXPECT_EQ(line, QStringLiteral("Bollo auto") + QString(25, u' ') +
                        QStringLiteral("  Data: 05/12/2024  Ora: 09:15") +
                        QStringLiteral("  Contatto: Rossi Anna") + QString(14, u' ') +
                        QStringLiteral("  Agente:  ") + QString(24, u'b') + QStringLiteral("  € 12,50"));

    deadline.setText(QStringLiteral("Data"), QStringLiteral("10/01/2024"));
    // The lines differ only in their date and are compared as text, so 05/12/2024 comes before
    // 10/01/2024 although it is the later day: "0" sorts before "1".
    EXPECT_LT(CompareListLines(line, BuildListLine(DeadlineListLine(), deadline)), 0);
}

TEST(DeadlineSave, ChecksRunInOrderWithMessageBoxAndFocus)
{
    // The initialiser is positional: day, month, year, hour, minutes, notice, contact, reason.
    // Reordering the members of the struct would move these texts to other checks.
    const DeadlineCardTexts valid{"07", "Marzo", "2026", "09", "30", "5", "Rossi", "Bollo"};
    struct Case
    {
        const char* name;
        // Edits a fresh copy of the valid card, so a case states only what differs. A case that
        // spoils two fields shows which of the two checks comes first.
        std::function<void(DeadlineCardTexts&)> change;
        const char* message; // prefix; empty: accepted
        // Compared only for refused cards, like the focus below; accepted cases carry placeholder
        // values in both.
        DeadlineBox box;
        const char* focus;
        // Compared for every case. It stays empty when an earlier check refuses the card, but a
        // date that is composed and then found not to exist is still returned.
        const char* data;
    };
    const Case cases[] = {
        {"valid", [](auto&) {}, "", DeadlineBox::Warning, "", "07/03/2026"},
        {"lower-case month", [](auto& c) { c.mese = "marzo"; }, "", DeadlineBox::Warning, "", "07/03/2026"},
        {"day empty before all", [](auto& c) { c = {}; },
         "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza.",
         DeadlineBox::Warning, "txtGiorno", ""},
        {"one-digit day", [](auto& c) { c.giorno = "7"; },
         "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza usando due cifre.",
         DeadlineBox::Warning, "txtGiorno", ""},
        {"month empty",
         [](auto& c) {
             // A lone space counts as empty. The hour is emptied as well, and the month is still
             // the one reported, so its check comes before the hour's.
             c.mese = " ";
             c.oreApp = "";
         },
         "Attenzione: per salvare la scheda è necessario indicare il mese della scadenza.",
         DeadlineBox::Warning, "txtMese", ""},
        {"minutes empty before a short hour",
         [](auto& c) {
             // The hour "9" would be refused for having one digit, yet the missing minutes are
             // reported: both parts are tested for being empty before either is tested for its
             // length.
             c.oreApp = "9";
             c.minutiApp = "";
         },
         "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento.",
         DeadlineBox::Warning, "txtMinutiApp", ""},
        {"short hour", [](auto& c) { c.oreApp = "9"; },
         "Attenzione: per salvare la scheda è necessario indicare l'ora dell'appuntamento usando due cifre.",
         DeadlineBox::Warning, "txtOreApp", ""},
        {"short minutes", [](auto& c) { c.minutiApp = "5"; },
         "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento usando "
         "due cifre.",
         DeadlineBox::Warning, "txtMinutiApp", ""},
        {"notice", [](auto& c) { c.avviso = ""; },
         "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso.",
         DeadlineBox::Warning, "txtAvviso", ""},
        {"contact", [](auto& c) { c.pagatore = ""; },
         "Attenzione: per salvare la scheda è necessario indicare il nome del contatto.",
         DeadlineBox::Warning, "txtPagatore", ""},
        {"reason", [](auto& c) { c.dettagli = ""; },
         "Attenzione: per salvare la scheda è necessario indicare la causale della scadenza.",
         DeadlineBox::Warning, "txtDettagli", ""},
        {"no such month", [](auto& c) { c.mese = "Marzolino"; },
         "Attenzione: selezionare il mese dal menu a cascata.", DeadlineBox::Warning, "txtMese", ""},
        {"31 aprile",
         [](auto& c) {
             // Each part is valid by itself and only the whole date fails, since April has 30
             // days. This kind of refusal uses the Plain box and puts the focus on the day.
             c.giorno = "31";
             c.mese = "aprile";
         },
         "Attenzione: la data 31/04/2026 non esiste.", DeadlineBox::Plain, "txtGiorno", "31/04/2026"},
        {"29 febbraio 2023",
         [](auto& c) {
             c.giorno = "29";
             c.mese = "Febbraio";
             c.anno = "2023";
         },
         "Attenzione: la data 29/02/2023 non esiste.", DeadlineBox::Plain, "txtGiorno", "29/02/2023"},
        {"29 febbraio 2024",
         [](auto& c) {
             // 2024 is a leap year, so the same day and month refused for 2023 are accepted here.
             c.giorno = "29";
             c.mese = "Febbraio";
             c.anno = "2024";
         },
         "", DeadlineBox::Warning, "", "29/02/2024"},
        {"year 0000", [](auto& c) { c.anno = "0000"; }, "Attenzione: la data 07/03/0000 non esiste.",
         DeadlineBox::Plain, "txtGiorno", "07/03/0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeadlineCardTexts card = valid;
        c.change(card);
        const DeadlineSaveCheck check = CheckDeadlineForSave(card);
        EXPECT_EQ(check.data, QString::fromUtf8(c.data));
        if (!*c.message) {
            EXPECT_TRUE(check.ok()) << check.message.toStdString();
            // Holds for every accepted case because none of them changes the hour or the minutes
            // of the valid card. A new accepted case that does would need its own expected time.
            EXPECT_EQ(check.ora, QStringLiteral("09:30"));
            continue;
        }
        EXPECT_TRUE(check.message.startsWith(QString::fromUtf8(c.message))) << check.message.toStdString();
        EXPECT_EQ(check.box, c.box);
        EXPECT_EQ(check.focus, QString::fromUtf8(c.focus));
    }
}

TEST(ScheduleAlarm, CountsImminentDeadlinesAndTheRecordsLeftOut)
{
    TestFolder folder;
    const QString path = ScheduleFilePath(QStringLiteral("2026"));
    const QDate today(2026, 3, 10);

    EXPECT_EQ(CountImminentDeadlines(path, today).imminent, 0);
    EXPECT_FALSE(QFile::exists(path)); // a missing year file reads empty and is not created

    // No file exists at this path yet; the first append creates it.
    const RecordFile file(path, DeadlineRecordSize);
    file.append(Deadline("12/03/2026", "5").bytes());
    file.append(Deadline("30/03/2026", "5").bytes());
    file.append(Deadline("damaged", "5").bytes());
    file.append(Deadline("12/03/2026", "5").bytes());
    // With a notice of 5 the window ends on 15/03. The two records of 12/03 count separately
    // although they are identical, the one of 30/03 lies outside, and the damaged date goes to
    // skipped instead of being dropped silently.
    const AlarmCount count = CountImminentDeadlines(path, today);
    EXPECT_EQ(count.imminent, 2);
    EXPECT_EQ(count.skipped, 1);
    // Next year's deadline inside its notice is not this year's alarm: only this year's file is read.
    const QString nextYear = ScheduleFilePath(QStringLiteral("2027"));
    // On 20/12/2026 this deadline is 21 days away, inside its notice of 30, so a zero can only
    // come from reading the 2026 file alone.
    RecordFile(nextYear, DeadlineRecordSize).append(Deadline("10/01/2027", "30").bytes());
    EXPECT_EQ(
        CountImminentDeadlines(CurrentYearSchedulePath(QDate(2026, 12, 20)), QDate(2026, 12, 20)).imminent,
        0);
    // Once the year turns, the path names the 2027 file and the same record, now 9 days away, is
    // counted.
    EXPECT_EQ(CountImminentDeadlines(CurrentYearSchedulePath(QDate(2027, 1, 1)), QDate(2027, 1, 1)).imminent,
              1);
    EXPECT_TRUE(SkippedDeadlinesText(1).startsWith(QStringLiteral("Attenzione: 1 scheda")));
}

TEST(ScheduleAlarm, ReadsTheYearFileInRunsNotRecordByRecord)
{
    // On a share every read waits for the server: the count reads the file in runs of whole
    // records, as the lists do, never one record (an open, a lock and a read) at a time. The
    // bound is half the waits a read of each record would take, whatever the machine's speed.
    TestFolder folder;
    const QString path = ScheduleFilePath(QStringLiteral("2026"));
    const QDate today(2026, 3, 10);
    // Odd positions get 12/03, inside the window, and even ones 30/03, outside it, so exactly
    // half, 1000, must be counted.
    const int records = 2000;
    QByteArray bytes;
    for (int position = 1; position <= records; ++position)
        bytes += Deadline(position % 2 ? QStringLiteral("12/03/2026") : QStringLiteral("30/03/2026"),
                          QStringLiteral("5"))
                     .bytes();
    bytes += QByteArray(DeadlineRecordSize, '\0'); // no record: left out and told
    WriteBytes(path, bytes);

    const std::chrono::milliseconds roundTrip(2);
    // The delay is set on the RecordFile class and not on one file, so it would slow later tests
    // if it stayed. The destructor takes it away on every way out of the block.
    struct ReadDelay
    {
        explicit ReadDelay(std::chrono::milliseconds delay) { RecordFile::setReadDelayForTests(delay); }
        ~ReadDelay() { RecordFile::setReadDelayForTests({}); }
    };
    AlarmCount count;
    qint64 elapsed = 0;
    {
        // Set before the timer starts and gone at the closing brace, so only the count itself is
        // slowed and measured.
        const ReadDelay delay(roundTrip);
        QElapsedTimer took;
        took.start();
        count = CountImminentDeadlines(path, today);
        elapsed = took.elapsed();
    }
    EXPECT_EQ(count.imminent, records / 2);
    EXPECT_EQ(count.skipped, 1);
    // The bound is 2000 * 2 / 2 = 2000 ms, while one delayed read for each record would need at
    // least 4000 ms.
    EXPECT_LT(elapsed, records * roundTrip.count() / 2);
}

TEST(DeadlineCombos, ListTheirItems)
{
    // The items carry a leading zero because CheckDeadlineForSave accepts an hour or minutes of
    // two digits only.
    EXPECT_EQ(HourItems().size(), 24);
    EXPECT_EQ(HourItems().front(), QStringLiteral("00"));
    EXPECT_EQ(HourItems().back(), QStringLiteral("23"));
    EXPECT_EQ(MinuteItems().size(), 60);
    EXPECT_EQ(MinuteItems().back(), QStringLiteral("59"));
}

// Builds a record from field and text pairs. Flags are written as text here, not through setFlag,
// so that a test can store an empty or misspelled one. The texts are read as UTF-8 because of
// values such as "Sì".
Record Listed(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    Record deadline(DeadlineLayout());
    for (const auto& [field, text] : fields)
        deadline.setText(QString::fromLatin1(field), QString::fromUtf8(text));
    return deadline;
}

TEST(DeadlineFlags, OnlyExactYesOrNoPutsADeadlineInAList)
{
    struct Case
    {
        const char* daConfermare;
        const char* effettuata;
        bool awaits, toMake, made;
    };
    // The paid and unpaid lists are not opposites: each wants its own exact text, so an empty
    // flag, or "no" in lower case, matches neither. "si" fails for its case and its missing
    // accent.
    const Case cases[] = {
        {"Sì", "No", true, true, false},
        {"No", "Sì", false, false, true},
        {"", "", false, false, false}, // an empty flag is in neither payment list
        {"si", "no", false, false, false},
    };
    for (const Case& c : cases) {
        const Record deadline = Listed({{"DaConfermare", c.daConfermare}, {"Effettuata", c.effettuata}});
        EXPECT_EQ(AwaitsConfirmation().matches(deadline), c.awaits) << c.daConfermare;
        EXPECT_EQ(PaymentToMake().matches(deadline), c.toMake) << c.effettuata;
        EXPECT_EQ(PaymentMade().matches(deadline), c.made) << c.effettuata;
    }
}

TEST(DeadlineViews, KeyAndPeriodTests)
{
    const Record deadline = Listed({{"Giorno", "07"},
                                    {"Mese", "Marzo"},
                                    {"Anno", "2026"},
                                    {"Data", "07/03/2026"},
                                    {"OreApp", "09"},
                                    {"MinutiApp", "30"}});
    // The key is month, day, hour and minutes, two digits each: 03, 07, 09, 30. It holds no year,
    // so it orders deadlines only within one year.
    EXPECT_EQ(DeadlineSortKey(deadline), QStringLiteral("03070930"));
    struct Case
    {
        QDate day;
        bool ofDay, ofMonth;
    };
    // The third case has the right day and month in another year, and must fail both filters.
    const Case cases[] = {
        {QDate(2026, 3, 7), true, true},
        {QDate(2026, 3, 8), false, true},
        {QDate(2025, 3, 7), false, false},
        {QDate(2026, 4, 7), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeadlinesOfDay(c.day).matches(deadline), c.ofDay) << c.day.toString().toStdString();
        EXPECT_EQ(DeadlinesOfMonth(c.day).matches(deadline), c.ofMonth) << c.day.toString().toStdString();
    }
    // The month is compared with a-z folded.
    EXPECT_TRUE(DeadlinesOfMonth(QDate(2026, 3, 1)).matches(Listed({{"Mese", "MARZO"}, {"Anno", "2026"}})));
}

TEST(DeadlinePrint, ANewCardPrintsItsDefaults)
{
    const QHash<QString, QString> card{{"txtOreApp", "00"},  {"txtMinutiApp", "00"},
                                       {"txtCosto", "0,00"}, {"lblAnno", "2026"},
                                       {"txtMese", "Marzo"}, {"txtPagatore", "  Rossi "}};
    // Names absent from the card answer with an empty string, as an empty widget would.
    const auto rows =
        DeadlinePrintRows([&card](const QString& name) { return card.value(name); }, false, true);
    // An assert, because the rows are indexed up to 23 below.
    ASSERT_EQ(rows.size(), 24u);
    // The card has no day, and the space that would follow it stays in front of the month.
    EXPECT_EQ(rows[0].second, QStringLiteral(" Marzo 2026"));
    EXPECT_EQ(rows[1].second, QStringLiteral("00:00"));
    EXPECT_EQ(rows[3].second, QStringLiteral("Rossi"));
    EXPECT_EQ(rows[15], std::make_pair(QStringLiteral("Importo in euro:"), QStringLiteral("0,00")));
    // This row and the next show the two flags passed to DeadlinePrintRows, false and then true.
    EXPECT_EQ(rows[18].second, QStringLiteral("No"));
    EXPECT_EQ(rows[19].second, QStringLiteral("Sì"));
    EXPECT_EQ(rows[23], std::make_pair(QStringLiteral(" "), QStringLiteral(" ")));
}

} // namespace
