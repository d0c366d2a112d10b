/*
 * Builds the customer card. The constructor turns a table of edits into widgets spread over five
 * sections, adds the buttons, the call-back box, the hidden attachment labels and the command
 * column, and then gives the shared editor a configuration that ties record fields to those
 * widgets by name. Because of that link the widgets have to exist before the editor is set up.
 * Afterwards the handlers read the text the card shows at that moment and pass it to a checker, to
 * the mail program or, through cardPrint, to the printer, the preview and the PDF; the other
 * handlers open windows of their own.
 */
#include "Clienti.h"

#include "MailLink.h"
#include "ProvinceList.h"

#include "ClientiModel.h"
#include "CustomerRecord.h"
#include "ExpClienti.h"
#include "Ricontatta.h"
#include "TrovaClienti.h"

#include <shell/AllegaCartella.h>
#include <shell/Carta.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <shell/Iban.h>
#include <shell/PartitaIVA.h>
#include <ui/EditText.h>
#include <ui/FieldWidth.h>
#include <ui/Forms.h>
#include <ui/ShellOpen.h>
#include <ui/TabChain.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Anagrafica Clienti");

// The edits of the card in the order of the Enter chain, which is also the tab order: record
// field, caption, section, grid row, column and span, key filter and tidying. Column 0 of every
// section holds its picture, so the fields start in column 1.
CardFieldTable customerEdits()
{
    using K = KeyFilterKind;
    // Both provinces stand in column 7, straight after the field on their left: the address covers
    // columns 4 to 6 of row 1, the birth town columns 5 and 6 of row 2. Only the row and the key
    // filter differ. TrimUpper turns " mi " into "MI".
    const auto province = [](const char* field, int row, KeyFilterKind filter) {
        CardEdit edit{field, "Prov.", 0, row, 7, 1, filter, Tidy::TrimUpper, Tidy::TrimUpper};
        edit.kind = CardEdit::Kind::Combo;
        edit.items = ProvinceCodes();
        return edit;
    };
    // The codes shown whole: the card number as long as its field, all digits.
    const auto whole = [](CardEdit edit, const QString& form) {
        edit.wholeForm = form;
        return edit;
    };
    // The string repeats the digit 9 once per character of the field, so a capacity of 4 would
    // give "9999". Reading the capacity from the layout keeps the edit in step with the record;
    // the field name must exist there, because the index goes straight into field().
    const QString cardNumber(
        CustomerLayout().field(CustomerLayout().indexOf(QStringLiteral("Carta"))).capacity, u'9');
    // The gaps in the grid belong to widgets the constructor adds later. In section 2 the tax code
    // covers columns 1 and 2 and its button takes column 3; in section 4 the open questions end at
    // column 5 and the call-back box takes 6 and 7. Moving or widening an edit means checking
    // those positions too. Entries that stop early leave the filter and tidying at their defaults.
    CardFieldTable table = {
        {"Cognome", "Cognome:", 0, 0, 1, 2, K::FreeText},
        {"Nome", "Nome:", 0, 0, 3, 2, K::FreeText},
        {"Ditta", "Denominazione Ditta:", 0, 0, 5, 3, K::CompanyText},
        {"Sesso", "Sesso:", 0, 1, 1, 1, K::None, Tidy::Upper},
        {"Recapito", "Telefono preferenziale:", 0, 1, 2, 2, K::FreeText},
        {"IndirizzoRes", "Residente in Via / Piazza e numero civico:", 0, 1, 4, 3, K::FreeText},
        province("ProvRes", 1, K::FreeText),
        {"ComuneRes", "Comune di residenza:", 0, 2, 1, 2, K::FreeText},
        {"CapRes", "CAP:", 0, 2, 3, 1, K::Digit, Tidy::TrimUpper},
        {"DataNasc", "Data di nascita:", 0, 2, 4},
        {"ComuneNasc", "Comune di nascita:", 0, 2, 5, 2},
        province("ProvNasc", 2, K::None),
        {"TelCasa", "Tel. casa:", 1, 0, 1, 2},
        {"TelUff", "Tel. ufficio:", 1, 0, 3, 2},
        {"TelCel", "Tel. cellulare:", 1, 0, 5, 2},
        {"Pec", "Indirizzo PEC:", 1, 1, 1, 3, K::FreeText, Tidy::Trim},
        {"Email", "E-mail:", 1, 1, 4, 2, K::None, Tidy::Trim, Tidy::Trim},
        whole({"CodFisc", "Codice fiscale:", 2, 0, 1, 2, K::FreeText, Tidy::TrimUpper}, FieldForm::TaxCode),
        whole({"Carta", "Carta di credito n.", 2, 0, 4, 2, K::Digit}, cardNumber),
        whole({"ScadeCarta", "Scadenza:", 2, 0, 7}, FieldForm::MonthYear),
        {"PartitaIva", "Partita IVA:", 2, 1, 1, 2, K::Digit},
        whole({"Iban", "IBAN:", 2, 1, 4, 2, K::FreeText, Tidy::TrimUpper}, FieldForm::Iban),
        {"TipoPat", "Tipo documento:", 3, 0, 1, 2},
        {"NumPat", "Numero:", 3, 0, 3, 2},
        {"EnteRil", "Ente di rilascio:", 3, 0, 5, 3},
        {"DataRil", "Data di rilascio:", 3, 1, 1},
        {"DataSca", "Data di scadenza:", 3, 1, 2},
        {"Conducente", "Prodotti e servizi di interesse:", 3, 1, 3, 5},
        {"Questioni", "Questioni in sospeso:", 4, 0, 1, 5},
        {"Note", "Note:", 4, 1, 1, 5},
        {"CodiceDest", "Codice Destinatario (7 caratteri):", 4, 1, 6, 2, K::FreeText, Tidy::TrimUpper},
    };
    return table;
}

// Every field of the record and the component that shows it.
std::vector<CardField> customerFields()
{
    // The list follows the layout and not the table of edits, so the call-back flag and the
    // attachment values are included without being named here. A field added to the layout
    // therefore also needs a component with the name CustomerComponent makes for it.
    std::vector<CardField> fields;
    const RecordLayout& layout = CustomerLayout();
    for (int i = 0; i < layout.fieldCount(); ++i)
        fields.push_back({CustomerComponent(layout.field(i).name), layout.field(i).name});
    return fields;
}

} // namespace

TfrmClienti* frmClienti()
{
    return Forms::get<TfrmClienti>(QStringLiteral("frmClienti"));
}

CardLook RegistryCardLook(Glyph decoration)
{
    // The supplier card calls this as well and changes only the picture, so a new font or another
    // place for the commands alters both cards.
    return {.window = {.fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)},
                                 {{QStringLiteral("lblPosizione")}, VerdanaFont(12, true)}}},
            .commands = CommandPlace::Column,
            .decoration = decoration};
}

TfrmClienti::TfrmClienti(QWidget* parent) : CardWindow(Caption, RegistryCardLook(Glyph::People), parent)
{
    // The check buttons beside their fields; the e-mail button sends instead.
    const auto button = [this](QFrame* section, const char* name, const QString& hint,
                               void (TfrmClienti::*handler)(), int row, int column) {
        const QString objectName = QString::fromLatin1(name);
        // The caption depends on the object name alone: "btnEmail" gives "Invia", each of the four
        // check buttons gives "Controlla". A button with another purpose needs a case of its own
        // here.
        const QString caption =
            objectName == u"btnEmail" ? QStringLiteral("Invia") : QStringLiteral("Controlla");
        addButton(section, {objectName, caption, hint, [this, handler] { (this->*handler)(); }}, row, column);
    };

    // Personal data, contacts, tax and payment, identity document and interests, follow-up.
    std::vector<QFrame*> sections;
    // The section numbers 0 to 4 in the table of edits are indexes into this vector. Swapping two
    // glyphs changes the pictures only, but dropping one would leave the edits of section 4
    // without a frame.
    for (const Glyph glyph :
         {Glyph::People, Glyph::Mail, Glyph::Invoice, Glyph::Clipboard, Glyph::Calendar}) {
        sections.push_back(addSection());
        addSectionPicture(sections.back(), glyph);
    }
    // The edits exist from this line on, so the tab chain and the alignment, which look them up by
    // name, have to come later. The returned input table is kept for the editor configuration.
    const InputTable input = addFields(sections, customerEdits());
    button(sections[1], "btnEmail", QStringLiteral("Invia una e-mail all'indirizzo indicato."),
           &TfrmClienti::btnEmailClick, 1, 6);
    button(sections[2], "btnCodFisc", QStringLiteral("Controlla il codice fiscale."),
           &TfrmClienti::btnCodFiscClick, 0, 3);
    button(sections[2], "btnCarta", QStringLiteral("Controlla il numero di carta di credito."),
           &TfrmClienti::btnCartaClick, 0, 6);
    button(sections[2], "btnPartitaIva", QStringLiteral("Controlla il numero di partita IVA."),
           &TfrmClienti::btnPartitaIvaClick, 1, 3);
    button(sections[2], "btnIban", QStringLiteral("Controlla l'IBAN."), &TfrmClienti::btnIbanClick, 1, 6);
    // Tab also visits the call-back box, between the two last notes; Enter leaves it out.
    QCheckBox* callBack = addCheckBox(
        sections[4], QStringLiteral("chkRicontatta"), QStringLiteral("Da ricontattare"),
        QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso."), 0, 6, 2);
    SetTabChain({component<QLineEdit>(QStringLiteral("txtQuestioni")), callBack});

    addHiddenLabels(AttachmentLabels());

    // The handler may be one of this class or one inherited through CardWindow, such as
    // cmdSalvaClick; both are called on this window. An empty hint is replaced by the standard one
    // for the button name, so only the call-back command brings its own hint and picture.
    const auto command = [this](const char* name, const char* caption, auto handler, const QString& hint = {},
                                std::optional<Glyph> picture = std::nullopt) {
        const QString objectName = QString::fromLatin1(name);
        return CardCommand{objectName,
                           QString::fromUtf8(caption),
                           hint.isEmpty() ? StandardHint(objectName) : hint,
                           [this, handler] { (this->*handler)(); },
                           false,
                           picture};
    };
    addCommands({
        command("cmdNuovo", "Nuovo", &TfrmClienti::cmdNuovoClick),
        command("cmdDuplica", "Duplica", &TfrmClienti::cmdDuplicaClick),
        command("cmdFile", "Allega file", &TfrmClienti::cmdFileClick),
        command("cmdSalva", "Salva", &TfrmClienti::cmdSalvaClick),
        command("cmdTrova", "Trova", &TfrmClienti::cmdTrovaClick),
        command("cmdAnteprima", "Anteprima", &TfrmClienti::cmdAnteprimaClick),
        command("cmdStampa", "Stampa", &TfrmClienti::cmdStampaClick),
        command("cmdPDF", "PDF", &TfrmClienti::cmdPDFClick),
        command("cmdRicontatta", "Da ricontattare", &TfrmClienti::cmdRicontattaClick,
                QStringLiteral("Visualizza l'elenco dei Clienti da ricontattare."), Glyph::Phone),
        command("cmdEsporta", "Esporta", &TfrmClienti::cmdEsportaClick),
        command("cmdGuida", "Guida", &TfrmClienti::cmdGuidaClick),
        command("cmdEsci", "Esci", &TfrmClienti::cmdEsciClick),
    });

    // Both names come from the table of edits. findChild returns null for a name no child has, so
    // a field renamed there must be renamed here too.
    for (const char* centred : {"txtSesso", "txtDataNasc"})
        findChild<QLineEdit*>(QLatin1String(centred))->setAlignment(Qt::AlignCenter);

    // Components are named by strings here, which the compiler cannot check against the widgets
    // created above. The configuration is moved into setupEditor at the end, so nothing may read
    // it after that call.
    CardEditorConfig config;
    config.fileName = CustomerFileName;
    config.layout = &CustomerLayout();
    config.fields = customerFields();
    // Surname and first name are both listed, so a company name does not stand in for either of
    // them. Each entry carries its own warning.
    config.required = {
        {QStringLiteral("txtCognome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.")},
        {QStringLiteral("txtNome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
    };
    config.input = input;
    config.firstField = QStringLiteral("txtCognome");
    // These are the same labels that were added hidden above, so the copy made by Duplicate does
    // not keep the attachments of the card it came from.
    config.clearedByDuplicate = AttachmentLabels();
    config.archiveFailureBox = Platform::Box::Error;
    // The two provinces share their caption.
    config.fieldNames = {{QStringLiteral("ProvRes"), QStringLiteral("Prov. di residenza")},
                         {QStringLiteral("ProvNasc"), QStringLiteral("Prov. di nascita")}};
    // No other window changes a stored customer: a card whose record differs from the one loaded
    // is never saved over it (two people of one name are two cards).
    setupEditor(std::move(config));

    // Both province lists forget their selection whenever they take the focus.
    for (const char* province : {"txtProvRes", "txtProvNasc"})
        KeyFilter::of(findChild<QComboBox*>(QLatin1String(province))).setResetSelectionOnFocus(true);
}

QString TfrmClienti::text(const QString& component) const
{
    // Reads the widget and not the stored record, so unsaved typing counts. It serves line edits
    // and the two province combos alike, since the printed rows ask for both kinds.
    return EditText(editor().component(component));
}

void TfrmClienti::btnCodFiscClick()
{
    // The tax code has a check function of its own; the three other checks share ShowValidator and
    // differ only in the window class and the field.
    ShowCodiceFiscaleCheck(this, text(QStringLiteral("txtCodFisc")));
}

void TfrmClienti::btnPartitaIvaClick()
{
    ShowValidator<TfrmPartitaIva>(this, text(QStringLiteral("txtPartitaIva")));
}

void TfrmClienti::btnCartaClick()
{
    ShowValidator<TfrmCarta>(this, text(QStringLiteral("txtCarta")));
}

void TfrmClienti::btnIbanClick()
{
    ShowValidator<TfrmIban>(this, text(QStringLiteral("txtIban")));
}

void TfrmClienti::btnEmailClick()
{
    SendMailTo(text(QStringLiteral("txtEmail")));
}

void TfrmClienti::cmdFileClick()
{
    // The word tells the shared attachment window which registry it works for; the supplier card
    // passes "fornitori" in the same place.
    TfrmAllegaCartella::ShowFor(this, QStringLiteral("clienti"));
}

void TfrmClienti::cmdTrovaClick()
{
    ShowCustomerSearch(this, QStringLiteral("clienti"));
}

void TfrmClienti::cmdRicontattaClick()
{
    ShowCustomerCallBackList(this);
}

void TfrmClienti::cmdEsportaClick()
{
    ShowCustomerExport(this);
}

void TfrmClienti::cmdGuidaClick()
{
    ShowHelp(this, CustomerHelpTitle, CustomerHelpParagraphs());
}

CardPrint TfrmClienti::cardPrint() const
{
    // The lambda is called only while the rows are being built, and the result holds finished
    // strings. Typing after this point does not alter a card already handed to the printer; each
    // command calls cardPrint afresh.
    return {CustomerPrintTitle,
            CustomerPrintRows([this](const QString& component) { return text(component); }),
            CustomerPdfFileName};
}

void TfrmClienti::cmdStampaClick()
{
    PrintCard(cardPrint(), this);
}

void TfrmClienti::cmdAnteprimaClick()
{
    PreviewCard(cardPrint(), this);
}

void TfrmClienti::cmdPDFClick()
{
    // The proposed file name already travels inside the CardPrint, next to the title and the rows.
    SaveCardPdf(cardPrint());
}
