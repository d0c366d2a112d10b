/*
 * Searches a small customer archive through the search window and follows a chosen line to where
 * its record goes. Criteria filter the cards into sorted lines, and a double-click hands the
 * record behind the line, with its position, to the route named by the window's token. That route
 * either loads the customer card or writes the record's values into the components of another
 * registered form. The routes are also called directly, with a record that is never stored, to
 * check the written values without a list in between.
 */
#include "ClientiFixtures.h"

#include <registries/TrovaClienti.h>
#include <ui/LineList.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <map>

namespace {

// Five customers; Verdi 3 and Verdi 4 give equal lines and differ only in their e-mail.
class CustomerSearch : public CustomerCardTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the cards are appended to the archive it prepares.
        CustomerCardTest::SetUp();
        Append(CustomerFileName, Customer({{"Cognome", "Rossi"},
                                           {"Nome", "Mario"},
                                           {"Recapito", "0544 1"},
                                           {"ComuneRes", "Milano"},
                                           {"Note", "cliente storico"},
                                           {"Ricontatta", "Sì"}}));
        Append(CustomerFileName, Customer({{"Cognome", "Bianchi"},
                                           {"Nome", "Anna"},
                                           {"ComuneRes", "Roma"},
                                           {"Ditta", "Rossi & Figli <srl>"}}));
        // Records 3 and 4. Their Ricontatta text is neither yes nor no, which the double-click
        // test relies on.
        for (const char* mail : {"primo@example.it", "secondo@example.it"})
            Append(CustomerFileName, Customer({{"Cognome", "Verdi"},
                                               {"Nome", "Luca"},
                                               {"ComuneRes", "Lugo"},
                                               {"Email", mail},
                                               {"Ricontatta", "forse"}}));
        Append(CustomerFileName, Customer({{"Cognome", "Neri"}, {"ComuneRes", "Milano Marittima"}}));
    }

    void search(TfrmTrovaClienti& window, std::initializer_list<std::pair<const char*, const char*>> criteria)
    {
        for (const auto& [edit, text] : criteria)
            window.criterionEdit(QString::fromLatin1(edit))->setText(text);
        window.btnCercaClick();
    }
};

QStringList surnames(const ListWindow& window)
{
    QStringList result;
    // The surname opens the line, so the text before the first blank is enough to check which
    // cards are listed and in what order.
    for (const QString& line : window.lines())
        result << line.section(u' ', 0, 0);
    return result;
}

} // namespace

TEST_F(CustomerSearch, CriteriaNarrowTheListAndTrovaWalksItsLines)
{
    TfrmTrovaClienti window;
    EXPECT_EQ(window.windowTitle(), " Trova clienti in archivio");
    window.show();
    // Case is ignored and part of the value is enough: MILANO finds both Milano and Milano
    // Marittima. The blank surname does not narrow the list.
    search(window, {{"txtComuneRes", "MILANO"}, {"txtCognome", "  "}});
    EXPECT_EQ(surnames(window), QStringList({"Neri", "Rossi"}));
    EXPECT_EQ(window.lblTrovate()->text(), "Il presente riepilogo contiene 2 schede.");
    // Two lines are found but one criterion is filled in, and this label reads 1, not 2.
    EXPECT_EQ(window.lblConta()->text(), "1");
    const QString rossi = QString("Rossi Mario").leftJustified(30) + "  Tel. " +
                          QString("0544 1").leftJustified(16) + "  C.F. " + QString(16, u' ') +
                          "  Città: " + QString("Milano").leftJustified(28) + "  cliente storico";
    EXPECT_EQ(window.lines().at(1), rossi);

    TfrmTrovaClienti all;
    all.show();
    search(all, {});
    ASSERT_EQ(surnames(all), QStringList({"Bianchi", "Neri", "Rossi", "Verdi", "Verdi"}));
    all.txtTrova()->setText("verdi");
    QStringList walk;
    // Three clicks over two hits: rows 3 and 4 match, so the third click has to return to row 3.
    for (int i = 0; i < 3; ++i) {
        all.btnTrovaClick();
        walk << QString::number(all.lstRecords()->currentRow());
    }
    EXPECT_EQ(walk, QStringList({"3", "4", "3"})) << "the same text walks from hit to hit and wraps";
}

TEST_F(CustomerSearch, ADoubleClickLoadsExactlyTheRecordOfItsLine)
{
    for (int row : {3, 4}) {
        // Each round starts from an empty card with its box ticked, so a value left over from the
        // previous load cannot pass for a loaded one.
        card->editor().newCard();
        Child<QCheckBox>(*card, "chkRicontatta")->setChecked(true);
        TfrmTrovaClienti window(card);
        // The blanks around the token are deliberate: it must still lead to the customer card.
        window.setRoutingToken(" clienti ");
        window.show();
        search(window, {{"txtCognome", "verdi"}});
        // The surname leaves two lines, rows 0 and 1, for records 3 and 4, so equal lines keep
        // their archive order.
        window.lstRecords()->setCurrentRow(row - 3);
        window.lstRecordsDblClick();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(card->lblPosizione()->text(), QString::number(row));
        EXPECT_EQ(text("txtEmail"), row == 3 ? "primo@example.it" : "secondo@example.it");
        EXPECT_FALSE(Child<QCheckBox>(*card, "chkRicontatta")->isChecked())
            << "a flag of other text shows an empty box, whatever the card showed before";
    }
}

// The editors that pick a customer, stood in for by windows with the documented components.
TEST_F(CustomerSearch, PickersWriteTheirComponentsAndUnknownTargetsNothing)
{
    const Record rossi = Customer({{"Cognome", "Rossi"},
                                   {"Nome", ""},
                                   {"Ditta", ""},
                                   {"ProvRes", "MI"},
                                   {"Pec", "rossi@pec.it"},
                                   {"Questioni", "sollecito"},
                                   {"Recapito", "0544"}});
    std::map<QString, QWidget*> forms;
    for (const PickTarget& target : CustomerPickTargets()) {
        auto* form = new QWidget;
        for (const PickField& field : target.fields) {
            // Forms are built from the target list itself, with a combo for provinces and an edit
            // for the rest, so both kinds of component get written.
            QWidget* edit = field.component.startsWith("txtProv") ? static_cast<QWidget*>(new QComboBox(form))
                                                                  : new QLineEdit(form);
            // A new combo has no items, and one that is not editable cannot take a text missing
            // from its list.
            if (auto* combo = qobject_cast<QComboBox*>(edit)) combo->setEditable(true);
            edit->setObjectName(field.component);
        }
        Forms::add(target.form, form);
        forms[target.token] = form;
    }
    struct Case
    {
        const char* token;
        const char* component;
        const char* value;
    };
    const Case cases[] = {
        {"preventivi", "txtCliente", "Rossi "}, // the joined name is not trimmed again
        {"preventivi", "txtProvCliente", "MI"},    {"ddt", "txtCliente", "Rossi"},
        {"scarichi", "txtFornitore", "Rossi"},     {"scarichi", "txtRecapiti", "0544"},
        {"scadenzario", "txtCarica", "sollecito"}, {"fatturexml", "txtPecDest", "rossi@pec.it"},
        {"fatturexml", "txtProvCliente", "MI"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CustomerSearchRoutes().deliver(c.token, {1, rossi}));
        EXPECT_EQ(EditText(Child(*forms[c.token], c.component)), QString::fromLatin1(c.value)) << c.token;
    }

    // A token in other letter case is unknown: nothing written, the window still closes.
    auto* quote = Child<QLineEdit>(*forms["preventivi"], "txtViaCliente");
    // The deliveries above already wrote to this form, so a known text is set before checking that
    // it stays.
    quote->setText("via prima");
    TfrmTrovaClienti window;
    window.setRoutingToken("Preventivi");
    window.show();
    search(window, {});
    window.lstRecordsDblClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(quote->text(), "via prima");

    // A target editor that is not part of the installation: nothing is written, nothing breaks.
    Forms::clear();
    EXPECT_FALSE(WritePickTarget(CustomerPickTargets().front(), rossi));
    // The token is known, so delivery reports success even with no form registered, unlike
    // WritePickTarget just above.
    EXPECT_TRUE(CustomerSearchRoutes().deliver("clienti", {1, rossi}));
    // The registry was emptied above, so the fixture's pointer is dropped with it.
    card = nullptr;
}
