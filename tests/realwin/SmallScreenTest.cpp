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

QScrollBar* AcrossBar(const QWidget& window)
{
    for (QScrollBar* bar : OwnScrollBars(window))
        if (bar->orientation() == Qt::Horizontal) return bar;
    return nullptr;
}

// Where the text of `edit` stands in `window`, on its line: found from the caret put at the
// text's end, which the view does not follow.
QRect TextPlace(const QWidget& window, QLineEdit& edit)
{
    edit.setCursorPosition(int(edit.displayText().size()));
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int width = edit.fontMetrics().horizontalAdvance(edit.displayText());
    return {edit.mapTo(&window, QPoint(caret.center().x() - width, caret.top())),
            QSize(width + 1, caret.height())};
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

// A computed figure (a row's amounts) and a date chosen on the calendar, read-only, right-aligned
// or centred, whose first characters' room shows at the view's right edge and whose value does
// not: given the focus by the program, and reached with Tab, each comes into view with its value.
// Where the invoice scrolls across too little to hide a value so, that figure is passed over.
TEST(SmallScreen, AReadOnlyFigureComesIntoViewWithItsValue)
{
    RealDesk desk;
    QWidget* editor = EditorNamed("invoices").open();
    SKIP_UNLESS_SCROLLED(*editor);
    QScrollBar* across = AcrossBar(*editor);
    if (!across) GTEST_SKIP() << "the invoice does not scroll across on this screen";
    const std::pair<int, const char*> figures[] = {
        {3, "txtImponibile01"}, {3, "txtPrezzoTot01"}, {1, "txtData"}};
    int tried = 0;
    for (const auto& [section, name] : figures) {
        SCOPED_TRACE(name);
        auto* figure = Child<QLineEdit>(*editor, QString::fromLatin1(name));
        if (!figure->isVisible()) {
            auto* tab = Child<QWidget>(*editor, QStringLiteral("btnSezioneBlu_0%1").arg(section));
            ScrollIntoView(*editor, *tab);
            RealClick(tab);
        }
        ASSERT_TRUE(figure->isVisible() && figure->isReadOnly());
        if (figure->text().isEmpty())
            LoadEditText(figure, section == 1 ? QStringLiteral("15/12/2026") : QStringLiteral("100,00"));
        // The room of a field's first characters, which shows at the view's right edge.
        const int edge = 3 * (figure->fontMetrics().height() + 8);
        for (const char* how : {"the program", "Tab"}) {
            SCOPED_TRACE(how);
            // The focus on the field before it in the keyboard's order.
            figure->setFocus(Qt::OtherFocusReason);
            QTest::qWait(50);
            RealKey("shift+Tab");
            ASSERT_NE(QApplication::focusWidget(), figure);
            ScrollIntoView(*editor, *figure);
            across->setValue(across->value() + figure->mapTo(editor, QPoint()).x() + edge -
                             OwnView(*editor).right());
            QCoreApplication::processEvents();
            if (OwnView(*editor).contains(TextPlace(*editor, *figure))) continue;
            ++tried;
            if (qstrcmp(how, "Tab") == 0)
                RealKey("Tab");
            else
                figure->setFocus(Qt::OtherFocusReason);
            QTest::qWait(50);
            ASSERT_EQ(QApplication::focusWidget(), figure);
            const QRect value = TextPlace(*editor, *figure);
            EXPECT_TRUE(OwnView(*editor).contains(value))
                << value.left() << ".." << value.right() << " in .." << OwnView(*editor).right();
        }
    }
    editor->hide();
    if (tried == 0) GTEST_SKIP() << "the invoice scrolls across too little to hide a figure's value";
}

// On a card scrolled right, a real click into an empty wide field whose start lies left of the
// view puts the caret at that start: the view moves by the least that shows the caret, and the
// name the user then types shows from its first letter.
TEST(SmallScreen, AClickIntoAFieldWhoseStartIsOutOfViewShowsTheCaret)
{
    RealDesk desk;
    QWidget* card = EditorNamed("suppliers").open();
    SKIP_UNLESS_SCROLLED(*card);
    QScrollBar* across = AcrossBar(*card);
    if (!across) GTEST_SKIP() << "the card does not scroll across on this screen";
    QLineEdit* wide = nullptr;
    for (QLineEdit* edit : card->findChildren<QLineEdit*>())
        if (edit->isVisible() && !edit->isReadOnly() && edit->text().isEmpty() &&
            edit != QApplication::focusWidget() && (!wide || edit->width() > wide->width()))
            wide = edit;
    ASSERT_NE(wide, nullptr);
    SCOPED_TRACE(wide->objectName().toStdString());
    ScrollIntoView(*card, *wide);
    // Its first 40 pixels left of the view, the rest of it reaching into the view.
    across->setValue(across->value() + wide->mapTo(card, QPoint()).x() + 40);
    QCoreApplication::processEvents();
    const int left = wide->mapTo(card, QPoint()).x();
    if (left > -30 || left + wide->width() < OwnView(*card).left() + 60)
        GTEST_SKIP() << "the card scrolls across too little to hide the start of its widest field";
    const QPoint before = BarValues(*card);
    ClickEditAt(wide, QPoint(-left + 30, wide->height() / 2));
    QTest::qWait(50);
    ASSERT_EQ(QApplication::focusWidget(), wide);
    EXPECT_NE(BarValues(*card), before);
    const QRect caret = wide->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = wide->mapTo(card, caret.center()).x();
    EXPECT_GE(x, OwnView(*card).left());
    EXPECT_LE(x, OwnView(*card).left() + 10) << "moved by the least";
    RealKey("Z");
    for (const char* key : {"a", "f", "f", "a", "r", "i", "r", "e"})
        RealKey(key);
    ASSERT_EQ(wide->text().size(), 9) << wide->text().toStdString();
    const QRect typed = TextPlace(*card, *wide);
    EXPECT_TRUE(OwnView(*card).contains(typed)) << typed.left() << ".." << typed.right();
    card->hide();
}

namespace {

// "Nuovo" pressed on `editor` scrolled to its far corner (the rows, the totals): once the focus
// comes to rest, the card shows from its start.
void NewFromTheFarCorner(QWidget& editor)
{
    for (QScrollBar* bar : OwnScrollBars(editor))
        bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    ASSERT_NE(BarValues(editor), QPoint());
    Click(editor, QStringLiteral("cmdNuovo"));
    QTest::qWait(50);
    EXPECT_EQ(BarValues(editor), QPoint());
}

} // namespace

// "Nuovo" on a card the user scrolled to its far corner (the rows, the totals) shows the blank
// card from its start, as a window opens, with the field given the focus in view.
TEST(SmallScreen, ABlankCardShowsFromItsStart)
{
    for (const char* name : {"quotes", "ddt", "invoices"}) {
        SCOPED_TRACE(name);
        RealDesk desk;
        QWidget* editor = EditorNamed(name).open();
        SKIP_UNLESS_SCROLLED(*editor);
        NewFromTheFarCorner(*editor);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && editor->isAncestorOf(focus));
        EXPECT_TRUE(StartShown(*editor, *focus)) << focus->objectName().toStdString();
        editor->hide();
    }
}

// "Nuovo" on a document scrolled to its far corner shows the new document's number and date at
// once, whole, with the card at its start: the user reads them before typing anything. A DDT
// number as long as its field holds, ten letters and digits, shows whole too.
TEST(SmallScreen, ANewDocumentShowsItsNumberAndDate)
{
    for (const char* name : {"quotes", "ddt"}) {
        SCOPED_TRACE(name);
        RealDesk desk;
        QWidget* editor = EditorNamed(name).open();
        SKIP_UNLESS_SCROLLED(*editor);
        NewFromTheFarCorner(*editor);
        for (const char* field : {"txtNumFatt", "txtData"}) {
            const auto* shown = Child<QLineEdit>(*editor, QString::fromLatin1(field));
            EXPECT_FALSE(shown->text().isEmpty()) << field;
            const QRect place(shown->mapTo(editor, QPoint(0, 0)), shown->size());
            EXPECT_TRUE(OwnView(*editor).contains(place))
                << field << " at " << place.left() << ".." << place.right() << ", " << place.top() << ".."
                << place.bottom() << " in .." << OwnView(*editor).right() << ", .." << OwnView(*editor).bottom();
        }
        if (QLatin1String(name) == QLatin1String("ddt")) {
            for (const QString& number : {QStringLiteral("MO20260458"), QStringLiteral("WWWWWWWWWW")})
                EXPECT_TRUE(ShowsWhole(Child<QLineEdit>(*editor, QStringLiteral("txtNumFatt")), number))
                    << number.toStdString();
        }
        editor->hide();
    }
}

// A button reached with Tab, whose left end shows at the view's edge and whose caption does not
// (the transport dialog's "Applica e chiudi", the DDT's "Dati trasporto"), comes into view whole,
// and Enter presses it there.
TEST(SmallScreen, AButtonReachedWithTabShowsWhole)
{
    const auto whole = [](const QWidget& window, const QWidget& button) {
        const QRect place(button.mapTo(&window, QPoint(0, 0)), button.size());
        EXPECT_TRUE(OwnView(window).contains(place))
            << button.objectName().toStdString() << " at " << place.left() << ".." << place.right() << ", "
            << place.top() << ".." << place.bottom() << " in .." << OwnView(window).right() << ", .."
            << OwnView(window).bottom();
    };
    // The field before `button` in the keyboard's order has the focus, `button` lying with only
    // its first pixels in view across (and down, where the window scrolls so); Tab goes to it.
    const auto tabTo = [](QWidget& window, QWidget& button, QWidget& before) {
        before.setFocus(Qt::OtherFocusReason);
        QTest::qWait(50);
        ScrollIntoView(window, button);
        for (QScrollBar* bar : OwnScrollBars(window)) {
            const QPoint at = button.mapTo(&window, QPoint(0, 0));
            const int over = bar->orientation() == Qt::Horizontal ? at.x() + 20 - OwnView(window).right()
                                                                  : at.y() + 12 - OwnView(window).bottom();
            bar->setValue(bar->value() + over);
        }
        QCoreApplication::processEvents();
        RealKey("Tab");
        QTest::qWait(50);
        EXPECT_EQ(QApplication::focusWidget(), &button);
    };
    RealDesk desk;
    QWidget* ddt = EditorNamed("ddt").open();
    SKIP_UNLESS_SCROLLED(*ddt);
    auto* transport = Child<QWidget>(*ddt, QStringLiteral("cmdDatiTrasporto"));
    tabTo(*ddt, *transport, *Child<QWidget>(*ddt, QStringLiteral("txtRiferimenti")));
    whole(*ddt, *transport);

    bool applied = false;
    ModalAction apply([&](QWidget& dialog) {
        auto* button = Child<QWidget>(dialog, QStringLiteral("btnApplica"));
        if (OwnScrollBars(dialog).isEmpty()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        tabTo(dialog, *button, *Child<QWidget>(dialog, QStringLiteral("txtPorto")));
        whole(dialog, *button);
        RealKey("Return");
        applied = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 3000);
    });
    QTest::keyClick(transport, Qt::Key_Space);
    WaitActive(*ddt);
    EXPECT_TRUE(apply.done());
    if (!applied) GTEST_SKIP() << "the transport dialog does not scroll on this screen";
    ddt->hide();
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
    SKIP_UNLESS_SCROLLED(*chart);
    // The frame once the window manager has placed the window anew.
    const bool onScreen = QTest::qWaitFor([&] { return FrameOnScreen(*chart); }, WindowManagerMs);
    const QRect frame = DrawnFrame(*chart).value_or(chart->frameGeometry());
    EXPECT_TRUE(onScreen) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // Its view at the start once the window has taken its place.
    (void)QTest::qWaitFor([&] { return BarValues(*chart) == QPoint(0, 0); }, WindowManagerMs);
    EXPECT_EQ(BarValues(*chart), QPoint(0, 0));
    chart->close();
}

// A notch of each kind of wheel over a caption of the quote editor and the load summary: down,
// up, sideways either way, and Shift with the wheel, each scrolling its own way (down where the
// window scrolls down, else across; across only where the window scrolls across).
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
        QTest::qWait(50); // the focus the window opened with comes to rest, and into view
        SKIP_UNLESS_SCROLLED(*window);
        const QList<QScrollBar*> bars = OwnScrollBars(*window);
        ASSERT_FALSE(bars.isEmpty());
        const bool downShown =
            std::ranges::any_of(bars, [](auto* bar) { return bar->orientation() == Qt::Vertical; });
        const bool acrossShown =
            std::ranges::any_of(bars, [](auto* bar) { return bar->orientation() == Qt::Horizontal; });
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
            // Where it scrolls only down, the wheel turned sideways moves nothing.
            if (!acrossShown && way.x() != 0) way = QPoint();
            const QPoint moved = BarValues(*window) - before;
            EXPECT_EQ(QPoint((moved.x() > 0) - (moved.x() < 0), (moved.y() > 0) - (moved.y() < 0)), way)
                << moved.x() << "," << moved.y();
        }
        window->close();
    }
}

// The files compiled after this one in its batch have no use for it.
#undef SKIP_UNLESS_SCROLLED
