/*
 * Checks how a stored quote or DDT is brought into the electronic invoice, starting from the
 * invoice's own button. The window works in two steps, first the year and then the search among
 * its documents, and a double click on a line copies that document's rows into the invoice form.
 * The tests prepare the invoice and the year file, act inside run() while the window is modal, and
 * then read the invoice's fields. What a kind brings along besides its rows depends on KindSetup's
 * importsReference.
 */
#include "ToolsDesk.h"

#include <documents/DocumentImport.h>
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceImports.h>
#include <ui/ButtonKeys.h>
#include <ui/LineList.h>

#include <common/AppContext.h>

#include "UiTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace {

struct DocumentImportTest : ::testing::TestWithParam<DocumentKind>, ToolsDesk
{
    TfrmFattureXML* invoice = nullptr;

    DocumentImportTest()
    {
        InstallInvoiceImports();
        invoice = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), invoice);
    }
    // The launchers are set outside the fixture and would outlast it, so they are emptied here.
    // This body runs before the destructor of ToolsDesk.
    ~DocumentImportTest() override { SetInvoiceImportLaunchers({}); }
    DocumentKind kind() const { return GetParam(); }

    // Two documents with equal lines and different rows, and a third one.
    void storeYear()
    {
        // Number, date and client are the same as the twin's, which makes the two lines equal in
        // the list. The blanks around "Vite" test the trimming, and row 30 is the last one an
        // import covers.
        std::map<QString, QString> first{{"NumFatt", "7"},       {"Data", "01/03/2024"}, {"Cliente", "Rossi"},
                                         {"Desc01", "  Vite  "}, {"Prezzo01", "12,5"},   {"Desc02", "Dado"},
                                         {"Prezzo02", "0,8"},    {"Desc30", "Ultima"},   {"Prezzo30", "1"}};
        std::map<QString, QString> twin{{"NumFatt", "7"},
                                        {"Data", "01/03/2024"},
                                        {"Cliente", "Rossi"},
                                        {"Desc01", "Gemello"},
                                        {"Prezzo01", "99"}};
        store(kind(), {first, twin, {{"NumFatt", "8"}, {"Cliente", "Bianchi"}}});
    }
    // The invoice's button opens the window; `act` drives it while shown.
    void run(const std::function<void(DocumentImportWindow&)>& act)
    {
        // Queued before the click, because the click opens the window and the handler has to act
        // while it is shown.
        fake.modalHandlers.push_back(
            [&](QDialog& dialog) { act(dynamic_cast<DocumentImportWindow&>(dialog)); });
        // The invoice has a separate button for each kind, and the one pressed decides which
        // window opens.
        const char* button = kind() == DocumentKind::Quote ? "cmdImportaPrev" : "impDDT";
        QAbstractButton* launcher = invoice->component<QAbstractButton>(QString::fromLatin1(button));
        // A failure here returns from run() only; the calling test goes on and its handler stays
        // unused.
        ASSERT_TRUE(launcher->isEnabled());
        launcher->click();
    }
    static void openYear(DocumentImportWindow& window, const QString& year)
    {
        window.txtAnno()->setText(year);
        window.btnApriClick();
    }
};

TEST_P(DocumentImportTest, RowsOfTheChosenDocumentReplaceTheInvoicesFirstThirty)
{
    storeYear();
    // Old text in rows 1 to 12 lets the checks tell apart rows overwritten by the document (1 and
    // 2), rows it leaves empty (12) and fields the import does not touch (the quantities).
    for (int row = 1; row <= 12; ++row) {
        invoice->setText(NumberedName(QStringLiteral("txtDescBene"), row), QStringLiteral("vecchia"));
        invoice->setText(NumberedName(QStringLiteral("txtPrezzoUni"), row), QStringLiteral("5,00"));
        invoice->setText(NumberedName(QStringLiteral("txtQuant"), row), QStringLiteral("2"));
    }
    invoice->setText(QStringLiteral("txtDescBene31"), QStringLiteral("resta"));
    invoice->setText(QStringLiteral("txtNumeroDDT"), QStringLiteral("vecchio"));
    // Enabled by hand, so that finding it disabled at the end is the effect of the import and not
    // its starting state.
    invoice->component(QStringLiteral("btnCreaXML"))->setEnabled(true);

    run([&](DocumentImportWindow& window) {
        EXPECT_EQ(window.windowTitle(), KindSetup(kind()).importCaption);
        EXPECT_TRUE(window.panAnno()->isVisibleTo(&window));
        // The year proposed is not the one stored, so 2024 has to be entered before the search can
        // find anything.
        EXPECT_EQ(window.txtAnno()->text(), QStringLiteral("2026"));
        openYear(window, QStringLiteral("2024"));
        EXPECT_EQ(window.lblFile()->text(),
                  YearFilePath(QStringLiteral("2024"), KindSetup(kind()).extension));
        window.btnCercaClick();
        // Asserted before front() is called, which needs at least one line.
        ASSERT_EQ(window.lines().size(), 3);
        EXPECT_TRUE(window.lines().front().startsWith(KindSetup(kind()).linePrefix));
        // Two equal lines: the one double-clicked is the one imported.
        ASSERT_TRUE(DoubleClickRecord(window.lstRecords(), 1));
    });

    // "Vite" and not "Gemello" shows that the first record was taken and not its twin. The stored
    // "  Vite  " has lost its blanks.
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene01")), QStringLiteral("Vite"));
    // The price keeps the text it was stored with and is not padded to "12,50".
    EXPECT_EQ(invoice->text(QStringLiteral("txtPrezzoUni01")), QStringLiteral("12,5"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene02")), QStringLiteral("Dado"));
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene30")), QStringLiteral("Ultima"));
    // The document has no row 12, so the old description and price are blanked; the quantity is
    // not part of the import and stays 2.
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene12")), QString());
    EXPECT_EQ(invoice->text(QStringLiteral("txtPrezzoUni12")), QString());
    EXPECT_EQ(invoice->text(QStringLiteral("txtQuant12")), QStringLiteral("2"));
    // Row 31 lies past the thirty rows an import replaces.
    EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene31")), QStringLiteral("resta"));
    // A kind without a reference must leave the old number alone, not clear it.
    EXPECT_EQ(invoice->text(QStringLiteral("txtNumeroDDT")),
              KindSetup(kind()).importsReference ? QStringLiteral("7") : QStringLiteral("vecchio"));
    if (KindSetup(kind()).importsReference) {
        EXPECT_EQ(invoice->text(QStringLiteral("txtDataDDT")), QStringLiteral("01/03/2024"));
    }
    // The invoice changed: the XML written before no longer serves it.
    EXPECT_FALSE(invoice->component(QStringLiteral("btnCreaXML"))->isEnabled());
}

// The invoice keeps 20 characters of a DDT's number: a longer one is refused, naming the field,
// and nothing of the DDT comes in, since its number cut would name another document. A quote
// gives no number, so its rows come in whatever its number.
TEST_P(DocumentImportTest, ADdtNumberLongerThanTheInvoiceKeepsIsRefusedWithItsRows)
{
    // Thirty characters, ten over the limit: cut to 20 it would read "DDT-LUNGO-2025-ABCDE".
    const QString number = QStringLiteral("DDT-LUNGO-2025-ABCDEFGHIJKLMNO");
    store(kind(), {{{"NumFatt", number}, {"Data", "01/03/2024"}, {"Cliente", "Rossi"}, {"Desc01", "Vite"}}});
    invoice->setText(QStringLiteral("txtDescBene01"), QStringLiteral("vecchia"));
    invoice->setText(QStringLiteral("txtNumeroDDT"), QStringLiteral("vecchio"));
    run([&](DocumentImportWindow& window) {
        openYear(window, QStringLiteral("2024"));
        window.btnCercaClick();
        ASSERT_TRUE(DoubleClickRecord(window.lstRecords(), 1));
    });
    if (KindSetup(kind()).importsReference) {
        EXPECT_EQ(fake.lastBoxText(),
                  QStringLiteral("Attenzione: il valore %1 del campo Numero DDT supera i 20 "
                                 "caratteri che l'archivio può contenere.\n\r\n\rNessun "
                                 "dato è stato importato.")
                      .arg(number));
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        // Number and row are both still the old ones, so the length has to be checked before the
        // first field is written.
        EXPECT_EQ(invoice->text(QStringLiteral("txtNumeroDDT")), QStringLiteral("vecchio"));
        EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene01")), QStringLiteral("vecchia"));
    } else {
        // No message at all is expected here, since the number is not imported and its length does
        // not matter.
        EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene01")), QStringLiteral("Vite"));
    }
}

// The caret is in the year when the window opens, never in the hidden criteria: the year typed
// over the one proposed, Enter, Enter opens that year's search with every criterion empty.
TEST_P(DocumentImportTest, TheYearTypedAtOnceOpensItsSearchWithEmptyCriteria)
{
    InstallEnterOnButtons();
    storeYear();
    run([&](DocumentImportWindow& window) {
        // The keys below go to whatever has the focus, so a caret in the wrong place would make
        // the rest meaningless.
        ASSERT_EQ(QApplication::focusWidget(), window.txtAnno());
        // Nothing here selects the 2026 already in the field: the digits have to replace it by
        // themselves, and the three records found further down show that 2024 was opened.
        Type(QApplication::focusWidget(), QStringLiteral("2024"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The focus is asked for again because the first Enter may have moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(window.panAvvio()->isVisible());
        // Digits that had gone to a hidden criterion instead of the year would show up here and
        // narrow the search.
        for (const ListCriterion& criterion : window.config().criteria)
            EXPECT_EQ(window.criterionEdit(criterion.edit)->text(), QString())
                << criterion.edit.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), window.criterionEdit(window.config().criteria.front().edit));
        window.btnCercaClick();
        EXPECT_EQ(window.lines().size(), 3);
        // After a search the caret moves on from the criteria to this field.
        EXPECT_EQ(QApplication::focusWidget(), window.txtTrova());
    });
}

// The year step's foot is the search's: "Chiudi" at the bottom left, and the disabled "Cerca" at
// the bottom right, just where the search's "Cerca" stands once the year is open.
TEST_P(DocumentImportTest, TheYearStepsButtonsStandWhereTheSearchsWill)
{
    run([&](DocumentImportWindow& window) {
        // Lets pending layout work finish, so that the positions read below are final.
        QApplication::processEvents();
        // Gives a button's rectangle in the window's coordinates, so buttons with different
        // parents can be compared.
        const auto place = [&window](const char* name) {
            const auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
            return QRect(button->mapTo(&window, QPoint()), button->size());
        };
        auto* standIn = window.findChild<QPushButton*>(QStringLiteral("btnNoCerca"));
        EXPECT_FALSE(standIn->isEnabled());
        ExpectAtBothEnds(window, window.findChild<QPushButton*>(QStringLiteral("btnClose")), standIn);
        for (const char* below : {"txtAnno", "btnApri", "lblInfo02"}) {
            const QWidget* widget = window.findChild<QWidget*>(QString::fromLatin1(below));
            // The bottom edge of each widget must lie above the top of the button row.
            EXPECT_LT(widget->mapTo(&window, QPoint(0, widget->height())).y(), place("btnNoCerca").top())
                << below;
        }
        // Both rectangles are taken before the year is opened, because the search then puts its
        // own buttons in place of these.
        const QRect close = place("btnClose");
        const QRect noSearch = place("btnNoCerca");
        openYear(window, QStringLiteral("2024"));
        QApplication::processEvents();
        // QRect equality covers position and size, so the buttons must match in both.
        EXPECT_EQ(place("btnAnnulla"), close);
        EXPECT_EQ(place("btnCerca"), noSearch);
    });
}

TEST_P(DocumentImportTest, TheYearIsFourDigitsAndAMissingYearIsEmptyAndNotCreated)
{
    run([&](DocumentImportWindow& window) {
        // Three digits are refused and the window stays on the year step.
        openYear(window, QStringLiteral("202"));
        EXPECT_EQ(fake.lastBoxText(),
                  QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        EXPECT_TRUE(window.panAnno()->isVisibleTo(&window));
        // Four digits are enough, whatever their value: the year opens although it has no file,
        // and its search finds 0 records.
        openYear(window, QStringLiteral("0000"));
        EXPECT_FALSE(window.panAnno()->isVisibleTo(&window));
        window.btnCercaClick();
        EXPECT_EQ(window.lblTrovate()->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
        // With an empty list there is no line to double-click, so the handler is called directly;
        // it has to cope with having no record chosen.
        window.lstRecordsDblClick();
    });
    EXPECT_FALSE(QFile::exists(AppContext::filePath(QStringLiteral("0000") + KindSetup(kind()).extension)));
}

// The window writes into the invoice only under the invoice's token, as its caller wrote it:
// blanks around it do not count, its case does.
TEST_P(DocumentImportTest, OnlyTheInvoicesTokenWrites)
{
    struct Case
    {
        const char* token;
        bool writes;
    };
    const Case cases[] = {
        {"fatturexml", true}, {" fatturexml ", true}, {"FatturaXML", false}, {"ddt", false}};
    storeYear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // Reset for each case, otherwise the "Dado" of an earlier import would still be there and
        // hide a case that wrote nothing.
        invoice->setText(QStringLiteral("txtDescBene02"), QStringLiteral("prima"));
        run([&](DocumentImportWindow& window) {
            // Replaces the token after the invoice's button has opened the window, and before the
            // double click that makes use of it.
            window.setRoutingToken(QString::fromUtf8(c.token));
            openYear(window, QStringLiteral("2024"));
            window.btnCercaClick();
            ASSERT_TRUE(DoubleClickRecord(window.lstRecords(), 1));
        });
        // Row 2 of the first record is "Dado"; with a token that is not accepted the double click
        // still succeeds, but the field keeps "prima".
        EXPECT_EQ(invoice->text(QStringLiteral("txtDescBene02")),
                  c.writes ? QStringLiteral("Dado") : QStringLiteral("prima"));
    }
}

// The six tests run once for each kind, twelve cases in all.
INSTANTIATE_TEST_SUITE_P(BothKinds, DocumentImportTest,
                         ::testing::Values(DocumentKind::Quote, DocumentKind::Ddt));

} // namespace
