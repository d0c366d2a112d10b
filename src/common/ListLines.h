#pragma once

#include "RecordLayout.h"
#include "RecordScan.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// One text line per record, built from a table of pieces so that columns line up in a
// fixed-pitch font. Listing, finding and loading all go through these functions.

enum class ListAlign
{
    Left, // text first, spaces after
    Right // spaces first, text after (numbers)
};

struct ListPiece
{
    enum class Kind
    {
        Column,
        Fixed,
        Last
    };

    Kind kind = Kind::Fixed;
    QString text;       // Fixed: the text itself
    QStringList fields; // Column, Last: trimmed field texts joined by one space (not trimmed again)
    int width = 0;      // Column only
    ListAlign align = ListAlign::Left;
    // Column, Last: a value computed from the record instead of `fields`.
    std::function<QString(const Record&)> value;

    static ListPiece column(QStringList fields, int width, ListAlign align = ListAlign::Left);
    static ListPiece column(std::function<QString(const Record&)> value, int width,
                            ListAlign align = ListAlign::Left);
    static ListPiece fixed(QString text);
    // The last piece: the text with nothing appended.
    static ListPiece last(QStringList fields);
    static ListPiece last(std::function<QString(const Record&)> value);
};

using ListLineRule = std::vector<ListPiece>;

// `text` trimmed, padded with spaces to `width` and cut to its first `width` characters.
QString ColumnText(const QString& text, int width, ListAlign align = ListAlign::Left);
QString BuildListLine(const ListLineRule& rule, const Record& record);
// The texts the columns of `rule` cut in the line of `record`, each whole and trimmed, in the
// line's order; none when every column holds its whole text.
QStringList CutColumnTexts(const ListLineRule& rule, const Record& record);

// A line rule with its field names resolved once against a layout, for building many lines.
// Throws std::logic_error when the rule names a field the layout lacks.
class ListLinePlan
{
public:
    ListLinePlan(const ListLineRule& rule, const RecordLayout& layout);
    QString build(const Record& record) const;
    // Appends the line to `text`; unlike build, safe on several threads at once.
    void appendTo(QString& text, const Record& record) const;
    // Asks the processor to fetch the bytes of a record's fields the line reads, so that they are
    // at hand when the line is built a few records later.
    void prefetch(const char* record) const;

private:
    const ListLineRule* m_rule;
    std::vector<std::vector<int>> m_fields; // per piece, the indexes of its fields
    std::vector<int> m_fetched;             // the offsets of the fields' first bytes
    mutable QString m_buffer;
};

// The order of list lines: character by character by Windows-1252 code, as the stored text has
// it ("Š", 138, before "À", 192), after turning a-z into A-Z; of two texts where one begins the
// other, the shorter comes first. No locale takes part.
int CompareListLines(const QString& a, const QString& b);

// A criterion is blank when it is empty after trimming; a blank one takes no part. Otherwise
// its text as typed (spaces included) must occur in the field's text, A-Z folded to a-z on
// both sides (accented letters keep their case).
struct ListCriterionValue
{
    QString field;
    QString text;
};
bool IsBlankCriterion(const QString& text);
int CountFilledCriteria(const std::vector<ListCriterionValue>& criteria);
bool MatchesCriteria(const Record& record, const std::vector<ListCriterionValue>& criteria);

// The criteria prepared once for testing many records on their stored bytes (blank ones left
// out). Throws std::logic_error when a criterion names a field the layout lacks.
class ListCriteriaTest
{
public:
    ListCriteriaTest(const RecordLayout& layout, const std::vector<ListCriterionValue>& criteria);
    // `record`: the bytes of a whole record of the layout.
    bool matches(const char* record) const;

private:
    struct Needle
    {
        int field;
        QByteArray folded; // the criterion's codes, A-Z folded to a-z
    };
    const RecordLayout* m_layout;
    std::vector<Needle> m_needles;
    bool m_impossible = false; // a criterion holds a character no stored text can hold
};
// Substring test with A-Z folding; an empty `needle` is found nowhere.
bool ContainsFolded(const QString& haystack, const QString& needle);
// a-z only lower-casing: the remembered form of a find text.
QString LowerAscii(const QString& text);

// One listed line and the 1-based record it was built from.
struct ListEntry
{
    QString line;
    int record = 0;
};

// The lines of a list and the 1-based records they were built from. Their characters stand one
// after another in blocks of a few hundred lines, which lists take from a store of their own and
// give back when they are freed; the store keeps them for the next list, up to MostKeptBytes with
// the buffers the lists read into, once ReleaseFreedListMemory has run. A list of 100,000 lines
// thus takes its memory in a few hundred pieces instead of one a line, and a list that follows
// another, even long after, builds most of its lines in memory at hand.
class ListedLines
{
public:
    static constexpr qsizetype MostKeptBytes = qsizetype(24) << 20;

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool empty() const { return m_lines.empty(); }
    // Valid as long as these lines are.
    QStringView line(qsizetype index) const;
    int record(qsizetype index) const { return m_lines[size_t(index)].record; }
    // The index of the longest line (the first of them), or -1 for no line.
    qsizetype longest() const;
    std::vector<ListEntry> toEntries() const;

    void reserve(size_t lines) { m_lines.reserve(lines); }
    // Appends a copy of `line`; the copy's characters stay where they are until the lines are
    // freed, whatever is appended or reordered meanwhile.
    QStringView append(QStringView line, int record);
    // Puts the lines in the order of `order`: the index of every line, as it stands now, once.
    void reorder(const std::vector<quint32>& order);

private:
    struct Line
    {
        const char16_t* text;
        quint32 length;
        int record;
    };
    // Characters from the store, handed back when the block goes.
    class Block
    {
    public:
        explicit Block(qsizetype chars);
        ~Block();
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        char16_t* chars() const { return m_chars; }

    private:
        char16_t* m_chars;
        qsizetype m_size;
    };
    std::vector<Line> m_lines;
    std::vector<Block> m_blocks;
    char16_t* m_next = nullptr; // where the next line goes in the last block
    qsizetype m_room = 0;       // characters left there
};

// Sorts by CompareListLines; equal lines keep the file order.
void SortListEntries(std::vector<ListEntry>& entries);

// "Trova": where the selection goes after a find. `selected` is the current item (or -1),
// `remembered` the folded text of the previous find. A new text starts at the first line; the
// same text starts after the selected line and wraps, testing the selected line last. Returns
// the index of the hit or -1 (the selection stays).
int FindNextLine(const QStringList& lines, int selected, const QString& text, const QString& remembered);
int FindNextLine(const ListedLines& lines, int selected, const QString& text, const QString& remembered);

// Reads a whole archive into list entries.
struct ListQuery
{
    QString path;
    const RecordLayout* layout = nullptr;
    ListLineRule rule;
    // Typed criteria, tested on the stored bytes before `accept`; blank ones take no part.
    std::vector<ListCriterionValue> criteria;
    // The texts a listed record's fields hold, tested on the stored bytes with the criteria
    // (none: every record).
    FieldsEqual required;
    // Which records are listed; empty lists every record. A record the test cannot read (it gives
    // nothing) is left out and counted, as by ScanRecords.
    RecordTest accept;
    // Called for every listed record, after its line is built (totals, counters).
    std::function<void(const Record&)> visit;
    // The entries in the order of the file instead of sorted.
    bool fileOrder = false;
};

struct ListResult
{
    ListedLines lines; // sorted, or in file order when asked
    int skipped = 0;   // records that could not be read or turned into a line
};

// A list's read of an archive in steps, so that its window reads from its event loop, goes on
// answering, shows how far it got (`through` of `total` records) and may stop it: dropped before
// its last step, it stops its readers at once. The lines come as RunListQuery gives them, and
// `accept` and `visit` see the records in file order on the thread that takes the steps.
class ListReading
{
public:
    // Counts the archive and starts its readers. Throws ArchiveError when the archive cannot be
    // opened or counted; a missing archive is empty.
    explicit ListReading(ListQuery query);
    ~ListReading();
    ListReading(const ListReading&) = delete;
    ListReading& operator=(const ListReading&) = delete;

    // Takes the runs read so far, for about `budget` at most (waiting for the next at most so
    // long), and sorts the lines after the last. True once the whole archive was read. Rethrows
    // the ArchiveError that stopped a reader.
    bool step(std::chrono::milliseconds budget);
    int total() const;
    int through() const;
    // The list, after the last step.
    ListResult result();

    // What a read keeps between its steps (ListLines.cpp).
    class Steps
    {
    public:
        virtual ~Steps() = default;
        virtual bool step(std::chrono::milliseconds budget) = 0;
        virtual int total() const = 0;
        virtual int through() const = 0;
        virtual ListResult result() = 0;
    };

private:
    std::unique_ptr<Steps> m;
};

// Throws ArchiveError when the archive cannot be opened or counted. A single record that fails
// (read error, a value that cannot be computed) or holds no record (HoldsNoRecord) is left out and
// counted in `skipped`; it never stops the list silently. ListReading in one step.
ListResult RunListQuery(const ListQuery& query);

// Hands back to the system the memory the lists' lines took, once they are freed, from every
// thread that held a share of it, and the buffers kept for the next list (the runs read into, then
// the line blocks) beyond ListedLines::MostKeptBytes: a program whose lists are closed holds what
// it uses and at most that much for the next list, however long the lists and their lines were.
void ReleaseFreedListMemory();
