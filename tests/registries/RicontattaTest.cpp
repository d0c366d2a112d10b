/*
 * Fills the customer or supplier archive with cards of differing call-back flags, opens the
 * matching summary window and checks its lines and the card that a double-click loads. Lines are
 * sorted by name while cards load by their place in the archive, so a row number does not give the
 * position. The customer window gets its card through the constructor; the supplier window reaches
 * the one registered in Forms, which has to be added before the double-click.
 */
#include "ClientiFixtures.h"

#include <registries/Ricontatta.h>
#include <registries/RicontattaFor.h>
#include <registries/SupplierRecord.h>
#include <ui/LineList.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

using CallBackList = CustomerCardTest;

// A stand-in for the supplier card: the shared card frame over the supplier archive.
class SupplierCard : public CardWindow
{
public:
    // The config ties the one edit to the Ditta field by component name, so a loaded record shows
    // only there and in the position label.
    SupplierCard() : CardWindow(QStringLiteral(" Fornitori"))
    {
        QFrame* section = addSection();
        addLineEdit(section, QStringLiteral("txtDitta"), QStringLiteral("Ditta:"), 0, 0);
        CardEditorConfig config;
        config.fileName = SupplierFileName;
        config.layout = &SupplierLayout();
        config.fields = {{QStringLiteral("txtDitta"), QStringLiteral("Ditta")}};
        setupEditor(std::move(config));
    }
};

Record Supplier(const char* ditta, const char* flag, const char* questioni)
{
    Record record(SupplierLayout());
    record.setText("Ditta", QString::fromUtf8(ditta));
    record.setText("Titolare", "Gino Bassi");
    record.setText("Recapito", "0546 2");
    // Set as text, not through setFlag, so a test can store whichever spelling it needs.
    record.setText("Ricontatta", QString::fromUtf8(flag));
    record.setText("Questioni", QString::fromUtf8(questioni));
    return record;
}

} // namespace

TEST_F(CallBackList, ListsTheFlaggedCustomersAndLoadsTheChosenCard)
{
    Append(CustomerFileName, Customer({{"Cognome", "Rossi"},
                                       {"Ricontatta", "Sì"},
                                       {"Questioni", "preventivo"},
                                       {"Note", "non in elenco"}}));
    Append(CustomerFileName, Customer({{"Cognome", "Bianchi"}, {"Ricontatta", "No"}}));
    // The lower-case flag keeps Verdi out, while the leading space in the next card's flag does
    // not keep Gialli out: blanks around the flag are ignored, its case is not.
    Append(CustomerFileName, Customer({{"Cognome", "Verdi"}, {"Ricontatta", "sì"}}));
    Append(CustomerFileName,
           Customer({{"Cognome", "Gialli"}, {"Ricontatta", " Sì"}, {"Questioni", "fattura"}}));

    TfrmRicontatta window(card);
    EXPECT_EQ(window.windowTitle(), " Riepilogo clienti da ricontattare");
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.lines().size(), 2);
    EXPECT_TRUE(window.lines()[0].startsWith("Gialli "));
    // Rossi has no city, so that column is 28 blanks, and the line ends with Questioni, not with
    // Note.
    EXPECT_TRUE(window.lines()[1].endsWith("  Città: " + QString(28, u' ') + "  preventivo"));
    EXPECT_FALSE(window.lblTrovate()->isVisible());
    EXPECT_EQ(window.listReport().title(), "Riepilogo clienti da ricontattare");

    // Row 1 is the second line, Rossi, whose record is the first in the archive.
    window.lstRecords()->setCurrentRow(1);
    window.lstRecordsDblClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(text("txtCognome"), "Rossi");
    EXPECT_EQ(card->lblPosizione()->text(), "1");
    EXPECT_TRUE(Child<QCheckBox>(*card, "chkRicontatta")->isChecked());
}

TEST_F(CallBackList, AnEmptyListSaysSoOnTrova)
{
    TfrmRicontatta window;
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.lines().isEmpty());
    window.btnTrovaClick();
    EXPECT_EQ(fake.lastBoxText(), "Ricerca non applicabile: la lista non contiene nessuna voce.");
}

TEST_F(CallBackList, ListsTheFlaggedSuppliersAndLoadsTheChosenCard)
{
    auto* suppliers = new SupplierCard;
    Forms::add(QStringLiteral("frmFornitori"), suppliers);
    for (const Record& record : {Supplier("Ferramenta Sud", "Sì", "consegna"), Supplier("Legnami", "No", ""),
                                 Supplier("Colorificio Nord", "Sì", "reso")})
        RecordFile(AppContext::filePath(SupplierFileName), SupplierLayout().size()).append(record.bytes());

    TfrmRicontattaFor window;
    EXPECT_EQ(window.windowTitle(), " Riepilogo fornitori da ricontattare");
    window.show();
    QCoreApplication::processEvents();
    const QString expected = QString("Colorificio Nord").leftJustified(30) + "  " +
                             QString("Gino Bassi").leftJustified(30) + "  Tel. " +
                             QString("0546 2").leftJustified(20) + "  reso";
    ASSERT_EQ(window.lines().size(), 2);
    EXPECT_EQ(window.lines()[0], expected);

    // Row 0 is Colorificio Nord, third in the archive, hence position 3 below.
    window.lstRecords()->setCurrentRow(0);
    window.lstRecordsDblClick();
    EXPECT_EQ(EditText(suppliers->editor().component("txtDitta")), "Colorificio Nord");
    EXPECT_EQ(suppliers->lblPosizione()->text(), "3");
}
