/*
 * Asks for a year, a client's tax code, a description and a date interval, then shows the summary
 * of the invoices that match. IntervalWindow supplies the year and interval fields, the buttons,
 * the waiting notice and the interval check; this class adds the two text filters and the layout.
 * FormShow resets the input, and btnVisualizzaClick checks the interval, tries the archive and
 * opens the summary, in that order.
 */
#include "MenuRiepCosti.h"

#include "IncomeFigures.h"
#include "InvoiceRecord.h"
#include "RiepCosti.h"

#include <ui/DialogFrame.h>
#include <ui/InputTable.h>
#include <ui/YearField.h>
#include <ui/TabChain.h>

#include <common/DateInterval.h>
#include <common/TextHelpers.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* newEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Set through KeyFilter and not by QLineEdit::setMaxLength, which would also cut text set by
    // the program.
    KeyFilter::of(edit).setTypingLimit(maxLength);
    return edit;
}

} // namespace

TfrmMenuRiepCosti::TfrmMenuRiepCosti(QWidget* parent)
    : IntervalWindow(QStringLiteral(" Brindel 3.0 - Riepilogo incassi percepiti"), parent)
{
    KeyFilter::of(txtAnno).setTypingLimit(4);
    // 16 is the length of a person's Italian tax code; the 11 digits of a company's fit as well.
    txtCodFiscCliente = newEdit(this, QStringLiteral("txtCodFiscCliente"), 16);
    txtDescBene01 = newEdit(this, QStringLiteral("txtDescBene01"), 250);

    SetupYearEdit(txtAnno, txtCodFiscCliente);
    // The fields are found by object name, so these strings must match the names given to newEdit.
    // Only the tax code is tidied with TrimUpper; the description has no key filter and stays as
    // typed.
    InstallInputTable(
        this, {
                  {QStringLiteral("txtCodFiscCliente"), KeyFilterKind::Alnum, QStringLiteral("txtDescBene01"),
                   Tidy::TrimUpper},
                  {QStringLiteral("txtDescBene01"), KeyFilterKind::None, QStringLiteral("txtGiornoInizio")},
              });
    // The same order as in the input table and in SetupYearEdit: year, tax code, description,
    // start day. A field moved here has to be moved there too.
    SetTabChain({txtAnno, txtCodFiscCliente, txtDescBene01, txtGiornoInizio, txtMeseInizio, txtGiornoFine,
                 txtMeseFine, btnVisualizza, btnEsci});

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
    layout->addWidget(NewNamedLabel(
        this, QStringLiteral("lblIstruzioni01"),
        QStringLiteral("Indicare l'anno solare di interesse, il codice fiscale del cliente e la "
                       "descrizione del bene o servizio riportato nella linea 1.")));
    layout->addWidget(NewNamedLabel(
        this, QStringLiteral("lblIstruzioni02"),
        QStringLiteral("Per ottenere il riepilogo di tutte le fatture emesse nell'intervallo di "
                       "tempo, lasciare in bianco i campi di testo.")));
    layout->addLayout(fields);
    layout->addWidget(
        NewNamedLabel(this, QStringLiteral("lblIstruzioni03"),
                      QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare in "
                                     "base alla data di emissione delle fatture.")));
    layout->addWidget(startGroup());
    layout->addWidget(endGroup());
    layout->addStretch();
    layout->addLayout(buttons);
}

void TfrmMenuRiepCosti::FormShow()
{
    txtCodFiscCliente->clear();
    txtDescBene01->clear();
    // The days are cleared with the two filters, so an interval from an earlier use is not applied
    // unnoticed to new filters.
    clearPickedDays();
    ProposeValue(txtAnno, CurrentYearText());
    // The year has just been proposed, so typing starts at the first filter.
    txtCodFiscCliente->setFocus();
}

void TfrmMenuRiepCosti::btnVisualizzaClick()
{
    const IntervalCheck check = checkInterval();
    // Stops before the archive is touched when the interval does not pass.
    if (!check.ok) return;
    // An archive that cannot be opened (or created when missing) fails here, told by the failure
    // handler of the click, before any summary opens on an empty list.
    InvoiceFile().count();
    {
        // The dates come from the check, not from the fields again, so the summary covers the very
        // interval that was checked. An empty tax code or description is passed on as it is, since
        // blank fields ask for all the invoices of the interval. The enclosing block destroys the
        // summary before the waiting notice is hidden.
        TfrmRiepCosti summary(
            {txtCodFiscCliente->text(), txtDescBene01->text(), check.startDate, check.endDate}, this);
        summary.showModal();
    }
    lblAttendere->hide();
}

// Both parts are needed: a mere warning about the start day does not keep the notice, nor does a
// failure that points to another field.
bool TfrmMenuRiepCosti::noticeOutlastsBox(const IntervalCheck& check) const
{
    // Only the start date that does not exist keeps the notice behind its message.
    return !check.warning && check.focus == IntervalField::StartDay;
}
