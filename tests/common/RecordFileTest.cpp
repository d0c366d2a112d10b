/*
 * Checks fixed-size record archives from the bytes of one field up to whole files. A RecordLayout
 * built from LayoutFields gives the fields their places, a Record encodes text into them as
 * Windows-1252, and a RecordFile keeps the bytes at positions counted from 1. Several tests also
 * write or read the raw file themselves, to leave torn records behind or to prove that a refusal
 * changed nothing. The read delay, the message handler and the logging rules reach beyond one
 * test, so the tests that set them put them back.
 */
#include <common/IniFile.h>
#include <common/ListLines.h>
#include <common/RecordFile.h>
#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <common/Windows1252.h>

#include "FileBytes.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace {
// One layout serves many tests. A field takes a length byte and its capacity: Cognome 1 + 5,
// Ricontatta 1 + 2, Quant01 and Quant02 1 + 3 each. That puts them at offsets 0, 6, 9 and 13 and
// makes 17 bytes, the total the constructor is told to expect.
const RecordLayout& sampleLayout()
{
    static const RecordLayout layout(LayoutFields().text("Cognome", 5).flag("Ricontatta").numbered("Quant", 2, 3).take(),
                                     6 + 3 + 4 + 4);
    return layout;
}
} // namespace

TEST(RecordLayout, ComputesOffsetsAndRefusesAWrongSize)
{
    const RecordLayout& layout = sampleLayout();
    EXPECT_EQ(layout.offset(layout.indexOf("Ricontatta")), 6);
    EXPECT_EQ(layout.offset(layout.indexOf("Quant02")), 13);
    // A text of capacity 5 takes 6 bytes, so a declared 5 is refused. The next line declares the
    // right 12 and fails for the repeated name alone.
    EXPECT_THROW(RecordLayout(LayoutFields().text("A", 5).take(), 5), std::logic_error);
    EXPECT_THROW(RecordLayout(LayoutFields().text("A", 5).text("A", 5).take(), 12), std::logic_error);
}

TEST(RecordLayout, StoresTrimmedWindows1252TextCutToCapacity)
{
    Record record(sampleLayout());
    record.setText("Cognome", QStringLiteral("  Rossi  "));
    record.setFlag("Ricontatta", true);
    EXPECT_EQ(record.bytes().left(6), QByteArray("\x05Rossi"));
    EXPECT_EQ(record.bytes().mid(6, 3), QByteArray("\x02S\xEC"));
    record.setFlag("Ricontatta", false);
    EXPECT_EQ(record.bytes().mid(6, 3), QByteArray("\x02No"));

    record.setText("Cognome", QStringLiteral("Bartolomeo"));
    EXPECT_EQ(record.text("Cognome"), "Barto");
    record.setText("Cognome", QStringLiteral("Nicolò"));
    EXPECT_EQ(record.bytes().left(6), QByteArray("\x05Nicol"));
    // è and € take one byte each here, E8 and 80. In UTF-8 they would take five and overrun the
    // capacity of 3.
    record.setText("Quant01", QStringLiteral("è€"));
    EXPECT_EQ(record.bytes().mid(9, 3), QByteArray("\x02\xE8\x80"));
    EXPECT_EQ(record.text("Quant01"), QStringLiteral("è€"));

    // Fo fits the field but is neither of the texts setFlag writes, so the answer has no value and
    // cannot pass for a stored no.
    record.setText("Ricontatta", QStringLiteral("Fo"));
    EXPECT_FALSE(record.flag("Ricontatta").has_value());
}

TEST(RecordLayout, ShorterTextsLeaveNoOldBytesBehind)
{
    // Cognome holds "Rossi", Ricontatta "No", then what an older write left after short texts.
    Record record(sampleLayout(), QByteArray("\x05Rossi\x02No"
                                             "\x01"
                                             "7xy"
                                             "\x00zzz",
                                             17));
    // Each field keeps its length byte and that many characters, and the rest turns to zeros:
    // length 1 keeps 7 and drops xy, length 0 drops zzz.
    record.clearUnusedBytes();
    // The literal breaks off after \x01 because a hex escape takes in the hex digits that follow:
    // \x017 would be a single byte of value 23. The size is passed because the array would
    // otherwise end at the first zero.
    EXPECT_EQ(record.bytes(), QByteArray("\x05Rossi\x02No"
                                         "\x01"
                                         "7\0\0"
                                         "\0\0\0\0",
                                         17));

    const struct
    {
        const char* text;
        QByteArray field;
    } cases[] = {
        {"", QByteArray(6, '\0')},
        {"Bo", QByteArray("\x02"
                          "Bo\0\0\0",
                          6)},
        {"  ", QByteArray(6, '\0')},
    };
    for (const auto& c : cases) {
        // A longer text goes in first, so that old letters are there to clear: Bo must leave three
        // zeros behind it.
        record.setText("Cognome", "Rossi");
        record.setText("Cognome", QString::fromUtf8(c.text));
        EXPECT_EQ(record.bytes().left(6), c.field) << c.text;
        EXPECT_EQ(record.bytes().mid(6), QByteArray("\x02No"
                                                    "\x01"
                                                    "7\0\0"
                                                    "\0\0\0\0",
                                                    11));
    }
}

// Readers test a field's text on its stored bytes and decode only the records they take: the
// answer must be the one of the decoded, trimmed text, on fields as a write, an older program or a
// damaged disk leaves them.
TEST(FieldsEqual, AnswersAsTheDecodedTrimmedTextOnTheStoredBytes)
{
    static const RecordLayout layout(LayoutFields().text("Mese", 10).flag("Flag").take(), 14);
    struct Case
    {
        QByteArray field; // the length byte and what follows it
        const char* text;
        bool folded;
        bool equal;
    };
    const Case cases[] = {
        {"\x05Marzo", "Marzo", false, true},
        {"\x05MARZO", "Marzo", false, false},
        {"\x05MARZO", "Marzo", true, true},
        {"\x05marzo", "mARZO", true, true},
        {"\x04Marz", "Marzo", true, false},
        {"\x05Marzo", "Marz", true, false},
        {QByteArray("\x08  Marzo\t", 9), "Marzo", false, true},   // codes up to 32 at the ends are trimmed
        {QByteArray("\x08Marzo\0\0\0", 9), "Marzo", false, true}, // zeros inside the length
        {QByteArray("\x00Marzo", 6), "Marzo", false, false},      // bytes after the length are no text
        {QByteArray("\x00", 1), "", false, true},
        {"\x06Marzo ", "Marzo ", false, false}, // a text with a space at an end is never read back
        {"\x07Mar  zo", "Mar zo", false, false},
        {"\x02S\xEC", "Sì", false, true},
        {"\x02s\xEC", "Sì", false, false},
        {"\x02s\xEC", "Sì", true, true},
        {"\x02S\xCC", "Sì", true, false}, // accented letters keep their case
        {"\x01\x8A", "Š", false, true},   // codes 128-159 stand for other characters than Latin-1's
        {"\x01\x9A", "Š", true, false},
        {"\x01\x80", "€", false, true},
        {"\x01\x80", "\u0080", false, false},
        {"\x01\xFF", "Ł", false, false}, // no stored text holds a character the code page lacks
        // A length beyond the capacity reads the capacity.
        {QByteArray(11, '\xFF'), "ÿÿÿÿÿÿÿÿÿÿ", false, true},
        {QByteArray(11, '\xFF'), "ÿÿÿÿÿÿÿÿÿÿÿ", false, false},
    };
    for (const Case& c : cases) {
        // Mese spans 11 bytes, the length byte and ten characters. Cutting the case there and
        // filling up to 14 with zeros leaves Flag empty, and a case shorter than the field gets
        // zeros after its own bytes.
        QByteArray bytes = c.field.left(11);
        bytes.resize(layout.size(), '\0');
        const Record record(layout, bytes);
        const QString text = QString::fromUtf8(c.text);
        // The slow way is worked out beside the fast one and both are held to the table, so the
        // expected answers cannot drift from what decoding, trimming and comparing give.
        const QString stored = TrimText(record.text("Mese"));
        const bool decoded = c.folded ? LowerAscii(stored) == LowerAscii(text) : stored == text;
        const FieldsEqual test =
            c.folded ? FieldsEqual(layout).folded("Mese", text) : FieldsEqual(layout).text("Mese", text);
        EXPECT_EQ(decoded, c.equal) << c.text;
        EXPECT_EQ(test.matches(record), c.equal) << c.text;
    }

    // Every field must hold its text; none added takes every record.
    const Record both(layout, QByteArray("\x05Marzo\0\0\0\0\0\x02No", 14));
    EXPECT_TRUE(FieldsEqual(layout).folded("Mese", "marzo").text("Flag", "No").matches(both));
    EXPECT_FALSE(FieldsEqual(layout).folded("Mese", "marzo").text("Flag", "Sì").matches(both));
    EXPECT_TRUE(FieldsEqual().matches(both));
}

TEST(RecordFile, AMissingArchiveReadsEmptyAndOnlyAWriteCreatesIt)
{
    TestFolder folder;
    const QString path = folder.file("Clienti.pro");
    // The folder exists and only the file is missing, which counts as an empty archive. A missing
    // folder is a failure instead, as a later test checks.
    RecordFile file(path, sampleLayout().size());
    int visited = 0;
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.forEachRecord([&](int, QByteArrayView) { ++visited; }), 0);
    EXPECT_EQ(visited, 0);
    EXPECT_THROW(file.read(1), ArchiveError);
    EXPECT_FALSE(QFile::exists(path)) << "a read created the archive";

    EXPECT_EQ(file.append(Record(sampleLayout()).bytes()), 1);
    EXPECT_EQ(QFile(path).size(), sampleLayout().size());
    const QString other = folder.file("Fornitori.pro");
    RecordFile(other, 10).ensureExists();
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(QFile(other).size(), 0);
}

TEST(RecordFile, AppendsRewritesAndIgnoresAPartialTrailingRecord)
{
    TestFolder folder;
    const int size = sampleLayout().size();
    RecordFile file(folder.file("a.pro"), size);
    Record first(sampleLayout()), second(sampleLayout());
    first.setText("Cognome", "Uno");
    second.setText("Cognome", "Due");
    EXPECT_EQ(file.append(first.bytes()), 1);
    EXPECT_EQ(file.append(second.bytes()), 2);

    // A torn write left half a record at the end: it is never read and the next append covers it.
    {
        QFile raw(folder.file("a.pro"));
        ASSERT_TRUE(raw.open(QIODevice::Append));
        raw.write(QByteArray(size / 2, 'x'));
    }
    // Whole records are counted: 17 + 17 + 8 = 42 bytes hold two. The next append goes to offset
    // 34, over the stray bytes, and the file ends at 51 instead of 59.
    EXPECT_EQ(file.count(), 2);
    EXPECT_THROW(file.read(3), ArchiveError);
    EXPECT_EQ(file.append(first.bytes()), 3);
    EXPECT_EQ(QFile(folder.file("a.pro")).size(), 3 * size);

    file.write(2, first.bytes());
    EXPECT_EQ(Record(sampleLayout(), file.read(2)).text("Cognome"), "Uno");
    EXPECT_THROW(file.write(5, first.bytes()), ArchiveError);
    EXPECT_THROW(file.read(0), ArchiveError);
}

TEST(RecordFile, AnAppendMadeOfTheStoredRecordsSeesThemAllAndMayAppendNothing)
{
    TestFolder folder;
    const int size = sampleLayout().size();
    const RecordFile file(folder.file("a.pro"), size);
    Record record(sampleLayout());
    for (const char* name : {"Uno", "Due"}) {
        record.setText("Cognome", name);
        file.append(record.bytes());
    }
    {
        // Half a record left by a torn append is neither handed over nor kept.
        QFile raw(folder.file("a.pro"));
        ASSERT_TRUE(raw.open(QIODevice::Append));
        raw.write(QByteArray(size / 2, 'x'));
    }
    // Taken with the torn half in place: a refused append must leave even those bytes alone, as
    // covering them belongs to an append that goes through.
    const QByteArray before = ReadBytes(folder.file("a.pro"));

    // Nothing appended, whether the maker declines, throws or makes a record of the wrong size.
    const auto refuse = [](const HeldRecords&) -> std::optional<QByteArray> { return std::nullopt; };
    EXPECT_EQ(file.appendFrom(refuse), std::nullopt);
    EXPECT_THROW(
        file.appendFrom([](const HeldRecords&) -> std::optional<QByteArray> { throw ArchiveError("no"); }),
        ArchiveError);
    EXPECT_THROW(file.appendFrom([](const HeldRecords&) { return std::optional(QByteArray(3, 'x')); }),
                 ArchiveError);
    EXPECT_EQ(ReadBytes(folder.file("a.pro")), before);

    QStringList seen;
    // The maker sees count 2 and positions 1 and 2, without the torn half. It names its record N3
    // from count + 1, which is the position the append then answers, so a new record can be built
    // from its own number.
    const auto appended = file.appendFrom([&](const HeldRecords& stored) -> std::optional<QByteArray> {
        EXPECT_EQ(stored.forEach([&](int position, QByteArrayView bytes) {
            seen << QString::number(position) + Record(sampleLayout(), bytes.toByteArray()).text("Cognome");
        }),
                  0);
        record.setText("Cognome", QStringLiteral("N%1").arg(stored.count + 1));
        return record.bytes();
    });
    EXPECT_EQ(seen, (QStringList{"1Uno", "2Due"}));
    EXPECT_EQ(appended, 3);
    EXPECT_EQ(QFile(folder.file("a.pro")).size(), 3 * size);
    EXPECT_EQ(Record(sampleLayout(), file.read(3)).text("Cognome"), "N3");
}

TEST(RecordFile, CountsUpToTheLastPositionAndRefusesAnArchiveBeyond)
{
    TestFolder folder;
    const QString path = folder.file("a.pro");
    const RecordFile file(path, 1);
    // Sparse files: billions of one-byte records that take no room.
    const auto resize = [&](qint64 size) {
        QFile raw(path);
        return raw.open(QIODevice::ReadWrite) && raw.resize(size);
    };
    // Kept as a 64-bit number, since last + 1 would overflow an int.
    const qint64 last = std::numeric_limits<int>::max();
    ASSERT_TRUE(resize(last));
    EXPECT_EQ(file.count(), last);
    // All 2147483647 positions an int can hold are taken: the archive can still be counted, but a
    // further record would have no position.
    EXPECT_THROW(file.append("x"), ArchiveError);
    ASSERT_TRUE(resize(last + 1));
    EXPECT_THROW(file.count(), ArchiveError);
    EXPECT_THROW(file.forEachRecord([](int, QByteArrayView) {}), ArchiveError);
    EXPECT_EQ(QFile(path).size(), last + 1);
}

namespace {

// `records` records of `size` bytes, each its position followed by dots.
QByteArray NumberedRecords(int records, int size)
{
    // Position 12 in 5 bytes gives "12...". leftJustified pads but does not cut, so size must be
    // at least the digits of the last position or the records come out uneven.
    QByteArray bytes;
    for (int position = 1; position <= records; ++position)
        bytes += QByteArray::number(position).leftJustified(size, '.');
    return bytes;
}

} // namespace

TEST(RecordFile, ReadsEveryWholeRecordInOrderAcrossBlocks)
{
    TestFolder folder;
    const QString path = folder.file("a.pro");
    // 2500 records of 1000 bytes fill more than two blocks; a torn last record follows.
    const int size = 1000, records = 2500;
    QByteArray bytes = NumberedRecords(records, size);
    bytes += QByteArray(size / 2, 'x');
    WriteBytes(path, bytes);

    int visited = 0;
    bool inOrder = true;
    // visited holds the last position seen, so each record must come one after it; ending at 2500
    // then means none was skipped or repeated. The answer is 0 all the same: it does not count
    // visits.
    const int unreadable = RecordFile(path, size).forEachRecord([&](int position, QByteArrayView record) {
        inOrder = inOrder && position == visited + 1 && record.size() == size &&
                  record == QByteArrayView(bytes).sliced(qsizetype(position - 1) * size, size);
        visited = position;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(visited, records);
    EXPECT_EQ(unreadable, 0);
    EXPECT_THROW(
        RecordFile(folder.file("missing-folder/a.pro"), size).forEachRecord([](int, QByteArrayView) {}),
        ArchiveError);
}

TEST(RecordFile, TheSpansOfEveryRecordCostFarFewerRoundTripsThanRecords)
{
    // On a share every read waits for the server: the span reads go several at once, across holds.
    TestFolder folder;
    const QString path = folder.file("a.pro");
    const int size = 100, records = 2500;
    const QByteArray bytes = NumberedRecords(records, size);
    WriteBytes(path, bytes);
    const std::chrono::milliseconds roundTrip(1);
    // The delay is a static setting, not one of this file object. It is taken off before the first
    // ASSERT, which could leave the test with the delay still on.
    RecordFile::setReadDelayForTests(roundTrip);
    QElapsedTimer took;
    took.start();
    // Asks for 3 bytes from offset 2 of each record: position 1234 starts "1234." and gives "34.",
    // position 7 gives "...".
    const RecordSpans spans = RecordFile(path, size).readSpans({2, 3});
    const qint64 elapsed = took.elapsed();
    RecordFile::setReadDelayForTests({});
    ASSERT_EQ(spans.count, records);
    for (int position = 1; position <= records; ++position)
        ASSERT_EQ(spans.at(position).toByteArray(), QByteArray::number(position).leftJustified(5, '.').mid(2, 3)) << position;
    // Read one after the other, 2500 records at 1 ms each would wait at least 2500 ms. The bound
    // is half of that, 1250 ms, which leaves room for a slow machine but not for a trip per
    // record.
    EXPECT_LT(elapsed, records * roundTrip.count() / 2);
}

TEST(RecordFile, ReadersSharingTheRunsReadEveryRecordOnceAndEachRunWhole)
{
    TestFolder folder;
    const QString path = folder.file("a.pro");
    const int size = 1000, records = 2500, perRun = RecordFile::RunBytes / size;
    const QByteArray bytes = NumberedRecords(records, size);
    WriteBytes(path, bytes);
    const RecordFile file(path, size);
    // The readers stop at the records they were given, though the archive holds more.
    for (const int limit : {records, perRun + 7}) {
        for (const int parts : {1, 2, 3}) {
            std::vector<int> times(size_t(records) + 1, 0);
            for (int part = 0; part < parts; ++part) {
                int runs = 0;
                const auto visit = [&](int first, int count, QByteArray& run) {
                    // The runs are dealt out in turn: of two readers, part 1 takes the second,
                    // then the fourth, starting at 1 + perRun and 1 + 3 * perRun. runs counts the
                    // visits this part has had.
                    EXPECT_EQ(first, 1 + (part + runs * parts) * perRun);
                    // A run is short only where the limit cuts it: with perRun + 7 the second run
                    // starts at perRun + 1, and limit - first + 1 leaves 7 records.
                    EXPECT_EQ(count, std::min(perRun, limit - first + 1));
                    const qsizetype length = qsizetype(count) * size;
                    EXPECT_EQ(QByteArrayView(run).first(length),
                              QByteArrayView(bytes).sliced(qsizetype(first - 1) * size, length));
                    for (int position = first; position < first + count; ++position)
                        ++times[size_t(position)];
                    ++runs;
                    run = QByteArray(); // kept: the next run is read into another buffer
                };
                EXPECT_EQ(file.forEachRun({}, visit, RunShare{part, parts, limit}), 0);
            }
            for (int position = 1; position <= records; ++position)
                ASSERT_EQ(times[size_t(position)], position <= limit ? 1 : 0) << position << " of " << parts;
        }
    }
    // Parts are numbered from 0, so of two readers only 0 and 1 exist. Part 2 is a programming
    // error, not an archive failure: hence logic_error.
    EXPECT_THROW(file.forEachRun({}, [](int, int, QByteArray&) {}, RunShare{2, 2}), std::logic_error);
}

TEST(Windows1252, TheTableIsTheConvertersOneToOneMap)
{
    QByteArray codes;
    for (int code = 0; code < 256; ++code)
        codes += static_cast<char>(code);
    const QString text = FromWindows1252(codes);
    EXPECT_EQ(text, QStringDecoder("windows-1252").decode(codes));
    // If two codes shared a character, one of them would come back as the other, so this round
    // trip proves the map one to one.
    EXPECT_EQ(ToWindows1252(text), codes);
    const Windows1252Table& table = Windows1252Table::get();
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(table.code(text.at(code)), code);
    // 0 to 255 are all real codes, so a character without one answers -1.
    EXPECT_EQ(table.code(QChar(0x4E00)), -1);
    EXPECT_EQ(table.code(QChar(0x0080)), -1); // a control character the code page has no code for
}

TEST(Windows1252, ACharacterWithoutACodeIsNamedAndNeverSubstituted)
{
    struct Case
    {
        QString text;
        QString first; // the first character without a code, whole
    };
    // The curly quotes and € have codes although Latin-1 lacks them, and must pass. The emoji is
    // two QChars, a surrogate pair, and must come back with both halves, ahead of the Ω that has
    // no code either.
    const Case cases[] = {
        {QStringLiteral("Perché € “sì”"), QString()},
        {QStringLiteral("Łukasz ő ≥"), QStringLiteral("Ł")},
        {QStringLiteral("Rossi ő"), QStringLiteral("ő")},
        {QStringLiteral("ok \U0001F600 Ω"), QStringLiteral("\U0001F600")}, // an emoji is one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FirstNotWindows1252(c.text), c.first);
        if (c.first.isEmpty()) {
            EXPECT_EQ(FromWindows1252(ToWindows1252(c.text)), c.text);
            continue;
        }
        try {
            ToWindows1252(c.text);
            ADD_FAILURE() << "encoded";
        } catch (const NotWindows1252& refused) {
            EXPECT_EQ(refused.character(), c.first);
        }
    }
}

TEST(Record, ARecordThatBorrowsItsBytesNeverChangesThemAndItsCopiesOutliveThem)
{
    // As a list reads a run: the record reads the run's bytes, which the next run reads over.
    QByteArray run("\x05Rossi\x02No\x01"
                   "7\x00\x00\x01"
                   "8\x00\x00",
                   17);
    // Were the data shared, the replace below would detach run into a buffer of its own and leave
    // the old bytes readable, so a copy that still borrowed them would pass unnoticed.
    const QByteArray read(run.constData(), run.size()); // a copy of its own: the run stays unshared
    Record record(sampleLayout());
    record.borrow(run);
    EXPECT_EQ(record.text("Cognome"), "Rossi");
    // Copy construction and assignment are separate paths, and each must take the borrowed bytes
    // into the new record's own keeping.
    const Record copy = record;
    Record assigned(sampleLayout());
    assigned = record;
    record.setText("Quant01", QStringLiteral("9"));
    EXPECT_EQ(run, read) << "a change of the record changed the run";
    run.replace(1, 5, "Verdi");
    EXPECT_EQ(copy.text("Cognome"), "Rossi");
    EXPECT_EQ(assigned.text("Cognome"), "Rossi");
    EXPECT_EQ(record.text("Quant01"), "9");
    record.borrow(QByteArrayView(run).first(6)); // a short record is filled out with zeros
    EXPECT_EQ(record.bytes(), run.first(6) + QByteArray(11, '\0'));
}

TEST(Record, SetTextRefusesACharacterWithoutACodeNamingTheField)
{
    const RecordLayout layout(LayoutFields().text("Cognome", 10).text("Nome", 10).take(), 22);
    Record record(layout);
    record.setText("Cognome", QStringLiteral("Rossi"));
    // The refusal must come before any byte of Nome is touched, or a caller that catches it would
    // be left with a record changed halfway.
    const QByteArray before = record.bytes();
    try {
        record.setText("Nome", QStringLiteral("Łukasz"));
        ADD_FAILURE() << "stored";
    } catch (const NotWindows1252& refused) {
        EXPECT_EQ(refused.name(), "Nome");
        EXPECT_EQ(refused.character(), QStringLiteral("Ł"));
    }
    EXPECT_EQ(record.bytes(), before);
}

TEST(Record, ANumberFieldLosesOnlyTrailingZerosOrLessThanACentAndRefusesWhatStillDoesNotFit)
{
    const RecordLayout layout(LayoutFields()
                                  .text("Nota", 8)
                                  .amount("Importo", 8, QStringLiteral("Importo"))
                                  .number("Perc", 8, QStringLiteral("Perc"))
                                  .take(),
                              27);
    // The size 1 + 8 = 9 is right, so it is the null label that is refused.
    EXPECT_THROW(RecordLayout(LayoutFields().number("Importo", 8, QString()).take(), 9), std::logic_error);
    struct Case
    {
        const char* text;
        std::optional<QString> stored; // nothing: refused
    };
    // As few zeros go as needed: 123456,00 has nine characters and keeps one zero, while
    // 1234567,00 would end in a bare comma and loses that too. A sign takes one of the 8 places,
    // which leaves -1234,56789 two decimals. 1234567,99 could only become 1234568, a whole cent
    // away, and is refused.
    const Case cases[] = {
        {"123456,00", "123456,0"},
        {" 12,5 ", "12,5"},
        {"12345678,00", "12345678"},
        {"1234567,00", "1234567"},
        {"123456,01", std::nullopt},
        {"123456789", std::nullopt},
        // Rounded to the decimals that fit, less than a cent away.
        {"1234,56789", "1234,568"},
        {"12345,6789", "12345,68"},
        {"-1234,56789", "-1234,57"},
        {"1234567,999", "1234568"},
        {"123456,789", std::nullopt}, // 123456,8 is a cent away
        {"1234567,99", std::nullopt},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Record record(layout);
        record.setText("Importo", QStringLiteral("7"));
        const QByteArray before = record.bytes();
        try {
            record.setText("Importo", QString::fromLatin1(c.text));
            // An empty optional equals no text, so a value stored where a refusal was due fails
            // here.
            EXPECT_EQ(record.text("Importo"), c.stored);
        } catch (const NumberTooLong& refused) {
            EXPECT_FALSE(c.stored);
            EXPECT_EQ(refused.name(), "Importo");
            EXPECT_EQ(refused.capacity(), 8);
            EXPECT_EQ(NumberTooLongText(refused),
                      QStringLiteral(
                          "Attenzione: il valore %1 del campo Importo supera i 8 caratteri che l'archivio "
                          "può contenere.\n\r\n\rCorreggere il valore per poter salvare la scheda.")
                          .arg(QString::fromLatin1(c.text)));
            EXPECT_EQ(record.bytes(), before);
        }
    }
    // A rate or a quantity is never rounded: what is computed from it would not follow from it.
    Record rate(layout);
    // The same text goes into Importo as 1234,568, since that is an amount; a number field may
    // lose trailing zeros but no other digit.
    EXPECT_THROW(rate.setText("Perc", QStringLiteral("1234,56789")), NumberTooLong);
    rate.setText("Perc", QStringLiteral("1234,5000"));
    EXPECT_EQ(rate.text("Perc"), "1234,500");
    // A text field is still cut: only numbers change their value when cut.
    Record record(layout);
    record.setText("Nota", QStringLiteral("123456789"));
    EXPECT_EQ(record.text("Nota"), "12345678");
}

TEST(RecordFile, AnArchiveNeverCreatedInAReadOnlyFolderReadsEmptyAndRefusesWrites)
{
    TestFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    RecordFile file(folder.file("a.pro"), 10);
    // Where the folder stays writable, as it can for root, the append would succeed and the test
    // would say nothing about refusals.
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.forEachRecord([](int, QByteArrayView) {}), 0);
    try {
        file.append(QByteArray(10, 'a'));
        ADD_FAILURE() << "an append into a read-only folder reported success";
    } catch (const ArchiveError& failure) {
        // The archive's own advice names the folder's rights already.
        EXPECT_EQ(failure.kind(), FileFailureKind::Denied);
        EXPECT_EQ(ArchiveFailureText(failure), ArchiveFailureText());
    }
    EXPECT_FALSE(QFile::exists(file.path()));
}

TEST(RecordFile, ReportsAnArchiveThatCannotBeCreated)
{
    TestFolder folder;
    RecordFile file(folder.file("missing-folder/a.pro"), 10);
    // A missing file reads as empty, but without its folder even count() throws, so a wrong path
    // does not look like an archive with no records.
    EXPECT_THROW(file.count(), ArchiveError);
    EXPECT_THROW(file.append(QByteArray(10, '\0')), ArchiveError);
}

// What another program may put under an archive's name and is no archive is refused at once, by a
// read and by a write: a pipe would keep them waiting for a writer.
TEST(RecordFile, APipeOrAFolderUnderTheArchivesNameIsRefusedAtOnce)
{
    TestFolder folder;
    const QString pipe = folder.file("pipe.pro");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.pro"));
    for (const QString& path : {pipe, folder.file("folder.pro")}) {
        SCOPED_TRACE(path.toStdString());
        RecordFile file(path, 10);
        EXPECT_THROW(file.count(), ArchiveError);
        EXPECT_THROW(file.append(QByteArray(10, 'a')), ArchiveError);
        // Neither refusal may have put a regular file in the place of the pipe or the folder.
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

// What stands under an archive's or a settings file's name and is none is told as such: the
// folder takes files, so advice about its rights would send the user the wrong way.
TEST(RecordFile, APipeOrAFolderUnderAnArchiveOrSettingsNameIsToldAsWhatItIs)
{
    TestFolder folder;
    for (const char* name : {"pipe.pro", "pipe.ini"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(name)).constData(), 0600), 0);
    for (const char* name : {"folder.pro", "folder.ini"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    const QString notAnArchive =
        "Attenzione: nella cartella di installazione del programma, al posto dell'archivio si trova un file "
        "che non è un archivio (una cartella o un file speciale).\n\r\n\rSpostare o rinominare quel file e "
        "riprovare.";
    // Handed to WriteFailureText as the message for missing rights. The expected notSettings keeps
    // its first sentence and replaces the advice about privileges, which would not help against a
    // pipe.
    const QString settingsFailure = "Attenzione: non è stato possibile salvare il numero iniziale.\n\r\n\r"
                                    "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                    "installazione del programma.";
    const QString notSettings =
        "Attenzione: non è stato possibile salvare il numero iniziale.\n\r\n\rLa cartella di installazione "
        "del programma contiene, al posto del file delle impostazioni, un file che non è un file di "
        "impostazioni (una cartella o un file speciale). Spostarlo o rinominarlo e riprovare.";

    // Archives and settings fail with different exception types, so each case brings its call as a
    // function, and the catch that fits builds the message by its own route.
    const struct
    {
        const char* what;
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"archive read", [&] { RecordFile(folder.file("pipe.pro"), 10).count(); }, notAnArchive},
        {"archive append", [&] { RecordFile(folder.file("folder.pro"), 10).append(QByteArray(10, 'a')); },
         notAnArchive},
        {"settings written over a pipe", [&] { IniFile::write(folder.file("pipe.ini"), "A", "b", "2"); },
         notSettings},
        {"settings written over a folder", [&] { IniFile::write(folder.file("folder.ini"), "A", "b", "2"); },
         notSettings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.act();
            ADD_FAILURE() << "not refused";
        } catch (const ArchiveError& failure) {
            EXPECT_EQ(ArchiveFailureText(failure), c.message);
        } catch (const IniError& failure) {
            EXPECT_EQ(WriteFailureText(settingsFailure, failure.kind(), InstallFolderText, SettingsFileText),
                      c.message);
        }
    }
}

namespace {
// Global because a Qt message handler is a plain function pointer and cannot capture a list of the
// test.
QStringList loggedFailures;
void keepFileMessages(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Keeps one category, so that an unrelated Qt warning cannot upset the count checked below.
    // While the handler is installed, other messages are dropped.
    if (QLatin1String(context.category) == QLatin1String("brindel.files")) loggedFailures << message;
}
} // namespace

TEST(RecordFile, AFailureLogsTheFileAndTheSystemReasonWhenSwitchedOn)
{
    TestFolder folder;
    const QString path = folder.file("missing-folder/a.pro");
    loggedFailures.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepFileMessages);

    EXPECT_THROW(RecordFile(path, 10).count(), ArchiveError);
    EXPECT_TRUE(loggedFailures.isEmpty()); // off unless a maintainer turns it on

    QLoggingCategory::setFilterRules(QStringLiteral("brindel.files.warning=true"));
    EXPECT_THROW(RecordFile(path, 10).count(), ArchiveError);
    // Opens the same path to learn the system's own words for the failure, so the test does not
    // depend on the language or the platform's wording. The folder is missing, so nothing is
    // created.
    QFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    // count() failed twice but was logged once: the first failure came before the rule was set.
    ASSERT_EQ(loggedFailures.size(), 1);
    EXPECT_TRUE(loggedFailures[0].contains(path)) << loggedFailures[0].toStdString();
    EXPECT_TRUE(loggedFailures[0].contains(probe.errorString())) << loggedFailures[0].toStdString();
    // An empty rule text drops the rule set above, and the next line gives the messages back to
    // the handler found at the start. Both settings would otherwise outlive the test.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}
