/*
 * Describes a record as a packed run of length-prefixed fields and reads, writes and compares
 * those fields in the raw bytes. The layout works out each field's offset once, and the other
 * functions find their bytes through it. Reading goes through StoredText, which the comparisons
 * share, so a search on bytes and a decoded text agree on where a text starts and ends. Writing
 * checks the value first and touches the bytes last, so a refused value leaves the record
 * unchanged. A record, like a comparison, keeps only a pointer to its layout, which must outlive
 * it.
 */
#include "RecordLayout.h"

#include "Decimal.h"
#include "TextHelpers.h"
#include "Windows1252.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

RecordLayout::RecordLayout(std::vector<FieldSpec> fields, int documentedSize, SoundTest sound)
    : m_fields(std::move(fields)), m_sound(sound)
{
    // Each field starts where the one before it ends, its length byte included: capacities 10, 2
    // and 8 give offsets 0, 11 and 14 and a size of 23.
    int offset = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldSpec& field = m_fields[i];
        // The length is stored in one byte, so 255 is the longest text a field can describe.
        if (field.capacity < 1 || field.capacity > 255)
            throw std::logic_error("field capacity out of range: " + field.name.toStdString());
        // The caption is what the user is shown when a number does not fit, so a number field
        // cannot do without one.
        if (field.kind == FieldKind::Number && field.caption.isEmpty())
            throw std::logic_error("number field without a caption: " + field.name.toStdString());
        if (m_index.contains(field.name)) throw std::logic_error("field name repeated: " + field.name.toStdString());
        m_index.insert(field.name, static_cast<int>(i));
        m_offsets.push_back(offset);
        offset += field.capacity + 1;
    }
    m_size = offset;
    if (m_size != documentedSize)
        throw std::logic_error("record layout is " + std::to_string(m_size) + " bytes, expected " +
                               std::to_string(documentedSize));
}

LayoutFields& LayoutFields::numbered(const QString& name, int count, int capacity)
{
    for (int i = 1; i <= count; ++i) text(NumberedName(name, i), capacity);
    return *this;
}

LayoutFields& LayoutFields::numberedNumbers(const QString& name, int count, int capacity,
                                            const QString& caption, bool amounts)
{
    for (int i = 1; i <= count; ++i)
        m_fields.push_back({NumberedName(name, i), capacity, FieldKind::Number, caption.arg(i), amounts});
    return *this;
}

// The base class is initialized before the members, so the message reads the name before it is
// moved into m_name.
NumberTooLong::NumberTooLong(QString name, QString caption, QString text, int capacity)
    : std::runtime_error("number too long for record field " + name.toStdString()), m_name(std::move(name)),
      m_caption(std::move(caption)), m_text(std::move(text)), m_capacity(capacity)
{
}

QString NumberTooLongText(const NumberTooLong& refused, const QString& caption, const QString& source)
{
    const QString correction =
        source.isEmpty() ? QStringLiteral("Correggere il valore per poter salvare la scheda.")
                         : QStringLiteral("Il valore è calcolato: correggere il campo %1 per poter salvare la scheda.")
                               .arg(source);
    return QStringLiteral("Attenzione: il valore %1 del campo %2 supera i %3 caratteri che l'archivio può "
                          "contenere.\n\r\n\r%4")
        .arg(refused.text(), caption.isEmpty() ? refused.caption() : caption)
        .arg(refused.capacity())
        .arg(correction);
}

std::optional<QString> FitNumberText(const QString& text, int capacity, bool amount)
{
    QString fitted = TrimText(text);
    const qsizetype comma = fitted.indexOf(QLatin1Char(','));
    // A text that already fits keeps its zeros. "1234567,00" in 8 characters loses both zeros,
    // then the comma, and becomes "1234567".
    if (comma >= 0 && fitted.length() > capacity) {
        while (fitted.length() > capacity && fitted.length() > comma + 1 && fitted.endsWith(QLatin1Char('0')))
            fitted.chop(1);
        // With every decimal gone the comma goes too: "1234567," is no number text to store.
        if (fitted.endsWith(QLatin1Char(','))) fitted.chop(1);
    }
    // The text is not parsed up to here: one that fits is accepted whether or not it is a number.
    if (fitted.length() <= capacity) return fitted;
    // Fewer decimals fit: the amount is rounded to as many as fit where that changes it by less
    // than a cent (1,2345 x 99999,99 = 123449,9877 is stored as 123449,988). A cent or more lost
    // is refused: the user shortens the number.
    const std::optional<Decimal> value = amount ? Decimal::fromText(fitted) : std::nullopt;
    if (comma < 0 || !value) return std::nullopt;
    // The characters left for decimals after the integer part and the comma. For "123449,9877" in
    // 10 the comma is at 6, so room is 3.
    const int room = capacity - int(comma) - 1;
    // Starts with at least one decimal fewer than the text has, since the full text was already
    // found too long, and gives up one more on each turn.
    for (int decimals = std::min(room, int(fitted.length() - comma - 2)); decimals >= 0; --decimals) {
        const Decimal rounded = value->rounded(decimals);
        const Decimal change = rounded > *value ? rounded - *value : *value - rounded;
        // Rounding to fewer decimals never comes closer to the value, so the first change of a
        // cent or more ends the search. A change of exactly 0,01 is refused too.
        if (change >= Decimal::fromTextOr(QStringLiteral("0,01"))) return std::nullopt;
        const QString text = rounded.toFixed(decimals);
        // Rounding up can add a digit: "999,996" in 6 characters becomes "1000,00" with two
        // decimals, which is too long, and then "1000,0", which fits.
        if (text.length() <= capacity) return text;
    }
    return std::nullopt;
}

QString NumberedName(const QString& name, int number)
{
    return name + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// With every length byte zero, each field of a new record reads as empty.
Record::Record(const RecordLayout& layout) : m_layout(&layout), m_bytes(layout.size(), '\0') {}

Record::Record(const RecordLayout& layout, QByteArray bytes) : m_layout(&layout), m_bytes(std::move(bytes))
{
    // Shorter input is filled with zeros and longer input is cut, so every offset of the layout
    // lies inside m_bytes.
    m_bytes.resize(layout.size(), '\0');
}

// Borrowed bytes are read where they lie by the record that borrowed them alone.
Record::Record(const Record& other)
    : m_layout(other.m_layout),
      m_bytes(other.m_borrowed ? QByteArray(other.m_bytes.constData(), other.m_bytes.size()) : other.m_bytes)
{
}

Record& Record::operator=(const Record& other)
{
    // The temporary copy owns its bytes even when the other record borrows them, and moving it in
    // also resets m_borrowed.
    if (this != &other) *this = Record(other);
    return *this;
}

void Record::borrow(QByteArrayView bytes)
{
    // Only bytes of exactly the layout's size can be read in place; others are copied and then
    // padded or cut. The flag stays set after a change has given the record its own bytes, which
    // costs a later copy some work but does not alter its content.
    m_borrowed = bytes.size() == m_layout->size();
    if (m_borrowed) {
        m_bytes = QByteArray::fromRawData(bytes.data(), bytes.size());
        return;
    }
    m_bytes = bytes.toByteArray();
    m_bytes.resize(m_layout->size(), '\0');
}

static int checkedIndex(const RecordLayout& layout, const QString& name)
{
    const int index = layout.indexOf(name);
    if (index < 0) throw std::logic_error("no such record field: " + name.toStdString());
    return index;
}

QByteArrayView StoredText(const RecordLayout& layout, int index, const char* record)
{
    const char* text = record + layout.offset(index);
    // The length is read as unsigned because char may be signed, and a length above 127 would turn
    // negative. The limit keeps a damaged length byte from reaching into the next field.
    const int length = std::min<int>(static_cast<unsigned char>(*text), layout.field(index).capacity);
    // Codes up to 32 are the characters up to 32, so trimming the bytes trims the text.
    const char* begin = text + 1;
    const char* end = begin + length;
    while (begin < end && static_cast<unsigned char>(*begin) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32) --end;
    // The view points into the record's bytes and is valid only while they stay in place. A text
    // of spaces alone gives an empty view.
    return QByteArrayView(begin, end - begin);
}

bool HoldsNoRecord(const RecordLayout& layout, const char* record)
{
    // Every byte equal to the next one and the first a zero: one comparison of the machine's width
    // at a time, as fast as the record is read, for a damaged file of zeros is all such records.
    const int size = layout.size();
    // The first byte is tested before the rest, so a record starting with a text is decided at
    // once. The comparison stops one byte short of the end because it reads record + 1.
    return size > 0 && record[0] == 0 && std::memcmp(record, record + 1, size_t(size - 1)) == 0;
}

bool UnreadableRecord(const RecordLayout& layout, const char* record)
{
    // Tested first, so the layout's sound test is never given a record of zeros only.
    if (HoldsNoRecord(layout, record)) return true;
    const RecordLayout::SoundTest sound = layout.soundTest();
    return sound && !sound(record);
}

FieldsEqual& FieldsEqual::add(const QString& field, const QString& text, bool fold)
{
    if (!m_layout) throw std::logic_error("fields compared without a layout");
    const int index = m_layout->indexOf(field);
    if (index < 0) throw std::logic_error("no such record field: " + field.toStdString());
    // A text that cannot be encoded makes the whole comparison impossible, since a record must
    // match every field added.
    std::optional<QByteArray> codes = StoredCodes(text, fold);
    if (!codes)
        m_impossible = true;
    else
        m_wanted.push_back({index, std::move(*codes), fold});
    return *this;
}

std::optional<QByteArray> StoredCodes(QStringView text, bool fold)
{
    const Windows1252Table& table = Windows1252Table::get();
    QByteArray codes;
    codes.reserve(text.size());
    for (const QChar c : text) {
        const int code = table.code(c);
        if (code < 0) return std::nullopt;
        codes += static_cast<char>(fold ? FoldAsciiByte(static_cast<unsigned char>(code)) : code);
    }
    return codes;
}

bool FieldsEqual::matches(const char* record) const
{
    // Without a layout no field can have been added, so the loop below does not run and the
    // missing layout is not used.
    if (m_impossible) return false;
    for (const Wanted& wanted : m_wanted) {
        const QByteArrayView stored = StoredText(*m_layout, wanted.field, record);
        // Besides deciding early, equal sizes keep the index into wanted.codes within range in the
        // loop below.
        if (stored.size() != wanted.codes.size()) return false;
        if (!wanted.fold) {
            if (std::memcmp(stored.data(), wanted.codes.constData(), size_t(stored.size())) != 0)
                return false;
            continue;
        }
        // The wanted codes were folded when the field was added, so only the stored byte is folded
        // here: a stored "M" (77) becomes "m" (109).
        for (qsizetype i = 0; i < stored.size(); ++i)
            if (FoldAsciiByte(static_cast<unsigned char>(stored[i])) !=
                static_cast<unsigned char>(wanted.codes[i]))
                return false;
    }
    return true;
}

bool FieldsEqual::matches(const Record& record) const
{
    // Layouts are compared by address: two built from the same fields still count as different.
    if (m_layout && &record.layout() != m_layout)
        throw std::logic_error("fields compared on a record of another layout");
    return matches(record.bytes().constData());
}

QString Record::text(int index) const
{
    return FromWindows1252(StoredText(*m_layout, index, m_bytes.constData()));
}

void Record::setText(int index, const QString& value)
{
    const int offset = m_layout->offset(index);
    const FieldSpec& field = m_layout->field(index);
    const int capacity = field.capacity;
    QString trimmed = TrimText(value);
    // A character the code page lacks refuses the whole write, naming the field: the record
    // stays as it was rather than holding a changed text.
    if (const QString character = FirstNotWindows1252(trimmed); !character.isEmpty())
        throw NotWindows1252(field.name, character);
    // Fitting comes before any byte is written, and the exception carries the trimmed text as the
    // user entered it, not a shortened one.
    if (field.kind == FieldKind::Number) {
        const auto fitted = FitNumberText(trimmed, capacity, field.amount);
        if (!fitted) throw NumberTooLong(field.name, field.caption, trimmed, capacity);
        trimmed = *fitted;
    }
    // Only a text or flag can be cut here, as a number was fitted above. A cut may leave a space
    // at the end, which StoredText trims on reading.
    const QByteArray encoded = ToWindows1252(trimmed).left(capacity);
    m_bytes[offset] = static_cast<char>(encoded.size());
    m_bytes.replace(offset + 1, encoded.size(), encoded);
    // The bytes after the text are zeroed: a cleared or shortened text must leave nothing of the
    // old one in the archive, where anyone reading the file could still find it.
    std::fill(m_bytes.begin() + offset + 1 + encoded.size(), m_bytes.begin() + offset + 1 + capacity, '\0');
}

void Record::setFieldBytes(int index, QByteArrayView bytes)
{
    const int size = m_layout->field(index).capacity + 1;
    // Another size would make the replacement move every field that follows.
    if (bytes.size() != size) throw std::logic_error("field bytes of another size");
    m_bytes.replace(m_layout->offset(index), size, bytes.toByteArray());
}

void Record::clearUnusedBytes()
{
    for (int index = 0; index < m_layout->fieldCount(); ++index) {
        const int offset = m_layout->offset(index);
        const int capacity = m_layout->field(index).capacity;
        // A length byte above the capacity counts as a full field: nothing in it is zeroed, and
        // the length byte itself stays as it is.
        const int length = std::min<int>(static_cast<unsigned char>(m_bytes.at(offset)), capacity);
        std::fill(m_bytes.begin() + offset + 1 + length, m_bytes.begin() + offset + 1 + capacity, '\0');
    }
}

QString Record::text(const QString& name) const { return text(checkedIndex(*m_layout, name)); }

void Record::setText(const QString& name, const QString& value) { setText(checkedIndex(*m_layout, name), value); }

std::optional<bool> Record::flag(const QString& name) const
{
    // An empty flag is neither yes nor no, so callers must handle the third answer.
    const QString value = text(name);
    if (value == FlagYes) return true;
    if (value == FlagNo) return false;
    return std::nullopt;
}

void Record::setFlag(const QString& name, bool value) { setText(name, value ? FlagYes : FlagNo); }
