#include <common/RecordLayout.h>
#include <common/TakenRecords.h>

#include <QStringList>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int Size = 24;

// Record `i`: its number, then bytes of its own up to its size.
QByteArray numbered(int i)
{
    QByteArray bytes = QByteArray::number(i).leftJustified(8, ' ');
    for (int b = int(bytes.size()); b < Size; ++b)
        bytes += char((i * 31 + b) & 0xFF);
    return bytes;
}

// The system's temporary folder, pointed elsewhere for one test.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const QString& path) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", path.toLocal8Bit()); }
    ~TemporaryFolderAt()
    {
        if (m_old.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }

private:
    QByteArray m_old;
};

} // namespace

// The copies read back as they were taken, whichever order they are read in, those the temporary
// file holds as those still in memory.
TEST(TakenRecords, ReadBackAsTakenFromMemoryAndFromTheirFile)
{
    const int count = 5000; // many windows of the file, and some records in memory after it
    TakenRecords taken(Size, 10 * Size + 5);
    for (int i = 0; i < count; ++i)
        taken.append(numbered(i));
    ASSERT_EQ(taken.count(), count);
    EXPECT_TRUE(taken.inFile());

    const TakenRecords moved = std::move(taken);
    std::vector<int> inOrder(count);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::vector<int> shuffled = inOrder;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const std::vector<int>& reading : {inOrder, std::vector<int>(inOrder.rbegin(), inOrder.rend()), shuffled})
        for (const int i : reading)
            ASSERT_EQ(moved.at(i).toByteArray(), numbered(i)) << i;
    EXPECT_TRUE(moved.at(count).isEmpty());
    EXPECT_TRUE(moved.at(-1).isEmpty());
}

// A record shorter than the size is filled with zeros, a longer one is cut; a temporary file that
// cannot be made leaves every copy in memory, each as taken.
TEST(TakenRecords, KeepEveryCopyInMemoryWhereNoTemporaryFileCanBeMade)
{
    // A file where the folder should be.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const TemporaryFolderAt folder(notAFolder.fileName());
    TakenRecords taken(Size, 2 * Size);
    taken.append("short");
    taken.append(numbered(1) + "past the end");
    for (int i = 2; i < 100; ++i)
        taken.append(numbered(i));
    EXPECT_FALSE(taken.inFile());
    EXPECT_EQ(taken.at(0).toByteArray(), QByteArray("short") + QByteArray(Size - 5, '\0'));
    for (int i = 1; i < 100; ++i)
        ASSERT_EQ(taken.at(i).toByteArray(), numbered(i)) << i;
}

// Copies of a layout's records hold only their fields' texts: whatever bytes stood past a text
// (another program's leftovers) read back as zeros, every text as it was, a length byte past its
// field's capacity as stored.
TEST(TakenRecords, CopiesOfALayoutHoldTheirTextsAlone)
{
    static const RecordLayout layout(LayoutFields().text("Codice", 10).text("Note", 200).flag("Fatto").take(),
                                     11 + 201 + 3);
    const auto stored = [](int i) {
        QByteArray bytes(layout.size(), char(0xEE)); // leftovers everywhere
        const QByteArray code = QByteArray::number(i);
        bytes[0] = char(code.size());
        bytes.replace(1, code.size(), code);
        bytes[11] = char(i % 7 == 0 ? 250 : 3); // a length past the capacity, read as the capacity
        bytes.replace(12, 3, "abc");
        bytes[212] = char(2);
        bytes.replace(213, 2, "No");
        return bytes;
    };
    const auto read = [](const QByteArray& bytes) {
        Record record(layout, bytes);
        return QStringList{record.text("Codice"), record.text("Note"), record.text("Fatto")};
    };
    const int count = 3000;
    TakenRecords taken(layout, 4096);
    for (int i = 0; i < count; ++i)
        taken.append(stored(i));
    ASSERT_TRUE(taken.inFile());
    for (const int i : {0, 1, 7, 1500, 2999, 2998, 42}) {
        const QByteArray back = taken.at(i).toByteArray();
        ASSERT_EQ(back.size(), layout.size());
        EXPECT_EQ(read(back), read(stored(i))) << i;
        if (i % 7 != 0) {
            EXPECT_EQ(back.mid(11 + 1 + 3, 10), QByteArray(10, '\0')) << i;
        }
    }
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(read(taken.at(i).toByteArray()), read(stored(i))) << i;
}
