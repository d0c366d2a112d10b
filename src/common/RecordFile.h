#pragma once

#include "FileLog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

// Any failure to open, create, read, write or close an archive. Windows report it with
// ArchiveFailureText of its kind, in the box kind their editor uses: an archive another
// workstation held past the lock timeout is Busy, a write the disk had no room for DiskFull.
class ArchiveError : public std::runtime_error
{
public:
    explicit ArchiveError(const std::string& what, FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_kind(kind)
    {
    }
    FileFailureKind kind() const { return m_kind; }

private:
    FileFailureKind m_kind;
};

// Every whole record of an archive with its 1-based position, in file order.
using RecordVisitor = std::function<void(int position, QByteArrayView bytes)>;
// The runs one reader of several reads (RecordFile::forEachRun): every `parts`-th run from run
// `part` on (0 the first), of the first `records` records at most, so that readers that open the
// archive at different moments share out the same records.
struct RunShare
{
    int part = 0;
    int parts = 1;
    int records = std::numeric_limits<int>::max();
};

// The whole records of a run, from position `first` on, read into the front of `run`.
using RunVisitor = std::function<void(int first, int records, QByteArray& run)>;

// The records an append finds in the archive it holds (RecordFile::appendFrom).
struct HeldRecords
{
    int count = 0;
    // Visits the records from position `first` on as RecordFile::forEachRecord does, within the
    // same hold.
    std::function<int(int first, const RecordVisitor& visit)> forEachFrom;
    int forEach(const RecordVisitor& visit) const { return forEachFrom(1, visit); }
};

// A stretch of bytes of every record: the fields a check of every record reads (a document's
// number and the date its year comes from), read without the rest of the record.
struct RecordSpan
{
    int offset = 0;
    int length = 0;
};

// The span of each whole record of an archive, in file order, as one operation read them.
struct RecordSpans
{
    int count = 0;
    int length = 0;
    QByteArray bytes; // `length` bytes a record
    // The span of record `position`, 1-based.
    QByteArrayView at(int position) const
    {
        return QByteArrayView(bytes.constData() + qsizetype(position - 1) * length, length);
    }
};

// A file of fixed-size records with no header. Every operation opens the file, does its work
// and closes it again, so no archive stays open between events. A missing file reads as an empty
// archive and is created by the first write or append (a read never creates it: the folder may be
// read-only); an existing file is never re-created.
//
// Several programs may use one archive at once (workstations sharing the program folder). Every
// operation holds a lock of the operating system on the archive while it works, which dies with
// its process: shared to read, exclusive to write or append, a writer waiting going before new
// readers. So a reader never sees a record half written, two appends never share an end, and a
// lock not obtained within the lock timeout is reported as an archive failure with nothing
// changed. A file system that refuses locks is used without them, as by a single program; the
// log and the lockless-folder notice say so once per run.
//
// An in-place write keeps the record's former bytes in a journal beside the archive until the new
// record is on the disk, holding the exclusive lock all the while. A journal found by an operation
// that holds the lock was therefore left by a writer that is gone (a crash or a power cut): it is
// put back where the record mixes the former and the new bytes, so each record is wholly old or
// wholly new, but only when it was written for this archive and this record; any other journal
// (a record already wholly old or wholly new among them) is set aside under a name that says so,
// and the archive left as it is. A journal
// that cannot be put back or removed (a read-only folder) is laid over what is read, and writes
// are refused until it can be.
class RecordFile
{
public:
    RecordFile(QString path, int recordSize);

    const QString& path() const { return m_path; }
    int recordSize() const { return m_recordSize; }

    // Creates the file empty when it does not exist, after settling a journal left behind.
    void ensureExists() const;
    // Whole records only: trailing bytes that do not fill a record are never counted. Throws
    // ArchiveError for an archive of more records than a position can number.
    int count() const;
    // Record `position`, 1-based.
    QByteArray read(int position) const;
    // Writes record `position` (1-based) in place; count() + 1 appends.
    void write(int position, const QByteArray& record) const;
    // Appends after the last whole record and returns the new record's position.
    int append(const QByteArray& record) const;
    // Appends what `make` makes of the records stored, holding the archive for writing from the
    // first record `make` reads to the append, so that no other program stores a record in between
    // (a new document's number, checked against the stored ones, stays unique). `make` returns the
    // record to append, or nothing to append nothing; it must not use the archive itself. The new
    // record's position, or nothing when `make` appended nothing.
    std::optional<int>
    appendFrom(const std::function<std::optional<QByteArray>(const HeldRecords&)>& make) const;
    // Reads record `position` and writes what `change` makes of it, holding the archive for
    // writing all the while, so that no other program saves the record in between (a stock
    // update that read the stock of before another program's unload would undo it; a card saved
    // only over the record it was loaded from). `change` returns nothing to leave the record as it
    // is; it must not use the archive itself. False, with `change` never called, when there is no
    // such record.
    bool update(int position, const std::function<std::optional<QByteArray>(const QByteArray&)>& change) const;
    // The span of every whole record, read record by record (only those bytes of each, several
    // reads at once), in short shared holds as forEachRecord reads its runs. Throws when a span
    // cannot be read.
    RecordSpans readSpans(RecordSpan span) const;
    // Appends what `make` makes of the spans of the records stored, as appendFrom does, for a
    // record that must differ from the stored ones in what the span holds (a new document's
    // number): the spans are read first in short holds and, under the hold of the append, only
    // those of the records stored since, so a long archive on a slow share never keeps another
    // program waiting. Throws, appending nothing, when a span cannot be read.
    std::optional<int>
    appendFromSpans(RecordSpan span,
                    const std::function<std::optional<QByteArray>(const RecordSpans&)>& make) const;
    // Reads record `position` and writes what `change` makes of it and of the spans of every
    // record stored (its own as stored among them), as update does, for a change of what the span
    // holds (a document renumbered). Both this and appendFromSpans claim the spans from their first
    // read to their write, this one alone, appendFromSpans sharing the claim with the others: so no
    // span changes in place between another program's reading of the spans and its write, and
    // what `make` and `change` see is what the archive holds when they write.
    bool updateWithSpans(
        int position, RecordSpan span,
        const std::function<std::optional<QByteArray>(const QByteArray&, const RecordSpans&)>& change) const;
    // Hands record `position` and the spans of every record to `visit` in one shared hold, the
    // claim on the spans shared too: no program saves, renumbers or appends in between, and
    // nothing is opened for writing, so a read-only folder serves. False, with `visit` never
    // called, when there is no such record.
    bool readWithSpans(int position, RecordSpan span,
                       const std::function<void(const QByteArray&, const RecordSpans&)>& visit) const;
    // Hands every whole record the archive had when the call began to `visit` with its 1-based
    // position, in file order, reading the file open once in runs of whole records of about
    // 1 MB (a list reads a whole archive this way). The archive is locked for reading only while
    // a run is read, and `visit` runs between the holds: on a slow share a list of thousands of
    // records never keeps another workstation's save waiting longer than one run, and each record
    // is read whole, as saved before or after it. `visit` gets the bytes where the run holds them:
    // they live only until it returns. Throws when the file cannot be opened; records of a run
    // that cannot be read are not visited and are counted in the result.
    int forEachRecord(const std::function<void(int position, QByteArrayView bytes)>& visit) const;
    // The bytes of one run of forEachRecord. A hold costs a few calls to the system (the lock, the
    // turn, a look for a journal), so a run is large beside them, and still read in a moment:
    // a share of 12 MB/s reads it in a twelfth of a second.
    static constexpr int RunBytes = 1 << 20;
    // Reads as forEachRecord does and hands over each run whole, between the holds: the first is
    // read into `buffer` (grown as needed). `visit` may keep the run's bytes by leaving another
    // buffer in their place (an empty one will do), into which the next run is read. With a
    // `share`, only its runs, so that several readers, each with an archive open of its own,
    // read an archive together.
    int forEachRun(QByteArray buffer, const RunVisitor& visit, RunShare share = {}) const;

    // How long an operation waits for another program's lock before it gives up.
    static std::chrono::milliseconds lockTimeout();
    static void setLockTimeout(std::chrono::milliseconds timeout);

    // Called once per run, with the archive's path, the first time an operation meets a file
    // system that refuses locks (a shared folder that cannot keep several workstations apart),
    // during that operation: a window that shows it waits until the operation is done. common/
    // shows nothing itself; the desktop program installs its notice at start.
    static void setLocklessNotice(std::function<void(const QString& archivePath)> notice);
    // Tests only: every lock is refused as on a file system without locks (none can be mounted
    // on a test machine without a server), and the notice may be given once more.
    static void refuseLocksForTests(bool refuse);
    // Benchmarks and tests only: every read of an archive waits `delay` first, as a read on a
    // share waits for the server's answer (0: no wait).
    static void setReadDelayForTests(std::chrono::nanoseconds delay);

private:
    QString m_path;
    int m_recordSize;
};

// The archive message every window shows on an ArchiveError, chosen by its kind.
QString ArchiveFailureText(FileFailureKind kind = FileFailureKind::Other);
inline QString ArchiveFailureText(const ArchiveError& failure)
{
    return ArchiveFailureText(failure.kind());
}
// The notice of a program folder whose file system refuses locks.
QString LocklessFolderText();
