#include "AgencyArithmetic.h"
#include "SchemaCheck.h"
#include "XmlFixtures.h"

#include <einvoice/DataCheck.h>
#include <einvoice/FattureXML.h>
#include <einvoice/FattureXMLModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/NaturaCodes.h>
#include <einvoice/XmlOutput.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/OtherWorkstation.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <common/IniFile.h>
#include <common/VatRates.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString ProposedName = QStringLiteral("IT01234560157_00017.xml");
const QString PassedText =
    QStringLiteral("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");

// The editor as the invoice menu shows it, with an invoice put on screen from a model.
class InvoiceRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* menu = new QWidget;
        Forms::add(QStringLiteral("frmAvvio"), menu);
        editor = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), editor);
        ShowInstead(editor, menu);
        ShowActive(*editor);
    }
    void TearDown() override { Forms::clear(); }

    void show(const InvoiceModel& model) const
    {
        for (const InvoiceTextBinding& binding : InvoiceTextBindings())
            editor->setText(binding.component, model.text(binding.field));
        for (const InvoiceChoiceBinding& binding : InvoiceChoiceBindings())
            if (model.choice(binding.choice) || !binding.component.startsWith("opt"))
                editor->component<QAbstractButton>(binding.component)
                    ->setChecked(model.choice(binding.choice));
    }
    QString text(const QString& name) const { return editor->text(name); }
    // No invoice stored and no file written, as at the first start.
    void startAfresh() const
    {
        QFile::remove(InvoiceFilePath());
        QFile::remove(WrittenNamesPath());
        IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCountKey, "0");
    }
    template <class W = QWidget> W* part(const QString& name) const { return editor->component<W>(name); }
    bool createEnabled() const { return part("btnCreaXML")->isEnabled(); }
    QWidget* focused() const
    {
        QWidget* widget = QApplication::focusWidget();
        return widget && qobject_cast<QComboBox*>(widget->parentWidget()) ? widget->parentWidget() : widget;
    }
    // The invoice shown, section 04 entered by its tab, then "CALCOLA  >>".
    void runSummary(const InvoiceModel& model) const
    {
        show(model);
        editor->btnSezioneBluClick(4);
        Click(*editor, "btnRiepilogo");
    }
    // Section 05 entered by its tab, then "Controlla dati inseriti".
    void checkData() const
    {
        editor->btnSezioneBluClick(5);
        Click(*editor, "btnControlloDati");
    }
    // The complete invoice stored as number 00001, loaded and checked.
    void storedInvoiceChecked() const
    {
        InvoiceModel model = CompleteInvoice();
        model.setText("Numero", "00001");
        InvoiceFile().append(model.toRecord().bytes());
        ASSERT_TRUE(editor->LoadInvoice(1));
        checkData();
    }

    TestFolder folder;
    FakePlatform fake;
    TfrmFattureXML* editor = nullptr;
};

TEST_F(InvoiceRunTest, ANewUsersInvoiceIsCheckedAndWrittenAsAFileTheSchemaAccepts)
{
    show(CompleteInvoice());
    editor->btnSezioneBluClick(3);
    Click(*editor, "btnCalcolaTotFattura");
    EXPECT_EQ(text("txtImponibile02"), "41,85");
    EXPECT_EQ(text("txtPrezzoTot02"), "46,035");
    EXPECT_EQ(text("txtPrezzoTot03"), "50,00");
    EXPECT_EQ(text("lblTotFattura"), "352,85");

    editor->btnSezioneBluClick(4);
    Click(*editor, "btnRiepilogo");
    EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
    const std::pair<const char*, const char*> shown[] = {
        {"repIva01", "22,00"},         {"repImponibile01", "210,50"},  {"repImposta01", "46,31"},
        {"repIva02", "10,00"},         {"repImponibile02", "41,85"},   {"repImposta02", "4,19"},
        {"repImponibile03", ""},       {"repImposta03", ""},           {"repImponibile0N22", "50,00"},
        {"repImponibile0N21", ""},     {"txtTotImponibile", "302,35"}, {"txtTotImposta", "50,50"},
        {"txtTotDocumento", "352,85"},
    };
    for (const auto& [name, value] : shown)
        EXPECT_EQ(text(name), value) << name;
    EXPECT_FALSE(editor->Timer1()->isActive());
    EXPECT_FALSE(part<QLabel>("ico0N22")->pixmap().isNull());

    checkData();
    EXPECT_EQ(fake.lastBoxText(), PassedText);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
    EXPECT_TRUE(createEnabled());
    EXPECT_EQ(text("txtCodiceDest"), "0000000");
    EXPECT_EQ(text("txtTotImponibile"), "302,35"); // the data check leaves the summary totals alone

    fake.fileAnswers.push_back(folder.file(ProposedName));
    Click(*editor, "btnCreaXML");
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].suggestedPath, folder.file(ProposedName)); // the program folder
    EXPECT_EQ(fake.saveRequests[0].defaultSuffix, "xml");
    const QByteArray file = ReadBytes(folder.file(ProposedName));
    EXPECT_EQ(SchemaErrors(file), "");
    EXPECT_EQ(ArithmeticProblems(file), QStringList());
    const QStringList lines = ElementLines(file);
    EXPECT_TRUE(
        lines.contains("FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario=bianchi@pec.example.it"));
    EXPECT_TRUE(lines.contains("FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/Natura=N2.2"));
    EXPECT_TRUE(lines.contains("FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/IBAN="
                               "IT60X0542811101000000123456"));
    EXPECT_EQ(text("lblNumVoce"), "4");
    EXPECT_EQ(fake.lastBoxText(), PassedText); // no box after the file

    // The next file's dialog opens where this one went.
    Click(*editor, "btnCreaXML");
    ASSERT_EQ(fake.saveRequests.size(), 2u);
    EXPECT_EQ(fake.saveRequests[1].suggestedPath, folder.file(ProposedName));
}

// A failed run: the warning, then the field's section and row page, then the focus; the summary
// shows no partial amounts.
TEST_F(InvoiceRunTest, AFailedSummaryRunShowsTheFieldAndNoPartialSummary)
{
    struct Case
    {
        const char* what;
        std::function<void(InvoiceModel&)> edit;
        QString messageStart;
        int section; // 4: section 04 stays
        int rowPage; // 0: not looked at
        QString focus;
    };
    const Case cases[] = {
        {"empty number", [](InvoiceModel& m) { m.setText("Numero", " "); },
         "Attenzione: è obbligatorio indicare il numero progressivo", 4, 0, "txtNumero"},
        {"empty buyer address", [](InvoiceModel& m) { m.setText("IndirizzoCliente", ""); },
         "Attenzione: è obbligatorio indicare l'indirizzo e numero civico del cliente.", 2, 0,
         "txtIndirizzoCliente"},
        {"a row without description on page 3",
         [](InvoiceModel& m) { SetRow(m, 25, "1", "10", "22,00", {}, " "); },
         "Attenzione: è obbligatorio indicare la descrizione del bene o servizio fornito.", 3, 3,
         "txtDescBene25"},
        {"a rate no longer configured", [](InvoiceModel& m) { SetRow(m, 45, "1", "10", "21,00"); },
         "Attenzione: l'aliquota IVA indicata non è tra le aliquote impostate.", 3, 5, "txtPercIva45"},
        {"a number that cannot be read",
         [](InvoiceModel& m) {
             SetRow(m, 12, "1", "10", "22,00");
             m.row(12).text(RowColumn::PercSconto) = "1,5x";
         },
         "Attenzione: il valore indicato non è un numero valido.", 3, 2, "txtPercSconto12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.boxes.clear();
        InvoiceModel model = CompleteInvoice();
        c.edit(model);
        show(model);
        editor->btnSezioneBluClick(3);
        editor->btnAvantiClick(); // the rows were left on page 2
        editor->btnSezioneBluClick(4);
        Click(*editor, "btnRiepilogo");
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Warning);
        EXPECT_TRUE(fake.boxes[0].text.startsWith(c.messageStart)) << fake.boxes[0].text.toStdString();
        EXPECT_EQ(editor->currentSection(), c.section);
        if (c.rowPage) {
            EXPECT_EQ(editor->currentRowPage(), c.rowPage);
        }
        EXPECT_EQ(focused(), part(c.focus));
        EXPECT_FALSE(editor->Timer1()->isActive());
        for (const char* amount : {"repImponibile01", "repImposta01", "repImponibile0N22"})
            EXPECT_EQ(text(amount), "") << amount;
        EXPECT_EQ(text("txtTotImponibile"), "---");
        EXPECT_EQ(text("txtTotImposta"), "---");
    }
}

// A total too long for the file, from rows that each fit: the data check shows the rows and puts
// the focus on the row that weighs most in it (its price: one unit of it is already too much),
// the total itself taking no focus.
TEST_F(InvoiceRunTest, ATotalTooLongForTheFileSendsTheFocusToTheRowThatWeighsMostInIt)
{
    InvoiceModel model = CompleteInvoice();
    SetRow(model, 5, "1,00", "50000000000,00", "10,00", {}, "Opere");
    SetRow(model, 16, "1,00", "50000000000,00", "22,00", {}, "Impianto");
    show(model);
    checkData();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Warning);
    EXPECT_TRUE(fake.boxes[0].text.contains("\"Totale fattura\"")) << fake.boxes[0].text.toStdString();
    EXPECT_EQ(text("lblTotFattura"), "116000000352,85");
    EXPECT_EQ(editor->currentSection(), 3);
    EXPECT_EQ(editor->currentRowPage(), 2);
    EXPECT_EQ(focused(), part("txtPrezzoUni16"));
    EXPECT_FALSE(createEnabled());
}

// A summary line beyond the file's digits, while every row and the total fit, comes from the
// line's rows: the refusal shows section 03 at the page of the line's heaviest row, whose price
// takes the focus, not the empty summary of section 04.
TEST_F(InvoiceRunTest, ASummaryLineTooLongForTheFileSendsTheFocusToItsHeaviestRow)
{
    InvoiceModel model = CompleteInvoice();
    SetRow(model, 5, "1,00", "60000000000,00", "22,00", {}, "Impianto");
    SetRow(model, 14, "1,00", "70000000000,00", "22,00", {}, "Impianto");
    SetRow(model, 6, "1,00", "-50000000000,00", "10,00", {}, "Storno");
    SetRow(model, 7, "1,00", "-60000000000,00", "10,00", {}, "Storno");
    show(model);
    editor->btnSezioneBluClick(3);
    checkData();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Warning);
    EXPECT_TRUE(fake.boxes[0].text.contains("\"Imponibile del riepilogo dell'aliquota 22,00\""))
        << fake.boxes[0].text.toStdString();
    EXPECT_EQ(editor->currentSection(), 3);
    EXPECT_EQ(focused(), part("txtPrezzoUni14"));
    EXPECT_TRUE(part("txtPrezzoUni14")->isVisible());
    EXPECT_FALSE(createEnabled());
}

// Save refuses an invoice total longer than its record field by its own name, and leads to the row
// that weighs most in it, on its page: its price when the total is too long already with one unit
// of the row, else its quantity. A figure typed at once replaces that value, and Save stores.
TEST_F(InvoiceRunTest, SaveRefusesATotalTooLongForTheRecordOnTheRowThatWeighsMostInIt)
{
    struct Case
    {
        const char* quantity5;
        const char* price5;
        const char* quantity12;
        const char* price12;
        const char* rate; // of both rows; "0,00" rows are N2.2
        const char* told;
        const char* focus;
    } const cases[] = {
        {"1,00", "300000000000,01", "2,00", "400000000000,01", "0,00", "Totale imponibile", "txtQuant12"},
        {"1,00", "300000000000,01", "1,00", "800000000000,01", "0,00", "Totale imponibile", "txtPrezzoUni12"},
        // the taxable total fits; with its VAT it does not
        {"1,00", "10,00", "3,00", "300000000000,00", "22,00", "Totale fattura", "txtQuant12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        QFile::remove(InvoiceFilePath());
        Click(*editor, "cmdNuovo");
        InvoiceModel model = CompleteInvoice();
        const QString natura = QString::fromLatin1(c.rate) == u"0,00" ? QStringLiteral("N2.2") : QString();
        SetRow(model, 5, c.quantity5, c.price5, c.rate, natura, "Impianto");
        SetRow(model, 12, c.quantity12, c.price12, c.rate, natura, "Impianto");
        show(model);
        editor->btnSezioneBluClick(1);
        fake.boxes.clear();
        Click(*editor, "cmdSalva");
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_TRUE(fake.boxes[0].text.contains(QStringLiteral("del campo %1 supera").arg(c.told)))
            << fake.boxes[0].text.toStdString();
        EXPECT_EQ(editor->currentSection(), 3);
        EXPECT_EQ(editor->currentRowPage(), 2);
        ASSERT_EQ(focused(), part(c.focus));
        EXPECT_TRUE(!QFile::exists(InvoiceFilePath()) || ReadBytes(InvoiceFilePath()).isEmpty());

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        EXPECT_EQ(text(c.focus), "1");
        fake.boxes.clear();
        Click(*editor, "cmdSalva");
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Information) << fake.boxes[0].text.toStdString();
        EXPECT_EQ(ReadBytes(InvoiceFilePath()).size(), InvoiceRecordSize);
    }
}

// A row's computed amount beyond the digits of the file (the data check) or of the record (Save)
// is refused on the typed number it comes from, on its page: the quantity that multiplied it, or
// the price whose one unit is already too long. The amount itself takes no typing.
TEST_F(InvoiceRunTest, ARowAmountTooLongIsRefusedOnThePriceOrQuantityItComesFrom)
{
    struct Case
    {
        bool save; // else the data check
        const char* quantity;
        const char* price;
        const char* discount;
        const char* rate;
        const char* told;
        const char* focus;
    } const cases[] = {
        {false, "1000,00", "99999999999,00", "", "22,00", "\"Imponibile della linea 12\"", "txtQuant12"},
        {true, "100000,00", "99999999999,99", "", "22,00", "Imponibile della linea 12", "txtQuant12"},
        // one unit less its discount already has three decimals past the 15 characters
        {true, "1,00", "999999999999,99", "10,00", "22,00", "Imponibile della linea 12", "txtPrezzoUni12"},
        // the taxable amount fits; one unit with its VAT does not
        {true, "1,00", "999999999999,99", "", "22,00", "Prezzo totale della linea 12", "txtPrezzoUni12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price);
        InvoiceModel model = CompleteInvoice();
        SetRow(model, 12, c.quantity, c.price, c.rate, {}, QStringLiteral("Impianto"));
        model.row(12).text(RowColumn::PercSconto) = c.discount;
        show(model);
        fake.boxes.clear();
        if (c.save) {
            editor->btnSezioneBluClick(1);
            Click(*editor, "cmdSalva");
        } else {
            checkData();
        }
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Warning);
        EXPECT_TRUE(fake.boxes[0].text.contains(c.told)) << fake.boxes[0].text.toStdString();
        EXPECT_EQ(editor->currentSection(), 3);
        EXPECT_EQ(editor->currentRowPage(), 2);
        EXPECT_EQ(focused(), part(c.focus));
        EXPECT_TRUE(!QFile::exists(InvoiceFilePath()) || ReadBytes(InvoiceFilePath()).isEmpty());
    }
}

TEST_F(InvoiceRunTest, AnArchivedRateWithoutDecimalsLandsInItsLine)
{
    InvoiceModel model = CompleteInvoice();
    model.row(4).text(RowColumn::PercIva) = "22";
    runSummary(model);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(text("repImponibile01"), "210,50");
    EXPECT_EQ(text("txtTotDocumento"), "352,85");
}

TEST_F(InvoiceRunTest, NewAndLoadingClearTheSummary)
{
    runSummary(CompleteInvoice());
    ASSERT_EQ(text("repImponibile01"), "210,50");
    Click(*editor, "cmdNuovo");
    EXPECT_EQ(text("repImponibile01"), "");
    EXPECT_EQ(text("txtTotDocumento"), "---");

    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    runSummary(CompleteInvoice());
    ASSERT_EQ(text("repImposta02"), "4,19");
    ASSERT_TRUE(editor->LoadInvoice(1));
    EXPECT_EQ(text("repImposta02"), "");
    EXPECT_EQ(text("txtTotImposta"), "---");
}

TEST_F(InvoiceRunTest, AnUnreadableNumberStopsSaveAndPrintWithAWarningOnItsField)
{
    InvoiceModel model = CompleteInvoice();
    model.row(2).text(RowColumn::Quant) = "3,,";
    show(model);
    editor->btnSezioneBluClick(1);
    Click(*editor, "cmdSalva");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Warning);
    EXPECT_EQ(fake.boxes[0].text, "Attenzione: il valore indicato non è un numero valido.");
    EXPECT_EQ(editor->currentSection(), 3);
    EXPECT_EQ(focused(), part("txtQuant02"));
    EXPECT_TRUE(!QFile::exists(InvoiceFilePath()) || ReadBytes(InvoiceFilePath()).isEmpty());

    // A stored invoice whose price no longer reads: no print window.
    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    ASSERT_TRUE(editor->LoadInvoice(1));
    editor->setText("txtPrezzoUni04", "10,5x");
    bool printShown = false;
    fake.modalHandlers.push_back([&printShown](QDialog&) { printShown = true; });
    Click(*editor, "cmdStampa");
    EXPECT_FALSE(printShown);
    EXPECT_EQ(fake.lastBoxText(), "Attenzione: il valore indicato non è un numero valido.");
    EXPECT_EQ(focused(), part("txtPrezzoUni04"));
}

// What opens and closes the way to the file.
TEST_F(InvoiceRunTest, OnlyASuccessfulCheckOpensTheFile)
{
    InvoiceModel stored = CompleteInvoice();
    stored.setText("Numero", "00016");
    InvoiceFile().append(stored.toRecord().bytes());
    const auto passed = [this] {
        show(CompleteInvoice());
        checkData();
        ASSERT_TRUE(createEnabled());
    };
    struct Event
    {
        const char* what;
        std::function<void()> run;
    };
    const Event events[] = {
        {"a failed data check",
         [this] {
             editor->setText("txtEmailDitta", "info@rossi");
             Click(*editor, "btnControlloDati");
             EXPECT_EQ(focused(), part("txtEmailDitta"));
             EXPECT_EQ(editor->currentSection(), 1);
         }},
        {"a failed transmitter test",
         [this] {
             editor->setText("txtProgressivo", "17");
             Click(*editor, "btnControlloDati");
         }},
        {"section 05 entered again", [this] { editor->btnSezioneBluClick(5); }},
        {"a quantity typed", [this] { Type(part("txtQuant01"), "3"); }},
        {"a rate picked", [this] { part<QComboBox>("txtPercIva02")->setCurrentIndex(0); }},
        {"a new invoice", [this] { Click(*editor, "cmdNuovo"); }},
        {"a load", [this] { editor->LoadInvoice(1); }},
    };
    for (const Event& event : events) {
        SCOPED_TRACE(event.what);
        passed();
        event.run();
        EXPECT_FALSE(createEnabled());
    }
}

TEST_F(InvoiceRunTest, AnInvoiceNumberOfAnEarlierYearGivesTheLaterYearsFileAnotherSendNumber)
{
    // Invoice 00017 of 2021 and of 2022 in the archive: 2021's file keeps its name, 2022's is
    // told apart, and its file is one the schema accepts.
    for (const char* date : {"05/03/2021", "05/03/2022"}) {
        InvoiceModel model = CompleteInvoice();
        model.setText("Data", date);
        InvoiceFile().append(model.toRecord().bytes());
    }
    QStringList names;
    for (const int position : {1, 2}) {
        SCOPED_TRACE(position);
        ASSERT_TRUE(editor->LoadInvoice(position));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        const QString counter = text("txtProgressivo");
        EXPECT_TRUE(IsSendNumber(counter)) << counter.toStdString();
        const QString name = QStringLiteral("IT01234560157_") + counter + QStringLiteral(".xml");
        fake.fileAnswers.push_back(folder.file(name));
        Click(*editor, "btnCreaXML");
        ASSERT_FALSE(fake.saveRequests.empty());
        EXPECT_EQ(fake.saveRequests.back().suggestedPath, folder.file(name));
        const QByteArray file = ReadBytes(folder.file(name));
        EXPECT_EQ(SchemaErrors(file), "");
        EXPECT_TRUE(ElementLines(file).contains(
            "FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio=" + counter));
        names << name;
    }
    EXPECT_EQ(names.value(0), ProposedName);
    EXPECT_NE(names.value(1), ProposedName);
}

// Another workstation renumbers the 2025 invoice FT001B back to FT001 while this one makes the
// file of FT001 of 2026: the name is told apart from the archive as it stands at the check and
// at the file, a proposed one following it, a typed one refused.
TEST_F(InvoiceRunTest, TheFileIsNamedAgainstTheArchiveAsItIsWhenCheckedAndWritten)
{
    struct Case
    {
        const char* what;
        bool typed;
        bool beforeCheck;
    };
    const Case cases[] = {
        {"proposed, renumbered before the check", false, true},
        {"proposed, renumbered between the check and the file", false, false},
        {"typed, renumbered before the check", true, true},
        {"typed, renumbered between the check and the file", true, false},
    };
    const auto renumber = [] {
        return FromAnotherWorkstation([] {
            InvoiceFile().update(1, [](const QByteArray& bytes) -> std::optional<QByteArray> {
                Record record(InvoiceLayout(), bytes);
                record.setText(QStringLiteral("Numero"), QStringLiteral("FT001"));
                return record.bytes();
            });
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        InvoiceModel earlier = CompleteInvoice();
        earlier.setText("Numero", "FT001B");
        earlier.setText("Data", "05/03/2025");
        InvoiceFile().append(earlier.toRecord().bytes());
        InvoiceModel later = CompleteInvoice();
        later.setText("Numero", "FT001");
        later.setText("Data", "05/03/2026");
        show(later);
        editor->btnSezioneBluClick(5);
        ASSERT_EQ(text("txtProgressivo"), "FT001");
        if (c.typed) Type(part("txtProgressivo"), "FT001");

        if (c.beforeCheck) {
            ASSERT_TRUE(renumber());
        }
        Click(*editor, "btnControlloDati");
        if (!c.beforeCheck) {
            ASSERT_EQ(fake.lastBoxText(), PassedText);
            ASSERT_TRUE(renumber());
        }
        const std::vector<ArchivedInvoiceNumber> archive = ReadArchivedInvoiceNumbers(InvoiceFilePath());
        ASSERT_EQ(ProposedSendNumber(archive, "FT001", 2025), "FT001");
        const QString mine = ProposedSendNumber(archive, "FT001", 2026);
        ASSERT_NE(mine, "FT001");
        const QString file = folder.file("IT01234560157_" + mine + ".xml");
        fake.fileAnswers = {file};
        fake.saveRequests.clear();
        Click(*editor, "btnCreaXML");
        if (c.typed) {
            EXPECT_EQ(fake.lastBoxText(),
                      "Attenzione: il Progressivo invio FT001 è già il nome del file XML della fattura n. FT001 "
                      "del 05/03/2025 in archivio.\n\r\n\rIndicare un altro Progressivo invio.");
            EXPECT_EQ(focused(), part("txtProgressivo"));
            EXPECT_EQ(text("txtProgressivo"), "FT001");
            EXPECT_TRUE(fake.saveRequests.empty());
        } else {
            EXPECT_EQ(text("txtProgressivo"), mine);
            ASSERT_EQ(fake.saveRequests.size(), 1u);
            EXPECT_EQ(fake.saveRequests[0].suggestedPath, file);
            const QByteArray written = ReadBytes(file);
            EXPECT_TRUE(ElementLines(written).contains(
                "FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio=" + mine));
            EXPECT_EQ(InvoiceInXml(written), (InvoiceInFile{"FT001", "2026-03-05"}));
        }
        fake.fileAnswers.clear();
    }
}

// 00017 of 2024 and of 2025: the 2025 invoice's file is written under a name of its own. The
// 2024 invoice renumbered or redated past it and saved, the 2025 invoice keeps that name, and the
// other invoice is never proposed it.
TEST_F(InvoiceRunTest, AWrittenFileKeepsItsNameWhenAnEarlierInvoiceIsRenumberedOrRedated)
{
    const std::pair<const char*, const char*> edits[] = {{"txtNumero", "00002"}, {"txtData", "05/03/2026"}};
    for (const auto& [field, value] : edits) {
        SCOPED_TRACE(field);
        startAfresh();
        for (const char* date : {"05/03/2024", "05/01/2025"}) {
            InvoiceModel model = CompleteInvoice();
            model.setText("Data", date);
            InvoiceFile().append(model.toRecord().bytes());
        }
        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        const QString name = text("txtProgressivo");
        ASSERT_NE(name, "00017");
        const QString file = folder.file("IT01234560157_" + name + ".xml");
        fake.fileAnswers = {file};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(file));

        ASSERT_TRUE(editor->LoadInvoice(1));
        editor->setText(field, value);
        Click(*editor, "cmdSalva");
        ASSERT_EQ(InvoiceModel::fromRecord(Record(InvoiceLayout(), InvoiceFile().read(1)))
                      .text(QString::fromLatin1(field).mid(3)),
                  value);
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_NE(text("txtProgressivo"), name);

        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_EQ(text("txtProgressivo"), name);
        // Its file is written again under the same name.
        fake.fileAnswers = {file};
        fake.saveRequests.clear();
        Click(*editor, "btnCreaXML");
        ASSERT_EQ(fake.saveRequests.size(), 1u);
        EXPECT_EQ(fake.saveRequests[0].suggestedPath, file);

        // Typed for the other invoice, the name is refused.
        ASSERT_TRUE(editor->LoadInvoice(1));
        editor->btnSezioneBluClick(5);
        Type(part("txtProgressivo"), name);
        Click(*editor, "btnControlloDati");
        EXPECT_TRUE(fake.lastBoxText().startsWith("Attenzione: il Progressivo invio " + name))
            << fake.lastBoxText().toStdString();
        EXPECT_FALSE(createEnabled());
        fake.fileAnswers.clear();
    }
}

// The names given to written files cannot be read: no name is checked or given without them, and
// the file stays as it was.
TEST_F(InvoiceRunTest, NamesOfWrittenFilesThatCannotBeReadStopTheCheck)
{
    const QString names = folder.file("Progressivi_Invio.txt");
    WriteBytes(names, "not a list of names");
    show(CompleteInvoice());
    checkData();
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.lastBoxText().contains("Progressivi_Invio.txt")) << fake.lastBoxText().toStdString();
    EXPECT_FALSE(createEnabled());
    EXPECT_EQ(ReadBytes(names), "not a list of names");
}

TEST_F(InvoiceRunTest, AnInvoiceChangedAfterItsCheckIsNotWritten)
{
    show(CompleteInvoice());
    checkData();
    ASSERT_TRUE(createEnabled());
    editor->setText("txtDescBene01", "Revisione impianto e collaudo");
    // Whether or not the change took the button back, the file is never written from it.
    part("btnCreaXML")->setEnabled(true);
    fake.fileAnswers.push_back(folder.file(ProposedName));
    Click(*editor, "btnCreaXML");
    EXPECT_TRUE(fake.saveRequests.empty());
    EXPECT_TRUE(fake.lastBoxText().startsWith("Attenzione: la fattura è stata modificata dopo il controllo"));
    EXPECT_FALSE(createEnabled());
    EXPECT_FALSE(QFile::exists(folder.file(ProposedName)));
}

TEST_F(InvoiceRunTest, TheFileIsCancelledReplacedOrRefusedWithoutAPartialFile)
{
    show(CompleteInvoice());
    checkData();
    ASSERT_TRUE(createEnabled());
    const int boxes = static_cast<int>(fake.boxes.size());

    // Cancelled: nothing written, nothing said.
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(QDir(folder.path()).entryList({"*.xml"}, QDir::Files), QStringList());
    EXPECT_EQ(text("lblNumVoce"), "1");

    // Replacing an older file.
    const QString path = folder.file(ProposedName);
    WriteBytes(path, "an older file, longer than nothing");
    fake.fileAnswers.push_back(path);
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(SchemaErrors(ReadBytes(path)), "");
    EXPECT_EQ(static_cast<int>(fake.boxes.size()), boxes);

    // A folder that takes no file: an error naming the file, the file there intact.
    ASSERT_TRUE(QDir(folder.path()).mkdir("sent"));
    const QString locked = folder.file("sent/" + ProposedName);
    WriteBytes(locked, "sent yesterday");
    ReadOnlyFolder readOnly(folder.file("sent"));
    if (!readOnly.active()) GTEST_SKIP() << "the folder still takes files";
    fake.fileAnswers.push_back(locked);
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.lastBoxText().contains(locked));
    EXPECT_EQ(ReadBytes(locked), "sent yesterday");
    EXPECT_TRUE(createEnabled());
}

// A file of the program folder that takes no writes while the test runs: by its rights, or, for
// the superuser whom rights do not stop, by the immutable attribute.
class UnwritableFile
{
public:
    explicit UnwritableFile(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner);
        if (!takesWrites()) return;
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    ~UnwritableFile()
    {
        if (m_immutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool active() const { return !takesWrites(); }

private:
    bool takesWrites() const
    {
        QFile probe(m_path);
        return probe.open(QIODevice::ReadWrite);
    }
    QString m_path;
    bool m_immutable = false;
};

// Both programs show the same new invoice (New proposed both the same number) and have checked
// it. The file one of them writes takes the name; the other's is given another, the name
// typed is refused, and its invoice stored with that number would take the other's file.
TEST_F(InvoiceRunTest, TwoWorkstationsNeverGiveOneSendNumberToTwoNewInvoices)
{
    show(CompleteInvoice());
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    ASSERT_EQ(text("txtProgressivo"), "00017");
    ASSERT_TRUE(QDir(folder.path()).mkdir("other"));
    const QString theirs = folder.file("other/" + ProposedName);
    OtherWorkstation other([&] {
        fake.fileAnswers = {theirs};
        Click(*editor, "btnCreaXML");
        return text("txtProgressivo");
    });
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.report(), "00017");
    ASSERT_TRUE(QFile::exists(theirs));

    fake.fileAnswers = {folder.file("mine.xml")};
    Click(*editor, "btnCreaXML");
    const QString mine = text("txtProgressivo");
    EXPECT_NE(mine.toUpper(), "00017");
    ASSERT_FALSE(fake.saveRequests.empty());
    EXPECT_EQ(fake.saveRequests.back().suggestedPath, folder.file("IT01234560157_" + mine + ".xml"));
    EXPECT_TRUE(ElementLines(ReadBytes(folder.file("mine.xml")))
                    .contains("FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio=" + mine));
    const WrittenSendNumbers names = ReadWrittenSendNumbers(WrittenNamesPath());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].sendNumber, "00017");
    EXPECT_EQ(names[1].sendNumber, mine);

    Type(part("txtProgressivo"), "00017");
    Click(*editor, "btnControlloDati");
    EXPECT_EQ(
        fake.lastBoxText(),
        "Attenzione: il Progressivo invio 00017 è già il nome del file XML creato per un'altra fattura, n. "
        "00017 del 05/03/2021, che non è in archivio.\n\r\n\rIndicare un altro Progressivo invio.");
    EXPECT_FALSE(createEnabled());

    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), ReservedNumberText(names[0]));
    EXPECT_EQ(InvoiceFile().count(), 0);
}

// One program writes the file of the stored invoice while the other, which reserved its name,
// cancels its dialog: the name stays. A program's own reservation for a new invoice, under which
// nothing was written, is given back.
TEST_F(InvoiceRunTest, ACancelGivesBackOnlyTheProgramsOwnReservationOfANewInvoice)
{
    InvoiceFile().append(CompleteInvoice().toRecord().bytes());
    ASSERT_TRUE(editor->LoadInvoice(1));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    const QString theirs = folder.file("theirs.xml");
    OtherWorkstation other([&] {
        fake.fileAnswers = {theirs};
        Click(*editor, "btnCreaXML");
        return text("txtProgressivo");
    });
    ASSERT_TRUE(other.started());
    std::optional<QString> written;
    fake.whileSaveDialogOpen = [&] { written = other.report(); };
    Click(*editor, "btnCreaXML");
    ASSERT_EQ(written, "00017");
    ASSERT_TRUE(QFile::exists(theirs));
    const WrittenSendNumbers stored = {{1, "00017", "00017", "05/03/2021"}};
    EXPECT_EQ(ReadWrittenSendNumbers(WrittenNamesPath()), stored);

    Click(*editor, "cmdNuovo");
    InvoiceModel fresh = CompleteInvoice();
    fresh.setText("Numero", "00018");
    show(fresh);
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    fake.fileAnswers.clear();
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(ReadWrittenSendNumbers(WrittenNamesPath()), stored);
}

// The program saving an invoice over and over, renumbering it, is killed at any point: the record
// and the names of its files hold together, and the invoice keeps the name of its file.
TEST_F(InvoiceRunTest, ASaveKilledAtAnyPointLeavesTheInvoiceTheNameOfItsFile)
{
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    ASSERT_EQ(text("txtProgressivo"), "00001");
    fake.fileAnswers = {folder.file("first.xml")};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(folder.file("first.xml")));

    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        ASSERT_TRUE(editor->LoadInvoice(1)); // the card as stored, so that the save is not another's
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            for (int save = 1;; ++save) {
                editor->setText("txtNumero", save % 2 ? "00007" : "00001");
                Click(*editor, "cmdSalva");
                if (save == 1 && ::write(ready[1], "1", 1) != 1) ::_exit(2);
            }
        }
        ::close(ready[1]);
        char sign = 0;
        const bool started = child > 0 && ::read(ready[0], &sign, 1) == 1;
        ::close(ready[0]);
        // A save takes some tens of milliseconds: the kills fall over its every step.
        if (started) std::this_thread::sleep_for(std::chrono::milliseconds(8 * kill));
        if (child > 0) ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);

        ASSERT_TRUE(editor->LoadInvoice(1));
        const std::vector<ArchivedInvoiceNumber> archive = ReadArchivedInvoiceNumbers(InvoiceFilePath());
        ASSERT_EQ(archive.size(), 1u);
        EXPECT_EQ(ProposedSendNumber(archive, archive[0].number, archive[0].year,
                                     ReadWrittenSendNumbers(WrittenNamesPath()), 1),
                  "00001")
            << archive[0].number.toStdString();
    }
}

// A names file that takes no writes: a Save that would move a name is refused before the record
// is written, and the file of an invoice whose name is remembered is written again all the same.
TEST_F(InvoiceRunTest, ANamesFileThatTakesNoWritesRefusesOnlyWhatWouldChangeIt)
{
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    const QString file = folder.file("IT01234560157_00001.xml");
    fake.fileAnswers = {file};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(file));
    const QByteArray record = ReadBytes(InvoiceFilePath());
    UnwritableFile unwritable(WrittenNamesPath());
    if (!unwritable.active()) GTEST_SKIP() << "the names file still takes writes";

    editor->setText("txtNumero", "00003");
    fake.boxes.clear();
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.lastBoxText().startsWith("Attenzione: impossibile aggiornare il file "
                                              "\"Progressivi_Invio.txt\" dei nomi dei file XML già creati"))
        << fake.lastBoxText().toStdString();
    EXPECT_FALSE(fake.lastBoxText().contains(folder.path()));
    EXPECT_EQ(ReadBytes(InvoiceFilePath()), record);

    ASSERT_TRUE(editor->LoadInvoice(1));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    ASSERT_EQ(text("txtProgressivo"), "00001");
    QFile::remove(file);
    fake.boxes.clear();
    fake.fileAnswers = {file};
    Click(*editor, "btnCreaXML");
    EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

// A names file lost while names were written, or not the program's: the check stops, told in
// Italian with the true reason and no path, no send number is proposed, and the file stays.
TEST_F(InvoiceRunTest, ANamesFileLostOrNotTheProgramsIsToldAndNothingIsProposedWithoutIt)
{
    struct Case
    {
        const char* what;
        std::optional<QByteArray> bytes; // nothing: no file
        bool marked;                     // the settings count names given
        bool link;                       // a link that leads nowhere
        const char* reason;
    };
    const QString lost = "il programma ha già dato 3 nomi a file XML creati (l'ultimo è 00003). Rimettere il "
                         "file da una copia di sicurezza";
    const Case cases[] = {
        {"missing while names were given", std::nullopt, true, false, "Il file manca, ma "},
        {"empty while names were given", QByteArray(), true, false, "Il file è vuoto, ma "},
        {"a link that leads nowhere", std::nullopt, false, true, "collegamento che non porta a nessun file"},
        {"not a list of names", QByteArray("not a list of names"), false, false, "Il file non è nel formato"},
        {"markup", QByteArray("1;<b>1</b>;00001;05%2F03%2F2021\r\n"), false, false,
         "Il file non è nel formato"},
        {"a line feed", QByteArray("1;AB%0A12;00001;05%2F03%2F2021\r\n"), false, false,
         "Il file non è nel formato"},
        {"a right-to-left override", QByteArray("1;%E2%80%AE0001;00001;05%2F03%2F2021\r\n"), false, false,
         "Il file non è nel formato"},
    };
    const QString names = WrittenNamesPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(names);
        IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCountKey,
                       c.marked ? "3" : "0");
        IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkLastKey,
                       c.marked ? "00003" : "");
        if (c.bytes) WriteBytes(names, *c.bytes);
        if (c.link) {
            ASSERT_TRUE(QFile::link(folder.file("nowhere/names.txt"), names));
        }
        show(CompleteInvoice());
        checkData();
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
        const QString told = fake.lastBoxText();
        EXPECT_TRUE(
            told.startsWith("Attenzione: impossibile leggere il file \"Progressivi_Invio.txt\" dei nomi dei "
                            "file XML già creati, che tiene a ogni fattura il nome del suo file.\n\r\n\r"))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
        if (c.marked) {
            EXPECT_TRUE(told.contains(lost)) << told.toStdString();
        }
        EXPECT_FALSE(told.contains(folder.path())) << told.toStdString();
        for (const char* english : {"cannot", " it ", "file system", "No such"})
            EXPECT_FALSE(told.contains(QString::fromLatin1(english))) << told.toStdString();
        EXPECT_EQ(text("txtProgressivo"), "");
        EXPECT_FALSE(createEnabled());
        if (c.bytes) {
            EXPECT_EQ(ReadBytes(names), *c.bytes);
        }
        EXPECT_EQ(QFileInfo(names).isSymLink(), c.link);
        if (!c.bytes && !c.link) {
            EXPECT_FALSE(QFile::exists(names));
        }
    }
}

} // namespace
