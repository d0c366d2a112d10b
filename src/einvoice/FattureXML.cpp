#include "FattureXML.h"

#include "ExpFattureXML.h"
#include "FattureXMLHelp.h"
#include "FattureXMLModel.h"
#include "InvoiceChecks.h"
#include "InvoiceImports.h"
#include "InvoiceModel.h"
#include "InvoiceRecord.h"
#include "InvoiceTotals.h"
#include "Istruzioni.h"
#include "NaturaCodes.h"
#include "NumerazioneXML.h"
#include "SospeseXML.h"
#include "StampaFat.h"
#include "TrovaFattureXML.h"
#include "WrittenNames.h"

#include <shell/AllegaCartella.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <shell/Iban.h>
#include <shell/Logo.h>
#include <shell/PartitaIVA.h>
#include <shell/ValidatorDialog.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/FieldWidth.h>
#include <ui/FittedLabel.h>
#include <ui/Forms.h>
#include <ui/HintLine.h>
#include <ui/KeyFilters.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/ShellOpen.h>
#include <ui/ShownFlag.h>
#include <ui/ToolTips.h>
#include <ui/UserEdits.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>
#include <ui/TabChain.h>

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/DocumentNumbers.h>
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/SettingsWriteBack.h>
#include <common/TextHelpers.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Gestione Fatture XML");
const QString NotComputed = QStringLiteral("---");
constexpr int FrameWidth = 1016;
constexpr int FrameHeight = 713;
// The toolbar's boxes `shpPulsanti01` ..
constexpr int ToolBoxCount = 6;
// The picture of the wide print button: its icon and its word.
constexpr int WideToolWidth = 96;
// The hand that blinks beside the summary's button, pointing at it.
constexpr QSize CheckIconSize(36, 19);
const QString DefaultDocumentType = QStringLiteral("TD01 - Fattura");
const QString DefaultCurrency = QStringLiteral("EUR - Euro");
const QString DefaultCountry = QStringLiteral("IT - Italia");
const QString DefaultRegime = QStringLiteral("RF01 - Regime Ordinario");

// The tabs from left to right, and the title each carries.
const std::array<int, TfrmFattureXML::SectionCount> TabOrder{1, 2, 3, 6, 4, 5};
const std::array<const char*, TfrmFattureXML::SectionCount> SectionTitles{
    "DITTA EMITTENTE", "DATI CLIENTE", "BENI E SERVIZI", "RIEPILOGO IMPORTI", "CREAZIONE XML", "ALTRI DATI"};

// The fields whose value has a fixed full length, each as wide as the widest value of its form.
// A codice fiscale field may hold a partita IVA instead, the shorter of the two.
const std::pair<const char*, const char*> WholeValueFields[] = {
    {"txtData", FieldForm::Date},
    {"txtIdCodiceDitta", FieldForm::VatNumber},
    {"txtCodFiscDitta", FieldForm::TaxCode},
    {"txtCapDitta", FieldForm::PostCode},
    {"txtIdCodiceCliente", FieldForm::VatNumber},
    {"txtCodFiscCliente", FieldForm::TaxCode},
    {"txtCodiceDest", FieldForm::RecipientCode},
    {"txtCapCliente", FieldForm::PostCode},
    {"txtProvCliente", FieldForm::Province},
    {"txtCodFiscTra", FieldForm::TaxCode},
    {"txtProgressivo", FieldForm::SendingCounter},
    {"txtIBAN", FieldForm::Iban},
    {"txtDataDDT", FieldForm::Date},
};

// The widest amount a number field of `capacity` characters keeps: its digits and the comma
// ("123456789012,34" in 15).
QString AmountForm(int capacity)
{
    return QString(capacity - 3, u'9') + QStringLiteral(",99");
}
QString AmountForm(RowColumn column)
{
    return AmountForm(InvoiceRowFamily(column).capacity);
}

// What entering a section does besides showing it, in this order.
struct SectionEntry
{
    bool clearSummary;       // the VAT summary starts empty
    bool loadRateChoices;    // the rows offer the configured rates
    bool firstRowPage;       // the rows start again at page 1 (which focuses its first quantity)
    bool presetTransmission; // transmitter fields from the seller and the number, XML button off
    bool blink;              // Timer1 on (off for every other section)
    const char* focus;       // nullptr: the row page gave the focus already
};
const std::array<SectionEntry, TfrmFattureXML::SectionCount> SectionEntries{{
    {false, false, false, false, false, "txtDenominazioneDitta"},
    {false, false, false, false, false, "txtDenominazioneCliente"},
    {false, true, true, false, false, nullptr},
    {true, false, false, false, true, "btnRiepilogo"},
    {false, false, false, true, false, "btnControlloDati"},
    {false, false, false, false, false, "txtCausale"},
}};

QFont boldFont(int size)
{
    return VerdanaFont(size, true);
}

QString sectionName(const char* stem, int section)
{
    return NumberedName(QString::fromLatin1(stem), section);
}

QLineEdit* newEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QToolButton* newButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    SetWholeToolTip(button, caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A launcher beside a field: a picture of 22 x 22 the user clicks on, drawn when first shown.
// The pickers show the arrow that points at the field they fill; a launcher that opens something
// else (a calendar, the customers, the DDT, a help page) shows what it opens.
constexpr int LauncherSide = 22;
QToolButton* newPicker(QWidget* parent, const QString& name, Glyph picture = Glyph::PickArrow)
{
    QToolButton* button = newButton(parent, name, QString());
    SetWholeToolTip(button, QString());
    button->setIcon(GlyphIcon(picture));
    button->setIconSize(QSize(LauncherSide, LauncherSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    // No frame or margin of the style around the picture: the button is the picture.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    button->setFixedSize(LauncherSide, LauncherSide);
    return button;
}

QPushButton* newPushButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* newValueLabel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment)
{
    QLabel* label = NewNamedLabel(parent, name, text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    return label;
}

// A computed figure the user can reach with Tab and select, but not change.
QLineEdit* newReadOnlyEdit(QWidget* parent, const QString& name, Qt::Alignment alignment)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    edit->setMinimumWidth(90);
    return edit;
}

// Places a captioned field on a section's grid: the caption above, the edit and what stands
// beside it (buttons, check boxes) on one line below.
void placeField(QGridLayout* grid, QWidget* edit, const QString& caption, int row, int column, int span = 1,
                std::initializer_list<QWidget*> beside = {})
{
    auto* box = new QVBoxLayout;
    box->setSpacing(1);
    box->addWidget(new QLabel(caption, edit->parentWidget()));
    // The editor's questions name the field by the caption shown above it.
    SetFieldCaption(edit, caption);
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    for (QWidget* widget : beside)
        line->addWidget(widget);
    box->addLayout(line);
    grid->addLayout(box, row, column, 1, span);
}

QLabel* newTitle(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    title->setFont(boldFont(10));
    title->setStyleSheet(QStringLiteral("color: #1F3A5F"));
    return title;
}

} // namespace

WindowLook InvoiceEditorLook()
{
    return {.clientSize = {},
            .backdrop = {},
            .panel = QStringLiteral("shpSfondo"),
            .panelSize = {FrameWidth, FrameHeight},
            .fonts = {},
            .rects = {},
            .fills = {}};
}

TfrmFattureXML* frmFattureXML()
{
    return Forms::get<TfrmFattureXML>(QStringLiteral("frmFattureXML"));
}

TfrmFattureXML::TfrmFattureXML(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(Caption);
    OpenMaximised(this);
    resize(FrameWidth, FrameHeight);

    // The work area keeps its size in the middle of the maximised window (the look's panel).
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("shpSfondo"));
    auto* root = new QGridLayout(frame);
    root->setVerticalSpacing(4);
    buildToolbar(root);
    buildHeader(root);
    buildTabs(root);

    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("panContainer"));
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    const std::array<QWidget* (TfrmFattureXML::*)(), SectionCount> builders{
        &TfrmFattureXML::buildSeller,  &TfrmFattureXML::buildBuyer,       &TfrmFattureXML::buildRows,
        &TfrmFattureXML::buildSummary, &TfrmFattureXML::buildXmlCreation, &TfrmFattureXML::buildOtherData};
    for (int k = 1; k <= SectionCount; ++k) {
        auto* panel = NewFramedPanel(area, sectionName("panSezione", k));
        m_sections[static_cast<size_t>(k - 1)] = panel;
        // The hidden sections keep their room: the work area has one size for all of them, so
        // the toolbar and the tabs do not move when another tab is picked.
        KeepRoomWhenHidden(panel);
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget((this->*builders[static_cast<size_t>(k - 1)])());
        stack->addWidget(panel, 0, 0);
    }
    root->addWidget(area, 3, 0);
    root->setRowStretch(3, 1);
    buildStatusStrip(root);

    // Hidden state.
    const auto hidden = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->hide();
        return label;
    };
    hidden(QStringLiteral("lblInizio"), QStringLiteral("1"));
    for (int i = 1; i <= 3; ++i) {
        hidden(NumberedName(QStringLiteral("lblFile"), i), NumberedName(QStringLiteral("File"), i));
        hidden(NumberedName(QStringLiteral("lblDesc"), i), NumberedName(QStringLiteral("Desc"), i));
    }
    // Save moves the focus here so that the field being edited is left first. It is kept in the
    // window at no size: Qt gives no focus to a hidden widget. Only the program gives it the
    // focus: no Tab stop, no click lands on it.
    m_focus = newPushButton(this, QStringLiteral("btnFocus"), QString());
    m_focus->setFixedSize(0, 0);
    m_focus->setFlat(true);
    m_focus->setFocusPolicy(Qt::NoFocus);
    connect(m_focus, &QPushButton::clicked, this, [this] { btnFocusClick(); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, [this] { m_blink->setVisible(m_blink->isHidden()); });

    for (const auto& [name, form] : WholeValueFields)
        FitWidestValue(component<QLineEdit>(QString::fromLatin1(name)), QString::fromLatin1(form));
    // A work area the invoice's whole values need more room in would give way to them.
    WindowLook look = InvoiceEditorLook();
    look.panelSize = look.panelSize.expandedTo(frame->minimumSizeHint());
    ApplyWindowLook(this, look);
    resolveBindings();
    setupEditor();
    ShowSection(1);
    ShowRowPage(1);
}

void TfrmFattureXML::resolveBindings()
{
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        m_textBound.push_back(component(binding.component));
    for (const InvoiceChoiceBinding& binding : InvoiceChoiceBindings())
        m_choiceBound.push_back(component<QAbstractButton>(binding.component));
    m_sellerByName = component<QAbstractButton>(QStringLiteral("optDenominazioneDitta"));
    // A click on either control of a pair is the user's choice for the pair: both flags are then
    // written from it, and held as written after a save.
    for (const auto& [first, second] :
         {std::pair{InvoiceChoice::SellerByCompanyName, InvoiceChoice::SellerBySurname},
          std::pair{InvoiceChoice::BuyerByCompanyName, InvoiceChoice::BuyerBySurname},
          std::pair{InvoiceChoice::DeliverByCode, InvoiceChoice::DeliverByPec}}) {
        // The bindings are in the order of the choices.
        QAbstractButton* pair[] = {m_choiceBound[static_cast<size_t>(first)],
                                   m_choiceBound[static_cast<size_t>(second)]};
        for (QAbstractButton* clicked : pair)
            connect(clicked, &QAbstractButton::clicked, this, [pair] {
                for (QAbstractButton* control : pair)
                    ShowFlag(control, StoredFlag(control->isChecked()));
            });
    }
    m_total = component<QLabel>(QStringLiteral("lblTotFattura"));
    m_createXml = component(QStringLiteral("btnCreaXML"));
    for (const QString& header : {QStringLiteral("txtNumero"), QStringLiteral("txtData")})
        connect(component<QLineEdit>(header), &QLineEdit::textChanged, this, [this] { followSendNumber(); });
    m_columns.quant = m_rows->columnOf(QStringLiteral("txtQuant"));
    m_columns.taxable = m_rows->columnOf(QStringLiteral("txtImponibile"));
    m_columns.rate = m_rows->columnOf(QStringLiteral("txtPercIva"));
    m_columns.nature = m_rows->columnOf(QStringLiteral("txtEsenz"));
    m_columns.gross = m_rows->columnOf(QStringLiteral("txtPrezzoTot"));
}

TfrmFattureXML::~TfrmFattureXML() = default;

void TfrmFattureXML::cmdImportaPrevClick()
{
    if (InvoiceImports().fromQuote) InvoiceImports().fromQuote(this);
}

void TfrmFattureXML::buildToolbar(QGridLayout* root)
{
    struct Tool
    {
        const char* name; // nullptr: the position `lblPosizione`
        const char* caption;
        void (TfrmFattureXML::*handler)();
        // Every command shows its picture; the caption is its tooltip.
        Glyph picture;
        // A wide picture button: its picture with its word beside it, drawn as one picture.
        const char* word = nullptr;
    };
    struct ToolBox
    {
        const char* shape;
        std::vector<Tool> tools;
    };
    // The boxes from left to right: the invoice on screen, what comes with it, its print, the
    // browsing with the position, the archive as a whole, and the way out.
    const ToolBox boxes[] = {
        {"shpPulsanti01",
         {{"cmdNuovo", "Nuovo", &TfrmFattureXML::cmdNuovoClick, Glyph::BlankSheet},
          {"cmdSalva", "Salva", &TfrmFattureXML::cmdSalvaClick, Glyph::Floppy},
          {"cmdTrova", "Trova", &TfrmFattureXML::cmdTrovaClick, Glyph::Magnifier}}},
        {"shpPulsanti02",
         {{"cmdDaSaldare", "Da saldare", &TfrmFattureXML::cmdDaSaldareClick, Glyph::HandCoin},
          {"cmdFile", "Allegati", &TfrmFattureXML::cmdFileClick, Glyph::PaperClip},
          {"cmdImportaPrev", "Da preventivo", &TfrmFattureXML::cmdImportaPrevClick, Glyph::Quote}}},
        {"shpPulsanti03",
         {{"cmdStampa", "Stampa fattura", &TfrmFattureXML::cmdStampaClick, Glyph::Printer, "Stampa"}}},
        {"shpPulsanti04",
         {{"cmdPrimo", "Prima fattura", &TfrmFattureXML::cmdPrimoClick, Glyph::First},
          {"cmdIndietro", "Fattura precedente", &TfrmFattureXML::cmdIndietroClick, Glyph::Previous},
          {nullptr, nullptr, nullptr, Glyph::Numbering},
          {"cmdAvanti", "Fattura successiva", &TfrmFattureXML::cmdAvantiClick, Glyph::Next},
          {"cmdUltimo", "Ultima fattura", &TfrmFattureXML::cmdUltimoClick, Glyph::Last}}},
        {"shpPulsanti05",
         {{"cmdEsporta", "Esporta", &TfrmFattureXML::cmdEsportaClick, Glyph::Spreadsheet},
          {"cmdNumerazione", "Numerazione", &TfrmFattureXML::cmdNumerazioneClick, Glyph::Numbering}}},
        {"shpPulsanti06",
         {{"cmdGuida", "Guida", &TfrmFattureXML::cmdGuidaClick, Glyph::Help},
          {"cmdEsci", "Esci", &TfrmFattureXML::cmdEsciClick, Glyph::Exit}}},
    };
    static_assert(std::extent_v<decltype(boxes)> == ToolBoxCount);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    for (const ToolBox& box : boxes) {
        QFrame* shape = NewFramedPanel(this, QString::fromLatin1(box.shape));
        auto* line = new QHBoxLayout(shape);
        line->setContentsMargins(4, 2, 4, 2);
        for (const Tool& tool : box.tools) {
            if (!tool.name) {
                m_position = new QLabel(shape);
                m_position->setObjectName(QStringLiteral("lblPosizione"));
                m_position->setFont(boldFont(12));
                m_position->setAlignment(Qt::AlignCenter);
                m_position->setMinimumWidth(60);
                line->addWidget(m_position);
                continue;
            }
            QToolButton* button =
                newButton(shape, QString::fromLatin1(tool.name), QString::fromUtf8(tool.caption));
            button->setMinimumSize(40, 36);
            SetButtonPicture(button, tool.picture, Qt::ToolButtonIconOnly);
            if (tool.word) {
                button->setIcon(WideGlyphIcon(tool.picture, QString::fromLatin1(tool.word)));
                button->setIconSize(QSize(WideToolWidth, button->iconSize().height()));
            }
            connect(button, &QToolButton::clicked, this,
                    [this, handler = tool.handler] { (this->*handler)(); });
            line->addWidget(button);
        }
        bar->addWidget(shape);
    }
    bar->addStretch(1);
    // The button whose window comes with the quote tools stays disabled until that window exists.
    component(QStringLiteral("cmdImportaPrev"))->setEnabled(static_cast<bool>(InvoiceImports().fromQuote));
    root->addLayout(bar, 0, 0);
}

void TfrmFattureXML::buildHeader(QGridLayout* root)
{
    QFrame* header = NewFramedPanel(this, QStringLiteral("shpDatiGenerali"));
    header->setFont(boldFont(12));
    auto* grid = new QGridLayout(header);
    QLineEdit* type = newEdit(header, QStringLiteral("txtTipoDocumento"));
    QLineEdit* number = newEdit(header, QStringLiteral("txtNumero"));
    number->setAlignment(Qt::AlignCenter);
    QLineEdit* date = newEdit(header, QStringLiteral("txtData"));
    date->setAlignment(Qt::AlignCenter);
    QLineEdit* currency = newEdit(header, QStringLiteral("txtDivisa"));
    placeField(grid, type, QStringLiteral("Tipo documento:"), 0, 0, 1,
               {newPicker(header, QStringLiteral("impTipoDocumento"))});
    placeField(grid, number, QStringLiteral("Numero documento:"), 0, 1);
    placeField(grid, date, QStringLiteral("Data emissione:"), 0, 2, 1,
               {newPicker(header, QStringLiteral("impData"), Glyph::Calendar)});
    placeField(grid, currency, QStringLiteral("Divisa:"), 0, 3, 1,
               {newPicker(header, QStringLiteral("impDivisa"))});
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(3, 2);
    root->addWidget(header, 1, 0);
}

void TfrmFattureXML::buildTabs(QGridLayout* root)
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("shpSezioni"));
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, 0, 0, 0);
    for (int k : TabOrder) {
        const auto index = static_cast<size_t>(k - 1);
        auto* cell = new QWidget(strip);
        auto* stack = new QGridLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        const QString title = QString::fromLatin1(SectionTitles[index]);
        auto* blue = new ClickableLabel(cell);
        blue->setObjectName(sectionName("btnSezioneBlu_", k));
        blue->setPixmap(TabPicture(title, false, 160, 30));
        blue->setCursor(Qt::PointingHandCursor);
        blue->onClick = [this, k] { btnSezioneBluClick(k); };
        auto* red = new QLabel(cell);
        red->setObjectName(sectionName("btnSezioneRed_", k));
        red->setPixmap(TabPicture(title, true, 160, 30));
        stack->addWidget(blue, 0, 0);
        stack->addWidget(red, 0, 0);
        m_blueTabs[index] = blue;
        m_redTabs[index] = red;
        line->addWidget(cell);
    }
    line->addStretch(1);
    root->addWidget(strip, 2, 0);
}

void TfrmFattureXML::buildStatusStrip(QGridLayout* root)
{
    QFrame* strip = NewFramedPanel(this, QStringLiteral("shpInfo"));
    auto* line = new QHBoxLayout(strip);
    m_info = new QLabel(QStringLiteral("Pronto per archiviare una nuova fattura..."), strip);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setFont(TahomaFont(12));
    // Sized to its text: the rest of the strip is the strip's, where the line empties.
    line->addWidget(m_info);
    line->addStretch(1);
    auto* paid = new QCheckBox(QStringLiteral("Saldata"), strip);
    paid->setObjectName(QStringLiteral("chkSaldata"));
    line->addWidget(paid);
    PaintStatusStrip(strip, StripFill::InvoiceBlue);
    root->addWidget(strip, 4, 0);
}

QWidget* TfrmFattureXML::buildSeller()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto edit = [page](const char* name) { return newEdit(page, QString::fromLatin1(name)); };
    const auto picker = [page](const char* name) { return newPicker(page, QString::fromLatin1(name)); };
    const auto check = [this, page](const char* name, const char* caption) {
        QToolButton* button = newButton(page, QString::fromLatin1(name), QStringLiteral("Controlla"));
        SetWholeToolTip(button, QString());
        connect(button, &QToolButton::clicked, this, [this, name] {
            if (qstrcmp(name, "btnIdCodiceDitta") == 0)
                btnIdCodiceDittaClick();
            else
                btnCodFiscDittaClick();
        });
        Q_UNUSED(caption);
        return button;
    };
    auto* byName = new QRadioButton(QStringLiteral("Inserisci in XML"), page);
    byName->setObjectName(QStringLiteral("optDenominazioneDitta"));
    auto* byHolder = new QRadioButton(QStringLiteral("Inserisci in XML"), page);
    byHolder->setObjectName(QStringLiteral("optCognomeDitta"));
    auto* pair = new QButtonGroup(page);
    pair->addButton(byName);
    pair->addButton(byHolder);
    byHolder->setChecked(true);

    placeField(grid, edit("txtDenominazioneDitta"), QStringLiteral("Denominazione Ditta emittente:"), 0, 0, 4,
               {byName});
    placeField(grid, edit("txtCognomeDitta"), QStringLiteral("Cognome:"), 1, 0, 2);
    placeField(grid, edit("txtNomeDitta"), QStringLiteral("Nome:"), 1, 2, 2, {byHolder});
    placeField(grid, edit("txtIdCodiceDitta"), QStringLiteral("Partita IVA:"), 2, 0, 1,
               {check("btnIdCodiceDitta", "")});
    placeField(grid, edit("txtCodFiscDitta"), QStringLiteral("Codice fiscale:"), 2, 1, 1,
               {check("btnCodFiscDitta", "")});
    placeField(grid, edit("txtRegimeFiscaleDitta"), QStringLiteral("Regime Fiscale:"), 2, 2, 2,
               {picker("impRegimeFiscaleDitta")});
    placeField(grid, edit("txtIndirizzoDitta"), QStringLiteral("Indirizzo sede e numero civico:"), 3, 0, 2);
    placeField(grid, edit("txtComuneDitta"), QStringLiteral("Comune:"), 3, 2);
    placeField(grid, edit("txtCapDitta"), QStringLiteral("CAP:"), 3, 3);
    placeField(grid, edit("txtProvDitta"), QStringLiteral("Provincia:"), 4, 0, 1,
               {picker("impProvDittaDitta")});
    placeField(grid, edit("txtTelefonoDitta"), QStringLiteral("Telefono:"), 4, 1);
    placeField(grid, edit("txtEmailDitta"), QStringLiteral("Email:"), 4, 2, 2);
    placeField(grid, edit("txtUfficioDitta"), QStringLiteral("Ufficio REA:"), 5, 0, 1,
               {picker("impUfficioDitta")});
    placeField(grid, edit("txtNumeroREADitta"), QStringLiteral("Numero REA:"), 5, 1);
    placeField(grid, edit("txtCapitaleSociale"), QStringLiteral("Capitale sociale:"), 5, 2);
    placeField(grid, edit("txtSocioUnico"), QStringLiteral("Socio unico:"), 5, 3, 1,
               {picker("impSocioUnico")});
    placeField(grid, edit("txtStatoLiquidazioneDitta"), QStringLiteral("Stato Liquidazione:"), 6, 0, 2,
               {picker("impStatoLiquidazioneDitta")});
    auto* logoLine = new QHBoxLayout;
    logoLine->addWidget(
        new QLabel(QStringLiteral("Premi questo pulsante per caricare il logo della Ditta:"), page));
    QToolButton* logo = newButton(page, QStringLiteral("btnLogo"), QStringLiteral("Logo"));
    logo->setIcon(GlyphIcon(Glyph::Factory));
    logo->setIconSize(QSize(32, 32));
    connect(logo, &QToolButton::clicked, this, [this] { btnLogoClick(); });
    logoLine->addWidget(logo);
    logoLine->addStretch(1);
    grid->addLayout(logoLine, 6, 2, 1, 2);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TfrmFattureXML::buildBuyer()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto edit = [](QWidget* parent, const char* name) {
        return newEdit(parent, QString::fromLatin1(name));
    };
    const auto picker = [page](const char* name, Glyph picture = Glyph::PickArrow) {
        return newPicker(page, QString::fromLatin1(name), picture);
    };
    const auto box = [](QWidget* parent, const char* name) {
        auto* check = new QCheckBox(QStringLiteral("Inserisci in XML"), parent);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    const auto check = [this, page](const char* name, void (TfrmFattureXML::*handler)()) {
        QToolButton* button = newButton(page, QString::fromLatin1(name), QStringLiteral("Controlla"));
        SetWholeToolTip(button, QString());
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        return button;
    };

    QCheckBox* byName = box(page, "chkDenominazioneCliente");
    QCheckBox* byHolder = box(page, "chkCognomeCliente");
    placeField(grid, edit(page, "txtDenominazioneCliente"), QStringLiteral("Denominazione Ditta cliente:"), 0,
               0, 3, {picker("impDenominazioneCliente", Glyph::People), byName});
    placeField(grid, edit(page, "txtCognomeCliente"), QStringLiteral("Cognome:"), 1, 0);
    placeField(grid, edit(page, "txtNomeCliente"), QStringLiteral("Nome:"), 1, 1, 2, {byHolder});
    placeField(grid, edit(page, "txtIdCodiceCliente"),
               QStringLiteral("Partita IVA italiana / ID fiscale estero:"), 2, 0, 1,
               {check("btnIdCodiceCliente", &TfrmFattureXML::btnIdCodiceClienteClick)});
    placeField(grid, edit(page, "txtCodFiscCliente"), QStringLiteral("Codice fiscale:"), 2, 1, 1,
               {check("btnCodFiscCliente", &TfrmFattureXML::btnCodFiscClienteClick)});
    placeField(grid, edit(page, "txtPaeseCliente"), QStringLiteral("Paese:"), 2, 2, 1,
               {picker("impPaeseCliente")});

    QFrame* delivery = NewFramedPanel(page, QStringLiteral("panCodiceDest"));
    auto* deliveryGrid = new QGridLayout(delivery);
    QCheckBox* byCode = box(delivery, "chkCodiceDest");
    QCheckBox* byPec = box(delivery, "chkPecDest");
    QToolButton* help = newPicker(delivery, QStringLiteral("hlpCodiceDest"), Glyph::Help);
    connect(help, &QToolButton::clicked, this, [this] { hlpCodiceDestClick(); });
    placeField(deliveryGrid, edit(delivery, "txtCodiceDest"),
               QStringLiteral("Codice Destinatario (attribuito da SdI):"), 0, 0, 1, {help, byCode});
    placeField(deliveryGrid, edit(delivery, "txtPecDest"), QStringLiteral("Indirizzo PEC Destinatario:"), 0,
               1, 1, {byPec});
    deliveryGrid->setColumnStretch(1, 2);
    grid->addWidget(delivery, 3, 0, 1, 3);

    placeField(grid, edit(page, "txtIndirizzoCliente"), QStringLiteral("Indirizzo sede e numero civico:"), 4,
               0);
    placeField(grid, edit(page, "txtComuneCliente"), QStringLiteral("Comune:"), 4, 1);
    placeField(grid, edit(page, "txtCapCliente"), QStringLiteral("CAP:"), 4, 2);
    placeField(grid, edit(page, "txtProvCliente"), QStringLiteral("Sigla prov."), 5, 0, 1,
               {picker("impProvCliente")});
    placeField(grid, edit(page, "txtNazioneCliente"), QStringLiteral("Nazione:"), 5, 1, 1,
               {picker("impNazioneCliente")});
    grid->setRowStretch(6, 1);

    // The pairs follow the user's clicks only: a program step sets both boxes itself.
    const auto pairUp = [this](QCheckBox* box, QCheckBox* partner) {
        connect(box, &QCheckBox::clicked, this, [box, partner] { partner->setChecked(!box->isChecked()); });
    };
    pairUp(byName, byHolder);
    pairUp(byHolder, byName);
    pairUp(byCode, byPec);
    pairUp(byPec, byCode);
    return page;
}

QWidget* TfrmFattureXML::buildRows()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* area = new QWidget(page);
    const QIcon picker = GlyphIcon(Glyph::Box);
    m_rows = std::make_unique<NumberedRows>(
        area,
        RowPagesConfig{
            RowCount,
            RowsPerPage,
            QStringLiteral("panLinee"),
            {
                {QStringLiteral("lblRiga"), RowWidget::Number, QString(), 30, Qt::AlignRight},
                NumberedColumn{QStringLiteral("txtQuant"), RowWidget::Edit, QStringLiteral("Quant."), 70,
                               Qt::AlignCenter, QStringLiteral("Quant")}
                    .number(DecimalRule::normalize(2, QString())),
                NumberedColumn{QStringLiteral("txtDescBene"), RowWidget::Edit,
                               QStringLiteral("Descrizione bene o servizio:"), 0, Qt::AlignLeft,
                               QStringLiteral("DescBene")}
                    .filter(KeyFilterKind::InvoiceText),
                {QStringLiteral("impLinea"), RowWidget::PictureButton, QString(), 22, Qt::AlignCenter,
                 QString(), QStringLiteral("Importa i dati dal magazzino."), picker},
                NumberedColumn{QStringLiteral("txtPrezzoUni"), RowWidget::Edit,
                               QStringLiteral("Prezzo unitario:"), 0, Qt::AlignRight,
                               QStringLiteral("PrezzoUni")}
                    .number(DecimalRule::normalize(4, QString()))
                    .whole(AmountForm(RowColumn::PrezzoUni)),
                NumberedColumn{QStringLiteral("txtPercSconto"), RowWidget::Edit, QStringLiteral("% Sc."), 60,
                               Qt::AlignCenter, QStringLiteral("PercSconto")}
                    .number(DecimalRule::normalize(2, QString())),
                NumberedColumn{QStringLiteral("txtImponibile"), RowWidget::Edit,
                               QStringLiteral("Imponibile:"), 0, Qt::AlignRight, QStringLiteral("Imponibile")}
                    .whole(AmountForm(RowColumn::Imponibile))
                    .computedValue(),
                NumberedColumn{QStringLiteral("txtPercIva"), RowWidget::ComboEdit, QStringLiteral("% IVA:"),
                               80, Qt::AlignRight, QStringLiteral("PercIva")}
                    .filter(KeyFilterKind::ClearOnly),
                NumberedColumn{QStringLiteral("txtEsenz"), RowWidget::Edit, QStringLiteral("Esenz."), 60,
                               Qt::AlignCenter, QStringLiteral("Esenz")}
                    .filter(KeyFilterKind::Picker),
                NumberedColumn{QStringLiteral("txtPrezzoTot"), RowWidget::Edit,
                               QStringLiteral("Prezzo totale:"), 0, Qt::AlignRight,
                               QStringLiteral("PrezzoTot")}
                    .whole(AmountForm(RowColumn::PrezzoTot))
                    .computedValue(),
            }});
    // The row amounts are computed, never typed.
    for (const char* stem : {"txtImponibile", "txtPrezzoTot"})
        for (QWidget* amount : m_rows->column(QString::fromLatin1(stem)))
            static_cast<QLineEdit*>(amount)->setReadOnly(true);
    layout->addWidget(area, 1);

    auto* foot = new QHBoxLayout;
    m_pageBack = newPushButton(page, QStringLiteral("btnIndietro"), QStringLiteral("<< Indietro"));
    m_scroll = new QLabel(RowPageCaption(1, RowsPerPage), page);
    m_scroll->setObjectName(QStringLiteral("lblScorri"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_pageNext = newPushButton(page, QStringLiteral("btnAvanti"), QStringLiteral("Avanti >>"));
    QPushButton* total = newPushButton(page, QStringLiteral("btnCalcolaTotFattura"),
                                       QStringLiteral("Calcola Totale Fattura >>"));
    // As wide as the longest total the invoice record keeps: a long total never pushes the page
    // buttons aside, and one too long to store still shows whole, smaller.
    const RecordLayout& invoice = InvoiceLayout();
    auto* invoiceTotal = new FittedLabel(
        NotComputed, QString(invoice.field(invoice.indexOf(TotFatturaField)).capacity, u'0'), page);
    invoiceTotal->setObjectName(QStringLiteral("lblTotFattura"));
    invoiceTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    invoiceTotal->setFrameShape(QFrame::StyledPanel);
    invoiceTotal->setFont(boldFont(12));
    connect(m_pageBack, &QPushButton::clicked, this, [this] { btnIndietroClick(); });
    connect(m_pageNext, &QPushButton::clicked, this, [this] { btnAvantiClick(); });
    connect(total, &QPushButton::clicked, this, [this] { btnCalcolaTotFatturaClick(); });
    foot->addWidget(m_pageBack);
    foot->addWidget(m_scroll, 1);
    foot->addWidget(m_pageNext);
    foot->addSpacing(30);
    foot->addWidget(total);
    foot->addWidget(invoiceTotal);
    layout->addLayout(foot);

    // The configured rates and the invoice's taxable amount and VAT, kept out of sight.
    for (int i = 1; i <= 3; ++i)
        newValueLabel(page, NumberedName(QStringLiteral("memIva"), i), QStringLiteral("0,00"), {})->hide();
    newValueLabel(page, QStringLiteral("lblAllImponibile"), NotComputed, {})->hide();
    newValueLabel(page, QStringLiteral("lblAllImposta"), NotComputed, {})->hide();
    return page;
}

QWidget* TfrmFattureXML::buildSummary()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The panel holds the rate lines, the orange rule and the nature lines, top to bottom.
    QFrame* panel = NewFramedPanel(page, QStringLiteral("panRiepilogo"));
    auto* lines = new QVBoxLayout(panel);
    auto* grid = new QGridLayout;
    lines->addLayout(grid);
    const char* const captions[] = {
        "% IVA:", "Imponibile:", "Imposta:", "Esigibilità IVA:", "Riferimento normativo:"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(captions[c]), panel), 0, c);
    const QStringList chargeability{QStringLiteral("D - Esigibilità differita"),
                                    QStringLiteral("I - Esigibilità immediata"),
                                    QStringLiteral("S - Scissione dei pagamenti")};
    // Tab walks the lines in their order: each rate line's rate, taxable amount, tax,
    // chargeability and reference, then each nature line's amount and reference.
    std::vector<QWidget*> focusOrder;
    // The line amounts show whole the longest amount the invoice's totals keep.
    const RecordLayout& invoice = InvoiceLayout();
    const QString lineAmount = AmountForm(invoice.field(invoice.indexOf(TotFatturaField)).capacity);
    for (int k = 1; k <= 3; ++k) {
        QLineEdit* rate = newReadOnlyEdit(panel, NumberedName(QStringLiteral("repIva"), k), Qt::AlignCenter);
        QLineEdit* taxable =
            newReadOnlyEdit(panel, NumberedName(QStringLiteral("repImponibile"), k), Qt::AlignRight);
        QLineEdit* tax =
            newReadOnlyEdit(panel, NumberedName(QStringLiteral("repImposta"), k), Qt::AlignRight);
        FitWidestValue(taxable, lineAmount);
        FitWidestValue(tax, lineAmount);
        auto* combo = new QComboBox(panel);
        combo->setObjectName(NumberedName(QStringLiteral("RepEsigibilita"), k));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->addItems(chargeability);
        combo->setEditText(QString());
        QLineEdit* reference = newEdit(panel, NumberedName(QStringLiteral("RepRife"), k));
        int column = 0;
        for (QWidget* part : std::initializer_list<QWidget*>{rate, taxable, tax, combo, reference}) {
            grid->addWidget(part, k, column++);
            focusOrder.push_back(part);
        }
    }
    grid->setColumnStretch(4, 1);
    // The orange rule between the rate lines and the nature lines.
    auto* rule = new QFrame(panel);
    rule->setObjectName(QStringLiteral("linSeparaNatura"));
    rule->setFixedHeight(3);
    rule->setStyleSheet(QStringLiteral("QFrame#linSeparaNatura { background: #FFA500; border: none; }"));
    lines->addWidget(rule);

    // One line per exemption nature, in three columns of seven.
    auto* natureGrid = new QGridLayout;
    const auto natures = NaturaCodes();
    for (int i = 0; i < static_cast<int>(natures.size()); ++i) {
        const QString& tag = natures[static_cast<size_t>(i)].tag;
        const int row = i % 7;
        const int column = (i / 7) * 3;
        auto* icon = new QLabel(panel);
        icon->setObjectName(QStringLiteral("ico") + tag);
        icon->setPixmap(CaptionPicture(natures[static_cast<size_t>(i)].code, 34, 24));
        icon->setFixedSize(34, 24);
        natureGrid->addWidget(icon, row, column);
        QLineEdit* amount = newReadOnlyEdit(panel, QStringLiteral("repImponibile") + tag, Qt::AlignRight);
        FitWidestValue(amount, lineAmount);
        QLineEdit* reference = newEdit(panel, QStringLiteral("RepRife") + tag);
        natureGrid->addWidget(amount, row, column + 1);
        natureGrid->addWidget(reference, row, column + 2);
        focusOrder.push_back(amount);
        focusOrder.push_back(reference);
    }
    lines->addLayout(natureGrid);
    layout->addWidget(panel);
    SetTabChain(focusOrder);

    // From the left: the blinking check icon, the button it points at, then the three totals.
    auto* foot = new QHBoxLayout;
    m_blink = NewDrawnPicture(page, QStringLiteral("icoControlloDati"), CheckIconSize, PointingHandPicture);
    // It keeps its room while hidden, so the button never moves under the mouse as it blinks.
    KeepRoomWhenHidden(m_blink);
    foot->addWidget(m_blink);
    QPushButton* compute = newPushButton(page, QStringLiteral("btnRiepilogo"), QStringLiteral("CALCOLA  >>"));
    connect(compute, &QPushButton::clicked, this, [this] { btnRiepilogoClick(); });
    foot->addWidget(compute);
    foot->addSpacing(30);
    // Each as wide as the longest total the invoice record keeps, as "lblTotFattura": the captions
    // and the frame stay put, and a longer figure shows whole, smaller.
    const QString widest(invoice.field(invoice.indexOf(TotFatturaField)).capacity, u'0');
    for (const auto& [name, caption] :
         {std::pair{"txtTotImponibile", "Tot. imponibile:"}, std::pair{"txtTotImposta", "Tot. imposta:"},
          std::pair{"txtTotDocumento", "Tot. fattura:"}}) {
        foot->addWidget(new QLabel(QString::fromLatin1(caption), page));
        auto* total = new FittedLabel(NotComputed, widest, page);
        total->setObjectName(QString::fromLatin1(name));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFrameShape(QFrame::StyledPanel);
        total->setFont(boldFont(11));
        foot->addWidget(total);
    }
    foot->addStretch(1);
    layout->addLayout(foot);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmFattureXML::buildXmlCreation()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    QLineEdit* transmitter = newEdit(page, QStringLiteral("txtCodFiscTra"));
    transmitter->setFont(boldFont(14));
    KeyFilter::of(transmitter).setTypingLimit(16);
    QLineEdit* counter = newEdit(page, QStringLiteral("txtProgressivo"));
    counter->setFont(boldFont(14));
    counter->setAlignment(Qt::AlignCenter);
    KeyFilter::of(counter).setTypingLimit(5);
    // No record stores the send number: a Save leaves the program's own proposal the program's.
    KeepProposedThroughStore(counter);
    placeField(grid, transmitter, QStringLiteral("Codice fiscale soggetto trasmittente:"), 0, 0);
    placeField(grid, counter, QStringLiteral("Progressivo invio:"), 0, 1);
    auto* note = new QLabel(
        QStringLiteral(
            "Indicare il codice fiscale del soggetto trasmittente e il progressivo di cinque caratteri che "
            "distingue i nomi dei file trasmessi. Usare i tre pulsanti nell'ordine: il controllo dei dati "
            "abilita la creazione del file XML, il cui nome è generato dal programma e non deve essere "
            "modificato; il file si trasmette dal portale Fatture e Corrispettivi dell'Agenzia delle "
            "Entrate con le proprie credenziali."),
        page);
    note->setWordWrap(true);
    grid->addWidget(note, 1, 0, 1, 3);
    QPushButton* check = newPushButton(page, QStringLiteral("btnControlloDati"),
                                       QStringLiteral("1   Controlla dati inseriti"));
    QPushButton* create =
        newPushButton(page, QStringLiteral("btnCreaXML"), QStringLiteral("2   Crea file XML"));
    create->setEnabled(false);
    connect(check, &QPushButton::clicked, this, [this] { btnControlloDatiClick(); });
    connect(create, &QPushButton::clicked, this, [this] { btnCreaXMLClick(); });
    QPushButton* send = newPushButton(page, QStringLiteral("btnVisualizzaXML"),
                                      QStringLiteral("3   Trasmetti Fattura Elettronica"));
    connect(send, &QPushButton::clicked, this, [this] { btnVisualizzaXMLClick(); });
    grid->addWidget(check, 2, 0);
    grid->addWidget(create, 2, 1);
    grid->addWidget(send, 2, 2);
    auto* counterLabel = new QLabel(QStringLiteral("1"), page);
    counterLabel->setObjectName(QStringLiteral("lblNumVoce"));
    counterLabel->hide();
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* TfrmFattureXML::buildOtherData()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto edit = [page](const char* name) { return newEdit(page, QString::fromLatin1(name)); };
    const auto picker = [page](const char* name, Glyph picture = Glyph::PickArrow) {
        return newPicker(page, QString::fromLatin1(name), picture);
    };
    placeField(grid, edit("txtCausale"), QStringLiteral("Causale fattura:"), 0, 0, 4);
    grid->addWidget(newTitle(page, QStringLiteral("DETTAGLI PAGAMENTO")), 1, 0, 1, 4);
    placeField(grid, edit("txtBeneficiario"),
               QStringLiteral(
                   "Estremi anagrafici del beneficiario del pagamento (se diverso dalla Ditta emittente):"),
               2, 0, 4);
    placeField(grid, edit("txtCondizioniPagamento"), QStringLiteral("Condizioni:"), 3, 0, 1,
               {picker("impCondizioniPagamento")});
    placeField(grid, edit("txtModalitaPagamento"), QStringLiteral("Modalità:"), 3, 1, 2,
               {picker("impModalitaPagamento")});
    placeField(grid, edit("txtImportoPagamento"), QStringLiteral("Importo:"), 3, 3);
    QToolButton* iban = newButton(page, QStringLiteral("btnIban"), QStringLiteral("Controlla"));
    SetWholeToolTip(iban, QString());
    connect(iban, &QToolButton::clicked, this, [this] { btnIbanClick(); });
    auto* ibanNote = new QLabel(
        QStringLiteral(
            "<<  Indicare il codice IBAN di 27 caratteri nel caso di pagamento mediante bonifico bancario."),
        page);
    // The note gives way to the whole IBAN: it wraps rather than widen the section.
    ibanNote->setWordWrap(true);
    placeField(grid, edit("txtIBAN"), QStringLiteral("IBAN:"), 4, 0, 2, {iban, ibanNote});
    // The stamp duty stands in a white box of its own.
    QFrame* stampBox = NewFramedPanel(page, QStringLiteral("sfoBollo"));
    stampBox->setStyleSheet(QStringLiteral("QFrame#sfoBollo { background: white; }"));
    auto* stampGrid = new QGridLayout(stampBox);
    stampGrid->setContentsMargins(6, 4, 6, 6);
    placeField(stampGrid, newEdit(stampBox, QStringLiteral("txtImportoBollo")),
               QStringLiteral("Importo bollo virtuale:"), 0, 0);
    grid->addWidget(stampBox, 4, 3);
    grid->addWidget(newTitle(page, QStringLiteral("DATI DEL DOCUMENTO DI TRASPORTO")), 5, 0, 1, 4);
    grid->addWidget(
        new QLabel(QStringLiteral("Compilare i campi relativi al documento di trasporto se esso si riferisce "
                                  "a tutti i prodotti indicati in fattura."),
                   page),
        6, 0, 1, 4);
    placeField(grid, edit("txtNumeroDDT"), QStringLiteral("Numero DDT:"), 7, 0, 1,
               {picker("impDDT", Glyph::Truck)});
    placeField(grid, edit("txtDataDDT"), QStringLiteral("Data DDT:"), 7, 1, 1,
               {picker("impDataDDT", Glyph::Calendar)});
    placeField(grid, edit("txtAnnotazioni"),
               QStringLiteral("Annotazioni personali (non appariranno in file XML):"), 8, 0, 4);
    grid->setRowStretch(9, 1);
    return page;
}

QString TfrmFattureXML::text(const QString& name) const
{
    return EditText(component(name));
}

void TfrmFattureXML::setText(const QString& name, const QString& value) const
{
    // Settings, a loaded invoice and the totals show from the start; a load is never proposed.
    ShowText(component(name), value);
}

// ---- Sections and row pages ----

void TfrmFattureXML::ShowSection(int section)
{
    // A section hidden under the focus would hand it on to the next widget in the tab order, and
    // the keys typed meanwhile with it: the focus rests out of sight until the new section's field
    // takes it.
    QWidget* focus = QApplication::focusWidget();
    for (int k = 1; k <= SectionCount; ++k)
        if (k != section && focus && m_sections[static_cast<size_t>(k - 1)]->isAncestorOf(focus))
            m_focus->setFocus(Qt::OtherFocusReason);
    for (int k = 1; k <= SectionCount; ++k)
        m_redTabs[static_cast<size_t>(k - 1)]->setVisible(k == section);
    for (int k = 1; k <= SectionCount; ++k)
        m_blueTabs[static_cast<size_t>(k - 1)]->setVisible(k != section);
    for (int k = 1; k <= SectionCount; ++k)
        m_sections[static_cast<size_t>(k - 1)]->setVisible(k == section);
}

int TfrmFattureXML::currentSection() const
{
    for (int k = 1; k <= SectionCount; ++k)
        if (!m_sections[static_cast<size_t>(k - 1)]->isHidden()) return k;
    return 0;
}

void TfrmFattureXML::ShowRowPage(int page, bool focusFirstRow)
{
    m_rows->showPage(page);
    m_pageBack->setEnabled(page > 1);
    m_pageNext->setEnabled(page < m_rows->pageCount());
    m_scroll->setText(RowPageCaption(m_rows->firstRowOf(page), m_rows->lastRowOf(page)));
    if (focusFirstRow)
        m_rows->widget(m_columns.quant, m_rows->firstRowOf(page))->setFocus(Qt::OtherFocusReason);
}

void TfrmFattureXML::btnAvantiClick()
{
    const int page = m_rows->currentPage();
    if (page >= 1 && page < m_rows->pageCount()) ShowRowPage(page + 1);
}

void TfrmFattureXML::btnIndietroClick()
{
    const int page = m_rows->currentPage();
    if (page > 1) ShowRowPage(page - 1);
}

void TfrmFattureXML::btnSezioneBluClick(int section)
{
    const SectionEntry& entry = SectionEntries.at(static_cast<size_t>(section - 1));
    if (entry.clearSummary) ClearVatSummary();
    ShowSection(section);
    if (entry.loadRateChoices) LoadVatRateChoices();
    if (entry.firstRowPage) ShowRowPage(1);
    if (entry.presetTransmission) presetTransmission();
    if (entry.blink)
        m_timer->start();
    else
        m_timer->stop();
    if (entry.focus) component(QString::fromLatin1(entry.focus))->setFocus(Qt::OtherFocusReason);
}

bool TfrmFattureXML::transmissionShown() const
{
    const int section = currentSection();
    return section > 0 && SectionEntries.at(static_cast<size_t>(section - 1)).presetTransmission;
}

void TfrmFattureXML::presetTransmission()
{
    // Presets, typed over by the first key: a full send number takes a number only so.
    ProposeStartingValue(component(QStringLiteral("txtCodFiscTra")),
                         TrimText(text(QStringLiteral("txtCodFiscDitta"))));
    // The send number names the file: it is told apart from the names of the other invoices'
    // files. That takes a read of every stored number, so it is done where the send number is
    // shown (and checked, and the file written from), not at every New and load.
    m_archivedNumbers.clear();
    m_namesUnread = false;
    if (transmissionShown()) readArchivedNumbers();
    proposeSendNumber();
    m_createXml->setEnabled(false);
}

bool TfrmFattureXML::readArchivedNumbers()
{
    m_archivedNumbers.clear();
    m_knownNames = {};
    m_namesUnread = true;
    try {
        m_archivedNumbers = ReadArchivedInvoiceNumbers(InvoiceFilePath());
    } catch (const ArchiveError& failure) {
        ShowErrorBox(ArchiveFailureText(failure));
        return false;
    }
    try {
        std::optional<LostSendNumbers> lost;
        m_knownNames = withFound(ReadKnownSendNumbers(WrittenNamesPath(), &lost));
        m_namesUnread = false;
        if (lost) ShowWarningBox(LostSendNumbersText(*lost));
    } catch (const WrittenNamesError& failure) {
        ShowErrorBox(WrittenNamesFailureText(failure, false));
    }
    return true;
}

int TfrmFattureXML::namesPosition() const
{
    const int position = positionShown();
    return position > 0 ? position : NotStored;
}

int TfrmFattureXML::positionShown() const
{
    return m_editor->position().toInt();
}

QString TfrmFattureXML::sendNumberProposal() const
{
    // A name proposed without the names already given could be another invoice's.
    if (m_namesUnread) return QString();
    const int year = ParseDateText(text(QStringLiteral("txtData"))).year();
    return ProposedSendNumber(m_archivedNumbers, text(QStringLiteral("txtNumero")), year, m_knownNames,
                              namesPosition());
}

void TfrmFattureXML::proposeSendNumber()
{
    ProposeStartingValue(component(QStringLiteral("txtProgressivo")), sendNumberProposal());
}

void TfrmFattureXML::followSendNumber()
{
    // While the send number shown is the program's, it is the one of the number and date shown;
    // one the user typed stays as typed.
    if (!transmissionShown()) return;
    QWidget* counter = component(QStringLiteral("txtProgressivo"));
    if (!IsProposedValue(counter) && !TrimText(text(QStringLiteral("txtProgressivo"))).isEmpty()) return;
    proposeSendNumber();
}

void TfrmFattureXML::ClearVatSummary()
{
    for (const char* total : {"txtTotImponibile", "txtTotImposta", "txtTotDocumento"})
        setText(QString::fromLatin1(total), NotComputed);
    for (int k = 1; k <= 3; ++k)
        for (const char* stem : {"repIva", "repImponibile", "repImposta"})
            setText(NumberedName(QString::fromLatin1(stem), k), QString());
    for (const NaturaCode& natura : NaturaCodes())
        setText(QStringLiteral("repImponibile") + natura.tag, QString());
}

void TfrmFattureXML::LoadVatRateChoices()
{
    const QStringList rates = configuredRates();
    for (int row = 1; row <= RowCount; ++row) {
        auto* combo = m_rows->at<QComboBox>(m_columns.rate, row);
        const QString shown = combo->currentText();
        const QSignalBlocker quiet(combo);
        const ProgramWriteScope keepingText(ProgramWrite::Tidied);
        combo->clear();
        combo->addItems(rates);
        combo->setCurrentIndex(-1);
        combo->setEditText(shown);
    }
}

void TfrmFattureXML::btnFocusClick()
{
    TidyEditText(component(QStringLiteral("txtNumero")), TrimText(text(QStringLiteral("txtNumero"))));
}

// ---- Showing and closing ----

void TfrmFattureXML::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmFattureXML::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmFattureXML::readSettings()
{
    QString choice;
    QStringList rates = DefaultVatRates();
    // The seller as read, or empty when the file cannot be read: the editor lives on between
    // showings, so an earlier showing's seller must not stay on screen beside the warning.
    QStringList seller;
    try {
        const IniFile ini(AppContext::filePath(InvoiceSettingsFileName));
        for (const SellerKey& key : SellerKeys())
            seller << ini.value(SellerSection, key.key);
        choice = ini.value(SellerSection, SellerXmlChoiceKey);
        rates = VatRatesOf(ini);
    } catch (const IniError&) {
        // The defaults below apply now; the user learns it, since they drive the totals and
        // checks, once the editor is on screen to carry the warning.
        platform().afterShown(*this, [] {
            ShowErrorBox(UnreadableSettingsText(
                InvoiceSettingsFileName,
                QStringLiteral("I dati della Ditta emittente restano vuoti e le aliquote IVA sono quelle "
                               "predefinite (%1).")
                    .arg(DefaultVatRates().join(QStringLiteral(", ")))));
        });
    }
    for (qsizetype i = 0; i < static_cast<qsizetype>(SellerKeys().size()); ++i)
        setText(SellerKeys()[static_cast<size_t>(i)].component, seller.value(i));
    const bool byName = TrimText(choice) == SellerXmlCompanyName;
    component<QRadioButton>(QStringLiteral("optDenominazioneDitta"))->setChecked(byName);
    component<QRadioButton>(QStringLiteral("optCognomeDitta"))->setChecked(!byName);
    for (int i = 0; i < VatRateCount; ++i)
        setText(NumberedName(QStringLiteral("memIva"), i + 1), rates.at(i));
}

QStringList TfrmFattureXML::shownSeller() const
{
    QStringList values;
    for (const SellerKey& key : SellerKeys())
        values << TrimText(text(key.component));
    values << (m_sellerByName->isChecked() ? SellerXmlCompanyName : SellerXmlHolderName);
    return values;
}

void TfrmFattureXML::FormShow()
{
    readSettings();
    if (TrimText(text(QStringLiteral("txtTipoDocumento"))).isEmpty())
        ProposeStartingValue(component(QStringLiteral("txtTipoDocumento")), DefaultDocumentType);
    if (TrimText(text(QStringLiteral("txtDivisa"))).isEmpty())
        ProposeStartingValue(component(QStringLiteral("txtDivisa")), DefaultCurrency);
    LoadVatRateChoices();
    ClearInvoiceForm();
    m_sellerEdits->settingsShown();
}

void TfrmFattureXML::writeSettings()
{
    QStringList keys;
    for (const SellerKey& key : SellerKeys())
        keys << key.key;
    keys << SellerXmlChoiceKey;
    WriteSettingsBack(AppContext::filePath(InvoiceSettingsFileName), SellerSection, keys, shownSeller(),
                      m_sellerEdits->edited());
}

void TfrmFattureXML::FormClose()
{
    try {
        writeSettings();
    } catch (const NotWindows1252& refused) {
        // Nothing of the file is written: a changed seller would be read back next time.
        ShowErrorBox(NotWindows1252Text(refused.character()));
    } catch (const IniValueRefused& refused) {
        // A line break from a damaged invoice would make keys of its own (a rate among them):
        // none of the seller is written, nor a cut value.
        ShowErrorBox(
            RefusedSettingText(InvoiceSettingsFileName, refused.key(),
                               QStringLiteral("I dati della Ditta emittente non sono stati salvati.")));
    } catch (const IniError& failure) {
        // The editor closes all the same; the user learns that the seller data were not kept.
        ShowErrorBox(WriteFailureText(
            QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente.") +
                MessageBreak +
                QStringLiteral(
                    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                    "del programma."),
            failure.kind(), InstallFolderText, SettingsFileText));
    }
    m_timer->stop();
    m_editor->formClose();
}

void TfrmFattureXML::cmdEsciClick()
{
    close();
}

// ---- New, Save, browsing ----

void TfrmFattureXML::ClearInvoiceForm()
{
    m_editor->formShow();
}

void TfrmFattureXML::afterBlank()
{
    if (TrimText(text(QStringLiteral("txtRegimeFiscaleDitta"))).isEmpty())
        ProposeStartingValue(component(QStringLiteral("txtRegimeFiscaleDitta")), DefaultRegime);
    ShowSection(1);
    m_timer->stop();
    ClearVatSummary();
    // A seller pair that shows neither choice, as a loaded invoice may, gives a new invoice the
    // choice its XML would make of it.
    if (!m_sellerByName->isChecked())
        component<QRadioButton>(QStringLiteral("optCognomeDitta"))->setChecked(true);
    component<QCheckBox>(QStringLiteral("chkDenominazioneCliente"))->setChecked(true);
    component<QCheckBox>(QStringLiteral("chkCognomeCliente"))->setChecked(false);
    component<QCheckBox>(QStringLiteral("chkPecDest"))->setChecked(true);
    component<QCheckBox>(QStringLiteral("chkCodiceDest"))->setChecked(false);
    presetTransmission();
}

void TfrmFattureXML::cmdNuovoClick()
{
    // The invoice is dated today: its number is free in this year.
    const QDate today = platform().today();
    const auto proposed = ProposeNumber(*m_editor, QString::number(today.year()));
    if (!proposed) return; // the invoice on screen stays
    m_editor->newCard();
    setText(QStringLiteral("lblInizio"), proposed->first);
    // The number and date proposed are typed over: "15" over "00002" is 15.
    ProposeStartingValue(component(QStringLiteral("txtNumero")), proposed->number);
    m_editor->setProposedNumber(proposed->number, QString::number(today.year()));
    ProposeStartingValue(component(QStringLiteral("txtData")), today.toString(QStringLiteral("dd/MM/yyyy")));
    presetTransmission();
    component(QStringLiteral("txtDenominazioneDitta"))->setFocus(Qt::OtherFocusReason);
}

void TfrmFattureXML::revealField(const QString& name)
{
    for (const InvoiceRequiredField& required : InvoiceRequiredFields()) {
        if (required.component != name) continue;
        if (required.section) ShowSection(required.section);
        if (required.firstRowPage) ShowRowPage(1);
        return;
    }
    QWidget* shown = component(name);
    const auto [stem, row] = m_rows->locate(shown);
    if (row) {
        ShowSection(3);
        ShowRowPage(m_rows->pageOfRow(row));
        return;
    }
    // Any other component (the button that computes the total) is in view with its section.
    for (int k = 1; k <= SectionCount; ++k)
        if (m_sections[static_cast<size_t>(k - 1)]->isAncestorOf(shown)) ShowSection(k);
}

void TfrmFattureXML::cmdSalvaClick()
{
    // Save runs the leave rule of the field being edited before any text is read; the field keeps
    // the focus where nothing is stored, and btnFocus takes it after a store.
    m_editor->save();
}

std::optional<QString> TfrmFattureXML::beforeSave()
{
    // A number that cannot be read has been shown on its field: nothing is saved.
    if (!btnCalcolaTotFatturaClick()) return QString();
    // The recipient code of delivery by PEC is stored as the data check completes it, so that the
    // check finds the invoice as stored.
    InvoiceModel shown = invoiceShown();
    if (CompletePecDelivery(shown))
        setText(QStringLiteral("txtCodiceDest"), shown.text(QStringLiteral("CodiceDest")));
    return std::nullopt;
}

InvoiceModel TfrmFattureXML::choicesShown() const
{
    InvoiceModel model;
    const auto bindings = InvoiceChoiceBindings();
    for (size_t i = 0; i < bindings.size(); ++i)
        model.setFlag(bindings[i].choice, FlagShown(m_choiceBound[i]));
    return model;
}

void TfrmFattureXML::showChoices(const InvoiceModel& model) const
{
    const auto bindings = InvoiceChoiceBindings();
    for (size_t i = 0; i < bindings.size(); ++i)
        ShowFlag(m_choiceBound[i], model.flag(bindings[i].choice));
}

void TfrmFattureXML::completeRecord(Record& record) const
{
    choicesShown().storeFlags(record);
}

void TfrmFattureXML::afterLoad(const Record& record)
{
    // The flags follow the model's one rule, whatever the invoice shown before held.
    InvoiceModel choices;
    choices.load(record);
    showChoices(choices);
    presetTransmission();
    // Whichever way the invoice came, the summary shows none of another invoice's amounts.
    ClearVatSummary();
}

bool TfrmFattureXML::LoadInvoice(int position)
{
    ClearVatSummary();
    return m_editor->loadRecord(position);
}

void TfrmFattureXML::ShowInvoice(int position, const Record& record)
{
    ClearVatSummary();
    m_editor->showRecord(position, record);
}

void TfrmFattureXML::browse(void (CardEditor::*command)())
{
    // The summary is cleared before the archive is read, so also when nothing loads.
    ClearVatSummary();
    (m_editor.get()->*command)();
}

void TfrmFattureXML::cmdPrimoClick()
{
    browse(&CardEditor::first);
}

void TfrmFattureXML::cmdIndietroClick()
{
    browse(&CardEditor::previous);
}

void TfrmFattureXML::cmdAvantiClick()
{
    browse(&CardEditor::next);
}

void TfrmFattureXML::cmdUltimoClick()
{
    browse(&CardEditor::last);
}

// ---- Launchers ----

void TfrmFattureXML::cmdTrovaClick()
{
    ShowInvoiceSearch(this, InvoiceEditorToken);
}

void TfrmFattureXML::cmdDaSaldareClick()
{
    ShowUnpaidInvoices(this);
}

void TfrmFattureXML::cmdStampaClick()
{
    // The print shows the invoice on screen: only a stored one whose required fields are filled,
    // with its amounts and totals computed just before.
    m_editor->commitFocusedField();
    if (m_editor->position().isEmpty()) {
        ShowWarningBox(PrintNeedsSavedInvoice);
        FocusRefused(component(QStringLiteral("txtNumero")));
        return;
    }
    if (!m_editor->checkRequired()) return;
    // A number the totals cannot read is shown on its field, and nothing is printed.
    if (!btnCalcolaTotFatturaClick()) return;
    ShowInvoicePrint(this);
}

void TfrmFattureXML::cmdEsportaClick()
{
    ShowInvoiceExport(this);
}

void TfrmFattureXML::cmdFileClick()
{
    TfrmAllegaCartella::ShowFor(this, AttachmentToken);
}

void TfrmFattureXML::cmdNumerazioneClick()
{
    TfrmNumerazioneXML::ShowFor(this, NumberingToken);
}

void TfrmFattureXML::cmdGuidaClick()
{
    ShowHelp(this, InvoiceHelpTitle, InvoiceHelpParagraphs());
}

void TfrmFattureXML::btnLogoClick()
{
    TfrmLogo::ShowFor(this);
}

void TfrmFattureXML::btnIdCodiceDittaClick()
{
    ShowValidator<TfrmPartitaIva>(this, text(QStringLiteral("txtIdCodiceDitta")));
}

void TfrmFattureXML::btnIdCodiceClienteClick()
{
    ShowValidator<TfrmPartitaIva>(this, text(QStringLiteral("txtIdCodiceCliente")));
}

void TfrmFattureXML::btnCodFiscDittaClick()
{
    ShowCodiceFiscaleCheck(this, text(QStringLiteral("txtCodFiscDitta")));
}

void TfrmFattureXML::btnCodFiscClienteClick()
{
    ShowCodiceFiscaleCheck(this, text(QStringLiteral("txtCodFiscCliente")));
}

void TfrmFattureXML::btnIbanClick()
{
    ShowValidator<TfrmIban>(this, text(QStringLiteral("txtIBAN")));
}

void TfrmFattureXML::hlpCodiceDestClick()
{
    TfrmIstruzioni window(this);
    window.showModal();
}

void TfrmFattureXML::btnVisualizzaXMLClick()
{
    TMisc::Open(InvoicePortalAddress);
}

// ---- The card editor ----

void TfrmFattureXML::setupEditor()
{
    CardEditorConfig config;
    config.fileName = InvoiceFileName;
    config.layout = &InvoiceLayout();
    // Record order, so that every row rate is set before the Natura codes, gross amounts and
    // totals that a rate change would empty.
    for (const InvoiceTextBinding& binding : InvoiceTextBindings())
        if (binding.stored) config.fields.push_back({binding.component, binding.field});
    // Of the flags only the paid box maps one to one; the "Inserisci in XML" pairs are stored
    // and loaded by completeRecord and afterLoad.
    config.fields.push_back({QStringLiteral("chkSaldata"), SaldataFlag});
    for (const InvoiceRequiredField& required : InvoiceRequiredFields())
        config.required.push_back(
            {required.component, required.warning, [this, name = required.component] { revealField(name); }});
    config.firstField = QStringLiteral("txtDenominazioneDitta");
    config.reveal = [this](const QString& name) { revealField(name); };
    // A computed amount takes no typing: it is corrected in the typed number of its rows that the
    // one rule for refused computed values names.
    config.focusInstead = [this](const QString& shown) -> QString {
        const auto fits = [](int capacity) {
            return [capacity](const QString& text) { return FitNumberText(text, capacity, true).has_value(); };
        };
        for (const QString& total : {AllImponibileField, AllImpostaField, TotFatturaField}) {
            if (shown != QStringLiteral("lbl") + total) continue;
            const int capacity = InvoiceLayout().field(InvoiceLayout().indexOf(total)).capacity;
            const auto source = TotalSource(invoiceShown(), total, fits(capacity), configuredRates());
            return source ? RowComponentName(source->column, source->row) : QStringLiteral("btnCalcolaTotFattura");
        }
        const auto [stem, row] = m_rows->locate(component(shown));
        for (const RowColumn amount : {RowColumn::Imponibile, RowColumn::PrezzoTot}) {
            if (!row || stem != QStringLiteral("txt") + InvoiceRowFamily(amount).stem) continue;
            const auto source = RowAmountSource(invoiceShown(), row, amount,
                                                fits(InvoiceRowFamily(amount).capacity), configuredRates());
            return source ? RowComponentName(source->column, source->row) : QString();
        }
        return {};
    };
    config.keptByBlank = SellerComponents();
    config.blankValues = {
        {QStringLiteral("txtTipoDocumento"), DefaultDocumentType},
        {QStringLiteral("txtDivisa"), DefaultCurrency},
        {QStringLiteral("txtPaeseCliente"), DefaultCountry},
        {QStringLiteral("txtNazioneCliente"), DefaultCountry},
        {QStringLiteral("lblAllImponibile"), NotComputed},
        {QStringLiteral("lblAllImposta"), NotComputed},
        {QStringLiteral("lblTotFattura"), NotComputed},
    };
    for (const auto& [name, hint] : InvoiceEditorHints())
        config.hints.push_back({name, hint});
    for (const ControlHint& hint : m_rows->hints())
        config.hints.push_back(hint);
    for (const ControlHint& hint : launcherHints())
        config.hints.push_back(hint);
    config.input = inputTable();
    config.focusHighlight = false; // the header and section fields have a highlight of their own
    config.background << QStringLiteral("panContainer") << QStringLiteral("shpDatiGenerali")
                      << QStringLiteral("shpSezioni") << QStringLiteral("shpInfo")
                      << QStringLiteral("panRiepilogo") << QStringLiteral("panCodiceDest")
                      << QStringLiteral("lblPosizione") << QStringLiteral("shpSfondo")
                      << QStringLiteral("linSeparaNatura") << QStringLiteral("sfoBollo");
    for (int k = 1; k <= SectionCount; ++k)
        config.background << sectionName("panSezione", k);
    for (int k = 1; k <= ToolBoxCount; ++k)
        config.background << sectionName("shpPulsanti", k);
    for (int p = 1; p <= m_rows->pageCount(); ++p)
        config.background << m_rows->page(p)->objectName();
    // A row is one line of goods; the row amounts and the totals are computed again by Save.
    config.rows = m_rows->recordRows();
    config.computed = {AllImponibileField, AllImpostaField, TotFatturaField};
    // The summary's texts stand in its grid under the captions of its columns, beside a line's
    // rate or a nature's picture.
    for (int k = 1; k <= 3; ++k) {
        config.fieldNames.emplace_back(ChargeabilityField(k),
                                       QStringLiteral("Esigibilità IVA della riga %1 del riepilogo").arg(k));
        config.fieldNames.emplace_back(
            RateReferenceField(k),
            QStringLiteral("Riferimento normativo della riga %1 del riepilogo").arg(k));
    }
    for (int n = 0; n < NaturaCount; ++n)
        config.fieldNames.emplace_back(NaturaReferenceField(n),
                                       QStringLiteral("Riferimento normativo della natura %1")
                                           .arg(NaturaCodes()[static_cast<size_t>(n)].code));
    // Each pair of "Inserisci in XML" boxes is one choice.
    const QString inXml = QStringLiteral("Inserisci in XML");
    const QString byName = QStringLiteral("Denominazione");
    const QString byHolder = QStringLiteral("Cognome e nome");
    config.choices = {
        {XmlDenominazioneDittaFlag, XmlCognomeDittaFlag, inXml + QStringLiteral(" (ditta emittente)"), byName,
         byHolder},
        {XmlDenominazioneClienteFlag, XmlCognomeClienteFlag, inXml + QStringLiteral(" (cliente)"), byName,
         byHolder},
        {XmlCodiceDestFlag, XmlPecDestFlag, inXml + QStringLiteral(" (destinatario)"),
         QStringLiteral("Codice Destinatario"), QStringLiteral("Indirizzo PEC Destinatario")},
    };
    config.parts = {{sectionName("panSezione", 1), QStringLiteral("della ditta emittente")},
                    {sectionName("panSezione", 2), QStringLiteral("del cliente")}};
    // The invoices of every year share the archive; a number is unique within its year.
    config.uniqueNumber =
        UniqueNumber{QStringLiteral("Numero"),
                     QStringLiteral("Data"),
                     {NumberingToken, InvoiceSettingsFilePath, NumberingSection, NumberingStartKey},
                     ProposedInvoiceNumber};
    config.archiveFailureBox = Platform::Box::Error;
    config.focusHolder = QStringLiteral("btnFocus");
    m_editor = std::make_unique<CardEditor>(this, std::move(config));
    m_editor->hintLine()->addBackground(this);
    m_editor->setAfterBlank([this] { afterBlank(); });
    m_editor->setAfterLoad([this](const Record& record) { afterLoad(record); });
    m_editor->setBeforeSave([this] { return beforeSave(); });
    m_editor->setBeforeWrite([this](Record& record) { completeRecord(record); });

    // Fields filled by pickers, the calendar or a computation take no typing: a picked line longer
    // than the record keeps is cut where it enters, so that the field shows what Save stores.
    const char* const picked[] = {"txtTipoDocumento",
                                  "txtData",
                                  "txtDivisa",
                                  "txtRegimeFiscaleDitta",
                                  "txtProvDitta",
                                  "txtUfficioDitta",
                                  "txtSocioUnico",
                                  "txtStatoLiquidazioneDitta",
                                  "txtPaeseCliente",
                                  "txtNazioneCliente",
                                  "txtCondizioniPagamento",
                                  "txtModalitaPagamento",
                                  "txtDataDDT"};
    for (const char* name : picked)
        KeyFilter::of(component(QString::fromLatin1(name))).setTypingLimit(0);
    for (const char* stem : {"txtImponibile", "txtEsenz", "txtPrezzoTot"})
        for (QWidget* field : m_rows->column(QString::fromLatin1(stem)))
            KeyFilter::of(field).setTypingLimit(0);
    setupInput();

    // In the order of the settings keys, the XML choice last. Watched once the key filters are
    // in place: their clearing is the user's change too.
    m_sellerEdits = new UserEdits(this);
    for (const SellerKey& key : SellerKeys())
        m_sellerEdits->add({component(key.component)});
    m_sellerEdits->add({m_sellerByName, component(QStringLiteral("optCognomeDitta"))});
}
