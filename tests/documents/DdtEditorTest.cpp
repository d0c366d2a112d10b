/*
 * Drives the editor of transport documents (DDT) as a user would, clicking its buttons, typing in
 * its fields and opening its dialogs, then checks the screen, the bytes of the year file and the
 * ini settings. Each test builds its own desk, which joins the menu window and the editor to a
 * fake platform supplying the clock, the message boxes and the handling of modal dialogs. A
 * handler for a modal dialog is queued before the action that opens it, and runs while the dialog
 * is up. Several tests also create the quote editor, since the two share issuer data, status strip
 * and field widths.
 */
#include <documents/DDT.h>
#include <documents/DatiTrasporto.h>
#include <documents/DdtRecord.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Numerazione.h>
#include <documents/Preventivi.h>
#include <shell/Calendario.h>
#include <ui/EditText.h>
#include <ui/HintLine.h>

#include <common/RecordFile.h>

#include "DocumentDesk.h"
#include "FileBytes.h"
#include "ReadOnlyFolder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A desk set up for the DDT windows, with the two things these tests need beyond the common ones:
// the size of the year's archive and a way through the transport dialog.
struct DdtDesk : DocumentDesk<TfrmMenuDDT, TfrmDDT>
{
    DdtDesk() : DocumentDesk("frmMenuDDT", "frmDDT") {}
    // Asks the file system afresh at each call, so a size read after a save is that save's result.
    qint64 fileSize() const { return QFileInfo(yearFile(".ddt")).size(); }
    // The transport dialog opened from the editor and handled by `handle`.
    void transport(std::function<void(QDialog&)> handle)
    {
        // Queued before the click, because the click itself opens the dialog and the checks after
        // it already read what the handler did.
        fake.modalHandlers.push_back(std::move(handle));
        Click(*editor, QStringLiteral("cmdDatiTrasporto"));
    }
};

// The text of a dialog's field found by its name, whether the field is a line edit or a combo box.
QString field(QDialog& dialog, const char* name)
{
    return EditText(Child<QWidget>(dialog, QString::fromLatin1(name)));
}

} // namespace

// One long session in the order a user lives it: first document, transport data, totals, a second
// document, a change to the first, then closing and reopening. Each step relies on what the
// earlier ones left in the folder.
TEST(DdtEditor, ANewUserWritesTwoDdtAndMarksTheFirstDelivered)
{
    DdtDesk d;
    // The quote editor exists before any bank is typed here, so that the last check can tell
    // whether a change made in the DDT editor reaches it.
    Forms::add(QStringLiteral("frmPreventivi"), new TfrmPreventivi);
    IniFile::write(AppContext::filePath(QStringLiteral("Numerazione.ini")), QStringLiteral("Ditta Emittente"),
                   QStringLiteral("Nome"), QStringLiteral("Trasporti Verdi"));
    d.open("2024");
    EXPECT_EQ(d.editor->windowTitle(), QStringLiteral(" Brindel 3.0 - Emissione DDT anno 2024"));
    EXPECT_EQ(d.editor->lblFile()->text(), d.yearFile(".ddt"));
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("1"));
    EXPECT_EQ(d.text("txtData"), QStringLiteral("07/03/2024"));

    // The date from the calendar: any key in the date field opens it.
    d.fake.modalHandlers.push_back([](QDialog& dialog) {
        auto& calendar = static_cast<TfrmCalendario&>(dialog);
        EXPECT_EQ(calendar.routingToken(false), QStringLiteral("dataddt"));
        calendar.calendar()->setSelectedDate(QDate(2024, 3, 9));
        calendar.btnImportaDataClick();
    });
    // The key only opens the calendar: the \"1\" must not end up in the field, which afterwards
    // holds just the picked date, 09/03/2024.
    d.widget("txtData")->setFocus();
    Type(d.widget("txtData"), QStringLiteral("1"));
    EXPECT_EQ(d.text("txtData"), QStringLiteral("09/03/2024"));

    d.set("txtCliente", QStringLiteral("Neri Carlo"));
    d.set("txtQuant01", QStringLiteral("2"));
    d.set("txtPrezzo01", QStringLiteral("0,43"));
    // A price without a quantity counts once: row 2 comes to 10,00. Row 8 lies on a later page
    // than rows 1 and 2 and is marked exempt, so its 5,00 must stay out of the taxable total.
    d.set("txtPrezzo02", QStringLiteral("10"));
    d.set("txtQuant08", QStringLiteral("1"));
    d.set("txtPrezzo08", QStringLiteral("5"));
    d.tick("chkEs08");
    d.set("txtPercIva", QStringLiteral("22"));
    // A clock in 2023 differs both from the archive's year and from the document's date, so the
    // transport times show that they come from the clock and from neither of those.
    d.fake.fixedToday = QDate(2023, 3, 7);
    d.fake.fixedNow = QTime(9, 5);
    d.transport([&d](QDialog& dialog) {
        EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, QStringLiteral("txtVettore")));
        // The blanks around the name are there to be lost: the editor receives \"Autotrasporti
        // Blu\" once the dialog is applied.
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtVettore")),
                    QStringLiteral(" Autotrasporti Blu "));
        Click(dialog, QStringLiteral("impOraPartenza"));
        EXPECT_EQ(field(dialog, "txtOraPartenza"), QStringLiteral("Ore 09:05 del 07/03/2023"));
        EXPECT_TRUE(field(dialog, "txtOraConsegna").isEmpty());
        // Time and date come from one reading: a click as midnight strikes never gives the
        // last minute of one day with the date of the next.
        d.fake.clockReadings = {QDateTime(QDate(2023, 3, 7), QTime(23, 59, 59, 999)),
                                QDateTime(QDate(2023, 3, 8), QTime(0, 0))};
        Click(dialog, QStringLiteral("impOraConsegna"));
        EXPECT_EQ(field(dialog, "txtOraConsegna"), QStringLiteral("Ore 23:59 del 07/03/2023"));
        // Two readings were queued, so one left means that the click took exactly one. A second
        // reading would have left none, and could have paired 23:59 with 08/03/2023.
        EXPECT_EQ(d.fake.clockReadings.size(), 1u);
        // The unused midnight reading is dropped, so that nothing later in the test takes it for
        // the current time.
        d.fake.clockReadings.clear();
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtOraConsegna")), QString());
        auto* porto = Child<QComboBox>(dialog, QStringLiteral("txtPorto"));
        // No entry is chosen at first, so the \"Franco\" found later in the editor and in the file
        // can come only from the choice made here.
        EXPECT_EQ(porto->currentIndex(), -1);
        porto->setCurrentIndex(porto->findText(QStringLiteral("Franco")));
        Click(dialog, QStringLiteral("btnApplica"));
    });
    EXPECT_EQ(d.text("memVettore"), QStringLiteral("Autotrasporti Blu"));
    EXPECT_EQ(d.text("memPorto"), QStringLiteral("Franco"));

    Click(*d.editor, QStringLiteral("cmdCalcola"));
    EXPECT_EQ((QStringList{d.text("txtImporto01"), d.text("txtImporto02"), d.text("txtImporto08")}),
              (QStringList{"0,86", "10,00", "5,00"}));
    // Taxable 0,86 + 10,00 = 10,86; tax at 22% is 2,3892, rounded to 2,39; together 13,25. The
    // exempt 5,00 is added after the tax, which gives 18,25.
    EXPECT_EQ((QStringList{d.text("txtTotImponibile"), d.text("txtTotImposta"), d.text("txtTotIva"),
                           d.text("txtTotEsente"), d.text("txtTotFattura")}),
              (QStringList{"10,86", "2,39", "13,25", "5,00", "18,25"}));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    // One document takes 4957 bytes and two take exactly twice that: the archive is records of one
    // size, end to end, with no header.
    EXPECT_EQ(d.fileSize(), 4957);
    EXPECT_EQ(d.position(), QStringLiteral("1"));

    Click(*d.editor, QStringLiteral("cmdNuovo"));
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("2"));
    d.set("txtCliente", QStringLiteral("Gialli"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fileSize(), 2 * 4957);

    Click(*d.editor, QStringLiteral("cmdPrimo"));
    EXPECT_EQ(d.text("txtCliente"), QStringLiteral("Neri Carlo"));
    EXPECT_EQ(d.text("memOraPartenza"), QStringLiteral("Ore 09:05 del 07/03/2023"));
    // Ticking the flag on a document recalled from the archive and saving must overwrite it in
    // place, so the size checked below stays at two records.
    d.tick("chkSaldata");
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fileSize(), 2 * 4957) << "replaced, not added";
    const QByteArray bytes = ReadBytes(d.yearFile(".ddt"));
    // A stored text is a length byte followed by its characters. The flag fills the last three
    // bytes of the record, 4954 to 4956: length 2, then \"S\" and the single byte EC, an accented
    // i.
    EXPECT_EQ(bytes.mid(4954, 3), QByteArray("\x02S\xEC", 3));
    // The same place in the second record, one record size further on, still says \"No\": the save
    // touched the first document alone.
    EXPECT_EQ(bytes.mid(4957 + 4954, 3), QByteArray("\x02No", 3));
    // The literal is split after the length byte because F is a hexadecimal digit: written
    // together, the escape would swallow it and become the one byte 6F.
    EXPECT_EQ(bytes.mid(1126, 7), QByteArray("\x06"
                                             "Franco",
                                             7));

    // The bank is changed and the editor closed without pressing Save: issuer data is stored on
    // leaving, apart from the documents.
    d.typeOver("txtBanca", QStringLiteral("Banca Due"));
    Click(*d.editor, QStringLiteral("cmdEsci"));
    EXPECT_TRUE(d.mainMenu->isVisible());
    d.open("2024");
    // Reopening starts from an empty document, while the issuer's data is filled in again.
    EXPECT_TRUE(d.text("txtCliente").isEmpty());
    EXPECT_TRUE(d.text("memPorto").isEmpty());
    EXPECT_EQ(d.text("txtDitta"), QStringLiteral("Trasporti Verdi"));
    auto* quote = Forms::get<TfrmPreventivi>(QStringLiteral("frmPreventivi"));
    quote->show();
    EXPECT_EQ(EditText(Child<QWidget>(*quote, QStringLiteral("txtBanca"))), QStringLiteral("Banca Due"))
        << "the quote editor shares the issuer data";
}

// A row amount too long for the file leads to the quantity that multiplied it, on its page, as in
// a quote: the figure typed at once replaces it and Save stores.
TEST(DdtEditor, ARowAmountTooLongLeadsToItsQuantity)
{
    // Row 12 with quantity 2 at 9999999,99 amounts to 19999999,98, one character longer than the
    // price itself, and that is too long to store.
    DdtDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    d.set("txtQuant12", QStringLiteral("2"));
    d.set("txtPrezzo12", QStringLiteral("9999999,99"));
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_TRUE(d.fake.lastBoxText().contains(QStringLiteral("del campo Importo tot. della riga 12 supera")))
        << d.fake.lastBoxText().toStdString();
    // Pages hold five rows each, so row 12 is on page 3, with rows 11 to 15. The save has to turn
    // to that page before it can put the cursor in the field.
    EXPECT_EQ(d.editor->rows().currentPage(), 3);
    ASSERT_EQ(QApplication::focusWidget(), d.widget(QStringLiteral("txtQuant12")));

    // Typed with no clearing first: it works only if the old quantity is selected, so that \"1\"
    // replaces \"2\" instead of making 12 or 21. The amount is then 9999999,99, which fits.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    // Emptied so that the single box counted next belongs to the second save.
    d.fake.boxes.clear();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    ASSERT_EQ(d.fake.boxes.size(), 1u);
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Information) << d.fake.lastBoxText().toStdString();
    // Exactly one record: the refused save had written nothing.
    EXPECT_EQ(d.fileSize(), DdtLayout().size());
}

// Cancelling must leave the editor's fields untouched, and applying must carry over free text as
// well as the entries of the list, as far as the archive and back.
TEST(DdtEditor, TheTransportDialogWritesOnlyWhenApplied)
{
    DdtDesk d;
    d.open();
    d.set("memAspetto", QStringLiteral(" scatole "));
    d.transport([](QDialog& dialog) {
        EXPECT_EQ(field(dialog, "txtAspetto"), QStringLiteral("scatole")) << "preset trimmed";
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtAspetto")), QStringLiteral("pallet"));
        Click(dialog, QStringLiteral("btnAnnulla"));
    });
    // The blanks are still there: trimming the preset for display did not alter the editor's own
    // text.
    EXPECT_EQ(d.text("memAspetto"), QStringLiteral(" scatole "));
    d.transport([](QDialog& dialog) {
        auto* porto = Child<QComboBox>(dialog, QStringLiteral("txtPorto"));
        porto->setEditText(QStringLiteral("Porto franco Milano"));
        QWidget* last = porto;
        // Enter on the last field goes round to the first one instead of applying or closing the
        // dialog.
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, QStringLiteral("txtVettore")));
        Click(dialog, QStringLiteral("btnApplica"));
    });
    EXPECT_EQ(d.text("memPorto"), QStringLiteral("Porto franco Milano"));
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    d.transport([](QDialog& dialog) {
        SetEditText(Child<QWidget>(dialog, QStringLiteral("txtPorto")),
                    QStringLiteral("A carico del cliente"));
        Click(dialog, QStringLiteral("btnApplica"));
    });
    Click(*d.editor, QStringLiteral("cmdSalva"));
    // A new document takes the saved one off the screen, so the text checked below has to come
    // back from the archive.
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    Click(*d.editor, QStringLiteral("cmdUltimo"));
    EXPECT_EQ(d.text("memPorto"), QStringLiteral("A carico del cliente"));
}

// Covers what the fields accept while typing, where Enter leads, and how a figure is rewritten
// when the user leaves its field.
TEST(DdtEditor, FieldsTakeTheDdtRules)
{
    DdtDesk d;
    d.open();
    QWidget* number = d.widget("txtNumFatt");
    number->setFocus();
    // The slash, the hyphen and the space are dropped and the letters raised, which leaves
    // 12AB3456789; the eleventh character, the 9, is then refused.
    Type(number, QStringLiteral("12a/-b 3456789"));
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("12AB345678"))
        << "letters and digits, capitals, ten at most";
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtData"));
    d.set("txtNumFatt", QStringLiteral("2024/ABCDEFGHIJKL")); // a stored number longer than ten
    EXPECT_EQ(d.text("txtNumFatt"), QStringLiteral("2024/ABCDEFGHIJKL"))
        << "shown whole, only typing is limited";

    // The date is only picked: Esc and a modifier alone open nothing, Enter goes on.
    d.set("txtData", QStringLiteral("01/01/2024"));
    QTest::keyClick(d.widget("txtData"), Qt::Key_Escape);
    QTest::keyClick(d.widget("txtData"), Qt::Key_Shift);
    EXPECT_EQ(d.text("txtData"), QStringLiteral("01/01/2024"));
    QTest::keyClick(d.widget("txtData"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.widget("txtPagamento"));
    // Left and Right open the picker, as in every date field; closing it leaves the date.
    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right}) {
        QString token;
        // The handler notes which field the picker was opened for and closes it without a choice.
        // The empty queue checked below proves that the arrow key really opened it.
        d.fake.modalHandlers.push_back([&](QDialog& dialog) {
            token = static_cast<TfrmCalendario&>(dialog).routingToken(false);
            dialog.reject();
        });
        d.widget("txtData")->setFocus();
        QTest::keyClick(d.widget("txtData"), arrow);
        EXPECT_EQ(token, QStringLiteral("dataddt")) << arrow;
        EXPECT_TRUE(d.fake.modalHandlers.empty());
        EXPECT_EQ(d.text("txtData"), QStringLiteral("01/01/2024"));
    }

    // A field, the keys typed into it, and the text left there once the focus has moved on.
    struct Exit
    {
        const char* field;
        const char* typed;
        const char* left;
    };
    // A lone comma empties a quantity, a discount or the VAT rate, but makes a price 0,00. Prices
    // show at least two decimals, and figures keep at most four. A half is rounded up, not to the
    // even digit, which would give 0,0004 for ,00045 and 12,3456 for 12,34565.
    const Exit exits[] = {{"txtQuant01", ",", ""},
                          {"txtPercSconto01", ",", ""},
                          {"txtPercIva", ",", ""},
                          {"txtQuant02", "1,2,3", "1,23"}, // the second comma refused
                          {"txtQuant03", ",00045", "0,0005"},
                          {"txtQuant04", ",00015", "0,0002"},
                          {"txtPrezzo05", ",", "0,00"},
                          {"txtPrezzo06", "12,5", "12,50"},
                          {"txtPrezzo07", "12,34565", "12,3457"}};
    for (const Exit& e : exits) {
        QWidget* edit = d.widget(QString::fromLatin1(e.field));
        // A widget on a hidden page cannot take the focus, so the row's page is shown first: rows
        // 6 and 7 are on the second. Fields outside the rows, such as the VAT rate, give no
        // positive row and need no page.
        if (const auto [stem, row] = d.editor->rows().locate(edit); row > 0)
            d.editor->rows().showPage(d.editor->rows().pageOfRow(row));
        edit->setFocus();
        SetEditText(edit, QString());
        Type(edit, QString::fromLatin1(e.typed));
        // Moving to the notes is what triggers the rewriting; until then the field holds the keys
        // as typed.
        d.widget("txtNote")->setFocus();
        EXPECT_EQ(d.text(QString::fromLatin1(e.field)), QString::fromLatin1(e.left))
            << e.field << " " << e.typed;
    }
}

// Two failures: a save that cannot reach the archive gives a warning and keeps the editor open,
// while issuer data that cannot be stored on closing gives an error and still lets the user out to
// the menu.
TEST(DdtEditor, SaveAndCloseInAReadOnlyFolder)
{
    DdtDesk d;
    d.open();
    Click(*d.editor, QStringLiteral("cmdNuovo"));
    d.set("txtCliente", QStringLiteral("Rossi"));
    // A folder where the year file should be: no write can reach it.
    ASSERT_FALSE(QFile::exists(d.yearFile(".ddt"))) << "a read creates no archive";
    ASSERT_TRUE(QDir().mkpath(d.yearFile(".ddt")));
    d.fake.boxes.clear();
    Click(*d.editor, QStringLiteral("cmdSalva"));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(d.fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
    // No position is shown, since the document did not enter the archive.
    EXPECT_TRUE(d.position().isEmpty());
    // Declared after the desk, so it is destroyed first, while the desk's folder still exists.
    ReadOnlyFolder readOnly(d.folder.path());
    // Permissions do not bind every account, root for one, and there the rest would prove nothing.
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    d.typeOver("txtBanca", QStringLiteral("Banca Due"));
    Click(*d.editor, QStringLiteral("cmdEsci"));
    EXPECT_EQ(d.fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(d.mainMenu->isVisible());
}

TEST(DdtEditor, HintsSayWhatEachButtonDoesToADdt)
{
    DdtDesk d;
    d.open();
    struct Case
    {
        const char* component;
        int page; // the row page the user brings into view first
        const char* hint;
    };
    const Case cases[] = {
        {"cmdNuovo", 1, "Predispone la schermata per l'emissione di un nuovo Documento di Trasporto."},
        {"cmdUltimo", 1, "Visualizza l'ultimo Documento di Trasporto in archivio."},
        {"cmdEsporta", 1, "Esporta i Documenti di Trasporto in archivio in un foglio di calcolo."},
        {"cmdDatiTrasporto", 1, "Apri la finestra per l'inserimento dei dati del trasporto."},
        {"chkSaldata", 1, "Contrassegna come Documento di Trasporto consegnato."},
        {"chkEs30", 6, "Contrassegna come articolo esente da IVA."},
        {"imgAvanti_E", 5, "Visualizza i prossimi cinque articoli."},
        {"grpPage05", 5, ""},
    };
    for (const Case& c : cases) {
        d.editor->rows().showPage(c.page);
        // A placeholder no component has as its hint: for the group box, whose hint is empty, the
        // strip must really be cleared and not just found empty.
        d.editor->panInfo()->setText(QStringLiteral("x"));
        PointAt(d.widget(QString::fromLatin1(c.component)));
        EXPECT_EQ(d.editor->panInfo()->text(), QString::fromUtf8(c.hint)) << c.component;
    }
}

TEST(DdtEditor, TheFirstNumberOfEachKindHasItsOwnSection)
{
    DdtDesk d;
    d.open();
    // One visit to the numbering dialog, and what both sections must hold after it. The visits
    // share one ini file, so the expected values carry over: the 7 stored by the first must
    // survive the other three.
    struct Case
    {
        const char* token;
        const char* typed;
        bool apply;
        const char* quote;
        const char* ddt;
    };
    // The "1" shown for a first number never stored, applied as it is, is no number of the user's.
    const Case cases[] = {{"ddt", "007", true, "", "7"},
                          {"preventivi", "", true, "", "7"},
                          {"preventivi", "12", false, "", "7"},
                          {"altro", "55", true, "", "7"}};
    const auto stored = [](const char* section) {
        return IniFile::read(AppContext::filePath(QStringLiteral("Numerazione.ini")),
                             QString::fromLatin1(section), QStringLiteral("Inizio"));
    };
    // \"007\" is stored as 7; a field left empty stores nothing even when applied; 12 is lost to
    // Cancel; and a token of neither kind writes to neither section.
    for (const Case& c : cases) {
        d.fake.modalHandlers.push_back([&c](QDialog& dialog) {
            auto* start = Child<QLineEdit>(dialog, QStringLiteral("txtInizio"));
            start->setFocus();
            start->clear();
            Type(start, QString::fromLatin1(c.typed));
            Click(dialog, c.apply ? QStringLiteral("btnApplica") : QStringLiteral("btnAnnulla"));
        });
        TfrmNumerazione::ShowFor(d.editor, QString::fromLatin1(c.token), QStringLiteral(" Numerazione"));
        EXPECT_EQ(stored("Numerazione Preventivi"), QString::fromLatin1(c.quote)) << c.token << c.typed;
        EXPECT_EQ(stored("Numerazione Documenti di Trasporto"), QString::fromLatin1(c.ddt))
            << c.token << c.typed;
    }
    // Opened from the editor's own button, the dialog must be the one for DDT and show the 7
    // stored above.
    d.fake.modalHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral(" Impostazione inizio numerazione Documenti di Trasporto"));
        EXPECT_EQ(EditText(Child<QWidget>(dialog, QStringLiteral("txtInizio"))), QStringLiteral("7"));
    });
    Click(*d.editor, QStringLiteral("cmdNumerazione"));
}

// The status strip of both editors is as wide as its widest hint from the start: whatever hint the
// pointer writes shows whole, and the notes and the flag beside the strip never move.
TEST(DdtEditor, TheStatusStripKeepsItsWidthWhateverHintItShows)
{
    DdtDesk d;
    d.open();
    auto* quote = new TfrmPreventivi;
    Forms::add(QStringLiteral("frmPreventivi"), quote);
    // The casts give both editors one common type, without which the braced list could not be
    // looped over.
    for (CardWindow* editor : {static_cast<CardWindow*>(d.editor), static_cast<CardWindow*>(quote)}) {
        SCOPED_TRACE(editor->windowTitle().toStdString());
        ShowActive(*editor);
        QLabel* line = editor->panInfo();
        const HintLine* hints = editor->editor().hintLine();
        ASSERT_NE(hints, nullptr);
        // Starts with the text the strip shows on opening, then gathers every hint a component of
        // the window has.
        QStringList texts{line->text()};
        for (const QWidget* component : editor->findChildren<QWidget*>())
            if (!hints->hintOf(component).isEmpty()) texts << hints->hintOf(component);
        // Guards against passing on an almost empty list, should the hints no longer be found.
        ASSERT_GT(texts.size(), 20);
        const QWidget* notes = Child<QWidget>(*editor, QStringLiteral("txtNote"));
        const QRect stripAt = line->geometry();
        const QRect notesAt = notes->geometry();
        for (const QString& text : texts) {
            line->setText(text);
            // A changed label only asks for a new layout, which is done when events are processed.
            // Comparing before that would always find the old geometry.
            QApplication::processEvents();
            EXPECT_EQ(line->geometry(), stripAt) << text.toStdString();
            EXPECT_EQ(notes->geometry(), notesAt) << text.toStdString();
            // An unmoved strip is not enough, as it could be cutting the text: the hint's width in
            // the strip's font must also fit inside it.
            EXPECT_LE(line->fontMetrics().horizontalAdvance(text), line->contentsRect().width())
                << text.toStdString();
        }
        editor->hide();
    }
}

// Both document editors fit a 1366x768 screen under a window title bar.
TEST(DdtEditor, TheDocumentEditorsFitALowScreen)
{
    DdtDesk d;
    auto* quote = new TfrmPreventivi;
    Forms::add(QStringLiteral("frmPreventivi"), quote);
    for (QWidget* editor : {static_cast<QWidget*>(d.editor), static_cast<QWidget*>(quote)}) {
        // The smallest size the layout allows, known without showing the window, so the result
        // does not depend on the screen the test runs on.
        const QSize needed = editor->minimumSizeHint();
        EXPECT_LE(needed.width(), 1366) << editor->windowTitle().toStdString();
        // 700 of the 768 pixels, which leaves 68 for the title bar and whatever else the desktop
        // keeps.
        EXPECT_LE(needed.height(), 700) << editor->windowTitle().toStdString();
    }
}

// The codes of both editors that hold a value of a fixed full length show it whole, typed to its
// end: the widest value of each code and a real one. A tax-code field may hold a partita IVA
// instead; the codice fiscale is the longer of the two.
TEST(DdtEditor, TheCodesOfBothEditorsShowWhole)
{
    // The made-up values follow each code's pattern with W, a very wide letter, wherever a letter
    // may stand: 27 characters for an Italian IBAN, whose last twelve may be letters, and 16 for a
    // codice fiscale.
    const struct
    {
        const char* component;
        const char* value;
    } codes[] = {
        {"txtIban", "WW00W0000000000WWWWWWWWWWWW"},
        {"txtIban", "IT60X0542811101000000123456"},
        {"txtCodFiscDitta", "WWWWWW00W00W000W"},
        {"txtCodFiscDitta", "RSSMRA85T10A562S"},
        {"txtCodFiscCliente", "WWWWWW00W00W000W"},
        {"txtCodFiscCliente", "RSSMRA85T10A562S"},
        {"txtIvaDitta", "00000000000"},
        {"txtIvaDitta", "01234567890"},
        {"txtIvaCliente", "00000000000"},
        {"txtCapDitta", "00000"},
        {"txtCapCliente", "00000"},
        {"txtData", "00/00/0000"},
        {"txtData", "28/02/2025"},
    };
    DdtDesk d;
    d.open();
    auto* quote = new TfrmPreventivi;
    Forms::add(QStringLiteral("frmPreventivi"), quote);
    // Shown before measuring, like the DDT editor opened above, because a field gets its real
    // width only when its window is laid out.
    ShowActive(*quote);
    for (QWidget* editor : {static_cast<QWidget*>(d.editor), static_cast<QWidget*>(quote)})
        for (const auto& code : codes) {
            auto* edit = Child<QLineEdit>(*editor, QString::fromLatin1(code.component));
            EXPECT_TRUE(ShowsWhole(edit, QString::fromLatin1(code.value)))
                << editor->windowTitle().toStdString() << " " << code.component << " " << code.value << " in "
                << edit->width() << " px";
        }
}
