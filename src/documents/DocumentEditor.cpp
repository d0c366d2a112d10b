#include "DocumentEditor.h"

#include "DocumentExport.h"
#include "DocumentLists.h"
#include "DocumentPrint.h"
#include "DocumentSettings.h"
#include "ImportaMagazzinoDoc.h"
#include "Numerazione.h"

#include <registries/ProvinceList.h>
#include <registries/TrovaClienti.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <shell/Logo.h>
#include <shell/PartitaIVA.h>
#include <ui/DecimalField.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/FieldWidth.h>
#include <ui/FittedLabel.h>
#include <ui/HintLine.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/ShownFlag.h>
#include <ui/TabChain.h>
#include <ui/UserEdits.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <common/DateText.h>
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>
#include <common/VatRates.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QShowEvent>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int RowArrowWidth = 26;

// The row edits as the editor draws them: Verdana 12 bold, 22 high, the quantity, price and
// discount at their widths; a width that would cut the widest number the record field holds is
// widened to show it whole.
struct RowEditWidth
{
    RowFamily family;
    int width;
};
constexpr RowEditWidth RowEditWidths[] = {
    {RowFamily::Quant, 54}, {RowFamily::Prezzo, 108}, {RowFamily::PercSconto, 54}};
constexpr int RowEditHeight = 22;
// The rows of a page lie one under another at this pitch, so that the highlight around one row's
// edit never covers the row above or below.
constexpr int RowPitch = 32;
// Each row page is this high, its rows from the top and the room they leave below them.
constexpr int RowPageHeight = 230;
// The square picture of each row's article picker.
constexpr int RowPicker = 22;
// The buttons beside the header's fields are pictures of this size; the logo's is wider.
constexpr QSize SideButton(22, 22);
constexpr QSize LogoButton(46, 22);

// The heading strip of each row page: a blue band reading its title in white capitals, as low
// as the arrows at its ends, so the header, six rows and the totals fit a low screen.
constexpr QRgb TitleStripFill = 0xFF1F4E9E;
constexpr int HeadingBarHeight = 16;
const QString TitleStripText = QStringLiteral("PRODOTTI E SERVIZI FORNITI");


// What the two kinds state differently inside the document.
struct DocumentInsides
{
    // The width of the rows' description; 0: the rest of the row.
    int descriptionWidth;
    // The picture of each row's article picker.
    Glyph rowPicker;
    // The pieces of the totals line from left to right, each a caption over its component; the
    // VAT rate has its "%" beside it.
    QStringList totalsLine;
    // The row pages in the tab chain: those between the header and the totals line, and those
    // after the notes and the flag. Tab passes over the hidden ones, so only the page shown is
    // reached.
    std::vector<int> pagesBeforeTotals;
    std::vector<int> pagesAfterFoot;
};

const DocumentInsides& InsidesOf(DocumentKind kind)
{
    static const DocumentInsides quote{
        .descriptionWidth = 300,
        .rowPicker = Glyph::Box,
        .totalsLine = {"txtPercIva", "txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "cmdCalcola",
                       "txtTotFattura"},
        .pagesBeforeTotals = {1},
        .pagesAfterFoot = {3, 2, 5, 4, 6}};
    static const DocumentInsides ddt{
        .descriptionWidth = 0,
        .rowPicker = Glyph::PickArrow,
        .totalsLine = {"txtTotImponibile", "txtPercIva", "txtTotImposta", "txtTotIva", "txtTotEsente", "cmdCalcola",
                       "txtTotFattura"},
        .pagesBeforeTotals = {1, 2, 3, 4, 5, 6},
        .pagesAfterFoot = {}};
    return kind == DocumentKind::Quote ? quote : ddt;
}

const QString Cliente = QStringLiteral("txtCliente");
const QString PercIva = QStringLiteral("txtPercIva");
const QString Importo = QStringLiteral("txtImporto");

const QString PageLetters = QStringLiteral("ABCDEF");

// The hints every document editor shows alike.
const std::vector<ControlHint>& sharedHints()
{
    static const std::vector<ControlHint> hints{
        {QStringLiteral("cmdCalcola"), QStringLiteral("Effettua il calcolo dei totali.")},
        {QStringLiteral("btnCancDitta"), QStringLiteral("Cancella i dati della Ditta emittente.")},
        {QStringLiteral("btnLogo"), QStringLiteral("Carica il logo della Ditta emittente.")},
        {QStringLiteral("btnIvaDitta"), QStringLiteral("Controlla il numero di partita IVA.")},
        {QStringLiteral("btnIvaCliente"), QStringLiteral("Controlla il numero di partita IVA.")},
        {QStringLiteral("btnCodFiscDitta"), QStringLiteral("Controlla il codice fiscale.")},
        {QStringLiteral("btnCodFiscCliente"), QStringLiteral("Controlla il codice fiscale.")},
        {QStringLiteral("impOggi"), QStringLiteral("Inserisci la data corrente.")},
    };
    return hints;
}

// The hints of the commands, said of the kind of document.
std::vector<ControlHint> documentHints(const QString& noun, const QString& plural)
{
    const std::pair<const char*, const char*> hints[] = {
        {"cmdNuovo", "Predispone la schermata per l'emissione di un nuovo %1."},
        {"cmdSalva", "Salva o aggiorna il %1 corrente."},
        {"cmdTrova", "Trova un %1 in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa del %1 corrente."},
        {"cmdStampa", "Stampa il %1 corrente."},
        {"cmdPDF", "Esporta il %1 corrente in formato PDF."},
        {"cmdPrimo", "Visualizza il primo %1 in archivio."},
        {"cmdIndietro", "Visualizza il %1 precedente in archivio."},
        {"cmdAvanti", "Visualizza il %1 successivo in archivio."},
        {"cmdUltimo", "Visualizza l'ultimo %1 in archivio."},
        {"cmdNumerazione", "Imposta il numero iniziale per la numerazione dei %2."},
        {"cmdEsporta", "Esporta i %2 in archivio in un foglio di calcolo."},
    };
    std::vector<ControlHint> result;
    for (const auto& [component, text] : hints) {
        QString hint = QString::fromUtf8(text);
        hint.replace(QStringLiteral("%1"), noun).replace(QStringLiteral("%2"), plural);
        result.push_back({QString::fromLatin1(component), hint});
    }
    return result;
}

QString hintOf(const std::vector<ControlHint>& hints, const QString& component)
{
    for (const ControlHint& hint : hints)
        if (hint.component == component) return hint.hint;
    for (const ControlHint& hint : sharedHints())
        if (hint.component == component) return hint.hint;
    return StandardHint(component);
}

QFrame* newPanel(QWidget* parent, const QString& name)
{
    QFrame* panel = NewFramedPanel(parent, name);
    auto* grid = new QGridLayout(panel);
    // Thin margins: the header is the tallest part of the card, and its three panels side by side
    // hold the whole tax codes and IBAN on a 1366-pixel screen.
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return panel;
}

// One of the editor's sections with thin top and bottom margins (`edge` pixels): the header, the
// row pages at their height and the totals share the fixed panel's 692 pixels with the bar and the
// status line.
QFrame* thinSection(QFrame* section, int edge = 2)
{
    const QMargins margins = section->layout()->contentsMargins();
    section->layout()->setContentsMargins(margins.left(), edge, margins.right(), edge);
    return section;
}

// A total, as wide as `widest` (the longest total its record field keeps) and at least 100
// pixels: a longer figure shows whole, smaller.
QLabel* newAmount(QWidget* parent, const QString& name, const QString& widest)
{
    auto* label = new FittedLabel(QStringLiteral("0,00"), widest, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(100);
    QFont font(QStringLiteral("Verdana"), 11, QFont::Bold);
    label->setFont(font);
    return label;
}

int statedWidth(RowFamily family)
{
    for (const RowEditWidth& stated : RowEditWidths)
        if (stated.family == family) return stated.width;
    throw std::logic_error("no stated width of a row family");
}

QLabel* newTitleStrip(QWidget* page, const QString& name)
{
    auto* strip = new QLabel(TitleStripText, page);
    strip->setObjectName(name);
    strip->setAlignment(Qt::AlignCenter);
    strip->setAutoFillBackground(true);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(TitleStripFill));
    colours.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(colours);
    strip->setFont(VerdanaFont(9, true));
    strip->setFixedHeight(HeadingBarHeight);
    return strip;
}

} // namespace

// The header's panels in their two arrangements. Side by side: the issuer, the customer and the
// number panel, whose fields stand one under another. On a screen that shows less than the card's
// width the window scrolls across, and the number panel at the right would lie past the view's
// edge as a new document opens, its number and date out of sight: it then stands over the issuer
// and the customer, its fields side by side on one line from the left, where the card starts.
struct DocumentEditor::Header
{
    // A widget of a panel's grid where it stands, on one row.
    struct Cell
    {
        QWidget* widget;
        int row;
        int column;
        int columnSpan;
        Qt::Alignment alignment;
    };

    QGridLayout* grid;
    QWidget* issuer;
    QWidget* customer;
    QWidget* number;
    std::vector<Cell> numberFields; // side by side: one under another, as built
    bool lined = false;

    static std::vector<Cell> cellsOf(const QGridLayout* grid)
    {
        std::vector<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QLayoutItem* item = grid->itemAt(i);
            if (!item->widget() || rowSpan != 1) throw std::logic_error("a panel's grid holds more than fields");
            cells.push_back({item->widget(), row, column, columnSpan, item->alignment()});
        }
        return cells;
    }

    // `cells`, each caption on the line over its field's (rows 2n and 2n + 1), laid out on one
    // line: the fields of each line after those of the lines before it, each caption still over
    // its field.
    static std::vector<Cell> onOneLine(std::vector<Cell> cells)
    {
        std::vector<int> widths; // the columns each line takes
        for (const Cell& cell : cells) {
            const auto line = static_cast<size_t>(cell.row / 2);
            if (widths.size() <= line) widths.resize(line + 1, 0);
            widths[line] = std::max(widths[line], cell.column + cell.columnSpan);
        }
        std::vector<int> first(widths.size(), 0);
        for (size_t line = 1; line < widths.size(); ++line)
            first[line] = first[line - 1] + widths[line - 1];
        for (Cell& cell : cells) {
            cell.column += first[static_cast<size_t>(cell.row / 2)];
            cell.row %= 2;
        }
        return cells;
    }

    static void place(QGridLayout* grid, const std::vector<Cell>& cells)
    {
        for (const Cell& cell : cells)
            grid->removeWidget(cell.widget);
        for (const Cell& cell : cells)
            grid->addWidget(cell.widget, cell.row, cell.column, 1, cell.columnSpan, cell.alignment);
    }

    void arrange(bool oneLine)
    {
        lined = oneLine;
        place(static_cast<QGridLayout*>(number->layout()), lined ? onOneLine(numberFields) : numberFields);
        for (QWidget* panel : {issuer, customer, number})
            grid->removeWidget(panel);
        // Under the number panel the issuer keeps its least width, as side by side, and the
        // customer takes the rest: the customer's name, where a new document starts, stands where
        // it stood.
        issuer->setMaximumWidth(lined ? issuer->minimumSizeHint().width() : QWIDGETSIZE_MAX);
        grid->setColumnStretch(1, lined ? 1 : 0);
        if (lined) {
            grid->addWidget(number, 0, 0, 1, 2);
            grid->addWidget(issuer, 1, 0);
            grid->addWidget(customer, 1, 1);
        } else {
            grid->addWidget(issuer, 0, 0);
            grid->addWidget(customer, 0, 1);
            grid->addWidget(number, 0, 2);
        }
    }
};

const CardLook& DocumentEditorLook(DocumentKind kind)
{
    // Both bars hold the same five groups, each on a white shape. The DDT's are placed: each
    // shape 57 high from 16 pixels below the panel's top, its picture buttons 10 pixels lower
    // and its wide print and numbering buttons, which read their words, a pixel lower still; the
    // quote's are laid out side by side. The panel keeps its 692 pixels of height; its 995 pixels
    // of width give way to the header, whose three panels side by side show the whole tax codes
    // and IBAN (the frame widens a panel to its card), and the bar keeps its places from the
    // panel's left edge.
    static const std::vector<CommandGroup> placedGroups{
        {"shpNuovo",
         {"cmdNuovo", "cmdSalva", "cmdTrova", "cmdSospese"},
         {16, 16, 172, 57},
         {24, 64, 104, 144}},
        {"shpStampa", {"cmdAnteprima", "cmdStampa", "cmdPDF"}, {192, 16, 249, 57}, {201, 242, 396}},
        {"shpRecord",
         {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo"},
         {445, 16, 224, 57},
         {453, 493, 528, 586, 626}},
        {"shpNumerazione", {"cmdNumerazione", "cmdEsporta"}, {673, 16, 207, 57}, {682, 836}},
        {"shpEsci", {"cmdGuida", "cmdEsci"}, {884, 16, 92, 57}, {892, 932}},
    };
    const auto look = [](bool placed, QStringList wordButtons, std::optional<StripFill> statusStrip) {
        CardLook drawn{.window = {.backdrop = Backdrops::BlueToWhite,
                                  .panel = QStringLiteral("panContainer"),
                                  .panelSize = {995, 692},
                                  .fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)},
                                            {{QStringLiteral("lblPosizione")}, VerdanaFont(12, true)}}},
                       .commands = CommandPlace::GroupedBar,
                       .groups = placedGroups,
                       .barPlaces = BarPlaces{.pictureTop = 26, .wordTop = 27, .wordButton = {148, 32}},
                       .wordButtons = std::move(wordButtons),
                       .statusStrip = statusStrip,
                       .sectionGround = PlainGround};
        if (!placed) {
            drawn.barPlaces.reset();
            for (CommandGroup& group : drawn.groups) {
                group.place = {};
                group.left.clear();
            }
        }
        return drawn;
    };
    // The quote's status hint is a line of text on a coloured strip.
    static const CardLook quote = look(false, {}, StripFill::DarkBlue);
    // The DDT's labels and edits are drawn in Verdana.
    static const CardLook ddt = [&look] {
        CardLook drawn = look(true, {"cmdStampa", "cmdNumerazione"}, std::nullopt);
        drawn.window.textFace = VerdanaFace();
        return drawn;
    }();
    return kind == DocumentKind::Quote ? quote : ddt;
}

DocumentEditor::DocumentEditor(DocumentEditorSetup setup, QWidget* parent)
    : CardWindow(setup.caption, DocumentEditorLook(setup.kind), parent), m_setup(std::move(setup))
{
    for (const ControlHint& hint : documentHints(m_setup.noun, m_setup.plural))
        m_setup.hints.push_back(hint);
    const auto command = [this](const char* name, const char* caption, std::function<void()> handler,
                                bool commits = false) {
        const QString component = QString::fromLatin1(name);
        return CardCommand{component, QString::fromUtf8(caption), hintOf(m_setup.hints, component),
                           std::move(handler), commits};
    };
    const auto pictured = [](CardCommand command, Glyph picture) {
        command.picture = picture;
        return command;
    };
    addCommands({
        command("cmdNuovo", "Nuovo", [this] { cmdNuovoClick(); }),
        command("cmdSalva", "Salva", [this] { cmdSalvaClick(); }),
        command("cmdTrova", "Trova", [this] { ShowDocumentSearch(this, m_setup.kind); }),
        pictured(command("cmdSospese", "In sospeso", [this] { ShowPendingDocuments(this, m_setup.kind); }),
                 m_setup.pendingPicture),
        command("cmdAnteprima", "Anteprima",
                [this] { ShowDocumentPrint(this, m_setup.kind, DocumentSink::Preview); }),
        command("cmdStampa", "Stampa",
                [this] { ShowDocumentPrint(this, m_setup.kind, DocumentSink::Printer); }),
        command("cmdPDF", "PDF", [this] { ShowDocumentPrint(this, m_setup.kind, DocumentSink::Pdf); }),
        pictured(command("cmdNumerazione", "Numerazione", [this] { cmdNumerazioneClick(); }),
                 Glyph::Numbering),
        pictured(command("cmdEsporta", "Esporta", [this] { ShowDocumentExport(this, m_setup.kind); }),
                 Glyph::Spreadsheet),
        command("cmdGuida", "Guida", [this] { cmdGuidaClick(); }),
        command("cmdEsci", "Esci", [this] { cmdEsciClick(); }),
    });

    // Close gaps around and between the sections: the row pages are 230 high, and with the DDT's
    // placed bar the card would not fit the panel's height with the style's own.
    setSectionGaps(2, 3);
    buildHeader();
    buildRows();
    buildTotals();
    QStringList hidden{QStringLiteral("lblFile"), QStringLiteral("lblInizio")};
    for (const TransportField& field : kind().transport())
        hidden << QStringLiteral("mem") + field.field;
    addHiddenLabels(hidden);
    m_file = findChild<QLabel*>(QStringLiteral("lblFile"));
    m_start = findChild<QLabel*>(QStringLiteral("lblInizio"));
    m_start->setText(QStringLiteral("1"));

    CardEditor& card = setupEditor(editorConfig());
    SetTabChain(this, tabChain(card.config().input));
    bindDocument();
    installNumberFields();
    // Only typing is limited this short; a stored number or date is shown whole.
    KeyFilter::of(m_number).setTypingLimit(m_setup.numberLength);
    KeyFilter::of(m_date).setTypingLimit(m_setup.dateLength);
    for (QComboBox* province : m_provinces)
        KeyFilter::of(province).setResetSelectionOnFocus(true);

    // Watched once the key filters are in place: their clearing is the user's change too.
    m_issuerEdits = new UserEdits(this);
    for (QWidget* setting : m_issuerSettings)
        m_issuerEdits->add({setting});

    // The card as built, its header side by side: whether a screen shows it whole across.
    m_sideBySide = panelSize();

    card.setAfterBlank([this] { blankDocument(); });
    card.setBeforeChecks([this] { return cmdCalcolaClick(); });
    card.setBeforeSave([this] { return checkBeforeWrite(); });
}

DocumentEditor::~DocumentEditor() = default;

QWidget* DocumentEditor::find(const QString& name) const
{
    if (QWidget* bound = m_components.value(name)) return bound;
    return RequireComponent(this, name);
}

void DocumentEditor::bindDocument()
{
    for (const DocumentField& field : DocumentBindings(m_setup.kind)) {
        QWidget* component = RequireComponent(this, field.component);
        m_bound.push_back({component, &field});
        m_components.insert(field.component, component);
    }
    m_number = find(QStringLiteral("txtNumFatt"));
    m_date = find(QStringLiteral("txtData"));
    m_customer = find(Cliente);
    for (const char* name : {"txtProvDitta", "txtProvCliente"})
        m_provinces.push_back(static_cast<QComboBox*>(find(QString::fromLatin1(name))));
    for (const char* name : {"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                             "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02"})
        m_issuerBlock.push_back(find(QString::fromLatin1(name)));
    for (const IssuerSetting& setting : IssuerSettings())
        m_issuerSettings.push_back(find(setting.component));
    for (const TransportField& field : kind().transport())
        m_transport.push_back(find(QStringLiteral("mem") + field.field));
}

DocumentModel DocumentEditor::documentShown() const
{
    DocumentModel document(m_setup.kind);
    for (const Bound& bound : m_bound) {
        if (bound.field->flag)
            bound.field->flagOf(document) = FlagShown(static_cast<QCheckBox*>(bound.component));
        else
            bound.field->textOf(document) = EditText(bound.component);
    }
    return document;
}

void DocumentEditor::showDocument(const DocumentModel& document, bool calculated)
{
    // The computed amounts last: a number written before them empties them as the user's change
    // would.
    for (const bool computed : {false, true})
        for (const Bound& bound : m_bound) {
            if (bound.field->computed != computed) continue;
            if (bound.field->flag) {
                ShowFlag(static_cast<QCheckBox*>(bound.component), bound.field->flagOf(document));
                continue;
            }
            // A text longer than its edit shows its beginning, not its end.
            const QString& text = bound.field->textOf(document);
            if (!calculated) {
                ShowText(bound.component, text); // a load, also where the text was proposed
                continue;
            }
            // A blank field the calculation fills (a row's quantity 1 and price 0,00) holds the
            // program's value, typed over, as do the amounts it works out; a typed value it only
            // tidies stays the user's.
            if (EditText(bound.component) == text || ProposeIntoBlank(bound.component, text)) continue;
            if (computed)
                SetEditText(bound.component, text);
            else
                TidyEditText(bound.component, text);
            ShowFromStart(bound.component);
        }
}

QString DocumentEditor::yearFile() const
{
    return TrimText(m_file->text());
}

void DocumentEditor::showTransport(const QStringList& texts)
{
    for (size_t i = 0; i < m_transport.size(); ++i)
        SetEditText(m_transport[i], texts.value(static_cast<qsizetype>(i)));
}

void DocumentEditor::buildHeader()
{
    QFrame* section = thinSection(addSection());
    auto* grid = static_cast<QGridLayout*>(section->layout());
    QFrame* issuer = newPanel(section, QStringLiteral("panDitta"));
    QFrame* customer = newPanel(section, QStringLiteral("panCliente"));
    QFrame* number = newPanel(section, QStringLiteral("panNumFattura"));
    grid->addWidget(issuer, 0, 0);
    grid->addWidget(customer, 0, 1);
    grid->addWidget(number, 0, 2);

    // The buttons beside the fields are pictures; their caption is their tooltip.
    const auto button = [this](QFrame* panel, const QString& name, const char* caption, Glyph picture,
                               std::function<void()> click, int row, int column) {
        QToolButton* shown = addButton(
            panel, {name, QString::fromUtf8(caption), hintOf(m_setup.hints, name), std::move(click), false, picture},
            row, column);
        shown->setFixedSize(name == u"btnLogo" ? LogoButton : SideButton);
    };
    // The issuer and the customer have the same address and tax-code block under their name.
    const QStringList provinces = ProvinceCodes();
    const auto party = [&](QFrame* panel, const QString& who) {
        const auto name = [&who](const char* stem) { return QString::fromLatin1(stem) + who; };
        // The three text columns share the width, so the city (two of them) is never squeezed
        // beside a wide postcode.
        auto* columns = static_cast<QGridLayout*>(panel->layout());
        for (int column : {0, 1, 2})
            columns->setColumnStretch(column, 1);
        addLineEdit(panel, name("txtVia"), QStringLiteral("Via e numero civico:"), 1, 0, 4);
        FitWidestValue(addLineEdit(panel, name("txtCap"), QStringLiteral("CAP:"), 2, 0), FieldForm::PostCode);
        addLineEdit(panel, name("txtCitta"), QStringLiteral("Città:"), 2, 1, 2);
        addComboEdit(panel, name("txtProv"), QStringLiteral("Prov."), provinces, 2, 3);
        QLineEdit* vatNumber = addLineEdit(panel, name("txtIva"), QStringLiteral("Partita IVA:"), 3, 0, 3);
        FitWidestValue(vatNumber, FieldForm::VatNumber);
        button(
            panel, name("btnIva"), "Controlla", Glyph::Tick,
            [this, vatNumber] { ShowValidator<TfrmPartitaIva>(this, TrimText(vatNumber->text())); }, 3, 3);
        // A company's tax code may be its partita IVA: the codice fiscale is the longer.
        QLineEdit* taxCode =
            addLineEdit(panel, name("txtCodFisc"), QStringLiteral("Codice fiscale:"), 4, 0, 3);
        FitWidestValue(taxCode, FieldForm::TaxCode);
        button(
            panel, name("btnCodFisc"), "Controlla", Glyph::Tick,
            [this, taxCode] { ShowCodiceFiscaleCheck(this, TrimText(taxCode->text())); }, 4, 3);
    };

    addLineEdit(issuer, QStringLiteral("txtDitta"), QStringLiteral("Ditta emittente:"), 0, 0, 2);
    button(
        issuer, QStringLiteral("btnLogo"), "Logo", Glyph::Picture, [this] { TfrmLogo::ShowFor(this); }, 0, 2);
    button(
        issuer, QStringLiteral("btnCancDitta"), "Cancella", Glyph::Eraser, [this] { btnCancDittaClick(); }, 0, 3);
    party(issuer, QStringLiteral("Ditta"));
    // The two free lines share a row, so the header fits a low screen.
    addLineEdit(issuer, QStringLiteral("txtLibero01"), QStringLiteral("Campo libero 1:"), 5, 0, 2);
    addLineEdit(issuer, QStringLiteral("txtLibero02"), QStringLiteral("Campo libero 2:"), 5, 2, 2);

    addLineEdit(customer, Cliente, QStringLiteral("Cognome e nome o ragione sociale cliente:"), 0, 0, 3);
    button(
        customer, QStringLiteral("impCliente"), "Clienti", Glyph::PickArrow, [this] { impClienteClick(); }, 0, 3);
    party(customer, QStringLiteral("Cliente"));
    // The transport button takes two columns, so the check buttons' column stays narrow and the
    // tax codes have the room to show whole.
    addLineEdit(customer, QStringLiteral("txtRiferimenti"), QStringLiteral("Riferimenti:"), 5, 0, 2);
    CardCommand transport = m_setup.transportCommand;
    transport.handler = [this] { m_setup.openTransport(this); };
    addButton(customer, transport, 5, 2, 2);

    QLineEdit* documentNumber =
        addLineEdit(number, QStringLiteral("txtNumFatt"), m_setup.numberCaption, 0, 0, 2);
    documentNumber->setAlignment(Qt::AlignCenter);
    if (!m_setup.numberForm.isEmpty()) FitWidestValue(documentNumber, m_setup.numberForm);
    QLineEdit* date = addLineEdit(number, QStringLiteral("txtData"), QStringLiteral("Data emissione:"), 1, 0);
    date->setAlignment(Qt::AlignCenter);
    FitWidestValue(date, FieldForm::Date);
    button(
        number, QStringLiteral("impOggi"), "Oggi", Glyph::PickArrow, [this] { impOggiClick(); }, 1, 1);
    addLineEdit(number, QStringLiteral("txtPagamento"), QStringLiteral("Pagamento:"), 2, 0, 2);
    addLineEdit(number, QStringLiteral("txtBanca"), QStringLiteral("Banca d'appoggio:"), 3, 0, 2);
    FitWidestValue(addLineEdit(number, QStringLiteral("txtIban"), QStringLiteral("IBAN:"), 4, 0, 2),
                   FieldForm::Iban);
    m_header.reset(
        new Header{grid, issuer, customer, number, Header::cellsOf(static_cast<QGridLayout*>(number->layout()))});
}

void DocumentEditor::arrangeHeader()
{
    const bool lined = !ShowsWholeAcross(this, m_sideBySide);
    if (lined == m_header->lined) return;
    m_header->arrange(lined);
    fitPanelToCard();
}

void DocumentEditor::buildRows()
{
    // The page's own margins stand inside the section's frame.
    QFrame* section = thinSection(addSection(), 0);
    auto* area = new QWidget(section);
    static_cast<QGridLayout*>(section->layout())->addWidget(area, 0, 0);
    const QIcon picker = GlyphIcon(InsidesOf(m_setup.kind).rowPicker);
    const auto stored = [](RowFamily family) { return RowFamilyOf(family).stem; };
    m_rows = std::make_unique<NumberedRows>(
        area,
        RowPagesConfig{
            DocumentRowCount,
            DocumentRowsPerPage,
            QStringLiteral("grpPage"),
            {
                {QStringLiteral("lblNum"), RowWidget::Number, QString(), 32, Qt::AlignRight | Qt::AlignVCenter},
                {QStringLiteral("txtQuant"), RowWidget::Edit, QStringLiteral("Quant."), statedWidth(RowFamily::Quant),
                 Qt::AlignCenter,
                 stored(RowFamily::Quant)},
                {QStringLiteral("txtCodice"), RowWidget::Edit, QStringLiteral("Codice articolo:"), 142,
                 Qt::AlignLeft, stored(RowFamily::Codice)},
                {QStringLiteral("txtDesc"), RowWidget::Edit, QStringLiteral("Descrizione:"),
                 InsidesOf(m_setup.kind).descriptionWidth, Qt::AlignLeft,
                 stored(RowFamily::Desc)},
                {QStringLiteral("txtPrezzo"), RowWidget::Edit, QStringLiteral("Prezzo:"), statedWidth(RowFamily::Prezzo),
                 Qt::AlignRight,
                 stored(RowFamily::Prezzo)},
                {QStringLiteral("txtPercSconto"), RowWidget::Edit, QStringLiteral("% Sc."),
                 statedWidth(RowFamily::PercSconto), Qt::AlignCenter, stored(RowFamily::PercSconto)},
                NumberedColumn{Importo, RowWidget::Label, QStringLiteral("Importo tot."), 120,
                               Qt::AlignRight | Qt::AlignVCenter, stored(RowFamily::Importo)}
                    .whole(QString(RowFamilyOf(RowFamily::Importo).capacity, u'9')),
                {QStringLiteral("chkEs"), RowWidget::CheckBox, QStringLiteral("Es."), 30, Qt::AlignCenter,
                 stored(RowFamily::Es), QStringLiteral("Contrassegna come articolo esente da IVA.")},
                {QStringLiteral("impMag"), RowWidget::PictureButton, QString(), RowPicker, Qt::AlignCenter,
                 QString(), QStringLiteral("Importa i dati dell'articolo dal magazzino."), picker},
            },
            true,
            RowPitch});
    fitRowEdits();
    // The row's quantity goes with it, to be unloaded from the article's stock.
    m_quantity = m_rows->columnOf(QStringLiteral("txtQuant"));
    m_rows->bind<QToolButton>(QStringLiteral("impMag"), &QToolButton::clicked, [this](int row) {
        ShowDocumentArticlePicker(this, m_setup.kind, row, m_rows->text(m_quantity, row));
    });

    // The heading bar of each page: the back arrow, the title strip and the forward arrow; the
    // first page has nothing before it, the last nothing after.
    for (int page = 1; page <= m_rows->pageCount(); ++page) {
        const QString letter = PageLetters.mid(page - 1, 1);
        QFrame* pagePanel = m_rows->page(page);
        // A plain arrow and a button take the same room, so the strip has the same width on every
        // page; the arrow with no page to turn to is a grey picture that does nothing.
        const QSize arrowSize(RowArrowWidth, HeadingBarHeight);
        const auto arrow = [&](const QString& stem, PageTurn way, int target) -> QWidget* {
            const QString name = stem + QLatin1Char('_') + letter;
            if (target < 1 || target > m_rows->pageCount())
                return NewDrawnPicture(pagePanel, name, arrowSize,
                                       [way](QSize size) { return PageArrowPicture(way, false, size); });
            auto* button = new QToolButton(pagePanel);
            button->setObjectName(name);
            button->setIcon(PageArrowIcon(way));
            button->setIconSize(arrowSize - QSize(2, 2));
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(arrowSize);
            connect(button, &QToolButton::clicked, this, [this, target] { showRowPage(target); });
            return button;
        };
        auto* bar = new QHBoxLayout;
        bar->setSpacing(4);
        QWidget* back = arrow(QStringLiteral("imgIndietro"), PageTurn::Back, page - 1);
        QWidget* forward = arrow(QStringLiteral("imgAvanti"), PageTurn::Forward, page + 1);
        bar->addWidget(back);
        bar->addWidget(newTitleStrip(pagePanel, QStringLiteral("titProdotti_") + letter), 1);
        bar->addWidget(forward);
        auto* grid = static_cast<QGridLayout*>(pagePanel->layout());
        grid->addLayout(bar, 0, 0, 1, static_cast<int>(m_rows->config().columns.size()));
        // Close lines: the heading bar costs no height of the screen.
        grid->setContentsMargins(4, 2, 4, 2);
        pagePanel->setFixedHeight(RowPageHeight);
    }
}

void DocumentEditor::fitRowEdits()
{
    QStringList families;
    for (const RowFamilyInfo& family : DocumentRowFamilies())
        if (!family.flag && family.family != RowFamily::Importo) families << QStringLiteral("txt") + family.stem;
    ApplyFieldFonts(this, {{families, VerdanaFont(12, true)}});
    // The row amount is as high as the edits beside it, on its row's line.
    QStringList level = families;
    level << Importo;
    for (const QString& stem : level)
        for (QWidget* edit : m_rows->column(stem))
            edit->setFixedHeight(RowEditHeight);
    for (const RowEditWidth& stated : RowEditWidths) {
        const RowFamilyInfo& family = RowFamilyOf(stated.family);
        for (QWidget* widget : m_rows->column(QStringLiteral("txt") + family.stem)) {
            auto* edit = static_cast<QLineEdit*>(widget);
            // As many nines as the field holds: the widest number it can store.
            edit->setMaximumWidth(QWIDGETSIZE_MAX);
            FitWidestValue(edit, QString(family.capacity, u'9'));
            edit->setFixedWidth(std::max(stated.width, edit->minimumWidth()));
        }
    }
}

void DocumentEditor::buildTotals()
{
    QFrame* section = thinSection(addSection());
    auto* grid = static_cast<QGridLayout*>(section->layout());
    // The pieces are made in the order of the tab chain and stand in the kind's order.
    const QStringList& line = InsidesOf(m_setup.kind).totalsLine;
    const auto column = [&line](const QString& name) {
        int at = 0;
        for (const QString& piece : line) {
            if (piece == name) return at;
            at += piece == PercIva ? 2 : 1;
        }
        throw std::logic_error("the totals line has no place for " + name.toStdString());
    };
    QLineEdit* rate = addLineEdit(section, PercIva, QStringLiteral("IVA:"), 0, column(PercIva));
    rate->setAlignment(Qt::AlignCenter);
    rate->setFixedWidth(90);
    grid->addWidget(new QLabel(QStringLiteral("%"), section), 1, column(PercIva) + 1);
    const std::pair<QString, QString> totals[] = {
        {QStringLiteral("txtTotImponibile"), QStringLiteral("Tot. imponibile:")},
        {QStringLiteral("txtTotImposta"), QStringLiteral("Tot. imposta:")},
        {QStringLiteral("txtTotIva"), QStringLiteral("Tot. IVA inclusa:")},
        {QStringLiteral("txtTotEsente"), QStringLiteral("Tot. esente:")},
    };
    const RecordLayout& layout = kind().layout();
    const auto amount = [&](const QString& name, const QString& caption) {
        grid->addWidget(new QLabel(caption, section), 0, column(name));
        const int capacity = layout.field(layout.indexOf(name.mid(3))).capacity; // txtTotIva: TotIva
        grid->addWidget(newAmount(section, name, QString(capacity, u'9')), 1, column(name));
    };
    for (const auto& [name, caption] : totals)
        amount(name, caption);
    const QString calculate = QStringLiteral("cmdCalcola");
    addButton(section,
              {calculate, QStringLiteral("Calcola"), hintOf(m_setup.hints, calculate), [this] { cmdCalcolaClick(); },
               true},
              0, column(calculate));
    amount(QStringLiteral("txtTotFattura"), m_setup.totalCaption);

    // The bottom line: the status strip, then the notes and the flag.
    QFrame* foot = addStatusLinePart();
    static_cast<QGridLayout*>(foot->layout())->addWidget(new QLabel(QStringLiteral("NOTE:"), foot), 1, 0);
    SetFieldCaption(addLineEdit(foot, QStringLiteral("txtNote"), QString(), 0, 1), QStringLiteral("Note"));
    addCheckBox(foot, QStringLiteral("chkSaldata"), m_setup.flagCaption,
                hintOf(m_setup.hints, QStringLiteral("chkSaldata")), 0, 2);
    static_cast<QGridLayout*>(foot->layout())->setColumnStretch(1, 1);
}

CardEditorConfig DocumentEditor::editorConfig()
{
    CardEditorConfig config;
    const RecordLayout& layout = kind().layout();
    config.layout = &layout;
    for (int field = 0; field < layout.fieldCount(); ++field)
        config.fields.push_back(
            {DocumentComponent(layout, field, kind().transport()), layout.field(field).name});
    const QString needed = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
    // A record is loaded and stored as a document: the same mapping the tools and the import use.
    config.mapping = CardRecordMapping{
        [this](const Record& record) { showDocument(DocumentModel(m_setup.kind, record)); },
        [this](Record& record) { documentShown().store(record); },
    };
    config.required = {
        {Cliente, needed + QStringLiteral("il nome o la ragione sociale del cliente.")},
        {QStringLiteral("txtNumFatt"), needed + QStringLiteral("il numero del ") + m_setup.noun + u'.'},
        {QStringLiteral("txtData"), needed + QStringLiteral("la data del ") + m_setup.noun + u'.'},
    };

    // Enter goes round the header; it never leads into the rows.
    const auto row = [](const char* name, KeyFilterKind kind, const char* next, Tidy typing = Tidy::None,
                        Tidy leaving = Tidy::None) {
        return InputRow(QString::fromLatin1(name), kind, QString::fromLatin1(next), typing, leaving);
    };
    const auto None = KeyFilterKind::None;
    config.input = {
        row("txtDitta", None, "txtViaDitta"),
        row("txtViaDitta", None, "txtCapDitta"),
        row("txtCapDitta", None, "txtCittaDitta"),
        row("txtCittaDitta", None, "txtProvDitta"),
        row("txtProvDitta", None, "txtIvaDitta", Tidy::TrimUpper),
        row("txtIvaDitta", KeyFilterKind::Digit, "txtCodFiscDitta"),
        row("txtCodFiscDitta", None, "txtLibero01", Tidy::TrimUpper),
        row("txtLibero01", None, "txtLibero02"),
        row("txtLibero02", None, "txtCliente"),
        row("txtCliente", None, "txtViaCliente"),
        row("txtViaCliente", None, "txtCapCliente"),
        row("txtCapCliente", None, "txtCittaCliente"),
        row("txtCittaCliente", None, "txtProvCliente"),
        row("txtProvCliente", None, "txtIvaCliente", Tidy::TrimUpper, Tidy::TrimUpper),
        row("txtIvaCliente", KeyFilterKind::Digit, "txtCodFiscCliente"),
        row("txtCodFiscCliente", None, "txtRiferimenti", Tidy::TrimUpper),
        row("txtRiferimenti", None, "txtNumFatt"),
        m_setup.numberInput,
        m_setup.dateInput,
        row("txtPagamento", None, "txtBanca"),
        row("txtBanca", None, "txtIban"),
        row("txtIban", None, "txtNote", Tidy::TrimUpper),
        row("txtNote", None, "txtDitta"),
    };
    for (int r = 1; r <= DocumentRowCount; ++r) {
        config.input.emplace_back(NumberedName(QStringLiteral("txtCodice"), r), None,
                                  NumberedName(QStringLiteral("txtDesc"), r));
        config.input.emplace_back(NumberedName(QStringLiteral("txtDesc"), r), KeyFilterKind::RowText,
                                  NumberedName(QStringLiteral("txtPrezzo"), r));
    }
    config.firstField = Cliente;
    config.reveal = [this](const QString& name) { revealComponent(name); };
    // A computed amount takes no typing: its refusal goes to the row's price or quantity.
    config.focusInstead = [this](const QString& shown) {
        const QString field = shown.mid(3); // "txtImporto07", "txtTotFattura"
        const int index = kind().layout().indexOf(field);
        if (index < 0) return QString();
        const int capacity = kind().layout().field(index).capacity;
        return RefusedAmountSource(
            documentShown(), field,
            [capacity](const QString& amount) { return FitNumberText(amount, capacity, true).has_value(); },
            ConfiguredVatRates());
    };
    for (const IssuerSetting& setting : IssuerSettings())
        config.keptByBlank << setting.component;
    config.hints = m_rows->hints();
    for (const ControlHint& hint : m_setup.hints)
        config.hints.push_back(hint);
    config.background << QStringLiteral("panDitta") << QStringLiteral("panCliente")
                      << QStringLiteral("panNumFattura");
    for (int page = 1; page <= m_rows->pageCount(); ++page) {
        config.background << m_rows->page(page)->objectName()
                          << QStringLiteral("titProdotti_") + PageLetters.mid(page - 1, 1);
        if (page > 1)
            config.hints.push_back({QStringLiteral("imgIndietro_") + PageLetters.mid(page - 1, 1),
                                    QStringLiteral("Visualizza i cinque articoli precedenti.")});
        if (page < m_rows->pageCount())
            config.hints.push_back({QStringLiteral("imgAvanti_") + PageLetters.mid(page - 1, 1),
                                    QStringLiteral("Visualizza i prossimi cinque articoli.")});
    }
    // A row is one line of goods; the amounts and totals are computed again by Save.
    config.rows = m_rows->recordRows();
    config.computed = DocumentTotalFields();
    // The transport texts are named as the transport dialog shows them.
    for (const TransportField& field : kind().transport()) {
        QString caption = field.caption;
        if (caption.endsWith(u':')) caption.chop(1);
        config.fieldNames.emplace_back(field.field, caption);
    }
    config.parts = {{QStringLiteral("panDitta"), QStringLiteral("della ditta emittente")},
                    {QStringLiteral("panCliente"), QStringLiteral("del cliente")}};
    // A year file holds one year: its numbers are unique in the whole file.
    config.uniqueNumber =
        UniqueNumber{QStringLiteral("NumFatt"),
                     {},
                     {kind().editorToken, NumberingFilePath, m_setup.numberingSection, FirstNumberKey},
                     NextDocumentNumber};
    config.archiveFailureBox = Platform::Box::Error;
    config.archiveFailureBoxes = {{CardAction::Save, Platform::Box::Warning},
                                  {CardAction::First, Platform::Box::Warning}};
    return config;
}

QStringList DocumentEditor::tabChain(const InputTable& input) const
{
    // The header panels follow their Enter ring as far as the IBAN; the customer's panel ends with
    // its transport button.
    QStringList chain;
    for (const InputRow& row : input) {
        chain << row.component;
        if (row.component == u"txtRiferimenti") chain << m_setup.transportCommand.name;
        if (row.component == u"txtIban") break;
    }
    // A row goes from its quantity to its exemption box; on the first page the boxes of the last
    // two rows come after the last discount.
    const auto page = [&](int number) {
        QStringList lateBoxes;
        for (int row = (number - 1) * DocumentRowsPerPage + 1; row <= number * DocumentRowsPerPage; ++row) {
            for (const char* stem : {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto"})
                chain << NumberedName(QString::fromLatin1(stem), row);
            const QString box = NumberedName(QStringLiteral("chkEs"), row);
            (number == 1 && row > DocumentRowsPerPage - 2 ? lateBoxes : chain) << box;
        }
        chain << lateBoxes;
    };
    for (int shown : InsidesOf(m_setup.kind).pagesBeforeTotals)
        page(shown);
    chain << PercIva << QStringLiteral("cmdCalcola") << QStringLiteral("txtNote") << QStringLiteral("chkSaldata");
    for (int shown : InsidesOf(m_setup.kind).pagesAfterFoot)
        page(shown);
    return chain;
}

void DocumentEditor::installNumberFields()
{
    // A change of a number field's text empties the amounts computed from it until the next
    // calculation; a key that changes nothing leaves them.
    const auto install = [this](QWidget* edit, const QString& field, const DecimalRule& rule, QWidget* next) {
        QList<QWidget*> stale;
        for (const QString& amount : StaleAmounts(field))
            stale << find(DocumentComponent(kind().layout(), kind().layout().indexOf(amount), kind().transport()));
        DecimalField::install(edit, rule).enterTarget(next).makesStale(stale);
    };
    const int code = m_rows->columnOf(QStringLiteral("txtCodice"));
    const int price = m_rows->columnOf(QStringLiteral("txtPrezzo"));
    const int discount = m_rows->columnOf(QStringLiteral("txtPercSconto"));
    const int exempt = m_rows->columnOf(QStringLiteral("chkEs"));
    for (int r = 1; r <= DocumentRowCount; ++r) {
        install(m_rows->widget(m_quantity, r), RowField(RowFamily::Quant, r), m_setup.rules.quantity,
                m_rows->widget(code, r));
        install(m_rows->widget(price, r), RowField(RowFamily::Prezzo, r), m_setup.rules.price,
                m_rows->widget(discount, r));
        install(m_rows->widget(discount, r), RowField(RowFamily::PercSconto, r), m_setup.rules.quantity,
                m_rows->widget(exempt, r));
    }
    install(find(PercIva), QStringLiteral("PercIva"), m_setup.rules.quantity, find(QStringLiteral("txtNote")));
}

void DocumentEditor::blankDocument()
{
    m_rows->showPage(1);
    // The lists lose their choice; the issuer's province keeps its text.
    for (QComboBox* combo : m_provinces) {
        const QString text = combo->currentText();
        const ProgramWriteScope keepingText(ProgramWrite::Tidied);
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
}

void DocumentEditor::showRowPage(int page)
{
    m_rows->showPage(page);
    m_rows->widget(m_quantity, m_rows->firstRowOf(page))->setFocus(Qt::OtherFocusReason);
}

void DocumentEditor::revealComponent(const QString& name)
{
    const auto [stem, row] = m_rows->locate(find(name));
    if (row > 0) m_rows->showPage(m_rows->pageOfRow(row));
}

void DocumentEditor::focusComponent(const QString& name)
{
    revealComponent(name);
    FocusRefused(find(name));
}

bool DocumentEditor::cmdCalcolaClick()
{
    DocumentModel document = documentShown();
    const auto unreadable = CalculateDocument(document);
    showDocument(document, true);
    if (!unreadable) return true;
    ShowWarningBox(unreadable->warning());
    focusComponent(unreadable->component());
    return false;
}

std::optional<QString> DocumentEditor::checkBeforeWrite()
{
    if (!ParseDateText(EditText(m_date)).isValid()) {
        ShowWarningBox(QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\r"
                                      "Per poter salvare la scheda è necessario indicare una data valida nel "
                                      "formato gg/mm/anno."));
        FocusRefused(m_date);
        return QString();
    }
    return std::nullopt;
}

void DocumentEditor::cmdNuovoClick()
{
    editor().commitFocusedField();
    const auto proposed = ProposeNumber(editor());
    if (!proposed) return; // the document on screen stays
    CardWindow::cmdNuovoClick();
    m_start->setText(proposed->first);
    // The number and date proposed are typed over: "15" over "8" is 15.
    ProposeStartingValue(m_number, proposed->number);
    editor().setProposedNumber(proposed->number);
    ProposeStartingValue(m_date, DateToText(platform().today()));
    m_customer->setFocus(Qt::OtherFocusReason);
}

void DocumentEditor::cmdNumerazioneClick()
{
    TfrmNumerazione::ShowFor(this, kind().editorToken, m_setup.numberingCaption);
}

void DocumentEditor::cmdGuidaClick()
{
    ShowHelp(this, m_setup.helpTitle, m_setup.helpParagraphs);
}

void DocumentEditor::btnCancDittaClick()
{
    // The user empties the issuer: written back at close like any change of theirs.
    for (QWidget* field : m_issuerBlock) {
        SetEditText(field, QString());
        UserEdits::noteEdited(field);
    }
    m_issuerBlock.front()->setFocus(Qt::OtherFocusReason);
}

void DocumentEditor::impOggiClick()
{
    SetEditText(m_date, DateToText(platform().today()));
}

void DocumentEditor::impClienteClick()
{
    ShowCustomerSearch(this, kind().editorToken);
}

void DocumentEditor::readIssuerSettings()
{
    QStringList values;
    try {
        values = ReadIssuerSettings();
    } catch (const IniError&) {
        // The fields are filled now, before the user can type; the warning waits until the
        // editor is on screen, so that it comes over it.
        platform().afterShown(*this, [] {
            ShowErrorBox(UnreadableSettingsText(NumberingFileName,
                                                QStringLiteral("I dati della Ditta emittente restano vuoti.")));
        });
    }
    for (size_t i = 0; i < m_issuerSettings.size(); ++i)
        ShowText(m_issuerSettings[i], values.value(static_cast<qsizetype>(i)));
    m_issuerEdits->settingsShown();
}

QStringList DocumentEditor::shownIssuer() const
{
    QStringList values;
    for (QWidget* setting : m_issuerSettings)
        values << EditText(setting);
    return values;
}

bool DocumentEditor::writeIssuerSettings()
{
    try {
        WriteIssuerSettings(shownIssuer(), m_issuerEdits->edited());
        return true;
    } catch (const NotWindows1252& refused) {
        // Nothing of the file is written: a changed issuer would be read back next time.
        ShowErrorBox(NotWindows1252Text(refused.character()));
        return false;
    } catch (const IniValueRefused& refused) {
        // A line break from a damaged record would make keys of its own: none of the issuer is
        // written, nor a cut value.
        ShowErrorBox(RefusedSettingText(NumberingFileName, refused.key(),
                                        QStringLiteral("I dati della Ditta emittente non sono stati salvati.")));
        return false;
    } catch (const IniError& failure) {
        ShowErrorBox(WriteFailureText(
            QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente.\n\r\n\r"
                           "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                           "installazione del programma."),
            failure.kind(), InstallFolderText, SettingsFileText));
        return false;
    }
}

void DocumentEditor::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        readIssuerSettings();
        // Laid out for the screen it opens on, and again for another it is moved to.
        arrangeHeader();
        if (QWindow* handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, &DocumentEditor::arrangeHeader, Qt::UniqueConnection);
    }
    CardWindow::showEvent(event);
}

void DocumentEditor::closeEvent(QCloseEvent* event)
{
    // A failed write is told; the window closes all the same.
    writeIssuerSettings();
    CardWindow::closeEvent(event);
}
