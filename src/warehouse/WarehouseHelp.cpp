/*
 * Supplies the titles and paragraphs that the warehouse windows hand to ShowHelp. Each topic is a
 * pair of functions, one for the title and one for the text, which hold no state and build their
 * result anew at each call.
 */
#include "WarehouseHelp.h"

QString ArticleExportHelpTitle()
{
    return QStringLiteral("Esportazione archivio beni e servizi in un foglio di calcolo.");
}

QStringList ArticleExportHelpParagraphs()
{
    // Each QStringLiteral is one paragraph. The quoted pieces inside it are joined by the compiler
    // with nothing between them, so every piece but the last must end with its own space.
    return {
        QStringLiteral(
            "Il pulsante Esporta archivio trasferisce i dati di tutte le schede dei beni e dei servizi "
            "presenti in magazzino in un foglio di calcolo, che può essere aperto da "
            "qualsiasi programma in grado di leggere i file in formato XLS."),
        QStringLiteral(
            "Dopo l'apertura della finestra con la griglia dei dati, un clic sull'icona del foglio di calcolo crea "
            "immediatamente il file XLS, che può essere aperto subito rispondendo sì alla domanda "
            "successiva."),
        QStringLiteral("A questo punto non resta che salvare il file con il nome desiderato."),
    };
}

QString InventoryHelpTitle()
{
    return QStringLiteral("App Inventario Merce.");
}

// Shared by the inventory menu and the inventory list. The text quotes captions set elsewhere,
// "Visualizza" in the menu and "Stampa inventario" in the list, so a renamed button needs its new
// name here too.
QStringList InventoryHelpParagraphs()
{
    return {
        QStringLiteral(
            "L'inventario mostra tutti i beni presenti in magazzino oppure soltanto quelli di una "
            "tipologia: per sceglierla, indicarla nell'apposito campo e premere il pulsante "
            "Visualizza; per ottenere l'inventario di tutti gli articoli, premere Visualizza lasciando "
            "il campo vuoto."),
        QStringLiteral(
            "L'elenco riporta per ogni articolo il codice, la marca e il modello, il costo, la giacenza "
            "e il valore (costo per giacenza); in fondo compare il valore totale del capitale giacente "
            "in magazzino."),
        QStringLiteral(
            "Gli inventari parziali si basano sul campo Tipologia della scheda articolo: lo stesso "
            "valore va indicato in tutte le schede degli articoli che devono far parte di uno stesso "
            "inventario."),
        QStringLiteral(
            "Il pulsante Stampa inventario stampa l'elenco visualizzato con il valore totale in fondo."),
    };
}
