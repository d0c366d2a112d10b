// What a screen too small for the windows shows (the run on the 1024 x 600 screen): the windows
// scroll with bars of their own, the view staying where the user works and the wheel turning it
// the way it is turned. On a screen that holds the windows whole, each test is skipped.
#include "DesktopWalks.h"
#include "Editors.h"

#include <einvoice/IncomeFixtures.h>
#include <einvoice/Statistiche.h>
#include <stock/MovementSummary.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

// Skips the test where the screen holds `window` whole: nothing scrolls there.
#define SKIP_UNLESS_SCROLLED(window)                                                                         \
    if (QGuiApplication::primaryScreen()->size().height() > 700)                                             \
    GTEST_SKIP() << "the screen holds " << (window).objectName().toStdString() << " whole"

QPoint BarValues(const QWidget& window)
{
    QPoint values;
    for (const QScrollBar* bar : OwnScrollBars(window))
        (bar->orientation() == Qt::Horizontal ? values.rx() : values.ry()) = bar->value();
    return values;
}

// Whether the start of `widget` (its top left corner and the first pixels beyond) shows in the
// window's view, or would with the view scrolled back by `scrolled`.
bool StartShown(const QWidget& window, const QWidget& widget, QPoint scrolled = {})
{
    const QRect start(widget.mapTo(&window, QPoint(0, 0)) + scrolled, widget.size().boundedTo(QSize(40, 20)));
    return OwnView(window).contains(start);
}

// The widget with the focus: a key typed through the X server reaches it.
bool KeyReachesFocus()
{
    struct Arrival : QObject
    {
        QWidget* target = QApplication::focusWidget();
        bool arrived = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && watched == target) arrived = true;
            return false;
        }
    } arrival;
    qApp->installEventFilter(&arrival);
    RealKey("shift");
    const bool arrived = QTest::qWaitFor([&] { return arrival.arrived; }, 3000);
    qApp->removeEventFilter(&arrival);
    return arrived;
}

} // namespace

// "Salva", at the card's far corner, brought into view with the window's own bars, takes a real
// click there and stores the card.
TEST(SmallScreen, ACardSavesFromItsScrolledCommand)
{
    for (const char* name : {"customers", "suppliers", "articles"}) {
        SCOPED_TRACE(name);
        RealDesk desk;
        QWidget* window = EditorNamed(name).open();
        SKIP_UNLESS_SCROLLED(*window);
        auto* save = Child<QWidget>(*window, QStringLiteral("cmdSalva"));
        ScrollIntoView(*window, *save);
        KeyboardAnswers answers;
        RealClick(save);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 5000));
        EXPECT_TRUE(answers.texts.first().endsWith(QStringLiteral("in archivio.")))
            << answers.texts.first().toStdString();
        WaitActive(*window);
        EXPECT_EQ(EditText(Child<QWidget>(*window, QStringLiteral("lblPosizione"))), QStringLiteral("1"));
        window->hide();
    }
}

// A user who scrolled a card to reach its command column switches to another window and back (a
// preview closed, another program): the card is where the user left it, not scrolled back to the
// field with the focus.
TEST(SmallScreen, ACardSwitchedBackToKeepsItsView)
{
    RealDesk desk;
    QWidget* window = EditorNamed("customers").open();
    SKIP_UNLESS_SCROLLED(*window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ScrollIntoView(*window, *Child<QWidget>(*window, QStringLiteral("cmdSalva")));
    const QPoint scrolled = BarValues(*window);
    ASSERT_NE(scrolled, QPoint());
    {
        QWidget other;
        other.resize(300, 200);
        ShowOnDesktop(other);
    }
    WaitActive(*window);
    QTest::qWait(100);
    EXPECT_EQ(BarValues(*window), scrolled);
    window->hide();
}

// Typing in the invoice and then clicking a section's tab leaves the view, and the tabs with it,
// where they were, unless the field the section gives the focus to is out of sight: the view then
// brings it in; a click into a field of the section shown, and what the user types goes there.
TEST(SmallScreen, TheInvoiceStaysWhereTheUserClicksItsTabs)
{
    RealDesk desk;
    QWidget* editor = EditorNamed("invoices").open();
    SKIP_UNLESS_SCROLLED(*editor);
    const std::pair<int, const char*> sections[] = {
        {2, "txtDenominazioneCliente"}, {3, "txtQuant01"}, {6, "txtCausale"}, {1, "txtDenominazioneDitta"}};
    auto* typed = Child<QLineEdit>(*editor, QStringLiteral("txtDenominazioneDitta"));
    ScrollIntoView(*editor, *typed);
    ClickIntoEdit(typed, TextEnd::After);
    RealKey("x");
    for (const auto& [section, name] : sections) {
        SCOPED_TRACE(section);
        auto* tab = Child<QWidget>(*editor, QStringLiteral("btnSezioneBlu_0%1").arg(section));
        ScrollIntoView(*editor, *tab);
        const QPoint view = BarValues(*editor);
        const QPoint strip = Child<QWidget>(*editor, QStringLiteral("shpSezioni"))->mapToGlobal(QPoint());
        RealClick(tab);
        QTest::qWait(50); // whatever the click set going
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && editor->isAncestorOf(focus));
        EXPECT_TRUE(StartShown(*editor, *focus)) << focus->objectName().toStdString();
        if (StartShown(*editor, *focus, BarValues(*editor) - view)) {
            EXPECT_EQ(BarValues(*editor), view);
            EXPECT_EQ(Child<QWidget>(*editor, QStringLiteral("shpSezioni"))->mapToGlobal(QPoint()), strip);
        }

        auto* field = Child<QLineEdit>(*editor, QString::fromLatin1(name));
        ScrollIntoView(*editor, *field);
        ClickIntoEdit(field, TextEnd::After);
        const QString before = field->text();
        RealKey("1");
        EXPECT_EQ(field->text(), before + u'1') << name;
    }
    editor->hide();
}

// A click on a tab that moves the focus below the view ("RIEPILOGO IMPORTI" gives it to
// "CALCOLA  >>"), and on a row page's arrow that gives it to the page's first quantity: the
// widget with the focus comes into view, and a key typed at once reaches it there.
TEST(SmallScreen, AClickThatMovesTheFocusShowsWhereTheKeysGo)
{
    RealDesk desk;
    QWidget* editor = EditorNamed("invoices").open();
    SKIP_UNLESS_SCROLLED(*editor);
    for (const char* clicked : {"btnSezioneBlu_04", "btnSezioneBlu_03", "btnAvanti"}) {
        SCOPED_TRACE(clicked);
        auto* target = Child<QWidget>(*editor, QString::fromLatin1(clicked));
        ScrollIntoView(*editor, *target);
        RealClick(target);
        QTest::qWait(50); // whatever the click set going
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && editor->isAncestorOf(focus));
        EXPECT_TRUE(StartShown(*editor, *focus)) << focus->objectName().toStdString();
        EXPECT_TRUE(KeyReachesFocus());
    }
    editor->hide();
}

// The statistics chart, opened from its year panel, grows larger than the small screen: it stays
// within it, frame and title bar included, and scrolls.
TEST(SmallScreen, TheChartStaysWithinTheScreenAsItOpens)
{
    RealDesk desk;
    ArchiveInvoice({{"Numero", "1"}, {"Data", "15/01/2026"}, {"TotFattura", "100,00"}});
    auto* chart = new TfrmStatistiche;
    chart->setAttribute(Qt::WA_DeleteOnClose);
    Forms::add(QStringLiteral("frmStatistiche"), chart);
    ShowOnDesktop(*chart);
    chart->txtAnno->setText(QStringLiteral("2026"));
    chart->btnApri->click();
    QTest::qWait(300); // the window manager places the window anew
    SKIP_UNLESS_SCROLLED(*chart);
    const QRect room = chart->screen()->availableGeometry();
    const QRect frame = chart->frameGeometry();
    EXPECT_TRUE(room.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(BarValues(*chart), QPoint(0, 0));
    chart->close();
}

// A notch of each kind of wheel over a caption of the quote editor and the load summary: down,
// up, sideways either way, and Shift with the wheel, each scrolling its own way (down where the
// window scrolls down, else across).
TEST(SmallScreen, TheWheelScrollsTheWayItIsTurned)
{
    struct Window
    {
        const char* name;
        std::function<QWidget*()> open;
        const char* caption; // a caption of the window, under the pointer
    };
    const Window windows[] = {
        {"quote", EditorNamed("quotes").open, "lblNum01"},
        {"load summary",
         [] {
             auto* summary = new TfrmRiepilogoCarico(QStringLiteral("Carichi2026.dat"),
                                                     {{}, QDate(2026, 1, 1), QDate(2026, 1, 31)});
             summary->setAttribute(Qt::WA_DeleteOnClose);
             ShowOnDesktop(*summary);
             return summary;
         },
         "lblIntervallo"},
    };
    struct Turn
    {
        const char* name;
        QStringList keys;   // held while the wheel turns
        const char* button; // X's wheel button: 4 up, 5 down, 6 left, 7 right
        int across;         // the way each bar moves: 1 on, -1 back, 0 not at all
        int down;
    };
    const Turn turns[] = {
        {"down", {}, "5", 0, 1},
        {"up", {}, "4", 0, -1},
        {"right", {}, "7", 1, 0},
        {"left", {}, "6", -1, 0},
        {"Shift and down", {QStringLiteral("shift")}, "5", 1, 0},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        RealDesk desk;
        QWidget* window = w.open();
        SKIP_UNLESS_SCROLLED(*window);
        const QList<QScrollBar*> bars = OwnScrollBars(*window);
        ASSERT_FALSE(bars.isEmpty());
        const bool downShown =
            std::ranges::any_of(bars, [](auto* bar) { return bar->orientation() == Qt::Vertical; });
        auto* caption = Child<QWidget>(*window, QString::fromLatin1(w.caption));
        for (const Turn& turn : turns) {
            SCOPED_TRACE(turn.name);
            // From the middle, so that the wheel can go either way; the caption under the pointer.
            for (QScrollBar* bar : bars)
                bar->setValue(bar->maximum() / 2);
            ScrollIntoView(*window, *caption);
            const QPoint before = BarValues(*window);
            QStringList arguments = PointerOnto(*caption, caption->rect().center());
            for (const QString& key : turn.keys)
                arguments << QStringLiteral("keydown") << key;
            arguments << QStringLiteral("click") << QString::fromLatin1(turn.button);
            for (const QString& key : turn.keys)
                arguments << QStringLiteral("keyup") << key;
            ThroughPointer(
                arguments, [](const QEvent& event) { return event.type() == QEvent::Wheel; },
                "no wheel event reached the program");
            // Where the window scrolls only across, the wheel turned down goes across.
            QPoint way(turn.across, turn.down);
            if (!downShown && way.y() != 0) way = QPoint(way.y(), 0);
            const QPoint moved = BarValues(*window) - before;
            EXPECT_EQ(QPoint((moved.x() > 0) - (moved.x() < 0), (moved.y() > 0) - (moved.y() < 0)), way)
                << moved.x() << "," << moved.y();
        }
        window->close();
    }
}

// The files compiled after this one in its batch have no use for it.
#undef SKIP_UNLESS_SCROLLED
