/*
 * Builds the supplier card with the same look as the customer card and holds its table of edits,
 * its printed rows and its help text. The constructor makes the widgets from the table, keeps
 * pointers to those the handlers use, adds buttons and commands, and last configures the shared
 * editor from the same table plus the call-back flag and the attachment labels. After that the
 * handlers read the text now on the card and pass it to a checker or to the mail program, while
 * cardPrint gathers the rows for printer, preview and PDF.
 */
#include "Fornitori.h"

#include "Clienti.h"

#include "ExpFornitori.h"

#include "MailLink.h"
#include "ProvinceList.h"
#include "RicontattaFor.h"
#include "SupplierRecord.h"
#include "TrovaFornitori.h"

#include <common/TextHelpers.h>
#include <shell/AllegaCartella.h>
#include <shell/Carta.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <shell/Iban.h>
#include <shell/PartitaIVA.h>
#include <ui/EditText.h>
#include <ui/FieldWidth.h>
#include <ui/Forms.h>
#include <ui/TabChain.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

const QString DittaWarning = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la denominazione della Ditta fornitrice.");

// The edits of the card in record order, which is also the Enter chain and the tab order:
// section (0-based), grid row and column, columns spanned, key filter and tidying. Column 0 of
// every section holds its picture, so the fields start in column 1. No field drops the
// free-text characters: company names take "&", addresses "/", and accented letters go
// everywhere but in the two digit fields.
CardFieldTable supplierEdits()
{
    using K = KeyFilterKind;
    // Built apart from the table because the kind and the list of codes are set after the braces.
    // It stands in column 6 of row 1, just after the address in columns 3 to 5, and enters the
    // table between address and town so that the record order holds.
    CardEdit province{"ProvRes", "Prov.", 0, 1, 6, 1, K::None, Tidy::TrimUpper, Tidy::TrimUpper};
    province.kind = CardEdit::Kind::Combo;
    province.items = ProvinceCodes();
    // The codes shown whole: the card number as long as its field, all digits.
    const auto whole = [](CardEdit edit, const QString& form) {
        edit.wholeForm = form;
        return edit;
    };
    // As many nines as the record field has characters: a capacity of 4 would give "9999". The
    // text serves as the form that must fit into the edit, so the edit follows the layout if the
    // field grows.
    const QString cardNumber(
        SupplierLayout().field(SupplierLayout().indexOf(QStringLiteral("Carta"))).capacity, u'9');
    // Columns left free here are taken by the constructor: column 6 of section 1 for the e-mail
    // button, columns 3 and 6 of section 2 for the check buttons, column 2 of section 4 for the
    // call-back box. Only the card number and the VAT number carry the digit filter; the postal
    // code has none, unlike the one on the customer card.
    return {
        {"Ditta", "Denominazione Ditta:", 0, 0, 1, 3},
        {"Titolare", "Titolare o responsabile:", 0, 0, 4, 3},
        {"Recapito", "Recapito preferenziale:", 0, 1, 1, 2},
        {"IndirizzoRes", "Via / Piazza e numero civico:", 0, 1, 3, 3},
        province,
        {"ComuneRes", "Città:", 0, 2, 1, 2},
        {"CapRes", "CAP:", 0, 2, 3, 1},
        {"Pagamento", "Modalità di pagamento:", 0, 2, 4, 3},
        {"TelCasa", "Tel. casa:", 1, 0, 1, 2},
        {"TelUff", "Tel. ufficio:", 1, 0, 3, 2},
        {"TelCel", "Tel. cellulare:", 1, 0, 5, 2},
        {"Fax", "Fax:", 1, 1, 1, 2},
        {"Email", "E-mail:", 1, 1, 3, 3, K::None, Tidy::Trim, Tidy::Trim},
        whole({"CodFisc", "Codice fiscale:", 2, 0, 1, 2, K::None, Tidy::TrimUpper}, FieldForm::TaxCode),
        whole({"Carta", "Carta di credito n.", 2, 0, 4, 2, K::Digit}, cardNumber),
        whole({"ScadeCarta", "Scadenza:", 2, 0, 7}, FieldForm::MonthYear),
        {"PartitaIva", "Partita IVA:", 2, 1, 1, 2, K::Digit},
        whole({"Iban", "IBAN:", 2, 1, 4, 2, K::None, Tidy::TrimUpper}, FieldForm::Iban),
        {"Articoli", "Articoli forniti:", 3, 0, 1, 2},
        {"Offerte", "Offerte e sconti:", 3, 1, 1, 1},
        {"Ordine", "Modalità di ordine merce:", 3, 1, 2, 1},
        {"Questioni", "Questioni in sospeso:", 4, 0, 1, 1},
        {"Note", "Note:", 4, 1, 1, 2},
    };
}

// The printed card: one field per row, titled as printed (some titles differ from the card's
// captions). Row 23 is the call-back flag.
struct PrintRow
{
    const char* title;
    // Component names are looked up when the card is printed, so a field renamed in the table of
    // edits must be renamed in these rows too.
    const char* component; // nullptr: the flag
};

// The order here is the printed order. Unlike the customer card, each value has a row to itself,
// so the province and the expiry date of the credit card are not joined to their neighbours.
const PrintRow printRows[] = {
    {"Denominazione Ditta:", "txtDitta"},
    {"Titolare o responsabile:", "txtTitolare"},
    {"Recapito preferenziale:", "txtRecapito"},
    {"Indirizzo:", "txtIndirizzoRes"},
    {"Città:", "txtComuneRes"},
    {"Provincia:", "txtProvRes"},
    {"CAP:", "txtCapRes"},
    {"Modalità pagamento:", "txtPagamento"},
    {"Tel. casa:", "txtTelCasa"},
    {"Tel. ufficio:", "txtTelUff"},
    {"Tel. cellulare:", "txtTelCel"},
    {"Fax:", "txtFax"},
    {"E-mail:", "txtEmail"},
    {"Codice fiscale:", "txtCodFisc"},
    {"Partita IVA:", "txtPartitaIva"},
    {"Carta di credito n.", "txtCarta"},
    {"Scadenza carta di credito:", "txtScadeCarta"},
    {"IBAN:", "txtIban"},
    {"Articoli forniti:", "txtArticoli"},
    {"Offerte e sconti:", "txtOfferte"},
    {"Modalità di ordine merce:", "txtOrdine"},
    {"Questioni in sospeso:", "txtQuestioni"},
    {"Da ricontattare:", nullptr},
    {"Note:", "txtNote"},
};

// Edit columns share a section's width evenly; the picture and button columns take what they
// need.
void evenColumns(QFrame* section, std::initializer_list<int> buttonColumns)
{
    // The cast is unchecked, so the frame must have a grid layout. The column count is read at
    // this moment, which is why the calls come after the fields and buttons have been added: a
    // column added later would keep its old stretch.
    auto* grid = static_cast<QGridLayout*>(section->layout());
    // The comparison yields 1 for a column that is not in the list and 0 for one that is. For {0,
    // 3, 6} on columns 0 to 7 the stretches are 0, 1, 1, 0, 1, 1, 0, 1: spare width goes in equal
    // parts to the five edit columns.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, std::find(buttonColumns.begin(), buttonColumns.end(), column) ==
                                           buttonColumns.end());
}

} // namespace

TfrmFornitori::TfrmFornitori(QWidget* parent)
    : CardWindow(QStringLiteral(" Brindel 3.0 - Archivio Fornitori"), RegistryCardLook(Glyph::Factory), parent)
{
    std::vector<QFrame*> sections;
    // The position in this list is the section number used in the table of edits, so the five
    // glyphs and the numbers 0 to 4 belong together.
    for (const Glyph glyph : {Glyph::Factory, Glyph::Mail, Glyph::Invoice, Glyph::Box, Glyph::Calendar}) {
        sections.push_back(addSection());
        addSectionPicture(sections.back(), glyph);
    }

    // Kept in a variable because it is needed twice: here to create the widgets and further down
    // to tell the editor which component shows which field. Using one table for both means a new
    // edit is connected without a second entry.
    const CardFieldTable edits = supplierEdits();
    const InputTable input = addFields(sections, edits);
    // The check box stands beside the open questions; Tab visits it before the notes, Enter
    // leaves it out.
    chkRicontatta =
        addCheckBox(sections[4], QStringLiteral("chkRicontatta"), QStringLiteral("Da ricontattare"),
                    QStringLiteral("Spunta questa casella per annotare che il fornitore è da "
                                   "ricontattare per questioni in sospeso."),
                    0, 2);
    // Names only the two widgets whose Tab order needs settling, the open questions and the box
    // after them. It has to follow addFields and addCheckBox, since both widgets must exist.
    SetTabChain({component<QLineEdit>(QStringLiteral("txtQuestioni")), chkRicontatta});
    // These members only point at widgets already created by addFields, so they cannot be set any
    // earlier. The handlers use them instead of looking up names each time; the remaining edits
    // are reached by name when the card is printed.
    txtProvRes = component<QComboBox>(QStringLiteral("txtProvRes"));
    txtDitta = component<QLineEdit>(QStringLiteral("txtDitta"));
    txtEmail = component<QLineEdit>(QStringLiteral("txtEmail"));
    txtCodFisc = component<QLineEdit>(QStringLiteral("txtCodFisc"));
    txtCarta = component<QLineEdit>(QStringLiteral("txtCarta"));
    txtPartitaIva = component<QLineEdit>(QStringLiteral("txtPartitaIva"));
    txtIban = component<QLineEdit>(QStringLiteral("txtIban"));

    // The last two numbers are grid row and column. The e-mail edit covers columns 3 to 5 of row
    // 1, so its button goes into column 6.
    addButton(sections[1],
              {"btnEmail", "E-mail", "Invia una e-mail all'indirizzo indicato.", [this] { btnEmailClick(); }},
              1, 6);
    addButton(sections[2],
              {"btnCodFisc", "Controlla", "Controlla il codice fiscale.", [this] { btnCodFiscClick(); }}, 0,
              3);
    addButton(
        sections[2],
        {"btnCarta", "Controlla", "Controlla il numero di carta di credito.", [this] { btnCartaClick(); }}, 0,
        6);
    addButton(sections[2],
              {"btnPartitaIva", "Controlla", "Controlla il numero di partita IVA.",
               [this] { btnPartitaIvaClick(); }},
              1, 3);
    addButton(sections[2], {"btnIban", "Controlla", "Controlla l'IBAN.", [this] { btnIbanClick(); }}, 1, 6);
    // The editor configuration lists these labels as the components of the attachment fields, so
    // they are added before setupEditor is called.
    addHiddenLabels(AttachmentLabels());
    // Each list holds the picture column and the columns with buttons or the call-back box, and
    // must follow any change of their positions. Section 2 has buttons in columns 3 and 6, hence
    // {0, 3, 6}.
    evenColumns(sections[0], {0});
    evenColumns(sections[1], {0, 6});
    evenColumns(sections[2], {0, 3, 6});
    evenColumns(sections[3], {0});
    evenColumns(sections[4], {0, 2});

    // For commands whose hint comes from the shared list under the button name. The call-back
    // command is written out in full below because it has a hint and a picture of its own.
    auto standard = [](const char* name, const char* caption, std::function<void()> handler) {
        const QString button = QLatin1String(name);
        return CardCommand{button, QString::fromUtf8(caption), StandardHint(button), std::move(handler)};
    };
    // New, Duplicate, Save and Exit call handlers that are inherited; the others lead to the
    // methods further down. Each lambda holds only the pointer to this window.
    addCommands({
        standard("cmdNuovo", "Nuovo", [this] { cmdNuovoClick(); }),
        standard("cmdDuplica", "Duplica", [this] { cmdDuplicaClick(); }),
        standard("cmdFile", "Allega file", [this] { cmdFileClick(); }),
        standard("cmdSalva", "Salva", [this] { cmdSalvaClick(); }),
        standard("cmdTrova", "Trova", [this] { cmdTrovaClick(); }),
        standard("cmdAnteprima", "Anteprima", [this] { cmdAnteprimaClick(); }),
        standard("cmdStampa", "Stampa", [this] { cmdStampaClick(); }),
        standard("cmdPDF", "PDF", [this] { cmdPDFClick(); }),
        {QStringLiteral("cmdRicontatta"), QStringLiteral("Da ricontattare"),
         QStringLiteral("Visualizza l'elenco dei fornitori da ricontattare."),
         [this] { cmdRicontattaClick(); }, false, Glyph::Phone},
        standard("cmdEsporta", "Esporta", [this] { cmdEsportaClick(); }),
        standard("cmdGuida", "Guida", [this] { cmdGuidaClick(); }),
        standard("cmdEsci", "Esci", [this] { cmdEsciClick(); }),
    });

    // Filled from the pieces made above and moved into setupEditor at the end, so it must not be
    // read after that call.
    CardEditorConfig config;
    config.fileName = SupplierFileName;
    config.layout = &SupplierLayout();
    // Three sources make up the field list: the edits, the call-back flag and the attachment
    // labels. The customer card starts from the record layout instead; here a layout field that
    // none of the three names is not connected to the card.
    for (const CardEdit& edit : edits)
        config.fields.push_back({edit.component(), edit.field});
    config.fields.push_back({QStringLiteral("chkRicontatta"), QStringLiteral("Ricontatta")});
    // Dropping the first three characters takes off the prefix "lbl" and leaves the record field,
    // so a label called "lblFile" would stand for "File". The rule holds only while the label
    // names are that prefix plus the field name.
    for (const QString& label : AttachmentLabels())
        config.fields.push_back({label, label.mid(3)});
    // The company name is the one field a supplier card cannot do without; the owner's name may
    // stay empty, unlike surname and first name on the customer card.
    config.required = {{QStringLiteral("txtDitta"), DittaWarning}};
    config.input = input;
    config.firstField = QStringLiteral("txtDitta");
    // Attachments stay with the card they were added to: the copy made by Duplicate starts with
    // these labels empty.
    config.clearedByDuplicate = AttachmentLabels();
    config.archiveFailureBox = Platform::Box::Error;
    // No other window changes a stored supplier: a card whose record differs from the one loaded
    // is never saved over it (the cards "Duplica" makes of one firm are cards of their own).
    setupEditor(std::move(config));
    // Every showing starts from a card with no province selected, as New does.
    editor().setAfterBlank([this] {
        // An editable combo can hold typed text without any item being selected, so the selection
        // and the text are each reset. Without this step the new card could open with a province
        // already in it.
        txtProvRes->setCurrentIndex(-1);
        txtProvRes->setEditText(QString());
    });
}

TfrmFornitori* frmFornitori()
{
    return Forms::get<TfrmFornitori>(QStringLiteral("frmFornitori"));
}

void TfrmFornitori::btnEmailClick()
{
    // Takes the address as it stands in the field, saved or not. The check buttons below read
    // their fields in the same way.
    SendMailTo(txtEmail->text());
}

void TfrmFornitori::btnCodFiscClick()
{
    // The tax code check is a plain function, while VAT number, credit card and IBAN go through
    // ShowValidator, which takes the window class as its template argument.
    ShowCodiceFiscaleCheck(this, txtCodFisc->text());
}

void TfrmFornitori::btnPartitaIvaClick()
{
    ShowValidator<TfrmPartitaIva>(this, txtPartitaIva->text());
}

void TfrmFornitori::btnCartaClick()
{
    ShowValidator<TfrmCarta>(this, txtCarta->text());
}

void TfrmFornitori::btnIbanClick()
{
    ShowValidator<TfrmIban>(this, txtIban->text());
}

void TfrmFornitori::cmdFileClick()
{
    // The word names the registry for the attachment window that both cards share; the customer
    // card passes "clienti".
    TfrmAllegaCartella::ShowFor(this, QStringLiteral("fornitori"));
}

void TfrmFornitori::cmdTrovaClick()
{
    ShowSupplierSearch(this, QStringLiteral("fornitori"));
}

void TfrmFornitori::cmdRicontattaClick()
{
    ShowSupplierCallBackList(this);
}

void TfrmFornitori::cmdEsportaClick()
{
    ShowSupplierExport(this);
}

void TfrmFornitori::cmdGuidaClick()
{
    ShowHelp(this, SupplierHelpTitle, SupplierHelpParagraphs());
}

// Reads the widgets at the moment of the call, so unsaved changes are printed too. The result
// holds only texts and no longer depends on the window; printing, preview and PDF each ask for a
// new one.
CardPrint TfrmFornitori::cardPrint() const
{
    CardPrint card;
    card.title = QStringLiteral("SCHEDA ANAGRAFICA FORNITORE");
    card.pdfFileName = QStringLiteral("Fornitore.pdf");
    for (const PrintRow& row : printRows) {
        // A row with a component gives its trimmed text, read through EditText because the
        // province is a combo and not a line edit. A row without one stands for the call-back box
        // and prints the yes or no text; any further row with nullptr would print that same flag.
        const QString value = row.component
                                  ? TrimText(EditText(RequireComponent(this, QLatin1String(row.component))))
                                  : (chkRicontatta->isChecked() ? FlagYes : FlagNo);
        // The titles are UTF-8 in the table and some have accents: read as Latin-1, the last
        // letter of "Città" would turn into two wrong characters. Empty values are added as well,
        // so the printed card has 24 rows for every supplier.
        card.rows.emplace_back(QString::fromUtf8(row.title), value);
    }
    return card;
}

void TfrmFornitori::cmdStampaClick()
{
    // The window is passed along with the card here and in the preview; the PDF command passes the
    // card alone, since the file name is part of it.
    PrintCard(cardPrint(), this);
}

void TfrmFornitori::cmdAnteprimaClick()
{
    PreviewCard(cardPrint(), this);
}

void TfrmFornitori::cmdPDFClick()
{
    SaveCardPdf(cardPrint());
}

QStringList SupplierHelpParagraphs()
{
    // One entry is one paragraph. The compiler joins the quoted pieces inside an entry without
    // adding anything, so the blank between two pieces has to stand at the end of the first.
    // Button and field names are quoted as the card shows them, for example "Duplica" and
    // "Questioni in sospeso", and must be kept equal to the captions above.
    return {
        QStringLiteral("L'archivio dei fornitori raccoglie le schede anagrafiche delle ditte presso cui si "
                       "acquista la merce. "
                       "Velocizza la compilazione delle schede di magazzino, che possono importare da qui i "
                       "dati del fornitore, "
                       "e funziona come una rubrica completa: permette di inviare e-mail e di controllare "
                       "codice fiscale, "
                       "partita IVA, numero di carta di credito e IBAN."),
        QStringLiteral("Ogni scheda contiene la denominazione della Ditta, il titolare o responsabile, "
                       "l'indirizzo della sede, "
                       "le modalità di pagamento concordate, i numeri di telefono di casa, dell'ufficio e "
                       "del cellulare, il fax, "
                       "l'indirizzo e-mail, il recapito preferenziale, il codice fiscale, la partita IVA, il "
                       "numero della carta "
                       "di credito con la sua scadenza e l'IBAN."),
        QStringLiteral("Nella scheda si annotano inoltre gli articoli acquistati abitualmente presso il "
                       "fornitore, le offerte e "
                       "gli sconti concessi e le modalità di ordine della merce; il campo \"Note\" accoglie "
                       "qualsiasi ulteriore "
                       "informazione."),
        QStringLiteral("Per inserire una nuova scheda premere \"Nuovo\", compilare i campi e premere "
                       "\"Salva\". Per modificare "
                       "una scheda esistente, visualizzarla con le frecce o con la ricerca, apportare le "
                       "modifiche e premere "
                       "\"Salva\"."),
        QStringLiteral(
            "Le questioni ancora aperte si annotano nel campo \"Questioni in sospeso\"; spuntando la casella "
            "\"Da "
            "ricontattare\" la scheda entra nell'elenco dei fornitori da ricontattare (per esempio quando il "
            "problema è stato risolto), visualizzato dal pulsante omonimo."),
        QStringLiteral("Il pulsante \"Duplica\" serve a registrare più schede dello stesso fornitore, per "
                       "esempio una per ogni "
                       "tipo di articolo fornito: visualizzare la scheda già salvata, premere \"Duplica\", "
                       "inserire i nuovi "
                       "dati e premere \"Salva\"."),
        QStringLiteral("La ricerca accetta uno o più filtri contemporaneamente: per esempio tutti i "
                       "fornitori di un certo tipo "
                       "di articolo, oppure quelli con determinate questioni in sospeso e una certa parola "
                       "nel campo \"Note\"."),
        QStringLiteral("Con \"Allega file\" si possono collegare a ogni scheda fino a tre file di qualsiasi "
                       "tipo (per esempio "
                       "il contratto di fornitura), ciascuno con una descrizione, da aprire in qualsiasi "
                       "momento con \"Apri\"."),
        QStringLiteral(
            "I pulsanti accanto ai campi controllano il codice fiscale, il numero di carta di credito, "
            "l'IBAN e la "
            "partita IVA; una partita IVA valida mostra anche l'ufficio provinciale che l'ha rilasciata. Il "
            "pulsante accanto al campo \"E-mail\" avvia il programma di posta con il destinatario già "
            "compilato."),
        QStringLiteral("Ogni scheda può essere stampata o salvata in formato PDF, e l'intero archivio può "
                       "essere esportato in "
                       "un foglio di calcolo."),
    };
}
