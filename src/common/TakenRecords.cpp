#include "TakenRecords.h"

#include "RecordLayout.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>

TakenRecords::TakenRecords(int recordSize, qsizetype memoryBytes)
    : m_size(std::max(recordSize, 1)), m_memoryBytes(std::max<qsizetype>(memoryBytes, m_size))
{
}

TakenRecords::TakenRecords(const RecordLayout& layout, qsizetype memoryBytes)
    : TakenRecords(layout.size(), memoryBytes)
{
    for (int field = 0; field < layout.fieldCount(); ++field)
        m_capacities.push_back(layout.field(field).capacity);
}

TakenRecords::~TakenRecords() = default;
TakenRecords::TakenRecords(TakenRecords&&) noexcept = default;
TakenRecords& TakenRecords::operator=(TakenRecords&&) noexcept = default;

void TakenRecords::append(QByteArrayView bytes)
{
    const qsizetype copied = std::min<qsizetype>(bytes.size(), m_size);
    // The memory for every copy it holds at once, taken at the first: no copy is moved as it grows.
    if (m_memory.capacity() == 0) m_memory.reserve(m_memoryBytes + m_size + 1);
    const qsizetype before = m_memory.size();
    if (m_capacities.empty() || copied < m_size) {
        m_memory.append(bytes.first(copied));
        if (copied < m_size) m_memory.append(m_size - copied, '\0');
        // A record cut short is copied whole, and read back whole.
        if (!m_capacities.empty()) m_memory.append(char(1));
    } else {
        // Each field's length byte and the characters it counts; the marker tells a copy of fields.
        // Written where the memory taken at the first copy has room for a whole record, and cut to
        // what was written: a copy of every record of an archive goes at the pace it is read.
        m_memory.resize(before + m_size + 1);
        char* to = m_memory.data() + before;
        const char* field = bytes.data();
        const char* const end = field + m_size;
        for (const int capacity : m_capacities) {
            const int length = std::min<int>(static_cast<unsigned char>(*field), capacity);
            // Most texts are short: they go in pieces of a fixed size, which take no call, and the
            // bytes copied past a text are overwritten by the next one (a copy never outgrows its
            // record, so neither the reading nor the writing passes the record's end).
            constexpr int Piece = 16;
            const int pieces = (length + Piece) / Piece;
            if (field + pieces * Piece <= end) {
                for (int piece = 0; piece < pieces; ++piece)
                    std::memcpy(to + piece * Piece, field + piece * Piece, Piece);
            } else {
                std::memcpy(to, field, size_t(1 + length));
            }
            to += 1 + length;
            field += capacity + 1;
        }
        *to++ = char(0);
        m_memory.truncate(to - m_memory.constData());
    }
    m_starts.push_back(m_starts.back() + (m_memory.size() - before));
    ++m_count;
    if (m_spilling && m_memory.size() >= m_memoryBytes) spill();
}

void TakenRecords::spill()
{
    if (!m_file) {
        // The system may make it without a name, so that nothing is left of it whatever happens.
        const QString folder = QDir::tempPath(); // empty when the system's is no folder
        if (!folder.isEmpty())
            m_file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/brindel-records-XXXXXX"));
        if (!m_file || !m_file->open()) {
            m_file.reset();
            m_spilling = false;
            return;
        }
    }
    // A write that fails part of the way leaves its records in memory, where they are read from;
    // what it wrote past the records in the file is never read.
    if (!m_file->seek(m_starts[size_t(m_inFile)]) || m_file->write(m_memory) != m_memory.size() ||
        !m_file->flush()) {
        m_spilling = false;
        return;
    }
    m_inFile = m_count;
    m_memory.resize(0); // the memory stays for the next records
}

QByteArrayView TakenRecords::at(int index) const
{
    if (index < 0 || index >= m_count) return {};
    const auto copyIn = [this, index](const QByteArray& bytes, qint64 first) {
        const size_t at = size_t(index);
        return QByteArrayView(bytes.constData() + (m_starts[at] - first), m_starts[at + 1] - m_starts[at]);
    };
    if (index >= m_inFile) return whole(copyIn(m_memory, m_starts[size_t(m_inFile)]));
    if (index < m_windowFirst || index >= m_windowFirst + m_windowCount) {
        // Records read in order, either way, are read a long window at a time; one read apart
        // from the last (the rows of a sorted grid) with the few that share its page.
        const int page = int(std::max<qsizetype>(1, PageBytes / m_size));
        const int window = int(std::max<qsizetype>(1, WindowBytes / m_size));
        int first = index - index % page;
        int last = first + page - 1;
        if (m_windowCount > 0 && index == m_windowFirst + m_windowCount) {
            first = index;
            last = index + window - 1;
        } else if (m_windowCount > 0 && index == m_windowFirst - 1) {
            first = std::max(0, index - window + 1);
            last = index;
        }
        last = std::min(last, m_inFile - 1);
        m_windowCount = 0;
        const qint64 start = m_starts[size_t(first)];
        m_window.resize(m_starts[size_t(last) + 1] - start);
        if (!m_file->seek(start) || m_file->read(m_window.data(), m_window.size()) != m_window.size())
            return {};
        m_windowFirst = first;
        m_windowCount = last - first + 1;
    }
    return whole(copyIn(m_window, m_starts[size_t(m_windowFirst)]));
}

QByteArrayView TakenRecords::whole(QByteArrayView copy) const
{
    if (m_capacities.empty() || copy.back() != 0) return copy.first(m_size);
    m_whole.fill('\0', m_size);
    char* field = m_whole.data();
    const char* from = copy.data();
    for (const int capacity : m_capacities) {
        const int length = std::min<int>(static_cast<unsigned char>(*from), capacity);
        std::memcpy(field, from, size_t(1 + length));
        from += 1 + length;
        field += capacity + 1;
    }
    return m_whole;
}
