/*
 * Builds and drives the card on which one stock movement, a load or an unload, is entered; the
 * texts, labels and file extension that differ between the two come from m_kind. The constructor
 * first lays out sections, edits and commands, then describes them to the card editor as a
 * configuration: field bindings, required fields, Enter order and number rules. Widgets are found
 * again by object name, so the names tie layout, look and configuration together. The total is
 * worked out by btnCalcolaClick, both from its button and before the editor's checks. The other
 * handlers open a separate window for this card.
 */
#include "MovementCard.h"

#include "MovementExport.h"
#include "MovementLists.h"
#include "MovementPicker.h"
#include "MovementPrint.h"

#include <common/DateText.h>
#include <common/TextHelpers.h>
#include <common/YearFile.h>
#include <registries/TrovaClienti.h>
#include <shell/AllegaCartella.h>
#include <shell/Calendario.h>
#include <shell/Guida.h>
#include <ui/ComponentIndex.h>
#include <ui/DecimalField.h>
#include <ui/EditText.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/Platform.h>
#include <ui/YearField.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString DateHint = QStringLiteral(
    "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.");

// The Enter chain: the date fields open their picker instead of passing the focus on, and the
// notes lead back to the counterparty.
const QStringList FreeChain{"txtFornitore", "txtRecapiti", "txtData",        "txtCodice",
                            "txtTipologia", "txtMarca",    "txtDescrizione", "txtCostoUni",
                            "txtQuant",     "txtCostoTot", "txtNote"};

// `what` is a noun phrase with its article and no full stop: "il codice articolo" gives "... è
// necessario indicare il codice articolo."
QString required(const QString& what)
{
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + what + u'.';
}

// The width of the article box's edits; the description's is twice as wide.
constexpr int ArticleEditWidth = 300;

// A euro sign right after an edit (loads only): the edit and its sign share the edit's cell.
void addEuro(QLineEdit* edit)
{
    // The edit must already sit in a grid layout, since the cast is unchecked. Its cell is read
    // before removeWidget, after which the grid no longer knows it. Removal does not delete the
    // edit: it stays a child of the frame and moves into the new cell, which the grid then owns.
    auto* grid = static_cast<QGridLayout*>(edit->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(edit);
    auto* cell = new QHBoxLayout;
    cell->setSpacing(4);
    cell->addWidget(edit);
    cell->addWidget(new QLabel(QStringLiteral("€"), edit->parentWidget()));
    grid->addLayout(cell, row, column, rowSpan, columnSpan);
}

} // namespace

MovementCard* MovementEditor(MovementKind kind)
{
    return Forms::get<MovementCard>(MovementKindOf(kind).editorForm);
}

// Gives an empty path when there is no editor card of that kind, so callers have to expect one.
// Otherwise the path is read from the card's file label, not worked out again from the year.
QString MovementArchivePath(MovementKind kind)
{
    const MovementCard* card = MovementEditor(kind);
    return card ? TrimText(card->lblFile()->text()) : QString();
}

const CardLook& MovementCardLook()
{
    // Built at the first call and shared by the load and the unload card, so nothing that depends
    // on the kind belongs in it. The strings are object names: renaming an edit or a command in
    // buildCard means renaming it here as well.
    static const CardLook look{
        .window = {.backdrop = Backdrops::BlueToWhite,
                   .panel = QStringLiteral("panContainer"),
                   .panelSize = {994, 692},
                   .fonts = {{{"txtNumDoc", "txtDataDoc", "txtFornitore", "txtRecapiti", "txtData",
                               "txtCodice", "txtTipologia", "txtMarca", "txtDescrizione", "txtCostoUni",
                               "txtQuant", "txtCostoTot", "txtNote"},
                              VerdanaFont(12, true)},
                             {{QStringLiteral("panInfo")}, TahomaFont(12)},
                             {{QStringLiteral("lblPosizione")}, VerdanaFont(12, true)}}},
        .commands = CommandPlace::Bar,
        .groups = {{{}, {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova"}},
                   {{}, {"cmdFile"}},
                   {{}, {"cmdStampa"}},
                   {{}, {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo"}},
                   {{}, {"cmdEsporta", "cmdListino"}},
                   {{}, {"cmdGuida", "cmdEsci"}}},
        .wordButtons = {"cmdFile", "cmdStampa"},
        .statusStrip = StripFill::DarkBlue,
        .sectionGround = PlainGround};
    return look;
}

// The title calls MovementKindOf again instead of using m_kind, because the base class is
// constructed before the members and m_kind does not exist yet at that point.
MovementCard::MovementCard(MovementKind kind, QWidget* parent)
    : CardWindow(QStringLiteral(" Brindel 3.0 - Operazioni di ") + MovementKindOf(kind).word,
                 MovementCardLook(), parent),
      m_kind(MovementKindOf(kind))
{
    // The order matters: setupInput reads the path from m_file and looks up the edits by name, and
    // buildCard creates them all.
    buildCard();
    setupInput();
}

// Callers use the result without a null test, so the name must be that of an edit already added by
// buildCard.
QLineEdit* MovementCard::edit(const QString& name) const
{
    return FindComponent<QLineEdit>(this, name);
}

void MovementCard::buildCard()
{
    const bool unload = m_kind.kind == MovementKind::Unload;
    // Wraps a member function of the card as a command. The lambda ignores what the handler
    // returns, which is why btnCalcolaClick can serve as one although it gives a bool.
    const auto command = [this](const char* name, const QString& caption, const QString& hint, auto handler,
                                bool commits = false, std::optional<Glyph> picture = std::nullopt) {
        return CardCommand{QString::fromLatin1(name),
                           caption,
                           hint,
                           [this, handler] { (this->*handler)(); },
                           commits,
                           picture};
    };
    // For commands whose hint is the standard one for their name; those with a hint of their own
    // go through `command` directly.
    const auto standard = [&](const char* name, const char* caption, auto handler) {
        return command(name, QString::fromUtf8(caption), StandardHint(QString::fromLatin1(name)), handler);
    };

    QFrame* document = addSection();
    addLineEdit(document, "txtNumDoc", "Documento n.", 0, 0)->setAlignment(Qt::AlignCenter);
    addLineEdit(document, "txtDataDoc", "Data emissione:", 0, 1)->setAlignment(Qt::AlignCenter);

    QFrame* party = addSection();
    addLineEdit(party, "txtFornitore", m_kind.counterpartyLabel, 0, 0);
    addLineEdit(party, "txtRecapiti", m_kind.contactLabel, 0, 1);
    // Only an unload has a customer as its counterparty, so a load gets no import button here.
    if (unload)
        addButton(party,
                  command("impCliente", QStringLiteral("Importa cliente"),
                          QStringLiteral("Importa i dati dall'archivio anagrafico dei clienti."),
                          &MovementCard::impClienteClick, false, Glyph::PickArrow),
                  0, 2);

    // The article box: a column of labelled edits beside its picture, the description twice as
    // wide as the others; the picker's button right of the code, the calculation's right of the
    // total (after its euro sign on a load).
    QFrame* article = addSection(CaptionPlace::Left);
    addSectionPicture(article, m_kind.picture);
    // The position in this table is the row in the grid. The two buttons below name their rows by
    // number, 1 for txtCodice and 7 for txtCostoTot, so inserting or moving an entry means
    // changing those numbers too.
    const std::pair<const char*, QString> column[] = {
        {"txtData", m_kind.dateLabel},         {"txtCodice", QStringLiteral("Codice articolo:")},
        {"txtTipologia", QStringLiteral("Tipologia:")}, {"txtMarca", QStringLiteral("Marca e modello:")},
        {"txtDescrizione", QStringLiteral("Descrizione:")}, {"txtCostoUni", m_kind.unitLabel},
        {"txtQuant", m_kind.quantityLabel},    {"txtCostoTot", m_kind.totalLabel},
    };
    for (int row = 0; row < int(std::size(column)); ++row) {
        const QString name = QString::fromLatin1(column[row].first);
        const bool description = name == u"txtDescrizione";
        addLineEdit(article, name, column[row].second, row, 1, description ? 4 : 1)
            ->setFixedWidth(description ? 2 * ArticleEditWidth : ArticleEditWidth);
    }
    addButton(article,
              command("btnImpEsame", QStringLiteral("Importa dati"),
                      QStringLiteral("Importa i dati dal magazzino dei prodotti."),
                      &MovementCard::btnImpEsameClick, true, Glyph::PickArrow),
              1, 3);
    // Has to follow the loop above, because addEuro looks up the cell the edit already occupies.
    if (m_kind.euroSigns)
        for (const char* name : {"txtCostoUni", "txtCostoTot"})
            addEuro(edit(QString::fromLatin1(name)));
    addButton(article,
              command("btnCalcola", QStringLiteral("Calcola"), m_kind.calculateHint,
                      &MovementCard::btnCalcolaClick, true, Glyph::Calculator),
              7, 3);
    // Column 5 takes the spare width, so widening the window does not pull the buttons away from
    // their fixed-width edits.
    static_cast<QGridLayout*>(article->layout())->setColumnStretch(5, 1);
    for (const char* name : {"txtCostoUni", "txtQuant", "txtCostoTot"})
        edit(QString::fromLatin1(name))->setAlignment(Qt::AlignRight);

    QFrame* notes = addSection();
    addLineEdit(notes, "txtNote", "Note:", 0, 0);
    addCheckBox(notes, "chkDaSaldare", "Conto da saldare",
                "Spunta questa casella per annotare che il conto deve essere ancora saldato.", 0, 1);

    // The labels carry values that are not shown on the card: the archive path and the
    // attachments. They must be added before findChild, which would otherwise return null for
    // m_file.
    addHiddenLabels(QStringList{QStringLiteral("lblFile")} << AttachmentLabels());
    m_file = findChild<QLabel*>(QStringLiteral("lblFile"));
    // setupInput takes this text as the archive's file name, so the card opens on the current
    // year's file for its kind.
    m_file->setText(YearFilePath(CurrentYearText(), m_kind.extension()));

    addCommands({
        standard("cmdNuovo", "Nuovo", &MovementCard::cmdNuovoClick),
        standard("cmdDuplica", "Duplica", &MovementCard::cmdDuplicaClick),
        CardCommand{"cmdSalva", "Salva", StandardHint("cmdSalva"), [this] { cmdSalvaClick(); }},
        standard("cmdTrova", "Trova", &MovementCard::cmdTrovaClick),
        standard("cmdFile", "Allega file", &MovementCard::cmdFileClick),
        standard("cmdStampa", "Stampa", &MovementCard::cmdStampaClick),
        standard("cmdEsporta", "Esporta archivio", &MovementCard::cmdEsportaClick),
        command("cmdListino", QStringLiteral("Conti da saldare"),
                QStringLiteral("Visualizza il riepilogo dei conti da saldare."),
                &MovementCard::cmdListinoClick, false, Glyph::HandCoin),
        standard("cmdGuida", "Guida", &MovementCard::cmdGuidaClick),
        standard("cmdEsci", "Esci", &MovementCard::cmdEsciClick),
    });
}

// Fills one configuration, hands it to setupEditor, then adds what needs the finished editor or
// the edits themselves.
void MovementCard::setupInput()
{
    CardEditorConfig config;
    config.fileName = m_file->text();
    config.layout = &StockMovementLayout();
    const RecordLayout& layout = StockMovementLayout();
    // Each field of the record is bound by name: "Quant" goes to txtQuant, an attachment field to
    // its hidden "lbl" label, and DaSaldare to the check box. A field added to the layout
    // therefore needs a widget with the matching name.
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString field = layout.field(i).name;
        const bool hidden = AttachmentLabels().contains(QStringLiteral("lbl") + field);
        const QString component = field == u"DaSaldare" ? QStringLiteral("chkDaSaldare")
                                  : hidden              ? QStringLiteral("lbl") + field
                                                        : QStringLiteral("txt") + field;
        config.fields.push_back({component, field});
    }
    // A refused amount is named as this card captions it: a cost on loads, a price on unloads.
    for (CardField& binding : config.fields) {
        // chopped(1) drops the label's last character, as it would the colon of "Tipologia:". A
        // kind's labels must end in one such mark, or the caption loses a letter.
        if (binding.field == u"CostoUni") binding.caption = m_kind.unitLabel.chopped(1);
        if (binding.field == u"Quant") binding.caption = m_kind.quantityLabel.chopped(1);
        if (binding.field == u"CostoTot") binding.caption = m_kind.totalLabel.chopped(1);
    }
    config.required = {
        {"txtFornitore", required(QStringLiteral("il nome del ") + m_kind.counterpartyNoun)},
        {"txtData", required(m_kind.say(QStringLiteral("la data di %1")))},
        {"txtCodice", required(QStringLiteral("il codice articolo"))},
        {"txtTipologia", required(QStringLiteral("la tipologia di merce"))},
        {"txtDescrizione", required(QStringLiteral("la descrizione dell'articolo"))},
    };

    config.input.push_back({"txtNumDoc", KeyFilterKind::None, "txtDataDoc"});
    for (const char* date : {"txtDataDoc", "txtData"}) {
        const QString name = QString::fromLatin1(date);
        // The token tells the calendar which card and which of its two dates it is opened for, as
        // the kind's own token ends in "_datadoc" or "_data". The lambda holds a copy, since it
        // runs long after this loop.
        const QString token =
            m_kind.token + (name == u"txtDataDoc" ? QStringLiteral("_datadoc") : QStringLiteral("_data"));
        config.input.push_back({name, KeyFilterKind::Picker, QString(), Tidy::None, Tidy::None,
                                [this, token] { TfrmCalendario::ShowFor(this, token); }, true});
    }
    for (qsizetype i = 0; i < FreeChain.size(); ++i) {
        // txtData already has its picker entry from the loop above. It stays in the chain as the
        // place where Enter in txtRecapiti leads. The modulo closes the circle: for the last of
        // the 11 names, (10 + 1) % 11 is 0, txtFornitore.
        if (FreeChain[i] == u"txtData") continue;
        config.input.push_back({FreeChain[i], KeyFilterKind::None, FreeChain[(i + 1) % FreeChain.size()]});
    }
    config.firstField = "txtNumDoc";
    config.clearedByDuplicate = AttachmentLabels();
    // Save works the total out again from the unit cost and the quantity: a total too long is
    // corrected in them.
    config.focusInstead = [this](const QString& shown) {
        // An empty name means no other field is proposed: only a refused total is redirected.
        if (shown != u"txtCostoTot") return QString();
        const int capacity = StockMovementLayout().field(StockMovementLayout().indexOf(QStringLiteral("CostoTot"))).capacity;
        // The callback decides whether a candidate total fits: FitNumberText gives no value when
        // the text cannot be brought within the capacity of CostoTot.
        return MovementTotalSource(numbers(), [capacity](const QString& total) {
            return FitNumberText(total, capacity, true).has_value();
        });
    };
    // The same zeros are passed to the DecimalField rules further down; keep the two in step, so
    // that a blank card and a tidied edit show the same text.
    config.blankValues = {{"txtCostoUni", "0,00"}, {"txtQuant", "0"}, {"txtCostoTot", "0,00"}};
    config.computed = {QStringLiteral("CostoTot")};
    config.hints = {{"txtDataDoc", DateHint}, {"txtData", DateHint}};
    config.archiveFailureBoxes = {{CardAction::Duplicate, Platform::Box::Warning}};
    config.focusHighlight = false; // the edits draw their own, white at rest
    // The configuration is moved away here, so every setting must be made above this line; later
    // ones go through `card`.
    CardEditor& card = setupEditor(std::move(config));

    // Read-only stops typing but not setText, so the dates can still be filled by program, as the
    // callback after a blank card does with today's date.
    for (const char* date : {"txtDataDoc", "txtData"})
        edit(QString::fromLatin1(date))->setReadOnly(true);
    // Covers only the edits that exist by now, so one created later would miss the style.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setStyleSheet(FocusStyleSheet(Qt::white));
    DecimalField::install(this, "txtCostoUni", DecimalRule::normalize(4, "0,00"));
    DecimalField::install(this, "txtCostoTot", DecimalRule::normalize(2, "0,00"));
    // Typed quantities are whole (the field takes digits only); a decimal quantity written by
    // the article picker is the one that moved the stock, and stays.
    DecimalField::install(this, "txtQuant", DecimalRule::whole("0"));
    KeyFilter::of(edit("txtQuant")).setExitRule(MovementQuantityText);

    // The total saved is always the one of the unit cost and the quantity saved with it.
    card.setBeforeChecks([this] { return btnCalcolaClick(); });
    // A blank card starts with today as the movement date; the document date is not filled in
    // here.
    card.setAfterBlank([this] { edit("txtData")->setText(DateToText(platform().today())); });
}

// The texts exactly as the edits show them, in the order unit cost, quantity, total; parsing is
// left to the calculation.
MovementNumbers MovementCard::numbers() const
{
    return {edit("txtCostoUni")->text(), edit("txtQuant")->text(), edit("txtCostoTot")->text()};
}

// Works out the total from the edits' present texts. On a fault it shows a warning, changes no
// edit and returns false, which the editor receives when the call comes from its step before the
// checks.
bool MovementCard::btnCalcolaClick()
{
    const MovementCalculation result = CalculateMovementTotal(numbers());
    if (!result.ok()) {
        // The focus stays where it was: leaving the field named would tidy its text into a zero.
        ShowWarningBox(MovementCalculationFaultText(result, m_kind.unitName));
        return false;
    }
    // The typed cost and quantity come back tidied and stay the user's; the total is worked out.
    for (const auto& [name, text] :
         {std::pair{"txtCostoUni", &result.numbers.costoUni}, std::pair{"txtQuant", &result.numbers.quant}})
        if (edit(QString::fromLatin1(name))->text() != *text) TidyEditText(edit(QString::fromLatin1(name)), *text);
    // Writing only a different text means that a repeated run, such as saving right after pressing
    // the button, leaves the edit untouched.
    if (edit(QStringLiteral("txtCostoTot"))->text() != result.numbers.costoTot)
        SetEditText(edit(QStringLiteral("txtCostoTot")), result.numbers.costoTot);
    return true;
}

void MovementCard::btnImpEsameClick()
{
    // The quantity typed so far goes along as trimmed text, not as a number.
    ShowMovementPicker(this, m_kind.kind, TrimText(edit("txtQuant")->text()));
}

void MovementCard::impClienteClick()
{
    // The search is told by the kind's token which card asked. Its button exists on unloads only.
    ShowCustomerSearch(this, m_kind.token);
}

void MovementCard::cmdTrovaClick()
{
    ShowMovementSearch(this, m_kind.kind);
}

void MovementCard::cmdListinoClick()
{
    // Opens the accounts still to be settled, as the caption "Conti da saldare" says.
    ShowMovementsToSettle(this, m_kind.kind);
}

void MovementCard::cmdStampaClick()
{
    ShowMovementPrint(this, m_kind.kind);
}

void MovementCard::cmdEsportaClick()
{
    ShowMovementExport(this, m_kind.kind);
}

void MovementCard::cmdFileClick()
{
    // Attachments are requested by token, like the calendar and the customer search, while the
    // movement windows take the kind itself.
    TfrmAllegaCartella::ShowFor(this, m_kind.token);
}

void MovementCard::cmdGuidaClick()
{
    ShowHelp(this, m_kind.helpTitle, m_kind.help);
}
