/*
 * Checks the in-memory invoice against the fixed-layout record it is saved in: which texts and
 * choices are bound to which components, how texts are trimmed, cut and encoded, and how seven
 * flag texts become choices and back. Data runs both ways, from a model through toRecord into raw
 * bytes, and from a record through fromRecord or load into a model. Flags follow a rule of their
 * own: a loaded flag text is kept as it was until its choice is edited, so loading and storing
 * alone changes nothing. The remaining tests fix when a row counts as in use, how its texts read
 * as numbers, and that an unknown field name throws.
 */
#include <einvoice/InvoiceModel.h>

#include <QSet>
#include <gtest/gtest.h>

TEST(InvoiceModel, BindingCoversEveryStoredTextOnce)
{
    const RecordLayout& layout = InvoiceLayout();
    // Two sets, because a duplicate on either side would do harm: a field bound twice would have
    // two sources, and a component bound twice would show two fields.
    QSet<QString> fields, components;
    int stored = 0;
    for (const InvoiceTextBinding& binding : InvoiceTextBindings()) {
        EXPECT_FALSE(fields.contains(binding.field)) << binding.field.toStdString();
        EXPECT_FALSE(components.contains(binding.component)) << binding.component.toStdString();
        fields.insert(binding.field);
        components.insert(binding.component);
        // The stored mark must agree with the layout in both directions. A stored binding names an
        // existing field that is not a flag, since flags go through the choice bindings, and an
        // unstored one must have no field at all.
        if (binding.stored) {
            ++stored;
            const int index = layout.indexOf(binding.field);
            // Fatal on purpose: the next line uses the index, and -1 is no valid field.
            ASSERT_GE(index, 0) << binding.field.toStdString();
            EXPECT_NE(layout.field(index).kind, FieldKind::Flag);
        } else {
            EXPECT_FALSE(layout.contains(binding.field));
        }
    }
    // This is the layout's 487 fields less its 7 flags, so a text field added to the record
    // without a binding changes the balance and is noticed here.
    EXPECT_EQ(stored, 480);
    for (const char* component :
         {"txtTipoDocumento", "txtStatoLiquidazioneDitta", "txtNazioneCliente", "txtAnnotazioni",
          "txtQuant01", "txtPercIva50", "txtEsenz07", "txtPrezzoTot50", "lblAllImponibile", "lblTotFattura",
          "RepEsigibilita02", "RepRife03", "RepRife0N21", "RepRife00N7", "lblFile01", "lblDesc03",
          "txtCodFiscTra", "txtProgressivo"})
        EXPECT_TRUE(components.contains(component)) << component;

    // Loading in record order puts every row rate before the first nature code and amount.
    const auto bindings = InvoiceTextBindings();
    const auto position = [&](const char* component) {
        for (size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i].component == component) return i;
        // A component that is not bound gets the position past the end, so it can never pass as
        // the earlier one of a pair below.
        return bindings.size();
    };
    EXPECT_LT(position("txtPercIva50"), position("txtEsenz01"));
    EXPECT_LT(position("txtPercIva50"), position("txtPrezzoTot01"));
    EXPECT_LT(position("txtPrezzoTot50"), position("lblTotFattura"));

    QSet<QString> choiceComponents;
    for (const InvoiceChoiceBinding& binding : InvoiceChoiceBindings())
        choiceComponents.insert(binding.component);
    // Comparing whole sets catches an extra choice binding as well as a lost one.
    EXPECT_EQ(choiceComponents,
              QSet<QString>({"optDenominazioneDitta", "optCognomeDitta", "chkDenominazioneCliente",
                             "chkCognomeCliente", "chkCodiceDest", "chkPecDest", "chkSaldata"}));
}

TEST(InvoiceModel, StoresTrimmedCutTextsAndFlagPairs)
{
    InvoiceModel model;
    model.setText("Numero", " 00007 ");
    // Ten characters more than the record keeps; the text read back below has 50.
    model.setText("RegimeFiscaleDitta", QString(60, u'R'));
    // Rows are numbered from 1, and the reference returned by text() is written directly, without
    // setText. The trailing blank must still be gone in the record.
    model.row(3).text(RowColumn::DescBene) = QStringLiteral("Però ");
    model.setText("PercIva50", "22,00");
    model.setText("RepRife0N21", "art. 7");
    model.setText("Desc02", "contratto");
    model.setText(CodFiscTraField, "01234567890");
    // The seller's two choices exclude each other: switching this one on makes SellerByCompanyName
    // read false below, although nothing sets it here.
    model.setChoice(InvoiceChoice::SellerBySurname, true);
    model.setChoice(InvoiceChoice::BuyerByCompanyName, false);
    model.setChoice(InvoiceChoice::BuyerBySurname, false); // neither box: stored as by surname
    model.setChoice(InvoiceChoice::DeliverByCode, true);
    model.setChoice(InvoiceChoice::Paid, true);
    EXPECT_FALSE(model.choice(InvoiceChoice::SellerByCompanyName));

    const Record record = model.toRecord();
    const QByteArray& bytes = record.bytes();
    // A stored text is one length byte followed by its characters, here 5 and then 00007 with the
    // blanks trimmed. The literal is split because a hex escape would otherwise swallow the zeros
    // that follow it.
    EXPECT_EQ(bytes.mid(251, 6), QByteArray("\x05"
                                            "00007"));
    EXPECT_EQ(record.text("RegimeFiscaleDitta"), QString(50, u'R'));
    // Each description slot takes 251 bytes, so row 3 starts two slots after 3288, at 3790. The
    // length is 4 and the accented letter is the single byte F2, not the two bytes UTF-8 would
    // need.
    EXPECT_EQ(bytes.mid(3288 + 2 * 251, 5), QByteArray("\x04Per\xF2"));
    EXPECT_EQ(record.text("PercIva50"), "22,00");
    EXPECT_EQ(record.text("RepRife0N21"), "art. 7");
    EXPECT_EQ(record.text("Desc02"), "contratto");
    const std::pair<const char*, bool> flags[] = {{"XmlDenominazioneDitta", false},
                                                  {"XmlCognomeDitta", true},
                                                  {"XmlDenominazioneCliente", false},
                                                  {"XmlCognomeCliente", true},
                                                  {"XmlCodiceDest", true},
                                                  {"XmlPecDest", false},
                                                  {"Saldata", true}};
    // Both flags of a pair are written, so an edit of one choice leaves a definite Sì and No in
    // the record.
    for (const auto& [flag, value] : flags)
        EXPECT_EQ(record.flag(flag), value) << flag;

    const InvoiceModel loaded = InvoiceModel::fromRecord(record);
    EXPECT_EQ(loaded.text("Numero"), "00007");
    EXPECT_EQ(loaded.row(3).text(RowColumn::DescBene), QStringLiteral("Però"));
    EXPECT_EQ(loaded.text("PercIva50"), "22,00");
    EXPECT_EQ(loaded.text(CodFiscTraField), ""); // never stored
    EXPECT_TRUE(loaded.choice(InvoiceChoice::SellerBySurname));
    EXPECT_TRUE(loaded.choice(InvoiceChoice::BuyerBySurname));
    EXPECT_TRUE(loaded.choice(InvoiceChoice::DeliverByCode));
    EXPECT_FALSE(loaded.choice(InvoiceChoice::DeliverByPec));
    EXPECT_TRUE(loaded.choice(InvoiceChoice::Paid));
}

TEST(InvoiceModel, LoadAppliesTheFlagRulesAndStoresEveryFlagAsItWasRead)
{
    // One set of seven flag texts and the choices it must load as. Both arrays are matched by
    // index, so their order is part of the test.
    struct Case
    {
        const char* what;
        std::array<const char*, 7> flags; // in record order
        std::array<bool, 7> expected;     // choices in InvoiceChoice order
    };
    // Before each load every choice is on except SellerBySurname: none of them is carried over.
    const Case cases[] = {
        {"all yes",
         {"Sì", "No", "Sì", "No", "Sì", "No", "Sì"},
         {true, false, true, false, true, false, true}},
        {"all no",
         {"No", "Sì", "No", "Sì", "No", "Sì", "No"},
         {false, true, false, true, false, true, false}},
        {"empty flags", {"", "", "", "", "", "", ""}, {false, false, false, false, false, false, false}},
        {"case matters",
         {"sì", "no", "SI", "", "x", "", "si"},
         {false, false, false, false, false, false, false}},
        {"seller by second flag",
         {"", "Sì", "", "", "", "", ""},
         {false, true, false, false, false, false, false}},
        {"seller by first flag, second of other text",
         {"No", "SI", "", "", "", "", ""},
         {false, true, false, false, false, false, false}},
        // Each buyer box follows its own flag: a pair stored "Sì"/"Sì" shows both boxes on,
        // "No"/"No" both off.
        {"buyer pairs both yes, both no",
         {"", "", "Sì", "Sì", "No", "No", ""},
         {false, false, true, true, false, false, false}},
        {"buyer pairs second flag only",
         {"", "", "x", "Sì", "", "Sì", ""},
         {false, false, false, true, false, true, false}},
    };
    const char* flagNames[] = {"XmlDenominazioneDitta",
                               "XmlCognomeDitta",
                               "XmlDenominazioneCliente",
                               "XmlCognomeCliente",
                               "XmlCodiceDest",
                               "XmlPecDest",
                               "Saldata"};
    for (const Case& c : cases) {
        Record record(InvoiceLayout());
        // The texts go in with setText rather than setFlag, because the cases need contents that
        // setFlag has no way to express, such as "SI", "x" or nothing.
        for (int i = 0; i < 7; ++i)
            record.setText(flagNames[i], QString::fromUtf8(c.flags[i]));
        InvoiceModel model;
        // Leftover state would show in the "empty flags" case, where every choice must come out
        // false after having been true here.
        for (InvoiceChoice choice : {InvoiceChoice::SellerByCompanyName, InvoiceChoice::BuyerByCompanyName,
                                     InvoiceChoice::BuyerBySurname, InvoiceChoice::DeliverByCode,
                                     InvoiceChoice::DeliverByPec, InvoiceChoice::Paid})
            model.setChoice(choice, true);
        model.load(record);
        // The cast relies on the enumerators running from 0 to 6 in the order of the expected
        // array.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(model.choice(static_cast<InvoiceChoice>(i)), c.expected[i])
                << c.what << " choice " << i;
        // The copy already holds the raw texts, so storeFlags on an unedited model must leave them
        // alone. Writing a plain Sì or No for each choice would turn "SI" or an empty flag into
        // something else and fail the byte comparison.
        Record stored = record;
        model.storeFlags(stored);
        EXPECT_EQ(stored.bytes(), record.bytes()) << c.what;

        // A pair changed is written from its first choice, the other flag the opposite.
        model.setChoice(InvoiceChoice::SellerByCompanyName, !c.expected[0]);
        // In the case with both buyer flags at "Sì" the first choice goes from on to off, so the
        // pair is written as "No" and "Sì". In the empty case it goes on, giving "Sì" and "No".
        model.setChoice(InvoiceChoice::BuyerByCompanyName, !c.expected[2]);
        model.storeFlags(stored);
        const auto yesNo = [](bool on) { return on ? QStringLiteral("Sì") : QStringLiteral("No"); };
        EXPECT_EQ(stored.text("XmlDenominazioneDitta"), yesNo(!c.expected[0])) << c.what;
        EXPECT_EQ(stored.text("XmlCognomeDitta"), yesNo(c.expected[0])) << c.what;
        EXPECT_EQ(stored.text("XmlDenominazioneCliente"), yesNo(!c.expected[2])) << c.what;
        EXPECT_EQ(stored.text("XmlCognomeCliente"), yesNo(c.expected[2])) << c.what;
        // The delivery flags were not edited, so even now their original text has to survive next
        // to the rewritten pairs.
        EXPECT_EQ(stored.text("XmlCodiceDest"), QString::fromUtf8(c.flags[4])) << c.what << ": as read";
    }
}

TEST(InvoiceModel, RowsInUseAndTheirNumbers)
{
    struct Case
    {
        const char* quantity;
        const char* price;
        bool inUse;
    };
    // What counts is whether there is text, not whether it is a usable number: "0" and "x" put a
    // row in use, blanks and tabs do not. Either of the two columns is enough.
    for (const Case& c : {Case{"", "", false}, Case{" \t", "  ", false}, Case{"2", "", true},
                          Case{"", "0", true}, Case{"x", "", true}}) {
        InvoiceRow row;
        row.text(RowColumn::Quant) = c.quantity;
        row.text(RowColumn::PrezzoUni) = c.price;
        EXPECT_EQ(row.inUse(), c.inUse) << '"' << c.quantity << "\" \"" << c.price << '"';
    }
    InvoiceRow row;
    row.text(RowColumn::Quant) = " 2,5 ";
    row.text(RowColumn::PercIva) = "22";
    row.text(RowColumn::PercSconto) = "1.5";
    // Blanks around a number are ignored and the comma is the decimal separator, which is why
    // "1.5" gives no value. An unreadable and an empty text both return nullopt, so a caller that
    // must tell them apart has to look at the text.
    EXPECT_EQ(row.quantity(), Decimal::fromText("2,5"));
    EXPECT_EQ(row.rate(), Decimal(22));
    EXPECT_EQ(row.discount(), std::nullopt);  // unreadable
    EXPECT_EQ(row.unitPrice(), std::nullopt); // empty
}

TEST(InvoiceModel, UnknownFieldIsAProgrammingError)
{
    InvoiceModel model;
    // Rows end at 50, so this name is just past the range. The next line passes a component name
    // where a field name is required; neither is quietly ignored.
    EXPECT_THROW(model.text("Quant51"), std::logic_error);
    EXPECT_THROW(model.setText("txtNumero", "1"), std::logic_error);
}
