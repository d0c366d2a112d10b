/*
 * Supplies the fixed facts about a customer card as functions that keep no state: the component
 * name for a record field, the printed rows, the line of the lists, the export columns and the
 * help text. Two kinds of names run through them and must not be mixed. The printed rows ask the
 * lookup for component names such as "txtNome" and so show the card as it stands, while the list
 * line and the export columns use record field names such as "Nome", which have to match the
 * customer layout.
 */
#include "ClientiModel.h"

#include <common/TextHelpers.h>


// Puts a prefix before the field name: "Ricontatta" becomes "chkRicontatta" and "Cognome" becomes
// "txtCognome". Whether the field exists is not checked, so an unknown name gets "txt" as well.
// The editor configuration of the card is built with this rule and CustomerPrintRows spells out
// names that follow it, so a changed prefix has to be changed there too.
QString CustomerComponent(const QString& field)
{
    if (field == u"Ricontatta") return QStringLiteral("chk") + field;
    // Only the start of the name counts, and case matters. A new text field called "Descrizione"
    // would match "Desc" and be looked for as "lblDescrizione", not as an edit.
    if (field.startsWith(u"File") || field.startsWith(u"Desc")) return QStringLiteral("lbl") + field;
    return QStringLiteral("txt") + field;
}

// Each value is trimmed before it is joined with its neighbour, so "Roma  " and "RM" print as
// "Roma RM". The blank between the two stays when one is empty: a town without a province gives
// "Roma " with a blank at the end.
std::vector<std::pair<QString, QString>> CustomerPrintRows(const CardTextLookup& text)
{
    // Latin-1 is enough for the names because they are plain ASCII. The lookup is held by
    // reference, which is fine only as long as this lambda is used inside the call.
    const auto t = [&text](const char* component) { return TrimText(text(QString::fromLatin1(component))); };
    const QString space = QStringLiteral(" ");
    // Shared by the credit card row and the identity document row. It is added whether or not
    // there is a date, so a customer with no credit card still prints "N.   -  Scadenza: ".
    const QString expiry = QStringLiteral("  -  Scadenza: ");
    // Five rows join two edits each (name, birth town, town of residence, credit card, document
    // dates), so the 24 rows show 29 edits. Sex, postal code and the call-back flag have no row.
    return {
        {QStringLiteral("Cognome e nome:"), t("txtCognome") + space + t("txtNome")},
        {QStringLiteral("Data di nascita:"), t("txtDataNasc")},
        {QStringLiteral("Comune di nascita:"), t("txtComuneNasc") + space + t("txtProvNasc")},
        {QStringLiteral("Codice Destinatario:"), t("txtCodiceDest")},
        {QStringLiteral("Telefono preferenziale:"), t("txtRecapito")},
        {QStringLiteral("Indirizzo di residenza:"), t("txtIndirizzoRes")},
        {QStringLiteral("Comune di residenza:"), t("txtComuneRes") + space + t("txtProvRes")},
        {QStringLiteral("Denominazione Ditta:"), t("txtDitta")},
        {QStringLiteral("Tel. casa:"), t("txtTelCasa")},
        {QStringLiteral("Tel. ufficio:"), t("txtTelUff")},
        {QStringLiteral("Tel. cellulare:"), t("txtTelCel")},
        {QStringLiteral("Indirizzo PEC:"), t("txtPec")},
        {QStringLiteral("E-mail:"), t("txtEmail")},
        {QStringLiteral("Codice fiscale:"), t("txtCodFisc")},
        {QStringLiteral("Partita IVA:"), t("txtPartitaIva")},
        {QStringLiteral("Carta di credito:"),
         QStringLiteral("N. ") + t("txtCarta") + expiry + t("txtScadeCarta")},
        {QStringLiteral("IBAN:"), t("txtIban")},
        {QStringLiteral("Tipo documento:"), t("txtTipoPat")},
        {QStringLiteral("Numero documento:"), t("txtNumPat")},
        {QStringLiteral("Ente di rilascio:"), t("txtEnteRil")},
        {QStringLiteral("Data di rilascio:"), t("txtDataRil") + expiry + t("txtDataSca")},
        {QStringLiteral("Prodotti e servizi:"), t("txtConducente")},
        {QStringLiteral("Questioni in sospeso:"), t("txtQuestioni")},
        {QStringLiteral("Note:"), t("txtNote")},
    };
}

ListLineRule CustomerLine(const QString& lastField)
{
    // The column widths add up to 90 characters (30 + 16 + 16 + 28) and the fixed texts to 25 (7 +
    // 7 + 9 + 2), so with every column at its full width the last text starts after 115
    // characters. It comes last because it has no width of its own and notes vary in length.
    // Changing a width or a fixed text moves everything to its right in both customer lists.
    return {
        ListPiece::column({QStringLiteral("Cognome"), QStringLiteral("Nome")}, 30),
        ListPiece::fixed(QStringLiteral("  Tel. ")),
        ListPiece::column({QStringLiteral("Recapito")}, 16),
        ListPiece::fixed(QStringLiteral("  C.F. ")),
        ListPiece::column({QStringLiteral("CodFisc")}, 16),
        ListPiece::fixed(QStringLiteral("  Città: ")),
        ListPiece::column({QStringLiteral("ComuneRes")}, 28),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::last({lastField}),
    };
}

std::vector<ExportColumn> CustomerExportColumns()
{
    // Two columns join a pair of fields, name and town with province, so the 25 columns cover 27
    // record fields. The fields are found by name, so a field renamed in the layout must be
    // renamed here as well. The headings are free texts and need not match the captions of the
    // card: "Conducente" appears under "Prodotti e servizi di interesse".
    return {
        JoinedColumn(QStringLiteral("Cliente"), 250, {QStringLiteral("Cognome"), QStringLiteral("Nome")}),
        FieldColumn(QStringLiteral("Denominazione Ditta"), 250, QStringLiteral("Ditta")),
        FieldColumn(QStringLiteral("Sesso"), 150, QStringLiteral("Sesso")),
        FieldColumn(QStringLiteral("Telefono preferenziale"), 250, QStringLiteral("Recapito")),
        FieldColumn(QStringLiteral("Indirizzo di residenza"), 300, QStringLiteral("IndirizzoRes")),
        JoinedColumn(QStringLiteral("Comune di residenza"), 250,
                     {QStringLiteral("ComuneRes"), QStringLiteral("ProvRes")}),
        FieldColumn(QStringLiteral("CAP"), 180, QStringLiteral("CapRes")),
        FieldColumn(QStringLiteral("Tel. casa"), 250, QStringLiteral("TelCasa")),
        FieldColumn(QStringLiteral("Tel. ufficio"), 250, QStringLiteral("TelUff")),
        FieldColumn(QStringLiteral("Tel. cellulare"), 250, QStringLiteral("TelCel")),
        FieldColumn(QStringLiteral("Indirizzo PEC"), 250, QStringLiteral("Pec")),
        FieldColumn(QStringLiteral("E-mail"), 250, QStringLiteral("Email")),
        FieldColumn(QStringLiteral("Codice fiscale"), 250, QStringLiteral("CodFisc")),
        FieldColumn(QStringLiteral("Partita IVA"), 250, QStringLiteral("PartitaIva")),
        FieldColumn(QStringLiteral("Carta di credito n."), 300, QStringLiteral("Carta")),
        FieldColumn(QStringLiteral("IBAN"), 300, QStringLiteral("Iban")),
        FieldColumn(QStringLiteral("Tipo documento"), 250, QStringLiteral("TipoPat")),
        FieldColumn(QStringLiteral("Numero documento"), 200, QStringLiteral("NumPat")),
        FieldColumn(QStringLiteral("Ente rilascio"), 250, QStringLiteral("EnteRil")),
        FieldColumn(QStringLiteral("Data rilascio"), 200, QStringLiteral("DataRil")),
        FieldColumn(QStringLiteral("Data scadenza"), 200, QStringLiteral("DataSca")),
        FieldColumn(QStringLiteral("Prodotti e servizi di interesse"), 350, QStringLiteral("Conducente")),
        FieldColumn(QStringLiteral("Questioni in sospeso"), 350, QStringLiteral("Questioni")),
        FieldColumn(QStringLiteral("Note"), 350, QStringLiteral("Note")),
        FieldColumn(QStringLiteral("Codice Destinatario"), 200, QStringLiteral("CodiceDest")),
    };
}

QStringList CustomerHelpParagraphs()
{
    // Each entry is one paragraph. The quoted pieces inside an entry are glued together by the
    // compiler with nothing between them, so each piece but the last must end with its own blank.
    // The texts mention buttons by their captions, such as Nuovo, Duplica and Allega file; a
    // caption changed on the card has to be changed here too.
    return {
        QStringLiteral(
            "L'anagrafica clienti velocizza la compilazione degli scarichi di magazzino, dei preventivi, "
            "dei DDT e delle fatture elettroniche XML, nei quali i dati del cliente vengono importati con "
            "un clic. Funziona inoltre come una rubrica, con l'invio delle e-mail e il controllo del codice "
            "fiscale, della partita IVA, del numero di carta di credito e dell'IBAN, e permette di annotare "
            "i prodotti e i servizi acquistati più spesso dal cliente."),
        QStringLiteral(
            "Ogni scheda raccoglie cognome, nome, data e luogo di nascita, denominazione della ditta, "
            "indirizzo di residenza, Codice Destinatario assegnato dallo SdI per la fatturazione "
            "elettronica, telefono di casa, dell'ufficio e cellulare, indirizzi e-mail e PEC, telefono "
            "preferenziale, codice fiscale, partita IVA, numero e scadenza della carta di credito e IBAN."),
        QStringLiteral(
            "È possibile registrare anche un documento di riconoscimento e qualsiasi altra informazione "
            "utile."),
        QStringLiteral(
            "Per inserire una scheda premere Nuovo, compilare i campi e premere Salva. Per modificarne "
            "una, visualizzarla con le frecce o con la ricerca, apportare le modifiche e premere Salva."),
        QStringLiteral(
            "Le questioni ancora da risolvere si annotano nell'apposito campo; spuntando \"Da "
            "ricontattare\" la scheda entra nell'elenco dei clienti da ricontattare, visualizzato dal "
            "pulsante omonimo."),
        QStringLiteral(
            "Il pulsante Duplica serve per le schede con dati molto simili, per esempio quelle di due "
            "familiari: visualizzare la scheda salvata, premere Duplica, cambiare i dati e premere Salva."),
        QStringLiteral("La ricerca accetta uno o più filtri contemporaneamente: per esempio tutti i clienti "
                       "interessati a determinati prodotti, residenti nello stesso Comune o con determinate "
                       "questioni in sospeso."),
        QStringLiteral(
            "Il pulsante Allega file unisce a ogni scheda fino a tre file di qualsiasi tipo, ciascuno con "
            "una descrizione, che si aprono in ogni momento con il pulsante Apri."),
        QStringLiteral(
            "I pulsanti di controllo verificano il codice fiscale, il numero di carta di credito, l'IBAN e "
            "la partita IVA; per una partita IVA valida viene indicato anche l'ufficio provinciale che "
            "l'ha rilasciata. Il pulsante accanto al campo E-mail avvia il programma di posta con il "
            "destinatario già compilato."),
        QStringLiteral(
            "Ogni scheda può essere stampata o salvata in formato PDF, e l'intero archivio può essere "
            "esportato in un foglio di calcolo."),
    };
}
