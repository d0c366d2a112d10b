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
