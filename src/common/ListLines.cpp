#include "ListLines.h"

#include "RecordFile.h"
#include "TextHelpers.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string_view>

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
        }
        m_fields.push_back(std::move(indexes));
    }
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

QString ListLinePlan::build(const Record& record) const
{
    // Built in a buffer kept from line to line, then copied once at its exact size.
    QString& line = m_buffer;
    line.resize(0);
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
    return QString(line.constData(), line.size());
}

QString BuildListLine(const ListLineRule& rule, const Record& record)
{
    return ListLinePlan(rule, record.layout()).build(record);
}

namespace {

// CompareListLines from character `from` on.
int compareFrom(const QString& a, const QString& b, qsizetype from, const OrderWeights& weight)
{
    const auto* x = reinterpret_cast<const char16_t*>(a.constData());
    const auto* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = from; i < common; ++i) {
        // Equal stretches are passed four characters at a time.
        while (i + 4 <= common && std::memcmp(x + i, y + i, 4 * sizeof(char16_t)) == 0)
            i += 4;
        if (i == common) break;
        if (x[i] == y[i]) continue;
        const char16_t wx = weight(QChar(x[i])), wy = weight(QChar(y[i]));
        if (wx != wy) return wx < wy ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

int CompareListLines(const QString& a, const QString& b)
{
    return compareFrom(a, b, 0, OrderWeights::get());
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

namespace {

unsigned char lowerAsciiByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

} // namespace

ListCriteriaTest::ListCriteriaTest(const RecordLayout& layout,
                                   const std::vector<ListCriterionValue>& criteria)
    : m_layout(&layout)
{
    const Windows1252Table& table = Windows1252Table::get();
    for (const ListCriterionValue& criterion : criteria) {
        if (IsBlankCriterion(criterion.text)) continue;
        const int field = layout.indexOf(criterion.field);
        if (field < 0)
            throw std::logic_error("list criterion names no field of the layout: " +
                                   criterion.field.toStdString());
        // A-Z folding is the same on the characters and on their codes, so the test runs on
        // the stored bytes and finds exactly what it would find in the decoded text.
        Needle needle{field, {}};
        for (const QChar c : criterion.text) {
            const int code = table.code(c);
            if (code < 0) { // no stored text holds this character
                m_impossible = true;
                break;
            }
            needle.folded += static_cast<char>(lowerAsciiByte(static_cast<unsigned char>(code)));
        }
        m_needles.push_back(std::move(needle));
    }
}

bool ListCriteriaTest::matches(const char* record) const
{
    if (m_impossible) return false;
    char folded[256];
    for (const Needle& needle : m_needles) {
        const QByteArrayView text = StoredText(*m_layout, needle.field, record);
        for (qsizetype i = 0; i < text.size(); ++i)
            folded[i] = static_cast<char>(lowerAsciiByte(static_cast<unsigned char>(text[i])));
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

void SortListEntries(std::vector<ListEntry>& entries)
{
    // The weights of the first twelve characters make a key that orders most lines without
    // reading them again; lines with the same key are compared from the thirteenth character
    // on, and equal lines by their place in the file.
    constexpr int Words = 6, PerWord = 4; // 16 bits a character: its weight, or 0 for none
    constexpr qsizetype KeyLength = Words * PerWord;
    struct Sortable
    {
        std::array<quint64, Words> key{};
        size_t index = 0;
    };
    const OrderWeights& weight = OrderWeights::get();
    // Each key is written whole as it is made: the table is never cleared first.
    std::vector<Sortable> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& line = entries[i].line;
        Sortable& sortable = keys.emplace_back();
        sortable.index = i;
        for (qsizetype c = 0; c < KeyLength; ++c) {
            // A line that ends here comes before any that goes on.
            const quint64 w = c < line.size() ? weight(line.at(c)) : 0;
            quint64& word = sortable.key[size_t(c / PerWord)];
            word = (word << 16) | w;
        }
    }
    std::sort(keys.begin(), keys.end(), [&](const Sortable& a, const Sortable& b) {
        for (size_t w = 0; w < a.key.size(); ++w)
            if (a.key[w] != b.key[w]) return a.key[w] < b.key[w];
        const int order = compareFrom(entries[a.index].line, entries[b.index].line, KeyLength, weight);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    std::vector<ListEntry> sorted;
    sorted.reserve(entries.size());
    for (const Sortable& key : keys)
        sorted.push_back(std::move(entries[key.index]));
    entries = std::move(sorted);
}

int FindNextLine(const QStringList& lines, int selected, const QString& text, const QString& remembered)
{
    const qsizetype count = lines.size();
    const QString wanted = LowerAscii(text);
    if (count == 0 || wanted.isEmpty()) return -1;
    if (selected < 0 || selected >= count) selected = 0;
    const qsizetype start = wanted == remembered ? (selected + 1) % count : 0;
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype index = (start + step) % count;
        if (LowerAscii(lines.at(index)).contains(wanted)) return static_cast<int>(index);
    }
    return -1;
}

ListResult RunListQuery(const ListQuery& query)
{
    const ListLinePlan plan(query.rule, *query.layout);
    const ListCriteriaTest criteria(*query.layout, query.criteria);

    ListResult result;
    Record record(*query.layout);
    const RecordFile file(query.path, query.layout->size());
    const int unreadable = file.forEachRecord([&](int position, QByteArrayView bytes) {
        // Most records of a search fail a criterion: they are tested on their bytes, unread.
        if (!criteria.matches(bytes.data())) return;
        try {
            record.borrow(bytes);
            if (query.accept && !query.accept(record)) return;
            ListEntry entry{plan.build(record), position};
            if (query.visit) query.visit(record);
            result.entries.push_back(std::move(entry));
        } catch (const std::exception&) {
            ++result.skipped;
        }
    });
    result.skipped += unreadable;
    if (!query.fileOrder) SortListEntries(result.entries);
    return result;
}
