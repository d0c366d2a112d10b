#include <einvoice/AliquoteIva.h>
#include <einvoice/MenuFattureXML.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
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
        menu->show();
    }
    ~InvoiceArea() { Forms::clear(); }

    QString visibleWindow() const
    {
        QString shown;
        for (const auto& [name, window] : windows)
            if (window->isVisible()) shown += name;
        return shown;
    }
};

void clickLink(QLabel* link)
{
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
}

} // namespace

TEST(InvoiceMenu, EachChoiceAndTheCloseBoxShowTheirWindowAndHideTheMenu)
{
    const std::pair<std::function<void(TfrmMenuFattureXML&)>, const char*> cases[] = {
        {[](TfrmMenuFattureXML& m) { m.btnFatture()->click(); }, "frmFattureXML"},
        {[](TfrmMenuFattureXML& m) { m.btnRiepilogo()->click(); }, "frmMenuRiepCosti"},
        {[](TfrmMenuFattureXML& m) { clickLink(m.lnkStatistiche()); }, "frmStatistiche"},
        {[](TfrmMenuFattureXML& m) { clickLink(Child<QLabel>(m, "imgStatistiche")); }, "frmStatistiche"},
        {[](TfrmMenuFattureXML& m) { m.imgEsciClick(); }, "frmAvvio"},
        {[](TfrmMenuFattureXML& m) { m.close(); }, "frmAvvio"},
    };
    for (const auto& [choose, shown] : cases) {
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
    bool ratesShown = false;
    area.fake.modalHandlers.push_back(
        [&](QDialog& dialog) { ratesShown = dynamic_cast<TfrmAliquoteIva*>(&dialog) != nullptr; });
    clickLink(Child<QLabel>(*area.menu, "imgEmail"));
    EXPECT_TRUE(ratesShown);

    QString title, help;
    area.fake.modalHandlers.push_back([&](QDialog& dialog) {
        title = Child<QLabel>(dialog, "lblTitolo")->text();
        help = Child<QPlainTextEdit>(dialog, "txtGuida")->toPlainText();
    });
    area.menu->imgGuidaClick();
    EXPECT_EQ(title, "Fatturazione elettronica.");
    const QStringList paragraphs = help.split("\n\n");
    ASSERT_EQ(paragraphs.size(), 37);
    EXPECT_TRUE(paragraphs[0].startsWith("L'applicazione Fatturazione elettronica consente"));
    EXPECT_TRUE(paragraphs[26].contains("sdi01@pec.fatturapa.it"));
    EXPECT_TRUE(paragraphs[26].contains("https://ivaservizi.agenziaentrate.gov.it/portale/"));

    EXPECT_TRUE(area.menu->isVisible());
    EXPECT_EQ(area.menu->lblMemory()->text(), "avvio");
    area.menu->close();
    EXPECT_EQ(area.visibleWindow(), "frmAvvio");
}
