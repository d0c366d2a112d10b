#include "ListWindow.h"

#include "DialogFrame.h"
#include "FocusHighlight.h"
#include "LineList.h"
#include "ListReport.h"
#include "Pictures.h"
#include "SteppedRead.h"
#include "TabChain.h"
#include "ToolTips.h"

#include <common/ListedRecord.h>
#include <common/RecordFile.h>

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

const QString EmptyFindText = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");
const QString ListChangedText = QStringLiteral(
    "Attenzione: l'archivio è stato modificato dopo la creazione dell'elenco e la scheda selezionata "
    "non corrisponde più alla voce scelta. Nessun dato è stato richiamato.\n\r\n\r"
    "Si vuole creare un nuovo elenco?");

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter moves along the criteria ring, and from the find text to its button (or nowhere, when
// `findButton` is null); it never reaches the dialog's default button.
class ListKeys : public QObject
{
public:
    ListKeys(std::vector<QLineEdit*> ring, QLineEdit* find, QPushButton* findButton, QObject* parent)
        : QObject(parent), m_ring(std::move(ring)), m_find(find), m_findButton(findButton)
    {
        for (QLineEdit* edit : m_ring)
            edit->installEventFilter(this);
        m_find->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_find) {
            if (!isEnter(event)) return false;
            if (m_findButton) m_findButton->setFocus();
            return true;
        }
        for (size_t i = 0; i < m_ring.size(); ++i) {
            if (watched != m_ring[i]) continue;
            if (!isEnter(event)) return false;
            m_ring[(i + 1) % m_ring.size()]->setFocus();
            return true;
        }
        return false;
    }

private:
    std::vector<QLineEdit*> m_ring;
    QLineEdit* m_find;
    QPushButton* m_findButton;
};

QLabel* addLabel(QLayout* layout, QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = NewNamedLabel(parent, name, text, true);
    layout->addWidget(label);
    return label;
}

void paintText(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

const QColor Crimson(0xDC, 0x14, 0x3C);

// The fixed list windows' frame: the client area, the panels centred in it, the banner, the
// search strip and the list's height.
const QSize ListClientSize(862, 560);
const QSize ListPanelSize(833, 529);
const QSize BannerSize(817, 53);
const QRgb BannerInk = 0xFF1F3A5F;
const int StripHeight = 57;
const int ListHeight = 273;
// A deep dark cyan: the common #008B8B reads at 4.1 : 1 even on white, below the 4.5 : 1 a
// caption of this size needs.
const QColor DarkCyan(0x00, 0x70, 0x70);

} // namespace

QString SkippedRecordsText(int skipped)
{
    if (skipped == 1)
        return QStringLiteral(
            "Attenzione: 1 scheda dell'archivio non è leggibile e non compare nell'elenco.");
    return QStringLiteral(
               "Attenzione: %1 schede dell'archivio non sono leggibili e non compaiono nell'elenco.")
        .arg(skipped);
}

ListWindow::ListWindow(ListWindowConfig config, QWidget* parent)
    : SatelliteDialog(parent), m_config(std::move(config))
{
    if (!m_config.layout) throw std::logic_error("list window without a record layout");
    for (const ListCriterion& criterion : m_config.criteria)
        if (!m_config.layout->contains(criterion.field))
            throw std::logic_error("list criterion names no field of the layout: " +
                                   criterion.field.toStdString());

    setWindowTitle(m_config.caption);
    // A fixed list window stands its panels one over the other at its middle; a summary lays
    // them out down the whole screen.
    QVBoxLayout* layout = nullptr;
    if (m_config.frame == ListWindowFrame::Maximised) {
        setMaximised();
        if (m_config.centredPanel.isValid())
            m_look = {.panel = QStringLiteral("panContainer"), .panelSize = m_config.centredPanel};
        else
            layout = new QVBoxLayout(this);
    } else {
        setClientSize(ListClientSize);
        m_look = FixedListLook(m_config.criteria);
    }
    if (isSearch()) buildCriteriaPanel(layout);
    buildListPanel(layout);
    m_panContainer->setVisible(!isSearch());
    if (isSearch()) m_steps.push_back({m_panAvvio, m_criteria.front()});
    m_steps.push_back({m_panContainer, m_find});
    new ListKeys(m_criteria, m_find, m_config.findEnterMovesToButton ? m_findButton : nullptr, this);
    ApplyWindowLook(this, m_look);
    if (isFixed()) {
        if (m_panAvvio) CentreFixedPanel(this, m_panAvvio, ListPanelSize);
        // In the middle of the screen, not of the owner that opened it.
        setPlacement(Placement::ScreenCentre);
    }
}

WindowLook FixedListLook(const std::vector<ListCriterion>& criteria)
{
    QStringList typed{QStringLiteral("txtTrova")};
    for (const ListCriterion& criterion : criteria)
        typed << criterion.edit;
    return {.clientSize = ListClientSize,
            .backdrop = Backdrops::BlackToWhite,
            .panel = QStringLiteral("panContainer"),
            .panelSize = ListPanelSize,
            .fonts = {{typed, VerdanaFont(12, true)}},
            .rects = {}};
}

QWidget* ListWindow::newStepPanel(const QString& name, QVBoxLayout* outer)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    if (outer)
        outer->addWidget(panel);
    else {
        // On the window's gradient the panel keeps the plain ground its texts are read on.
        panel->setAutoFillBackground(true);
    }
    return panel;
}

void ListWindow::buildCriteriaPanel(QVBoxLayout* outer)
{
    m_panAvvio = newStepPanel(QStringLiteral("panAvvio"), outer);
    auto* layout = new QVBoxLayout(m_panAvvio);
    addLabel(
        layout, m_panAvvio, QStringLiteral("lblCriteri01"),
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                       "trovare e premere il pulsante Cerca."));
    addLabel(layout, m_panAvvio, QStringLiteral("lblCriteri02"),
             QStringLiteral("Lasciare in bianco tutti gli altri campi."));
    addLabel(layout, m_panAvvio, QStringLiteral("lblCriteri03"),
             QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const int paired = m_config.pairedCriteria;
    for (int i = 0; i < int(m_config.criteria.size()); ++i) {
        const ListCriterion& criterion = m_config.criteria[size_t(i)];
        auto* caption = new QLabel(criterion.label, m_panAvvio);
        auto* edit = new QLineEdit(m_panAvvio);
        edit->setObjectName(criterion.edit);
        if (paired == 0) {
            grid->addWidget(caption, i, 0);
            grid->addWidget(edit, i, 1);
        } else {
            // Two to a row, then the rest across the whole width; each caption over its edit.
            const int row = 2 * (i < paired ? i / 2 : (paired + 1) / 2 + i - paired);
            const int column = i < paired ? i % 2 : 0;
            const int span = i < paired ? 1 : 2;
            grid->addWidget(caption, row, column, 1, span);
            grid->addWidget(edit, row + 1, column, 1, span);
        }
        AddFocusHighlight(edit);
        m_criteria.push_back(edit);
    }
    if (paired > 0) {
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }

    // "Chiudi" at the left, "Cerca" at the right, and Tab reaches them in that order.
    m_cancel = NewButton(m_panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"));
    m_search = NewButton(m_panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"));
    m_wait = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), m_panAvvio);
    m_wait->setObjectName(QStringLiteral("lblAttendere"));
    m_wait->hide();
    paintText(m_wait, DarkCyan);
    m_filled = new QLabel(QStringLiteral("0"), m_panAvvio);
    m_filled->setObjectName(QStringLiteral("lblConta"));
    m_filled->hide();
    m_criteriaFoot = addStepFoot(layout, m_cancel, m_search, m_wait);

    ShowNoticeOnMousePress(m_search, m_wait);
    connect(m_search, &QPushButton::clicked, this, [this] { btnCercaClick(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ListWindow::buildListPanel(QVBoxLayout* outer)
{
    m_panContainer = newStepPanel(QStringLiteral("panContainer"), outer);
    auto* layout = new QVBoxLayout(m_panContainer);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(5);
    // The banner with the window's title across the top.
    const QString title = m_config.caption.trimmed();
    layout->addWidget(
        NewDrawnPicture(m_panContainer, QStringLiteral("imgLogo"), BannerSize, [title](QSize size) {
            return BannerPicture(title, BannerInk, size.width(), size.height());
        }));
    addLabel(
        layout, m_panContainer, QStringLiteral("lblRigo01"),
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                       "premere il pulsante Trova."));
    addLabel(
        layout, m_panContainer, QStringLiteral("lblRigo02"),
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                       "nuovo clic su Trova."));

    // The search strip: a magnifier on white, and the find text with its button on a gradient.
    auto* findRow = new QHBoxLayout;
    findRow->setSpacing(7);
    layout->addLayout(findRow);
    auto* lens = new QFrame(m_panContainer);
    lens->setObjectName(QStringLiteral("shpLente"));
    lens->setFixedSize(81, StripHeight);
    lens->setAutoFillBackground(true);
    lens->setPalette(QPalette(Qt::white));
    auto* lensLayout = new QVBoxLayout(lens);
    lensLayout->setContentsMargins(0, 0, 0, 0);
    lensLayout->addWidget(NewDrawnPicture(lens, QStringLiteral("imgLente"), {64, 41},
                                          [](QSize size) {
                                              return IconPicture(Glyph::Magnifier,
                                                                 std::min(size.width(), size.height()));
                                          }),
                          0, Qt::AlignCenter);
    findRow->addWidget(lens);
    auto* strip = new QWidget(m_panContainer);
    strip->setObjectName(QStringLiteral("shpSfondo"));
    strip->setFixedHeight(StripHeight);
    PaintBackdrop(strip, Backdrops::BlackToWhite);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(16, 0, 10, 0);
    findRow->addWidget(strip, 1);
    m_find = new QLineEdit(strip);
    m_find->setObjectName(QStringLiteral("txtTrova"));
    m_findButton = NewButton(strip, QStringLiteral("btnTrova"), QStringLiteral("Trova"));
    m_findButton->setMinimumSize(105, 30);
    stripLayout->addWidget(m_find);
    stripLayout->addWidget(m_findButton);
    m_aboveList = new QVBoxLayout;
    layout->addLayout(m_aboveList);

    // The list on its gradient frame, the reload hint at the frame's foot.
    auto* frame = new QWidget(m_panContainer);
    frame->setObjectName(QStringLiteral("shpLista"));
    PaintBackdrop(frame, Backdrops::BlackToWhite);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(frame, 1);
    m_frameTop = new QVBoxLayout;
    frameLayout->addLayout(m_frameTop);
    m_list = new LineList(frame);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_list->setFont(FixedPitchFont(12));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As tall as the list's design gives it where the window has room, lower where a window
    // adds its own components under it.
    if (isFixed()) m_list->setMaximumHeight(ListHeight);
    // Black lines whatever the style.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(palette);
    frameLayout->addWidget(m_list, 1);
    if (m_config.load) {
        QLabel* reloadHint =
            addLabel(frameLayout, frame, QStringLiteral("lblRigo03"),
                     QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
        paintText(reloadHint, Crimson);
        // On a white band at the frame's foot: crimson reads on white, not on the gradient's grey.
        reloadHint->setAutoFillBackground(true);
        QPalette ground = reloadHint->palette();
        ground.setColor(QPalette::Window, Qt::white);
        reloadHint->setPalette(ground);
    }

    m_extra = new QVBoxLayout;
    layout->addLayout(m_extra);

    // The count beside "Chiudi", where the criteria's foot shows its wait notice.
    m_count = new QLabel(QStringLiteral("Il presente elenco contiene 0 schede."), m_panContainer);
    m_count->setObjectName(QStringLiteral("lblTrovate"));
    paintText(m_count, DarkCyan);
    m_close = NewButton(m_panContainer, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    m_print = NewButton(m_panContainer, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    m_listFoot = newFoot(m_close, m_print, m_count);
    layout->addLayout(m_listFoot);
    m_progress = NewReadProgress(m_panContainer);

    connect(m_findButton, &QPushButton::clicked, this, [this] { btnTrovaClick(); });
    connect(m_print, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    const auto reload = [this](const QModelIndex& line) {
        m_list->setCurrentRow(line.row());
        lstRecordsDblClick();
    };
    connect(m_list, &QListView::doubleClicked, this, reload);
    // Where a double-click reloads a line, Enter on it does too, and a double-click below the
    // lines closes the window.
    if (m_config.load) {
        ChooseLineOnEnter(m_list, reload);
        CloseOnEmptyAreaDoubleClick(m_list, this);
    }
    m_list->setLineTip([this](int row) { return cutColumnsTip(row); });
}

QString ListWindow::cutColumnsTip(int row) const
{
    // Read afresh, and only from the record that still gives the line.
    try {
        const std::optional<Record> record = ReadListedRecord(
            RecordFile(m_config.archivePath, m_config.layout->size()), *m_config.layout, m_list->record(row),
            m_list->line(row), [this](const Record& read) { return BuildListLine(m_config.line, read); });
        if (record) return WholeToolTip(CutColumnTexts(m_config.line, *record).join(u'\n'), m_list);
    } catch (const std::exception&) {
        // An archive that cannot be read now gives no tooltip; the list tells nothing more.
    }
    return {};
}

QLineEdit* ListWindow::criterionEdit(const QString& editName) const
{
    for (QLineEdit* edit : m_criteria)
        if (edit->objectName() == editName) return edit;
    return nullptr;
}

QStringList ListWindow::lines() const
{
    return m_list->lines();
}

void ListWindow::putFootLastInTabChain()
{
    // What a window adds between the list and the foot is made after the foot; Tab still
    // reaches it first, as the user sees it, and "Chiudi" and "Stampa" last.
    const QWidget* const own[] = {m_find, m_findButton, m_list, m_close, m_print};
    QWidget* last = m_list;
    for (QWidget* w = m_list->nextInFocusChain(); w != m_list; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && m_panContainer->isAncestorOf(w) &&
            std::find(std::begin(own), std::end(own), w) == std::end(own))
            last = w;
    setTabOrder(last, m_close);
    setTabOrder(m_close, m_print);
}

void ListWindow::orderListPanel()
{
    // When shown, so that the components a window adds after the frame are there to be named.
    if (m_config.listTabOrder.isEmpty())
        putFootLastInTabChain();
    else
        SetTabChain(this, m_config.listTabOrder);
}

void ListWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) orderListPanel();
    SatelliteDialog::showEvent(event);
    // Reading the archive may warn: the window is on screen first, so the warning comes over it.
    if (!event->spontaneous()) platform().afterShown(*this, [this] { FormShow(); });
}

void ListWindow::FormShow()
{
    m_rememberedFind.clear();
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    m_find->clear();
    // A read of many steps hands the event loop turns: the window may go meanwhile.
    const QPointer<ListWindow> alive(this);
    if (!isSearch()) buildList(m_config.condition);
    if (alive) focusVisibleStep();
}

void ListWindow::addFirstStep(QWidget* panel, QWidget* entry)
{
    if (isFixed()) {
        panel->setAutoFillBackground(true);
        CentreFixedPanel(this, panel, ListPanelSize);
    } else {
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, panel);
    }
    m_steps.insert(m_steps.begin(), {panel, entry});
}

QHBoxLayout* ListWindow::newFoot(QPushButton* close, QPushButton* command, QWidget* between)
{
    auto* foot = new QHBoxLayout;
    foot->addWidget(close);
    if (between) foot->addWidget(between);
    foot->addStretch();
    foot->addWidget(command);
    return foot;
}

QHBoxLayout* ListWindow::addStepFoot(QVBoxLayout* layout, QPushButton* close, QPushButton* command,
                                     QWidget* between)
{
    layout->addStretch();
    QHBoxLayout* foot = newFoot(close, command, between);
    layout->addLayout(foot);
    return foot;
}

void ListWindow::focusVisibleStep()
{
    for (const Step& step : m_steps) {
        if (!step.panel->isVisibleTo(this)) continue;
        step.entry->setFocus();
        // A text already there (the year preset) is typed over, as on entering a field.
        if (auto* edit = qobject_cast<QLineEdit*>(step.entry)) edit->selectAll();
        return;
    }
}

bool ListWindow::buildList(const RecordTest& accept, const std::vector<ListCriterionValue>& criteria)
{
    if (m_stepped.running()) return false; // one read at a time
    ListQuery query;
    query.path = m_config.archivePath;
    query.layout = m_config.layout;
    query.rule = m_config.line;
    query.criteria = criteria;
    query.required = m_config.required;
    query.accept = accept;
    query.fileOrder = m_config.fileOrder;
    query.visit = [this](const Record& record) { recordListed(record); };
    ListResult result;
    listStarting();
    try {
        ListReading reading(std::move(query));
        // The bar stands beside "Chiudi" in the foot of the step shown: the criteria's for a
        // search, the list's for a fixed list or a list made again.
        for (QHBoxLayout* foot : {m_criteriaFoot, m_listFoot})
            if (foot) foot->removeWidget(m_progress);
        (m_panAvvio && m_panAvvio->isVisibleTo(this) ? m_criteriaFoot : m_listFoot)
            ->insertWidget(2, m_progress);
        // What acts on the list waits for a read of more than a step, and is as it was after.
        std::vector<std::pair<QPushButton*, bool>> waiting;
        const auto wait = [this, &waiting](bool waits) {
            if (waits)
                for (QPushButton* button : {m_search, m_findButton, m_print})
                    if (button) waiting.emplace_back(button, button->isEnabled());
            for (const auto& [button, enabled] : waiting)
                button->setEnabled(enabled && !waits);
        };
        const SteppedRead::Outcome outcome = m_stepped.run(
            *this, *m_progress, [&reading](std::chrono::milliseconds budget) { return reading.step(budget); },
            [&reading] { return reading.through(); }, reading.total(), wait);
        // The window closed, or went: what was read goes with the reading, whose readers stop.
        if (outcome != SteppedRead::Outcome::Whole) return false;
        result = reading.result();
    } catch (const ArchiveError& failure) {
        ShowMessage(ArchiveFailureText(failure));
        return false;
    }

    listBuilt(result);
    m_list->setLines(std::move(result.lines));
    if (result.skipped > 0) ShowWarningBox(SkippedRecordsText(result.skipped));
    return true;
}

void ListWindow::listBuilt(const ListResult& result)
{
    m_count->setText(m_config.countPrefix + QString::number(result.lines.size()) + m_config.countSuffix);
}

void ListWindow::btnCercaClick()
{
    std::vector<ListCriterionValue> values;
    for (size_t i = 0; i < m_criteria.size(); ++i)
        values.push_back({m_config.criteria[i].field, m_criteria[i]->text()});
    m_filled->setText(QString::number(CountFilledCriteria(values)));
    // A search that fails keeps the criteria and the wait notice as they are, for another try.
    if (!buildList(m_config.condition, values)) return;
    // The search panel is hidden before the list shows: were both shown for a moment, the
    // window would grow to hold the two together.
    m_panAvvio->hide();
    m_panContainer->show();
    m_find->clear();
    focusVisibleStep();
}

void ListWindow::btnTrovaClick()
{
    if (m_list->count() == 0) {
        platform().showBox(m_config.emptyFindBox, EmptyFindText);
        return;
    }
    if (m_list->currentRow() < 0) m_list->setCurrentRow(0);
    const int hit = FindNextLine(m_list->listed(), m_list->currentRow(), m_find->text(), m_rememberedFind);
    if (hit >= 0) m_list->setCurrentRow(hit);
    m_rememberedFind = LowerAscii(m_find->text());
}

Report ListWindow::listReport() const
{
    return ListPrintReport(printTitle(), printLines());
}

void ListWindow::btnStampaClick()
{
    if (m_config.askBeforePrint) {
        if (m_list->count() == 0) {
            ShowWarningBox(QStringLiteral(
                "Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
            return;
        }
        if (!AskYesNo(QStringLiteral("Si vuole stampare il presente riepilogo?"), DefaultAnswer::Yes)) return;
    }
    PrintReport(this, listReport());
}

void ListWindow::lstRecordsDblClick()
{
    if (!m_config.load || m_stepped.running()) return;
    const int row = m_list->currentRow();
    if (row < 0) {
        reject();
        return;
    }
    const int position = m_list->record(row);
    std::optional<Record> record;
    try {
        record = ReadListedRecord(RecordFile(m_config.archivePath, m_config.layout->size()), *m_config.layout,
                                  position, m_list->line(row),
                                  [this](const Record& read) { return BuildListLine(m_config.line, read); });
    } catch (const ArchiveError& failure) {
        // Nothing is written into the editor; the list stays for another choice.
        ShowMessage(ArchiveFailureText(failure));
        return;
    } catch (const std::exception&) {
        // A record whose line cannot be made now is not the one listed.
    }
    if (!record) {
        // A backup put back or another program's save moved the records under the list: the
        // line's record is no longer where it was read, and no other is loaded in its place.
        if (AskYesNo(ListChangedText, DefaultAnswer::Yes)) rebuildList();
        return;
    }
    m_config.load(position, *record);
    accept();
}

void ListWindow::rebuildList()
{
    if (isSearch()) {
        btnCercaClick();
        return;
    }
    const QPointer<ListWindow> alive(this);
    buildList(m_config.condition);
    if (alive) focusVisibleStep();
}

void ListWindow::done(int result)
{
    m_stepped.stop();
    m_list->clear();
    if (m_wait) m_wait->hide();
    SatelliteDialog::done(result);
}
