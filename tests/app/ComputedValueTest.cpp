// Every value the program computes into a field, refused as too long for what its record keeps,
// and the typed value the refusal leads to: the user corrects what the value comes from, since
// the next calculation would write the refused value again over a correction made where it shows.
#include <app/Startup.h>
#include <einvoice/FattureXML.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/ProposedValue.h>
#include <warehouse/Giacenza.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

QWidget* form(const char* name)
{
    return Forms::find(QString::fromLatin1(name));
}

void fill(QWidget& window, const Values& values)
{
    for (const auto& [name, text] : values)
        SetEditText(Child(window, QString::fromLatin1(name)), QString::fromUtf8(text));
}

CardEditor& editorOf(QWidget* window)
{
    if (auto* card = dynamic_cast<CardWindow*>(window)) return card->editor();
    return dynamic_cast<TfrmFattureXML&>(*window).editor();
}

// The field a card editor's Save focuses when it refuses the shown computed value `shown` of
// `window` filled with `values`.
std::function<QString(FakePlatform&)> savedCard(const char* window, Values values, const char* shown)
{
    return [=](FakePlatform&) {
        QWidget* card = form(window);
        fill(*card, values);
        return editorOf(card).config().focusInstead(QString::fromLatin1(shown));
    };
}

// The article card filled with `values`, `button` clicked: the field that has the focus then.
std::function<QString(FakePlatform&)> articleCard(Values values, const char* button)
{
    return [=](FakePlatform&) {
        QWidget* card = form("frmMagazzino");
        ShowActive(*card);
        Click(*card, QStringLiteral("cmdNuovo"));
        fill(*card, values);
        Click(*card, QString::fromLatin1(button));
        QWidget* focused = QApplication::focusWidget();
        if (focused && qobject_cast<QComboBox*>(focused->parentWidget())) focused = focused->parentWidget();
        return focused ? focused->objectName() : QString();
    };
}

// The stock dialog of the article card holding `stock`, `quantity` typed and the total computed.
std::function<QString(FakePlatform&)> stockDialog(const char* stock, const char* quantity)
{
    return [=](FakePlatform& fake) {
        QWidget* card = form("frmMagazzino");
        ShowActive(*card);
        Click(*card, QStringLiteral("cmdNuovo"));
        SetEditText(Child(*card, QStringLiteral("txtGiacenza")), QString::fromLatin1(stock));
        QString focused;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto& stockDialog = static_cast<TfrmGiacenza&>(dialog);
            ShowActive(stockDialog);
            stockDialog.txtAggiunta->setFocus();
            Type(stockDialog.txtAggiunta, QString::fromLatin1(quantity));
            stockDialog.btnTotale->click();
            if (QWidget* widget = QApplication::focusWidget()) focused = widget->objectName();
            // Selected: a figure typed at once replaces the value.
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                EXPECT_TRUE(IsProposedValue(edit) && edit->selectedText() == edit->text());
            }
        });
        Click(*card, QStringLiteral("btnAggiungi"));
        return focused;
    };
}

} // namespace

TEST(ComputedValue, ARefusalLeadsToTheTypedValueItComesFrom)
{
    struct Case
    {
        const char* computed;
        std::function<QString(FakePlatform&)> refuse; // the name of the field focused
        const char* focus;
        const char* named = nullptr; // what the warning calls the field to correct; none: not checked
    };
    const Values bigRow{{"txtQuant18", "2"}, {"txtPrezzo18", "9999999,99"}};
    const Values bigUnit{{"txtQuant18", "1"}, {"txtPrezzo18", "99999999,99"}, {"txtPercIva", "0"}};
    // The rows fit every total; 22 % brings the total with VAT past the field's 10 characters.
    const Values taxed{{"txtQuant18", "1"}, {"txtPrezzo18", "9000000,00"}, {"txtPercIva", "22"}};
    const Case cases[] = {
        {"invoice row taxable amount",
         savedCard("frmFattureXML",
                   {{"txtQuant12", "100000,00"},
                    {"txtDescBene12", "Impianto"},
                    {"txtPrezzoUni12", "99999999999,99"},
                    {"txtPercIva12", "22,00"}},
                   "txtImponibile12"),
         "txtQuant12"},
        {"invoice row amount with VAT",
         savedCard("frmFattureXML",
                   {{"txtQuant12", "1,00"},
                    {"txtDescBene12", "Impianto"},
                    {"txtPrezzoUni12", "999999999999,99"},
                    {"txtPercIva12", "22,00"}},
                   "txtPrezzoTot12"),
         "txtPrezzoUni12"},
        {"invoice total",
         savedCard("frmFattureXML",
                   {{"txtQuant05", "1,00"},
                    {"txtDescBene05", "Impianto"},
                    {"txtPrezzoUni05", "10,00"},
                    {"txtPercIva05", "22,00"},
                    {"txtQuant12", "3,00"},
                    {"txtDescBene12", "Impianto"},
                    {"txtPrezzoUni12", "300000000000,00"},
                    {"txtPercIva12", "22,00"}},
                   "lblTotFattura"),
         "txtQuant12"},
        {"quote row amount", savedCard("frmPreventivi", bigRow, "txtImporto18"), "txtQuant18"},
        {"quote taxable total", savedCard("frmPreventivi", bigUnit, "txtTotImponibile"), "txtPrezzo18"},
        {"quote tax made too long by the rate",
         savedCard("frmPreventivi", {{"txtQuant18", "1"}, {"txtPrezzo18", "1000,00"}, {"txtPercIva", "999999999"}},
                   "txtTotImposta"),
         "txtPercIva"},
        {"quote total with VAT made too long by the rate", savedCard("frmPreventivi", taxed, "txtTotIva"),
         "txtPercIva"},
        {"quote total made too long by the rate", savedCard("frmPreventivi", taxed, "txtTotFattura"),
         "txtPercIva"},
        {"quote total with VAT too long at any rate", savedCard("frmPreventivi", bigUnit, "txtTotIva"),
         "txtPrezzo18"},
        {"DDT total with VAT made too long by the rate", savedCard("frmDDT", taxed, "txtTotIva"), "txtPercIva"},
        {"load total", savedCard("frmCarichi", {{"txtCostoUni", "1234567890123,4"}, {"txtQuant", "100"}}, "txtCostoTot"),
         "txtQuant"},
        {"unload total",
         savedCard("frmScarichi", {{"txtCostoUni", "99999999999999,5"}, {"txtQuant", "1"}}, "txtCostoTot"),
         "txtCostoUni"},
        {"article price with VAT at Save",
         articleCard({{"txtCodice", "A1"}, {"txtPrezzo", "999999999999,99"}, {"txtPercIva", "22"}}, "cmdSalva"),
         "txtPercIva", "\"Perc. IVA\""},
        {"article price with VAT by Calcola",
         articleCard({{"txtPrezzo", "9999999999999,5"}, {"txtPercIva", "22"}}, "btnCalcola"), "txtPrezzo",
         "\"Prezzo\""},
        {"article net price by Scorpora",
         articleCard({{"txtPrezzo_con_Iva", "100000000000,00"}, {"txtPercIva", "-99"}}, "btnScorpora"),
         "txtPercIva", "\"Perc. IVA\""},
        {"article value at Save",
         articleCard({{"txtCodice", "A1"}, {"txtCosto", "999999999999"}, {"txtGiacenza", "9999"}}, "cmdSalva"),
         "txtGiacenza", "\"Giacenza\""},
        {"article value by Calcola valore",
         articleCard({{"txtCosto", "9999999999999,5"}, {"txtGiacenza", "1"}}, "btnValore"), "txtCosto",
         "\"Costo\""},
        {"stock adjusted past its field", stockDialog("999999999999999", "1"), "txtAggiunta", "\"Quantità\""},
        {"stock too long already", stockDialog("9999999999999999", "0"), "txtGiacenza", "\"Giacenza attuale\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computed);
        TestFolder folder;
        FakePlatform fake;
        CreateForms();
        EXPECT_EQ(c.refuse(fake), QString::fromLatin1(c.focus));
        if (c.named) {
            ASSERT_FALSE(fake.boxes.empty());
            EXPECT_TRUE(fake.lastBoxText().contains(QString::fromUtf8(c.named))) << fake.lastBoxText().toStdString();
        }
        DestroyForms();
    }
}
