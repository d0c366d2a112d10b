#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <memory>
#include <vector>

class RecordLayout;

class QTemporaryFile;

// The records a reader took from an archive, copied one after another in the order taken, to be
// read again by their place among them: an export shows and writes exactly the records it read,
// whatever another workstation writes to the archive meanwhile, without holding them in memory.
// The copies stay in memory while they take at most `memoryBytes`; past that they go on, in
// pieces of that size, into a temporary file of their own (in the system's temporary folder,
// removed when the copies are freed). They are read back from it some 64 KB at a time while they
// are read in order, either way (a grid scrolled, an export written), and a page's worth around a
// record read apart from the last (the rows of a sorted grid). A temporary file that cannot be
// made or written leaves every later copy in memory: more memory, the same records.
//
// Copies of the records of a layout hold only what their fields' texts hold (each field's length
// byte and its characters), a fraction of a record whose fields are mostly empty: read back, a
// field's bytes past its text are zeros, so every text reads as it did.
class TakenRecords
{
public:
    static constexpr qsizetype MemoryBytes = qsizetype(4) << 20;
    static constexpr qsizetype WindowBytes = qsizetype(64) << 10;
    static constexpr qsizetype PageBytes = 4096;

    explicit TakenRecords(int recordSize = 1, qsizetype memoryBytes = MemoryBytes);
    explicit TakenRecords(const RecordLayout& layout, qsizetype memoryBytes = MemoryBytes);
    ~TakenRecords();
    TakenRecords(TakenRecords&&) noexcept;
    TakenRecords& operator=(TakenRecords&&) noexcept;

    // Copies one record of `recordSize` bytes (a shorter one is filled with zeros, a longer one cut).
    void append(QByteArrayView bytes);
    int count() const { return m_count; }
    int recordSize() const { return m_size; }
    // Whether some of the copies lie in the temporary file.
    bool inFile() const { return m_inFile > 0; }

    // The bytes of the `index`th record taken (0 the first), valid until the next call on these
    // copies; empty when the temporary file cannot be read back.
    QByteArrayView at(int index) const;

private:
    void spill();
    // The record whose copy is `copy`, whole.
    QByteArrayView whole(QByteArrayView copy) const;

    int m_size;
    qsizetype m_memoryBytes;
    std::vector<int> m_capacities;   // of the layout's fields; none: records copied whole
    std::vector<qint64> m_starts{0}; // where each copy starts among the copies, and the next
    int m_count = 0;
    int m_inFile = 0;        // the first records, in the file
    QByteArray m_memory;     // the records after them
    bool m_spilling = true;  // the file takes more records
    std::unique_ptr<QTemporaryFile> m_file;
    mutable QByteArray m_window; // records read back from the file
    mutable int m_windowFirst = 0;
    mutable int m_windowCount = 0;
    mutable QByteArray m_whole; // a record read back from its copy
};
