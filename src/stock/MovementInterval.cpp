#include "MovementInterval.h"

#include "MovementKinds.h"
#include "MovementSummary.h"

#include <common/DateInterval.h>
#include <common/DateText.h>
#include <common/TextHelpers.h>
#include <common/YearFile.h>
#include <ui/DialogFrame.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/InputTable.h>
#include <ui/KeyFilters.h>
#include <ui/PickOnlyCombo.h>
#include <ui/Platform.h>
#include <ui/YearField.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A group of the interval: its day and month lists with their titles and the year label.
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
    return group;
}

} // namespace

MovementInterval::MovementInterval(MovementKind kind, QWidget* parent)
    : QWidget(parent, Qt::Window), m_kind(kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    setWindowTitle(table.say(QStringLiteral(" Brindel 3.0 - Riepilogo movimenti di %1 merce")));
    setWindowState(Qt::WindowMaximized);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    txtAnno = new QLineEdit(panel);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtTipologia = new QLineEdit(panel);
    txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    txtTipologia->setMaxLength(
        StockMovementLayout().field(StockMovementLayout().indexOf(QStringLiteral("Codice"))).capacity);
    txtGiornoInizio = NewDayCombo(panel, QStringLiteral("txtGiornoInizio"));
    txtMeseInizio = NewMonthCombo(panel, QStringLiteral("txtMeseInizio"));
    txtGiornoFine = NewDayCombo(panel, QStringLiteral("txtGiornoFine"));
    txtMeseFine = NewMonthCombo(panel, QStringLiteral("txtMeseFine"));
    lblAnnoInizio = NewNamedLabel(panel, QStringLiteral("lblAnnoInizio"), QStringLiteral("ANNO"));
    lblAnnoFine = NewNamedLabel(panel, QStringLiteral("lblAnnoFine"), QStringLiteral("ANNO"));
    lblDataInizio = NewNamedLabel(panel, QStringLiteral("lblDataInizio"), QString());
    lblDataFine = NewNamedLabel(panel, QStringLiteral("lblDataFine"), QString());
    lblFile =
        NewNamedLabel(panel, QStringLiteral("lblFile"), YearFilePath(CurrentYearText(), table.extension()));
    for (QLabel* hidden : {lblDataInizio, lblDataFine, lblFile})
        hidden->hide();
    lblAttendere = NewNamedLabel(panel, QStringLiteral("lblAttendere"),
                                 QStringLiteral("Caricamento riepilogo in corso. Attendere..."));
    lblAttendere->hide();
    btnEsci = new QPushButton(QStringLiteral("Esci"), panel);
    btnEsci->setObjectName(QStringLiteral("btnEsci"));
    btnVisualizza = new QPushButton(QStringLiteral("Visualizza riepilogo"), panel);
    btnVisualizza->setObjectName(QStringLiteral("btnVisualizza"));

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
    grid->addWidget(intervalGroup(panel, QStringLiteral("grpDataInizio"),
                                  QStringLiteral(" Data inizio intervallo: "), txtGiornoInizio, txtMeseInizio,
                                  lblAnnoInizio),
                    5, 0);
    grid->addWidget(intervalGroup(panel, QStringLiteral("grpDataFine"),
                                  QStringLiteral(" Data fine intervallo: "), txtGiornoFine, txtMeseFine,
                                  lblAnnoFine),
                    5, 1);
    grid->addWidget(lblAttendere, 6, 0, 1, 2);
    grid->addWidget(btnEsci, 7, 0);
    grid->addWidget(btnVisualizza, 7, 1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(grid);
    auto* layout = new QGridLayout(this);
    layout->addWidget(panel, 0, 0, Qt::AlignCenter);

    for (QWidget* field : {static_cast<QWidget*>(txtAnno), static_cast<QWidget*>(txtTipologia),
                           static_cast<QWidget*>(txtGiornoInizio), static_cast<QWidget*>(txtMeseInizio),
                           static_cast<QWidget*>(txtGiornoFine), static_cast<QWidget*>(txtMeseFine)})
        AddFocusHighlight(field);
    SetupYearEdit(txtAnno, txtTipologia);
    KeyFilter::of(txtTipologia).setEnterTarget(txtGiornoInizio);
    KeyFilter::of(txtGiornoInizio).setEnterTarget(txtMeseInizio);
    KeyFilter::of(txtMeseInizio).setEnterTarget(txtGiornoFine);
    KeyFilter::of(txtGiornoFine).setEnterTarget(txtMeseFine);
    KeyFilter::of(txtMeseFine).setEnterTarget(btnVisualizza);
    QWidget* order[] = {txtAnno,       txtTipologia, txtGiornoInizio, txtMeseInizio,
                        txtGiornoFine, txtMeseFine,  btnEsci,         btnVisualizza};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The dates take their year from the labels, which follow the year as it is typed.
    connect(txtAnno, &QLineEdit::textChanged, this, [this] { yearEdited(); });
    connect(btnVisualizza, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint(); // the summary is read before the next paint
    });
    connect(btnVisualizza, &QPushButton::clicked, this, [this] { btnVisualizzaClick(); });
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
}

void MovementInterval::yearEdited()
{
    lblAnnoInizio->setText(TrimText(txtAnno->text()));
    lblAnnoFine->setText(TrimText(txtAnno->text()));
}

void MovementInterval::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void MovementInterval::FormShow()
{
    // The year menu named the year's file in `lblFile`; the year edit and labels show that year.
    txtAnno->setText(QFileInfo(lblFile->text()).completeBaseName());
    for (QComboBox* combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine})
        ClearPickOnlyCombo(combo);
    txtTipologia->clear();
    txtTipologia->setFocus();
}

void MovementInterval::btnVisualizzaClick()
{
    lblDataInizio->clear();
    lblDataFine->clear();
    const IntervalCheck check =
        CheckPickedInterval(txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(),
                            txtGiornoFine->currentText(), txtMeseFine->currentText());
    lblDataInizio->setText(check.start);
    lblDataFine->setText(check.end);
    if (!check.ok) {
        lblAttendere->hide();
        if (check.warning)
            ShowWarningBox(check.message);
        else
            ShowMessage(check.message);
        QWidget* focus[] = {nullptr,       txtAnno,     txtGiornoInizio, txtMeseInizio,
                            txtGiornoFine, txtMeseFine, nullptr,         nullptr};
        if (QWidget* field = focus[static_cast<int>(check.focus)]) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The archive always follows the year now in the window.
    lblFile->setText(YearFilePath(txtAnno->text(), MovementKindOf(m_kind).extension()));
    {
        MovementSummary summary(m_kind, lblFile->text(),
                                {txtTipologia->text(), check.startDate, check.endDate}, this);
        summary.showModal();
    }
    lblAttendere->hide();
}

void MovementInterval::closeEvent(QCloseEvent* event)
{
    ShowInstead(Forms::find(QStringLiteral("frmAvvio")), this);
    event->accept();
}
