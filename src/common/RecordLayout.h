#pragma once

#include "Windows1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

// A record is a packed sequence of fixed-capacity fields. A text field of capacity N takes
// N + 1 bytes: a length byte, then up to N Windows-1252 characters. A yes/no flag is a text
// field of capacity 2 holding "Sì" or "No". A number field is stored as a text field, but a
// text longer than its capacity is refused instead of cut: a cut number is another number.
enum class FieldKind
{
    Text,
    Flag,
    Number
};

struct FieldSpec
{
    QString name;
    int capacity = 0;
    FieldKind kind = FieldKind::Text;
    QString caption = {}; // a number field as the user knows it, for the refusal
    // A number field of money: too many decimals for the field are rounded away where that changes
    // it by less than a cent (FitNumberText).
    bool amount = false;
};

// A number text that does not fit its record field; the record is left as it was.
class NumberTooLong : public std::runtime_error
{
public:
    NumberTooLong(QString name, QString caption, QString text, int capacity);
    const QString& name() const { return m_name; }
    const QString& caption() const { return m_caption; }
    const QString& text() const { return m_text; }
    int capacity() const { return m_capacity; }

private:
    QString m_name;
    QString m_caption;
    QString m_text;
    int m_capacity;
};

// What a window shows when a number it would store does not fit its field, named by `caption`
// where the window gives it a caption of its own, else by the layout's. A computed number is
// corrected in the typed number it comes from: `source` names that field.
QString NumberTooLongText(const NumberTooLong& refused, const QString& caption = {},
                          const QString& source = {});

// A number text longer than `capacity` keeps its value when trailing decimal zeros can go
// ("123456,00" in 8 characters is "123456,0"), and an amount of money is rounded to the decimals
// that fit where that changes it by less than a cent ("123449,9877" in 10 is "123449,988");
// otherwise it does not fit: nothing. A rate or a quantity is never rounded: the values computed
// from it would no longer follow from what is stored.
std::optional<QString> FitNumberText(const QString& text, int capacity, bool amount = false);

class RecordLayout
{
public:
    // Whether stored bytes can be a record of the archive at all (a deadline whose date and notice
    // can be read): what it refuses is unreadable to every reader, as bytes that hold no record
    // are (UnreadableRecord). It reads only the bytes and may run on several threads at once.
    using SoundTest = bool (*)(const char* record);

    // Fails loudly (std::logic_error) when the fields do not add up to the documented size or a
    // name repeats: a wrong layout would corrupt every archive written with it. Without a sound
    // test, every record that holds one can be read.
    RecordLayout(std::vector<FieldSpec> fields, int documentedSize, SoundTest sound = nullptr);

    int size() const { return m_size; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldSpec& field(int index) const { return m_fields.at(static_cast<size_t>(index)); }
    int offset(int index) const { return m_offsets.at(static_cast<size_t>(index)); }
    // -1 when the layout has no field of that name.
    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    bool contains(const QString& name) const { return m_index.contains(name); }
    SoundTest soundTest() const { return m_sound; }

private:
    std::vector<FieldSpec> m_fields;
    std::vector<int> m_offsets;
    QHash<QString, int> m_index;
    int m_size = 0;
    SoundTest m_sound = nullptr;
};

// Builds the field list of a layout; numbered fields are added in loops.
class LayoutFields
{
public:
    LayoutFields& text(const QString& name, int capacity)
    {
        m_fields.push_back({name, capacity, FieldKind::Text});
        return *this;
    }
    LayoutFields& flag(const QString& name)
    {
        m_fields.push_back({name, 2, FieldKind::Flag});
        return *this;
    }
    LayoutFields& number(const QString& name, int capacity, const QString& caption)
    {
        m_fields.push_back({name, capacity, FieldKind::Number, caption});
        return *this;
    }
    LayoutFields& amount(const QString& name, int capacity, const QString& caption)
    {
        m_fields.push_back({name, capacity, FieldKind::Number, caption, true});
        return *this;
    }
    // name01 .. nameNN, each of the same capacity.
    LayoutFields& numbered(const QString& name, int count, int capacity);
    // name01 .. nameNN as number fields; `caption` holds %1 for the row number.
    LayoutFields& numberedNumbers(const QString& name, int count, int capacity, const QString& caption,
                                  bool amounts = false);
    // The three attachments of a card: the file names File01..File03, then their descriptions
    // Desc01..Desc03, 250 characters each.
    static constexpr int AttachmentCapacity = 250;
    LayoutFields& attachments()
    {
        return numbered("File", 3, AttachmentCapacity).numbered("Desc", 3, AttachmentCapacity);
    }
    std::vector<FieldSpec> take() { return std::move(m_fields); }

private:
    std::vector<FieldSpec> m_fields;
};

QString NumberedName(const QString& name, int number); // "txtQuant" + 7 -> "txtQuant07"

// The stored text of field `index` in the bytes of a whole record, as bytes: the length byte's
// count (at most the capacity), trimmed of codes up to 32 at both ends. Its decoded text is the
// field's text; lists test criteria on it without decoding.
QByteArrayView StoredText(const RecordLayout& layout, int index, const char* record);
// Whether the bytes of a whole record hold no record: zeros only, as in a file of zeros put under
// an archive's name or the hole a broken copy left. The program stores no card or document
// without its key fields (a record of empty fields is zeros only), so every list, summary, chart
// and export leaves such bytes out and counts them with the records that cannot be read.
bool HoldsNoRecord(const RecordLayout& layout, const char* record);
// Whether the bytes of a whole record are no record any reader can read: they hold none, or the
// layout's sound test refuses them. Every reader leaves them out and counts them.
bool UnreadableRecord(const RecordLayout& layout, const char* record);

// A-Z turned into a-z on a Windows-1252 code: the same folding as on the character it stands for,
// since a-z, A-Z and every code up to 127 stand at their own codes (accented letters keep their
// case).
inline unsigned char FoldAsciiByte(unsigned char code)
{
    return (code >= 'A' && code <= 'Z') ? static_cast<unsigned char>(code + ('a' - 'A')) : code;
}

// The codes a stored text equal to `text` holds, A-Z folded to a-z where `fold`: what a reader
// compares with a field's stored bytes without decoding them. Nothing when the code page lacks a
// character of `text`, which no stored text can then hold.
std::optional<QByteArray> StoredCodes(QStringView text, bool fold);

class Record;

// Which records hold given texts in given fields, each field's text trimmed and compared whole,
// told on the stored bytes of a whole record without decoding them: each text is encoded once and
// compared with the field's bytes as StoredText gives them. The answer is the one the decoded texts
// give (TrimText of the field's text equal to the text, with A-Z folded to a-z on both sides for a
// field added by `folded`), for the code page gives every character one code of its own. So a
// reader tests every record of a damaged file as fast as it reads it, and decodes only those it
// takes. A text no stored text can equal (a character the code page lacks, spaces or codes up to
// 32 at either end, which the trimming takes away) is held by no record. With no field added,
// every record is taken.
class FieldsEqual
{
public:
    FieldsEqual() = default;
    explicit FieldsEqual(const RecordLayout& layout) : m_layout(&layout) {}
    // The field's text is exactly `text`. Throws std::logic_error for a field the layout lacks.
    FieldsEqual& text(const QString& field, const QString& text) { return add(field, text, false); }
    // The field's text is `text` with A-Z and a-z taken as one ("MARZO" is "Marzo").
    FieldsEqual& folded(const QString& field, const QString& text) { return add(field, text, true); }

    // `record`: the bytes of a whole record of the layout.
    bool matches(const char* record) const;
    // Throws std::logic_error for a record of another layout.
    bool matches(const Record& record) const;

private:
    FieldsEqual& add(const QString& field, const QString& text, bool fold);
    struct Wanted
    {
        int field;
        QByteArray codes; // folded where `fold`
        bool fold;
    };
    const RecordLayout* m_layout = nullptr;
    std::vector<Wanted> m_wanted;
    bool m_impossible = false;
};

// The bytes of one record with typed access by field name.
class Record
{
public:
    explicit Record(const RecordLayout& layout);
    Record(const RecordLayout& layout, QByteArray bytes);
    // A copy of a record that borrows its bytes holds a copy of them.
    Record(const Record& other);
    Record& operator=(const Record& other);
    Record(Record&&) noexcept = default;
    Record& operator=(Record&&) noexcept = default;

    const RecordLayout& layout() const { return *m_layout; }
    const QByteArray& bytes() const { return m_bytes; }
    // Reads the bytes of another record of the layout where they lie, copying nothing, so a list
    // reads a whole archive through one Record: they must stay as they are while this record is
    // read, and a change of the record changes a copy of them.
    void borrow(QByteArrayView bytes);

    // Trimmed text of the field.
    QString text(const QString& name) const;
    // Stores the trimmed text, cut to the field's capacity; the field's bytes after the text
    // become zeros. A character the code page lacks throws NotWindows1252 naming the field, and
    // the record is left as it was. A number field is never cut: a text that does not fit,
    // even without its trailing decimal zeros, throws NumberTooLong instead.
    void setText(const QString& name, const QString& value);
    // true for "Sì", false for "No", nothing for any other content.
    std::optional<bool> flag(const QString& name) const;
    void setFlag(const QString& name, bool value);

    QString text(int index) const;
    void setText(int index, const QString& value);
    // Puts back the bytes of field `index` (its length byte and its capacity's bytes) as another
    // record held them.
    void setFieldBytes(int index, QByteArrayView bytes);
    // Zeroes the bytes after the text of every field, leaving the texts as they are: what an
    // older write left behind a shorter text is not carried into a new write.
    void clearUnusedBytes();

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
    bool m_borrowed = false; // m_bytes lie where borrow() found them
};

inline const QString FlagYes = QStringLiteral("Sì");
inline const QString FlagNo = QStringLiteral("No");
