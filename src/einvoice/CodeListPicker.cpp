/*
 * Shows one of the invoice's code lists in a searchable window and writes the chosen line into the
 * open invoice editor. One class serves ten lists: setups() holds a row for each, with its title,
 * sizes and routing table. A caller sets a routing token and shows the window modally; FormShow()
 * loads and sorts the lines, and choosing one sends its text through the table, where the token
 * selects the writer and so the editor field. Closing the window by any result empties the list,
 * so delivery has to come before it.
 */
#include "CodeListPicker.h"

#include "InvoiceRecord.h"
#include "NaturaCodes.h"

#include <common/ListLines.h>
#include <common/TextHelpers.h>
#include <ui/ComponentIndex.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/KeyFilters.h>
#include <ui/LineList.h>
#include <ui/ListReport.h>
#include <ui/Platform.h>
#include <ui/TabChain.h>
#include <ui/UserEdits.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The editor is found by this object name and not through the picker's parent, so the two names
// must stay equal.
const QString EditorForm = QStringLiteral("frmFattureXML");

// Writes into the invoice editor's component; nothing when the editor or the component is
// missing (an installation without the editor).
void writeEditor(const QString& component, const QString& value)
{
    // Looked up at each write, so that no pointer to the editor is kept between choices.
    QWidget* editor = Forms::find(EditorForm);
    if (!editor) return;
    QWidget* target = FindComponent(editor, component);
    if (!target || !HoldsText(target)) return;
    ShowText(target, value);
    UserEdits::noteEdited(target); // the user's choice, as if typed
}

// The component name is captured by value because the writer is kept in a routing table long after
// this call has returned.
RoutingTable<QString>::Writer wholeLine(const QString& component)
{
    return [component](const QString& line) { writeEditor(component, line); };
}

// For a list that feeds a single editor field: one token, and the line goes in whole.
RoutingTable<QString> singleRoute(const QString& token, const QString& component)
{
    return RoutingTable<QString>().route(token, wholeLine(component));
}

// One token for each invoice row, from 1 to InvoiceRowCount. The row is captured by value, so each
// writer keeps its own number after the loop has moved on; a reference would dangle.
RoutingTable<QString> naturaRoutes()
{
    RoutingTable<QString> routes;
    for (int row = 1; row <= InvoiceRowCount; ++row)
        routes.route(NumberedName(QStringLiteral("esenz"), row), [row](const QString& line) {
            // The code first: emptying the rate afterwards leaves the row with its nature only.
            writeEditor(RowComponentName(RowColumn::Esenz, row), NaturaCodeOfLine(line));
            writeEditor(RowComponentName(RowColumn::PercIva, row), QString());
        });
    return routes;
}

// Three fields share the province list. Two take the whole line, while the customer's province
// takes only its first two characters, so a line must start with the two-letter code.
RoutingTable<QString> provinceRoutes()
{
    return RoutingTable<QString>()
        .route(QStringLiteral("provditta"), wholeLine(QStringLiteral("txtProvDitta")))
        .route(QStringLiteral("ufficioditta"), wholeLine(QStringLiteral("txtUfficioDitta")))
        .route(QStringLiteral("provcliente"),
               [](const QString& line) { writeEditor(QStringLiteral("txtProvCliente"), LeftText(line, 2)); });
}

// Both customer fields use the same country list; the token alone decides which of them is
// written.
RoutingTable<QString> countryRoutes()
{
    return RoutingTable<QString>()
        .route(QStringLiteral("paesecliente"), wholeLine(QStringLiteral("txtPaeseCliente")))
        .route(QStringLiteral("nazionecliente"), wholeLine(QStringLiteral("txtNazioneCliente")));
}

CodeListPickerSetup setup(const char* name, const char* title, CodeListKind list, int itemWidth, int fontSize,
                          RoutingTable<QString> routes)
{
    // The setups live for the whole run, so their routing tables do too.
    static std::vector<std::unique_ptr<RoutingTable<QString>>> tables;
    // Each table has its own heap allocation, so the raw pointer handed out below stays valid when
    // the vector grows and moves its elements. Storing the tables directly in the vector would
    // break the earlier setups.
    tables.push_back(std::make_unique<RoutingTable<QString>>(std::move(routes)));
    // Titles are read as UTF-8 because some hold accented letters, as in "modalità"; the object
    // names are plain ASCII.
    const QString printTitle = QString::fromUtf8(title);
    return {QString::fromLatin1(name), u' ' + printTitle, printTitle, list, itemWidth, fontSize,
            tables.back().get()};
}

// The table is built on the first call and never changed afterwards. Pickers keep references into
// it, so it has to outlive them all.
const std::vector<CodeListPickerSetup>& setups()
{
    using enum CodeListKind;
    // A new list needs a row here, with a title that starts with "Tabella ", since bannerPicture()
    // cuts off a prefix of that length. Its tokens must match the ones callers pass to
    // ShowCodeListPicker().
    static const std::vector<CodeListPickerSetup> all = {
        setup("frmImpTipoDocumento", "Tabella tipi di documento", TipoDocumento, 1600, 14,
              singleRoute(QStringLiteral("tipodocumento"), QStringLiteral("txtTipoDocumento"))),
        setup("frmImpRegimeFiscale", "Tabella Regimi Fiscali", RegimeFiscale, 1600, 12,
              singleRoute(QStringLiteral("regimefiscaleditta"), QStringLiteral("txtRegimeFiscaleDitta"))),
        setup("frmImpStatoLiquidazione", "Tabella Stati Liquidazione", StatoLiquidazione, 1600, 14,
              singleRoute(QStringLiteral("statoliquidazioneditta"),
                          QStringLiteral("txtStatoLiquidazioneDitta"))),
        setup("frmImpEsenzioneIva", "Tabella natura non imponibilità IVA", Natura, 700, 14, naturaRoutes()),
        setup("frmImpCondizioniPagamento", "Tabella condizioni di pagamento", CondizioniPagamento, 1600, 14,
              singleRoute(QStringLiteral("condizionipagamento"), QStringLiteral("txtCondizioniPagamento"))),
        setup("frmImpModalitaPagamento", "Tabella modalità di pagamento", ModalitaPagamento, 1500, 14,
              singleRoute(QStringLiteral("modalitapagamento"), QStringLiteral("txtModalitaPagamento"))),
        setup("frmImpSocioUnico", "Tabella Socio Unico", SocioUnico, 1200, 14,
              singleRoute(QStringLiteral("sociounico"), QStringLiteral("txtSocioUnico"))),
        setup("frmImpDivisa", "Tabella tipi di divisa", Divisa, 700, 14,
              singleRoute(QStringLiteral("divisa"), QStringLiteral("txtDivisa"))),
        setup("frmImpProvince", "Tabella province italiane", Province, 700, 14, provinceRoutes()),
        setup("frmImpPaese", "Tabella Paesi del mondo", Paese, 700, 14, countryRoutes()),
    };
    return all;
}

// The banner: the window's title in red capitals.
QPixmap bannerPicture(const QString& title, const QSize& size)
{
    // The font height follows the picture: at 817 by 53 the letters are 53 / 2 = 26 pixels high.
    // The text keeps a margin of 12 pixels left and right.
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(size.height() / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xC0, 0x10, 0x10));
    // Drops the first eight characters without looking at them, so "Tabella tipi di divisa" is
    // drawn as "TIPI DI DIVISA".
    painter.drawText(pixmap.rect().adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     title.mid(QStringLiteral("Tabella ").size()).toUpper());
    return pixmap;
}

// Draws a lens with a thicker handle, in proportions taken from the size asked for.
QPixmap magnifierPicture(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 4));
    // At 64 by 41, d is 41 * 3 / 5 = 24 and the lens starts at x = (64 - 24) / 2 - 4 = 16. The
    // handle then runs from (35, 22) to (47, 37).
    const int d = size.height() * 3 / 5;
    const QRect lens((size.width() - d) / 2 - 4, 3, d, d);
    painter.drawEllipse(lens);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(lens.center() + QPoint(d / 3, d / 3), QPoint(lens.right() + d / 3, size.height() - 4));
    return pixmap;
}

// These labels have no entry in CodeListPickerLook(), so their position is set here, in panel
// coordinates.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at)
{
    QLabel* label = NewNamedLabel(parent, QString::fromLatin1(name), text);
    label->setFont(VerdanaFont(8));
    label->move(at);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(VerdanaFont(8));
    button->setCursor(Qt::PointingHandCursor);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the find text
    // could then press one. Here Enter must only move the focus.
    button->setAutoDefault(false);
    return button;
}

// A background shape of the window; its fill is the look's (a gradient) or white.
QFrame* addShape(QWidget* parent, const char* name, std::optional<Backdrop> fill)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(QString::fromLatin1(name));
    if (fill) {
        PaintBackdrop(shape, *fill);
    } else {
        shape->setAutoFillBackground(true);
        shape->setPalette(QPalette(Qt::white));
    }
    return shape;
}

} // namespace

// The rectangles are matched by object name, so renaming a component in the constructor means
// renaming it here too. shpLista ends at 168 + 313 = 481 and the list at 176 + 273 = 449; the
// strip between them holds the hint lblRigo03, placed at 456.
const WindowLook& CodeListPickerLook()
{
    static const WindowLook look{.clientSize = {862, 560},
                                 .backdrop = Backdrops::BlackToWhite,
                                 .panel = QStringLiteral("panContainer"),
                                 .panelSize = {833, 529},
                                 .fonts = {{{QStringLiteral("txtTrova")}, VerdanaFont(12, true)}},
                                 .rects = {{QStringLiteral("imgLogo"), {8, 8, 817, 53}},
                                           {QStringLiteral("shpLente"), {8, 104, 81, 57}},
                                           {QStringLiteral("imgLente"), {16, 112, 64, 41}},
                                           {QStringLiteral("shpSfondo"), {96, 104, 729, 57}},
                                           {QStringLiteral("txtTrova"), {112, 122, 593, 22}},
                                           {QStringLiteral("btnTrova"), {710, 117, 105, 30}},
                                           {QStringLiteral("shpLista"), {8, 168, 817, 313}},
                                           {QStringLiteral("lstRecords"), {16, 176, 801, 273}},
                                           {QStringLiteral("btnChiudi"), {8, 488, 150, 30}},
                                           {QStringLiteral("btnStampa"), {675, 488, 150, 30}}}};
    return look;
}

// Returns a reference into the static table, so callers may keep it for the whole run.
const CodeListPickerSetup& CodeListPickerSetupFor(CodeListKind list)
{
    for (const CodeListPickerSetup& setup : setups())
        if (setup.list == list) return setup;
    // Reached for a list that has no row in setups(). It is a programming error, not something the
    // user can cause by a choice in the window.
    throw std::logic_error("no picker for this code list");
}

// The setup is looked up before the body runs, so a list without a picker throws before any
// component is created.
CodeListPicker::CodeListPicker(CodeListKind list, QWidget* parent)
    : SatelliteDialog(parent), m_setup(CodeListPickerSetupFor(list))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    setClientSize(CodeListPickerLook().clientSize);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setAutoFillBackground(true);

    // Copied into the drawing function below, which therefore does not depend on this local
    // variable.
    const QString title = m_setup.printTitle;
    NewDrawnPicture(panel, QStringLiteral("imgLogo"), QSize(817, 53),
                    [title](QSize size) { return bannerPicture(title, size); });
    addLabel(
        panel, "lblRigo01",
        QStringLiteral("Immettere una o più parole consecutive presenti nella voce in elenco da cercare e "
                       "premere il pulsante Trova."),
        QPoint(8, 66));
    addLabel(
        panel, "lblRigo02",
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                       "nuovo clic su Trova."),
        QPoint(8, 82));
    // Qt stacks later siblings above earlier ones, so each background shape is created before the
    // components that lie on it. Changing the order would hide them.
    addShape(panel, "shpLente", std::nullopt);
    NewDrawnPicture(panel, QStringLiteral("imgLente"), QSize(64, 41), magnifierPicture);
    addShape(panel, "shpSfondo", Backdrops::BlackToWhite);

    m_find = new QLineEdit(panel);
    m_find->setObjectName(QStringLiteral("txtTrova"));
    m_findButton = addButton(panel, "btnTrova", QStringLiteral("Trova"));

    addShape(panel, "shpLista", Backdrops::BlackToWhite);
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setSortingEnabled(false); // the order is ours, never the toolkit's
    m_list->setTextElideMode(Qt::ElideNone);
    SelectionFollowsCurrentLine(m_list);

    QLabel* hint =
        addLabel(panel, "lblRigo03",
                 QStringLiteral("Per richiamare i dati di una voce, selezionarla con un doppio clic."),
                 QPoint(16, 456));
    // On a white band: crimson reads on white, not on the gradient's grey.
    hint->setStyleSheet(QStringLiteral("color: crimson; background: white;"));
    m_close = addButton(panel, "btnChiudi", QStringLiteral("Chiudi"));
    m_print = addButton(panel, "btnStampa", QStringLiteral("Stampa"));
    // Comes after all components exist and have their names, since the look refers to them by
    // name. Centring follows, once the window has its size.
    ApplyWindowLook(this, CodeListPickerLook());
    // In the middle of the screen, not of the invoice editor that opened it.
    CentreOnScreen(this);

    // Tab goes from the find text straight to the list, then to "Trova", "Chiudi" and "Stampa".
    SetTabChain({m_find, m_list, m_findButton, m_close, m_print});
    // Enter in the find text moves to "Trova"; it does not search.
    KeyFilter::of(m_find).setEnterTarget(m_findButton);

    connect(m_findButton, &QPushButton::clicked, this, [this] { btnTrovaClick(); });
    connect(m_print, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The handler reads the current line, so the clicked one is made current first. Choosing
    // closes the window and deletes the list items, so `item` must not be used after the call.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        lstRecordsDblClick();
    });
    // Enter on a line takes the same path as a double-click. The index is not needed, because the
    // handler reads the current line itself.
    ChooseLineOnEnter(m_list, [this](const QModelIndex&) { lstRecordsDblClick(); });
    CloseOnEmptyAreaDoubleClick(m_list, this);
}

// Const although it hands out a writable reference, because the text belongs to the list kind and
// not to this window. Each new window for the same list sees the text left by the previous one.
QString& CodeListPicker::rememberedFind() const
{
    // Indexed by the numeric value of CodeListKind. A kind with a value of 11 or more makes at()
    // throw, so the array must grow with the enumeration.
    static std::array<QString, 11> remembered; // one per list, for the whole run
    return remembered.at(static_cast<size_t>(m_setup.list));
}

void CodeListPicker::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading then would lose the find text and the selected line.
    if (!event->spontaneous()) FormShow();
}

// Rebuilds the content from scratch, so it can be called repeatedly without duplicating lines.
void CodeListPicker::FormShow()
{
    m_find->clear();
    m_list->clear();
    QStringList lines = GetCodeList(m_setup.list).lines();
    // The stable sort keeps lines that compare equal in the order of the code list.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return CompareListLines(a, b) < 0; });
    // Repainting is held back while the lines are added, and must be switched on again afterwards
    // or the list would stay blank.
    m_list->setUpdatesEnabled(false);
    const QFont font(QStringLiteral("Courier New"), m_setup.fontSize);
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, m_list);
        item->setFont(font);
        item->setForeground(Qt::black);
        // The list scrolls sideways to the window's item width, or further for a longer line.
        const int width = std::max(m_setup.itemWidth, metrics.horizontalAdvance(line) + 16);
        // With an item width of 700, a line measuring 650 pixels gets 700, since 666 is less, and
        // one measuring 900 gets 916.
        item->setSizeHint(QSize(width, metrics.height() + 4));
    }
    m_list->setUpdatesEnabled(true);
    // Starts without a current line, so closing without a choice is distinct from choosing the
    // first line, and the first search sets its own starting point.
    m_list->setCurrentRow(-1);
    m_find->setFocus();
}

// Read back from the widget, so searching and printing use exactly the order on screen. The result
// is empty once the window has closed.
QStringList CodeListPicker::lines() const
{
    QStringList result;
    for (int i = 0; i < m_list->count(); ++i)
        result << m_list->item(i)->text();
    return result;
}

// Moves to the next matching line, continuing from the current one.
void CodeListPicker::btnTrovaClick()
{
    if (m_list->count() == 0) {
        ShowMessage(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Without a current line the search starts from row 0, so FindNextLine() gets a valid row. If
    // nothing matches, row 0 stays selected.
    if (m_list->currentRow() < 0) m_list->setCurrentRow(0);
    const int hit = FindNextLine(lines(), m_list->currentRow(), m_find->text(), rememberedFind());
    // A negative result means no hit, and the selection stays where it was.
    if (hit >= 0) m_list->setCurrentRow(hit);
    // Stored only after the search, because FindNextLine() needs the text of the previous search
    // beside the new one. Storing it earlier would make the two look the same each time.
    rememberedFind() = LowerAscii(m_find->text());
}

// Builds the report from the same title and lines that btnStampaClick() prints, without opening
// the print path.
Report CodeListPicker::listReport() const
{
    return ListPrintReport(m_setup.printTitle, lines());
}

void CodeListPicker::btnStampaClick()
{
    PrintList(this, m_setup.printTitle, lines());
}

// The shared end of a double-click and of Enter on a line.
void CodeListPicker::lstRecordsDblClick()
{
    // Delivery comes before accept(), which runs done() and empties the list. Without a current
    // line nothing is written, but the window still closes as accepted.
    if (QListWidgetItem* item = m_list->currentItem())
        m_setup.routes->deliver(routingToken(), TrimText(item->text()));
    accept();
}

// QDialog sends both accept() and reject() through here, so the list is emptied whichever way the
// user closes the window. FormShow() fills it again if the same window is shown later.
void CodeListPicker::done(int result)
{
    m_list->clear();
    SatelliteDialog::done(result);
}

void ShowCodeListPicker(QWidget* caller, CodeListKind list, const QString& token)
{
    CodeListPicker picker(list, caller);
    // Set before the window is shown, because the choice is delivered while showModal() is still
    // running. The picker is on the stack and is destroyed on return.
    picker.setRoutingToken(token);
    picker.showModal();
}
