#include "RecordScan.h"

#include <exception>

RecordVerdict JudgeRecord(const RecordTest& test, const Record& record)
{
    if (!test) return RecordVerdict::Taken;
    try {
        const std::optional<bool> taken = test(record);
        if (!taken) return RecordVerdict::Unreadable;
        return *taken ? RecordVerdict::Taken : RecordVerdict::LeftOut;
    } catch (const std::exception&) {
        return RecordVerdict::Unreadable;
    }
}

ScanCount ScanRecords(const RecordFile& file, const RecordLayout& layout, const RecordTest& test,
                      const std::function<void(int position, const Record& record)>& take)
{
    ScanCount count;
    const int size = layout.size();
    Record record(layout);
    const int unreadableRuns = file.forEachRun({}, [&](int first, int records, QByteArray& run) {
        count.records += records;
        for (int i = 0; i < records; ++i) {
            const char* bytes = run.constData() + qsizetype(i) * size;
            if (HoldsNoRecord(layout, bytes)) {
                ++count.unreadable;
                continue;
            }
            record.borrow(QByteArrayView(bytes, size));
            switch (JudgeRecord(test, record)) {
            case RecordVerdict::LeftOut:
                continue;
            case RecordVerdict::Unreadable:
                ++count.unreadable;
                continue;
            case RecordVerdict::Taken:
                break;
            }
            if (!take) continue;
            try {
                take(first + i, record);
            } catch (const std::exception&) {
                ++count.unreadable;
            }
        }
    });
    count.records += unreadableRuns;
    count.unreadable += unreadableRuns;
    return count;
}
