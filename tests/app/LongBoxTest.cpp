// Message boxes with long texts, through the program's own platform and with the program's
// desktop conventions in place. The test command runs this file on several screens, small and
// scaled (BRINDEL_TEST_SCREEN_SIZE, QT_SCALE_FACTOR).
#include <app/Startup.h>
#include <einvoice/InvoiceChecks.h>
#include <support/LongText.h>
#include <ui/CardEditor.h>
#include <ui/QtPlatform.h>
#include <ui/WindowFrame.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>

namespace {

template <typename Check> QString Longest(std::span<const Check> checks)
{
    QString longest;
    for (const Check& check : checks)
        if (check.message.size() > longest.size()) longest = check.message;
    return longest;
}

// How the box the platform brought up stood while it was shown.
struct ShownBox
{
    bool shown = false;
    QRect geometry;
    QRect room;
    QStringList buttonsOutside;
    QString text;
};

// Runs `show`, which must bring up one box; looks at the box once it is on the screen, then
// answers it by its first button.
ShownBox ShowAndAnswer(const std::function<void()>& show)
{
    ShownBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = box->isVisible();
        seen.geometry = box->geometry();
        seen.room = ClientRoom(box);
        for (QAbstractButton* button : box->buttons()) {
            const QRect place(button->mapTo(box, QPoint(0, 0)), button->size());
            if (!button->isVisible() || !box->rect().contains(place)) seen.buttonsOutside << button->text();
        }
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.text = label->text();
        box->buttons().constFirst()->click();
    });
    show();
    return seen;
}

} // namespace

// Every kind of box, with texts from a short paragraph to a page, a word longer than any line (a
// file's path) and the program's longest messages: each stands whole within the screen's room,
// its buttons in it, its text as given, and the program goes on once it is answered. Before, a box
// wider than the room was taken apart by the screen fit as it was shown, and the program died.
TEST(LongBox, EveryBoxStandsWithinTheScreenAndIsAnswered)
{
    InstallDesktopConventions();
    QtPlatform qt;
    QWidget owner;
    owner.resize(ClientRoom(&owner).size());
    owner.show();
    owner.activateWindow();
    QApplication::setActiveWindow(&owner);

    QStringList texts;
    for (const int length : {120, 160, 230, 400, 900})
        texts << LongMessage(length);
    texts << QStringLiteral("/home/ufficio/Brindel/") + QString(280, u'x') + QStringLiteral(".xml")
          << CardTexts::ChangedSinceShownText(LongestChangedSinceShown()) << CardTexts::SavedWithOthers
          << CardTexts::NoLongerStored << CardTexts::PastTheEndText(12345)
          << CardTexts::RenumberedText(QStringLiteral("00012"), QStringLiteral("00012"),
                                       QStringLiteral("00013"))
          << Longest(HeaderChecks()) << Longest(RowChecks());
    const std::pair<const char*, std::function<void(const QString&)>> kinds[] = {
        {"warning", [&qt](const QString& text) { qt.showBox(Platform::Box::Warning, text); }},
        {"error", [&qt](const QString& text) { qt.showBox(Platform::Box::Error, text); }},
        {"information", [&qt](const QString& text) { qt.showBox(Platform::Box::Information, text); }},
        {"plain", [&qt](const QString& text) { qt.showBox(Platform::Box::Plain, text); }},
        {"question", [&qt](const QString& text) { qt.askYesNo(text, DefaultAnswer::No); }},
        {"choice", [&qt](const QString& text) { qt.askChoice(text, LongestChangedSinceShownAnswers()); }},
    };
    for (const auto& [kind, shows] : kinds) {
        const std::function<void(const QString&)>& show = shows;
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(kind) + ", " + std::to_string(text.size()) +
                         " characters: " + text.left(40).toStdString());
            const ShownBox seen = ShowAndAnswer([&show, &text] { show(text); });
            ASSERT_TRUE(seen.shown);
            EXPECT_TRUE(seen.room.contains(seen.geometry))
                << "room " << seen.room.width() << "x" << seen.room.height() << ", box at "
                << seen.geometry.x() << "," << seen.geometry.y() << " " << seen.geometry.width() << "x"
                << seen.geometry.height();
            EXPECT_TRUE(seen.buttonsOutside.isEmpty()) << seen.buttonsOutside.join(u',').toStdString();
            EXPECT_EQ(seen.text, QString(text).remove(u'\r'));
            EXPECT_TRUE(owner.isVisible());
        }
    }
}

// Qt's own dialogs the program opens (input, file and print dialogs) stand within the screen's
// room as they are shown, and close on Escape.
TEST(LongBox, QtDialogsStandWithinTheScreen)
{
    InstallDesktopConventions();
    QtPlatform qt;
    QWidget owner;
    owner.resize(ClientRoom(&owner).size());
    owner.show();
    QApplication::setActiveWindow(&owner);
    QPrinter printer;
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"input",
         [&qt] { qt.inputQuery(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), {}); }},
        {"open file",
         [&qt, &owner] { qt.openFileName(&owner, QStringLiteral("Apri"), QDir::tempPath(), {}); }},
        {"save file",
         [&qt, &owner] {
             qt.saveFileName(&owner, QStringLiteral("Salva"), QDir::tempPath() + QStringLiteral("/a.xml"),
                             QStringLiteral("File XML (*.xml)"), QStringLiteral("xml"));
         }},
        {"print", [&qt, &owner, &printer] { qt.printDialog(printer, 3, &owner); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        QRect geometry, room;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            geometry = dialog->geometry();
            room = ClientRoom(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        open();
        ASSERT_FALSE(geometry.isNull());
        EXPECT_TRUE(room.contains(geometry))
            << "room " << room.width() << "x" << room.height() << ", dialog at " << geometry.x() << ","
            << geometry.y() << " " << geometry.width() << "x" << geometry.height();
    }
}
