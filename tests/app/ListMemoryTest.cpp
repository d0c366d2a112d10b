#include <app/Startup.h>
#include <common/ListLines.h>
#include <common/RecordFile.h>
#include <ui/ExportWindow.h>
#include <ui/LineList.h>
#include <ui/ListWindow.h>

#include "FakePlatform.h"
#include "ResidentMemory.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The program takes its memory setting first thing, before any thread exists; so does this test
// program, or a thread started by a test that ran earlier keeps a pool of its own for the lists'
// readers to take from, which the release cannot hand back whole.
[[maybe_unused]] const bool OneMemoryPool = (UseOneMemoryPool(), true);

const RecordLayout& noteLayout()
{
    static const RecordLayout layout(LayoutFields().text("Codice", 8).text("Note", 40).take(), 50);
    return layout;
}

// Records of 64 bytes: a run of the archive holds many of them.
const RecordLayout& shortNoteLayout()
{
    static const RecordLayout layout(LayoutFields().text("Codice", 8).text("Note", 54).take(), 64);
    return layout;
}

// `count` records written at once, each with its own code.
void writeNotes(const QString& path, int count, const RecordLayout& layout = noteLayout())
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * layout.size());
    Record record(layout);
    record.setText("Note", "consegna al piano terra");
    for (int i = 0; i < count; ++i) {
        record.setText("Codice", QString::number(count - i));
        bytes += record.bytes();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What the program holds once it has stood idle after `work` (which opens and closes windows)
// beyond what it held before: the memory those windows freed goes back once no satellite has
// been shown for a while, as at the main menu. The tests that ran before in the same process left
// memory the program may hand back too: it is given back before the measure starts, so that what
// is measured is what the windows keep, whatever ran before.
qint64 KeptAfterIdle(const std::function<void()>& work)
{
    ReleaseFreedListMemory();
    const qint64 before = ResidentBytes();
    EXPECT_GT(before, 0);
    work();
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ListMemoryIdleMilliseconds + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return ResidentBytes() - before;
}

} // namespace

// Lists of many long lines take well over 100 MB while they are shown; once their windows are
// closed and the program has stood a while with no list, it holds little more than it did before
// the first, whichever threads read and built the lines.
TEST(ListMemoryTest, ClosedListsLeaveTheProgramWithLittleMoreThanBefore)
{
    FakePlatform fake;
    TestFolder folder;
    const QString path = folder.file("Note.pro");
    const int count = 120000;
    writeNotes(path, count);

    ListWindowConfig config;
    config.caption = " Note";
    config.archivePath = path;
    config.layout = &noteLayout();
    config.line = {ListPiece::column({"Codice"}, 8, ListAlign::Right), ListPiece::fixed(QString(400, u'.')),
                   ListPiece::last({"Note"})};

    const qint64 kept = KeptAfterIdle([&] {
        for (int list = 0; list < 3; ++list) {
            ListWindow window(config);
            window.show();
            QCoreApplication::processEvents();
            ASSERT_EQ(window.lstRecords()->count(), count);
            window.close();
        }
    });
    EXPECT_LE(kept, qint64(64) << 20);
}

namespace {

// The export of the notes' archive "Note.pro", its long note shown three times.
ExportWindowConfig noteExport()
{
    ExportWindowConfig config;
    config.caption = " Note";
    config.archiveFileName = "Note.pro";
    config.layout = &noteLayout();
    config.sheetName = "Note";
    config.fileName = "Note.xls";
    config.columns = {FieldColumn("Codice", 80, "Codice"), FieldColumn("Note", 300, "Note"),
                      FieldColumn("Note", 300, "Note"), FieldColumn("Note", 300, "Note")};
    return config;
}

} // namespace

// An export's or summary's grid of tens of thousands of rows gives its memory back the same way
// once its window is closed, with no list opened after it.
TEST(ListMemoryTest, ClosedGridsLeaveTheProgramWithLittleMoreThanBefore)
{
    FakePlatform fake;
    TestFolder folder;
    const int count = 40000;
    writeNotes(folder.file("Note.pro"), count);

    ExportWindowConfig config = noteExport();

    const qint64 kept = KeptAfterIdle([&] {
        ExportWindow window(config);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.grdRecords()->model()->rowCount(), count);
        window.close();
    });
    EXPECT_LE(kept, qint64(24) << 20);
}

// An export holds about the same memory for an archive ten times larger, showing it and writing
// it, in file order or sorted: the records read wait in a temporary file and each row is made
// again when it is drawn or written, so only their order grows with them (4 bytes a row).
TEST(ListMemoryTest, AnExportsMemoryDoesNotGrowWithItsArchive)
{
    FakePlatform fake;
    TestFolder folder;
    ExportWindowConfig config = noteExport();
    const bool peaks = ResetPeakResidentBytes();
    // The readers' buffers, kept for the next read up to what one read takes, are filled once by
    // the larger archive before anything is measured: they are the program's, as large for any
    // archive past a few runs, and what is measured is what the export itself holds.
    writeNotes(folder.file("Note.pro"), 100000);
    {
        ExportWindow warmUp(config);
        warmUp.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(warmUp.rowCount(), 100000);
    }
    for (const int sortColumn : {-1, 0}) {
        SCOPED_TRACE(sortColumn);
        config.sortColumn = sortColumn;
        qint64 held[2] = {};
        qint64 peak[2] = {};
        for (const int scale : {0, 1}) {
            const int count = scale ? 100000 : 10000;
            writeNotes(folder.file("Note.pro"), count);
            ReleaseFreedListMemory();
            const qint64 before = ResidentBytes();
            ResetPeakResidentBytes();
            ExportWindow window(config);
            window.show();
            QCoreApplication::processEvents();
            ASSERT_EQ(window.rowCount(), count);
            fake.yesNoAnswers = {true, false};
            window.cmdEsportaClick();
            ASSERT_GT(QFile(folder.file("Note.xls")).size(), qint64(count) * 100);
            held[scale] = ResidentBytes() - before;
            peak[scale] = PeakResidentBytes() - before;
        }
        EXPECT_LE(held[1] - held[0], qint64(12) << 20) << held[0] << " " << held[1];
        if (peaks) {
            EXPECT_LE(peak[1] - peak[0], qint64(16) << 20) << peak[0] << " " << peak[1];
        }
    }
}

// Many short records make runs whose lines fill their buffers; whatever the lists kept for the
// next one, the program standing idle holds no more of it than the lists' budget.
TEST(ListMemoryTest, WhatListsKeepForTheNextStaysWithinItsBudgetOnceIdle)
{
    TestFolder folder;
    const QString path = folder.file("Note.pro");
    const int count = 20 * (RecordFile::RunBytes / shortNoteLayout().size());
    writeNotes(path, count, shortNoteLayout());

    ListQuery query;
    query.path = path;
    query.layout = &shortNoteLayout();
    query.rule = {ListPiece::column({"Codice"}, 8, ListAlign::Right), ListPiece::fixed(QString(20, u'.')),
                  ListPiece::last({"Note"})};

    ReleaseFreedListMemory();
    const qint64 before = ResidentBytes();
    for (int list = 0; list < 2; ++list)
        ASSERT_EQ(RunListQuery(query).lines.size(), count);
    ReleaseFreedListMemory();
    EXPECT_LE(ResidentBytes() - before, ListedLines::MostKeptBytes + (qint64(8) << 20));
}
