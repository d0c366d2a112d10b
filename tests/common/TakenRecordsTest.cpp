#include <common/TakenRecords.h>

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
