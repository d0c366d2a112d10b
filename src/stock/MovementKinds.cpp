/*
 * Fills the two tables of names, captions, help texts and stock rules that set loads and unloads
 * apart, and hands them out by kind. The first call of MovementKindOf builds both through loads
 * and unloads, which take their long texts from loadHelp and unloadHelp. After that the tables are
 * constant, so windows read them through references instead of copying them. A caption is more
 * than display text: the export also turns some of them into column headings.
 */
#include "MovementKinds.h"

namespace {

// Returns ten paragraphs, one string each, in reading order. The order matters outside this
// function too: unloadHelp picks one paragraph by its index, so inserting or removing an entry
// before that one changes the unload help as well.
QStringList loadHelp()
{
    // The literals inside one QStringLiteral join into a single string with nothing between them,
    // so each piece that breaks off between two words must keep its trailing space: "dei prodotti
    // " and "al proprio" would otherwise run together. A comma after the closing parenthesis
    // starts the next paragraph; one lost between two literals' lines inside the parentheses is
    // not missed, as none belongs there.
    return {
        QStringLiteral(
            "L'app Operazioni di Carico permette di inserire le schede riguardanti le fornitura dei prodotti "
            "al proprio magazzino e di visualizzare lo storico dei movimenti di carico di ciascun articolo "
            "selezionando un intervallo di tempo all'interno dell'anno solare prescelto. Per inserire una "
            "nuova scheda di carico, bisogna indicare l'anno solare di interesse all'interno del riquadro "
            "\"Archivio schede di carico\" e premere il pulsante Apri."),
        QStringLiteral(
            "Una volta entrati nella schermata preposta alla registrazione delle operazioni di carico, per "
            "inserire una nuova scheda basta fare clic sul pulsante Nuovo, compilare i campi di testo e "
            "premere "
            "Salva. Si tenga presente che i campi riguardanti il nome del fornitore, la data di carico, il "
            "codice articolo, la tipologia merceologica e la descrizione del prodotto sono a compilazione "
            "obbligatoria."),
        QStringLiteral(
            "Il pulsante Importa dati contraddistinto dall'icona di una freccia posizionato a destra del "
            "campo "
            "\"Codice articolo\" permette di compilare la scheda dell'operazione di carico attingendo i dati "
            "dal magazzino con la possibilità di aggiornare la giacenza del prodotto."),
        QStringLiteral(
            "Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di lavoro, apportare le "
            "modifiche e premere Salva. Una scheda già registrata può essere richiamata utilizzando la "
            "funzione di ricerca o le frecce di scorrimento, le quali consentono di visualizzare il record "
            "precedente o quello successivo, oppure di posizionarsi in testa o in coda all'archivio."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare un'operazione di carico che ha molti "
            "elementi in comune con un'altra già presente in archivio. Per duplicare la scheda, basta "
            "visualizzare quella già registrata in archivio, fare clic sul pulsante Duplica, inserire i "
            "nuovi "
            "dati e premere Salva."),
        QStringLiteral(
            "Ciascuna operazione di carico va dettagliata indicando il numero e la data di emissione del "
            "documento relativo alla fornitura, il nome del fornitore e il suo recapito preferenziale, la "
            "data "
            "di carico, il codice articolo, la tipologia merceologica, la marca e il modello, la descrizione "
            "del prodotto, il costo unitario, la quantità caricata, il costo totale (ottenuto moltiplicando "
            "il "
            "costo unitario per la quantità tramite il pulsante Calcola) e ogni ulteriore annotazione."),
        QStringLiteral(
            "La casella Conto da saldare deve essere spuntata se la merce descritta nella scheda di carico "
            "non "
            "è stata ancora pagata. Per visualizzare il riepilogo dei conti da saldare bisogna premere il "
            "pulsante contraddistinto dall'icona della mano con una moneta."),
        QStringLiteral(
            "Le ricerche funzionano anche con chiave parziale, ossia indicando una o più parole consecutive "
            "contenute in un qualsiasi campo. Per ogni ricerca si può utilizzare uno o più campi "
            "contemporaneamente e ciò consente, ad esempio, di ottenere il riepilogo di tutta la merce "
            "caricata in una certa data, di quella comprata da un determinato fornitore oppure di tutte le "
            "operazioni di carico registrate per un prodotto specifico. I risultati di ricerca possono "
            "essere "
            "stampati su carta."),
        QStringLiteral(
            "L'utente del software ha la possibilità di allegare fino a tre file alla scheda di ciascuna "
            "operazione di carico. Tale funzione potrebbe quindi risultare utile se si vuole allegare "
            "qualsiasi documento riguardante la fornitura."),
        QStringLiteral(
            "Il pulsante Stampa permette di stampare su carta la scheda della singola operazione di carico "
            "merce, mentre il pulsante Esporta archivio consente di esportare l'intero archivio delle "
            "operazioni in un foglio di calcolo."),
    };
}

// Covers the same ten topics in the same order as loadHelp. The texts are written out instead of
// being made with `say`, as more than one word changes between the kinds: supplier and customer,
// cost and price, bought and sold. A change to a topic in loadHelp therefore has to be repeated
// here by hand, except for the one shared paragraph.
QStringList unloadHelp()
{
    // The fourth entry is loadHelp().at(3), counted from zero: the paragraph on updating an
    // existing card, which names neither kind and so fits both. `at` returns a reference into a
    // temporary list, but the string is copied into this list before the temporary goes away. The
    // index has to stay within loadHelp's list, since `at` does not accept one past its end.
    QStringList help = {
        QStringLiteral(
            "L'app Operazioni di Scarico permette di inserire le schede riguardanti le vendita dei prodotti "
            "ai "
            "propri clienti e di visualizzare lo storico dei movimenti di scarico di ciascun articolo "
            "selezionando un intervallo di tempo all'interno dell'anno solare prescelto. Per inserire una "
            "nuova scheda di carico, bisogna indicare l'anno solare di interesse all'interno del riquadro "
            "\"Archivio schede di scarico\" e premere il pulsante Apri."),
        QStringLiteral(
            "Una volta entrati nella schermata preposta alla registrazione delle operazioni di scarico, per "
            "inserire una nuova scheda basta fare clic sul pulsante Nuovo, compilare i campi di testo e "
            "premere "
            "Salva. Si tenga presente che i campi riguardanti il nome del cliente, la data di scarico, il "
            "codice articolo, la tipologia merceologica e la descrizione del prodotto sono a compilazione "
            "obbligatoria."),
        QStringLiteral("Il pulsante Importa dati contraddistinto dall'icona di una freccia posizionato a "
                       "destra del campo "
                       "\"Codice articolo\" permette di compilare la scheda dell'operazione di scarico "
                       "attingendo i dati "
                       "dal magazzino con la possibilità di aggiornare la giacenza del prodotto."),
        loadHelp().at(3),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare un'operazione di scarico che ha "
            "molti "
            "elementi in comune con un'altra già presente in archivio. Per duplicare la scheda, basta "
            "visualizzare quella già registrata in archivio, fare clic sul pulsante Duplica, inserire i "
            "nuovi "
            "dati e premere Salva."),
        QStringLiteral(
            "Ciascuna operazione di scarico va dettagliata indicando il numero e la data di emissione del "
            "documento relativo alla vendita, il nome del cliente e il suo telefono preferenziale, la data "
            "di "
            "scarico, il codice articolo, la tipologia merceologica, la marca e il modello, la descrizione "
            "del "
            "prodotto, il prezzo unitario, la quantità scaricata, il prezzo totale (ottenuto moltiplicando "
            "il "
            "prezzo unitario per la quantità tramite il pulsante Calcola) e ogni ulteriore annotazione."),
        QStringLiteral(
            "La casella Conto da saldare deve essere spuntata se la merce descritta nella scheda di scarico "
            "non è stata ancora pagata. Per visualizzare il riepilogo dei conti da saldare bisogna premere "
            "il "
            "pulsante contraddistinto dall'icona della mano con una moneta."),
        QStringLiteral(
            "Le ricerche funzionano anche con chiave parziale, ossia indicando una o più parole consecutive "
            "contenute in un qualsiasi campo. Per ogni ricerca si può utilizzare uno o più campi "
            "contemporaneamente e ciò consente, ad esempio, di ottenere il riepilogo di tutta la merce "
            "scaricata in una certa data, di quella venduta a un determinato cliente oppure di tutte le "
            "operazioni di scarico registrate per un prodotto specifico. I risultati di ricerca possono "
            "essere "
            "stampati su carta."),
        QStringLiteral(
            "L'utente del software ha la possibilità di allegare fino a tre file alla scheda di ciascuna "
            "operazione di scarico. Tale funzione potrebbe quindi risultare utile se si vuole allegare "
            "qualsiasi documento riguardante la vendita."),
        QStringLiteral(
            "Il pulsante Stampa permette di stampare su carta la scheda della singola operazione di scarico "
            "merce, mentre il pulsante Esporta archivio consente di esportare l'intero archivio delle "
            "operazioni in un foglio di calcolo."),
    };
    return help;
}

// Builds the load table. Designated initialisers must follow the order in which the struct
// declares its members, so a new member goes at the same place in the struct, here and in unloads.
// One left out still compiles and silently becomes an empty string, false or zero, which would
// show up only as a blank caption or a wrong rule at run time.
MovementKindTable loads()
{
    // `kind` must match the rest of the table, because extension() derives the file suffix from
    // it. `word` and `Word` fill the "%1" of a pattern: say turns "operazioni di %1" into
    // "operazioni di carico", and Say turns "Operazioni_%1.xls" into "Operazioni_Carico.xls". The
    // captions that the export uses as headings need their final colon, since it cuts one
    // character off: "Costo totale:" becomes "Costo totale". `titleInk` is a QRgb, alpha first: FF
    // is opaque, then red 0, green 0 and blue CD, or 205.
    return {
        .kind = MovementKind::Load,
        .word = QStringLiteral("carico"),
        .Word = QStringLiteral("Carico"),
        .editorForm = QStringLiteral("frmCarichi"),
        .menuForm = QStringLiteral("frmMenuCarico"),
        .intervalForm = QStringLiteral("frmMenuRiepilogoCarico"),
        .token = QStringLiteral("carichi"),
        .summaryToken = QStringLiteral("riepcarichi"),
        .titleInk = 0xFF0000CD,
        .picture = Glyph::LoadIn,
        .counterpartyLabel = QStringLiteral("Fornitore:"),
        .contactLabel = QStringLiteral("Recapito preferenziale:"),
        .dateLabel = QStringLiteral("Data carico:"),
        .unitLabel = QStringLiteral("Costo unitario:"),
        .quantityLabel = QStringLiteral("Quantità caricata:"),
        .totalLabel = QStringLiteral("Costo totale:"),
        .euroSigns = true,
        .counterpartyNoun = QStringLiteral("fornitore"),
        .unitName = QStringLiteral("il costo unitario"),
        .calculateHint = QStringLiteral(
            "Calcola il costo totale moltiplicando il costo unitario per la quantità caricata."),
        .helpTitle = QStringLiteral("App Operazioni di Carico."),
        .help = loadHelp(),
        .pickerQuantityCaption = QStringLiteral("Quantità da caricare:"),
        .raisesStock = true,
        .articleUnitField = QStringLiteral("Costo"),
        .takesSupplier = true,
        .searchUnitLabel = QStringLiteral("Costo unitario: €"),
    };
}

// Builds the unload table, which must set the same members as loads. Some differences are rules,
// not wording: `raisesStock` is false because goods leave the stock, `articleUnitField` names the
// selling price instead of the cost, and `takesSupplier` is false because the counterparty here is
// a customer, so the article's supplier does not belong on the card.
MovementKindTable unloads()
{
    // The form names and tokens are plain strings that the compiler cannot check against the
    // windows they lead to, so renaming one means changing its other uses too. They must also
    // differ from the load table's, or both kinds would lead to the same window.
    return {
        .kind = MovementKind::Unload,
        .word = QStringLiteral("scarico"),
        .Word = QStringLiteral("Scarico"),
        .editorForm = QStringLiteral("frmScarichi"),
        .menuForm = QStringLiteral("frmMenuScarico"),
        .intervalForm = QStringLiteral("frmMenuRiepilogoScarico"),
        .token = QStringLiteral("scarichi"),
        .summaryToken = QStringLiteral("riepscarichi"),
        .titleInk = 0xFFCC0000,
        .picture = Glyph::UnloadOut,
        .counterpartyLabel = QStringLiteral("Cliente:"),
        .contactLabel = QStringLiteral("Telefono preferenziale:"),
        .dateLabel = QStringLiteral("Data scarico:"),
        .unitLabel = QStringLiteral("Prezzo unitario:"),
        .quantityLabel = QStringLiteral("Quantità scaricata:"),
        .totalLabel = QStringLiteral("Prezzo totale:"),
        .euroSigns = false,
        .counterpartyNoun = QStringLiteral("cliente"),
        .unitName = QStringLiteral("il prezzo unitario"),
        .calculateHint = QStringLiteral(
            "Calcola il prezzo totale moltiplicando il prezzo unitario per la quantità scaricata."),
        .helpTitle = QStringLiteral("App Operazioni di Scarico."),
        .help = unloadHelp(),
        .pickerQuantityCaption = QStringLiteral("Quantità da scaricare:"),
        .raisesStock = false,
        .articleUnitField = QStringLiteral("Prezzo"),
        .takesSupplier = false,
        .searchUnitLabel = QStringLiteral("Prezzo unitario: €"),
    };
}

} // namespace

// The reference stays valid until the program's static objects are destroyed. MovementCard relies
// on this, as it keeps the reference as a member for its whole life.
const MovementKindTable& MovementKindOf(MovementKind kind)
{
    // A local static is built once, on the first call, even if several threads arrive together. A
    // call made while another file's globals are being initialised therefore also gets a filled
    // table.
    static const MovementKindTable load = loads();
    // Built on that same first call whichever kind was asked for, so later calls only choose
    // between two finished tables.
    static const MovementKindTable unload = unloads();
    // Any value other than Load gets the unload table, so a third kind would need its own branch
    // here. Both operands are const objects of one type, so the expression yields a reference and
    // copies nothing.
    return kind == MovementKind::Load ? load : unload;
}
