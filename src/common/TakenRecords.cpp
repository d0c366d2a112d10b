#include "TakenRecords.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>

TakenRecords::TakenRecords(int recordSize, qsizetype memoryBytes)
    : m_size(std::max(recordSize, 1)), m_memoryBytes(std::max<qsizetype>(memoryBytes, m_size))
{
}

TakenRecords::~TakenRecords() = default;
TakenRecords::TakenRecords(TakenRecords&&) noexcept = default;
TakenRecords& TakenRecords::operator=(TakenRecords&&) noexcept = default;

void TakenRecords::append(QByteArrayView bytes)
{
    const qsizetype copied = std::min<qsizetype>(bytes.size(), m_size);
    // The memory for every copy it holds at once, taken at the first: no copy is moved as it grows.
    if (m_memory.capacity() == 0) m_memory.reserve(m_memoryBytes + m_size);
    m_memory.append(bytes.first(copied));
    if (copied < m_size) m_memory.append(m_size - copied, '\0');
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
    if (!m_file->seek(qint64(m_inFile) * m_size) || m_file->write(m_memory) != m_memory.size() ||
        !m_file->flush()) {
        m_spilling = false;
        return;
    }
    m_inFile += int(m_memory.size() / m_size);
    m_memory.resize(0); // the memory stays for the next records
}

QByteArrayView TakenRecords::at(int index) const
{
    if (index < 0 || index >= m_count) return {};
    if (index >= m_inFile)
        return QByteArrayView(m_memory.constData() + qsizetype(index - m_inFile) * m_size, m_size);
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
        m_window.resize(qsizetype(last - first + 1) * m_size);
        if (!m_file->seek(qint64(first) * m_size) || m_file->read(m_window.data(), m_window.size()) != m_window.size())
            return {};
        m_windowFirst = first;
        m_windowCount = last - first + 1;
    }
    return QByteArrayView(m_window.constData() + qsizetype(index - m_windowFirst) * m_size, m_size);
}
