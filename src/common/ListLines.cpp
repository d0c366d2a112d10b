#include "ListLines.h"

#include "RecordFile.h"
#include "TextHelpers.h"

#include <algorithm>
#include <stdexcept>

namespace {

char16_t foldedUpper(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= u'a' && code <= u'z') ? char16_t(code - (u'a' - u'A')) : code;
}

QString pieceValue(const ListPiece& piece, const Record& record)
{
    if (piece.value) return piece.value(record);
    QStringList parts;
    parts.reserve(piece.fields.size());
    for (const QString& field : piece.fields)
        parts << record.text(field);
    return parts.join(u' ');
}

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

QString BuildListLine(const ListLineRule& rule, const Record& record)
{
    QString line;
    for (const ListPiece& piece : rule) {
        switch (piece.kind) {
        case ListPiece::Kind::Fixed:
            line += piece.text;
            break;
        case ListPiece::Kind::Column:
            // Joined fields are each trimmed already; the join itself is kept as it is, so a
            // name without a surname starts with the space that stands for the surname.
            line += piece.value ? ColumnText(piece.value(record), piece.width, piece.align)
                                : padColumn(pieceValue(piece, record), piece.width, piece.align);
            break;
        case ListPiece::Kind::Last:
            line += pieceValue(piece, record);
            break;
        }
    }
    return line;
}

int CompareListLines(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = foldedUpper(a.at(i));
        const char16_t y = foldedUpper(b.at(i));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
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

bool MatchesCriteria(const Record& record, const std::vector<ListCriterionValue>& criteria)
{
    for (const ListCriterionValue& criterion : criteria) {
        if (IsBlankCriterion(criterion.text)) continue;
        if (!ContainsFolded(record.text(criterion.field), criterion.text)) return false;
    }
    return true;
}

void SortListEntries(std::vector<ListEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        return CompareListLines(a.line, b.line) < 0;
    });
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
    // A wrong field name is the program's fault, not the records': say so before reading.
    for (const ListPiece& piece : query.rule)
        for (const QString& field : piece.fields)
            if (!query.layout->contains(field))
                throw std::logic_error("list line names no field of the layout: " + field.toStdString());

    ListResult result;
    const RecordFile file(query.path, query.layout->size());
    const int count = file.count();
    for (int position = 1; position <= count; ++position) {
        try {
            const Record record(*query.layout, file.read(position));
            if (query.accept && !query.accept(record)) continue;
            ListEntry entry{BuildListLine(query.rule, record), position};
            if (query.visit) query.visit(record);
            result.entries.push_back(std::move(entry));
        } catch (const std::exception&) {
            ++result.skipped;
        }
    }
    if (!query.fileOrder) SortListEntries(result.entries);
    return result;
}
