/*
 * Shows the movements of a chosen interval, with an optional code filter, and keeps their count
 * and total under the list. For each listing the order is listStarting, which clears the counters,
 * then the condition and recordListed for the cards, then listBuilt, which writes the results into
 * the labels. The total, the skipped count and the code-seen flag are the state shared by these
 * steps. Printing takes its texts from the finished labels, so paper and screen agree.
 */
#include "MovementSummary.h"

#include "MovementKinds.h"

#include <common/DateText.h>
#include <common/TextHelpers.h>
#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/ListReport.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <warehouse/ArticleLists.h>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The centred panel of the summary: as wide as a 1366 x 768 screen allows, for the long lines, and
// as high as the panels of the other maximised work windows.
const QSize SummaryPanel(1346, 692);

// `codeSeen` points into the window being built and is kept in the condition, so it must stay
// valid as long as the list can run. `selection` is copied into the condition, leaving the caller
// free to move its own.
ListWindowConfig summaryConfig(MovementKind kind, const QString& archivePath,
                               const SummarySelection& selection, bool* codeSeen)
{
    ListWindowConfig config;
    config.caption =
        MovementKindOf(kind).say(QStringLiteral(" Brindel 3.0 - Riepilogo movimenti di %1 merce"));
    config.frame = ListWindowFrame::Maximised;
    config.centredPanel = SummaryPanel;
    config.archivePath = archivePath;
    config.layout = &StockMovementLayout();
    config.line = MovementListLine();
    config.fileOrder = true;
    config.askBeforePrint = true;
    // Besides choosing cards, this notes whether there was anything for the filter to be tested
    // against. With filter "AB" and one card coded "XY", the card is refused but the flag is set;
    // if each card has an empty code, the flag stays false. A blank filter sets it at the first
    // card.
    config.condition = [selection, codeSeen](const Record& card) -> std::optional<bool> {
        if (IsBlankCriterion(selection.filter) || !card.text(QStringLiteral("Codice")).isEmpty())
            *codeSeen = true;
        return SummaryIncludes(selection, card);
    };
    config.findEnterMovesToButton = false;
    return config;
}

QStringList summaryHelp(const MovementKindTable& kind)
{
    // The unload help is the load help with its words of loading turned into unloading.
    const auto say = [&kind](QString text) {
        if (kind.kind == MovementKind::Load) return text;
        // Works only while the texts below are written for loading: "scarico" contains "carico",
        // so an unloading word already there would become "sscarico". The three words do not
        // contain one another, so the order of the replacements does not matter.
        return text.replace(QStringLiteral("carico"), QStringLiteral("scarico"))
            .replace(QStringLiteral("caricato"), QStringLiteral("scaricato"))
            .replace(QStringLiteral("caricata"), QStringLiteral("scaricata"));
    };
    return {
        say(QStringLiteral(
            "L'applicazione Riepilogo movimenti di carico merce permette di visualizzare il riepilogo delle "
            "operazioni di carico di ciascun prodotto registrate nell'anno solare selezionato. Per "
            "visualizzare "
            "il riepilogo dei movimenti, basta specificare un intervallo di tempo all'interno dell'anno "
            "solare e "
            "premere il pulsante Visualizza Riepilogo. Se si desidera, si può limitare il riepilogo dei "
            "movimenti a un solo articolo indicandone il codice nell'apposito campo.")),
        say(QStringLiteral(
            "Premendo il pulsante Visualizza Riepilogo si apre, quindi, una nuova finestra in cui compare "
            "l'elenco dei movimenti di carico avvenuti nell'intervallo di tempo selezionato che mostra, per "
            "ciascun prodotto caricato, la data dell'operazione, il codice articolo, la quantità aggiunta, "
            "la "
            "tipologia merceologica, la descrizione del prodotto e il costo totale della merce caricata. In "
            "calce al riepilogo compare l'importo complessivo in euro e il numero totale delle operazioni. "
            "Tale "
            "elenco può essere stampato su carta utilizzando l'apposito pulsante.")),
    };
}

} // namespace

// The base comes first: it receives a copy of `selection`, and only afterwards is the parameter
// moved into m_selection. The address of m_codeSeen is taken before that member is initialised,
// which holds as long as the condition does not run during the base's construction.
MovementSummary::MovementSummary(MovementKind kind, const QString& archivePath, SummarySelection selection,
                                 QWidget* parent)
    : ListWindow(summaryConfig(kind, archivePath, selection, &m_codeSeen), parent), m_kind(kind),
      m_selection(std::move(selection))
{
    lblTrovate()->hide(); // the count has its own label
    btnStampa()->setText(QStringLiteral("Stampa riepilogo"));
    // The close button is renamed as well as relabelled, so a lookup by name must use "btnEsci"
    // from here on.
    btnChiudi()->setObjectName(QStringLiteral("btnEsci"));
    btnChiudi()->setText(QStringLiteral("Esci"));

    QWidget* panel = panContainer();
    // These texts are placeholders until the first listing ends; "- - -" stays even after it when
    // no code was seen.
    titTipologia = NewNamedLabel(panel, QStringLiteral("titTipologia"), QStringLiteral("- - -"));
    lblIntervallo =
        NewNamedLabel(panel, QStringLiteral("lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    txtTotMov = NewNamedLabel(panel, QStringLiteral("txtTotMov"), QStringLiteral("0"));
    lblTotCosti = NewNamedLabel(panel, QStringLiteral("lblTotCosti"), QStringLiteral("0,00"));
    lblEsclusi = NewNamedLabel(panel, QStringLiteral("lblEsclusi"), QString());
    lblEsclusi->setWordWrap(true);
    lblEsclusi->hide();
    imgGuida = NewIconButton(panel, QStringLiteral("imgGuida"), Glyph::Help, 32, [this] { imgGuidaClick(); });

    auto* grid = new QGridLayout;
    const std::pair<const char*, const char*> captions[] = {{"lblTipologia", "Codice articolo:"},
                                                            {"infIntervallo", "Intervallo selezionato:"},
                                                            {"titTotMov", "Numero operazioni:"},
                                                            {"infTotKmPercorsi", "Importo totale:"}};
    // Same order as the captions above, since the loop pairs the two arrays by row.
    QLabel* values[] = {titTipologia, lblIntervallo, txtTotMov, lblTotCosti};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(NewNamedLabel(panel, QString::fromLatin1(captions[row].first),
                                      QString::fromUtf8(captions[row].second)),
                        row, 0);
        grid->addWidget(values[row], row, 1);
        // The article title in row 0 keeps its default alignment; interval, count and amount are
        // set to the right.
        if (row > 0) values[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The empty third column takes the spare width and pushes the help button to the right edge,
    // where it spans all four rows.
    grid->setColumnStretch(2, 1);
    grid->addWidget(imgGuida, 0, 3, 4, 1, Qt::AlignRight);
    extraArea()->addLayout(grid);
    extraArea()->addWidget(lblEsclusi);
}

// Must run before the first card of each listing: without the reset, a second listing would add
// its amounts to the first one's. The warning is hidden so that it does not outlast the list it
// belonged to.
void MovementSummary::listStarting()
{
    m_total.reset();
    m_skipped = 0;
    m_codeSeen = false;
    lblTotCosti->setText(QStringLiteral("0,00"));
    lblEsclusi->hide();
}

void MovementSummary::recordListed(const Record& card)
{
    // A total that cannot be read throws before the sum changes: the card is left out and counted.
    m_total.add(card);
}

// The count comes from the lines really listed, so cards left out are in neither the count nor the
// total. The interval is written back from the parsed dates, not from typed text.
void MovementSummary::listBuilt(const ListResult& result)
{
    // Kept in a member because printLines() needs it again long after this result is gone.
    m_skipped = result.skipped;
    // When no code was seen, the title is left as it was instead of naming the filter.
    if (m_codeSeen) titTipologia->setText(SummaryFilterTitle(m_selection.filter));
    lblIntervallo->setText(SummaryIntervalText(DateToText(m_selection.start), DateToText(m_selection.end)));
    txtTotMov->setText(QString::number(result.lines.size()));
    lblTotCosti->setText(m_total.label());
    lblEsclusi->setText(InventoryIncompleteText(m_skipped));
    // The text is set in either case, but the label appears only when at least one card was left
    // out.
    lblEsclusi->setVisible(m_skipped > 0);
}

// Reads the title from the label, so the heading on paper repeats what the window shows, including
// "- - -" when no code was seen.
QString MovementSummary::printTitle() const
{
    return MovementKindOf(m_kind).say(QStringLiteral("Movimenti di %1 merce - Codice articolo: ")) +
           TrimText(titTipologia->text());
}

// Relies on the labels that listBuilt() fills; before a listing has ended they still hold the
// placeholders of the constructor.
QStringList MovementSummary::printLines() const
{
    QStringList memo =
        SummaryPrintLines(lines(), lblIntervallo->text(), txtTotMov->text(), lblTotCosti->text());
    // A total that leaves cards out says so on paper too.
    if (m_skipped > 0) memo << InventoryIncompleteText(m_skipped);
    return memo;
}

// Title and paragraphs both follow the window's kind, so the help of an unload summary speaks of
// unloading throughout its heading and movement names.
void MovementSummary::imgGuidaClick()
{
    const MovementKindTable& kind = MovementKindOf(m_kind);
    ShowHelp(this, kind.say(QStringLiteral("Applicazione Riepilogo movimenti di %1 merce.")),
             summaryHelp(kind));
}
