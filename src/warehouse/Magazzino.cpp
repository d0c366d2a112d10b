/*
 * Builds and runs the article card from one table of edits, which supplies the fields, the
 * editor's settings, the input rules and the list of number edits. The constructor calls buildCard
 * and then setupInput, which needs the widgets and m_input made by the first. A calculation copies
 * the number edits into ArticleNumbers, passes them to a pricing function and shows the result, or
 * warns and focuses the field to correct; saving takes the same path through prepareSave.
 * m_stockTyped, shared by the input rules, the editor's callbacks and the stock dialog, records
 * whether the user typed the stock.
 */
#include "Magazzino.h"

#include "ArticleRecord.h"
#include "ArticleWebSearch.h"
#include "DatiPneumatici.h"
#include "ExpMagazzino.h"
#include "Giacenza.h"
#include "Sottoscorta.h"
#include "TrovaMagazzino.h"

#include <common/IniFile.h>
#include <common/TextHelpers.h>
#include <common/VatRates.h>
#include <registries/TrovaFornitori.h>
#include <shell/AllegaCartella.h>
#include <shell/Guida.h>
#include <ui/ComponentIndex.h>
#include <ui/DecimalField.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

namespace {

const QString CodeMissing =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo.");
const QString BrandMissing =
    QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il "
                   "campo relativo alla marca dell'articolo.");
// This text and the next two serve for numbers that cannot be read. A result too long gets
// tooLongText instead, which names the fields involved.
const QString PriceFault =
    QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e "
                   "l'aliquota IVA prima di premere il pulsante Calcola.");
const QString NetPriceFault =
    QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA "
                   "inclusa e l'aliquota IVA prima di premere il pulsante Scorpora.");
const QString ValueFault =
    QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il costo e la "
                   "giacenza prima di premere il pulsante Calcola valore.");

// How an edit of the card holds a number: an amount, a count of pieces or the VAT rate (picked
// from the configured rates).
enum class NumberKind
{
    // Marks a plain text edit: it gets no number rule and no blank value, and stays out of the
    // list the calculations read.
    None,
    Money,
    Count,
    Rate
};

// One edit of the article card: its place, caption and input (CardEdit), the number it holds
// (its kind and its member of ArticleNumbers) and, where it differs from the caption, the name a
// save warning gives it.
struct ArticleEdit
{
    CardEdit card;
    NumberKind number = NumberKind::None;
    // Null for text edits. It is followed only through m_numbers, which takes in just the edits
    // whose kind is not None, so a number edit must set it.
    QString ArticleNumbers::*value = nullptr;
    const char* warningName = nullptr;
};

// The edits in the order of the Enter chain, which is the tab order: sections article,
// supplier, stock, place.
const std::vector<ArticleEdit>& articleEdits()
{
    // Built on the first call and then kept, so the pointers editOf returns into it stay valid.
    static const std::vector<ArticleEdit> edits = [] {
        // Column 0 of every section holds its picture: the columns below count from 1.
        const auto text = [](const char* field, const char* caption, int section, int row, int column,
                             int span = 1) {
            // Example: "Marca" is given row 1, column 0 and lands in grid column 1, beside the
            // picture.
            return ArticleEdit{{field, caption, section, row, column + 1, span}};
        };
        const auto number = [](const char* field, const char* caption, int row, int column, NumberKind kind,
                               QString ArticleNumbers::*value, const char* warningName = nullptr) {
            // Number edits are all in section 2, stock and prices, so the section is not a
            // parameter.
            CardEdit card{field, caption, 2, row, column + 1};
            card.filter = kind == NumberKind::Money   ? KeyFilterKind::Decimal
                          : kind == NumberKind::Count ? KeyFilterKind::Digit
                                                      : KeyFilterKind::ClearOnly;
            // The rate is the one number held in a combo box. Code that treats number edits as
            // QLineEdit has to leave it out.
            if (kind == NumberKind::Rate) card.kind = CardEdit::Kind::Combo;
            return ArticleEdit{card, kind, value, warningName};
        };
        return std::vector<ArticleEdit>{
            text("Codice", "Codice articolo:", 0, 0, 0),
            text("Tipologia", "Tipologia:", 0, 0, 1),
            text("Marca", "Marca:", 0, 1, 0),
            text("Modello", "Modello:", 0, 1, 1),
            text("Descrizione", "Descrizione:", 0, 2, 0),
            text("Accessori", "Accessori:", 0, 2, 1),
            text("Fornitore", "Fornitore:", 1, 0, 0),
            text("Recapiti", "Recapito preferenziale:", 1, 0, 1),
            text("Data", "Data di acquisto:", 1, 1, 0),
            text("Documento", "Estremi documento di acquisto:", 1, 1, 1),
            text("Ordine", "Modalità di ordine merce:", 1, 2, 0, 2),
            number("Giacenza", "Giacenza:", 0, 0, NumberKind::Count, &ArticleNumbers::giacenza),
            number("Sottoscorta", "Avviso sottoscorta n.", 0, 3, NumberKind::Count,
                   &ArticleNumbers::sottoscorta, "Avviso sottoscorta"),
            number("Costo", "Costo:", 1, 0, NumberKind::Money, &ArticleNumbers::costo),
            number("Valore", "Valore (costo x giacenza):", 1, 3, NumberKind::Money, &ArticleNumbers::valore),
            number("Prezzo", "Prezzo:", 2, 0, NumberKind::Money, &ArticleNumbers::prezzo),
            number("PercIva", "Perc. IVA:", 2, 3, NumberKind::Rate, &ArticleNumbers::percIva),
            number("Prezzo_con_Iva", "Prezzo con IVA:", 2, 5, NumberKind::Money,
                   &ArticleNumbers::prezzoConIva),
            text("Collocazione", "Collocazione in magazzino:", 3, 0, 0),
            text("Note", "Note:", 3, 1, 0),
        };
    }();
    return edits;
}

const ArticleEdit* editOf(const QString& field)
{
    for (const ArticleEdit& edit : articleEdits())
        if (edit.card.field == field) return &edit;
    // Null is an ordinary answer: it means the record field has no edit on the card, and
    // componentOf and hiddenComponents use it to tell the hidden values apart.
    return nullptr;
}

// The component of a record field: its edit, or a hidden value: "mem" + field for the four extra
// values, "lbl" + field for the attachments and the folder.
QString componentOf(const QString& field)
{
    // This name has to match the one CardEdit::component() gives: the editor is told its fields by
    // this function and its blank values by the other.
    if (editOf(field)) return QStringLiteral("txt") + field;
    const bool extra = field == u"Consumo" || field == u"Aderenza" || field == u"Rumore" || field == u"Onde";
    return (extra ? QStringLiteral("mem") : QStringLiteral("lbl")) + field;
}

QStringList hiddenComponents()
{
    // The list comes from the record layout, so a field added there without an edit gets a hidden
    // label, and its value has a place on the card.
    QStringList names;
    const RecordLayout& layout = ArticleLayout();
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (!editOf(layout.field(i).name)) names << componentOf(layout.field(i).name);
    // These three labels belong to no record field; they hold the configured VAT rates.
    for (int i = 1; i <= 3; ++i)
        names << NumberedName(QStringLiteral("memIva"), i);
    return names;
}

// The name a save warning gives a number field: its caption without the colon, unless the table
// says otherwise.
QString fieldCaption(const QString& field)
{
    const ArticleEdit* edit = editOf(field);
    if (!edit) return field;
    // "Costo:" becomes "Costo" by dropping the colon, but "Avviso sottoscorta n." would keep its
    // trailing "n.", so that entry brings its own name.
    if (edit->warningName) return QString::fromUtf8(edit->warningName);
    QString caption = edit->card.caption;
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
}

// A result too long names the typed field it comes from, where the user corrects it; `again`
// tells how to try again.
QString tooLongText(const FieldFault& fault, const QString& again)
{
    // The three texts go in with a single arg call, which replaces the markers at once; a percent
    // sign inside a caption is then not taken for a marker.
    return QStringLiteral("Attenzione: il valore calcolato per il campo \"%1\" è troppo lungo per essere "
                          "archiviato.\r\n\r\nCorreggere il campo \"%2\" %3.")
        .arg(fieldCaption(fault.field), fieldCaption(fault.source), again);
}

QString saveFaultText(const FieldFault& fault)
{
    // With a price whose total with VAT is too long, the message names the total as the result and
    // the typed value as the place to correct. An unreadable number has just the one field to
    // name.
    if (fault.fault == NumberFault::TooLong)
        return tooLongText(fault, QStringLiteral("e premere di nuovo Salva: la scheda non è stata salvata"));
    return QStringLiteral("Attenzione: il campo \"%1\" non contiene un numero valido.\r\n\r\nLa scheda non è "
                          "stata salvata: correggere i valori e premere di nuovo Salva.")
        .arg(fieldCaption(fault.field));
}

// The rows of the card print: title, component, text after the value.
struct PrintRow
{
    const char* title;
    const char* component;
    const char* suffix = "";
};
// The print follows this order, which is not that of the card: "Preavviso sottoscorta" comes after
// "Valore", for example. Components are looked up by name when printing, so a name must be one
// that buildCard creates. Attachments and the folder have no row.
const PrintRow PrintRows[] = {
    {"Codice articolo:", "txtCodice"},
    {"Tipologia:", "txtTipologia"},
    {"Marca:", "txtMarca"},
    {"Modello:", "txtModello"},
    {"Descrizione:", "txtDescrizione"},
    {"Accessori:", "txtAccessori"},
    {"Fornitore:", "txtFornitore"},
    {"Recapito preferenziale:", "txtRecapiti"},
    {"Data acquisto:", "txtData"},
    {"Documento acquisto:", "txtDocumento"},
    {"Modalità ordine merce:", "txtOrdine"},
    {"Giacenza:", "txtGiacenza"},
    {"Costo:", "txtCosto"},
    {"Valore (costo x giacenza):", "txtValore"},
    {"Preavviso sottoscorta:", "txtSottoscorta", " pezzi rimasti"},
    {"Prezzo:", "txtPrezzo"},
    {"Aliquota IVA:", "txtPercIva"},
    {"Prezzo con IVA:", "txtPrezzo_con_Iva"},
    {"Collocazione in magazzino:", "txtCollocazione"},
    {"Altezza:", "memConsumo"},
    {"Larghezza:", "memAderenza"},
    {"Lunghezza:", "memRumore"},
    {"Scadenza:", "memOnde"},
    {"Note:", "txtNote"},
};

} // namespace

TfrmMagazzino* frmMagazzino()
{
    // The card is found by its registered name. Callers test the result, as the stock dialog does,
    // since there may be no card.
    return Forms::get<TfrmMagazzino>(QStringLiteral("frmMagazzino"));
}

const CardLook& ArticleCardLook()
{
    // One look is built on first use and kept for the program's life, so the reference handed out
    // stays valid after the card that asked for it has gone.
    static const CardLook look{
        .window = {.fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)},
                             {{QStringLiteral("lblPosizione")}, VerdanaFont(12, true)}}},
        .commands = CommandPlace::Column,
        .decoration = Glyph::Box};
    return look;
}

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : CardWindow(QStringLiteral(" Brindel 3.0 - Magazzino Prodotti"), ArticleCardLook(), parent)
{
    // The order matters: setupInput hands m_input to the editor and installs rules on txtGiacenza
    // and txtPercIva, which buildCard assigns.
    buildCard();
    setupInput();
}

void TfrmMagazzino::buildCard()
{
    // The handler is a pointer to member, stored by value with `this` in the command's closure.
    // The closure is run long after buildCard has returned, so it must not hold references to
    // locals.
    const auto command = [this](const char* name, const char* caption, const QString& hint, auto handler,
                                std::optional<Glyph> picture = std::nullopt) {
        return CardCommand{QString::fromLatin1(name),
                           QString::fromUtf8(caption),
                           hint,
                           [this, handler] { (this->*handler)(); },
                           false,
                           picture};
    };
    // The buttons that compute from the card's numbers read them tidied.
    const auto calculation = [&](const char* name, const char* caption, const QString& hint,
                                 void (TfrmMagazzino::*handler)()) {
        // The plus and minus buttons use this as well, because the stock dialog starts from the
        // text in the stock edit, which has to be tidied by then.
        CardCommand result = command(name, caption, hint, handler);
        result.commitsField = true;
        return result;
    };
    const auto standard = [&](const char* name, const char* caption, auto handler) {
        // The hint is looked up by the button's name, so renaming a standard button also changes
        // which hint is asked for.
        return command(name, caption, StandardHint(QString::fromLatin1(name)), handler);
    };

    // The article, supplier and purchase, stock and prices, location and notes.
    std::vector<QFrame*> sections;
    // The order fixes the section numbers that articleEdits uses: 0 article, 1 supplier, 2 stock
    // and prices, 3 place and notes. Reordering the pictures would not move the fields with them.
    for (const Glyph glyph : {Glyph::Box, Glyph::Factory, Glyph::HandCoin, Glyph::Clipboard}) {
        sections.push_back(addSection());
        addSectionPicture(sections.back(), glyph);
    }
    CardFieldTable table;
    for (const ArticleEdit& edit : articleEdits())
        table.push_back(edit.card);
    // The result is kept in a member because the editor configuration, made later in setupInput,
    // needs it.
    m_input = addFields(sections, table);

    addButton(sections[0],
              command("btnPneumatici", "Altre informazioni",
                      "Registra ulteriori informazioni sul prodotto corrente.",
                      &TfrmMagazzino::btnPneumaticiClick),
              0, 3);
    addButton(sections[1],
              command("impFornitore", "…", "Importa i dati dall'archivio anagrafico dei fornitori.",
                      &TfrmMagazzino::impFornitoreClick),
              0, 3);
    QFrame* stock = sections[2];
    // Columns here already count the picture, unlike those in articleEdits. Giacenza is 0 there
    // and 1 in the grid, so plus and minus at 2 and 3 follow it, Sottoscorta lands on 4 and its
    // note on 5.
    addButton(stock,
              calculation("btnAggiungi", "+", "Aggiorna la giacenza aggiungendo una certa quantità.",
                          &TfrmMagazzino::btnAggiungiClick),
              0, 2);
    addButton(stock,
              calculation("btnSottrai", "-", "Aggiorna la giacenza sottraendo una certa quantità.",
                          &TfrmMagazzino::btnSottraiClick),
              0, 3);
    addNote(stock, QStringLiteral("pezzi rimasti."), 0, 5);
    addButton(stock,
              calculation(
                  "btnValore", "Calcola valore",
                  "Calcola il valore totale della merce in magazzino moltiplicando il costo per la giacenza.",
                  &TfrmMagazzino::btnValoreClick),
              1, 6);
    addNote(stock, QStringLiteral("%"), 2, 5);
    // The price row works the same way: the rate is in grid column 4, its percent sign in 5, the
    // price with VAT in 6, and Calcola and Scorpora in 7 and 8.
    addButton(
        stock,
        calculation("btnCalcola", "Calcola",
                    "Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata.",
                    &TfrmMagazzino::btnCalcolaClick),
        2, 7);
    addButton(
        stock,
        calculation(
            "btnScorpora", "Scorpora",
            "Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base all'aliquota "
            "IVA indicata.",
            &TfrmMagazzino::btnScorporaClick),
        2, 8);

    // The labels have to exist before the loop below, which looks three of them up by name. The
    // editor and the print reach the other hidden values by name too.
    addHiddenLabels(hiddenComponents());
    // Zero rates hold the place until the card is first shown, when readVatRates writes the
    // configured ones.
    for (int i = 1; i <= 3; ++i)
        SetEditText(RequireComponent(this, NumberedName("memIva", i)), "0,00");

    // Save is built directly as a CardCommand and leaves the members after the handler at that
    // type's own defaults, whereas the command helper sets them explicitly. Routing it through the
    // helper could change how it behaves.
    addCommands({
        standard("cmdNuovo", "Nuovo", &TfrmMagazzino::cmdNuovoClick),
        standard("cmdDuplica", "Duplica", &TfrmMagazzino::cmdDuplicaClick),
        standard("cmdFile", "Allega file", &TfrmMagazzino::cmdFileClick),
        CardCommand{"cmdSalva", "Salva", StandardHint("cmdSalva"), [this] { cmdSalvaClick(); }},
        standard("cmdTrova", "Trova", &TfrmMagazzino::cmdTrovaClick),
        standard("cmdStampa", "Stampa", &TfrmMagazzino::cmdStampaClick),
        standard("cmdPDF", "PDF", &TfrmMagazzino::cmdPDFClick),
        command("cmdWeb", "Cerca sul Web", WebSearchHint(), &TfrmMagazzino::cmdWebClick, Glyph::Web),
        command("cmdSottoscorta", "Sottoscorta", "Visualizza l'elenco dei materiali in esaurimento.",
                &TfrmMagazzino::cmdSottoscortaClick, Glyph::UnloadOut),
        standard("cmdEsporta", "Esporta archivio", &TfrmMagazzino::cmdEsportaClick),
        standard("cmdGuida", "Guida", &TfrmMagazzino::cmdGuidaClick),
        standard("cmdEsci", "Esci", &TfrmMagazzino::cmdEsciClick),
    });

    // The number edits, looked up once: amounts right, counts centred.
    txtGiacenza = component<QLineEdit>(QStringLiteral("txtGiacenza"));
    // Held as a combo box, because readVatRates fills its list and clears its edit text.
    txtPercIva = component<QComboBox>(QStringLiteral("txtPercIva"));
    for (const ArticleEdit& edit : articleEdits()) {
        if (edit.number == NumberKind::None) continue;
        QWidget* widget = component<QWidget>(edit.card.component());
        // Each entry ties a member of ArticleNumbers to its widget. numbers() and showNumbers()
        // walk this list in opposite directions, so a new number edit in the table takes part in
        // both without further code.
        m_numbers.push_back({edit.value, widget});
        // The lookup as QLineEdit holds for amounts and counts; the rate, being a combo box, is
        // aligned separately after the loop.
        if (edit.number == NumberKind::Money)
            component<QLineEdit>(edit.card.component())->setAlignment(Qt::AlignRight);
        if (edit.number == NumberKind::Count)
            component<QLineEdit>(edit.card.component())->setAlignment(Qt::AlignCenter);
    }
    // In Qt a combo box has a line edit only while it is editable, and lineEdit() is null
    // otherwise, so this relies on addFields having made the combo editable.
    txtPercIva->lineEdit()->setAlignment(Qt::AlignRight);
}

void TfrmMagazzino::setupInput()
{
    CardEditorConfig config;
    config.fileName = ArticleFileName;
    config.layout = &ArticleLayout();
    // Each field of the layout is tied to a component, visible or hidden. Values without an edit,
    // such as Consumo or Cartella, are therefore loaded and saved with the card like the others.
    for (int i = 0; i < ArticleLayout().fieldCount(); ++i) {
        const QString field = ArticleLayout().field(i).name;
        config.fields.push_back({componentOf(field), field});
    }
    // The article code is the one field the card insists on, with its own warning text.
    config.required = {{"txtCodice", CodeMissing}};
    config.input = m_input;
    config.firstField = "txtCodice";
    // A duplicate is a new article: it keeps the other values but starts without the original's
    // attachments and folder.
    config.clearedByDuplicate = AttachmentLabels() << "lblCartella"
                                                   << "lblCartellaDesc";
    for (const ArticleEdit& edit : articleEdits()) {
        // Amounts start at "0,00" and counts at "0", the same texts their input rules are given
        // below. The VAT rate has no entry here.
        if (edit.number == NumberKind::Money) config.blankValues.push_back({edit.card.component(), "0,00"});
        if (edit.number == NumberKind::Count) config.blankValues.push_back({edit.card.component(), "0"});
    }
    config.archiveFailureBox = Platform::Box::Warning;
    // Stock movements and documents change an article's stock and value in place: a stored
    // record that differs from the loaded one there alone is the card that was loaded, and its
    // stock is kept, never written back from the card. Save computes the price with VAT and the
    // stock's value (PrepareArticleForSave).
    config.staleMerge =
        StaleMerge{{"Giacenza", "Valore"},
                   {{"Prezzo_con_Iva", {"Prezzo", "PercIva"}}, {"Valore", {"Costo", "Giacenza"}}}};
    // The warehouse keeps one card per article code.
    config.keyField = "Codice";
    // The extra values are named as "Altre informazioni" shows them; the folder no window shows.
    for (const auto& [field, caption] : ArticleExtraCaptions())
        config.fieldNames.emplace_back(field, caption + QStringLiteral(" (Altre informazioni)"));
    // The folder fields have no caption on the card, so their readable names are given by hand.
    config.fieldNames.emplace_back("Cartella", QStringLiteral("Cartella allegata"));
    config.fieldNames.emplace_back("CartellaDesc", QStringLiteral("Descrizione della cartella allegata"));
    CardEditor& card = setupEditor(std::move(config));

    // The configuration has been moved into the editor by now, so the loop goes back to the table
    // and must not read config.
    for (const ArticleEdit& edit : articleEdits()) {
        if (edit.number == NumberKind::Money)
            DecimalField::install(this, edit.card.component(), DecimalRule::normalize(4, "0,00"));
        // The stock is left out because it gets the same rule just below, together with the
        // condition that the user typed it.
        if (edit.number == NumberKind::Count && edit.card.field != u"Giacenza")
            DecimalField::install(this, edit.card.component(), DecimalRule::whole("0"));
    }
    // The stock becomes a whole number only when the user typed it: a stock with decimals left
    // by a document or a stock movement stays as it is when the user merely passes through.
    const DecimalRule whole = DecimalRule::whole("0");
    // Example: a loaded stock of "12,50" is still "12,50" after tabbing through the field; once a
    // key changes it, leaving the field applies the whole-number rule.
    DecimalField::install(txtGiacenza, whole).onEdited([this] { m_stockTyped = true; });
    KeyFilter::of(txtGiacenza).setExitRule([this, whole](const QString& text) {
        return m_stockTyped ? whole.apply(text) : text;
    });
    KeyFilter::of(txtPercIva).setResetSelectionOnFocus(true);

    // A blanked or loaded card shows a stock nobody typed. Without these two resets, typing on one
    // card would make the next card's decimals be cut on a mere pass through the field.
    card.setAfterBlank([this] { m_stockTyped = false; });
    card.setAfterLoad([this](const Record&) { m_stockTyped = false; });
    // prepareSave answers with no value to let the save go on. An empty text stops it without a
    // further message, because the user has been told already.
    card.setBeforeSave([this] { return prepareSave(); });
}

void TfrmMagazzino::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reading the rates then would empty the combo and lose the rate of the card on
    // screen. The reading comes before the base class's handling, so the rates are in place by
    // then.
    if (!event->spontaneous()) readVatRates();
    CardWindow::showEvent(event);
}

void TfrmMagazzino::readVatRates()
{
    // The defaults come first and are replaced only if the reading succeeds; when it throws, the
    // assignment never happens and the defaults stay.
    QStringList rates = DefaultVatRates();
    try {
        rates = ReadVatRates();
    } catch (const IniError&) {
        // The rates are offered now; the warning waits until the card is on screen, so that it
        // comes over it.
        platform().afterShown(*this, [] { ShowErrorBox(UnreadableVatRatesText()); });
    }
    // Labels count from 1 and the list from 0, so rates[0] goes to memIva1. Only memIva1 to
    // memIva3 are created, so the list must hold no more than three rates.
    for (int i = 0; i < rates.size(); ++i)
        SetEditText(RequireComponent(this, NumberedName("memIva", i + 1)), rates[i]);
    txtPercIva->clear();
    txtPercIva->addItems(rates);
    // Adding items to an empty combo box makes Qt select the first. Undoing that and emptying the
    // text keeps a card from showing a rate nobody chose.
    txtPercIva->setCurrentIndex(-1);
    txtPercIva->setEditText(QString());
}

QString TfrmMagazzino::text(const QString& component) const
{
    // The component is looked up by name, visible or hidden, and its text is returned untrimmed;
    // callers that need it trimmed do so themselves.
    return EditText(RequireComponent(this, component));
}

ArticleNumbers TfrmMagazzino::numbers() const
{
    ArticleNumbers numbers;
    // The expression picks the member through the stored pointer: `.*` binds after `edit.value`.
    // Texts are copied as they stand, and whether they are numbers is decided by the pricing
    // function that receives them.
    for (const NumberEdit& edit : m_numbers)
        numbers.*edit.value = EditText(edit.widget);
    return numbers;
}

void TfrmMagazzino::showNumbers(const ArticleNumbers& numbers)
{
    // Only texts that differ are written. Setting a line edit's text moves its cursor to the end
    // and drops its undo history, which should not happen to fields the calculation left alone.
    for (const NumberEdit& edit : m_numbers)
        if (EditText(edit.widget) != numbers.*edit.value) SetEditText(edit.widget, numbers.*edit.value);
}

void TfrmMagazzino::focusField(const QString& field)
{
    // If no edit has that name nothing is focused, so a fault in a field without an edit still
    // gets its warning.
    if (QWidget* edit = FindComponent(this, QStringLiteral("txt") + field)) FocusRefused(edit);
}

void TfrmMagazzino::refuse(const FieldFault& fault, const QString& message)
{
    // The warning is shown first and the focus set after it, so the user comes back from the
    // message to the field to correct.
    ShowWarningBox(message);
    // A result too long is never corrected where it shows: the next calculation would write it
    // again. The user corrects the typed value it comes from.
    focusField(fault.fault == NumberFault::TooLong ? fault.source : fault.field);
}

std::optional<QString> TfrmMagazzino::prepareSave()
{
    // The numbers are checked again here even if no button was pressed, so a save does not depend
    // on the user having calculated first.
    const ArticleCalculation prepared = PrepareArticleForSave(numbers());
    if (!prepared.ok()) {
        refuse(*prepared.fault, saveFaultText(*prepared.fault));
        // This is an optional that holds an empty text, not an empty optional: returning nullopt
        // here would let the save go on with the refused numbers.
        return QString(); // told
    }
    // The computed values are put into the edits before the save continues. With cost 10,00 and
    // stock 3, the value shown becomes 30,00 even if it read something else before.
    showNumbers(prepared.numbers);
    return std::nullopt;
}

void TfrmMagazzino::calculate(const ArticleCalculation& result, const QString& unreadableText)
{
    // On success the results replace the texts; on failure no number edit is changed, so the
    // user's input stays to be corrected. The unreadable case uses the text of the button pressed,
    // since each needs different fields.
    if (result.ok()) return showNumbers(result.numbers);
    refuse(*result.fault, result.fault->fault == NumberFault::TooLong
                              ? tooLongText(*result.fault, QStringLiteral("e premere di nuovo il pulsante"))
                              : unreadableText);
}

void TfrmMagazzino::btnCalcolaClick()
{
    // Example: price 100,00 at rate 22 gives 122,00 with VAT.
    calculate(CalculatePriceWithVat(numbers()), PriceFault);
}

void TfrmMagazzino::btnScorporaClick()
{
    // The reverse of the calculation above: 122,00 with VAT at rate 22 gives a net price of
    // 100,00.
    calculate(CalculateNetPrice(numbers()), NetPriceFault);
}

void TfrmMagazzino::btnValoreClick()
{
    // Example: cost 10,00 and stock 3 give a value of 30,00.
    calculate(CalculateStockValue(numbers()), ValueFault);
}

void TfrmMagazzino::setGiacenza(const QString& text)
{
    txtGiacenza->setText(text);
    // A total from the stock dialog is not typed here. Clearing the mark keeps its decimals: 12,50
    // plus 1 stays 13,50 when the focus later leaves the field.
    m_stockTyped = false;
}

void TfrmMagazzino::openStockDialog(StockOperation operation)
{
    // An empty stock counts as 0. The zero is written on the card itself, so it remains there even
    // if the dialog is cancelled.
    if (TrimText(txtGiacenza->text()).isEmpty()) txtGiacenza->setText(QStringLiteral("0"));
    TfrmGiacenza dialog(this);
    // prepare must come before showModal, since it selects the operation and fills the edits. The
    // total does not come back through this function: the dialog passes it to setGiacenza before
    // closing.
    dialog.prepare(operation, TrimText(txtGiacenza->text()));
    dialog.showModal();
}

void TfrmMagazzino::btnAggiungiClick()
{
    openStockDialog(StockOperation::Add);
}

void TfrmMagazzino::btnSottraiClick()
{
    openStockDialog(StockOperation::Subtract);
}

void TfrmMagazzino::btnPneumaticiClick()
{
    TfrmDatiPneumatici dialog(this);
    // The values are given by position, so their order has to follow the members of
    // ArticleExtraValues: height, width, length, expiry. Two swapped entries would still compile.
    dialog.setValues({TrimText(text("memConsumo")), TrimText(text("memAderenza")),
                      TrimText(text("memRumore")), TrimText(text("memOnde"))});
    dialog.showModal();
}

void TfrmMagazzino::impFornitoreClick()
{
    ShowSupplierSearch(this, QStringLiteral("magazzino"));
}

void TfrmMagazzino::cmdFileClick()
{
    TfrmAllegaCartella::ShowFor(this, QStringLiteral("magazzino"));
}

void TfrmMagazzino::cmdTrovaClick()
{
    ShowArticleSearch(this);
}

void TfrmMagazzino::cmdSottoscortaClick()
{
    ShowMinimumStockList(this);
}

void TfrmMagazzino::cmdEsportaClick()
{
    ShowArticleExport(this);
}

void TfrmMagazzino::cmdGuidaClick()
{
    ShowHelp(this, QStringLiteral("App Magazzino Prodotti."), ArticleHelpParagraphs());
}

CardPrint TfrmMagazzino::cardPrint() const
{
    // Printing and the PDF share this function, so they carry the same rows. The values come from
    // the card's components, not from the archive, so changes not yet saved are included.
    CardPrint print{QStringLiteral("SCHEDA ARTICOLO"), {}, QStringLiteral("Articolo.pdf")};
    // Titles are decoded as UTF-8 because some hold accented letters, as in "Modalità". Component
    // names and suffixes are read as Latin-1, which suits them only while they stay plain ASCII.
    for (const PrintRow& row : PrintRows)
        print.rows.push_back(
            {QString::fromUtf8(row.title),
             TrimText(text(QString::fromLatin1(row.component))) + QString::fromLatin1(row.suffix)});
    return print;
}

void TfrmMagazzino::cmdStampaClick()
{
    PrintCard(cardPrint(), this);
}

void TfrmMagazzino::cmdPDFClick()
{
    SaveCardPdf(cardPrint());
}

void TfrmMagazzino::cmdWebClick()
{
    const QString marca = TrimText(text("txtMarca"));
    // The brand is required and the model is not: a search by brand alone goes ahead with whatever
    // txtModello holds, even nothing.
    if (marca.isEmpty()) {
        ShowWarningBox(BrandMissing);
        focusField(QStringLiteral("Marca"));
        return;
    }
    // The address goes to the browser as it is built, already encoded.
    const QUrl url = ArticleSearchUrl(marca, text("txtModello"));
    // The test on the left comes first, so an invalid address is never handed to the browser. An
    // address that cannot be built and a browser that does not open give the same warning.
    if (!url.isValid() || !platform().openExternal(url)) ShowWarningBox(WebSearchFailureText());
}

QStringList ArticleHelpParagraphs()
{
    // Each entry is one paragraph of the help window, and the adjacent literals inside an entry
    // join into one text. Button captions and limits, such as the three attachments, are written
    // out here, so a change to them on the card has to be repeated in these texts. The search
    // engine's name alone is taken from its constant.
    return {
        QStringLiteral(
            "L'archivio di magazzino gestisce i beni in possesso dell'attività. Le schede degli articoli "
            "rendono più veloce la compilazione di carichi, scarichi, preventivi, DDT e fatture XML grazie "
            "all'importazione dei dati degli articoli. È possibile catalogare articoli di qualsiasi tipo e "
            "visualizzare l'elenco dei prodotti in esaurimento."),
        QStringLiteral(
            "Per inserire una scheda premere Nuovo, compilare i campi e premere Salva: il codice articolo "
            "è obbligatorio. Per modificare una scheda richiamarla con la ricerca o con le frecce "
            "(precedente, successiva, prima, ultima), apportare le modifiche e premere Salva."),
        QStringLiteral(
            "Il pulsante Duplica serve per un prodotto o un servizio che ha molto in comune con una scheda "
            "già in archivio: visualizzare quella scheda, premere Duplica, inserire i nuovi dati e premere "
            "Salva."),
        QStringLiteral(
            "Ogni scheda descrive un bene: codice, tipologia, marca e modello, descrizione, accessori, "
            "collocazione in magazzino, fornitore con i recapiti, data e documento di acquisto. Il pulsante "
            "Altre informazioni apre una finestra per altezza, larghezza, lunghezza ed eventuale data di "
            "scadenza."),
        QStringLiteral(
            "I dati del fornitore (ragione sociale, recapito preferenziale, modalità di ordine) possono "
            "essere importati dall'archivio dei fornitori con il pulsante alla destra del campo Recapito "
            "preferenziale."),
        QStringLiteral(
            "La giacenza è la quantità in magazzino e si aggiorna in ogni momento con i pulsanti più e "
            "meno. Le finestre dei carichi e degli scarichi (Importa dati) la aggiornano tenendo traccia di "
            "ogni fornitura o vendita, e così fanno preventivi, DDT e fatture XML durante la compilazione."),
        QStringLiteral(
            "Calcola ricava il prezzo IVA inclusa dal prezzo netto e dall'aliquota; Calcola valore ricava il "
            "valore della merce moltiplicando il costo per la giacenza; Scorpora ricava il prezzo netto dal "
            "prezzo lordo e dall'aliquota."),
        QStringLiteral(
            "L'avviso sottoscorta segnala quando la giacenza di un articolo scende sotto la quantità minima "
            "indicata; il pulsante Sottoscorta elenca tutti i prodotti in esaurimento."),
        QStringLiteral(
            "La tipologia colloca l'articolo in una categoria: lo stesso valore va indicato in ogni scheda "
            "che appartiene a uno stesso inventario."),
        QStringLiteral(
            "Il campo Note registra ogni altra informazione utile a ritrovare l'articolo con la ricerca "
            "(per esempio: riservato a un cliente, difettoso, sostituibile con un articolo simile)."),
        QStringLiteral(
            "Le ricerche funzionano con chiavi parziali (una o più parole consecutive contenute in un "
            "campo) su uno o più campi insieme, per esempio tutti i beni acquistati da un fornitore; i "
            "risultati si possono stampare."),
        QStringLiteral("Cerca sul Web apre il motore di ricerca ") + WebSearchEngine::Name +
            QStringLiteral(
                " sulle informazioni relative all'articolo visualizzato, filtrate in base alla marca e al "
                "modello indicati."),
        QStringLiteral(
            "A ogni scheda articolo si possono allegare fino a tre file, per esempio documenti relativi al "
            "prodotto."),
        QStringLiteral(
            "Ogni scheda si può stampare o salvare in formato PDF, ed Esporta archivio esporta tutte le "
            "schede in un foglio di calcolo."),
    };
}
