// The invoice editor's input: what each field lets through, how it tidies its text, which
// picker a field or its launcher opens, the rules of the rows, the focus highlight and the hook
// that takes the XML button back whenever the invoice changes.

#include "FattureXML.h"

#include "CodeListPicker.h"
#include "ImportaMagazzinoXML.h"
#include "InvoiceImports.h"
#include "InvoiceModel.h"
#include "NaturaCodes.h"

#include <registries/TrovaClienti.h>
#include <shell/Calendario.h>
#include <ui/DecimalField.h>
#include <ui/EditText.h>
#include <ui/FocusHighlight.h>
#include <ui/KeyFilters.h>

#include <common/TextHelpers.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QString NotComputed = QStringLiteral("---");

// What a launcher opens.
enum class Opens
{
    CodeList,
    Calendar,
    Customers
};

// A launcher beside a field, the window it opens with its token, and its hint. A field named
// here takes no typing: a key opens the same window (Left and Right too for a date), Backspace
// and Delete empty it.
struct Launcher
{
    const char* button;
    const char* field; // nullptr: the launcher of a typed field
    Opens opens;
    CodeListKind list;
    const char* token;
    const char* hint;
};

constexpr const char* ProvinceHint = "Seleziona la provincia dall'elenco.";
constexpr const char* CountryHint = "Seleziona il Paese dall'elenco.";
constexpr const char* DateHint = "Seleziona una data dal calendario.";

const Launcher Launchers[] = {
    {"impTipoDocumento", "txtTipoDocumento", Opens::CodeList, CodeListKind::TipoDocumento, "tipodocumento",
     "Seleziona il tipo di documento dall'elenco."},
    {"impData", "txtData", Opens::Calendar, {}, "fatturexml_data", DateHint},
    {"impDivisa", "txtDivisa", Opens::CodeList, CodeListKind::Divisa, "divisa",
     "Seleziona il tipo di divisa dall'elenco."},
    {"impRegimeFiscaleDitta", "txtRegimeFiscaleDitta", Opens::CodeList, CodeListKind::RegimeFiscale,
     "regimefiscaleditta", "Seleziona il Regime Fiscale dall'elenco."},
    {"impProvDittaDitta", "txtProvDitta", Opens::CodeList, CodeListKind::Province, "provditta", ProvinceHint},
    {"impUfficioDitta", "txtUfficioDitta", Opens::CodeList, CodeListKind::Province, "ufficioditta",
     ProvinceHint},
    {"impSocioUnico", "txtSocioUnico", Opens::CodeList, CodeListKind::SocioUnico, "sociounico",
     "Indica se la società si compone di un unico socio o di più soci."},
    {"impStatoLiquidazioneDitta", "txtStatoLiquidazioneDitta", Opens::CodeList,
     CodeListKind::StatoLiquidazione, "statoliquidazioneditta",
     "Seleziona lo Stato Liquidazione dall'elenco."},
    {"impPaeseCliente", "txtPaeseCliente", Opens::CodeList, CodeListKind::Paese, "paesecliente", CountryHint},
    {"impNazioneCliente", "txtNazioneCliente", Opens::CodeList, CodeListKind::Paese, "nazionecliente",
     CountryHint},
    {"impCondizioniPagamento", "txtCondizioniPagamento", Opens::CodeList, CodeListKind::CondizioniPagamento,
     "condizionipagamento", "Seleziona le condizioni di pagamento dall'elenco."},
    {"impModalitaPagamento", "txtModalitaPagamento", Opens::CodeList, CodeListKind::ModalitaPagamento,
     "modalitapagamento", "Seleziona le modalità di pagamento dall'elenco."},
    {"impDataDDT", "txtDataDDT", Opens::Calendar, {}, "fatturexml_dataddt", DateHint},
    {"impProvCliente", nullptr, Opens::CodeList, CodeListKind::Province, "provcliente",
     "Seleziona la sigla della provincia dall'elenco."},
    {"impDenominazioneCliente",
     nullptr,
     Opens::Customers,
     {},
     "fatturexml",
     "Importa i dati dall'archivio anagrafico dei clienti."},
};

// The import from a transport document opens the document tools' window (InvoiceImports.h).
const char* const DdtLauncher = "impDDT";
const char* const DdtHint = "Importa i dati da un DDT in archivio.";

// The fields typed by hand outside the rows: key filter and tidying while typing. Enter moves
// the focus in none of them.
struct TypedField
{
    const char* name;
    KeyFilterKind keys;
    Tidy typing;
};

const TypedField TypedFields[] = {
    {"txtNumero", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtDenominazioneDitta", KeyFilterKind::InvoiceCompanyText, Tidy::None},
    {"txtCognomeDitta", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtNomeDitta", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtIdCodiceDitta", KeyFilterKind::Digit, Tidy::None},
    {"txtCodFiscDitta", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtIndirizzoDitta", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtComuneDitta", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtCapDitta", KeyFilterKind::Digit, Tidy::None},
    {"txtTelefonoDitta", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtEmailDitta", KeyFilterKind::InvoiceText, Tidy::Trim},
    {"txtNumeroREADitta", KeyFilterKind::InvoiceText, Tidy::TrimUpper},
    {"txtDenominazioneCliente", KeyFilterKind::InvoiceCompanyText, Tidy::None},
    {"txtCognomeCliente", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtNomeCliente", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtIdCodiceCliente", KeyFilterKind::InvoiceText, Tidy::TrimUpper},
    {"txtCodFiscCliente", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtCodiceDest", KeyFilterKind::InvoiceText, Tidy::TrimUpper},
    {"txtPecDest", KeyFilterKind::InvoiceText, Tidy::Trim},
    {"txtIndirizzoCliente", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtComuneCliente", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtCapCliente", KeyFilterKind::Digit, Tidy::None},
    {"txtProvCliente", KeyFilterKind::Letter, Tidy::TrimUpper},
    {"txtCodFiscTra", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtProgressivo", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtCausale", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtBeneficiario", KeyFilterKind::InvoiceText, Tidy::None},
    {"txtIBAN", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtNumeroDDT", KeyFilterKind::Alnum, Tidy::TrimUpper},
    {"txtAnnotazioni", KeyFilterKind::InvoiceText, Tidy::None},
};

// Amounts: two decimals on leaving, an empty field stays empty.
const char* const AmountFields[] = {"txtCapitaleSociale", "txtImportoBollo", "txtImportoPagamento"};

// The fields with the highlight: the header, the seller, the buyer and the other data.
const char* const HighlightedFields[] = {
    "txtTipoDocumento",
    "txtNumero",
    "txtData",
    "txtDivisa",
    "txtDenominazioneDitta",
    "txtCognomeDitta",
    "txtNomeDitta",
    "txtIdCodiceDitta",
    "txtCodFiscDitta",
    "txtRegimeFiscaleDitta",
    "txtIndirizzoDitta",
    "txtComuneDitta",
    "txtCapDitta",
    "txtProvDitta",
    "txtTelefonoDitta",
    "txtEmailDitta",
    "txtUfficioDitta",
    "txtNumeroREADitta",
    "txtCapitaleSociale",
    "txtSocioUnico",
    "txtStatoLiquidazioneDitta",
    "txtDenominazioneCliente",
    "txtCognomeCliente",
    "txtNomeCliente",
    "txtIdCodiceCliente",
    "txtCodFiscCliente",
    "txtPaeseCliente",
    "txtCodiceDest",
    "txtPecDest",
    "txtIndirizzoCliente",
    "txtComuneCliente",
    "txtCapCliente",
    "txtProvCliente",
    "txtNazioneCliente",
    "txtCausale",
    "txtImportoBollo",
    "txtBeneficiario",
    "txtCondizioniPagamento",
    "txtModalitaPagamento",
    "txtImportoPagamento",
    "txtIBAN",
    "txtNumeroDDT",
    "txtDataDDT",
    "txtAnnotazioni",
};

// AliceBlue with a SkyBlue border, yellow while the field has the focus.
const QString HighlightStyle = FocusStyleSheet(QColor(0xF0, 0xF8, 0xFF));

} // namespace

InputTable TfrmFattureXML::inputTable()
{
    InputTable rows;
    for (const TypedField& field : TypedFields)
        rows.push_back({QString::fromLatin1(field.name), field.keys, {}, field.typing});
    for (int k = 1; k <= 3; ++k)
        rows.push_back({NumberedName(QStringLiteral("RepRife"), k), KeyFilterKind::InvoiceText});
    for (const NaturaCode& natura : NaturaCodes())
        rows.push_back({QStringLiteral("RepRife") + natura.tag, KeyFilterKind::InvoiceText});
    for (int k = 1; k <= 3; ++k)
        rows.push_back({NumberedName(QStringLiteral("RepEsigibilita"), k), KeyFilterKind::ClearOnly});
    for (const Launcher& launcher : Launchers) {
        if (!launcher.field) continue;
        const QString button = QString::fromLatin1(launcher.button);
        rows.push_back({QString::fromLatin1(launcher.field),
                        KeyFilterKind::Picker,
                        {},
                        Tidy::None,
                        Tidy::None,
                        [this, button] { openLauncher(button); },
                        launcher.opens == Opens::Calendar});
    }
    return rows;
}

std::vector<ControlHint> TfrmFattureXML::launcherHints()
{
    std::vector<ControlHint> hints;
    for (const Launcher& launcher : Launchers)
        hints.push_back({QString::fromLatin1(launcher.button), QString::fromUtf8(launcher.hint)});
    hints.push_back({QString::fromLatin1(DdtLauncher), QString::fromUtf8(DdtHint)});
    return hints;
}

void TfrmFattureXML::openLauncher(const QString& button)
{
    for (const Launcher& launcher : Launchers) {
        if (button != QLatin1String(launcher.button)) continue;
        const QString token = QString::fromLatin1(launcher.token);
        switch (launcher.opens) {
        case Opens::CodeList:
            ShowCodeListPicker(this, launcher.list, token);
            break;
        case Opens::Calendar:
            TfrmCalendario::ShowFor(this, token);
            break;
        case Opens::Customers:
            ShowCustomerSearch(this, token);
            break;
        }
        return;
    }
    throw std::logic_error("frmFattureXML has no launcher " + button.toStdString());
}

void TfrmFattureXML::setupInput()
{
    for (const Launcher& launcher : Launchers) {
        const QString button = QString::fromLatin1(launcher.button);
        connect(component<QAbstractButton>(button), &QAbstractButton::clicked, this,
                [this, button] { openLauncher(button); });
        if (!launcher.field) continue;
        auto* field = component<QLineEdit>(QString::fromLatin1(launcher.field));
        field->setReadOnly(true);
        if (launcher.opens == Opens::Calendar) field->setAlignment(Qt::AlignCenter);
    }
    auto* ddt = component<QAbstractButton>(QString::fromLatin1(DdtLauncher));
    ddt->setEnabled(static_cast<bool>(InvoiceImports().fromDdt));
    connect(ddt, &QAbstractButton::clicked, this, [this] {
        if (InvoiceImports().fromDdt) InvoiceImports().fromDdt(this);
    });
    for (const char* amount : AmountFields)
        DecimalField::install(this, QString::fromLatin1(amount), DecimalRule::normalize(2, QString()));
    for (int k = 1; k <= 3; ++k)
        KeyFilter::of(component(NumberedName(QStringLiteral("RepEsigibilita"), k)))
            .setResetSelectionOnFocus(true);
    for (const char* name : HighlightedFields)
        component<QLineEdit>(QString::fromLatin1(name))->setStyleSheet(HighlightStyle);

    // The rows: a change of a number field's text (typed, pasted, dropped, cleared) makes the
    // row's amounts and the total stale; a key that changes nothing (an arrow, a refused
    // character) leaves them.
    for (int row = 1; row <= RowCount; ++row) {
        for (const char* stem : {"txtQuant", "txtPrezzoUni", "txtPercSconto"})
            KeyFilter::of(m_rows->widget(QString::fromLatin1(stem), row)).addEditedHandler([this, row] {
                rowAmountsStale(row);
            });
        KeyFilter::of(m_rows->at<QComboBox>(QStringLiteral("txtPercIva"), row)).setResetSelectionOnFocus(true);
        KeyFilter::of(m_rows->widget(QStringLiteral("txtEsenz"), row)).setPicker([this, row] {
            ShowCodeListPicker(this, CodeListKind::Natura, NumberedName(QStringLiteral("esenz"), row));
        });
        m_rows->at<QLineEdit>(QStringLiteral("txtEsenz"), row)->setReadOnly(true);
    }
    // The rate rule follows the rate's text: a choice of the rate already shown, the list opened
    // and closed, or the user moving into the field changes nothing.
    m_rows->bind<QComboBox>(QStringLiteral("txtPercIva"), &QComboBox::editTextChanged,
                            [this](int row) { txtPercIvaChange(row); });
    m_rows->bind<QToolButton>(QStringLiteral("impLinea"), &QToolButton::clicked,
                              [this](int row) { ShowInvoiceArticlePicker(this, row); });

    watchInvoiceChanges();
}

void TfrmFattureXML::rowAmountsStale(int row)
{
    m_rows->setText(m_columns.taxable, row, QString());
    m_rows->setText(m_columns.gross, row, QString());
    m_total->setText(NotComputed);
}

void TfrmFattureXML::txtPercIvaChange(int row)
{
    // The gross amount no longer holds; a row with a rate has no exemption nature.
    m_rows->setText(m_columns.gross, row, QString());
    m_total->setText(NotComputed);
    if (!TrimText(m_rows->text(m_columns.rate, row)).isEmpty())
        m_rows->setText(m_columns.nature, row, QString());
}

void TfrmFattureXML::watchInvoiceChanges()
{
    // Whatever the invoice shows, typed, picked, computed or loaded: a change takes back the XML
    // button, which only a data check of the invoice as it now stands gives again.
    std::vector<QWidget*> watched = m_textBound;
    watched.insert(watched.end(), m_choiceBound.begin(), m_choiceBound.end());
    QWidget* create = m_createXml;
    const auto disable = [create] { create->setEnabled(false); };
    for (QWidget* part : watched) {
        if (auto* line = qobject_cast<QLineEdit*>(part))
            connect(line, &QLineEdit::textChanged, create, disable);
        else if (auto* combo = qobject_cast<QComboBox*>(part))
            connect(combo, &QComboBox::editTextChanged, create, disable);
        else if (auto* button = qobject_cast<QAbstractButton*>(part))
            connect(button, &QAbstractButton::toggled, create, disable);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(part))
            connect(plain, &QPlainTextEdit::textChanged, create, disable);
    }
}
