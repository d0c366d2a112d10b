/*
 * Supplies the Italian help text of the electronic invoicing program as lists of ready-to-show
 * paragraphs, one string for each paragraph. The invoice guide is built first and then takes in
 * the paragraphs on the income summary and on the income charts, which two further functions build
 * and which can also be asked for on their own. The functions share no state and read no file or
 * setting: each call makes a new list, so they can be called in any order and as often as needed.
 * What a reader sees depends on the order of the strings, since later paragraphs lean on earlier
 * ones.
 */
#include "FattureXMLHelp.h"

#include "FattureXMLModel.h"

// Gives the whole guide in one list: its own paragraphs on invoices, then those of
// IncomeSummaryHelpParagraphs and IncomeChartHelpParagraphs. The result is never empty and cannot
// signal a failure, as everything but the portal address is literal text. A caller that wants just
// the summary or the chart topic should call that function instead, because nothing in this list
// marks where one topic ends and the next begins.
QStringList InvoiceHelpParagraphs()
{
    QStringList paragraphs = {
        QStringLiteral(
            "L'applicazione Fatturazione elettronica consente di emettere fatture elettroniche per la "
            "cessione di beni e la prestazione di servizi tra due operatori in possesso di partita IVA "
            "(B2B) e verso consumatori finali privi di partita IVA (B2C). Consente inoltre di ottenere il "
            "riepilogo degli incassi percepiti nei periodi di tempo scelti dall'utente."),
        QStringLiteral(
            "La fattura elettronica creata con Brindel 3.0 va trasmessa sotto forma di file XML al cliente "
            "attraverso il Sistema di Interscambio (SdI), messo a disposizione sul portale dell'Agenzia "
            "delle Entrate. Lo SdI, il cui utilizzo è gratuito, controlla che la fattura contenga i dati "
            "obbligatori e l'indirizzo telematico del cliente (Codice Destinatario oppure indirizzo PEC). "
            "Lo stesso portale offre anche un servizio gratuito di conservazione a norma delle fatture "
            "elettroniche."),
        QStringLiteral(
            "Il Sistema di Interscambio controlla che la partita IVA del fornitore e la partita IVA o il "
            "codice fiscale del cliente siano presenti nell'Anagrafe Tributaria, recapita la fattura al "
            "cliente e comunica a chi l'ha trasmessa la data e l'ora della consegna con una \"ricevuta di "
            "recapito\"."),
        QStringLiteral(
            "Facendo clic sul link Impostazione aliquote IVA si apre una finestra in cui impostare le tre "
            "aliquote IVA da utilizzare nella compilazione delle fatture, ciascuna scritta con due cifre "
            "dopo la virgola (ad esempio 22,00). Per i beni e i servizi esenti da IVA non occorre indicare "
            "alcuna aliquota."),
        QStringLiteral(
            "Premendo il pulsante Crea/Modifica Fattura Elettronica si apre la schermata di compilazione "
            "delle fatture. Per creare una nuova fattura bisogna premere per prima cosa il pulsante Nuovo "
            "(icona del foglio bianco), che propone un numero di cinque cifre modificabile dall'utente: con "
            "l'archivio vuoto il numero proposto è \"00001\". Per far partire la numerazione da un numero "
            "più alto si utilizza il pulsante contrassegnato dalla lettera N, con cui si imposta il numero "
            "iniziale."),
        QStringLiteral(
            "Accanto al numero della fattura si indicano il tipo di documento (fattura, acconto o anticipo "
            "su fattura, acconto o anticipo su parcella, nota di credito, nota di debito, parcella, "
            "integrazione fattura reverse charge interno e così via), la data di emissione e la divisa."),
        QStringLiteral(
            "La sezione DITTA EMITTENTE accoglie la denominazione della Ditta oppure il cognome e il nome "
            "del titolare: quale dei due dati riportare nel file XML si sceglie spuntando la casella sotto "
            "\"Denominazione Ditta emittente\" oppure quella sotto il nome del titolare. Il regime fiscale "
            "e l'indirizzo della sede sono obbligatori, mentre telefono, email, ufficio REA, numero REA e "
            "stato di liquidazione sono facoltativi."),
        QStringLiteral(
            "Il pulsante Logo permette di caricare il logo della Ditta emittente, che viene stampato sulla "
            "copia di cortesia cartacea della fattura. La copia cartacea è soltanto un documento di sintesi "
            "e non sostituisce in alcun modo la fattura elettronica in formato XML."),
        QStringLiteral(
            "La sezione DATI CLIENTE accoglie la denominazione della Ditta cliente oppure il cognome e il "
            "nome del titolare: quale dei due dati riportare nel file XML si sceglie spuntando la casella "
            "sotto \"Denominazione Ditta cliente\" oppure quella sotto il nome del titolare."),
        QStringLiteral(
            "Il campo \"Partita IVA italiana/ID fiscale estero\" può restare vuoto quando il campo "
            "\"Codice fiscale\" contiene il codice fiscale di un soggetto privo di partita IVA; se mancano "
            "entrambi, lo SdI scarta il file. Il campo accoglie la partita IVA italiana dei soggetti "
            "residenti e degli operatori esteri identificati in Italia; negli altri casi accoglie "
            "l'identificativo fiscale estero del cliente."),
        QStringLiteral(
            "Il campo \"Codice Destinatario\" accoglie il codice alfanumerico di sette caratteri comunicato "
            "dal cliente. Se il cliente comunica invece un indirizzo PEC, nel campo si scrive \"0000000\" e "
            "l'indirizzo va nel campo \"PEC Destinatario\"; se il cliente non comunica alcun recapito, o se "
            "si tratta di un consumatore finale, si scrive soltanto \"0000000\". L'indirizzo PEC viene "
            "riportato nel file XML solo se è spuntata la casella \"Inserisci in XML\" posta sotto di esso."),
        QStringLiteral(
            "Se si inserisce solo il valore \"0000000\", lo SdI non può recapitare la fattura e la mette a "
            "disposizione del cliente nella sua area riservata del sito dell'Agenzia delle Entrate. In "
            "questo caso l'emittente deve consegnare al cliente una copia di cortesia della fattura, su "
            "carta oppure in formato PDF."),
        QStringLiteral(
            "I campi riservati alla sede del cliente, cioè indirizzo e numero civico, Comune, CAP e sigla "
            "della provincia, sono obbligatori."),
        QStringLiteral(
            "La sezione BENI E SERVIZI accoglie, per ogni linea, la quantità, la descrizione, il prezzo "
            "unitario, l'eventuale percentuale di sconto, l'imponibile e l'aliquota IVA oppure, per le "
            "operazioni esenti e non imponibili, il codice della natura dell'operazione. Ogni fattura può "
            "contenere fino a 50 linee. L'imponibile e il prezzo totale sono calcolati dal programma; per "
            "un'aliquota pari a zero il campo dell'aliquota resta vuoto e si sceglie la natura "
            "dell'esenzione."),
        QStringLiteral(
            "E' possibile velocizzare la compilazione delle voci in fattura con il pulsante posto a destra "
            "di ogni campo della descrizione, che compila la linea con i dati di un articolo del magazzino, "
            "aggiornandone o meno la giacenza."),
        QStringLiteral(
            "La sezione ALTRI DATI accoglie dati facoltativi del file XML: la causale, i dati del pagamento "
            "e il documento di trasporto collegato. Il beneficiario va indicato solo se diverso dalla Ditta "
            "emittente, e l'IBAN di 27 caratteri solo per i pagamenti con bonifico; l'IBAN si può "
            "verificare con il pulsante a destra del campo \"IBAN\". I dati del pagamento richiedono le "
            "condizioni, la modalità e l'importo. In regime forfettario l'importo del bollo virtuale va "
            "indicato nel suo campo. Le annotazioni personali non entrano mai nel file XML e servono come "
            "filtro di ricerca."),
        QStringLiteral(
            "La sezione RIEPILOGO IMPORTI mostra i totali per aliquota IVA, ciascuno con la sua esigibilità "
            "dell'IVA (differita, immediata, scissione dei pagamenti) e un eventuale riferimento normativo. "
            "Il pulsante Calcola della sezione calcola i totali e controlla tutti i dati necessari alla "
            "creazione del file XML."),
        QStringLiteral(
            "La sezione CREAZIONE XML richiede il codice fiscale del soggetto trasmittente (di norma quello "
            "della Ditta emittente) e il Progressivo invio di cinque caratteri, che distingue tra loro i "
            "nomi dei file inviati da uno stesso trasmittente. Entrambi i campi sono compilati in anticipo "
            "con il codice fiscale della Ditta emittente e con gli ultimi cinque caratteri del numero della "
            "fattura; se una fattura di un anno precedente ha lo stesso numero, con lettere o senza, il "
            "Progressivo proposto è composto di lettere e cifre ricavate dall'anno e dal numero, diverso da "
            "quello di ogni altra fattura in archivio, così che il nome del file non sia mai quello di "
            "un'altra fattura. Finché non viene modificato, il Progressivo proposto segue il numero e la "
            "data indicati nella fattura; un Progressivo digitato resta com'è stato scritto."),
        QStringLiteral(
            "Dopo aver indicato il codice fiscale del soggetto trasmittente e il Progressivo invio, il "
            "pulsante \"Controlla dati inseriti\" verifica i dati della fattura e, se sono completi, rende "
            "attivo il pulsante \"Crea file XML\", che salva il file. Il nome del file è generato dal "
            "programma e non deve essere modificato."),
        QStringLiteral(
            "Dopo aver creato il file XML, il pulsante \"Trasmetti Fattura Elettronica\" porta al portale "
            "\"Fatture e Corrispettivi\" dell'Agenzia delle Entrate, dove l'utente accede con le proprie "
            "credenziali e trasmette la fattura."),
        QStringLiteral(
            "Una volta completata la compilazione della fattura elettronica, il pulsante Salva (icona del "
            "dischetto) la registra in archivio; la casella \"Saldata\" indica che la fattura è stata "
            "pagata. Prima dell'invio ufficiale una fattura si può modificare richiamandola, apportando le "
            "modifiche e salvandola di nuovo. Le fatture in archivio si richiamano con la ricerca oppure "
            "con i pulsanti a freccia (precedente, successiva, prima, ultima)."),
        QStringLiteral(
            "Per effettuare la ricerca di una fattura in archivio si usa il pulsante con l'icona della "
            "lente d'ingrandimento. La ricerca accetta chiavi parziali su uno o più campi "
            "contemporaneamente, "
            "per esempio per trovare tutte le fatture di un cliente o quelle la cui causale o le cui "
            "annotazioni contengono un testo. L'elenco delle fatture trovate può essere stampato."),
        QStringLiteral(
            "Il pulsante contraddistinto dall'icona di una mano con una moneta mostra l'elenco di tutte le "
            "fatture non ancora saldate."),
        QStringLiteral(
            "Con il pulsante Allega file, contraddistinto dall'icona di una graffetta, è possibile allegare "
            "fino a tre file a ogni fattura, per esempio la \"ricevuta di recapito\"."),
        QStringLiteral(
            "Il pulsante Stampa permette di stampare su carta un riepilogo di due pagine della fattura "
            "corrente, privo di valore fiscale."),
        QStringLiteral(
            "Il pulsante con l'icona del foglio di calcolo esporta le fatture emesse in un qualsiasi "
            "periodo in un foglio di calcolo, che può essere aperto da ogni programma in grado di leggere i "
            "file in formato XLS."),
        QStringLiteral(
            "Come già accennato, per trasmettere al Sistema di Interscambio il file XML creato con "
            "\"Brindel 3.0\" lo si può caricare sul portale \"Fatture e Corrispettivi\" (%1), oppure "
            "inviare come allegato dalla casella PEC della propria Ditta. Il primo invio tramite PEC va "
            "fatto all'indirizzo di posta certificata dello SdI, sdi01@pec.fatturapa.it; con la prima "
            "risposta lo SdI comunica l'indirizzo da usare per gli invii successivi, e la ricezione dei "
            "messaggi inviati a un indirizzo diverso non è garantita.")
            .arg(InvoicePortalAddress),
        QStringLiteral(
            "Si ribadisce che le fatture elettroniche vanno sempre inviate attraverso il Sistema di "
            "Interscambio: le fatture non trasmesse tramite lo SdI si considerano non emesse. Dopo i suoi "
            "controlli, lo SdI inoltra il file all'indirizzo indicato nella fattura. Una fattura scartata "
            "va corretta e inviata di nuovo, preferibilmente con la stessa data e lo stesso numero."),
        QStringLiteral(
            "Per tutte le fatture elettroniche inviate a privati lo SdI accetta anche file privi di firma "
            "digitale; se il file è firmato, lo SdI verifica la validità del certificato di firma."),
    };
    // Appending a QStringList to another adds its strings one by one, so the result stays a flat
    // list and not a list of lists. With 29 paragraphs above and four from each function, the
    // caller gets 37: indexes 0 to 28 are the invoice guide, 29 to 32 the income summary and 33 to
    // 36 the charts. Code that picks a paragraph by index would shift with any insertion. The two
    // topics are called here rather than copied, so a correction made in their functions shows
    // both in the full guide and wherever they are used alone.
    paragraphs << IncomeSummaryHelpParagraphs() << IncomeChartHelpParagraphs();
    return paragraphs;
}

// Help on the summary of income received, kept apart so that it can be shown without the invoice
// guide. Because the same strings also end up in the middle of the full guide, they have to read
// well in both places: the first paragraph introduces the application by name and does not count
// on anything said before it. An edit here changes both texts at once.
QStringList IncomeSummaryHelpParagraphs()
{
    // The four paragraphs go from purpose to steps to result, and end with the case of blank
    // search fields, which widens the summary to all customers and all goods or services.
    // "L'estratto conto che si ottiene" needs the steps before it, so they cannot be swapped
    // freely. The text also promises details of the search, such as the description being that of
    // invoice row 1 and both filters being optional, and it names buttons by their captions; those
    // are plain words here, to be reworded together with the window they describe.
    return {
        QStringLiteral(
            "L'applicazione Riepilogo incassi percepiti consente di ottenere un estratto conto delle "
            "fatture emesse in un qualsiasi intervallo di tempo utilizzando facoltativamente come filtri "
            "di ricerca il codice fiscale del cliente e/o la descrizione del bene o servizio riportato "
            "in fattura nella linea 1."),
        QStringLiteral(
            "Per ottenere il riepilogo delle fatture emesse nell'intervallo di tempo desiderato è "
            "sufficiente entrare nell'ambiente di lavoro per la gestione delle fatture XML, fare clic "
            "sul pulsante Mostra riepilogo incassi percepiti, indicare eventualmente il codice fiscale "
            "del cliente e la descrizione del bene o servizio riportato in fattura nella linea 1, "
            "selezionare la data di inizio e quella di fine intervallo e premere il pulsante Visualizza "
            "riepilogo."),
        QStringLiteral(
            "L'estratto conto che si ottiene mostra l'elenco di tutte le fatture emesse nel periodo "
            "specificato, riportando per ciascuna il numero progressivo del documento, la data di "
            "emissione, la denominazione della Ditta del cliente, il suo codice fiscale, la descrizione "
            "del bene o servizio fornito e l'importo totale fatturato."),
        QStringLiteral(
            "Per ottenere il riepilogo di tutti gli importi percepiti nell'intervallo selezionato a "
            "prescindere dal cliente e dal bene o servizio fornito, basta lasciare in bianco i campi di "
            "ricerca. Il riepilogo delle fatture visualizzato può essere stampato su carta facendo clic "
            "sul pulsante Stampa riepilogo."),
    };
}

// Help on the charts of monthly turnover, built like the summary's: a new list at each call,
// opening with the application's name so that it stands on its own, and also placed last in the
// full guide. A paragraph added at its end therefore becomes the closing paragraph of the whole
// guide.
QStringList IncomeChartHelpParagraphs()
{
    // The paragraphs follow the user from choosing the year, to opening the chart, to switching
    // its form and printing it; "A questo punto" and "Il grafico che appare" make sense just in
    // that order. Some statements describe how figures are worked out and not merely where to
    // click: amounts include VAT, totals are rounded to the euro, and there are twelve bars, one
    // for each month of the calendar year. Whoever changes the calculation or the chart has to
    // change these sentences as well, since nothing here is derived from it.
    return {
        QStringLiteral(
            "L'applicazione Grafici statistici fatturato consente di visualizzare e stampare grafici "
            "statistici sulle entrate mensili in base alle fatture emesse nell'anno solare selezionato. "
            "L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di "
            "grafico a barre tridimensionali. Il grafico mostra le entrate al lordo dell'IVA relative a "
            "ciascun mese dell'anno arrotondando i totali all'euro."),
        QStringLiteral(
            "La prima operazione da eseguire per visualizzare i grafici statistici è quella di indicare "
            "l'anno solare di interesse. A questo punto, facendo clic sul pulsante Apri, si avrà accesso "
            "ad una nuova finestra in cui compare il grafico statistico degli incassi."),
        QStringLiteral(
            "Il grafico che appare è costituito da dodici barre tridimensionali, ognuna corrispondente a "
            "un mese dell'anno solare. Più la barra è alta, più le entrate sono maggiori. L'utente ha la "
            "possibilità di visualizzare le stesse statistiche sotto forma di grafico a torta facendo "
            "clic sull'apposito pulsante posizionato in basso. Per tornare a visualizzare il grafico a "
            "barre, basta premere il pulsante corrispondente."),
        QStringLiteral(
            "Il pulsante Stampa grafico consente di ottenere su carta il grafico visualizzato in quel "
            "momento unitamente ai dati relativi alle entrate mensili."),
    };
}
