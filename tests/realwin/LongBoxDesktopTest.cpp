// Long message boxes on the real desktop, under the window manager's frames: on every screen the
// test command runs this on (1366 x 768, 1024 x 600, scaled), each box stands whole on the
// screen, is answered from the keyboard, and the program goes on.
#include "DesktopWalks.h"
#include "Editors.h"

#include <common/RecordFile.h>
#include <support/LongText.h>
#include <support/OtherWorkstation.h>
#include <ui/CardEditor.h>
#include <warehouse/ArticleRecord.h>

#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {

// Answers every box with Enter once the window manager has made it active, as KeyboardAnswers
// does, keeping where the box stood with its frame and whether its buttons were on the screen.
class BoxesOnScreen : public QObject
{
public:
    BoxesOnScreen()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start(10);
    }

    QStringList texts;
    QStringList outside; // what stood off the screen, box by box

private:
    void answer()
    {
        const QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered || !box->isActiveWindow()) return;
        m_answered = box;
        texts << box->text();
        // Its frame once the window manager has drawn it.
        const QRect screen = box->screen()->availableGeometry();
        (void)QTest::qWaitFor([&] { return !box || FrameOnScreen(*box); }, WindowManagerMs);
        if (!box) return;
        if (!FrameOnScreen(*box)) {
            const QRect frame = DrawnFrame(*box).value_or(box->frameGeometry());
            outside << QStringLiteral("the frame at %1,%2 %3x%4 of a box of %5 characters on %6,%7 %8x%9")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(box->text().size())
                           .arg(screen.x())
                           .arg(screen.y())
                           .arg(screen.width())
                           .arg(screen.height());
        }
        for (QAbstractButton* button : box->buttons())
            if (!screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                outside << button->text();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == box ? target : box, Qt::Key_Return);
    }

    QTimer m_poll;
    QPointer<QMessageBox> m_answered;
};

} // namespace

// Every kind of box, from a long paragraph to a page and a path longer than any line.
TEST(LongBoxDesktop, EveryBoxStandsOnTheScreenAndIsAnswered)
{
    RealDesk desk;
    QWidget owner;
    new QVBoxLayout(&owner);
    owner.layout()->addWidget(new QLineEdit);
    ShowOnDesktop(owner);
    const QStringList texts = {LongMessage(230), LongMessage(900),
                               QStringLiteral("/home/ufficio/Brindel/") + QString(280, u'x') +
                                   QStringLiteral(".xml"),
                               CardTexts::ChangedSinceShownText(LongestChangedSinceShown())};
    BoxesOnScreen boxes;
    for (const QString& text : texts) {
        desk.desktop.showBox(Platform::Box::Warning, text);
        desk.desktop.showBox(Platform::Box::Plain, text);
        desk.desktop.askYesNo(text, DefaultAnswer::No);
        // Enter answers "Annulla": nothing chosen.
        EXPECT_EQ(desk.desktop.askChoice(text, LongestChangedSinceShownAnswers()), std::nullopt);
        WaitActive(owner);
    }
    EXPECT_EQ(boxes.texts.size(), texts.size() * 4);
    EXPECT_TRUE(boxes.outside.isEmpty()) << boxes.outside.join(u", ").toStdString();
    EXPECT_TRUE(owner.isVisible());
}

// Qt's print dialog, which every print of the program opens, grows downwards while shown when
// "Opzioni >>" shows its options: it is kept within the screen, moved up and sized, every button
// of it on the screen.
TEST(LongBoxDesktop, ThePrintDialogGrownByItsOptionsStaysOnTheScreen)
{
    RealDesk desk;
    QWidget owner;
    new QVBoxLayout(&owner);
    owner.layout()->addWidget(new QLineEdit);
    ShowOnDesktop(owner);
    QPrinter printer;
    QStringList outside;
    bool grown = false;
    ModalAction options([&](QWidget& dialog) {
        QPushButton* toggle = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible() && button->text().contains(QStringLiteral(">>"))) toggle = button;
        if (!toggle) {
            outside << QStringLiteral("no options button");
            static_cast<QDialog&>(dialog).reject();
            return;
        }
        const int before = dialog.height();
        toggle->click();
        // The dialog grows, then the fit holds it within the screen.
        const QRect screen = dialog.screen()->availableGeometry();
        const auto buttonsWithin = [&] {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->isVisible() &&
                    !screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    return false;
            return true;
        };
        (void)QTest::qWaitFor([&] { return dialog.height() != before; }, WindowManagerMs);
        (void)QTest::qWaitFor([&] { return FrameOnScreen(dialog) && buttonsWithin(); }, WindowManagerMs);
        grown = toggle->text().contains(QStringLiteral("<<"));
        const QRect frame = DrawnFrame(dialog).value_or(dialog.frameGeometry());
        if (!FrameOnScreen(dialog))
            outside << QStringLiteral("the frame at %1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height());
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible() &&
                !screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                outside << button->text();
        static_cast<QDialog&>(dialog).reject();
    });
    // The program's print dialog itself, not the test desktop's stand-in for it.
    desk.desktop.QtPlatform::printDialog(printer, 3, &owner);
    EXPECT_TRUE(options.done());
    EXPECT_TRUE(grown);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u", ").toStdString();
}

// Two workstations on one folder: the article saved here after the other moved its stock is
// merged, and the long box that says so is shown, read and answered; the card goes on.
TEST(LongBoxDesktop, AMergedSaveIsToldAndTheProgramGoesOn)
{
    RealDesk desk;
    QWidget* card = EditorNamed("articles").open();
    BoxesOnScreen boxes;
    auto* save = Child<QWidget>(*card, QStringLiteral("cmdSalva"));
    ScrollIntoView(*card, *save);
    RealClick(save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 1; }, 5000));
    WaitActive(*card);

    const RecordFile file(desk.folder.file(QStringLiteral("Magazzino.pro")), ArticleLayout().size());
    ASSERT_TRUE(FromAnotherWorkstation([&] {
        file.update(1, [](const QByteArray& bytes) -> std::optional<QByteArray> {
            Record record(ArticleLayout(), bytes);
            record.setText(QStringLiteral("Giacenza"), QStringLiteral("7"));
            return record.bytes();
        });
    }));
    Child<QWidget>(*card, QStringLiteral("txtNote"))->setFocus();
    TypeAtFocus(QStringLiteral("scaffale B"));
    ScrollIntoView(*card, *save);
    RealClick(save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.texts.size() == 2; }, 5000));
    WaitActive(*card);
    EXPECT_EQ(boxes.texts.last(), QString(CardTexts::SavedWithOthers).remove(u'\r'));
    EXPECT_TRUE(boxes.outside.isEmpty()) << boxes.outside.join(u", ").toStdString();
    EXPECT_EQ(EditText(Child<QWidget>(*card, QStringLiteral("txtGiacenza"))), QStringLiteral("7"));
    card->hide();
}
