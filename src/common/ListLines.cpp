#include "ListLines.h"

#include "RecordFile.h"
#include "RunReader.h"
#include "TextHelpers.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The weight of every UTF-16 code in the list order, from 1 up: its place by Windows-1252 code,
// a-z counted as A-Z, so "Š" (138) comes before "À" (192) as in the stored text. The codes the
// code page lacks (only a computed value can hold one) come after all of its characters, in
// their own order. The 26 small letters share the capitals' weights, so every weight fits in
// 16 bits and 0 is left for "no character" in a sort key.
class OrderWeights
{
public:
    static const OrderWeights& get()
    {
        static const OrderWeights weights;
        return weights;
    }
    char16_t operator()(QChar c) const { return m_weights[c.unicode()]; }

private:
    OrderWeights() : m_weights(0x10000)
    {
        const Windows1252Table& table = Windows1252Table::get();
        std::vector<int> byCode(0x100, -1); // the UTF-16 code of each Windows-1252 code
        std::vector<int> others;            // the codes the code page lacks, in their order
        for (int u = 0; u < 0x10000; ++u) {
            const int code = table.code(QChar(char16_t(u)));
            if (code >= 0)
                byCode[size_t(code)] = u;
            else
                others.push_back(u);
        }
        char16_t next = 1;
        for (int code = 0; code < 0x100; ++code)
            if (code < 'a' || code > 'z') m_weights[size_t(byCode[size_t(code)])] = next++;
        for (const int u : others)
            m_weights[size_t(u)] = next++;
        for (char16_t u = u'a'; u <= u'z'; ++u)
            m_weights[u] = m_weights[u - (u'a' - u'A')];
    }
    std::vector<char16_t> m_weights;
};

} // namespace

ListPiece ListPiece::column(QStringList fields, int width, ListAlign align)
{
    ListPiece piece = column(std::function<QString(const Record&)>(), width, align);
    piece.fields = std::move(fields);
    return piece;
}

ListPiece ListPiece::column(std::function<QString(const Record&)> value, int width, ListAlign align)
{
    ListPiece piece;
    piece.kind = Kind::Column;
    piece.value = std::move(value);
    piece.width = width;
    piece.align = align;
    return piece;
}

ListPiece ListPiece::fixed(QString text)
{
    ListPiece piece;
    piece.kind = Kind::Fixed;
    piece.text = std::move(text);
    return piece;
}

ListPiece ListPiece::last(QStringList fields)
{
    ListPiece piece;
    piece.kind = Kind::Last;
    piece.fields = std::move(fields);
    return piece;
}

ListPiece ListPiece::last(std::function<QString(const Record&)> value)
{
    ListPiece piece;
    piece.kind = Kind::Last;
    piece.value = std::move(value);
    return piece;
}

namespace {

// Padded with spaces to `width` and cut to its first `width` characters, as it is.
QString padColumn(const QString& text, int width, ListAlign align)
{
    if (text.size() >= width) return text.left(width);
    return align == ListAlign::Left ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
}

} // namespace

QString ColumnText(const QString& text, int width, ListAlign align)
{
    return padColumn(TrimText(text), width, align);
}

ListLinePlan::ListLinePlan(const ListLineRule& rule, const RecordLayout& layout) : m_rule(&rule)
{
    m_fields.reserve(rule.size());
    for (const ListPiece& piece : rule) {
        std::vector<int> indexes;
        for (const QString& field : piece.fields) {
            const int index = layout.indexOf(field);
            // A wrong field name is the program's fault, not the records': say so before reading.
            if (index < 0)
                throw std::logic_error("list line names no field of the layout: " + field.toStdString());
            indexes.push_back(index);
            // The length and the first bytes; most texts end within them.
            const int offset = layout.offset(index);
            m_fetched.push_back(offset);
            if (layout.field(index).capacity >= 64) m_fetched.push_back(offset + 64);
        }
        m_fields.push_back(std::move(indexes));
    }
}

void ListLinePlan::prefetch(const char* record) const
{
#if defined(__GNUC__)
    for (const int offset : m_fetched)
        __builtin_prefetch(record + offset);
#else
    (void)record;
#endif
}

namespace {

// The fields' stored texts, each trimmed, joined by one space (the join is not trimmed again).
void appendFields(QString& line, const std::vector<int>& fields, const Record& record)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += u' ';
        AppendWindows1252(line, StoredText(record.layout(), fields[i], record.bytes().constData()));
    }
}

// Pads or cuts what was appended since `start` to `width`.
void fitColumn(QString& line, qsizetype start, int width, ListAlign align)
{
    const qsizetype length = line.size() - start;
    if (length >= width) {
        line.truncate(start + width);
    } else if (align == ListAlign::Left) {
        line.resize(start + width, u' ');
    } else {
        line.insert(start, QString(width - length, u' '));
    }
}

} // namespace

void ListLinePlan::appendTo(QString& line, const Record& record) const
{
    for (size_t p = 0; p < m_rule->size(); ++p) {
        const ListPiece& piece = (*m_rule)[p];
        const qsizetype start = line.size();
        switch (piece.kind) {
        case ListPiece::Kind::Fixed:
            line += piece.text;
            break;
        case ListPiece::Kind::Column:
            // Joined fields are each trimmed already; the join itself is kept as it is, so a
            // name without a surname starts with the space that stands for the surname.
            // A computed value is taken as the rule builds it ("N. del data" keeps its join
            // when the number is empty).
            if (piece.value)
                line += piece.value(record);
            else
                appendFields(line, m_fields[p], record);
            fitColumn(line, start, piece.width, piece.align);
            break;
        case ListPiece::Kind::Last:
            if (piece.value)
                line += piece.value(record);
            else
                appendFields(line, m_fields[p], record);
            break;
        }
    }
}

QString ListLinePlan::build(const Record& record) const
{
    // Built in a buffer kept from line to line, then copied once at its exact size.
    m_buffer.resize(0);
    appendTo(m_buffer, record);
    return QString(m_buffer.constData(), m_buffer.size());
}

QString BuildListLine(const ListLineRule& rule, const Record& record)
{
    return ListLinePlan(rule, record.layout()).build(record);
}

QStringList CutColumnTexts(const ListLineRule& rule, const Record& record)
{
    QStringList cut;
    for (const ListPiece& piece : rule) {
        if (piece.kind != ListPiece::Kind::Column) continue;
        // The column's text as the line takes it, before it is fitted to the width.
        ListPiece whole = piece;
        whole.kind = ListPiece::Kind::Last;
        const QString text = BuildListLine({whole}, record);
        if (text.size() > piece.width) cut << TrimText(text);
    }
    return cut;
}

namespace {

// CompareListLines of the `xSize` characters at `x` and the `ySize` at `y`, from character `from` on.
int compareFrom(const char16_t* x, qsizetype xSize, const char16_t* y, qsizetype ySize, qsizetype from,
                const OrderWeights& weight)
{
    const qsizetype common = std::min(xSize, ySize);
    for (qsizetype i = from; i < common; ++i) {
        // Equal stretches are passed four characters at a time.
        while (i + 4 <= common && std::memcmp(x + i, y + i, 4 * sizeof(char16_t)) == 0)
            i += 4;
        if (i == common) break;
        if (x[i] == y[i]) continue;
        const char16_t wx = weight(QChar(x[i])), wy = weight(QChar(y[i]));
        if (wx != wy) return wx < wy ? -1 : 1;
    }
    if (xSize == ySize) return 0;
    return xSize < ySize ? -1 : 1;
}

} // namespace

int CompareListLines(const QString& a, const QString& b)
{
    return compareFrom(reinterpret_cast<const char16_t*>(a.constData()), a.size(),
                       reinterpret_cast<const char16_t*>(b.constData()), b.size(), 0, OrderWeights::get());
}

bool IsBlankCriterion(const QString& text)
{
    return TrimText(text).isEmpty();
}

int CountFilledCriteria(const std::vector<ListCriterionValue>& criteria)
{
    return static_cast<int>(std::count_if(criteria.begin(), criteria.end(), [](const ListCriterionValue& c) {
        return !IsBlankCriterion(c.text);
    }));
}

QString LowerAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return result;
}

bool ContainsFolded(const QString& haystack, const QString& needle)
{
    if (needle.isEmpty()) return false;
    return LowerAscii(haystack).contains(LowerAscii(needle));
}

ListCriteriaTest::ListCriteriaTest(const RecordLayout& layout,
                                   const std::vector<ListCriterionValue>& criteria)
    : m_layout(&layout)
{
    for (const ListCriterionValue& criterion : criteria) {
        if (IsBlankCriterion(criterion.text)) continue;
        const int field = layout.indexOf(criterion.field);
        if (field < 0)
            throw std::logic_error("list criterion names no field of the layout: " +
                                   criterion.field.toStdString());
        // A-Z folding is the same on the characters and on their codes, so the test runs on
        // the stored bytes and finds exactly what it would find in the decoded text.
        std::optional<QByteArray> folded = StoredCodes(criterion.text, true);
        if (!folded) m_impossible = true; // no stored text holds one of its characters
        m_needles.push_back({field, folded.value_or(QByteArray())});
    }
}

bool ListCriteriaTest::matches(const char* record) const
{
    if (m_impossible) return false;
    char folded[256];
    for (const Needle& needle : m_needles) {
        const QByteArrayView text = StoredText(*m_layout, needle.field, record);
        for (qsizetype i = 0; i < text.size(); ++i)
            folded[i] = static_cast<char>(FoldAsciiByte(static_cast<unsigned char>(text[i])));
        const std::string_view haystack(folded, static_cast<size_t>(text.size()));
        if (haystack.find(std::string_view(needle.folded.constData(), needle.folded.size())) ==
            std::string_view::npos)
            return false;
    }
    return true;
}

bool MatchesCriteria(const Record& record, const std::vector<ListCriterionValue>& criteria)
{
    return ListCriteriaTest(record.layout(), criteria).matches(record.bytes().constData());
}

namespace {

// The weights of the first 24 characters of a line make its key, which orders most lines without
// reading them again; lines with the same key are compared from the 25th character on, and equal
// lines by their place in the file.
constexpr int KeyWords = ListKeyWords, KeyPerWord = 4; // 16 bits a character: its weight, or 0 for none
constexpr qsizetype KeyLength = KeyWords * KeyPerWord;

// The key of a line, with the line's characters: they stay where they are while the entries
// that hold them move, so keys are sorted without reading the entries.
struct SortKey
{
    std::array<quint64, KeyWords> key;
    const char16_t* text = nullptr;
    quint32 length = 0;
    quint32 index = 0; // of the entry

    friend bool operator<(const SortKey& a, const SortKey& b)
    {
        for (size_t w = 0; w < a.key.size(); ++w)
            if (a.key[w] != b.key[w]) return a.key[w] < b.key[w];
        const int order = compareFrom(a.text, a.length, b.text, b.length, KeyLength, OrderWeights::get());
        return order != 0 ? order < 0 : a.index < b.index;
    }
};

using KeyWordsOf = std::array<quint64, KeyWords>;

// The key of the `length` characters at `text`.
KeyWordsOf MakeKey(const char16_t* text, qsizetype length)
{
    const OrderWeights& weight = OrderWeights::get();
    KeyWordsOf key{};
    for (qsizetype c = 0; c < KeyLength; ++c) {
        // A line that ends here comes before any that goes on.
        const quint64 w = c < length ? weight(QChar(text[c])) : 0;
        quint64& word = key[size_t(c / KeyPerWord)];
        word = (word << 16) | w;
    }
    return key;
}

SortKey MakeSortKey(const KeyWordsOf& key, QStringView line, size_t index)
{
    return {key, line.utf16(), quint32(line.size()), quint32(index)};
}

// Appends to `keys` those of the entries from `from` on.
void appendKeys(std::vector<SortKey>& keys, const std::vector<ListEntry>& entries, size_t from)
{
    for (size_t i = from; i < entries.size(); ++i) {
        const QString& line = entries[i].line;
        keys.push_back(
            MakeSortKey(MakeKey(reinterpret_cast<const char16_t*>(line.constData()), line.size()), line, i));
    }
}

// Sorted keys made of blocks sorted one by one: each block is merged into the one before while it
// is as long, so the blocks halve in length from the first on and no key is merged more than
// about log2 times.
class KeyBlocks
{
public:
    void add(const std::vector<SortKey>& block)
    {
        const auto begin = m_keys.insert(m_keys.end(), block.begin(), block.end());
        std::sort(begin, m_keys.end());
        m_blocks.push_back(m_keys.size());
        while (m_blocks.size() > 1) {
            const size_t n = m_blocks.size();
            const size_t last = m_blocks[n - 1] - m_blocks[n - 2];
            const size_t previous = m_blocks[n - 2] - (n > 2 ? m_blocks[n - 3] : 0);
            if (last < previous) break;
            mergeLastBlocks();
        }
    }
    // All the keys added, in order.
    std::vector<SortKey> sorted()
    {
        while (m_blocks.size() > 1)
            mergeLastBlocks();
        m_blocks.clear();
        return std::move(m_keys);
    }

private:
    void mergeLastBlocks()
    {
        const size_t n = m_blocks.size();
        const auto first = m_keys.begin() + qsizetype(n > 2 ? m_blocks[n - 3] : 0);
        std::inplace_merge(first, m_keys.begin() + qsizetype(m_blocks[n - 2]),
                           m_keys.begin() + qsizetype(m_blocks[n - 1]));
        m_blocks.erase(m_blocks.end() - 2);
    }

    std::vector<SortKey> m_keys;
    std::vector<size_t> m_blocks; // the end of each sorted block of m_keys
};

// `entries` in the order of their sorted keys.
void applyOrder(const std::vector<SortKey>& keys, std::vector<ListEntry>& entries)
{
    std::vector<ListEntry> sorted;
    sorted.reserve(entries.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(entries[key.index]));
    entries = std::move(sorted);
}

// The order of list entries, found while they are listed: the keys of the entries are made as
// they come and sorted a block at a time on a thread of their own, so that most of the sorting is
// done while the next records are read and turned into lines.
class EntryOrder
{
public:
    EntryOrder() : m_thread([this] { sort(); }) {}
    ~EntryOrder()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_last = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    EntryOrder(const EntryOrder&) = delete;
    EntryOrder& operator=(const EntryOrder&) = delete;

    // The key of the entry `index`, whose line is `line`, made beforehand (MakeKey).
    void add(const KeyWordsOf& key, QStringView line, size_t index)
    {
        m_waiting.push_back(MakeSortKey(key, line, index));
    }
    // Hands the keys added so far to the sorting thread once they make a block.
    void flush()
    {
        if (m_waiting.size() >= BlockSize) handOver(false);
    }

    // Puts `lines`, every one of them added, in order.
    void apply(ListedLines& lines)
    {
        handOver(true);
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
        std::vector<quint32> order;
        order.reserve(m_sorted.size());
        for (const SortKey& key : m_sorted)
            order.push_back(key.index);
        lines.reorder(order);
    }

private:
    static constexpr size_t BlockSize = 4096;

    void handOver(bool last)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_waiting.empty()) m_blocks.push_back(std::move(m_waiting));
            m_last = last;
        }
        m_waiting = {};
        m_waiting.reserve(BlockSize + RunRecordsAtMost);
        m_changed.notify_all();
    }

    void sort()
    {
        KeyBlocks sorted;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_blocks.empty() || m_last; });
            if (m_blocks.empty()) break;
            const std::vector<SortKey> block = std::move(m_blocks.front());
            m_blocks.pop_front();
            lock.unlock();
            sorted.add(block);
            lock.lock();
        }
        m_sorted = sorted.sorted();
        m_done = true;
        lock.unlock();
        m_changed.notify_all();
    }

    // A guess at the records of a run, so that a block seldom grows beyond its first room.
    static constexpr size_t RunRecordsAtMost = 4096;

    std::vector<SortKey> m_waiting; // made, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<SortKey>> m_blocks; // handed over, not yet sorted
    bool m_last = false;                       // no block comes after those handed over
    bool m_done = false;
    std::vector<SortKey> m_sorted;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

void SortListEntries(std::vector<ListEntry>& entries)
{
    std::vector<SortKey> keys;
    keys.reserve(entries.size());
    appendKeys(keys, entries, 0);
    std::sort(keys.begin(), keys.end());
    applyOrder(keys, entries);
}

namespace {

// Whether `line`, A-Z folded to a-z, holds `wanted` (folded already), read where it stands.
bool holdsFolded(QStringView line, QStringView wanted)
{
    const auto folded = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const qsizetype length = wanted.size();
    for (qsizetype start = 0; start + length <= line.size(); ++start) {
        qsizetype i = 0;
        while (i < length && folded(line[start + i].unicode()) == wanted[i].unicode())
            ++i;
        if (i == length) return true;
    }
    return false;
}

template <typename LineAt>
int findNextLine(qsizetype count, const LineAt& lineAt, int selected, const QString& text,
                 const QString& remembered)
{
    const QString wanted = LowerAscii(text);
    if (count == 0 || wanted.isEmpty()) return -1;
    if (selected < 0 || selected >= count) selected = 0;
    const qsizetype start = wanted == remembered ? (selected + 1) % count : 0;
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype index = (start + step) % count;
        if (holdsFolded(lineAt(index), wanted)) return static_cast<int>(index);
    }
    return -1;
}

} // namespace

int FindNextLine(const QStringList& lines, int selected, const QString& text, const QString& remembered)
{
    return findNextLine(
        lines.size(), [&lines](qsizetype index) { return QStringView(lines.at(index)); }, selected, text,
        remembered);
}

int FindNextLine(const ListedLines& lines, int selected, const QString& text, const QString& remembered)
{
    return findNextLine(
        lines.size(), [&lines](qsizetype index) { return lines.line(index); }, selected, text, remembered);
}

QStringView ListedLines::line(qsizetype index) const
{
    const Line& line = m_lines[size_t(index)];
    return QStringView(line.text, qsizetype(line.length));
}

qsizetype ListedLines::longest() const
{
    qsizetype longest = -1;
    quint32 length = 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (longest < 0 || m_lines[i].length > length) {
            longest = qsizetype(i);
            length = m_lines[i].length;
        }
    return longest;
}

std::vector<ListEntry> ListedLines::toEntries() const
{
    std::vector<ListEntry> entries;
    entries.reserve(m_lines.size());
    for (const Line& line : m_lines)
        entries.push_back({QStringView(line.text, qsizetype(line.length)).toString(), line.record});
    return entries;
}

namespace {

// The blocks lines are written in, kept from one list to the next: all of them while lists follow
// each other, up to ListedLines::MostKeptBytes once their memory goes back to the system.
class LineBlocks
{
public:
    // Blocks well below the size the C library maps on its own, so one freed beyond what is kept
    // goes back to its pool like any other, and the pool gives it back to the system.
    static constexpr qsizetype BlockChars = qsizetype(32) << 10;

    // Never destroyed: lines freed while the program ends still have somewhere to go.
    static LineBlocks& get()
    {
        static auto* blocks = new LineBlocks;
        return *blocks;
    }

    char16_t* take(qsizetype chars)
    {
        if (chars == BlockChars) {
            const std::lock_guard lock(m_mutex);
            if (!m_kept.empty()) {
                char16_t* block = m_kept.back();
                m_kept.pop_back();
                return block;
            }
        }
        return new char16_t[size_t(chars)];
    }

    // Kept whatever their number while lists follow each other; trimmed when the memory of the
    // closed lists goes back to the system.
    void giveBack(char16_t* block, qsizetype chars)
    {
        if (chars == BlockChars) {
            const std::lock_guard lock(m_mutex);
            m_kept.push_back(block);
            return;
        }
        delete[] block;
    }

    // Frees the blocks beyond `mostBytes`.
    void trim(qsizetype mostBytes)
    {
        std::vector<char16_t*> freed;
        {
            const std::lock_guard lock(m_mutex);
            const auto most =
                size_t(std::max<qsizetype>(0, mostBytes) / (BlockChars * qsizetype(sizeof(char16_t))));
            if (m_kept.size() > most) {
                freed.assign(m_kept.begin() + qsizetype(most), m_kept.end());
                m_kept.resize(most);
            }
        }
        for (char16_t* block : freed)
            delete[] block;
    }

private:
    std::mutex m_mutex;
    std::vector<char16_t*> m_kept;
};

} // namespace

ListedLines::Block::Block(qsizetype chars) : m_chars(LineBlocks::get().take(chars)), m_size(chars) {}

ListedLines::Block::~Block()
{
    if (m_chars) LineBlocks::get().giveBack(m_chars, m_size);
}

ListedLines::Block::Block(Block&& other) noexcept
    : m_chars(std::exchange(other.m_chars, nullptr)), m_size(other.m_size)
{
}

ListedLines::Block& ListedLines::Block::operator=(Block&& other) noexcept
{
    std::swap(m_chars, other.m_chars);
    std::swap(m_size, other.m_size);
    return *this;
}

QStringView ListedLines::append(QStringView line, int record)
{
    const qsizetype length = line.size();
    if (m_blocks.empty() || m_room < length) {
        // A line longer than a block has a block of its own.
        const qsizetype size = std::max(length, LineBlocks::BlockChars);
        m_next = m_blocks.emplace_back(size).chars();
        m_room = size;
    }
    char16_t* const at = m_next;
    std::copy_n(line.utf16(), length, at);
    m_next += length;
    m_room -= length;
    m_lines.push_back({at, quint32(length), record});
    return QStringView(at, length);
}

void ListedLines::reorder(const std::vector<quint32>& order)
{
    std::vector<Line> ordered;
    ordered.reserve(order.size());
    for (const quint32 index : order)
        ordered.push_back(m_lines[index]);
    m_lines = std::move(ordered);
}

namespace {

// A list read, between its steps. The readers, last, are stopped before the rest goes: they build
// with the plan, the criteria and the query.
class ListSteps final : public ListReading::Steps
{
public:
    explicit ListSteps(ListQuery listed)
        : m_query(std::move(listed)), m_plan(m_query.rule, *m_query.layout),
          m_criteria(*m_query.layout, m_query.criteria), m_recordSize(m_query.layout->size()),
          m_record(*m_query.layout), m_file(m_query.path, m_recordSize)
    {
        m_total = m_file.count();
        if (!m_query.fileOrder) m_order.emplace();
        // Room for every record at once: a table that grew would leave its copies behind.
        m_result.lines.reserve(size_t(m_total));
        const int perRun = std::max(1, RecordFile::RunBytes / m_recordSize);
        m_reader = std::make_unique<RunReader>(m_file, m_total,
                                               KeptRuns::readersFor((m_total + perRun - 1) / perRun),
                                               [this](ListRun& run) { build(run); });
    }

    int total() const override { return m_total; }
    int through() const override { return m_through; }

    bool step(std::chrono::milliseconds budget) override
    {
        if (m_done) return true;
        const bool whole =
            m_reader->takeRunsUntil(std::chrono::steady_clock::now() + budget, [this](ListRun& run) {
                take(run);
                if (m_order) m_order->flush();
            });
        if (!whole) return false;
        m_result.skipped += m_reader->unreadable();
        m_done = true;
        m_reader.reset();
        if (m_order) m_order->apply(m_result.lines);
        return true;
    }

    ListResult result() override { return std::move(m_result); }

private:
    // On the reader threads, with no hold: the lines of the records that pass the criteria and
    // hold the required texts, each with its sort key. Most records of a search or a flag list
    // fail a criterion or a required text: they are tested on their bytes, unread.
    void build(ListRun& run) const
    {
        // The bytes of a run were read into memory on another processor: each record's fields are
        // fetched while the records before it are turned into lines.
        constexpr int PrefetchDistance = 2;
        const bool sorted = !m_query.fileOrder;
        Record record(*m_query.layout);
        run.text.resize(0);
        run.lines.clear();
        run.noRecords = 0;
        for (int i = 0; i < run.records; ++i) {
            const char* bytes = run.bytes.constData() + qsizetype(i) * m_recordSize;
            if (i + PrefetchDistance < run.records) m_plan.prefetch(bytes + PrefetchDistance * m_recordSize);
            if (UnreadableRecord(*m_query.layout, bytes)) {
                ++run.noRecords;
                continue;
            }
            if (!m_criteria.matches(bytes) || !m_query.required.matches(bytes)) continue;
            ListRun::Line& line = run.lines.emplace_back();
            line.record = quint32(i);
            line.offset = quint32(run.text.size());
            try {
                record.borrow(QByteArrayView(bytes, m_recordSize));
                m_plan.appendTo(run.text, record);
                line.built = true;
            } catch (const std::exception&) {
                run.text.truncate(line.offset);
            }
            line.length = quint32(run.text.size() - line.offset);
            if (sorted && line.built)
                line.key = MakeKey(reinterpret_cast<const char16_t*>(run.text.constData()) + line.offset,
                                   line.length);
        }
    }

    // The lines of a run read, taken in file order: what the list's own callers see (which records
    // are accepted, in which order they are visited) is as if one thread read and built every line.
    void take(const ListRun& run)
    {
        m_through += run.records;
        m_result.skipped += run.noRecords;
        for (const ListRun::Line& line : run.lines) {
            m_record.borrow(
                QByteArrayView(run.bytes.constData() + qsizetype(line.record) * m_recordSize, m_recordSize));
            const RecordVerdict verdict = JudgeRecord(m_query.accept, m_record);
            if (verdict == RecordVerdict::LeftOut) continue;
            if (verdict == RecordVerdict::Unreadable) {
                ++m_result.skipped;
                continue;
            }
            try {
                if (!line.built) {
                    ++m_result.skipped;
                    continue;
                }
                if (m_query.visit) m_query.visit(m_record);
                const QStringView stored = m_result.lines.append(
                    QStringView(run.text).sliced(line.offset, line.length), run.first + int(line.record));
                if (m_order) m_order->add(line.key, stored, size_t(m_result.lines.size() - 1));
            } catch (const std::exception&) {
                ++m_result.skipped;
            }
        }
    }

    const ListQuery m_query;
    const ListLinePlan m_plan;
    const ListCriteriaTest m_criteria;
    const int m_recordSize;
    Record m_record;
    const RecordFile m_file;
    int m_total = 0;
    int m_through = 0;
    bool m_done = false;
    ListResult m_result;
    std::optional<EntryOrder> m_order;
    std::unique_ptr<RunReader> m_reader;
};

} // namespace

ListReading::ListReading(ListQuery query) : m(std::make_unique<ListSteps>(std::move(query))) {}

ListReading::~ListReading() = default;

bool ListReading::step(std::chrono::milliseconds budget)
{
    return m->step(budget);
}

int ListReading::total() const
{
    return m->total();
}

int ListReading::through() const
{
    return m->through();
}

ListResult ListReading::result()
{
    return m->result();
}

ListResult RunListQuery(const ListQuery& query)
{
    ListReading reading(query);
    while (!reading.step(std::chrono::hours(1))) {
    }
    return reading.result();
}

void ReleaseFreedListMemory()
{
    // What the lists keep for the next one, their runs' buffers and their line blocks, is held
    // within one budget once the program stands idle: the runs' share grows with the length of
    // the lines and the number of readers, and on its own it could take as much again.
    const qsizetype runs = KeptRuns::get().trim(ListedLines::MostKeptBytes);
    LineBlocks::get().trim(ListedLines::MostKeptBytes - runs);
#if defined(__GLIBC__)
    // The C library gives back on its own only what lies at the end of its pools.
    malloc_trim(0);
#endif
}
