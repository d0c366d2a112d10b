// Every value the program computes into a field, refused as too long for what its record keeps,
// and the typed value the refusal leads to: the user corrects what the value comes from, since
// the next calculation would write the refused value again over a correction made where it shows.
#include "../einvoice/XmlFixtures.h"
#include "CardRecords.h"

#include <app/Startup.h>
#include <einvoice/DataCheck.h>
#include <einvoice/FattureXML.h>
#include <stock/MovementPicker.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/LineList.h>
#include <ui/ProposedValue.h>
#include <warehouse/ArticleRecord.h>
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

// The field a card editor's Save focuses when it refuses the shown computed value `shown` of
// `window` filled with `values`.
std::function<QString(FakePlatform&)> savedCard(const char* window, Values values, const char* shown)
{
    return [=](FakePlatform&) {
        QWidget* card = form(window);
        ShowActive(*card); // the window reads the configured rates as it opens
        fill(*card, values);
        return CardEditorOf(card).config().focusInstead(QString::fromLatin1(shown));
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

// The load or unload picker over one article holding `stock` at `cost`, `quantity` typed and the
// stock updated: the field that has the focus then.
std::function<QString(FakePlatform&)> movementPicker(MovementKind kind, const char* stock, const char* cost,
                                                     const char* quantity)
{
    return [=](FakePlatform& fake) {
        Record article(ArticleLayout());
        article.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
        article.setText(QStringLiteral("Giacenza"), QString::fromLatin1(stock));
        article.setText(QStringLiteral("Costo"), QString::fromLatin1(cost));
        ArticleFile().append(article.bytes());
        QString focused;
        fake.modalHandlers.push_back([&](QDialog& dialog) {
            auto& picker = static_cast<ArticlePicker&>(dialog);
            ShowActive(picker);
            picker.btnCercaClick();
            picker.lstRecords()->setCurrentRow(0);
            picker.txtQuant()->setFocus();
            picker.txtQuant()->setText(QString::fromLatin1(quantity));
            picker.btnAggiornaClick();
            if (QWidget* widget = QApplication::focusWidget()) focused = widget->objectName();
            picker.reject();
        });
        ShowMovementPicker(form(kind == MovementKind::Load ? "frmCarichi" : "frmScarichi"), kind, QString());
        return focused;
    };
}

struct InvoiceRowNumbers
{
    int row;
    const char* quantity;
    const char* price;
};

// The data check of a complete invoice with `rows` added at 22 %: the field its refusal focuses.
std::function<QString(FakePlatform&)> dataCheck(std::vector<InvoiceRowNumbers> rows)
{
    return [=](FakePlatform& fake) {
        InvoiceModel invoice = CompleteInvoice();
        for (const auto& [row, quantity, price] : rows)
            SetRow(invoice, row, QString::fromLatin1(quantity), QString::fromLatin1(price),
                   QStringLiteral("22,00"));
        const auto checked = RunDataCheck(invoice, TestRates(), QDate(2026, 12, 14));
        const auto* failure = std::get_if<CheckFailure>(&checked);
        if (!failure) return QString();
        fake.boxes.push_back({Platform::Box::Warning, failure->message}); // as the window shows it
        return failure->component;
    };
}

} // namespace

TEST(ComputedValue, ARefusalLeadsToTheTypedValueItComesFrom)
{
    // The picker reads its list on threads of its own: their memory comes from the program's one
    // pool, as in the program, so that later tests measure the memory as the program holds it.
    UseOneMemoryPool();
    struct Case
    {
        const char* computed;
        std::function<QString(FakePlatform&)> refuse; // the name of the field focused
        const char* focus;
        const char* named = nullptr; // what the warning calls the field to correct; none: not checked
    };
    // 22 is a configured rate: a total too long at it is corrected in the amounts, never the rate.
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
         savedCard("frmPreventivi",
                   {{"txtQuant18", "1"}, {"txtPrezzo18", "1000,00"}, {"txtPercIva", "999999999"}},
                   "txtTotImposta"),
         "txtPercIva"},
        {"quote total with VAT at a configured rate", savedCard("frmPreventivi", taxed, "txtTotIva"),
         "txtPrezzo18"},
        {"quote total at a configured rate", savedCard("frmPreventivi", taxed, "txtTotFattura"),
         "txtPrezzo18"},
        {"quote total with VAT made too long by a rate outside the configured ones",
         savedCard("frmPreventivi",
                   {{"txtQuant18", "1"}, {"txtPrezzo18", "9000000,00"}, {"txtPercIva", "50"}}, "txtTotIva"),
         "txtPercIva"},
        {"quote total with VAT too long at any rate", savedCard("frmPreventivi", bigUnit, "txtTotIva"),
         "txtPrezzo18"},
        {"quote total carried by the quantity of the heaviest row",
         savedCard("frmPreventivi",
                   {{"txtQuant01", "1"},
                    {"txtPrezzo01", "10,00"},
                    {"txtQuant18", "100"},
                    {"txtPrezzo18", "900000"},
                    {"txtPercIva", "22"}},
                   "txtTotIva"),
         "txtQuant18"},
        {"DDT total with VAT at a configured rate", savedCard("frmDDT", taxed, "txtTotIva"), "txtPrezzo18"},
        {"DDT row amount with a mistyped discount",
         savedCard("frmDDT",
                   {{"txtQuant18", "1"}, {"txtPrezzo18", "2000000,00"}, {"txtPercSconto18", "999999"}},
                   "txtImporto18"),
         "txtPercSconto18"},
        {"invoice row amount with a mistyped discount",
         savedCard("frmFattureXML",
                   {{"txtQuant12", "1,00"},
                    {"txtDescBene12", "Impianto"},
                    {"txtPrezzoUni12", "20000000000,00"},
                    {"txtPercSconto12", "999999"},
                    {"txtPercIva12", "22,00"}},
                   "txtImponibile12"),
         "txtPercSconto12"},
        {"load total",
         savedCard("frmCarichi", {{"txtCostoUni", "1234567890123,4"}, {"txtQuant", "100"}}, "txtCostoTot"),
         "txtQuant"},
        {"unload total",
         savedCard("frmScarichi", {{"txtCostoUni", "99999999999999,5"}, {"txtQuant", "1"}}, "txtCostoTot"),
         "txtCostoUni"},
        {"article price with VAT at Save",
         articleCard({{"txtCodice", "A1"}, {"txtPrezzo", "999999999999,99"}, {"txtPercIva", "22"}},
                     "cmdSalva"),
         "txtPrezzo", "\"Prezzo\""},
        {"article price with VAT by Calcola",
         articleCard({{"txtPrezzo", "9999999999999,5"}, {"txtPercIva", "22"}}, "btnCalcola"), "txtPrezzo",
         "\"Prezzo\""},
        // The rate is a pick list: never the field to correct, even holding a rate no list offers.
        {"article net price by Scorpora",
         articleCard({{"txtPrezzo_con_Iva", "100000000000,00"}, {"txtPercIva", "-99"}}, "btnScorpora"),
         "txtPrezzo_con_Iva", "\"Prezzo con IVA\""},
        {"article value at Save",
         articleCard({{"txtCodice", "A1"}, {"txtCosto", "999999999999"}, {"txtGiacenza", "9999"}},
                     "cmdSalva"),
         "txtGiacenza", "\"Giacenza\""},
        {"article value by Calcola valore",
         articleCard({{"txtCosto", "9999999999999,5"}, {"txtGiacenza", "1"}}, "btnValore"), "txtCosto",
         "\"Costo\""},
        {"stock adjusted past its field", stockDialog("999999999999999", "1"), "txtAggiunta", "\"Quantità\""},
        {"stock too long already", stockDialog("9999999999999999", "0"), "txtGiacenza",
         "\"Giacenza attuale\""},
        {"load picker's stock value made too long by the quantity", movementPicker(MovementKind::Load, "999999", "999999", "10"),
         "txtQuant", "correggere il campo Quantità"},
        // Nothing typed in the picker mends the stored stock: the quantity is not offered again.
        {"load picker's stock value too long with the stored stock", movementPicker(MovementKind::Load, "999999999", "9999999", "0"),
         "lstRecords", "qualunque sia la quantità"},
        // An unload brings the value down: a larger quantity mends it, and the picker says so.
        {"unload picker's stock value mended by a larger quantity",
         movementPicker(MovementKind::Unload, "100", "99999999999,99", "1"), "txtQuant",
         "correggere il campo Quantità"},
        {"unload picker's stock value too long at every quantity",
         movementPicker(MovementKind::Unload, "999999999", "9999999", "0"), "lstRecords",
         "qualunque sia la quantità"},
        {"data check row taxable amount", dataCheck({{11, "10000", "99999999,99"}}), "txtQuant11",
         "correggere il campo \"Quantità della linea 11\""},
        {"data check summary line", dataCheck({{11, "1", "60000000000"}, {12, "1", "50000000000"}}),
         "txtPrezzoUni11", "correggere il campo \"Prezzo unitario della linea 11\""},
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
