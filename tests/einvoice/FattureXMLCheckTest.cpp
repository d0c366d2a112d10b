#include "AgencyArithmetic.h"
#include "SchemaCheck.h"
#include "XmlFixtures.h"

#include <einvoice/DataCheck.h>
#include <einvoice/FattureXML.h>
#include <einvoice/FattureXMLModel.h>
#include <einvoice/InvoiceRecord.h>
#include <einvoice/InvoiceXml.h>
#include <einvoice/NaturaCodes.h>
#include <einvoice/WrittenNames.h>
#include <einvoice/XmlOutput.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/HeldOpens.h>
#include <support/OtherWorkstation.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <common/DocumentNumbers.h>
#include <common/HeldFile.h>
#include <common/IniFile.h>
#include <common/VatRates.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const QString ProposedName = QStringLiteral("IT01234560157_00017.xml");
const QString PassedText =
    QStringLiteral("Controllo dati completato con successo.\n\r\n\rE' ora possibile creare il file XML.");

// The record of an invoice as the program stores it once its data were checked: its amounts
// computed and its delivery code set, so that the card shows it as stored after a check.
QByteArray StoredAsChecked(const InvoiceModel& model)
{
    auto checked = RunDataCheck(model, TestRates(), QDate(2026, 12, 12));
    if (const auto* failure = std::get_if<CheckFailure>(&checked)) {
        ADD_FAILURE() << failure->message.toStdString();
        return model.toRecord().bytes();
    }
    return std::get<CheckedInvoice>(checked).model.toRecord().bytes();
}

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
    // A new invoice begun with "Nuovo": `model` takes the number and date the program proposes.
    void beginNew(InvoiceModel& model) const
    {
        Click(*editor, "cmdNuovo");
        model.setText("Numero", text("txtNumero"));
        model.setText("Data", text("txtData"));
    }
    // No invoice stored and no file written, as at the first start.
    void startAfresh() const
    {
        QFile::remove(InvoiceFilePath());
        QFile::remove(WrittenNamesPath());
        IniFile::update(InvoiceSettingsFilePath(), [](IniFile& ini) {
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCountKey, "0");
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, "");
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCounterKey, "");
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkFileCountKey, "");
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkFileLastKey, "");
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkForeignKey, "");
            return true;
        });
    }
    void removeXmlFiles() const
    {
        for (const QString& name : QDir(folder.path()).entryList({"*.xml"}, QDir::Files))
            QFile::remove(folder.file(name));
    }
    // No invoice, no name given and no XML file: the folder as a new user's.
    void startWithNoFiles() const
    {
        startAfresh();
        removeXmlFiles();
    }
    // `model` stored as its check leaves it, then shown in the editor.
    [[nodiscard]] bool storeAndShow(const InvoiceModel& model) const
    {
        InvoiceFile().append(StoredAsChecked(model));
        return editor->LoadInvoice(InvoiceFile().count());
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
    // The complete invoice stored `count` times, numbered 00001, 00002, ..., as checked.
    static void storeNumbered(int count)
    {
        for (int n = 1; n <= count; ++n) {
            InvoiceModel model = CompleteInvoice();
            model.setText("Numero", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
            InvoiceFile().append(StoredAsChecked(model));
        }
    }
    // The file of the stored invoice at `position`, checked and written as `name` in the folder.
    void writeFileOf(int position, const QString& name)
    {
        ASSERT_TRUE(editor->LoadInvoice(position));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        fake.fileAnswers = {folder.file(name)};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(folder.file(name))) << fake.lastBoxText().toStdString();
    }
    QString mark(const QString& key) const
    {
        return IniFile::read(InvoiceSettingsFilePath(), WrittenNamesMarkSection, key);
    }
    // The complete invoice stored as number 00001, loaded and checked.
    void storedInvoiceChecked() const
    {
        InvoiceModel model = CompleteInvoice();
        model.setText("Numero", "00001");
        ASSERT_TRUE(storeAndShow(model));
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

    // The new invoice is stored first, on the user's yes.
    fake.fileAnswers.push_back(folder.file(ProposedName));
    fake.yesNoAnswers = {true};
    Click(*editor, "btnCreaXML");
    ASSERT_EQ(fake.questions.size(), 1);
    EXPECT_EQ(InvoiceFile().count(), 1);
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
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended); // no box after the file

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
        // one unit less its discount would lose a cent in its 15 characters
        {true, "1,00", "9999999999999,9", "10,00", "22,00", "Imponibile della linea 12", "txtPrezzoUni12"},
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

// An amount one decimal too long for its field is stored rounded within a cent: the file written
// from the same check carries it as the archive holds it, for the invoice saved by the yes at
// "Crea file XML" as for one saved before its check.
TEST_F(InvoiceRunTest, TheFileCarriesTheAmountsAsTheArchiveHoldsThem)
{
    for (const bool savedFirst : {false, true}) {
        SCOPED_TRACE(savedFirst ? "saved before its check" : "saved by the yes at Crea file XML");
        startWithNoFiles();
        InvoiceModel model = CompleteInvoice();
        beginNew(model);
        // 2 x 7617283882,0614 = 15234567764,1228, one decimal more than the 15 characters keep.
        model.row(1).text(RowColumn::PrezzoUni) = "7617283882,0614";
        show(model);
        if (savedFirst) Click(*editor, "cmdSalva");
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        ASSERT_EQ(text("txtImponibile01"), "15234567764,1228");
        fake.yesNoAnswers = {true};
        fake.fileAnswers = {folder.file(ProposedName)};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(folder.file(ProposedName))) << fake.lastBoxText().toStdString();
        const Record stored(InvoiceLayout(), InvoiceFile().read(1));
        ASSERT_EQ(stored.text("Imponibile01"), "15234567764,123");
        const QByteArray file = ReadBytes(folder.file(ProposedName));
        EXPECT_TRUE(ElementLines(file).contains("FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/"
                                                "PrezzoTotale=15234567764.123"));
        EXPECT_EQ(SchemaErrors(file), "");
        EXPECT_EQ(ArithmeticProblems(file), QStringList());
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
        InvoiceFile().append(StoredAsChecked(model));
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
        InvoiceFile().append(StoredAsChecked(earlier));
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
        fake.yesNoAnswers = {true}; // stored first
        Click(*editor, "btnCreaXML");
        if (c.typed) {
            EXPECT_EQ(
                fake.lastBoxText(),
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
            EXPECT_EQ(InvoiceInXml(written),
                      (InvoiceInFile{"FT001", "2026-03-05", "Bianchi Impianti snc", "352.85"}));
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
            InvoiceFile().append(StoredAsChecked(model));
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

    // Cancelled: nothing written, nothing said but the store of the new invoice.
    fake.yesNoAnswers = {true};
    Click(*editor, "btnCreaXML");
    ASSERT_EQ(fake.lastBoxText(), CardTexts::Appended);
    const int boxes = static_cast<int>(fake.boxes.size());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.xml"}, QDir::Files), QStringList());
    EXPECT_EQ(text("lblNumVoce"), "1");

    // Replacing an older copy of its own file, longer than the file written: the file at its name
    // holds this invoice, so it is its own (any other file there proves the name given).
    const QString path = folder.file(ProposedName);
    fake.fileAnswers.push_back(path);
    Click(*editor, "btnCreaXML");
    const QByteArray own = ReadBytes(path);
    EXPECT_EQ(SchemaErrors(own), "");
    WriteBytes(path, own + "<!-- an older copy, longer than the file written -->");
    fake.fileAnswers.push_back(path);
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(ReadBytes(path), own);
    EXPECT_EQ(static_cast<int>(fake.boxes.size()), boxes);

    // A folder that takes no file: an error naming the file, the file there (its own, sent
    // yesterday) intact.
    ASSERT_TRUE(QDir(folder.path()).mkdir("sent"));
    const QString locked = folder.file("sent/" + ProposedName);
    const QByteArray sentYesterday = own + "<!-- sent yesterday -->";
    WriteBytes(locked, sentYesterday);
    ReadOnlyFolder readOnly(folder.file("sent"));
    if (!readOnly.active()) GTEST_SKIP() << "the folder still takes files";
    fake.fileAnswers.push_back(locked);
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.lastBoxText().contains(locked));
    EXPECT_EQ(ReadBytes(locked), sentYesterday);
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

// The names remembered, as the program reads them.
WrittenSendNumbers RememberedNames()
{
    return ReadKnownSendNumbers(WrittenNamesPath()).written;
}

// Every XML file under `folder`, by the send number it was written with.
struct WrittenFile
{
    QString path;
    QString sendNumber;
    InvoiceInFile invoice;
    QString tag; // the first row's description: a test may give each invoice its own
};
std::vector<WrittenFile> XmlFilesIn(const QString& folder)
{
    std::vector<WrittenFile> files;
    QDirIterator found(folder, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        const QByteArray bytes = ReadBytes(path);
        const QString description =
            QStringLiteral("FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/Descrizione=");
        QString tag;
        for (const QString& line : ElementLines(bytes))
            if (line.startsWith(description)) {
                tag = line.mid(description.size());
                break;
            }
        files.push_back({path, SendNumberInXml(bytes), InvoiceInXml(bytes).value_or(InvoiceInFile{}), tag});
    }
    return files;
}

// No send number on two files of different invoices: two files of one name have one number and
// date, and one tag.
void ExpectOneInvoiceASendNumber(const std::vector<WrittenFile>& files)
{
    QHash<QString, const WrittenFile*> byName;
    for (const WrittenFile& file : files) {
        const QString name = file.sendNumber.toUpper();
        if (const WrittenFile* first = byName.value(name)) {
            EXPECT_EQ(first->invoice, file.invoice) << name.toStdString() << " names two invoices' files";
            EXPECT_EQ(first->tag, file.tag) << name.toStdString() << " names the files of "
                                            << first->tag.toStdString() << " and " << file.tag.toStdString();
        }
        byName.insert(name, &file);
    }
}

// Three invoices written into one folder, then the first shown again: each file there is its
// invoice's, so no name is found on them and the first keeps its name. Its own file is replaced as
// the dialog asks of any file; where it no longer holds the invoice as stored (the buyer changed
// since), the question names what it holds, and Enter keeps it.
TEST_F(InvoiceRunTest, FilesWrittenIntoOneFolderKeepTheirNamesAndAnOwnFileChangedSinceIsAskedFor)
{
    struct Case
    {
        const char* what;
        const char* buyer; // the buyer saved after the file, else none
        FakePlatform::Reply reply;
        bool replaced;
    };
    const Case cases[] = {
        {"as written", nullptr, FakePlatform::PressEnter, true},
        {"another buyer since, Enter", "Bianchi Impianti srl", FakePlatform::PressEnter, false},
        {"another buyer since, yes", "Bianchi Impianti srl", true, true},
    };
    const auto sentFile = [this](int n) {
        return folder.file("inviate/" + ProposedXmlFileName("01234560157", QStringLiteral("0000%1").arg(n)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNoFiles();
        QDir(folder.file("inviate")).removeRecursively();
        ASSERT_TRUE(QDir(folder.path()).mkpath("inviate"));
        storeNumbered(3);
        for (int n = 1; n <= 3; ++n)
            ASSERT_NO_FATAL_FAILURE(writeFileOf(n, "inviate/" + QFileInfo(sentFile(n)).fileName()));
        WrittenSendNumbers expected;
        for (int n = 1; n <= 3; ++n)
            expected.push_back(
                {n, QStringLiteral("0000%1").arg(n), QStringLiteral("0000%1").arg(n), "05/03/2021"});
        EXPECT_EQ(RememberedNames(), expected);

        ASSERT_TRUE(editor->LoadInvoice(1));
        if (c.buyer) {
            editor->setText("txtDenominazioneCliente", c.buyer);
            Click(*editor, "cmdSalva");
            ASSERT_TRUE(editor->editor().showsLoadedRecord());
        }
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_EQ(text("txtProgressivo"), "00001");
        const QByteArray before = ReadBytes(sentFile(1));
        fake.boxes.clear();
        fake.questions.clear();
        fake.yesNoAnswers = {c.reply};
        fake.fileAnswers = {sentFile(1)};
        Click(*editor, "btnCreaXML");
        EXPECT_EQ(fake.saveRequests.back().suggestedPath, sentFile(1));
        EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        if (c.buyer)
            EXPECT_EQ(
                fake.questions,
                QStringList{
                    "Attenzione: il file \"IT01234560157_00001.xml\" porta il Progressivo invio 00001, "
                    "che il programma ha dato al file XML di questa fattura, ma contiene la fattura n. "
                    "00001 del 05/03/2021 di Bianchi Impianti snc, totale 352,85 €, non quella mostrata "
                    "così come è salvata.\n\r\n\rSostituirlo con il file della fattura mostrata?"});
        else
            EXPECT_TRUE(fake.questions.empty()) << fake.questions.join(" | ").toStdString();
        const QByteArray after = ReadBytes(sentFile(1));
        EXPECT_EQ(SendNumberInXml(after), "00001");
        EXPECT_EQ(InvoiceInXml(after)->buyer, c.replaced && c.buyer ? c.buyer : "Bianchi Impianti snc");
        if (!c.replaced) EXPECT_EQ(after, before);

        // No name was found on the files of the folder: every invoice keeps its own.
        EXPECT_EQ(RememberedNames(), expected);
        for (int n = 2; n <= 3; ++n) {
            ASSERT_TRUE(editor->LoadInvoice(n));
            checkData();
            EXPECT_EQ(text("txtProgressivo"), QStringLiteral("0000%1").arg(n));
        }
        ExpectOneInvoiceASendNumber(XmlFilesIn(folder.file("inviate")));
    }
    QDir(folder.file("inviate")).removeRecursively();
}

// "Crea file XML" writes the invoice as the archive holds it. A new invoice, or one with changes
// not saved, is saved first on the user's yes; no writes nothing, and a new invoice is then no
// different from one never checked: New proposes its number again.
TEST_F(InvoiceRunTest, AnInvoiceNotStoredAsShownIsSavedBeforeItsFileOrNothingIsWritten)
{
    struct Case
    {
        const char* what;
        bool stored; // a stored invoice with a change, else a new one
        FakePlatform::Reply reply;
        bool written;
    };
    const Case cases[] = {
        {"a new invoice, no", false, false, false},
        {"a new invoice, Enter", false, FakePlatform::PressEnter, true},
        {"a changed invoice, Enter", true, FakePlatform::PressEnter, false},
        {"a changed invoice, yes", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNoFiles();
        InvoiceModel model = CompleteInvoice();
        if (c.stored) {
            ASSERT_TRUE(storeAndShow(model));
            model.row(1).text(RowColumn::DescBene) = "Revisione impianto e collaudo";
        } else {
            Click(*editor, "cmdNuovo");
        }
        show(model);
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        const QString file = folder.file(ProposedName);
        fake.fileAnswers = {file};
        fake.yesNoAnswers = {c.reply};
        fake.questions.clear();
        Click(*editor, "btnCreaXML");
        ASSERT_EQ(fake.questions.size(), 1);
        EXPECT_TRUE(fake.questions[0].contains(c.stored ? "modifiche non salvate" : "non è ancora salvata"));
        EXPECT_EQ(QFile::exists(file), c.written);
        ASSERT_EQ(InvoiceFile().count(), 1 - (!c.stored && !c.written));
        if (c.written) {
            // The file is the stored record's, its name remembered at its position.
            const InvoiceModel stored =
                InvoiceModel::fromRecord(Record(InvoiceLayout(), InvoiceFile().read(1)));
            EXPECT_EQ(stored.row(1).trimmed(RowColumn::DescBene), model.row(1).trimmed(RowColumn::DescBene));
            EXPECT_TRUE(ElementLines(ReadBytes(file))
                            .contains("FatturaElettronicaBody/DatiBeniServizi/DettaglioLinee/Descrizione=" +
                                      model.row(1).trimmed(RowColumn::DescBene)));
            EXPECT_EQ(RememberedNames(), WrittenSendNumbers({{1, "00017", "00017", "05/03/2021"}}));
            EXPECT_EQ(editor->editor().position(), "1");
        } else {
            EXPECT_FALSE(QFile::exists(WrittenNamesPath()));
            EXPECT_TRUE(fake.saveRequests.empty() || fake.saveRequests.back().suggestedPath != file);
        }
        if (!c.stored && !c.written) {
            // Nothing was reserved: New proposes the first number again, and the invoice is stored
            // under it.
            Click(*editor, "cmdNuovo");
            EXPECT_EQ(text("txtNumero"), "00001");
        }
        fake.saveRequests.clear();
    }
}

// Two programs show a new invoice under the number New proposed both, check it and create its
// file: one stores 00001 and writes its file, the other's Save takes the next number and writes
// nothing until the invoice is checked again. Two invoices, two numbers, two names; none is left
// that cannot be stored.
TEST_F(InvoiceRunTest, TwoProgramsWritingTheFilesOfOneNewNumberStoreTwoInvoicesUnderTwoNames)
{
    const auto newInvoice = [this] {
        InvoiceModel model = CompleteInvoice();
        beginNew(model);
        show(model);
        checkData();
    };
    newInvoice();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    ASSERT_EQ(text("txtNumero"), "00001");
    ASSERT_TRUE(QDir(folder.path()).mkdir("other"));
    OtherWorkstation other([&] {
        fake.yesNoAnswers = {true};
        fake.fileAnswers = {folder.file("other/theirs.xml")};
        Click(*editor, "btnCreaXML");
        return text("txtProgressivo");
    });
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.report(), "00001");

    fake.yesNoAnswers = {true};
    fake.fileAnswers = {folder.file("mine.xml")};
    Click(*editor, "btnCreaXML");
    EXPECT_FALSE(QFile::exists(folder.file("mine.xml")));
    EXPECT_TRUE(
        fake.lastBoxText().startsWith("Attenzione: la fattura è stata salvata in archivio, ma non così"))
        << fake.lastBoxText().toStdString();
    EXPECT_FALSE(createEnabled());
    EXPECT_EQ(text("txtNumero"), "00002");
    ASSERT_EQ(InvoiceFile().count(), 2);

    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    fake.fileAnswers = {folder.file("mine.xml")};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(folder.file("mine.xml")));
    const std::vector<WrittenFile> files = XmlFilesIn(folder.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0].sendNumber, files[1].sendNumber);
    EXPECT_NE(files[0].invoice, files[1].invoice);
    EXPECT_EQ(RememberedNames().size(), 2u);
}

// Names were given to written files, and the file that remembers them is gone: from the next read
// on, the program's own counter names the files ("0A000", "0A001", ...).
void LoseWrittenNames()
{
    QFile::remove(WrittenNamesPath());
    IniFile::update(InvoiceSettingsFilePath(), [](IniFile& ini) {
        ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCountKey, "1");
        ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, "00009");
        return true;
    });
}

// No box told the user to type another send number.
void ExpectNeverToldToTypeASendNumber(const FakePlatform& fake)
{
    for (const FakePlatform::ShownBox& box : fake.boxes)
        EXPECT_FALSE(box.text.contains("Indicare un altro Progressivo invio")) << box.text.toStdString();
}

// The send number the program proposed stays its own through a Save in section 05, whether the
// toolbar's or the yes to saving first at "Crea file XML": once another program has given its file
// the counter name both proposed, the check and the file take the next one, untold to type another.
TEST_F(InvoiceRunTest, TheProgramsOwnSendNumberFollowsTheNamesWhateverSaveDid)
{
    struct Case
    {
        const char* what;
        bool stored;       // a stored invoice changed, else a new one
        bool saveAtCreate; // saved by the yes at "Crea file XML", else by Save before the check
    };
    const Case cases[] = {
        {"a new invoice saved", false, false},
        {"a stored invoice changed and saved", true, false},
        {"a new invoice saved by the yes at Crea file XML", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNoFiles();
        storeNumbered(2);
        LoseWrittenNames();
        InvoiceModel model = CompleteInvoice();
        if (c.stored) {
            ASSERT_TRUE(editor->LoadInvoice(1));
            model.setText("Numero", "00001");
            model.row(1).text(RowColumn::DescBene) = "Revisione impianto e collaudo";
        } else {
            beginNew(model);
        }
        show(model);
        editor->btnSezioneBluClick(5);
        ASSERT_EQ(text("txtProgressivo"), "0A000");
        if (c.saveAtCreate) {
            Click(*editor, "btnControlloDati");
            ASSERT_EQ(fake.lastBoxText(), PassedText);
        } else {
            Click(*editor, "cmdSalva");
            ASSERT_TRUE(editor->editor().showsLoadedRecord());
        }
        // Another program writes invoice 00002's file under the name both proposed.
        AddWrittenSendNumber(WrittenNamesPath(), {2, "0A000", "00002", "05/03/2021"});
        if (!c.saveAtCreate) {
            Click(*editor, "btnControlloDati");
            ASSERT_EQ(fake.lastBoxText(), PassedText);
            EXPECT_EQ(text("txtProgressivo"), "0A001");
        }
        fake.questions.clear();
        fake.yesNoAnswers = {true};
        fake.fileAnswers = {folder.file("mine.xml")};
        Click(*editor, "btnCreaXML");
        EXPECT_EQ(fake.questions.size(), c.saveAtCreate ? 1 : 0);
        ASSERT_TRUE(QFile::exists(folder.file("mine.xml")));
        EXPECT_EQ(SendNumberInXml(ReadBytes(folder.file("mine.xml"))), "0A001");
        EXPECT_EQ(text("txtProgressivo"), "0A001");
        ExpectNeverToldToTypeASendNumber(fake);
        fake.yesNoAnswers.clear();
        fake.boxes.clear();
    }
}

// Two programs propose one counter name to two stored invoices, and the other writes its file
// while this one's save dialog is open: this one writes nothing, shows the next name and says that
// "Crea file XML" pressed again gives it; pressed again, it does.
TEST_F(InvoiceRunTest, ACounterNameGivenWhileTheFileIsWrittenGivesWayToTheNextOne)
{
    storeNumbered(2);
    LoseWrittenNames();
    ASSERT_TRUE(editor->LoadInvoice(1));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    ASSERT_EQ(text("txtProgressivo"), "0A000");
    OtherWorkstation other([&] {
        editor->LoadInvoice(2);
        checkData();
        fake.fileAnswers = {folder.file("theirs.xml")};
        Click(*editor, "btnCreaXML");
        return text("txtProgressivo");
    });
    ASSERT_TRUE(other.started());
    std::optional<QString> theirs;
    fake.whileSaveDialogOpen = [&] { theirs = other.report(); };
    const QString mine = folder.file("mine.xml");
    fake.fileAnswers = {mine};
    Click(*editor, "btnCreaXML");
    fake.whileSaveDialogOpen = {};
    ASSERT_EQ(theirs, "0A000");
    ASSERT_TRUE(QFile::exists(folder.file("theirs.xml")));
    EXPECT_FALSE(QFile::exists(mine));
    const QString told = fake.lastBoxText();
    EXPECT_TRUE(told.contains("0A000") && told.contains("0A001") &&
                told.contains("premere di nuovo \"Crea file XML\""))
        << told.toStdString();
    EXPECT_EQ(text("txtProgressivo"), "0A001");
    EXPECT_TRUE(createEnabled());

    fake.fileAnswers = {mine};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(mine));
    EXPECT_EQ(SendNumberInXml(ReadBytes(mine)), "0A001");
    EXPECT_EQ(RememberedNames(),
              WrittenSendNumbers({{2, "0A000", "00002", "05/03/2021"}, {1, "0A001", "00001", "05/03/2021"}}));
    ExpectNeverToldToTypeASendNumber(fake);
    ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
}

// The data check completes the recipient code of delivery by PEC. An invoice saved before its first
// check is stored so completed: the check changes nothing of it, and "Crea file XML" asks nothing,
// so Enter in the order Salva, Controlla, Crea gives the file.
TEST_F(InvoiceRunTest, APecInvoiceSavedBeforeItsCheckIsWrittenWithoutAQuestion)
{
    struct Case
    {
        const char* what;
        bool stored; // a stored invoice delivered by code, turned to PEC; else a new one
    };
    const Case cases[] = {{"a new invoice", false}, {"a stored invoice turned from code to PEC", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNoFiles();
        InvoiceModel model = CompleteInvoice();
        if (c.stored) {
            model.setChoice(InvoiceChoice::DeliverByCode, true);
            model.setChoice(InvoiceChoice::DeliverByPec, false);
            model.setText("CodiceDest", "ABC1234");
            ASSERT_TRUE(storeAndShow(model));
            part<QCheckBox>("chkPecDest")->click();
            ASSERT_FALSE(part<QCheckBox>("chkCodiceDest")->isChecked());
        } else {
            beginNew(model);
            show(model);
        }
        Click(*editor, "cmdSalva");
        ASSERT_TRUE(editor->editor().showsLoadedRecord());
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_EQ(text("txtCodiceDest"), "0000000");
        fake.questions.clear();
        fake.yesNoAnswers = {FakePlatform::PressEnter};
        const QString file = folder.file("pec.xml");
        fake.fileAnswers = {file};
        Click(*editor, "btnCreaXML");
        EXPECT_TRUE(fake.questions.isEmpty()) << fake.questions.join("|").toStdString();
        EXPECT_TRUE(QFile::exists(file));
        fake.yesNoAnswers.clear();
    }
}

// While this program's save dialog is open, another program saves the invoice renumbered, or is
// killed: the file is written only of the invoice as the archive holds it when it is written.
TEST_F(InvoiceRunTest, TheFileAndItsNameAreWrittenInOneHoldWithTheRecordTheyShow)
{
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    ASSERT_EQ(text("txtProgressivo"), "00001");
    // Another program renumbers the invoice while the dialog is open.
    OtherWorkstation renumbering([&] {
        editor->LoadInvoice(1);
        editor->setText("txtNumero", "00005");
        Click(*editor, "cmdSalva");
        return text("lblPosizione");
    });
    ASSERT_TRUE(renumbering.started());
    std::optional<QString> renumbered;
    fake.whileSaveDialogOpen = [&] { renumbered = renumbering.report(); };
    fake.fileAnswers = {folder.file("first.xml")};
    fake.yesNoAnswers = {true};
    fake.choiceAnswers = {CardTexts::ShowStoredAnswer};
    Click(*editor, "btnCreaXML");
    fake.whileSaveDialogOpen = {};
    ASSERT_EQ(renumbered, "1");
    EXPECT_FALSE(QFile::exists(folder.file("first.xml")));
    EXPECT_TRUE(RememberedNames().empty());
    ASSERT_FALSE(fake.questions.isEmpty());
    // Save's question on a card changed in the archive: the invoice there has another number.
    EXPECT_TRUE(fake.questions.back().contains("ha un altro numero (00005)"))
        << fake.questions.back().toStdString();
    // It showed the invoice as stored: its file is written under its own number's name.
    EXPECT_EQ(text("txtNumero"), "00005");
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    EXPECT_EQ(text("txtProgressivo"), "00005");
    fake.fileAnswers = {folder.file("first.xml")};
    Click(*editor, "btnCreaXML");
    EXPECT_TRUE(QFile::exists(folder.file("first.xml")));
    EXPECT_EQ(RememberedNames(), WrittenSendNumbers({{1, "00005", "00005", "05/03/2021"}}));

    // Renumbered once its file was written, it is another document: its next file has a name of its
    // own, and the first file's name is no other invoice's.
    editor->setText("txtNumero", "00017");
    Click(*editor, "cmdSalva");
    ASSERT_EQ(fake.lastBoxText(), CardTexts::Saved);
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    EXPECT_EQ(text("txtProgressivo"), "00017");
    InvoiceModel other = CompleteInvoice();
    other.setText("Numero", "00005");
    other.setText("Data", "06/03/2021");
    InvoiceFile().append(StoredAsChecked(other));
    ASSERT_TRUE(editor->LoadInvoice(2));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    EXPECT_NE(text("txtProgressivo"), "00005");

    // A program killed while its dialog is open leaves its invoice stored, no name and no file:
    // the file is written later under the name the stored invoice is given.
    InvoiceModel fresh = CompleteInvoice();
    fresh.setText("Numero", "00018");
    const pid_t child = ::fork();
    if (child == 0) {
        Click(*editor, "cmdNuovo");
        show(fresh);
        checkData();
        fake.yesNoAnswers = {true};
        fake.fileAnswers = {folder.file("killed.xml")};
        fake.whileSaveDialogOpen = [] { ::raise(SIGKILL); };
        Click(*editor, "btnCreaXML");
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(InvoiceFile().count(), 3);
    EXPECT_FALSE(QFile::exists(folder.file("killed.xml")));
    EXPECT_EQ(RememberedNames().size(), 1u);
    ASSERT_TRUE(editor->LoadInvoice(3));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    EXPECT_EQ(text("txtProgressivo"), "00018");
    fake.fileAnswers = {folder.file("later.xml")};
    fake.questions.clear();
    Click(*editor, "btnCreaXML");
    EXPECT_TRUE(fake.questions.isEmpty());
    EXPECT_TRUE(QFile::exists(folder.file("later.xml")));
    ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
}

// Storing an invoice never reads the names: a names file that cannot be read, or takes no writes,
// stops no save, new, renumbered or redated. The file of an invoice whose name is remembered is
// written again without writing the names; a name to remember is refused, naming the file.
TEST_F(InvoiceRunTest, StoringNeverDependsOnTheNamesFile)
{
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    const QString file = folder.file("IT01234560157_00001.xml");
    fake.fileAnswers = {file};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(file));
    {
        UnwritableFile unwritable(WrittenNamesPath());
        if (!unwritable.active()) GTEST_SKIP() << "the names file still takes writes";
        for (const auto& [field, value] : {std::pair{"txtNumero", "00003"}, {"txtData", "06/03/2022"}}) {
            editor->setText(field, value);
            Click(*editor, "cmdSalva");
            EXPECT_EQ(fake.lastBoxText(), CardTexts::Saved) << field;
        }
        Click(*editor, "cmdNuovo");
        show(CompleteInvoice());
        Click(*editor, "cmdSalva");
        EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
        EXPECT_EQ(InvoiceFile().count(), 2);

        // Written again under its remembered name: nothing to write in the names.
        ASSERT_TRUE(editor->LoadInvoice(1));
        editor->setText("txtNumero", "00001");
        editor->setText("txtData", "05/03/2021");
        Click(*editor, "cmdSalva");
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        ASSERT_EQ(text("txtProgressivo"), "00001");
        QFile::remove(file);
        fake.boxes.clear();
        fake.fileAnswers = {file};
        Click(*editor, "btnCreaXML");
        EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        EXPECT_TRUE(QFile::exists(file));

        // A name to remember is refused, the file told as protected.
        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        fake.fileAnswers = {folder.file("second.xml")};
        fake.yesNoAnswers = {true}; // stored as checked first
        Click(*editor, "btnCreaXML");
        EXPECT_FALSE(QFile::exists(folder.file("second.xml")));
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
        EXPECT_TRUE(fake.lastBoxText().startsWith("Attenzione: impossibile aggiornare il file "
                                                  "\"Progressivi_Invio.txt\""))
            << fake.lastBoxText().toStdString();
        EXPECT_TRUE(fake.lastBoxText().contains("protetto da scrittura")) << fake.lastBoxText().toStdString();
        EXPECT_FALSE(fake.lastBoxText().contains(folder.path()));
    }
    // A folder under the names' name, or a link that leads nowhere: saves go on all the same.
    QFile::remove(WrittenNamesPath());
    ASSERT_TRUE(QDir(folder.path()).mkdir(WrittenNamesFileName));
    editor->setText("txtNumero", "00009");
    Click(*editor, "cmdSalva");
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Saved);
}

// The settings file that keeps the mark takes no writes: the failure names it, not the names file.
TEST_F(InvoiceRunTest, AMarkThatCannotBeWrittenIsToldAsTheSettingsFile)
{
    startAfresh();
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    UnwritableFile unwritable(InvoiceSettingsFilePath());
    if (!unwritable.active()) GTEST_SKIP() << "the settings file still takes writes";
    fake.fileAnswers = {folder.file("first.xml")};
    Click(*editor, "btnCreaXML");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    const QString told = fake.lastBoxText();
    EXPECT_TRUE(told.contains("\"Fatturazione_Elettronica_B2B.ini\"")) << told.toStdString();
    EXPECT_FALSE(told.contains(WrittenNamesFileName)) << told.toStdString();
    EXPECT_TRUE(told.contains("protetto da scrittura")) << told.toStdString();
}

// The names file lost, emptied, broken or put back older: the user is told once what was found and
// what the program does, and invoicing goes on. From then on a file is named from the program's
// counter, never a name it may have given; a name it can still read stays its invoice's.
TEST_F(InvoiceRunTest, ANamesFileLostEmptiedBrokenOrOlderIsToldOnceAndTheWorkGoesOn)
{
    struct Case
    {
        const char* what;
        std::function<void(const QByteArray& written)> damage;
        const char* found;
        std::set<int> kept; // the invoices whose lines can still be read
    };
    const QString names = WrittenNamesPath();
    const Case cases[] = {
        {"missing",
         [&](const QByteArray&) { QFile::remove(names); },
         "manca, ma il programma ha già dato 3 nomi",
         {}},
        {"emptied",
         [&](const QByteArray&) { WriteBytes(names, ""); },
         "è vuoto, ma il programma ha già dato 3 nomi",
         {}},
        {"a broken line",
         [&](const QByteArray& written) {
             QList<QByteArray> lines = written.split('\n');
             lines[1] = "2;<b>;00002;\r";
             WriteBytes(names, lines.join('\n'));
         },
         "(riga 2)",
         {1, 3}},
        {"not a list of names",
         [&](const QByteArray&) { WriteBytes(names, "not a list of names"); },
         "(riga 1)",
         {}},
        {"an older copy",
         [&](const QByteArray& written) { WriteBytes(names, written.left(written.indexOf('\n') + 1)); },
         "contiene 1 nome, ma il programma ne ha già dati 3 (l'ultimo è 00003)",
         {1}},
        {"another copy without the last name",
         [&](const QByteArray& written) {
             WriteBytes(names, written.left(written.lastIndexOf('\n', written.size() - 2) + 1) +
                                   "4;00009;00009;05%2F03%2F2021\r\n");
         },
         "non contiene l'ultimo nome dato a un file XML creato (00003)",
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A run of its own: the run keeps the names it found on the files of the case before.
        TearDown();
        SetUp();
        startAfresh();
        storeNumbered(4);
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(editor->LoadInvoice(n));
            checkData();
            ASSERT_EQ(fake.lastBoxText(), PassedText);
            // Into one folder, under their names: each file is its invoice's, no name found.
            fake.fileAnswers = {
                folder.file(ProposedXmlFileName("01234560157", QStringLiteral("0000%1").arg(n)))};
            Click(*editor, "btnCreaXML");
        }
        const QByteArray written = ReadBytes(names);
        ASSERT_EQ(ParseWrittenSendNumbers(written).names.size(), 3u);
        ASSERT_EQ(mark(WrittenNamesMarkCountKey), "3");
        c.damage(written);

        // Told once, with what was found and what the program does.
        fake.boxes.clear();
        ASSERT_TRUE(editor->LoadInvoice(4));
        checkData();
        ASSERT_EQ(fake.boxes.size(), 2u) << fake.lastBoxText().toStdString();
        const QString told = fake.boxes[0].text;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.found))) << told.toStdString();
        EXPECT_TRUE(told.contains("Progressivo invio")) << told.toStdString();
        EXPECT_TRUE(told.contains("(0A000, 0A001, ...)")) << told.toStdString();
        EXPECT_FALSE(told.contains(folder.path()));
        EXPECT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_EQ(text("txtProgressivo"), "0A000");
        fake.fileAnswers = {folder.file("4.xml")};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(folder.file("4.xml")));
        EXPECT_EQ(SendNumberInXml(ReadBytes(folder.file("4.xml"))), "0A000");

        // An invoice keeps the name it can still be read to have; the others take the counter's
        // next names, and nothing more is told.
        fake.boxes.clear();
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(editor->LoadInvoice(n));
            checkData();
            EXPECT_EQ(fake.lastBoxText(), PassedText);
            const QString name = text("txtProgressivo");
            if (c.kept.count(n)) {
                EXPECT_EQ(name, QStringLiteral("0000%1").arg(n));
            } else {
                EXPECT_TRUE(CounterIndexOf(name)) << n << " " << name.toStdString();
                EXPECT_NE(name, "0A000");
            }
        }
        EXPECT_EQ(fake.boxes.size(), 3u);
        EXPECT_GE(IniFile::read(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCountKey)
                      .toInt(),
                  3);
        EXPECT_EQ(
            IniFile::read(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCounterKey),
            "1");
        ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
        removeXmlFiles();
    }
}

// What a user's editor leaves in the file, a write killed between the file and the mark, and the
// leftover of a write killed before its rename: none of them is a loss, nothing is told.
TEST_F(InvoiceRunTest, WhatAnEditorOrAKilledWriteLeavesIsReadWithoutAWord)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* count; // the mark's names given
        const char* last;
    };
    const Case cases[] = {
        {"a byte-order mark, line feeds and blank lines", "\xEF\xBB\xBF\n1;00001;00001;05%2F03%2F2021\n\n",
         "1", "00001"},
        {"carriage returns", "1;00001;00001;05%2F03%2F2021\r", "1", "00001"},
        {"the first file ever written, its mark not yet", "1;00001;00001;05%2F03%2F2021\r\n", "", ""},
        {"a name written, its mark not yet",
         "1;00001;00001;05%2F03%2F2021\r\n2;00002;00002;05%2F03%2F2021\r\n", "1", "00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        storeNumbered(3);
        WriteBytes(WrittenNamesPath(), c.bytes);
        const QString leftover = WrittenNamesPath() + ".brindel-tmp-Ab3dE9";
        WriteBytes(leftover, "1;00001;00001;05%2F03%2F2021\r\n2;00007;00007;05%2F03%2F2021\r\n");
        IniFile::update(InvoiceSettingsFilePath(), [&](IniFile& ini) {
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCountKey, c.count);
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkLastKey, c.last);
            ini.setValue(WrittenNamesMarkSection, WrittenNamesMarkCounterKey, "");
            return true;
        });
        ASSERT_TRUE(editor->LoadInvoice(3));
        fake.boxes.clear();
        checkData();
        EXPECT_EQ(fake.boxes.size(), 1u) << fake.lastBoxText().toStdString();
        EXPECT_EQ(text("txtProgressivo"), "00003");
        EXPECT_FALSE(QFile::exists(leftover));
        fake.fileAnswers = {folder.file("3.xml")};
        Click(*editor, "btnCreaXML");
        EXPECT_TRUE(QFile::exists(folder.file("3.xml")));
        // The user's lines stay as they were, the new name after them.
        const QByteArray after = ReadBytes(WrittenNamesPath());
        EXPECT_TRUE(after.startsWith(c.bytes));
        EXPECT_EQ(ParseWrittenSendNumbers(after).names.back(),
                  (WrittenSendNumber{3, "00003", "00003", "05/03/2021"}));
        ASSERT_TRUE(editor->LoadInvoice(1));
        checkData();
        EXPECT_EQ(text("txtProgressivo"), "00001");
        EXPECT_EQ(fake.boxes.size(), 2u) << fake.lastBoxText().toStdString();
        removeXmlFiles();
    }
}

// A names file that cannot be read at all (a link that leads nowhere, a folder in its place) is
// told, no name is proposed or written without it, and it is left as it is; storing goes on.
TEST_F(InvoiceRunTest, ANamesFileThatCannotBeReadIsToldAndNoNameIsGivenWithoutIt)
{
    struct Case
    {
        const char* what;
        std::function<bool()> make;
        const char* reason;
    };
    const QString names = WrittenNamesPath();
    const Case cases[] = {
        {"a link that leads nowhere", [&] { return QFile::link(folder.file("nowhere/names.txt"), names); },
         "collegamento che non porta a nessun file"},
        {"a folder", [&] { return QDir(folder.path()).mkdir(WrittenNamesFileName); },
         "una cartella o un file speciale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        show(CompleteInvoice());
        checkData();
        const auto told = std::find_if(fake.boxes.begin(), fake.boxes.end(),
                                       [](const auto& box) { return box.kind == Platform::Box::Error; });
        ASSERT_NE(told, fake.boxes.end());
        EXPECT_TRUE(
            told->text.startsWith("Attenzione: impossibile leggere il file \"Progressivi_Invio.txt\""))
            << told->text.toStdString();
        EXPECT_TRUE(told->text.contains(QString::fromUtf8(c.reason))) << told->text.toStdString();
        EXPECT_FALSE(told->text.contains(folder.path()));
        EXPECT_EQ(text("txtProgressivo"), "");
        fake.boxes.clear();
        QFile::remove(names);
        QDir(folder.path()).rmdir(WrittenNamesFileName);
    }
}

// The mark fell behind the names file: the settings file refused its write, or the program was
// killed between the two. The file of that invoice, written later, has its name counted first, so
// the names file lost afterwards is told and no name is given twice; a second loss is told again.
TEST_F(InvoiceRunTest, AMarkBehindTheNamesCountsThemBeforeAFileIsWrittenAndEveryLossIsTold)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed between the names and the mark" : "the settings file refused the mark");
        startWithNoFiles();
        // Names were found lost before: they come from the counter.
        IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCounterKey, "0");
        storeNumbered(3);
        ASSERT_NO_FATAL_FAILURE(writeFileOf(1, "1.xml"));
        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        ASSERT_EQ(text("txtProgressivo"), "0A001");
        if (killed) {
            const pid_t child = ::fork();
            if (child == 0) {
                fake.fileAnswers = {folder.file("killed.xml")};
                Click(*editor, "btnCreaXML");
                ::_exit(0);
            }
            ASSERT_GT(child, 0);
            {
                // The mark waits for the settings file, which this program holds: the kill lands
                // once the name is in the names file.
                HeldFile settings(InvoiceSettingsFilePath());
                const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
                while (ParseWrittenSendNumbers(ReadBytes(WrittenNamesPath())).names.size() < 2 &&
                       std::chrono::steady_clock::now() < limit)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ::kill(child, SIGKILL);
                ASSERT_EQ(::waitpid(child, nullptr, 0), child);
            }
            EXPECT_FALSE(QFile::exists(folder.file("killed.xml")));
        } else {
            UnwritableFile unwritable(InvoiceSettingsFilePath());
            if (!unwritable.active()) GTEST_SKIP() << "the settings file still takes writes";
            fake.fileAnswers = {folder.file("refused.xml")};
            Click(*editor, "btnCreaXML");
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
            EXPECT_TRUE(fake.lastBoxText().contains("Il file XML non è stato creato"))
                << fake.lastBoxText().toStdString();
            EXPECT_FALSE(QFile::exists(folder.file("refused.xml")));
        }
        // The names file holds the name, the mark does not count it.
        ASSERT_EQ(ParseWrittenSendNumbers(ReadBytes(WrittenNamesPath())).names.size(), 2u);
        ASSERT_EQ(mark(WrittenNamesMarkCountKey), "1");
        ASSERT_EQ(mark(WrittenNamesMarkCounterKey), "1");

        // Written at last: the mark counts its name before the file is there.
        fake.fileAnswers = {folder.file("2.xml")};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(folder.file("2.xml"))) << fake.lastBoxText().toStdString();
        EXPECT_EQ(mark(WrittenNamesMarkCountKey), "2");
        EXPECT_EQ(mark(WrittenNamesMarkLastKey), "0A001");
        EXPECT_EQ(mark(WrittenNamesMarkCounterKey), "2");

        // The names file lost: told, and the next invoice is not given the name of invoice 2's file.
        QFile::remove(WrittenNamesPath());
        fake.boxes.clear();
        ASSERT_TRUE(editor->LoadInvoice(3));
        checkData();
        ASSERT_EQ(fake.boxes.size(), 2u) << fake.lastBoxText().toStdString();
        EXPECT_TRUE(fake.boxes[0].text.contains("manca, ma il programma ha già dato 2 nomi"))
            << fake.boxes[0].text.toStdString();
        // The series is named from where it goes on.
        EXPECT_TRUE(fake.boxes[0].text.contains("(0A002, 0A003, ...)")) << fake.boxes[0].text.toStdString();
        EXPECT_EQ(text("txtProgressivo"), "0A002");
        fake.fileAnswers = {folder.file("3.xml")};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(folder.file("3.xml")));

        // Lost again, after the counter started: told again, once.
        QFile::remove(WrittenNamesPath());
        for (const int told : {1, 0}) {
            fake.boxes.clear();
            ASSERT_TRUE(editor->LoadInvoice(1));
            checkData();
            EXPECT_EQ(fake.boxes.size(), size_t(1 + told)) << fake.lastBoxText().toStdString();
            if (told)
                EXPECT_TRUE(fake.boxes[0].text.contains("(0A003, 0A004, ...)"))
                    << fake.boxes[0].text.toStdString();
            EXPECT_EQ(fake.lastBoxText(), PassedText);
            EXPECT_NE(text("txtProgressivo"), "0A000");
        }
        ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
    }
}

// Another program writes a name while this one reads the names: the system holds this one at
// every open of the names file while another program stores an invoice and writes its file, so
// the names it reads may be older than the mark it reads next. Nothing lost is told, and the names
// and the mark stay in step.
TEST_F(InvoiceRunTest, AProgramReadingTheNamesWhileAnotherWritesOneTellsNoLoss)
{
    storeNumbered(1);
    ASSERT_NO_FATAL_FAILURE(writeFileOf(1, "1.xml"));
    const auto writer = [this](int n) {
        return [this, n] {
            InvoiceModel model = CompleteInvoice();
            beginNew(model);
            show(model);
            checkData();
            fake.yesNoAnswers = {true};
            fake.fileAnswers = {folder.file(QStringLiteral("w%1.xml").arg(n))};
            Click(*editor, "btnCreaXML");
            return QString::number(ParseWrittenSendNumbers(ReadBytes(WrittenNamesPath())).names.size());
        };
    };
    std::vector<std::unique_ptr<OtherWorkstation>> writers;
    for (int n = 1; n <= 6; ++n)
        writers.push_back(std::make_unique<OtherWorkstation>(writer(n)));
    OtherWorkstation reader([this] {
        editor->LoadInvoice(1);
        fake.boxes.clear();
        checkData();
        QStringList told;
        for (const auto& box : fake.boxes)
            told << box.text;
        return told.join(QStringLiteral(" | "));
    });
    ASSERT_TRUE(reader.started());
    size_t next = 0;
    {
        HeldOpens held(folder.path(), WrittenNamesFileName, reader.pid(), [&] {
            if (next == writers.size()) return;
            writers[next]->go();
            writers[next]->report();
            ++next;
        });
        if (!held.active()) GTEST_SKIP() << "no right to hold the opens of another program";
        reader.go();
        const std::optional<QString> told = reader.report();
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(*told, PassedText);
        EXPECT_GT(held.held(), 0);
    }
    writers.clear();
    ASSERT_GT(next, 0u);
    EXPECT_EQ(mark(WrittenNamesMarkCountKey).toInt(), int(RememberedNames().size()));
    EXPECT_EQ(mark(WrittenNamesMarkCounterKey), "");
    ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
}

// A line of the user's in the names file is told once, by its number, and kept; it loses no name
// and starts no counter.
TEST_F(InvoiceRunTest, AUsersLineInTheNamesIsToldOnceAndKept)
{
    storeNumbered(2);
    ASSERT_NO_FATAL_FAILURE(writeFileOf(1, "1.xml"));
    const QByteArray note = "nota: inviati a dicembre\r\n";
    WriteBytes(WrittenNamesPath(), ReadBytes(WrittenNamesPath()) + note);
    for (const int told : {1, 0}) {
        fake.boxes.clear();
        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        ASSERT_EQ(fake.boxes.size(), size_t(1 + told));
        if (told) {
            const QString text = fake.boxes[0].text;
            EXPECT_TRUE(text.contains("(riga 2)")) << text.toStdString();
            EXPECT_FALSE(text.contains("non si possono leggere")) << text.toStdString();
            EXPECT_FALSE(text.contains("serie propria")) << text.toStdString();
        }
        EXPECT_EQ(text("txtProgressivo"), "00002");
    }
    fake.fileAnswers = {folder.file("2.xml")};
    Click(*editor, "btnCreaXML");
    ASSERT_TRUE(QFile::exists(folder.file("2.xml")));
    EXPECT_TRUE(ReadBytes(WrittenNamesPath()).contains(note));
    EXPECT_EQ(mark(WrittenNamesMarkCounterKey), "");
}

// A backup put back without the invoice shown: its file is refused, saying to store it again, and
// the way to the file stays closed until it was.
TEST_F(InvoiceRunTest, TheFileOfAnInvoiceABackupNoLongerHoldsWaitsForItsSave)
{
    ASSERT_NO_FATAL_FAILURE(storedInvoiceChecked());
    ASSERT_TRUE(QFile::remove(InvoiceFilePath()));
    fake.fileAnswers = {folder.file("gone.xml")};
    Click(*editor, "btnCreaXML");
    EXPECT_FALSE(QFile::exists(folder.file("gone.xml")));
    EXPECT_TRUE(fake.lastBoxText().contains("non è più presente in archivio"))
        << fake.lastBoxText().toStdString();
    EXPECT_FALSE(createEnabled());
    EXPECT_TRUE(RememberedNames().empty());
}

// The program folder on a write-protected medium: the file of every invoice whose name is
// remembered is written again into the folder that holds the files of the others, which take no
// name from it; a name still to remember is refused, saying why.
TEST_F(InvoiceRunTest, AReadOnlyFolderWritesTheFileOfAnInvoiceWhoseNameIsRemembered)
{
    storeNumbered(3);
    QTemporaryDir elsewhere;
    const auto sentFile = [&elsewhere](int n) {
        return elsewhere.filePath(ProposedXmlFileName("01234560157", QStringLiteral("0000%1").arg(n)));
    };
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(editor->LoadInvoice(n));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        fake.fileAnswers = {sentFile(n)};
        Click(*editor, "btnCreaXML");
        ASSERT_TRUE(QFile::exists(sentFile(n)));
    }
    ReadOnlyMount readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "no right to mount the folder read-only";
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(editor->LoadInvoice(n));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        EXPECT_EQ(text("txtProgressivo"), QStringLiteral("0000%1").arg(n));
        fake.boxes.clear();
        // Written again beside the other invoice's file.
        ASSERT_TRUE(QFile::remove(sentFile(n)));
        fake.fileAnswers = {sentFile(n)};
        Click(*editor, "btnCreaXML");
        EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        EXPECT_EQ(SendNumberInXml(ReadBytes(sentFile(n))), QStringLiteral("0000%1").arg(n));
    }

    ASSERT_TRUE(editor->LoadInvoice(3));
    checkData();
    ASSERT_EQ(fake.lastBoxText(), PassedText);
    fake.fileAnswers = {sentFile(3)};
    Click(*editor, "btnCreaXML");
    EXPECT_FALSE(QFile::exists(sentFile(3)));
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
    EXPECT_TRUE(fake.lastBoxText().contains("il nome non può essere registrato"))
        << fake.lastBoxText().toStdString();
}

// The file a later session wrote for invoice `number` under `sendNumber`, as it left it in the folder
// the files are sent from.
QByteArray LaterSessionsFile(const QString& number, const QString& sendNumber)
{
    InvoiceModel model = CompleteInvoice();
    model.setText("Numero", number);
    model.setText(ProgressivoField, sendNumber);
    const auto checked = RunDataCheck(model, TestRates(), QDate(2026, 12, 12));
    const auto* invoice = std::get_if<CheckedInvoice>(&checked);
    if (!invoice) return {};
    return WriteInvoiceXml(invoice->model, invoice->summary).bytes;
}

// A backup of the program folder put back while the folder of the sent files keeps a later
// session's files:
// - then the names lost: the program proposes the counter's first name, which the later session
//   gave to invoice 00002's file there, and the next to 00003's;
// - or with the names as they were: invoices 00001 and 00002 were written into that folder, then
//   00003 for Bar Centrale; the archive put back gives 00003, of the same date, to Ferramenta Neri,
//   whose proposed name is the one Bar Centrale's file bears;
// - or a file of no invoice lies under the proposed name.
// That file is never offered for replacement, whether the dialog meets it at the proposed name or
// the user picks another name in that folder: every name the folder's files bear for an invoice
// the names do not remember them for counts as given, once, the next free one is proposed with one
// message naming the invoice the file holds, and the file is written under it. The files the names
// remember for their invoices are theirs: no invoice loses its name to them.
TEST_F(InvoiceRunTest, AFileOfAnotherInvoiceInTheChosenFolderProvesItsNameGiven)
{
    const QString sent = QStringLiteral("inviate/");
    const QString code = QStringLiteral("01234560157");
    enum Scenario
    {
        NamesLost,
        BackupPutBack, // the names as the backup kept them
        NoteAtName,    // a file of no invoice under the proposed name
    };
    struct Case
    {
        const char* what;
        Scenario scenario;
        const char* chosen; // the name picked in the folder of the sent files, else the proposed one
    };
    const Case cases[] = {
        {"names lost, the proposed name", NamesLost, nullptr},
        {"names lost, another name in that folder", NamesLost, "fattura 1.xml"},
        {"a backup put back, the proposed name", BackupPutBack, nullptr},
        {"a backup put back, another name in that folder", BackupPutBack, "fattura 3.xml"},
        {"a note under the proposed name", NoteAtName, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A run of its own: the run keeps the names it found.
        TearDown();
        SetUp();
        startWithNoFiles();
        ASSERT_TRUE(QDir(folder.path()).mkpath("inviate"));
        QString theirs;
        QByteArray theirBytes;
        int shown = 0;        // the invoice whose file is written
        QString blocked;      // the name its file cannot take
        QString theirInvoice; // the invoice the file that bears it holds, as the message names it
        WrittenSendNumbers before;
        const bool namesLost = c.scenario == NamesLost;
        if (c.scenario == NoteAtName) {
            storeNumbered(2);
            theirs = folder.file(sent + ProposedXmlFileName(code, "00001"));
            theirBytes = "<nota>inviata a mano</nota>";
            WriteBytes(theirs, theirBytes);
            shown = 1;
            blocked = "00001";
        } else if (namesLost) {
            storeNumbered(3);
            LoseWrittenNames();
            theirs = folder.file(sent + "IT01234560157_0A000.xml");
            theirBytes = LaterSessionsFile("00002", "0A000");
            WriteBytes(theirs, theirBytes);
            WriteBytes(folder.file(sent + "IT01234560157_0A001.xml"), LaterSessionsFile("00003", "0A001"));
            shown = 1;
            blocked = "0A000";
            theirInvoice = " n. 00002 del 05/03/2021 di Bianchi Impianti snc, totale 352,85 €";
        } else {
            storeNumbered(2);
            for (int n = 1; n <= 2; ++n)
                ASSERT_NO_FATAL_FAILURE(
                    writeFileOf(n, sent + ProposedXmlFileName(code, QStringLiteral("0000%1").arg(n))));
            const QStringList kept = {InvoiceFilePath(), WrittenNamesPath(), InvoiceSettingsFilePath()};
            std::vector<QByteArray> backup;
            for (const QString& file : kept)
                backup.push_back(ReadBytes(file));
            InvoiceModel bar = CompleteInvoice();
            bar.setText("Numero", "00003");
            bar.setText("DenominazioneCliente", "Bar Centrale srl");
            ASSERT_TRUE(storeAndShow(bar));
            theirs = folder.file(sent + ProposedXmlFileName(code, "00003"));
            ASSERT_NO_FATAL_FAILURE(writeFileOf(3, sent + ProposedXmlFileName(code, "00003")));
            theirBytes = ReadBytes(theirs);
            for (size_t i = 0; i < backup.size(); ++i)
                WriteBytes(kept[int(i)], backup[i]);
            InvoiceModel neri = CompleteInvoice();
            neri.setText("Numero", "00003");
            neri.setText("DenominazioneCliente", "Ferramenta Neri spa");
            InvoiceFile().append(StoredAsChecked(neri));
            shown = 3;
            blocked = "00003";
            theirInvoice = " n. 00003 del 05/03/2021 di Bar Centrale srl, totale 352,85 €";
            before = RememberedNames();
            ASSERT_EQ(before.size(), 2u);
        }
        ASSERT_TRUE(editor->LoadInvoice(shown));
        checkData();
        ASSERT_EQ(fake.lastBoxText(), PassedText);
        ASSERT_EQ(text("txtProgressivo"), blocked);

        fake.boxes.clear();
        fake.questions.clear();
        fake.yesNoAnswers = {true};
        fake.fileAnswers = {
            folder.file(sent + (c.chosen ? QString(c.chosen) : ProposedXmlFileName(code, blocked)))};
        Click(*editor, "btnCreaXML");
        EXPECT_TRUE(fake.questions.empty()) << fake.questions.join(" | ").toStdString();
        EXPECT_EQ(ReadBytes(theirs), theirBytes);
        if (c.chosen) EXPECT_FALSE(QFile::exists(folder.file(sent + c.chosen)));
        ASSERT_EQ(fake.boxes.size(), 1u);
        const QString told = fake.boxes[0].text;
        if (c.scenario == NoteAtName)
            EXPECT_TRUE(
                told.contains("c'è già un file \"IT01234560157_00001.xml\", che non contiene questa fattura: "
                              "il nome del file XML con Progressivo invio 00001 è già stato dato"))
                << told.toStdString();
        else
            EXPECT_TRUE(
                told.contains("contiene la fattura" + theirInvoice + " con Progressivo invio " + blocked))
                << told.toStdString();
        EXPECT_TRUE(told.contains("non viene sostituito")) << told.toStdString();
        const QString next = text("txtProgressivo");
        EXPECT_NE(next, blocked);
        EXPECT_TRUE(told.contains("successivo, " + next)) << told.toStdString();
        EXPECT_TRUE(createEnabled());
        // The name found is remembered as no invoice's, once; the files the names remember for
        // their invoices are not found.
        const WrittenSendNumbers remembered = RememberedNames();
        EXPECT_TRUE(IsFoundSendNumber(remembered, blocked));
        if (namesLost) {
            EXPECT_EQ(next, "0A002");
            EXPECT_TRUE(IsFoundSendNumber(remembered, "0A001"));
        } else {
            WrittenSendNumbers expected = before;
            if (c.scenario == NoteAtName)
                expected.push_back({FoundInFolder, "00001", "", ""});
            else
                expected.push_back({FoundInFolder, "00003", "00003", "05/03/2021"});
            EXPECT_EQ(remembered, expected);
        }

        // Pressed again, the dialog opens in that folder at the next free name, and writes it.
        const QString nextFile = folder.file(sent + ProposedXmlFileName(code, next));
        fake.fileAnswers = {nextFile};
        Click(*editor, "btnCreaXML");
        EXPECT_EQ(fake.saveRequests.back().suggestedPath, nextFile);
        ASSERT_TRUE(QFile::exists(nextFile)) << fake.lastBoxText().toStdString();
        EXPECT_EQ(fake.boxes.size(), 1u) << fake.lastBoxText().toStdString();
        EXPECT_EQ(ReadBytes(theirs), theirBytes);
        ExpectOneInvoiceASendNumber(XmlFilesIn(folder.path()));
        // The names stay given to the next invoice, whatever folder it goes to, and an invoice
        // keeps the name remembered for it.
        ASSERT_TRUE(editor->LoadInvoice(2));
        checkData();
        EXPECT_EQ(text("txtProgressivo"), namesLost ? "0A003" : "00002");
        if (!namesLost) EXPECT_EQ(RememberedNames().size(), before.size() + 2);
        removeXmlFiles();
        QDir(folder.file("inviate")).removeRecursively();
    }
}

// A settings file that takes no write, on a write-protected medium or protected itself, and a
// names file its mark does not follow: a user's note line, or a name the mark does not count yet
// (a kill between the two writes). The file of a remembered name is written all the same, and
// the note is told once in the run: what the mark cannot record is kept for the run.
TEST_F(InvoiceRunTest, WhatTheMarkCannotRecordIsKeptForTheRunAndARememberedNamesFileIsWritten)
{
    struct Case
    {
        const char* what;
        bool medium; // the whole program folder read-only, else the settings file protected
        bool note;   // a user's note line, else a mark one name behind
    };
    const Case cases[] = {
        {"a protected settings file, a user's note", false, true},
        {"a protected settings file, a mark one behind", false, false},
        {"a write-protected medium, a user's note", true, true},
        {"a write-protected medium, a mark one behind", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithNoFiles();
        storeNumbered(2);
        ASSERT_NO_FATAL_FAILURE(writeFileOf(1, "1.xml"));
        if (c.note) {
            WriteBytes(WrittenNamesPath(), ReadBytes(WrittenNamesPath()) + "nota: inviata a mano\r\n");
        } else {
            IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkCountKey, "0");
            IniFile::write(InvoiceSettingsFilePath(), WrittenNamesMarkSection, WrittenNamesMarkLastKey, "");
        }
        const QByteArray settings = ReadBytes(InvoiceSettingsFilePath());
        QTemporaryDir elsewhere;
        std::optional<ReadOnlyMount> medium;
        std::optional<UnwritableFile> protectedSettings;
        if (c.medium) {
            medium.emplace(folder.path());
            if (!medium->active()) GTEST_SKIP() << "no right to mount the folder read-only";
        } else {
            protectedSettings.emplace(InvoiceSettingsFilePath());
            if (!protectedSettings->active()) GTEST_SKIP() << "the settings file still takes writes";
        }
        for (const bool first : {true, false}) {
            fake.boxes.clear();
            ASSERT_TRUE(editor->LoadInvoice(1));
            checkData();
            ASSERT_EQ(fake.boxes.size(), size_t(first && c.note ? 2 : 1)) << fake.lastBoxText().toStdString();
            if (first && c.note)
                EXPECT_TRUE(fake.boxes[0].text.contains("(riga 2)")) << fake.boxes[0].text.toStdString();
            ASSERT_EQ(fake.lastBoxText(), PassedText);
            const QString file = elsewhere.filePath(first ? "again.xml" : "once more.xml");
            fake.fileAnswers = {file};
            Click(*editor, "btnCreaXML");
            EXPECT_EQ(fake.boxes.size(), size_t(first && c.note ? 2 : 1)) << fake.lastBoxText().toStdString();
            ASSERT_TRUE(QFile::exists(file));
            EXPECT_EQ(SendNumberInXml(ReadBytes(file)), "00001");
        }
        EXPECT_EQ(ReadBytes(InvoiceSettingsFilePath()), settings);
    }
}

// Programs on one folder store, renumber and write files at random and are killed at random: no
// send number on two invoices' files, every file's name remembered, no number twice in a year.
// BRINDEL_STRESS_SECONDS runs it longer.
TEST_F(InvoiceRunTest, ProgramsKilledAtRandomNeverGiveOneSendNumberToTwoInvoices)
{
    const int seconds = qEnvironmentVariableIntValue("BRINDEL_STRESS_SECONDS");
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::seconds(seconds > 0 ? seconds : 3);
    // However slow the machine, the run goes on until enough files were written; only a hang
    // reaches the limit.
    const size_t leastFiles = seconds > 0 ? 0 : 12;
    const auto hang = start + std::chrono::minutes(10);
    const int programs = seconds > 0 ? 8 : 4;
    // Each invoice carries a tag of its own in its first row, which a renumbering keeps: two
    // invoices may share a number and a date.
    for (int n = 1; n <= 4; ++n) {
        InvoiceModel model = CompleteInvoice();
        model.setText("Numero", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
        model.row(1).text(RowColumn::DescBene) = QStringLiteral("stored %1").arg(n);
        InvoiceFile().append(StoredAsChecked(model));
    }
    // A program: a new invoice, or a stored one renumbered or not, checked, saved where it is not
    // stored as shown, and its file written; over and over.
    const auto work = [this](int program) {
        for (int step = 0;; ++step) {
            const int count = InvoiceFile().count();
            const int action = std::rand() % 4;
            if (action == 0 || count == 0) {
                InvoiceModel model = CompleteInvoice();
                beginNew(model);
                model.row(1).text(RowColumn::DescBene) =
                    QStringLiteral("program %1 pid %2 step %3").arg(program).arg(::getpid()).arg(step);
                show(model);
            } else {
                editor->LoadInvoice(1 + std::rand() % count);
                if (action == 1)
                    editor->setText("txtNumero",
                                    QStringLiteral("%1").arg(1 + std::rand() % 12, 5, 10, QLatin1Char('0')));
            }
            checkData();
            fake.yesNoAnswers = {true};
            fake.fileAnswers = {folder.file(QStringLiteral("p%1-%2.xml").arg(program).arg(step))};
            Click(*editor, "btnCreaXML");
            fake.boxes.clear();
            fake.questions.clear();
            fake.saveRequests.clear();
        }
    };
    const auto startProgram = [&](int program) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        std::srand(unsigned(::getpid()));
        // Nothing of the test's own runs in the program: whatever ends its work ends it.
        try {
            work(program);
        } catch (...) {
        }
        ::_exit(3);
    };
    int kills = 0;
    std::vector<pid_t> running(size_t(programs), 0);
    const auto stop = [](pid_t& child) {
        if (child <= 0) return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = 0;
    };
    const auto filesWritten = [&] {
        return size_t(QDir(folder.path()).entryList({QStringLiteral("*.xml")}, QDir::Files).size());
    };
    // A program killed before it writes a file writes none: on a slow machine the kills wait
    // longer, until files come.
    int slowdown = 1;
    size_t written = 0;
    while (std::chrono::steady_clock::now() < until || written < leastFiles) {
        if (std::chrono::steady_clock::now() > hang) {
            ADD_FAILURE() << "only " << written << " files written in minutes: a program hangs";
            break;
        }
        for (pid_t& child : running)
            if (child <= 0) child = startProgram(int(&child - running.data()));
        std::this_thread::sleep_for(std::chrono::milliseconds((20 + std::rand() % 200) * slowdown));
        stop(running[size_t(std::rand() % programs)]);
        ++kills;
        if (kills % programs == 0) {
            const size_t now = filesWritten();
            slowdown = now > written ? 1 : std::min(slowdown * 2, 32);
            written = now;
        }
    }
    for (pid_t& child : running)
        stop(child);
    const std::vector<WrittenFile> files = XmlFilesIn(folder.path());
    ExpectOneInvoiceASendNumber(files);
    QSet<QString> remembered;
    for (const WrittenSendNumber& name : RememberedNames())
        remembered.insert(name.sendNumber.toUpper());
    for (const WrittenFile& file : files)
        EXPECT_TRUE(remembered.contains(file.sendNumber.toUpper())) << file.path.toStdString();
    QSet<QString> numbers;
    for (const ArchivedInvoiceNumber& invoice : ReadArchivedInvoiceNumbers(InvoiceFilePath())) {
        const QString key = DocumentNumberKey(invoice.number) + "/" + QString::number(invoice.year);
        EXPECT_FALSE(numbers.contains(key)) << key.toStdString();
        numbers.insert(key);
    }
    std::printf("%d programs, %d kills, %zu files, %d invoices\n", programs, kills, files.size(),
                InvoiceFile().count());
    EXPECT_GT(files.size(), 0u);
}

} // namespace
