/*
 * Collects a year, an article code and a date interval, and runs the movement summary on them. The
 * constructor arranges its own fields together with the year, day and month fields and buttons
 * inherited from the interval window. The hidden `lblFile` is the state that links the steps:
 * FormShow derives the year from its path, and btnVisualizzaClick rewrites the path from the year
 * now typed before passing it to the summary.
 */
#include "MovementInterval.h"

#include "MovementKinds.h"
#include "MovementSummary.h"

#include <common/DateText.h>
#include <common/TextHelpers.h>
#include <common/YearFile.h>
#include <ui/DialogFrame.h>
#include <ui/FocusHighlight.h>
#include <ui/KeyFilters.h>
#include <ui/YearField.h>
#include <ui/TabChain.h>
#include <ui/WindowLook.h>

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The title picture across the top of the panel, drawn when the window first shows.
const QSize TitleSize(720, 64);

} // namespace

// The caption uses the parameter `kind` because the base class is initialised before m_kind. The
// inherited fields must exist once the base constructor ends, since the body places them.
MovementInterval::MovementInterval(MovementKind kind, QWidget* parent)
    : IntervalWindow(
          MovementKindOf(kind).say(QStringLiteral(" Brindel 3.0 - Riepilogo movimenti di %1 merce")), parent),
      m_kind(kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    txtTipologia = new QLineEdit(panel);
    txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    // The limit is the capacity of the record's "Codice" field, so a change to the layout reaches
    // this edit by itself.
    KeyFilter::of(txtTipologia)
        .setTypingLimit(StockMovementLayout().field(StockMovementLayout().indexOf(QStringLiteral("Codice"))).capacity);
    // Starts on the current year's file, so FormShow finds a year even if no other path has been
    // set.
    lblFile =
        NewNamedLabel(panel, QStringLiteral("lblFile"), YearFilePath(CurrentYearText(), table.extension()));
    lblFile->hide();

    // Has no parent yet: addLayout below hands it to the panel's layout, which also makes the
    // inherited fields children of the panel.
    auto* grid = new QGridLayout;
    grid->addWidget(
        NewNamedLabel(panel, QStringLiteral("lblCampo01"),
                      QStringLiteral("Indicare l'anno solare di interesse e il codice articolo.")),
        0, 0, 1, 2);
    grid->addWidget(NewNamedLabel(panel, QStringLiteral("titAnno"), QStringLiteral("Anno:")), 1, 0);
    grid->addWidget(NewNamedLabel(panel, QStringLiteral("titTipologia"), QStringLiteral("Codice articolo:")),
                    1, 1);
    grid->addWidget(txtAnno, 2, 0);
    grid->addWidget(txtTipologia, 2, 1);
    grid->addWidget(
        NewNamedLabel(panel, QStringLiteral("lblCampo02"),
                      table.say(QStringLiteral("Per ottenere il riepilogo dei movimenti di %1 riguardanti "
                                               "tutta la merce, non indicare nessun codice articolo."))),
        3, 0, 1, 2);
    grid->addWidget(
        NewNamedLabel(panel, QStringLiteral("lblCampo03"),
                      QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare.")),
        4, 0, 1, 2);
    grid->addWidget(startGroup(), 5, 0);
    grid->addWidget(endGroup(), 5, 1);
    grid->addWidget(lblAttendere, 6, 0, 1, 2);
    grid->addWidget(btnEsci, 7, 0);
    grid->addWidget(btnVisualizza, 7, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    // The kind's title picture: the window's title in the ink of its year menu's.
    const QString title = TrimText(windowTitle());
    const QRgb ink = table.titleInk;
    // The callback runs after this constructor has returned, so title and ink are captured by
    // value; references to these locals would dangle.
    panelLayout->addWidget(NewDrawnPicture(panel, QStringLiteral("imgTitolo"), TitleSize,
                                           [title, ink](QSize size) {
                                               return BannerPicture(title, ink, size.width(), size.height());
                                           }),
                           0, Qt::AlignHCenter);
    panelLayout->addSpacing(12);
    panelLayout->addLayout(grid);
    auto* layout = new QGridLayout(this);
    layout->addWidget(panel, 0, 0, Qt::AlignCenter);

    // The casts give the braced list a single element type, which the loop needs when the pointer
    // types differ.
    for (QWidget* field : {static_cast<QWidget*>(txtAnno), static_cast<QWidget*>(txtTipologia),
                           static_cast<QWidget*>(txtGiornoInizio), static_cast<QWidget*>(txtMeseInizio),
                           static_cast<QWidget*>(txtGiornoFine), static_cast<QWidget*>(txtMeseFine)})
        AddFocusHighlight(field);
    SetupYearEdit(txtAnno, txtTipologia);
    KeyFilter::of(txtTipologia).setEnterTarget(txtGiornoInizio);
    SetTabChain({txtAnno, txtTipologia, txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine, btnEsci,
                 btnVisualizza});
}

// The year is the file name without folder and last suffix: a path ending in "2024.odc" proposes
// "2024".
void MovementInterval::FormShow()
{
    // The year menu named the year's file in `lblFile`; the year edit and labels show that year.
    ProposeValue(txtAnno, QFileInfo(lblFile->text()).completeBaseName());
    clearPickedDays();
    // An empty code stands for all the goods, so each showing starts unfiltered.
    txtTipologia->clear();
    txtTipologia->setFocus();
}

void MovementInterval::btnVisualizzaClick()
{
    // On a failed check nothing opens and `lblFile` keeps its path.
    const IntervalCheck check = checkInterval();
    if (!check.ok) return;
    // The archive always follows the year now in the window.
    lblFile->setText(YearFilePath(txtAnno->text(), MovementKindOf(m_kind).extension()));
    {
        // The dates come from the check's result, not from the fields again. The inner block
        // destroys the summary before the wait label is hidden.
        MovementSummary summary(m_kind, lblFile->text(),
                                {txtTipologia->text(), check.startDate, check.endDate}, this);
        summary.showModal();
    }
    lblAttendere->hide();
}
