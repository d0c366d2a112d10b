// What the program writes into a field shows where the user reads it first.
#include <documents/DatiTrasporto.h>
#include <documents/DatiVeicolo.h>
#include <ui/EditText.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The clock beside a transport field writes the hour and the day: the field shows the hour, at its
// beginning, whatever of the day it has room for.
TEST(TransportClock, TheClockFillShowsItsReadingFromTheBeginning)
{
    TestFolder folder;
    FakePlatform fake;
    for (bool ddt : {true, false}) {
        SCOPED_TRACE(ddt ? "DDT" : "quote");
        std::unique_ptr<TfrmDatiVeicolo> dialog(ddt ? new TfrmDatiTrasporto : new TfrmDatiVeicolo);
        dialog->show();
        for (QWidget* clock : dialog->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^impOra")))) {
            auto* edit = Child<QLineEdit>(*dialog, QStringLiteral("txt") + clock->objectName().mid(3));
            Click(*dialog, clock->objectName());
            edit->repaint();
            const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
            // The caret before the first character stands at the box's left edge.
            EXPECT_LE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), room.left() + 4)
                << edit->objectName().toStdString();
            EXPECT_TRUE(EditText(edit).startsWith(QStringLiteral("Ore ")));
        }
    }
}

} // namespace
