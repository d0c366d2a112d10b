#include "Editors.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

struct HintedWindow
{
    const char* name;
    const char* background; // a panel the pointer crosses between two controls
    std::vector<std::pair<const char*, const char*>> hints;
};

} // namespace

// The real pointer over a control with a hint shows that hint, and keeps showing it while it
// moves on over the control; over the bare panel the line is empty. Check boxes pass the moves
// they do not use on to their panel, which must not empty the line under them.
TEST(PointerHints, TheRealPointerOverAControlShowsItsHint)
{
    const HintedWindow windows[] = {
        {"quotes",
         "grpPage01",
         {{"chkEs01", "Contrassegna come articolo esente da IVA."},
          {"chkSaldata", "Contrassegna come preventivo in sospeso."},
          {"cmdSospese", "Visualizza il riepilogo dei preventivi in sospeso."},
          {"impCliente", "Importa i dati del cliente e del veicolo dall'archivio anagrafico."},
          {"imgAvanti_A", "Visualizza i prossimi cinque articoli."}}},
        {"ddt",
         "panCliente",
         {{"chkSaldata", "Contrassegna come Documento di Trasporto consegnato."},
          {"chkEs05", "Contrassegna come articolo esente da IVA."}}},
        {"customers",
         "shpSezione03",
         {{"chkRicontatta", "Annota che il cliente è da ricontattare per questioni in sospeso."},
          {"btnPartitaIva", "Controlla il numero di partita IVA."}}},
        {"suppliers",
         "shpSezione03",
         {{"chkRicontatta", "Spunta questa casella per annotare che il fornitore è da ricontattare per "
                            "questioni in sospeso."}}},
        {"schedule",
         "shpSezione02",
         {{"chkDaConfermare", "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
          {"chkEffettuata", "Spunta questa casella per annotare che il pagamento è stata effettuato."},
          {"impPag", "Importa i dati dall'archivio dei clienti."}}},
        {"loads",
         "shpSezione01",
         {{"chkDaSaldare", "Spunta questa casella per annotare che il conto deve essere ancora saldato."},
          {"txtDataDoc",
           "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."}}},
        {"invoices",
         "shpDatiGenerali",
         {{"chkSaldata", "Spunta questa casella per indicare che la fattura è stata saldata."},
          {"impTipoDocumento", "Seleziona il tipo di documento dall'elenco."},
          {"btnSezioneBlu_02", "Visualizza la sezione relativa ai dati del cliente."},
          {"cmdTrova", "Trova una fattura in archivio."}}},
    };
    for (const HintedWindow& entry : windows) {
        RealDesk desk;
        QWidget* window = EditorNamed(entry.name).open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        QWidget* background = Child(*window, QString::fromLatin1(entry.background));
        const QPoint bare = background->mapToGlobal(SpotOn(*background));
        for (const auto& [name, hint] : entry.hints) {
            SCOPED_TRACE(std::string(entry.name) + " " + name);
            QWidget* control = Child(*window, QString::fromLatin1(name));
            ASSERT_TRUE(control->isVisible());
            const QPoint spot = control->mapToGlobal(SpotOn(*control));
            ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(spot));
            MovePointer(bare);
            EXPECT_EQ(line->text(), QString());
            MovePointer(spot);
            EXPECT_EQ(line->text(), QString::fromUtf8(hint));
            MovePointer(spot + QPoint(1, 1));
            EXPECT_EQ(line->text(), QString::fromUtf8(hint));
        }
        window->hide();
    }
}

namespace {

// Where the pointer lands beside the card's components: the window's margin at the left of the
// card panel, the empty area under the sections, or a named component (a section's picture).
constexpr const char* Margin = "the margin";
constexpr const char* UnderSections = "the area under the sections";

struct BareSpots
{
    const char* name;
    std::vector<const char*> spots;
};

// The global spot of `window` that `spot` names, checked to be what it names: the margin and the
// area under the sections lie on no component, only on the window's unnamed content.
QPoint SpotOf(QWidget& window, const char* spot)
{
    if (spot != Margin && spot != UnderSections) {
        QWidget* component = Child(window, QString::fromLatin1(spot));
        return component->mapToGlobal(SpotOn(*component));
    }
    QWidget* card = Child(window, QStringLiteral("panContainer"));
    const QRect panel(card->mapTo(&window, QPoint()), card->size());
    const int statusTop = Child(window, QStringLiteral("shpInfo"))->mapTo(&window, QPoint()).y();
    const QPoint at = spot == Margin ? QPoint(panel.left() / 2, panel.center().y())
                                     : QPoint(panel.center().x(), (panel.bottom() + statusTop) / 2);
    EXPECT_GT(spot == Margin ? panel.left() : statusTop - panel.bottom(), 4) << spot << " has no room";
    for (const QWidget* under = window.childAt(at); under; under = under->parentWidget()) {
        if (under == &window) break;
        EXPECT_EQ(under->objectName(), QString()) << spot << " lies on a component";
    }
    return window.mapToGlobal(at);
}

} // namespace

// The pointer moved straight from a button onto a bare spot of the window empties the line,
// although the window's content widget and the pictures take no moves of their own.
TEST(PointerHints, TheRealPointerOffAButtonOntoABareSpotEmptiesTheLine)
{
    const BareSpots windows[] = {
        {"customers", {Margin, UnderSections, "imgSezione01"}},
        {"quotes", {Margin, UnderSections}}, // no section of a quote has a picture
        {"loads", {Margin, UnderSections, "imgSezione03"}},
        {"schedule", {Margin, UnderSections, "imgSezione02"}},
    };
    for (const BareSpots& entry : windows) {
        RealDesk desk;
        QWidget* window = EditorNamed(entry.name).open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        QWidget* button = Child(*window, QStringLiteral("cmdNuovo"));
        const QPoint onButton = button->mapToGlobal(SpotOn(*button));
        for (const char* spot : entry.spots) {
            SCOPED_TRACE(std::string(entry.name) + ", " + spot);
            const QPoint bare = SpotOf(*window, spot);
            MovePointer(onButton);
            ASSERT_FALSE(line->text().isEmpty());
            MovePointer(bare);
            EXPECT_EQ(line->text(), QString());
        }
        window->hide();
    }
}
