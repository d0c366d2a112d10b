#include "DesktopWalks.h"

#include <documents/DDT.h>
#include <documents/DatiTrasporto.h>
#include <documents/DocumentPrint.h>
#include <documents/MenuPreventivi.h>
#include <documents/Numerazione.h>
#include <einvoice/AliquoteIva.h>
#include <einvoice/CodeListPicker.h>
#include <einvoice/NumerazioneXML.h>
#include <einvoice/TrovaFattureXML.h>
#include <registries/CustomerRecord.h>
#include <registries/ExpClienti.h>
#include <registries/Ricontatta.h>
#include <registries/TrovaClienti.h>
#include <schedule/ExpImminenti.h>
#include <shell/Guida.h>
#include <stock/MovementPicker.h>
#include <support/TestFolder.h>
#include <ui/Forms.h>
#include <ui/LineList.h>
#include <warehouse/ArticlePricing.h>
#include <warehouse/ArticleRecord.h>
#include <warehouse/Giacenza.h>
#include <warehouse/MenuRiepilogo.h>

#include <common/AppContext.h>
#include <common/RecordFile.h>

#include <QListWidget>
#include <QScreen>
#include <QPushButton>
#include <memory>

namespace {

struct SatelliteCase
{
    const char* name;
    std::function<SatelliteDialog*()> make;
    QSize clientSize;
};

// Searches, lists, pickers, print dialogs, exports and views: each a fixed single border at its
// size, with nothing in the title bar that minimises, maximises, resizes or closes it.
TEST(Satellites, AreFixedAtTheirSizeWithoutTitleBarButtons)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers; // an empty archive may be told
    const QSize search(862, 560);
    const SatelliteCase cases[] = {
        {"invoice search", [] { return new TfrmTrovaFattureXML; }, search},
        {"call-back list", [] { return new TfrmRicontatta; }, search},
        {"code-list picker", [] { return new CodeListPicker(CodeListKind::RegimeFiscale); }, search},
        {"article picker", [] { return new TfrmImportaMagazzino; }, search},
        {"export", [] { return new TfrmExpClienti; }, search},
        {"deadline view", [] { return new TfrmExpImminenti; }, search},
        {"quote print", [] { return new DocumentPrintDialog(DocumentKind::Quote, DocumentSink::Printer); }, QSize(364, 287)},
        {"DDT to PDF", [] { return new DocumentPrintDialog(DocumentKind::Ddt, DocumentSink::Pdf); }, QSize(363, 299)},
        {"stock dialog", [] { return new TfrmGiacenza; }, QSize(364, 339)},
        {"DDT transport data", [] { return new TfrmDatiTrasporto; }, QSize(766, 363)},
    };
    for (const SatelliteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SatelliteDialog> dialog(c.make());
        WalkModal(*dialog, [&] {
            EXPECT_EQ(dialog->size(), c.clientSize);
            const FrameOffer frame = FrameOf(*dialog);
            // The window manager neither resizes nor maximises it.
            const QString actions = frame.actions.join(u' ');
            EXPECT_TRUE(frame.actions.contains(QStringLiteral("MOVE"))) << actions.toStdString();
            for (const char* action : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})
                EXPECT_FALSE(frame.actions.contains(QString::fromLatin1(action))) << actions.toStdString();
            // The program asks for no minimise, maximise or close box; window managers that
            // honour the request draw none (openbox keeps its minimise and close boxes).
            EXPECT_EQ(frame.motifFunctions & (MotifAll | MotifMinimize | MotifMaximize | MotifClose), 0u)
                << frame.motifFunctions;
        });
    }
}

// A dialog shown over its owner stands in the middle of it, frames included, as the user sees
// it: the numbering windows and the transport dialog over a maximised editor.
TEST(Satellites, StandInTheMiddleOfTheirOwner)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget owner;
    owner.setWindowState(Qt::WindowMaximized);
    owner.show();
    WaitActive(owner);
    const std::pair<const char*, std::function<SatelliteDialog*()>> cases[] = {
        {"quote numbering", [&] { return new TfrmNumerazione(&owner); }},
        {"invoice numbering", [&] { return new TfrmNumerazioneXML(&owner); }},
        {"DDT transport data", [&] { return new TfrmDatiTrasporto(&owner); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<SatelliteDialog> dialog(make());
        WalkModal(*dialog, [&] {
            // The window manager's frame is around the dialog once it is on screen.
            (void)QTest::qWaitFor([&] { return DrawnFrame(*dialog).has_value(); }, WindowManagerMs);
            const QPoint offset = DrawnFrame(*dialog).value_or(dialog->frameGeometry()).center() -
                                  DrawnFrame(owner).value_or(owner.frameGeometry()).center();
            EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
            EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
        });
    }
}

// A window centred on the screen stands in its middle, frame and title bar included, as the user
// sees it, opened over a maximised window as the program opens it: placed before it shows, not
// once it is on screen without its frame yet. The help window's size includes its frame.
TEST(Satellites, StandInTheMiddleOfTheScreen)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget owner;
    owner.setWindowState(Qt::WindowMaximized);
    ShowOnDesktop(owner);
    const struct
    {
        const char* name;
        std::function<QWidget*()> make;
        QSize whole; // the stated size, frame included (empty: not stated)
    } cases[] = {
        {"VAT rates", [&] { return new TfrmAliquoteIva(&owner); }, {}},
        {"help", [&] { return new TfrmGuida(&owner); }, {676, 598}},
        {"code-list picker", [&] { return new CodeListPicker(CodeListKind::RegimeFiscale, &owner); }, {}},
        {"inventory menu", [] { return new TfrmMenuRiepilogo; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened from the active window, as the user opens it.
        WaitActive(owner);
        std::unique_ptr<QWidget> window(c.make());
        const auto look = [&] {
            const QRect screen = window->screen()->availableGeometry();
            // The window manager's frame is around the window once it is on screen.
            (void)QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 1000);
            const QPoint off = window->frameGeometry().center() - screen.center();
            EXPECT_LE(std::abs(off.x()), 2) << off.x();
            EXPECT_LE(std::abs(off.y()), 2) << off.y();
            if (c.whole.isValid()) {
                const QSize whole = window->frameGeometry().size();
                EXPECT_LE(std::abs(whole.width() - c.whole.width()), 2) << whole.width();
                EXPECT_LE(std::abs(whole.height() - c.whole.height()), 2) << whole.height();
            }
        };
        if (auto* dialog = qobject_cast<QDialog*>(window.get())) {
            QTimer::singleShot(0, dialog, [&] {
                WaitActive(*dialog);
                look();
                dialog->reject();
            });
            dialog->exec();
        } else {
            ShowOnDesktop(*window);
            look();
            window->hide();
        }
    }
}

// Enter on a focused command button presses it, as Space does, on dialogs and plain windows
// alike; Enter on a focused check box ticks it.
TEST(Satellites, EnterPressesTheFocusedButton)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;

    {
        SCOPED_TRACE("code-list picker: Trova");
        CodeListPicker picker(CodeListKind::RegimeFiscale);
        WalkModal(picker, [&] {
            auto* find = Child<QLineEdit>(picker, "txtTrova");
            auto* list = Child<QListWidget>(picker, "lstRecords");
            find->setFocus();
            TypeAtFocus(QStringLiteral("RF10"));
            PressEnter(); // Enter in the find text moves to "Trova"
            ASSERT_EQ(QApplication::focusWidget(), Child(picker, "btnTrova"));
            PressEnter();
            ASSERT_NE(list->currentItem(), nullptr);
            EXPECT_TRUE(list->currentItem()->text().startsWith(QStringLiteral("RF10")));
        });
    }
    {
        SCOPED_TRACE("stock dialog: Calcola totale");
        TfrmGiacenza stock;
        stock.prepare(StockOperation::Add, QStringLiteral("5"));
        WalkModal(stock, [&] {
            auto* added = Child<QLineEdit>(stock, "txtAggiunta");
            added->setFocus();
            added->selectAll();
            TypeAtFocus(QStringLiteral("3"));
            Child(stock, "btnTotale")->setFocus();
            PressEnter();
            EXPECT_EQ(Child<QLineEdit>(stock, "txtTotale")->text(), QStringLiteral("8"));
        });
    }
    {
        SCOPED_TRACE("year menu: Apri");
        // Forms owns what it holds.
        auto* quotes = new QWidget;
        Forms::add(QStringLiteral("frmAvvio"), new QWidget);
        Forms::add(QStringLiteral("frmPreventivi"), quotes);
        TfrmMenuPreventivi menu;
        ShowOnDesktop(menu);
        QPushButton* open = nullptr;
        for (auto* button : menu.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Apri")) open = button;
        ASSERT_NE(open, nullptr);
        open->setFocus();
        PressEnter();
        // The menu gives way once the window manager has given the other the focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, 3000));
        EXPECT_TRUE(quotes->isVisible());
        Forms::clear();
    }
    {
        SCOPED_TRACE("DDT row: exemption box");
        TfrmDDT ddt;
        ShowOnDesktop(ddt);
        auto* exempt = Child<QCheckBox>(ddt, "chkEs01");
        exempt->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_TRUE(exempt->isChecked());
        PressEnter();
        EXPECT_FALSE(exempt->isChecked());
        ddt.hide();
    }
}

// A focused check box shows that it has the keyboard.
TEST(Satellites, AFocusedCheckBoxShowsTheFocus)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    TfrmDDT ddt;
    ShowOnDesktop(ddt);
    auto* exempt = Child<QCheckBox>(ddt, "chkEs01");
    // The box and a margin around it, as the user sees them.
    const auto look = [exempt] {
        return exempt->parentWidget()->grab(exempt->geometry().adjusted(-4, -4, 4, 4)).toImage();
    };
    const QImage resting = look();
    exempt->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(exempt->hasFocus());
    EXPECT_NE(look(), resting);
    Child<QLineEdit>(ddt, "txtQuant01")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(look(), resting);
    ddt.hide();
}

void AppendCustomer(const QString& surname, const QString& matters)
{
    Record record(CustomerLayout());
    record.setText(QStringLiteral("Cognome"), surname);
    record.setText(QStringLiteral("Nome"), QStringLiteral("Anna"));
    record.setText(QStringLiteral("Questioni"), matters);
    RecordFile(AppContext::filePath(CustomerFileName), CustomerLayout().size()).append(record.bytes());
}

// A double-click on the empty area of a list window, below its lines, closes it and writes
// nothing, also with a line selected.
TEST(Satellites, ADoubleClickOnTheEmptyAreaOfAListClosesIt)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    AppendCustomer(QStringLiteral("Rossi"), QStringLiteral("Nessuna"));
    auto* schedule = new QWidget;
    auto* payer = new QLineEdit(schedule);
    payer->setObjectName(QStringLiteral("txtPagatore"));
    auto* invoice = new QWidget;
    auto* partner = new QLineEdit(invoice);
    partner->setObjectName(QStringLiteral("txtSocioUnico"));
    Forms::add(QStringLiteral("frmScadenzario"), schedule);
    Forms::add(QStringLiteral("frmFattureXML"), invoice);

    const auto doubleClickBelowTheLines = [](SatelliteDialog& dialog) {
        // A list window's lines or a code list's items, alike.
        auto* list = Child<QListView>(dialog, "lstRecords");
        const int rows = list->model()->rowCount();
        ASSERT_GT(rows, 0);
        list->setCurrentIndex(list->model()->index(0, 0));
        const QRect last = list->visualRect(list->model()->index(rows - 1, 0));
        const QPoint below(last.center().x(), last.bottom() + 20);
        ASSERT_LT(below.y(), list->viewport()->height()) << "no empty area";
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    };
    {
        SCOPED_TRACE("customer search");
        TfrmTrovaClienti search;
        search.setRoutingToken(QStringLiteral("scadenzario"));
        WalkModal(search, [&] {
            search.btnCercaClick();
            doubleClickBelowTheLines(search);
        });
    }
    {
        SCOPED_TRACE("code-list picker");
        CodeListPicker picker(CodeListKind::SocioUnico);
        picker.setRoutingToken(QStringLiteral("sociounico"));
        WalkModal(picker, [&] { doubleClickBelowTheLines(picker); });
    }
    EXPECT_EQ(payer->text(), QString());
    EXPECT_EQ(partner->text(), QString());
    Forms::clear();
}

// What a picker writes shows from its start, as a load does: a long "Questioni in sospeso"
// chosen with the customer shows its first words.
TEST(Satellites, APickedTextShowsFromItsStart)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    const QString matters = QStringLiteral("Sollecitare il saldo della fattura di novembre e verificare l'indirizzo "
                                           "della nuova sede operativa prima della consegna");
    AppendCustomer(QStringLiteral("Rossi"), matters);
    auto* schedule = new QWidget;
    auto* office = new QLineEdit(schedule);
    office->setObjectName(QStringLiteral("txtCarica"));
    office->setFixedWidth(200);
    Forms::add(QStringLiteral("frmScadenzario"), schedule);
    ShowOnDesktop(*schedule);

    {
        TfrmTrovaClienti search(schedule);
        search.setRoutingToken(QStringLiteral("scadenzario"));
        WalkModal(search, [&] {
            search.btnCercaClick();
            auto* list = Child<LineList>(search, "lstRecords");
            ASSERT_EQ(list->count(), 1);
            DoubleClickRecord(list, 1);
        });
    }
    EXPECT_EQ(office->text(), matters);
    EXPECT_EQ(office->cursorPosition(), 0);

    // The long RF10 line chosen in the tax-regime list, written into the invoice.
    auto* invoice = new QWidget;
    auto* regime = new QLineEdit(invoice);
    regime->setObjectName(QStringLiteral("txtRegimeFiscaleDitta"));
    regime->setFixedWidth(200);
    Forms::add(QStringLiteral("frmFattureXML"), invoice);
    ShowOnDesktop(*invoice);
    {
        CodeListPicker picker(CodeListKind::RegimeFiscale, invoice);
        picker.setRoutingToken(QStringLiteral("regimefiscaleditta"));
        WalkModal(picker, [&] {
            auto* list = Child<QListWidget>(picker, "lstRecords");
            const auto lines = list->findItems(QStringLiteral("RF10"), Qt::MatchStartsWith);
            ASSERT_EQ(lines.size(), 1);
            list->scrollToItem(lines.front());
            const QPoint at = list->visualItemRect(lines.front()).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
    }
    EXPECT_TRUE(regime->text().startsWith(QStringLiteral("RF10"))) << regime->text().toStdString();
    EXPECT_EQ(regime->cursorPosition(), 0);
    Forms::clear();
}

// The article picker shows an article's stored texts as they were typed: markup in a code or a
// description is text, not formatting.
TEST(Satellites, UserDataShowsAsTyped)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers;
    const QString code = QStringLiteral("<i>C3</i>");
    const QString description = QStringLiteral("<b>Gomma</b> &amp; camera<br>d'aria");
    Record article(ArticleLayout());
    article.setText(QStringLiteral("Codice"), code);
    article.setText(QStringLiteral("Descrizione"), description);
    article.setText(QStringLiteral("Giacenza"), QStringLiteral("4"));
    RecordFile(AppContext::filePath(ArticleFileName), ArticleLayout().size()).append(article.bytes());

    TfrmImportaMagazzino picker;
    WalkModal(picker, [&] {
        picker.btnCercaClick();
        auto* list = Child<LineList>(picker, "lstRecords");
        ASSERT_EQ(list->count(), 1);
        ClickRecord(list, 1);
        for (const auto& [name, typed] : {std::pair{"lblCodice", code}, std::pair{"lblDescrizione", description}}) {
            SCOPED_TRACE(name);
            auto* label = Child<QLabel>(picker, name);
            EXPECT_EQ(label->text(), typed);
            // Laid out as the typed characters, as a plain label lays them out: markup would
            // take less room ("C3" in italics) or more lines ("<br>").
            QLabel plain;
            plain.setTextFormat(Qt::PlainText);
            plain.setFont(label->font());
            plain.setWordWrap(label->wordWrap());
            plain.setIndent(label->indent());
            plain.setMinimumSize(label->minimumSize());
            plain.setText(typed);
            EXPECT_EQ(label->sizeHint(), plain.sizeHint());
        }
    });
}

// The window manager draws a close box all the same (openbox does): it leaves the window as its
// cancel button does, and an export window opens in the middle of the screen, frame included.
TEST(Satellites, TheCloseBoxLeavesAndExportsOpenInTheMiddleOfTheScreen)
{
    TestFolder folder;
    DesktopPlatform desktop;
    KeyboardAnswers answers; // an empty archive may be told
    {
        DocumentPrintDialog dialog(DocumentKind::Quote, DocumentSink::Printer);
        bool shownBefore = false;
        WalkModal(dialog, [&] {
            shownBefore = dialog.isVisible();
            // The window manager's close, as its close box sends it.
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 3000));
        });
        EXPECT_TRUE(shownBefore);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        // Opened over a window the window manager has framed, as the program always opens it.
        QWidget owner;
        owner.resize(400, 300);
        ShowOnDesktop(owner);
        TfrmExpClienti exportWindow(&owner);
        WalkModal(exportWindow, [&] {
            const QRect screen = exportWindow.screen()->availableGeometry();
            QPoint off;
            // The window manager may still be framing the window when it first shows.
            (void)QTest::qWaitFor(
                [&] {
                    off = exportWindow.frameGeometry().center() - screen.center();
                    return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
                },
                1500);
            EXPECT_LE(std::abs(off.x()), 2) << off.x();
            EXPECT_LE(std::abs(off.y()), 2) << off.y();
        });
    }
}

} // namespace
