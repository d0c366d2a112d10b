/*
 * Builds a window that asks for a year and for the day and month of two ends, then checks them for
 * a summary. The constructor makes the fields on the window itself; startGroup and endGroup move
 * those of each end into a titled box. A click on btnVisualizza runs btnVisualizzaClick, while
 * checkInterval tests the picked values, tells the user of a refusal and returns the outcome.
 * Showing the window runs FormShow, and closing it hands the screen to frmAvvio.
 */
#include "IntervalWindow.h"

#include "DialogFrame.h"
#include "Forms.h"
#include "KeyFilters.h"
#include "PickOnlyCombo.h"
#include "Platform.h"
#include "ProposedValue.h"
#include "WindowFrame.h"

#include <common/TextHelpers.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Adding a widget to the grid makes the group its parent, so the lists and the year label leave
// the window's direct children and are deleted with the group.
QGroupBox* intervalGroup(QWidget* parent, const QString& name, const QString& caption, QComboBox* day,
                         QComboBox* month, QLabel* year)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Giorno:"), group), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Mese:"), group), 0, 1);
    grid->addWidget(day, 1, 0);
    grid->addWidget(month, 1, 1);
    grid->addWidget(year, 1, 2);
    grid->setColumnStretch(3, 1); // the lists keep their own width in a wide window
    return group;
}

} // namespace

IntervalWindow::IntervalWindow(const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption);
    OpenMaximised(this);

    txtAnno = new QLineEdit(this);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtGiornoInizio = NewDayCombo(this, QStringLiteral("txtGiornoInizio"));
    txtMeseInizio = NewMonthCombo(this, QStringLiteral("txtMeseInizio"));
    txtGiornoFine = NewDayCombo(this, QStringLiteral("txtGiornoFine"));
    txtMeseFine = NewMonthCombo(this, QStringLiteral("txtMeseFine"));
    lblAnnoInizio = NewNamedLabel(this, QStringLiteral("lblAnnoInizio"), QStringLiteral("ANNO"));
    lblAnnoFine = NewNamedLabel(this, QStringLiteral("lblAnnoFine"), QStringLiteral("ANNO"));
    lblDataInizio = NewNamedLabel(this, QStringLiteral("lblDataInizio"), QString());
    lblDataFine = NewNamedLabel(this, QStringLiteral("lblDataFine"), QString());
    lblAttendere = NewNamedLabel(this, QStringLiteral("lblAttendere"),
                                 QStringLiteral("Caricamento riepilogo in corso. Attendere..."));
    // A child that is not hidden explicitly would appear together with the window. The two date
    // labels only carry the dates of the last check.
    for (QLabel* hidden : {lblDataInizio, lblDataFine, lblAttendere})
        hidden->hide();
    btnVisualizza = NewButton(this, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza riepilogo"));
    btnEsci = NewButton(this, QStringLiteral("btnEsci"), QStringLiteral("Esci"));

    // Enter walks the four lists in order, then to "Visualizza riepilogo".
    KeyFilter::of(txtGiornoInizio).setEnterTarget(txtMeseInizio);
    KeyFilter::of(txtMeseInizio).setEnterTarget(txtGiornoFine);
    KeyFilter::of(txtGiornoFine).setEnterTarget(txtMeseFine);
    KeyFilter::of(txtMeseFine).setEnterTarget(btnVisualizza);

    // Both ends take their year from the one year field, after every change.
    connect(txtAnno, &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged also comes when code sets the year, not only on typing, so both ends follow
        // a year filled in by the program.
        lblAnnoInizio->setText(TrimText(text));
        lblAnnoFine->setText(TrimText(text));
    });
    ShowNoticeOnMousePress(btnVisualizza, lblAttendere);
    connect(btnVisualizza, &QPushButton::clicked, this, [this] {
        // Whatever fails while the summary is made or shown is told here; the summary tells
        // the failures of its own reading.
        try {
            btnVisualizzaClick();
        } catch (const std::exception&) {
            // An exception skips whatever was left of the click's work, so the waiting notice is
            // taken down here, before the box opens.
            lblAttendere->hide();
            platform().showBox(Platform::Box::Plain,
                               QStringLiteral("Attenzione: il file di archivio non risulta accessibile."));
        }
    });
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
}

// Each call makes a new group and takes the lists into it, so a second call would empty the first
// one. The window owns the group; the caller places it.
QGroupBox* IntervalWindow::startGroup()
{
    return intervalGroup(this, QStringLiteral("grpDataInizio"), QStringLiteral(" Data inizio intervallo: "),
                         txtGiornoInizio, txtMeseInizio, lblAnnoInizio);
}

QGroupBox* IntervalWindow::endGroup()
{
    return intervalGroup(this, QStringLiteral("grpDataFine"), QStringLiteral(" Data fine intervallo: "),
                         txtGiornoFine, txtMeseFine, lblAnnoFine);
}

void IntervalWindow::clearPickedDays()
{
    for (QComboBox* combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine})
        ClearPickOnlyCombo(combo);
}

QWidget* IntervalWindow::focusFor(IntervalField field) const
{
    switch (field) {
    case IntervalField::Year:
        return txtAnno;
    case IntervalField::StartDay:
        return txtGiornoInizio;
    case IntervalField::StartMonth:
        return txtMeseInizio;
    case IntervalField::EndDay:
        return txtGiornoFine;
    case IntervalField::EndMonth:
        return txtMeseFine;
    default:
        return nullptr; // the order of the dates: the focus stays
    }
}

IntervalCheck IntervalWindow::checkInterval()
{
    const IntervalCheck check =
        CheckPickedInterval(txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(),
                            txtGiornoFine->currentText(), txtMeseFine->currentText());
    // Written before the outcome is looked at, so a refused check replaces the dates of the
    // previous one too.
    lblDataInizio->setText(check.start);
    lblDataFine->setText(check.end);
    if (!check.ok) {
        // Decides only whether the notice is still up when the box is opened. The second hide
        // below covers the case where it stays, so a refused check ends with the notice hidden
        // either way.
        const bool noticeStays = noticeOutlastsBox(check);
        if (!noticeStays) lblAttendere->hide();
        platform().showBox(check.warning ? Platform::Box::Warning : Platform::Box::Plain, check.message);
        if (QWidget* target = focusFor(check.focus)) FocusRefused(target);
        lblAttendere->hide();
    }
    return check;
}

void IntervalWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. FormShow is skipped then, so it runs only when the program shows the window.
    if (!event->spontaneous()) FormShow();
}

void IntervalWindow::closeEvent(QCloseEvent* event)
{
    // Both btnEsci and the window's own close button end up here, so frmAvvio returns whichever
    // way the user leaves.
    ShowInstead(Forms::find(QStringLiteral("frmAvvio")), this);
    event->accept();
}
