/*
 * Drives the help window through simulated mouse events and real layout, checking its link, its
 * texts and its size. A recording platform stands in for the desktop, so opening the guide leaves
 * a URL to compare instead of starting a viewer. Geometry is read after show(), once the layout
 * has placed the widgets.
 */
#include <shell/Guida.h>
#include <ui/LinkLabel.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QColor textColor(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}
} // namespace

TEST(HelpWindow, LinkTurnsOrangeWhilePressedAndOpensTheQuotedGuide)
{
    TestFolder base;
    const QString folder = base.file(QStringLiteral("cartella con spazi"));
    QDir().mkpath(folder);
    AppContext::setProgramFolder(folder);
    // Declared before the window, so it is destroyed after it and is there for as long as the
    // window lives.
    FakePlatform fake;
    TfrmGuida window;
    window.show();

    EXPECT_EQ(textColor(window.lnkWeb), LinkLabel::RestingColor);
    // The press goes to the picture but the colour is read from the label: the two act as one
    // link.
    QTest::mousePress(window.imgPDF, Qt::LeftButton);
    EXPECT_EQ(textColor(window.lnkWeb), QColor::fromRgba(0xFFFFA500));
    QTest::mouseRelease(window.imgPDF, Qt::LeftButton);
    EXPECT_EQ(textColor(window.lnkWeb), QColor::fromRgba(0xFF00008B));
    QTest::mouseClick(window.lnkWeb, Qt::LeftButton);

    const QUrl guide = QUrl::fromLocalFile(folder + QStringLiteral("/Guida.pdf"));
    // Two entries, one from the click on the picture and one from the click on the label. The
    // spaces in the folder name must survive into a single URL.
    EXPECT_EQ(fake.opened, std::vector<QUrl>({guide, guide}));
    EXPECT_TRUE(fake.boxes.empty());
}

TEST(HelpWindow, ShowsTheTextReadOnlyAndWrapped)
{
    TfrmGuida window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    EXPECT_EQ(window.lblTitolo->text(), QStringLiteral("Argomento della guida."));
    EXPECT_TRUE(window.txtGuida->isReadOnly());
    EXPECT_EQ(window.txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    window.txtGuida->setPlainText(QStringLiteral("Primo.\r\n\r\nSecondo."));
    // The editor keeps line breaks as paragraphs, so each CR LF pair comes back as one LF and the
    // blank line stays.
    EXPECT_EQ(window.txtGuida->toPlainText(), QStringLiteral("Primo.\n\nSecondo."));
}

TEST(HelpWindow, TakesItsFixedSizeFrameIncludedWithTheTextFillingIt)
{
    // The frame is that of the window it opens over, drawn by the same manager.
    QWidget caller;
    caller.show();
    TfrmGuida window(&caller);
    window.show();
    EXPECT_EQ(window.frameGeometry().size(), QSize(676, 598));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The text spans the window but for its margins.
    EXPECT_GT(window.txtGuida->width(), 676 - 40);
    EXPECT_GT(window.txtGuida->height(), 598 / 2);
}

// The longest title of any help window shows whole: it takes the lines it needs, and the text
// keeps the rest of the window.
TEST(HelpWindow, ALongTitleShowsWhole)
{
    QWidget caller;
    caller.show();
    TfrmGuida window(&caller);
    window.lblTitolo->setText(QStringLiteral("Esportazione archivio Documenti di Trasporto in un foglio di calcolo."));
    window.show();
    // Delivers the pending layout requests now, so the positions read below already allow for the
    // wrapped title.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QLabel* title = window.lblTitolo;
    const QRect room = title->contentsRect();
    // The rectangle returned may be larger than the room given: a long word exceeds its width, too
    // many lines its height. That is how a clipped title shows up in the two comparisons.
    const QRect needed = title->fontMetrics().boundingRect(room, Qt::TextWordWrap | title->alignment(), title->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_TRUE(window.rect().contains(title->geometry()));
    EXPECT_GE(window.txtGuida->y(), title->geometry().bottom());
    EXPECT_GT(window.txtGuida->height(), 598 / 2);
}
