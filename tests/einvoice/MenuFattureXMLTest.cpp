/*
 * Checks the invoice area's menu as a user meets it: where its choices lead and which dialogs open
 * over it. InvoiceArea registers the menu and four plain widgets under form names, so a test
 * triggers a control and then asks which widget is visible. Dialogs are answered by handlers
 * queued in FakePlatform beforehand, because they run inside the call that opens them. The help is
 * captured the same way and compared paragraph by paragraph.
 */
#include <einvoice/AliquoteIva.h>
#include <einvoice/MenuFattureXML.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/HelpText.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The menu registered with stand-ins for the windows it leads to.
struct InvoiceArea
{
    TestFolder folder;
    FakePlatform fake;
    std::map<QString, QWidget*> windows;
    TfrmMenuFattureXML* menu = new TfrmMenuFattureXML;
    InvoiceArea()
    {
        for (const char* name : {"frmAvvio", "frmFattureXML", "frmMenuRiepCosti", "frmStatistiche"}) {
            windows[QString::fromLatin1(name)] = new QWidget;
            Forms::add(QString::fromLatin1(name), windows[QString::fromLatin1(name)]);
        }
        Forms::add(QStringLiteral("frmMenuFattureXML"), menu);
        // The menu has to be visible at the start, or the later check that a choice hid it would
        // pass without proving anything.
        menu->show();
    }
    // Each area registers the same names, so the register is emptied before the next area is
    // built.
    ~InvoiceArea() { Forms::clear(); }

    QString visibleWindow() const
    {
        QString shown;
        for (const auto& [name, window] : windows)
            if (window->isVisible()) shown += name;
        return shown;
    }
};

// A QLabel has no click() as a button has, so the press and the release are sent one after the
// other.
void clickLink(QLabel* link)
{
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
}

} // namespace

TEST(InvoiceMenu, EachChoiceAndTheCloseBoxShowTheirWindowAndHideTheMenu)
{
    // Each action takes the menu as a parameter because its area is built only inside the loop.
    const std::pair<std::function<void(TfrmMenuFattureXML&)>, const char*> cases[] = {
        {[](TfrmMenuFattureXML& m) { m.btnFatture()->click(); }, "frmFattureXML"},
        {[](TfrmMenuFattureXML& m) { m.btnRiepilogo()->click(); }, "frmMenuRiepCosti"},
        {[](TfrmMenuFattureXML& m) { clickLink(m.lnkStatistiche()); }, "frmStatistiche"},
        {[](TfrmMenuFattureXML& m) { clickLink(Child<QLabel>(m, "imgStatistiche")); }, "frmStatistiche"},
        {[](TfrmMenuFattureXML& m) { m.imgEsciClick(); }, "frmAvvio"},
        {[](TfrmMenuFattureXML& m) { m.close(); }, "frmAvvio"},
    };
    for (const auto& [choose, shown] : cases) {
        // Every case needs its own area: the choice before it has hidden its menu and left a
        // window visible, which would be joined to the next result.
        InvoiceArea area;
        EXPECT_EQ(area.menu->windowTitle(), " Brindel 3.0 - Gestione Fatture XML");
        choose(*area.menu);
        EXPECT_FALSE(area.menu->isVisible()) << shown;
        EXPECT_EQ(area.visibleWindow(), shown);
    }
}

TEST(InvoiceMenu, TheVatRatesWindowAndTheHelpOpenOverTheMenuAndLeaveItsDestination)
{
    InvoiceArea area;
    // Stays false if no dialog opens at all, so the check after the click covers that case too.
    bool ratesShown = false;
    // The cast gives null for a dialog of another class, so opening the wrong window fails the
    // test as well.
    area.fake.modalHandlers.push_back(
        [&](QDialog& dialog) { ratesShown = dynamic_cast<TfrmAliquoteIva*>(&dialog) != nullptr; });
    clickLink(Child<QLabel>(*area.menu, "imgEmail"));
    EXPECT_TRUE(ratesShown);

    ShownHelp help;
    area.fake.modalHandlers.push_back(CaptureHelp(help));
    area.menu->imgGuidaClick();
    EXPECT_EQ(help.title, "Fatturazione elettronica.");
    ASSERT_EQ(help.paragraphs.size(), 37);

    // Both dialogs have come and gone by now. The menu must still be there and its label
    // unchanged, and closing it must still lead to frmAvvio.
    EXPECT_TRUE(area.menu->isVisible());
    EXPECT_EQ(area.menu->lblMemory()->text(), "avvio");
    area.menu->close();
    EXPECT_EQ(area.visibleWindow(), "frmAvvio");
}

// The area's help, paragraph by paragraph, opens with the words of the area's own documentation;
// the application's name, the spreadsheet and the flat bars are said in this program's words.
TEST(InvoiceMenu, HelpParagraphsOpenAsDocumented)
{
    InvoiceArea area;
    ShownHelp help;
    area.fake.modalHandlers.push_back(CaptureHelp(help));
    area.menu->imgGuidaClick();
    ExpectOpenings(
        help.paragraphs,
        {
            "L'applicazione Fatturazione elettronica consente di emettere fatture elettroniche",
            "La fattura elettronica creata con Brindel 3.0 va trasmessa sotto forma di file XML al "
            "cliente",
            "Il Sistema di Interscambio controlla che la partita IVA del fornitore",
            "Facendo clic sul link Impostazione aliquote IVA",
            "Premendo il pulsante Crea/Modifica Fattura Elettronica",
            "Accanto al numero della fattura",
            "La sezione DITTA EMITTENTE",
            "Il pulsante Logo permette di caricare il logo della Ditta emittente",
            "La sezione DATI CLIENTE",
            "Il campo",
            "Il campo",
            "Se si inserisce solo il valore",
            "I campi riservati alla sede del cliente",
            "La sezione BENI E SERVIZI",
            "E' possibile velocizzare la compilazione delle voci in fattura",
            "La sezione ALTRI DATI",
            "La sezione RIEPILOGO IMPORTI",
            "La sezione CREAZIONE XML",
            "Dopo aver indicato il codice fiscale del soggetto trasmittente",
            "Dopo aver creato il file XML",
            "Una volta completata la compilazione della fattura elettronica",
            "Per effettuare la ricerca di una fattura in archivio",
            "Il pulsante contraddistinto dall'icona di una mano con una moneta",
            "Con il pulsante Allega file",
            "Il pulsante Stampa permette di stampare su carta",
            "Il pulsante con l'icona del foglio di calcolo",
            "Come già accennato, per trasmettere al Sistema di Interscambio",
            "Si ribadisce che le fatture elettroniche vanno sempre inviate",
            "Per tutte le fatture elettroniche inviate a privati",
            "L'applicazione Riepilogo incassi percepiti",
            "Per ottenere il riepilogo delle fatture emesse nell'intervallo di tempo desiderato",
            "L'estratto conto che si ottiene",
            "Per ottenere il riepilogo di tutti gli importi percepiti",
            "L'applicazione Grafici statistici fatturato",
            "La prima operazione da eseguire per visualizzare i grafici statistici",
            "Il grafico che appare è costituito da dodici barre",
            "Il pulsante Stampa grafico",
        });
    // Stops the test on a wrong count, since the lines below index up to paragraph 26. Indexes
    // start at 0, so paragraphs[4] is the fifth opening in the list.
    ASSERT_EQ(help.paragraphs.size(), 37);
    // The text is read from the menu as well as from the editor: it names the editor's window.
    EXPECT_FALSE(help.paragraphs[4].contains("questa schermata"));
    // The fields of the two paragraphs that open alike.
    EXPECT_TRUE(help.paragraphs[9].startsWith("Il campo \"Partita IVA italiana/ID fiscale estero\""));
    EXPECT_TRUE(help.paragraphs[10].startsWith("Il campo \"Codice Destinatario\""));
    EXPECT_TRUE(help.paragraphs[26].contains("sdi01@pec.fatturapa.it"));
    EXPECT_TRUE(help.paragraphs[26].contains("https://ivaservizi.agenziaentrate.gov.it/portale/"));
}
