#include "FattureXMLModel.h"

QStringList InvoiceHelpParagraphs()
{
    return {
        QStringLiteral(
            "L'applicazione Fatturazione elettronica consente di emettere fatture elettroniche tra "
            "operatori IVA (B2B) e verso consumatori finali privi di partita IVA (B2C), e di ottenere un "
            "riepilogo degli incassi percepiti nei periodi scelti dall'utente."),
        QStringLiteral(
            "La fattura giunge al cliente come file XML attraverso il Sistema di Interscambio (SdI), dal "
            "portale dell'Agenzia delle Entrate. Lo SdI controlla i dati obbligatori e l'indirizzo di "
            "recapito (Codice Destinatario o PEC); il portale offre anche la conservazione a norma "
            "gratuita delle fatture."),
        QStringLiteral(
            "Lo SdI verifica nell'Anagrafe Tributaria la partita IVA dell'emittente e la partita IVA o il "
            "codice fiscale del cliente, recapita la fattura e comunica al mittente data e ora della "
            "consegna con una ricevuta di recapito."),
        QStringLiteral(
            "Il collegamento \"Impostazione aliquote IVA\" dell'area fatturazione elettronica permette di "
            "impostare tre aliquote IVA, ciascuna con due decimali (ad esempio 22,00). I beni e i servizi "
            "esenti da IVA non richiedono alcuna aliquota."),
        QStringLiteral(
            "Il pulsante \"Crea/Modifica Fattura Elettronica\" apre questa schermata. Per una nuova fattura "
            "premere per prima cosa Nuovo: la fattura riceve un numero di cinque cifre, che può essere "
            "modificato. Con l'archivio vuoto il numero è \"00001\"; per iniziare da un numero più alto "
            "usare il pulsante contrassegnato dalla lettera N e impostare il numero iniziale."),
        QStringLiteral(
            "Accanto al numero si indicano il tipo di documento (fattura, acconto o anticipo su fattura, "
            "acconto o anticipo su parcella, nota di credito, nota di debito, parcella, integrazione per "
            "inversione contabile e altri), la data di emissione e la divisa."),
        QStringLiteral(
            "Sezione \"DITTA EMITTENTE\": indicare la denominazione oppure il cognome e nome del titolare, "
            "scegliendo con la casella sotto uno dei due quale dato inserire nel file XML. Il regime "
            "fiscale e la sede sono obbligatori; telefono, email, ufficio e numero REA e stato di "
            "liquidazione sono facoltativi."),
        QStringLiteral(
            "Il pulsante del logo carica il logo della Ditta emittente, stampato sulla copia di cortesia "
            "cartacea; questa è soltanto un documento di sintesi e non sostituisce la fattura XML."),
        QStringLiteral(
            "Sezione \"DATI CLIENTE\": indicare la denominazione oppure il cognome e nome del cliente, "
            "scegliendo anche qui con le caselle quale dato inserire nel file XML."),
        QStringLiteral(
            "Il campo \"Partita IVA italiana/ID fiscale estero\" può restare vuoto quando si indica il "
            "codice fiscale di un soggetto privo di partita IVA; senza l'uno e l'altro lo SdI scarta il "
            "file. Il campo accoglie la partita IVA italiana oppure, per i non residenti, l'identificativo "
            "fiscale estero."),
        QStringLiteral(
            "Il campo \"Codice Destinatario\" accoglie il codice di sette caratteri comunicato dal cliente. "
            "Per un cliente che comunica un indirizzo PEC si indica \"0000000\" e la PEC va nel campo "
            "\"PEC Destinatario\"; per un cliente che non comunica alcun recapito, o per un consumatore, "
            "soltanto \"0000000\". Per inserire la PEC nel file XML occorre spuntare la sua casella "
            "\"Inserisci in XML\"."),
        QStringLiteral(
            "Con il solo \"0000000\" lo SdI non può recapitare la fattura e la mette a disposizione del "
            "cliente nella sua area riservata del sito dell'Agenzia delle Entrate; l'emittente deve "
            "allora consegnare al cliente una copia di cortesia su carta o in PDF."),
        QStringLiteral("I campi dell'indirizzo del cliente sono obbligatori."),
        QStringLiteral(
            "Sezione \"BENI E SERVIZI\": quantità, descrizione, prezzo unitario, sconto, imponibile, "
            "aliquota IVA oppure, per le operazioni esenti, il codice Natura; ogni fattura può contenere "
            "fino a 50 linee. Il programma calcola l'imponibile e il totale; con aliquota zero l'aliquota "
            "resta vuota e si sceglie la natura dell'esenzione."),
        QStringLiteral(
            "Le linee possono essere compilate dal magazzino con il pulsante a destra di ogni descrizione, "
            "scegliendo se aggiornare la giacenza dell'articolo."),
        QStringLiteral(
            "Sezione \"ALTRI DATI\": causale, dati del pagamento e documento di trasporto, nessuno "
            "obbligatorio ai fini fiscali. Il beneficiario va indicato solo se diverso dalla Ditta "
            "emittente; l'IBAN di 27 caratteri solo per i bonifici, e si controlla con il pulsante "
            "accanto; i dati del pagamento richiedono condizioni, modalità e importo. In regime "
            "forfettario l'importo del bollo virtuale va nel suo campo. Le annotazioni personali non "
            "entrano nel file XML ma servono come filtro di ricerca."),
        QStringLiteral(
            "Sezione \"RIEPILOGO IMPORTI\": i totali per aliquota IVA, l'esigibilità dell'IVA di ogni "
            "aliquota e un riferimento normativo per ogni linea. Il pulsante di calcolo calcola i totali "
            "e controlla tutti i dati, perché il file XML possa essere generato correttamente."),
        QStringLiteral(
            "Sezione \"CREAZIONE XML\": prima di creare il file indicare il codice fiscale del soggetto "
            "trasmittente (di norma quello dell'emittente) e il \"Progressivo invio\" di cinque caratteri, "
            "che distingue i nomi dei file trasmessi. Il programma li compila con il codice fiscale "
            "dell'emittente e il numero della fattura."),
        QStringLiteral(
            "Il pulsante \"Controlla dati inseriti\" verifica che sia presente tutto il necessario; al "
            "termine il pulsante \"Crea file XML\" diventa attivo e salva il file. Il nome del file è "
            "generato dal programma e non deve essere modificato."),
        QStringLiteral(
            "Creato il file, \"Trasmetti Fattura Elettronica\" apre il portale, dove l'utente accede con "
            "le proprie credenziali e trasmette la fattura."),
        QStringLiteral(
            "Il pulsante Salva (icona del dischetto) archivia la fattura; la casella \"Saldata\" registra "
            "il pagamento. Prima dell'invio ufficiale una fattura si aggiorna richiamandola, "
            "modificandola e salvandola; si richiama con la ricerca o con le frecce (precedente, "
            "successiva, prima, ultima)."),
        QStringLiteral(
            "La ricerca (icona della lente) lavora con chiavi parziali su uno o più campi insieme, ad "
            "esempio tutte le fatture di un cliente o tutte quelle con una parola nella causale o nelle "
            "annotazioni; i risultati si possono stampare."),
        QStringLiteral(
            "Il pulsante con la mano che regge una moneta elenca tutte le fatture non ancora saldate."),
        QStringLiteral(
            "Il pulsante degli allegati (graffetta) allega fino a tre file a ogni fattura, ad esempio la "
            "ricevuta di consegna."),
        QStringLiteral(
            "La stampa produce un documento di sintesi della fattura di due pagine, privo di valore "
            "fiscale."),
        QStringLiteral(
            "Il pulsante del foglio di calcolo esporta le fatture di qualsiasi periodo in un file XLS che "
            "ogni programma di fogli di calcolo può aprire."),
        QStringLiteral(
            "Trasmissione allo SdI: caricando il file XML creato con Brindel 3.0 sul portale \"Fatture e "
            "Corrispettivi\" (%1), oppure inviandolo dalla PEC dell'emittente come allegato all'indirizzo "
            "di posta certificata dello SdI per il primo invio, sdi01@pec.fatturapa.it; lo SdI risponde "
            "indicando l'indirizzo da usare da quel momento, e un indirizzo diverso non garantisce la "
            "ricezione.")
            .arg(InvoicePortalAddress),
        QStringLiteral(
            "Le fatture elettroniche devono passare sempre dallo SdI, altrimenti si considerano non "
            "emesse; dopo i suoi controlli lo SdI inoltra il file. Una fattura scartata si corregge e si "
            "invia di nuovo, preferibilmente con la stessa data e lo stesso numero."),
        QStringLiteral("Per le fatture tra privati lo SdI accetta anche file non firmati; per i file firmati "
                       "controlla il certificato di firma."),
        QStringLiteral(
            "L'applicazione \"Riepilogo incassi percepiti\" fornisce un prospetto delle fatture emesse in "
            "qualsiasi periodo, filtrabile facoltativamente per codice fiscale del cliente e per "
            "descrizione della prima linea."),
        QStringLiteral(
            "Per ottenerlo: dall'area fatturazione elettronica il pulsante \"Mostra riepilogo incassi "
            "percepiti\", i filtri facoltativi, le date di inizio e fine, poi \"Visualizza riepilogo\"."),
        QStringLiteral(
            "Il prospetto elenca per ogni fattura numero, data, denominazione e codice fiscale del "
            "cliente, descrizione e totale."),
        QStringLiteral(
            "Lasciando vuoti i filtri si sommano tutti gli incassi del periodo; \"Stampa riepilogo\" lo "
            "stampa."),
        QStringLiteral(
            "L'applicazione \"Grafici statistici fatturato\" mostra e stampa i grafici degli incassi "
            "mensili di un anno solare, a torta o a barre, IVA inclusa, arrotondati "
            "all'euro."),
        QStringLiteral("Indicare prima l'anno, poi \"Apri\" apre la finestra del grafico."),
        QStringLiteral(
            "Il grafico ha dodici barre, una per mese; un pulsante passa alla torta e un altro torna alle "
            "barre."),
        QStringLiteral("\"Stampa grafico\" stampa il grafico con le cifre mensili."),
    };
}
