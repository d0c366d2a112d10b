/*
 * Holds the Italian help texts of the quote and DDT programs as two independent lists, one string
 * for each paragraph in reading order. Nothing is computed or looked up: each function builds its
 * list and hands it to the caller, and the matching title is a separate constant in the header.
 * The texts describe behaviour implemented elsewhere, such as numbering, the stock update and the
 * printed transport data, so a change there has to be carried into the wording here by hand, often
 * in both lists.
 */
#include "DocumentsHelp.h"

// Covers both programs, unlike the DDT list: its opening paragraph introduces the pair, the third
// is about quotes and the fourth about transport documents. The rule on decimals (amounts up to
// four, total two) appears twice, in the fifth and seventh paragraphs, so an edit to one needs the
// other. The numbering paragraph agrees with NextDocumentNumber: with the default first number 1
// and an empty archive the proposal is 1, and with 50 and three stored documents it is 53.
QStringList QuoteHelpParagraphs()
{
    // Adjacent literals inside one QStringLiteral are joined by the compiler with nothing between
    // them, so each piece carries its own space where a word ends, and losing it runs two words
    // together on screen. The breaks between pieces are not line breaks for the reader; only a new
    // list element starts a paragraph. The accented letters are written directly, so the file has
    // to stay in the encoding the compiler expects.
    return {
        QStringLiteral(
            "Brindel 3.0 dispone di due app, l'archivio dei preventivi e l'archivio dei DDT, per compilare e "
            "stampare su carta o in formato PDF preventivi e documenti di trasporto. Gli articoli possono "
            "essere "
            "importati dal magazzino, aggiornandone la giacenza se lo si desidera, e i clienti "
            "dall'anagrafica. I "
            "dati della propria Ditta vengono salvati automaticamente alla chiusura della schermata di "
            "lavoro."),
        QStringLiteral("I dati degli articoli elencati nel preventivo o nel DDT, cioè la descrizione e il "
                       "prezzo unitario di "
                       "ogni riga, possono essere importati nella fattura elettronica per velocizzarne la "
                       "compilazione."),
        QStringLiteral("L'applicazione per l'emissione dei preventivi risponde al cliente che desidera "
                       "conoscere i costi prima "
                       "dell'ordine. I preventivi hanno una propria numerazione progressiva gestita dal "
                       "programma; articoli e "
                       "clienti possono essere importati dagli archivi. Una casella contrassegna i "
                       "preventivi in sospeso e il "
                       "pulsante con l'icona della mano e della moneta elenca tutti i preventivi in sospeso "
                       "dell'archivio."),
        QStringLiteral(
            "L'applicazione per l'emissione dei documenti di trasporto archivia e stampa i DDT con una "
            "propria "
            "numerazione, l'importazione di articoli e clienti e l'elenco dei DDT non ancora consegnati. Un "
            "DDT "
            "riporta anche vettore, destinazione, causale del trasporto, porto (franco o assegnato), aspetto "
            "esteriore dei beni, data e ora di inizio trasporto e di consegna, e gli spazi per le firme del "
            "vettore "
            "e del destinatario."),
        QStringLiteral("E' possibile utilizzare un logo personalizzato, che viene stampato su DDT e "
                       "preventivi, e scegliere il "
                       "numero da cui parte la numerazione. Totali e IVA all'aliquota indicata sono "
                       "calcolati automaticamente; "
                       "una riga esente da IVA richiede la spunta della sua casella. Gli importi sono in "
                       "euro con un massimo di "
                       "quattro decimali e il totale ha due decimali."),
        QStringLiteral("Per inserire un nuovo documento in archivio premere Nuovo, compilare i campi e "
                       "premere Salva. Nuovo "
                       "numera il documento contando quelli già presenti in archivio, partendo da 1 se "
                       "l'archivio è vuoto; un "
                       "numero iniziale più alto si imposta con l'apposito pulsante. Per modificare un "
                       "documento archiviato "
                       "basta visualizzarlo, apportare le modifiche e premere Salva."),
        QStringLiteral("Il calcolo del totale del documento e dell'IVA è automatico: gli importi sono in "
                       "euro con un massimo di "
                       "quattro decimali e il totale ha due decimali. Per ogni riga è possibile indicare una "
                       "percentuale di "
                       "sconto."),
        QStringLiteral("La funzione Trova permette di elencare preventivi o DDT secondo più criteri insieme, "
                       "per esempio quelli "
                       "di un giorno, di un cliente o dei clienti residenti in una città."),
        QStringLiteral("Il pulsante con l'icona del foglio di calcolo esporta tutti i documenti "
                       "dell'archivio in un file che "
                       "qualunque programma in grado di leggere il formato XLS può aprire."),
    };
}

// Written for the DDT program alone and worded separately, so the two lists share no text and a
// correction in one does not reach the other. It tells the user to give the year and press Apri
// first, a step the quote list leaves out. The transport data it names, from carrier and
// destination to start and delivery times, are those the DDT page prints, and the signature spaces
// it mentions are captioned there by titFirmaVettore and titFirmaCliente. A field added to that
// page belongs in the second paragraph.
QStringList DdtHelpParagraphs()
{
    // Seven paragraphs against nine in the quote list, so the same position does not mean the same
    // subject: numbering is third here and sixth there, and the discount has a paragraph of its
    // own. Code showing the help should go through the list to its end and not rely on a fixed
    // count or index. The list is returned by value, so a caller may change its copy without
    // affecting the next call.
    return {
        QStringLiteral(
            "L'applicazione Emissione DDT consente la compilazione e la stampa (su carta o su file PDF) di "
            "documenti "
            "di trasporto. La compilazione dei documenti è facilitata dalla possibilità di importare gli "
            "articoli "
            "presenti nel magazzino dei prodotti effettuando, se si desidera, l'aggiornamento della "
            "giacenza. Anche "
            "i dati del cliente possono essere importati dal relativo archivio anagrafico. Le informazioni "
            "riguardanti la propria Ditta sono salvate in automatico alla chiusura della schermata di "
            "lavoro. La "
            "prima operazione da effettuare per emettere un DDT consiste nell'indicare l'anno solare di "
            "interesse e "
            "premere il pulsante Apri per entrare nella schermata della compilazione del documento."),
        QStringLiteral("L'app fornisce tutto l'occorrente per gestire la documentazione dei beni viaggianti, "
                       "permettendo "
                       "l'archiviazione e la stampa dei DDT con una numerazione progressiva gestita "
                       "direttamente dal programma. "
                       "La compilazione del DDT è facilitata dalla possibilità di importare dal magazzino i "
                       "dati dei prodotti "
                       "aggiornando o meno la giacenza, mentre i dati del cliente possono essere importati "
                       "dal relativo archivio "
                       "anagrafico. Dopo aver consegnato la merce al cliente è buona norma aggiornare il DDT "
                       "spuntando la "
                       "casella Consegnato. Il pulsante con l'icona di un veicolo rosso permette di "
                       "visualizzare l'elenco dei "
                       "DDT relativi ai carichi non ancora consegnati. Oltre ai dati riguardanti la Ditta "
                       "emittente, al cliente "
                       "e ai prodotti venduti, nel DDT è possibile indicare le generalità del vettore, la "
                       "destinazione della "
                       "merce, la causale del trasporto, la tipologia di porto (franco o assegnato), "
                       "l'aspetto esteriore dei "
                       "beni, la data e l'ora di inizio trasporto e di consegna. In calce al DDT sono anche "
                       "presenti appositi "
                       "spazi per la firma del vettore e di chi ritira la merce."),
        QStringLiteral(
            "Dopo aver indicato l'anno solare, per inserire un nuovo documento in archivio bisogna fare clic "
            "sul "
            "pulsante Nuovo, compilare i campi che interessano e premere Salva. Quando si preme il pulsante "
            "Nuovo, il "
            "software attribuisce al documento un numero che tiene conto di quanti DDT sono già presenti in "
            "archivio, partendo da 1 se l'archivio è vuoto. Se si vuole far partire la numerazione "
            "automatica dei "
            "documenti da un numero superiore, è necessario utilizzare l'apposita funzione accessibile "
            "tramite il "
            "pulsante dedicato. Per modificare un documento in archivio, bisogna visualizzarlo nella "
            "finestra di "
            "lavoro, apportare le modifiche e premere Salva."),
        QStringLiteral(
            "E' possibile utilizzare un logo personalizzato da far apparire nei DDT caricando un'immagine in "
            "formato "
            "Jpeg o Bitmap. Il calcolo del totale e dell'ammontare dell'IVA in base all'aliquota specificata "
            "è "
            "un'operazione effettuata automaticamente dal programma. Se l'articolo o servizio indicato nel "
            "DDT è "
            "esente da IVA, bisogna spuntare la relativa casella. Tutti gli importi sono calcolati in euro "
            "con "
            "supporto fino a quattro cifre dopo la virgola e arrotondamento del totale ai due centesimi."),
        QStringLiteral("E' anche possibile applicare una percentuale di sconto ad ogni articolo riportato "
                       "nel documento."),
        QStringLiteral(
            "La funzione Trova permette di ottenere riepiloghi dei DDT utilizzando più criteri di ricerca "
            "contemporaneamente. Ad esempio, è possibile ottenere il riepilogo dei DDT emessi in un preciso "
            "giorno "
            "dell'anno, intestati a un determinato cliente o a più clienti che vivono in una stessa città, "
            "eccetera."),
        QStringLiteral("Il pulsante con l'icona del foglio di calcolo consente di esportare tutti i DDT in "
                       "un file XLS."),
    };
}
