#include <app/Startup.h>
#include <ui/LineList.h>
#include <ui/ListWindow.h>

#include "FakePlatform.h"
#include "ResidentMemory.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const RecordLayout& noteLayout()
{
    static const RecordLayout layout(LayoutFields().text("Codice", 8).text("Note", 40).take(), 50);
    return layout;
}

// `count` records written at once, each with its own code.
void writeNotes(const QString& path, int count)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * noteLayout().size());
    Record record(noteLayout());
    record.setText("Note", "consegna al piano terra");
    for (int i = 0; i < count; ++i) {
        record.setText("Codice", QString::number(count - i));
        bytes += record.bytes();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// Lists of many long lines take well over 100 MB while they are shown; once their windows are
// closed and the program has stood a while with no list, it holds little more than it did before
// the first, whichever threads read and built the lines.
TEST(ListMemoryTest, ClosedListsLeaveTheProgramWithLittleMoreThanBefore)
{
    UseOneMemoryPool(); // as the program does at start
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

    const qint64 before = ResidentBytes();
    ASSERT_GT(before, 0);
    for (int list = 0; list < 3; ++list) {
        ListWindow window(config);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.lstRecords()->count(), count);
        window.close();
    }
    // As at the main menu: the memory goes back once no list has been shown for a while.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ListMemoryIdleMilliseconds + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_LE(ResidentBytes() - before, qint64(64) << 20);
}
