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
#include <ui/Forms.h>
#include <ui/ShellOpen.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Anagrafica Clienti");

// A field of the card: component, caption, place on its section's grid (row, column, span).
struct FieldPlace
{
    const char* name;
    const char* caption;
    int row;
    int column;
    int span = 1;
};

// Key filter, Enter target and tidying of every edit, in the order of the Enter chain.
InputTable customerInput()
{
    using K = KeyFilterKind;
    return {
        {"txtCognome", K::FreeText, "txtNome"},
        {"txtNome", K::FreeText, "txtDitta"},
        {"txtDitta", K::CompanyText, "txtSesso"},
        {"txtSesso", K::None, "txtRecapito", Tidy::Upper},
        {"txtRecapito", K::FreeText, "txtIndirizzoRes"},
        {"txtIndirizzoRes", K::FreeText, "txtProvRes"},
        {"txtProvRes", K::FreeText, "txtComuneRes", Tidy::TrimUpper, Tidy::TrimUpper},
        {"txtComuneRes", K::FreeText, "txtCapRes"},
        {"txtCapRes", K::Digit, "txtDataNasc", Tidy::TrimUpper},
        {"txtDataNasc", K::None, "txtComuneNasc"},
        {"txtComuneNasc", K::None, "txtProvNasc"},
        {"txtProvNasc", K::None, "txtTelCasa", Tidy::TrimUpper, Tidy::TrimUpper},
        {"txtTelCasa", K::None, "txtTelUff"},
        {"txtTelUff", K::None, "txtTelCel"},
        {"txtTelCel", K::None, "txtPec"},
        {"txtPec", K::FreeText, "txtEmail", Tidy::Trim},
        {"txtEmail", K::None, "txtCodFisc", Tidy::Trim, Tidy::Trim},
        {"txtCodFisc", K::FreeText, "txtCarta", Tidy::TrimUpper},
        {"txtCarta", K::Digit, "txtScadeCarta"},
        {"txtScadeCarta", K::None, "txtPartitaIva"},
        {"txtPartitaIva", K::Digit, "txtIban"},
        {"txtIban", K::FreeText, "txtTipoPat", Tidy::TrimUpper},
        {"txtTipoPat", K::None, "txtNumPat"},
        {"txtNumPat", K::None, "txtEnteRil"},
        {"txtEnteRil", K::None, "txtDataRil"},
        {"txtDataRil", K::None, "txtDataSca"},
        {"txtDataSca", K::None, "txtConducente"},
        {"txtConducente", K::None, "txtQuestioni"},
        {"txtQuestioni", K::None, "txtNote"},
        {"txtNote", K::None, "txtCodiceDest"},
        {"txtCodiceDest", K::FreeText, "txtCognome", Tidy::TrimUpper},
    };
}

// Every field of the record and the component that shows it.
std::vector<CardField> customerFields()
{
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

TfrmClienti::TfrmClienti(QWidget* parent) : CardWindow(Caption, parent)
{
    const auto lineEdits = [this](QFrame* section, std::initializer_list<FieldPlace> places) {
        for (const FieldPlace& place : places)
            addLineEdit(section, QString::fromLatin1(place.name), QString::fromUtf8(place.caption), place.row,
                        place.column, place.span);
    };
    // The check buttons beside their fields; the e-mail button sends instead.
    const auto button = [this](QFrame* section, const char* name, const QString& hint,
                               void (TfrmClienti::*handler)(), int row, int column) {
        const QString objectName = QString::fromLatin1(name);
        const QString caption =
            objectName == u"btnEmail" ? QStringLiteral("Invia") : QStringLiteral("Controlla");
        addButton(section, {objectName, caption, hint, [this, handler] { (this->*handler)(); }}, row, column);
    };

    // 1, personal data.
    QFrame* personal = addSection();
    addSectionPicture(personal, Glyph::People);
    lineEdits(personal, {{"txtCognome", "Cognome:", 0, 1, 2},
                         {"txtNome", "Nome:", 0, 3, 2},
                         {"txtDitta", "Denominazione Ditta:", 0, 5, 3},
                         {"txtSesso", "Sesso:", 1, 1},
                         {"txtRecapito", "Telefono preferenziale:", 1, 2, 2},
                         {"txtIndirizzoRes", "Residente in Via / Piazza e numero civico:", 1, 4, 3}});
    addComboEdit(personal, QStringLiteral("txtProvRes"), QStringLiteral("Prov."), ProvinceCodes(), 1, 7);
    lineEdits(personal, {{"txtComuneRes", "Comune di residenza:", 2, 1, 2},
                         {"txtCapRes", "CAP:", 2, 3},
                         {"txtDataNasc", "Data di nascita:", 2, 4},
                         {"txtComuneNasc", "Comune di nascita:", 2, 5, 2}});
    addComboEdit(personal, QStringLiteral("txtProvNasc"), QStringLiteral("Prov."), ProvinceCodes(), 2, 7);

    // 2, contacts.
    QFrame* contacts = addSection();
    addSectionPicture(contacts, Glyph::Mail);
    lineEdits(contacts, {{"txtTelCasa", "Tel. casa:", 0, 1, 2},
                         {"txtTelUff", "Tel. ufficio:", 0, 3, 2},
                         {"txtTelCel", "Tel. cellulare:", 0, 5, 2},
                         {"txtPec", "Indirizzo PEC:", 1, 1, 3},
                         {"txtEmail", "E-mail:", 1, 4, 2}});
    button(contacts, "btnEmail", QStringLiteral("Invia una e-mail all'indirizzo indicato."),
           &TfrmClienti::btnEmailClick, 1, 6);

    // 3, tax and payment.
    QFrame* payment = addSection();
    addSectionPicture(payment, Glyph::Invoice);
    lineEdits(payment, {{"txtCodFisc", "Codice fiscale:", 0, 1, 2}});
    button(payment, "btnCodFisc", QStringLiteral("Controlla il codice fiscale."),
           &TfrmClienti::btnCodFiscClick, 0, 3);
    lineEdits(payment, {{"txtCarta", "Carta di credito n.", 0, 4, 2}});
    button(payment, "btnCarta", QStringLiteral("Controlla il numero di carta di credito."),
           &TfrmClienti::btnCartaClick, 0, 6);
    lineEdits(payment, {{"txtScadeCarta", "Scadenza:", 0, 7}, {"txtPartitaIva", "Partita IVA:", 1, 1, 2}});
    button(payment, "btnPartitaIva", QStringLiteral("Controlla il numero di partita IVA."),
           &TfrmClienti::btnPartitaIvaClick, 1, 3);
    lineEdits(payment, {{"txtIban", "IBAN:", 1, 4, 2}});
    button(payment, "btnIban", QStringLiteral("Controlla l'IBAN."), &TfrmClienti::btnIbanClick, 1, 6);

    // 4, identity document and interests.
    QFrame* document = addSection();
    addSectionPicture(document, Glyph::Clipboard);
    lineEdits(document, {{"txtTipoPat", "Tipo documento:", 0, 1, 2},
                         {"txtNumPat", "Numero:", 0, 3, 2},
                         {"txtEnteRil", "Ente di rilascio:", 0, 5, 3},
                         {"txtDataRil", "Data di rilascio:", 1, 1},
                         {"txtDataSca", "Data di scadenza:", 1, 2},
                         {"txtConducente", "Prodotti e servizi di interesse:", 1, 3, 5}});

    // 5, follow-up.
    QFrame* followUp = addSection();
    addSectionPicture(followUp, Glyph::Calendar);
    lineEdits(followUp, {{"txtQuestioni", "Questioni in sospeso:", 0, 1, 5}});
    addCheckBox(followUp, QStringLiteral("chkRicontatta"), QStringLiteral("Da ricontattare"),
                QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso."), 0, 6, 2);
    lineEdits(followUp, {{"txtNote", "Note:", 1, 1, 5},
                         {"txtCodiceDest", "Codice Destinatario (7 caratteri):", 1, 6, 2}});

    addHiddenLabels(AttachmentLabels());

    const auto command = [this](const char* name, const char* caption, auto handler,
                                const QString& hint = {}) {
        const QString objectName = QString::fromLatin1(name);
        return CardCommand{objectName, QString::fromUtf8(caption),
                           hint.isEmpty() ? StandardHint(objectName) : hint,
                           [this, handler] { (this->*handler)(); }};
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
                QStringLiteral("Visualizza l'elenco dei Clienti da ricontattare.")),
        command("cmdEsporta", "Esporta", &TfrmClienti::cmdEsportaClick),
        command("cmdGuida", "Guida", &TfrmClienti::cmdGuidaClick),
        command("cmdEsci", "Esci", &TfrmClienti::cmdEsciClick),
    });

    for (const char* centred : {"txtSesso", "txtDataNasc"})
        findChild<QLineEdit*>(QLatin1String(centred))->setAlignment(Qt::AlignCenter);

    CardEditorConfig config;
    config.fileName = CustomerFileName;
    config.layout = &CustomerLayout();
    config.fields = customerFields();
    config.required = {
        {QStringLiteral("txtCognome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente.")},
        {QStringLiteral("txtNome"),
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
    };
    config.input = customerInput();
    config.firstField = QStringLiteral("txtCognome");
    config.clearedByDuplicate = AttachmentLabels();
    config.archiveFailureBox = Platform::Box::Error;
    setupEditor(std::move(config));

    // Both province lists forget their selection whenever they take the focus.
    for (const char* province : {"txtProvRes", "txtProvNasc"})
        KeyFilter::of(findChild<QComboBox*>(QLatin1String(province))).setResetSelectionOnFocus(true);

    // Tab follows the Enter chain and also visits the call-back box between the two last notes.
    QStringList tabOrder;
    for (const InputRow& row : customerInput()) {
        tabOrder << row.component;
        if (row.component == u"txtQuestioni") tabOrder << QStringLiteral("chkRicontatta");
    }
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(editor().component(tabOrder[i]), editor().component(tabOrder[i + 1]));
}

QString TfrmClienti::text(const QString& component) const
{
    return EditText(editor().component(component));
}

void TfrmClienti::btnCodFiscClick()
{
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
    SaveCardPdf(cardPrint());
}
