/*
 * Drives the code list windows the way a user does and checks what reaches the invoice editor.
 * EditorStandIn registers a widget under the editor's form name with one known text in its bound
 * components; pick queues a handler that acts inside the modal dialog, and the test then asks
 * which components differ. The remaining tests cover Enter, sorting, printing, tab order and the
 * find text. That find text outlives the window it was typed in, so the order of the searches in
 * its test matters.
 */
#include <einvoice/CodeListPicker.h>
#include <einvoice/InvoiceModel.h>

#include "FakePlatform.h"
#include "UiTest.h"

#include <ui/EditText.h>
#include <ui/Forms.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Stands in for the invoice editor: every component a picker writes, with a known text.
class EditorStandIn
{
public:
    EditorStandIn()
    {
        auto* editor = new QWidget;
        for (const InvoiceTextBinding& binding : InvoiceTextBindings()) {
            QWidget* component = binding.field.startsWith(u"PercIva")
                                     ? static_cast<QWidget*>(new QComboBox(editor))
                                     : new QLineEdit(editor);
            // A combo box that is not editable can show nothing but its own items, and this one
            // has none, so it could not hold the known text.
            if (auto* combo = qobject_cast<QComboBox*>(component)) combo->setEditable(true);
            component->setObjectName(binding.component);
            SetEditText(component, QStringLiteral("prima"));
        }
        Forms::add(QStringLiteral("frmFattureXML"), editor);
        m_editor = editor;
    }
    // Empties the form registry, so that the editor of the next case is not registered beside this
    // one.
    ~EditorStandIn() { Forms::clear(); }

    QString text(const QString& component) const { return EditText(Child(*m_editor, component)); }
    // The components whose text is no longer "prima".
    QStringList changed() const
    {
        QStringList result;
        // An emptied component counts as changed, which is how the cleared rates of the Natura
        // cases are noticed. A route that wrote "prima" itself would go unseen.
        for (const InvoiceTextBinding& binding : InvoiceTextBindings())
            if (text(binding.component) != u"prima") result << binding.component;
        return result;
    }

private:
    QWidget* m_editor;
};

// Opens the picker as the editor does, double-clicks `line` (none when empty) and closes.
void pick(FakePlatform& fake, CodeListKind list, const QString& token, const QString& line)
{
    // Queued before the picker is shown, because the handler is consumed during that call; the
    // check after it proves that the handler ran.
    fake.modalHandlers.push_back([line](QDialog& dialog) {
        auto& picker = dynamic_cast<CodeListPicker&>(dialog);
        const auto found = picker.lstRecords()->findItems(line, Qt::MatchExactly);
        if (!line.isEmpty()) {
            // A failed ASSERT leaves this handler only, not the test that called pick.
            ASSERT_EQ(found.size(), 1) << line.toStdString();
            picker.lstRecords()->setCurrentItem(found.first());
        }
        // Calls the handler directly instead of sending mouse events, so the case with no current
        // line can be exercised too.
        picker.lstRecordsDblClick();
        EXPECT_FALSE(picker.isVisible()); // a double-click always closes
    });
    ShowCodeListPicker(nullptr, list, token);
    EXPECT_TRUE(fake.modalHandlers.empty());
}

} // namespace

TEST(CodeListPicker, RoutesWriteTheirFieldOnly)
{
    struct Case
    {
        CodeListKind list;
        const char* token;
        const char* line;
        // Empty means that the editor must stay untouched.
        std::vector<std::pair<const char*, const char*>> written; // component -> text
    };
    using enum CodeListKind;
    // The cases pin down how a token is read. Blanks around it are ignored but its case counts: "
    // tipodocumento " writes, "TipoDocumento" does not. For a province, provditta and ufficioditta
    // take the whole line while provcliente takes just "VV". A Natura token ends in the row
    // number: esenz07 puts the bare code "N2.1" in txtEsenz07 and empties txtPercIva07, the rate
    // of the same row. Row 50 is still written, and 51 matches no row and writes nothing.
    const Case cases[] = {
        {TipoDocumento,
         "tipodocumento",
         "TD04 - Nota di credito",
         {{"txtTipoDocumento", "TD04 - Nota di credito"}}},
        {TipoDocumento, " tipodocumento ", "TD01 - Fattura", {{"txtTipoDocumento", "TD01 - Fattura"}}},
        {TipoDocumento, "TipoDocumento", "TD01 - Fattura", {}},
        {RegimeFiscale,
         "regimefiscaleditta",
         "RF19 - Regime forfettario",
         {{"txtRegimeFiscaleDitta", "RF19 - Regime forfettario"}}},
        {StatoLiquidazione,
         "statoliquidazioneditta",
         "LN - La società NON è in stato di liquidazione",
         {{"txtStatoLiquidazioneDitta", "LN - La società NON è in stato di liquidazione"}}},
        {SocioUnico, "sociounico", "SM - Più soci", {{"txtSocioUnico", "SM - Più soci"}}},
        {CondizioniPagamento,
         "condizionipagamento",
         "TP02 - Pagamento completo",
         {{"txtCondizioniPagamento", "TP02 - Pagamento completo"}}},
        {ModalitaPagamento,
         "modalitapagamento",
         "MP05 - Bonifico",
         {{"txtModalitaPagamento", "MP05 - Bonifico"}}},
        {Divisa, "divisa", "USD - Dollaro statunitense", {{"txtDivisa", "USD - Dollaro statunitense"}}},
        {Divisa, "Divisa", "EUR - Euro", {}},
        {Province, "provditta", "AG - Agrigento", {{"txtProvDitta", "AG - Agrigento"}}},
        {Province, "ufficioditta", "VV - Vibo Valentia", {{"txtUfficioDitta", "VV - Vibo Valentia"}}},
        {Province, "provcliente", "VV - Vibo Valentia", {{"txtProvCliente", "VV"}}},
        {Province, "", "AG - Agrigento", {}},
        {Paese,
         "paesecliente",
         "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha",
         {{"txtPaeseCliente", "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha"}}},
        {Paese, "nazionecliente", "NR - Nauru", {{"txtNazioneCliente", "NR - Nauru"}}},
        {Natura,
         "esenz07",
         "N2.1 - Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72",
         {{"txtEsenz07", "N2.1"}, {"txtPercIva07", ""}}},
        {Natura, "esenz12", "N4   - Esenti", {{"txtEsenz12", "N4"}, {"txtPercIva12", ""}}},
        {Natura,
         "esenz50",
         "N2.2 - Non soggette - Altri casi",
         {{"txtEsenz50", "N2.2"}, {"txtPercIva50", ""}}},
        {Natura, "esenz51", "N4   - Esenti", {}},
        {Paese, "nazionecliente", "", {}}, // no line selected
    };
    for (const Case& c : cases) {
        // New objects for each case, so that one case's writes cannot show up among the changes of
        // the next.
        FakePlatform fake;
        EditorStandIn editor;
        pick(fake, c.list, QString::fromUtf8(c.token), QString::fromUtf8(c.line));
        QStringList expected;
        for (const auto& [component, text] : c.written) {
            expected << component;
            EXPECT_EQ(editor.text(component), QString::fromUtf8(text)) << c.token;
        }
        QStringList changed = editor.changed();
        // Both lists are sorted because changed() follows the order of the bindings and the case
        // follows its own.
        expected.sort();
        changed.sort();
        EXPECT_EQ(changed, expected) << c.token << " / " << c.line;
        EXPECT_TRUE(fake.boxes.empty());
    }
}

// Enter on the line reached with the keys chooses its value, as a double-click does; with no line
// chosen it chooses nothing and the picker stays.
TEST(CodeListPicker, EnterOnTheCurrentLineChoosesIt)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter with a keypad
    // modifier, so both are tried.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        FakePlatform fake;
        EditorStandIn editor;
        fake.modalHandlers.push_back([enter](QDialog& dialog) {
            auto& picker = dynamic_cast<CodeListPicker&>(dialog);
            QListWidget* list = picker.lstRecords();
            const Qt::KeyboardModifiers keypad = enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(list, enter, keypad);
            EXPECT_TRUE(picker.isVisible());
            // Home goes to the first line and Down to the second. The picker shows SM before SU,
            // so the value expected in the editor is "SU - Socio unico".
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, enter, keypad);
            EXPECT_FALSE(picker.isVisible());
        });
        ShowCodeListPicker(nullptr, CodeListKind::SocioUnico, QStringLiteral("sociounico"));
        EXPECT_TRUE(fake.modalHandlers.empty());
        EXPECT_EQ(editor.text(QStringLiteral("txtSocioUnico")), "SU - Socio unico");
    }
}

TEST(CodeListPicker, ShowsItsListSortedAndPrintsIt)
{
    FakePlatform fake;
    TfrmImpSocioUnico picker;
    EXPECT_EQ(picker.windowTitle(), " Tabella Socio Unico");
    ShowActive(picker);
    EXPECT_EQ(picker.lines(), QStringList({"SM - Più soci", "SU - Socio unico"}));
    // No line is selected at opening, so a choice made straight away has nothing to write.
    EXPECT_EQ(picker.lstRecords()->currentRow(), -1);
    EXPECT_EQ(picker.txtTrova()->text(), "");
    EXPECT_TRUE(picker.txtTrova()->hasFocus());

    // Joins the texts of the pages in order, so the title, the sorted lines and the closing text
    // are compared in one go.
    QStringList printed;
    for (const Report::Page& page : picker.listReport().layout())
        printed += page.texts();
    EXPECT_EQ(printed, QStringList({"Tabella Socio Unico", "SM - Più soci", "SU - Socio unico",
                                    "Stampa eseguita in data 12/12/2026"}));

    TfrmImpRegimeFiscale regimes;
    EXPECT_EQ(regimes.setup().fontSize, 12);
    EXPECT_EQ(regimes.objectName(), "frmImpRegimeFiscale");
}

TEST(CodeListPicker, TabGoesFromTheFindTextToTheListWithChiudiLeftAndStampaRight)
{
    FakePlatform fake;
    TfrmImpDivisa picker;
    ShowActive(picker);
    QApplication::processEvents();
    // The walk reaches the list before btnTrova, and btnChiudi before btnStampa.
    EXPECT_EQ(TabWalk(picker.txtTrova()),
              (QStringList{"txtTrova", "lstRecords", "btnTrova", "btnChiudi", "btnStampa"}));
    ExpectAtBothEnds(picker, picker.btnChiudi(), picker.btnStampa());
}

TEST(CodeListPicker, FindNextRemembersItsTextPerListForTheRun)
{
    FakePlatform fake;
    // Runs one search and returns the first four characters of the line it selects, or an empty
    // string when none is selected.
    const auto find = [](CodeListPicker& picker, const QString& text) {
        picker.txtTrova()->setText(text);
        picker.btnTrovaClick();
        return picker.lstRecords()->currentItem() ? picker.lstRecords()->currentItem()->text().left(4)
                                                  : QString();
    };
    {
        // The braces destroy each window before the next one opens, so a text that is still
        // remembered cannot have been kept in the window.
        TfrmImpTipoDocumento picker;
        ShowActive(picker);
        EXPECT_EQ(find(picker, "nota"), "TD04");
        EXPECT_EQ(find(picker, "nota"), "TD05");
        // Only TD04 and TD05 are found, so the third search wraps round to the first match.
        EXPECT_EQ(find(picker, "nota"), "TD04");
        EXPECT_EQ(find(picker, "fattura"), "TD01"); // a new text starts at the first line
        picker.btnChiudi()->click();
    }
    {
        // Reopened, the same text goes on after the first line, which it selects.
        TfrmImpTipoDocumento picker;
        ShowActive(picker);
        // TD01 matches as well but is passed over: the text equals the remembered one, so the
        // search goes on from the first line instead of starting at it.
        EXPECT_EQ(find(picker, "fattura"), "TD02");
    }
    {
        // Another list keeps its own text; only A-Z are folded.
        TfrmImpSocioUnico picker;
        ShowActive(picker);
        EXPECT_EQ(find(picker, "PIÙ"), "SM -"); // nothing matches: the first line stays selected
        EXPECT_EQ(find(picker, "più"), "SM -");
        // Removes the selection left by the search before, so that the next check shows the empty
        // text selecting the first line by itself.
        picker.lstRecords()->setCurrentRow(-1);
        EXPECT_EQ(find(picker, ""), "SM -");
    }
    EXPECT_TRUE(fake.boxes.empty());

    // Enter in the find text moves to "Trova" and does not search.
    TfrmImpDivisa currencies;
    ShowActive(currencies);
    currencies.txtTrova()->setText("dollaro");
    QTest::keyClick(currencies.txtTrova(), Qt::Key_Return);
    EXPECT_TRUE(currencies.btnTrova()->hasFocus());
    EXPECT_EQ(currencies.lstRecords()->currentRow(), -1);
    // Space presses the focused button. The search runs now and stops at AUD, the first line that
    // contains the text.
    QTest::keyClick(currencies.btnTrova(), Qt::Key_Space);
    EXPECT_EQ(currencies.lstRecords()->currentItem()->text(), "AUD - Dollaro australiano");
}
