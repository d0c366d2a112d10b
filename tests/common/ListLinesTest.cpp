#include <common/ListLines.h>
#include <common/RecordFile.h>

#include "TestFolder.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

const RecordLayout& personLayout()
{
    static const RecordLayout layout(
        LayoutFields().text("Cognome", 30).text("Nome", 20).text("Recapito", 16).text("Note", 60).take(),
        130);
    return layout;
}

Record person(const QString& cognome, const QString& nome, const QString& recapito = {},
              const QString& note = {})
{
    Record record(personLayout());
    record.setText("Cognome", cognome);
    record.setText("Nome", nome);
    record.setText("Recapito", recapito);
    record.setText("Note", note);
    return record;
}

ListLineRule personLine()
{
    return {ListPiece::column({"Cognome", "Nome"}, 20), ListPiece::fixed("  Tel. "),
            ListPiece::column({"Recapito"}, 8), ListPiece::fixed("  "), ListPiece::last({"Note"})};
}

} // namespace

TEST(ListLines, ColumnsArePaddedAndCut)
{
    struct Case
    {
        QString text;
        int width;
        ListAlign align;
        QString column;
    };
    const std::vector<Case> cases = {
        {"Rossi", 8, ListAlign::Left, "Rossi   "},      {"  Rossi  ", 8, ListAlign::Left, "Rossi   "},
        {"Bartolomei", 8, ListAlign::Left, "Bartolom"}, {"", 3, ListAlign::Left, "   "},
        {"12,50", 8, ListAlign::Right, "   12,50"},     {"123456789,00", 8, ListAlign::Right, "12345678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnText(c.text, c.width, c.align), c.column) << c.text.toStdString();
}

TEST(ListLines, BuildsTheLineFromItsPieces)
{
    EXPECT_EQ(BuildListLine(personLine(), person("Rossi", "Mario", "0544 123", "cliente storico")),
              "Rossi Mario           Tel. 0544 123  cliente storico");
    // An empty name leaves the surname alone in its column; the last piece has nothing appended.
    EXPECT_EQ(BuildListLine(personLine(), person("Bianchi", "")), "Bianchi               Tel.           ");
    // A name with no surname keeps the space that joins it to the empty surname, so it lists
    // before the surnames, as the printed card shows it.
    EXPECT_EQ(BuildListLine(personLine(), person("", "Anna", "0123456789")),
              " Anna                 Tel. 01234567  ");
}

TEST(ListLines, SortsByFoldedCodeValueWithoutLocale)
{
    struct Case
    {
        QString a, b;
        int order;
    };
    const std::vector<Case> cases = {
        {"abc", "ABD", -1},
        {"ABC", "abc", 0},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"Z", "a", 1},
        {"_x", "ax", 1},
        {"Zeta", "Àlfa", -1},
        {"èlla", "Ella", 1},
        {"a b", "ab", -1},
        {"Z1", "z2", -1},
        {"10", "9", -1},
        // By the code the stored text has: Š 138, š 154, € 128, À 192; no folding beyond a-z.
        {"Šala", "Àlfa", -1},
        {"Šala", "šala", -1},
        {"€ 5", "zeta", 1},
        {"Œ", "À", -1},
        // A character the code page lacks comes after all it has.
        {QStringLiteral("\u4E00"), "ÿ", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareListLines(c.a, c.b), c.order) << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(CompareListLines(c.b, c.a), -c.order) << c.b.toStdString() << " / " << c.a.toStdString();
    }

    std::vector<ListEntry> entries = {{"rossi", 1}, {"Bianchi", 2}, {"ROSSI", 3}, {"Àrco", 4}, {"rossi", 5}};
    SortListEntries(entries);
    std::vector<int> order;
    for (const ListEntry& e : entries)
        order.push_back(e.record);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 5, 4})); // equal lines keep the file order
}

TEST(ListLines, CriteriaAreFoldedSubstringsOfTheirFields)
{
    const Record record = person("De Rossi", "Mario", "", "Èlite paga sempre");
    struct Case
    {
        std::vector<ListCriterionValue> criteria;
        bool listed;
        int filled;
    };
    const std::vector<Case> cases = {
        {{}, true, 0},
        {{{"Cognome", ""}, {"Nome", "   "}}, true, 0},     // blank criteria take no part
        {{{"Cognome", "ROSSI"}}, true, 1},                 // capitals find mixed case
        {{{"Cognome", "de r"}, {"Nome", "ari"}}, true, 2}, // every criterion must match
        {{{"Cognome", "rossi"}, {"Nome", "Luigi"}}, false, 2},
        {{{"Cognome", "Rossi "}}, false, 1}, // typed trailing space must occur
        {{{"Cognome", " Rossi"}}, true, 1},  // a space inside the field does
        {{{"Note", "èlite"}}, false, 1},     // accented letters keep their case
        {{{"Note", "Èlite PAGA"}}, true, 1},
        {{{"Note", QStringLiteral("\u4E00lite")}}, false, 1}, // no stored text holds it
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(MatchesCriteria(record, cases[i].criteria), cases[i].listed) << "case " << i;
        EXPECT_EQ(CountFilledCriteria(cases[i].criteria), cases[i].filled) << "case " << i;
    }
}

// Lines written past the end of many blocks, one longer than a block, and empty ones: each stays
// where it was written and whole, through every append, reordering and move.
TEST(ListLines, ListedLinesKeepEveryLineWholeWhereverItWasWritten)
{
    const auto text = [](int i) {
        if (i == 2500) return QString(300000, u'L');
        return QString(i % 301, QChar(u'a' + i % 26)) + QString::number(i);
    };
    const int count = 5000;
    ListedLines lines;
    std::vector<QStringView> written;
    for (int i = 0; i < count; ++i)
        written.push_back(lines.append(i % 97 == 0 ? QString() : text(i), i + 1));
    ASSERT_EQ(lines.size(), count);
    for (int i = 0; i < count; ++i) {
        const QString expected = i % 97 == 0 ? QString() : text(i);
        ASSERT_EQ(written[size_t(i)], expected) << i;
        ASSERT_EQ(lines.line(i), expected) << i;
        ASSERT_EQ(lines.record(i), i + 1);
    }
    EXPECT_EQ(lines.longest(), 2500);

    std::vector<quint32> reversed;
    for (int i = count - 1; i >= 0; --i)
        reversed.push_back(quint32(i));
    lines.reorder(reversed);
    ListedLines moved(std::move(lines));
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(moved.size(), count);
    for (int i = 0; i < count; ++i) {
        const int was = count - 1 - i;
        ASSERT_EQ(moved.line(i), was % 97 == 0 ? QString() : text(was)) << i;
        ASSERT_EQ(moved.record(i), was + 1);
    }
    EXPECT_EQ(moved.longest(), count - 1 - 2500);
}

TEST(ListLines, FindNextWalksFromHitToHitAndWraps)
{
    const QStringList lines = {"Rossi Mario", "Bianchi Anna", "rossini Luca", "Verdi Rosa", "Neri"};
    struct Case
    {
        int selected;
        QString text;
        QString remembered;
        int hit;
    };
    const std::vector<Case> cases = {
        {3, "ross", "", 0},                              // a new text starts again at the first line
        {0, "ROSS", "ross", 2},                          // the same text goes on after the selection
        {2, "ross", "ross", 0},                          // ... and wraps around
        {0, "rosa", "rosa", 3},  {3, "rosa", "rosa", 3}, // the only hit: found again, tested last
        {-1, "neri", "neri", 4},                         // nothing selected: counts as the first line
        {1, "gialli", "", -1},                           // no hit: the selection stays
        {1, "", "", -1},                                 // an empty text is found nowhere
    };
    // The lines as a list window holds them, packed, find alike.
    ListedLines listed;
    for (const QString& line : lines)
        listed.append(line, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(FindNextLine(lines, c.selected, c.text, c.remembered), c.hit)
            << c.selected << " " << c.text.toStdString() << " " << c.remembered.toStdString();
        EXPECT_EQ(FindNextLine(listed, c.selected, c.text, c.remembered), c.hit)
            << c.selected << " " << c.text.toStdString() << " " << c.remembered.toStdString();
    }
    EXPECT_EQ(FindNextLine(QStringList(), -1, "x", ""), -1);
    EXPECT_EQ(FindNextLine(ListedLines(), -1, "x", ""), -1);
}

TEST(ListLines, QueryListsSortedEntriesWithTheirRecordNumbersAndCountsSkippedRecords)
{
    TestFolder folder;
    const QString path = folder.file("Clienti.pro");
    ListQuery query{path, &personLayout(), personLine(), {}, {}, {}};

    // A missing archive lists nothing, and is not created by the list.
    EXPECT_TRUE(RunListQuery(query).lines.empty());
    EXPECT_FALSE(QFile::exists(path));

    const RecordFile file(path, personLayout().size());
    file.append(person("Verdi", "Rosa").bytes());
    file.append(person("Rossi", "Mario", "", "guasto").bytes());
    file.append(person("Bianchi", "Anna").bytes());
    file.append(person("Verdi", "Rosa").bytes());
    file.append(person("Bianchi", "Ugo").bytes()); // read last, listed never

    std::vector<Record> visited; // copies kept after the list has read on
    query.accept = [](const Record& r) { return r.text("Cognome") != "Bianchi"; };
    query.visit = [&](const Record& r) { visited.push_back(r); };
    // A value that cannot be computed makes its record unreadable for the list.
    query.rule.push_back(ListPiece::last([](const Record& r) -> QString {
        if (r.text("Note") == "guasto") throw std::runtime_error("not a number");
        return {};
    }));
    const ListResult result = RunListQuery(query);
    ASSERT_EQ(result.lines.size(), 2);
    EXPECT_EQ(result.lines.record(0), 1);
    EXPECT_EQ(result.lines.record(1), 4);
    EXPECT_EQ(result.lines.line(0), result.lines.line(1));
    EXPECT_EQ(result.skipped, 1);
    ASSERT_EQ(visited.size(), 2u);
    EXPECT_EQ(visited[0].bytes(), person("Verdi", "Rosa").bytes());
    EXPECT_EQ(visited[1].bytes(), person("Verdi", "Rosa").bytes());

    query.rule.push_back(ListPiece::last({"Cognom"}));
    EXPECT_THROW(RunListQuery(query), std::logic_error);

    query.path = folder.file("manca/Clienti.pro");
    query.rule = personLine();
    EXPECT_THROW(RunListQuery(query), ArchiveError);
}

TEST(ListLines, QueryKeepsTheFileOrderWhenAsked)
{
    TestFolder folder;
    const QString path = folder.file("Clienti.pro");
    const RecordFile file(path, personLayout().size());
    file.append(person("Verdi", "Rosa").bytes());
    file.append(person("Bianchi", "Anna").bytes());
    file.append(person("Rossi", "Mario").bytes());

    ListQuery query;
    query.path = path;
    query.layout = &personLayout();
    query.rule = personLine();
    const auto order = [&] {
        std::vector<int> records;
        for (const ListEntry& entry : RunListQuery(query).lines.toEntries())
            records.push_back(entry.record);
        return records;
    };
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
    query.fileOrder = true;
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
}

TEST(ListLines, AnArchiveOfManyRunsListsEveryRecordOnceInTheOrderOfItsLines)
{
    // Lines that agree far into the line, and whole lines that repeat, in records read in several
    // runs and sorted in several blocks.
    TestFolder folder;
    const QString path = folder.file("Clienti.pro");
    std::mt19937 random(46);
    QByteArray bytes;
    const int records = 3 * (RecordFile::RunBytes / personLayout().size()) - 300;
    for (int i = 0; i < records; ++i) {
        const QString surname = QStringLiteral("Lunghissimo ") + QChar(u"aAbÀŠš"[random() % 6]);
        bytes += person(surname, "Anna", QString::number(random() % 40)).bytes();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    ListQuery query{path, &personLayout(), personLine(), {}, {}, {}};
    query.fileOrder = true;
    std::vector<ListEntry> expected = RunListQuery(query).lines.toEntries();
    ASSERT_EQ(expected.size(), size_t(records));
    std::stable_sort(expected.begin(), expected.end(), [](const ListEntry& a, const ListEntry& b) {
        return CompareListLines(a.line, b.line) < 0;
    });
    query.fileOrder = false;
    const std::vector<ListEntry> listed = RunListQuery(query).lines.toEntries();
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        ASSERT_EQ(listed[i].line, expected[i].line) << i;
        ASSERT_EQ(listed[i].record, expected[i].record) << i;
    }
    // Sorted apart, equal lines (a and A) keep the order they were given in.
    std::vector<ListEntry> reversed(listed.rbegin(), listed.rend());
    std::vector<ListEntry> sorted = reversed;
    SortListEntries(sorted);
    std::stable_sort(reversed.begin(), reversed.end(), [](const ListEntry& a, const ListEntry& b) {
        return CompareListLines(a.line, b.line) < 0;
    });
    for (size_t i = 0; i < sorted.size(); ++i)
        ASSERT_EQ(sorted[i].record, reversed[i].record) << i;
}
