#include "MenuRiepCosti.h"

#include "IncomeFigures.h"
#include "RiepCosti.h"

#include <ui/DialogFrame.h>
#include <ui/Forms.h>
#include <ui/InputTable.h>
#include <ui/PickOnlyCombo.h>
#include <ui/Platform.h>
#include <ui/YearField.h>

#include <common/DateInterval.h>
#include <common/TextHelpers.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QLineEdit* newEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// A group box with a day list, a month list and the year beside them.
QGroupBox* dateGroup(QWidget* parent, const QString& title, QComboBox* day, QComboBox* month, QLabel* year)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Giorno:"), group));
    layout->addWidget(day);
    layout->addWidget(new QLabel(QStringLiteral("Mese:"), group));
    layout->addWidget(month);
    layout->addWidget(year);
    layout->addStretch();
    return group;
}

} // namespace

TfrmMenuRiepCosti::TfrmMenuRiepCosti(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0 - Riepilogo incassi percepiti"));
    setWindowState(Qt::WindowMaximized);

    txtAnno = newEdit(this, QStringLiteral("txtAnno"), 4);
    txtCodFiscCliente = newEdit(this, QStringLiteral("txtCodFiscCliente"), 16);
    txtDescBene01 = newEdit(this, QStringLiteral("txtDescBene01"), 250);
    txtGiornoInizio = NewDayCombo(this, QStringLiteral("txtGiornoInizio"));
    txtMeseInizio = NewMonthCombo(this, QStringLiteral("txtMeseInizio"));
    txtGiornoFine = NewDayCombo(this, QStringLiteral("txtGiornoFine"));
    txtMeseFine = NewMonthCombo(this, QStringLiteral("txtMeseFine"));
    lblAnnoInizio = NewLabel(this, QStringLiteral("lblAnnoInizio"), QStringLiteral("ANNO"));
    lblAnnoFine = NewLabel(this, QStringLiteral("lblAnnoFine"), QStringLiteral("ANNO"));
    lblDataInizio = NewLabel(this, QStringLiteral("lblDataInizio"), QString());
    lblDataInizio->hide();
    lblDataFine = NewLabel(this, QStringLiteral("lblDataFine"), QString());
    lblDataFine->hide();
    lblAttendere = NewLabel(this, QStringLiteral("lblAttendere"),
                            QStringLiteral("Caricamento riepilogo in corso. Attendere..."));
    lblAttendere->hide();
    btnVisualizza = NewButton(this, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza riepilogo"));
    btnEsci = NewButton(this, QStringLiteral("btnEsci"), QStringLiteral("Esci"));

    SetupYearEdit(txtAnno, txtCodFiscCliente);
    InstallInputTable(
        this,
        {
            {QStringLiteral("txtCodFiscCliente"), KeyFilterKind::Alnum, QStringLiteral("txtDescBene01"),
             Tidy::TrimUpper},
            {QStringLiteral("txtDescBene01"), KeyFilterKind::None, QStringLiteral("txtGiornoInizio")},
            {QStringLiteral("txtGiornoInizio"), KeyFilterKind::ClearOnly, QStringLiteral("txtMeseInizio")},
            {QStringLiteral("txtMeseInizio"), KeyFilterKind::ClearOnly, QStringLiteral("txtGiornoFine")},
            {QStringLiteral("txtGiornoFine"), KeyFilterKind::ClearOnly, QStringLiteral("txtMeseFine")},
            {QStringLiteral("txtMeseFine"), KeyFilterKind::ClearOnly, QStringLiteral("btnVisualizza")},
        });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Anno:"), this), 0, 0);
    fields->addWidget(txtAnno, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Codice fiscale cliente:"), this), 1, 0);
    fields->addWidget(txtCodFiscCliente, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Descrizione bene o servizio (linea 1):"), this), 2, 0);
    fields->addWidget(txtDescBene01, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblAttendere);
    buttons->addStretch();
    buttons->addWidget(btnVisualizza);
    buttons->addWidget(btnEsci);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(14);
    layout->addWidget(
        NewLabel(this, QStringLiteral("lblIstruzioni01"),
                 QStringLiteral("Indicare l'anno solare di interesse, il codice fiscale del cliente e la "
                                "descrizione del bene o servizio riportato nella linea 1.")));
    layout->addWidget(
        NewLabel(this, QStringLiteral("lblIstruzioni02"),
                 QStringLiteral("Per ottenere il riepilogo di tutte le fatture emesse nell'intervallo di "
                                "tempo, lasciare in bianco i campi di testo.")));
    layout->addLayout(fields);
    layout->addWidget(
        NewLabel(this, QStringLiteral("lblIstruzioni03"),
                 QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare in "
                                "base alla data di emissione delle fatture.")));
    layout->addWidget(dateGroup(this, QStringLiteral(" Data inizio intervallo: "), txtGiornoInizio,
                                txtMeseInizio, lblAnnoInizio));
    layout->addWidget(
        dateGroup(this, QStringLiteral(" Data fine intervallo: "), txtGiornoFine, txtMeseFine, lblAnnoFine));
    layout->addStretch();
    layout->addLayout(buttons);

    // Both dates take their year from the one year field, after every change.
    connect(txtAnno, &QLineEdit::textChanged, this, [this](const QString& text) {
        lblAnnoInizio->setText(TrimText(text));
        lblAnnoFine->setText(TrimText(text));
    });
    connect(btnVisualizza, &QPushButton::pressed, this, [this] {
        lblAttendere->show();
        lblAttendere->repaint(); // the summary is read before the next paint
    });
    connect(btnVisualizza, &QPushButton::clicked, this, [this] { btnVisualizzaClick(); });
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmMenuRiepCosti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmMenuRiepCosti::FormShow()
{
    txtCodFiscCliente->clear();
    txtDescBene01->clear();
    for (QComboBox* combo : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine})
        ClearPickOnlyCombo(combo);
    txtAnno->setText(CurrentYearText());
    txtCodFiscCliente->setFocus();
}

QWidget* TfrmMenuRiepCosti::focusFor(IntervalField field) const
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

void TfrmMenuRiepCosti::btnVisualizzaClick()
{
    const IntervalCheck check =
        CheckPickedInterval(txtAnno->text(), txtGiornoInizio->currentText(), txtMeseInizio->currentText(),
                            txtGiornoFine->currentText(), txtMeseFine->currentText());
    lblDataInizio->setText(check.start);
    lblDataFine->setText(check.end);
    if (!check.ok) {
        lblAttendere->hide();
        platform().showBox(check.warning ? Platform::Box::Warning : Platform::Box::Plain, check.message);
        if (QWidget* target = focusFor(check.focus)) target->setFocus();
        return;
    }
    {
        TfrmRiepCosti summary(
            {txtCodFiscCliente->text(), txtDescBene01->text(), check.startDate, check.endDate}, this);
        summary.showModal();
    }
    lblAttendere->hide();
}

void TfrmMenuRiepCosti::closeEvent(QCloseEvent* event)
{
    ShowInstead(Forms::find(QStringLiteral("frmAvvio")), this);
    event->accept();
}
