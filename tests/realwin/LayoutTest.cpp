#include "DesktopWalks.h"

#include <documents/DDT.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <einvoice/Istruzioni.h>
#include <registries/ExpClienti.h>
#include <schedule/Scadenzario.h>
#include <stock/MovementCard.h>
#include <support/TestFolder.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QImage>
#include <QScreen>
#include <functional>
#include <memory>

// The windows as they stand on a 1366 x 768 screen, maximised by the window manager.
namespace {

QRect PlaceIn(const QWidget& window, const QWidget* component)
{
    return {component->mapTo(&window, QPoint(0, 0)), component->size()};
}

struct DocumentWindow
{
    const char* name;
    std::function<QWidget*()> make;
};

// The invoice editor shown on the desktop, as the program shows it; hidden when the test ends.
struct InvoiceOnDesktop
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    TfrmFattureXML invoice;

    InvoiceOnDesktop() { ShowOnDesktop(invoice); }
    ~InvoiceOnDesktop() { invoice.hide(); }
};

const DocumentWindow documents[] = {
    {"quote", [] { return new TfrmPreventivi; }},
    {"DDT", [] { return new TfrmDDT; }},
};

// The issue date shows whole beside "Oggi", and the row columns stand at the same places on
// every row page.
TEST(Layout, QuoteAndDdtShowTheWholeDateAndKeepTheirRowColumns)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    for (const DocumentWindow& d : documents) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QWidget> window(d.make());
        ShowOnDesktop(*window);
        QTest::qWait(100); // the maximised layout settles

        auto* date = Child<QLineEdit>(*window, "txtData");
        Child<QAbstractButton>(*window, "impOggi")->click();
        ASSERT_EQ(date->text(), QStringLiteral("12/12/2026"));
        // The text area is the edit less its frame and margins (2 + 2 pixels a side).
        EXPECT_LE(date->fontMetrics().horizontalAdvance(date->text()) + 8, date->width());

        const QStringList stems{"txtQuant",      "txtCodice", "txtDesc", "txtPrezzo",
                                "txtPercSconto", "chkEs",     "impMag"};
        std::vector<QRect> firstPage;
        for (const QString& stem : stems)
            firstPage.push_back(PlaceIn(*window, Child(*window, stem + QStringLiteral("01"))));
        Child<QAbstractButton>(*window, "imgAvanti_A")->click();
        QTest::qWait(50);
        ASSERT_TRUE(Child(*window, "txtQuant06")->isVisible());
        for (qsizetype i = 0; i < stems.size(); ++i) {
            const QRect second = PlaceIn(*window, Child(*window, stems[i] + QStringLiteral("06")));
            EXPECT_EQ(second.x(), firstPage[static_cast<size_t>(i)].x()) << stems[i].toStdString();
            EXPECT_EQ(second.width(), firstPage[static_cast<size_t>(i)].width()) << stems[i].toStdString();
        }
        window->hide();
    }
}

// "CALCOLA  >>" stays where it is while the check icon blinks just left of it, and the work
// area stands still whichever section is shown.
TEST(Layout, TheInvoiceHoldsStillWhileTheIconBlinksAndSectionsChange)
{
    InvoiceOnDesktop onDesktop;
    TfrmFattureXML& invoice = onDesktop.invoice;
    QTest::qWait(100);

    std::vector<QRect> areas;
    for (int section = 1; section <= 6; ++section) {
        invoice.ShowSection(section);
        QCoreApplication::processEvents();
        areas.push_back(PlaceIn(invoice, Child(invoice, "panContainer")));
    }
    for (const QRect& area : areas)
        EXPECT_EQ(area, areas.front());

    invoice.ShowSection(4);
    QWidget* button = Child(invoice, "btnRiepilogo");
    QWidget* icon = Child(invoice, "icoControlloDati");
    icon->show();
    QCoreApplication::processEvents();
    const QRect shown = PlaceIn(invoice, button);
    const QRect iconPlace = PlaceIn(invoice, icon);
    EXPECT_LE(iconPlace.right(), shown.left());
    EXPECT_LE(shown.left() - iconPlace.right(), 12); // immediately left of the button
    EXPECT_NEAR(iconPlace.center().y(), shown.center().y(), 6);
    icon->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(PlaceIn(invoice, button), shown);
}

// On the screen, the rows' price, taxable and gross amounts and the summary's line amounts show
// a 15-character amount whole; every row still has its components side by side, none over
// another, and the window stays on the screen.
TEST(Layout, TheInvoiceAmountsShowWholeAndTheRowsStillFit)
{
    InvoiceOnDesktop onDesktop;
    TfrmFattureXML& invoice = onDesktop.invoice;
    // The frame once the window manager has drawn and placed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FrameOnScreen(invoice); }, WindowManagerMs))
        << invoice.frameGeometry().width() << " x " << invoice.frameGeometry().height();
    const QString amount = QStringLiteral("123456789012,34");

    invoice.ShowSection(3);
    QCoreApplication::processEvents();
    for (const char* name : {"txtPrezzoUni01", "txtImponibile01", "txtPrezzoTot01"})
        EXPECT_TRUE(ShowsWhole(Child<QLineEdit>(invoice, name), amount)) << name;
    const QStringList stems{"lblRiga",       "txtQuant",      "txtDescBene", "impLinea", "txtPrezzoUni",
                            "txtPercSconto", "txtImponibile", "txtPercIva",  "txtEsenz", "txtPrezzoTot"};
    const QRect area = PlaceIn(invoice, Child(invoice, "panContainer"));
    for (const char* row : {"01", "10"}) {
        QRect before;
        for (const QString& stem : stems) {
            const QRect place = PlaceIn(invoice, Child(invoice, stem + QLatin1String(row)));
            EXPECT_TRUE(area.contains(place)) << stem.toStdString() << row;
            EXPECT_GT(place.left(), before.right()) << stem.toStdString() << row;
            before = place;
        }
    }
    // The description keeps room for a line of text.
    QWidget* description = Child(invoice, "txtDescBene01");
    EXPECT_GE(description->width(), 30 * description->fontMetrics().averageCharWidth());

    invoice.ShowSection(4);
    QCoreApplication::processEvents();
    for (const char* name : {"repImponibile01", "repImposta01", "repImponibile03", "repImposta03",
                             "repImponibile0N22", "repImponibile00N7"})
        EXPECT_TRUE(ShowsWhole(Child<QLineEdit>(invoice, name), amount)) << name;
    for (const char* line : {"01", "02", "03"}) {
        QRect before;
        for (const char* stem : {"repIva", "repImponibile", "repImposta", "RepEsigibilita", "RepRife"}) {
            const QRect place = PlaceIn(invoice, Child(invoice, QLatin1String(stem) + QLatin1String(line)));
            EXPECT_TRUE(area.contains(place)) << stem << line;
            EXPECT_GT(place.left(), before.right()) << stem << line;
            before = place;
        }
    }
    // The last nature line, at the right of its column of three.
    const QRect natureAmount = PlaceIn(invoice, Child(invoice, "repImponibile00N7"));
    const QRect natureReference = PlaceIn(invoice, Child(invoice, "RepRife00N7"));
    EXPECT_TRUE(area.contains(natureReference));
    EXPECT_GT(natureReference.left(), natureAmount.right());
}

// The rows of `picture` that hold dark ink (a text's strokes).
int InkHeight(const QImage& picture)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The schedule's notice, a box for three digits, shows a typed day count at the box's own size:
// one digit as tall as three, as tall as the font draws it.
TEST(Layout, TheScheduleNoticeShowsATypedDigitAtItsOwnSize)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    TfrmScadenzario card;
    ShowOnDesktop(card);
    Child<QLineEdit>(card, QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
    Click(card, QStringLiteral("btnApri"));
    auto* notice = Child<QLineEdit>(card, "txtAvviso");
    const QFont own = notice->font();
    for (const char* typed : {"7", "777"}) {
        SCOPED_TRACE(typed);
        notice->setFocus();
        notice->selectAll();
        TypeAtFocus(QString::fromLatin1(typed));
        ASSERT_EQ(notice->text(), QString::fromLatin1(typed));
        EXPECT_EQ(notice->font().pointSizeF(), own.pointSizeF());
        EXPECT_TRUE(ShowsWhole(notice, notice->text()));
        notice->clearFocus(); // no cursor among the strokes
        const QImage picture = notice->grab(notice->contentsRect().adjusted(2, 2, -2, -2)).toImage();
        EXPECT_GE(InkHeight(picture), QFontMetrics(own).tightBoundingRect(QStringLiteral("7")).height() - 1);
    }
    card.hide();
}

// The Codice Destinatario help opens in the middle of the screen, not over the editor's middle.
// Centred before the window manager has framed it, a window stands with its frame's corner where
// the client area's would be: the middle holds within the frame's height beyond the client's.
TEST(Layout, TheRecipientCodeHelpStandsInTheMiddleOfTheScreen)
{
    InvoiceOnDesktop onDesktop;
    TfrmFattureXML& invoice = onDesktop.invoice;
    TfrmIstruzioni help(&invoice);
    QRect frame;
    QTimer::singleShot(0, &help, [&] {
        WaitActive(help);
        // Centred once the window manager has framed it.
        (void)QTest::qWaitFor([&] { return help.frameGeometry() != help.geometry(); }, WindowManagerMs);
        frame = help.frameGeometry();
        help.reject();
    });
    help.showModal();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(help.size(), QSize(533, 588));
    const int frameExtra = std::max(frame.width() - help.width(), frame.height() - help.height());
    EXPECT_NEAR(frame.center().x(), screen.center().x(), frameExtra / 2 + 1);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), frameExtra / 2 + 1)
        << "frame " << frame.y() << "+" << frame.height() << " on " << screen.height();
}

struct StripWindow
{
    const char* name;
    std::function<QWidget*()> make;
    const char* strip;
    QColor fill;
};

// Each status strip is filled and bordered in its window's blue, and its text is white: dark blue
// for loads, unloads and the schedule, #3030DD for the invoice, slate blue for the export and
// view windows (one export window stands for them all).
TEST(Layout, StatusStripsAreWhiteOnTheirBlue)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    const QColor darkBlue(0x00, 0x00, 0x8B);
    const StripWindow windows[] = {
        {"loads", [] { return new TfrmCarichi; }, "shpInfo", darkBlue},
        {"unloads", [] { return new TfrmScarichi; }, "shpInfo", darkBlue},
        {"schedule", [] { return new TfrmScadenzario; }, "shpInfo", darkBlue},
        {"invoice", [] { return new TfrmFattureXML; }, "shpInfo", QColor(0x30, 0x30, 0xDD)},
        {"export", [] { return new TfrmExpClienti; }, "shpInfo", QColor(0x6A, 0x5A, 0xCD)},
    };
    for (const StripWindow& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window(w.make());
        ShowOnDesktop(*window);
        auto* strip = Child(*window, QString::fromLatin1(w.strip));
        auto* text = Child<QLabel>(*strip, "panInfo");
        text->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
        // A line sized to its text takes its new width first.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage picture = strip->grab().toImage();
        EXPECT_EQ(QColor(picture.pixel(0, picture.height() / 2)), w.fill) << "border";
        EXPECT_EQ(QColor(picture.pixel(picture.width() - 4, 3)), w.fill) << "fill";
        // The text is drawn in white: the strip's picture holds white where the text is.
        const QRect where = text->geometry();
        bool white = false;
        for (int x = where.left(); x <= where.right() && !white; ++x)
            for (int y = where.top(); y <= where.bottom() && !white; ++y)
                white = QColor(picture.pixel(x, y)) == QColor(Qt::white);
        EXPECT_TRUE(white);
        window->hide();
    }
}

// A panel taller than the screen never pushes the window's foot off it: the window, title bar
// included, stands whole on the screen, maximised, restored or sized by the user, and scrolls
// its panel.
TEST(Layout, AWindowTallerThanTheScreenKeepsItsFootOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    enum class Shown
    {
        Maximised,
        Restored,
        Sized
    };
    for (const Shown shown : {Shown::Maximised, Shown::Restored, Shown::Sized}) {
        SCOPED_TRACE(shown == Shown::Maximised  ? "maximised"
                     : shown == Shown::Restored ? "restored"
                                                : "sized");
        QWidget window;
        window.setObjectName(QStringLiteral("frmAlto"));
        (new QWidget(&window))->setObjectName(QStringLiteral("panContainer"));
        ApplyWindowLook(&window, {.panel = QStringLiteral("panContainer"),
                                  .panelSize = QSize(600, screen.height() + 150)});
        if (shown != Shown::Sized) OpenMaximised(&window);
        ShowOnDesktop(window);
        QTest::qWait(200); // the window manager frames, places and sizes the window
        if (shown == Shown::Restored) window.setWindowState(Qt::WindowNoState);
        if (shown == Shown::Sized) window.resize(150, 120);
        // A loaded window manager takes its time to frame the window in its new state: it is
        // judged once it fits, or once the bound is past.
        const auto fits = [&] {
            return window.frameGeometry().height() <= screen.height() &&
                   window.frameGeometry().bottom() <= screen.bottom();
        };
        QTest::qWait(200);
        static_cast<void>(QTest::qWaitFor(fits, 3000));
        EXPECT_LE(window.frameGeometry().height(), screen.height());
        EXPECT_LE(window.frameGeometry().bottom(), screen.bottom());
        window.hide();
    }
}

} // namespace
