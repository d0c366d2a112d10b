#include "ArticlePicker.h"

#include "ArticleLists.h"
#include "ArticleRecord.h"

#include <common/TextHelpers.h>
#include <ui/ComponentIndex.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/KeyFilters.h>
#include <ui/LineList.h>
#include <ui/ProposedValue.h>
#include <ui/Satellite.h>
#include <ui/ToolTips.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The lines of the picker's width that the longest description (250 characters) takes.
constexpr int DescriptionLines = 4;

const QString NoSelectionText = QStringLiteral(
    "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");

// `text` with a break allowed after every character of each word wider than `width` (a zero-width
// space), so that a word-wrapping label breaks such a word where its line ends instead of cutting it.
QString BreakWideWords(const QString& text, const QFontMetrics& metrics, int width)
{
    const QStringList words = text.split(u' ');
    QStringList broken;
    for (const QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) {
            broken << word;
            continue;
        }
        QString breakable;
        for (const QChar character : word) {
            breakable += character;
            breakable += QChar(0x200B);
        }
        broken << breakable;
    }
    return broken.join(u' ');
}

// Shows `text` in the word-wrapping `label`, whole where it fits the label's room: a word wider
// than the label breaks where its line ends. A text longer than the room shows its longest
// beginning that fits followed by "…", with the whole text as the label's tooltip.
void ShowWithin(QLabel* label, const QString& text)
{
    const QFontMetrics metrics(label->font());
    const int margin = label->margin();
    const int indent = label->indent() >= 0 ? label->indent()
                                            : (label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0);
    const QRect room = label->contentsRect().adjusted(margin + indent, margin, -margin, -margin);
    const auto shown = [&](qsizetype length) {
        const QString beginning = BreakWideWords(text.left(length).trimmed(), metrics, room.width());
        return length < text.size() ? beginning + QStringLiteral("…") : beginning;
    };
    const auto fits = [&](const QString& laidOut) {
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | label->alignment(), laidOut);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    if (fits(shown(text.size()))) {
        label->setText(shown(text.size()));
        label->setToolTip(QString());
        return;
    }
    qsizetype fitting = 0; // the longest beginning known to fit
    qsizetype over = text.size();
    while (over - fitting > 1) {
        const qsizetype middle = (fitting + over) / 2;
        (fits(shown(middle)) ? fitting : over) = middle;
    }
    label->setText(shown(fitting));
    SetWholeToolTip(label, text);
}

QString pickerLine(const Record& record)
{
    return BuildListLine(ArticlePickerLineRule(), record);
}

ListWindowConfig pickerConfig(const ArticlePickerSetup& setup)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Importa articoli da magazzino");
    config.archivePath = ArticleFilePath();
    config.layout = &ArticleLayout();
    config.line = ArticlePickerLineRule();
    config.criteria = ArticleSearchCriteria(setup.descriptionLabel);
    config.pairedCriteria = setup.look.pairedCriteria;
    config.countPrefix = QStringLiteral("Il presente elenco contiene ");
    config.printTitle = QStringLiteral("Riepilogo articoli in magazzino");
    config.listTabOrder = setup.listTabOrder;
    return config;
}

} // namespace

std::vector<ListCriterion> ArticleSearchCriteria(const QString& descriptionLabel)
{
    return {
        {QStringLiteral("txtCodice"), QStringLiteral("Codice"), QStringLiteral("Codice articolo:")},
        {QStringLiteral("txtTipologia"), QStringLiteral("Tipologia"), QStringLiteral("Tipologia:")},
        {QStringLiteral("txtMarca"), QStringLiteral("Marca"), QStringLiteral("Marca:")},
        {QStringLiteral("txtModello"), QStringLiteral("Modello"), QStringLiteral("Modello:")},
        {QStringLiteral("txtDescrizione"), QStringLiteral("Descrizione"), descriptionLabel},
        {QStringLiteral("txtAccessori"), QStringLiteral("Accessori"), QStringLiteral("Accessori:")},
        {QStringLiteral("txtFornitore"), QStringLiteral("Fornitore"), QStringLiteral("Fornitore:")},
        {QStringLiteral("txtDocumento"), QStringLiteral("Documento"),
         QStringLiteral("Estremi documento di acquisto:")},
        {QStringLiteral("txtCollocazione"), QStringLiteral("Collocazione"),
         QStringLiteral("Collocazione in magazzino:")},
        {QStringLiteral("txtNote"), QStringLiteral("Note"), QStringLiteral("Note:")},
    };
}

RoutingTable<PickedArticle>::Writer PickerRoute(PickTarget target, QString quantityComponent)
{
    return [target = std::move(target),
            quantityComponent = std::move(quantityComponent)](const PickedArticle& picked) {
        if (!WritePickTarget(target, picked.record) || quantityComponent.isEmpty()) return;
        if (auto* edit = FindComponent(Forms::find(target.form), quantityComponent); edit && HoldsText(edit))
            ShowText(edit, picked.quantity);
    };
}

ArticlePicker::ArticlePicker(ArticlePickerSetup setup, QWidget* parent)
    : ListWindow(pickerConfig(setup), parent), m_setup(std::move(setup))
{
    buildDetails();
    connect(lstRecords(), &QListView::clicked, this, [this] { lstRecordsClick(); });
    ChooseLineOnEnter(lstRecords(), [this](const QModelIndex&) { lstRecordsClick(); });
}

void ArticlePicker::buildDetails()
{
    QWidget* panel = panContainer();
    const ArticlePickerLook& look = m_setup.look;
    // A click, not a double-click, loads an article here, and the list says so above its lines.
    QLabel* hint = NewNamedLabel(panel, QStringLiteral("lblRigo03"),
                                 QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."), true);
    if (look.whiteHintOnFrame) {
        listFrameTopArea()->addWidget(hint);
        QPalette ink = hint->palette();
        ink.setColor(QPalette::WindowText, Qt::white);
        hint->setPalette(ink);
    } else {
        aboveListArea()->addWidget(hint);
    }

    // The code, the stock and the quantity on one row, the description on the whole row under
    // them. The columns keep their widths whatever article is loaded: the code has room for the
    // whole field of the widest letters, and a long description is cut at the edge instead of
    // widening the window.
    auto* grid = new QGridLayout;
    extraArea()->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Codice articolo:"), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Giacenza attuale:"), panel), 0, 1);
    grid->addWidget(new QLabel(m_setup.quantityCaption, panel), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione:"), panel), 2, 0, 1, 3);
    QFont bold = font();
    bold.setBold(true);
    struct Place
    {
        QString name;
        int row;
        int column;
        int span;
    };
    for (const Place& place :
         {Place{QStringLiteral("lblCodice"), 1, 0, 1}, Place{QStringLiteral("lblGiacenza"), 1, 1, 1},
          Place{QStringLiteral("lblDescrizione"), 3, 0, 3}}) {
        QLabel* label = NewNamedLabel(panel, place.name, QString());
        label->setFont(bold);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(label, place.row, place.column, 1, place.span);
    }
    // A long description wraps at its words and shows whole: the label keeps the room of the
    // lines the longest description takes, so the picker never changes size as articles load. A
    // word wider than the label breaks where the label ends; a description of more lines than the
    // label holds ends with "…", whole in the label's tooltip.
    QLabel* description = detail(QStringLiteral("lblDescrizione"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setMinimumHeight(DescriptionLines * QFontMetrics(bold).lineSpacing());
    const int codeCapacity =
        ArticleLayout().field(ArticleLayout().indexOf(QStringLiteral("Codice"))).capacity;
    grid->setColumnMinimumWidth(0, QFontMetrics(bold).horizontalAdvance(QString(codeCapacity, u'W')));
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, 140);
    detail(QStringLiteral("lblGiacenza"))->setAlignment(Qt::AlignCenter);
    if (look.detailStrip) {
        std::vector<FilledRect> strips;
        for (const char* name : {"lblCodice", "lblDescrizione", "lblGiacenza"}) {
            strips.push_back({QLatin1String(name), *look.detailStrip});
            detail(QLatin1String(name))->setIndent(4);
        }
        FillBands(panel, strips);
    }
    for (const QString& name :
         {QStringLiteral("lblCosto"), QStringLiteral("lblValore"), QStringLiteral("lblPosizione")})
        NewNamedLabel(panel, name, QStringLiteral("0"))->hide();

    m_quantity = new QLineEdit(panel);
    m_quantity->setObjectName(QStringLiteral("txtQuant"));
    m_quantity->setAlignment(Qt::AlignCenter);
    KeyFilter::of(m_quantity).setTypingLimit(m_setup.stock.quantityLength);
    m_quantity->setFont(look.quantityFont.value_or(bold));
    m_quantity->setFixedWidth(160);
    grid->addWidget(m_quantity, 1, 2);
    AddFocusHighlight(m_quantity);
    // The "0" proposed is typed over: "3" typed after a click before it is 3, not 30.
    ProposeValue(m_quantity, QStringLiteral("0"));

    auto* buttons = new QHBoxLayout;
    extraArea()->addLayout(buttons);
    m_import = new QPushButton(QStringLiteral("Importa articolo senza aggiornare giacenza"), panel);
    m_import->setObjectName(QStringLiteral("btnNonAggiornare"));
    m_update = new QPushButton(QStringLiteral("Importa articolo e aggiorna giacenza"), panel);
    m_update->setObjectName(QStringLiteral("btnAggiorna"));
    buttons->addWidget(m_import);
    buttons->addWidget(m_update);
    connect(m_import, &QPushButton::clicked, this, [this] { btnNonAggiornareClick(); });
    connect(m_update, &QPushButton::clicked, this, [this] { btnAggiornaClick(); });

    DecimalField::install(m_quantity, DecimalRule::round(QStringLiteral("0"), m_setup.emptyQuantityIsZero))
        .enterTarget(m_update);
}

QLabel* ArticlePicker::detail(const QString& name) const
{
    return FindComponent<QLabel>(panContainer(), name);
}

void ArticlePicker::showArticle(int position, const Record& record)
{
    for (const QString& field :
         {QStringLiteral("Codice"), QStringLiteral("Giacenza"), QStringLiteral("Costo"), QStringLiteral("Valore")})
        detail(QStringLiteral("lbl") + field)->setText(record.text(field));
    ShowWithin(detail(QStringLiteral("lblDescrizione")), record.text(QStringLiteral("Descrizione")));
    detail(QStringLiteral("lblPosizione"))->setText(QString::number(position));
}

std::optional<Record> ArticlePicker::loadSelected()
{
    const int row = lstRecords()->currentRow();
    if (row < 0) return std::nullopt;
    const int position = lstRecords()->record(row);
    std::optional<Record> record;
    try {
        record = ReadListedArticle(ArticleFile(config().archivePath), position, lstRecords()->line(row),
                                   pickerLine);
    } catch (const ArchiveError& failure) {
        ShowMessage(ArchiveFailureText(failure));
        return std::nullopt;
    }
    if (!record) {
        ShowWarningBox(StockUpdateFaultText(StockUpdateFault::LineChanged, QString()));
        return std::nullopt;
    }
    showArticle(position, *record);
    return record;
}

void ArticlePicker::lstRecordsClick()
{
    loadSelected();
}

QString ArticlePicker::quantityText() const
{
    const QString quantity = TrimText(m_quantity->text());
    return quantity.isEmpty() ? QStringLiteral("0") : quantity;
}

void ArticlePicker::deliver(const Record& record)
{
    if (m_setup.routes) m_setup.routes->deliver(routingToken(), PickedArticle{record, quantityText()});
}

void ArticlePicker::btnNonAggiornareClick()
{
    if (lstRecords()->currentRow() < 0) {
        ShowWarningBox(NoSelectionText);
        return;
    }
    const std::optional<Record> record = loadSelected();
    if (!record) return;
    deliver(*record);
    accept();
}

void ArticlePicker::btnAggiornaClick()
{
    const int row = lstRecords()->currentRow();
    if (row < 0) {
        ShowWarningBox(NoSelectionText);
        return;
    }
    // A token that names no target has no row to fill, so no stock is unloaded for it either.
    if (m_setup.routes && !m_setup.routes->contains(routingToken())) {
        accept();
        return;
    }
    // An emptied quantity unloads nothing: the stock, the file and the row stay as they are and
    // the user is told, rather than an unload of 0 rewriting the stock and filling the row.
    if (TrimText(m_quantity->text()).isEmpty()) {
        if (!m_setup.emptyQuantityIsZero) {
            ShowWarningBox(StockUpdateFaultText(StockUpdateFault::Unreadable, QStringLiteral("Quantità")));
            FocusRefused(m_quantity);
            return;
        }
        m_quantity->setText(QStringLiteral("0"));
    }
    // The selection may have moved since the last click: the article updated is always the
    // selected line's, shown before it changes.
    const int position = lstRecords()->record(row);
    if (!loadSelected()) return;

    const StockUpdateResult result =
        UpdateArticleStock(ArticleFile(config().archivePath), position, lstRecords()->line(row), pickerLine,
                           quantityText(), m_setup.stock);
    if (!result.ok()) {
        if (*result.fault == StockUpdateFault::Archive)
            ShowMessage(ArchiveFailureText(result.archiveFailure));
        else
            ShowWarningBox(StockUpdateFaultText(*result.fault, result.field));
        // What the quantity typed made impossible is corrected there, typed over at once. What no
        // quantity mends leaves the quantity, so that Enter there does not bring the same box back:
        // the list stays at hand for another article or the import without the update.
        if (*result.fault == StockUpdateFault::OverStock || *result.fault == StockUpdateFault::TooLong ||
            result.field == u"Quantità")
            FocusRefused(m_quantity);
        else if (*result.fault == StockUpdateFault::StoredTooLong)
            lstRecords()->setFocus();
        return;
    }
    showArticle(position, *result.record);
    deliver(*result.record);
    accept();
}
