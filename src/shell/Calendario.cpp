#include "Calendario.h"

#include <common/DateText.h>
#include <ui/CalendarPages.h>
#include <ui/ComponentIndex.h>
#include <ui/DialogFrame.h>
#include <ui/Forms.h>
#include <ui/Platform.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// The date fields served by the picker, by the token their editors write.
struct CalendarField
{
    const char* token;
    const char* form;
    const char* field;
};
constexpr CalendarField Fields[] = {
    {"carichi_datadoc", "frmCarichi", "txtDataDoc"},
    {"carichi_data", "frmCarichi", "txtData"},
    {"scarichi_datadoc", "frmScarichi", "txtDataDoc"},
    {"scarichi_data", "frmScarichi", "txtData"},
    {"dataddt", "frmDDT", "txtData"},
    {"fatturexml_data", "frmFattureXML", "txtData"},
    {"fatturexml_dataddt", "frmFattureXML", "txtDataDDT"},
};

// Sets the text of a component of a long-lived window, as the user would have typed it, so the
// window's own change handlers run.
void WriteDateField(const QString& form, const QString& field, const QDate& date)
{
    QWidget* window = Forms::find(form);
    QWidget* component = FindComponent(window, field);
    if (component) component->setProperty("text", DateToText(date));
}

} // namespace

DateFieldTarget CalendarTarget(const QString& token)
{
    for (const CalendarField& entry : Fields)
        if (token == QLatin1String(entry.token))
            return {QString::fromLatin1(entry.form), QString::fromLatin1(entry.field)};
    return {};
}

const RoutingTable<QDate>& CalendarRoutes()
{
    static const RoutingTable<QDate> routes = [] {
        RoutingTable<QDate> table;
        for (const CalendarField& entry : Fields) {
            const QString form = QString::fromLatin1(entry.form);
            const QString field = QString::fromLatin1(entry.field);
            table.route(QString::fromLatin1(entry.token),
                        [form, field](const QDate& date) { WriteDateField(form, field, date); });
        }
        return table;
    }();
    return routes;
}

TfrmCalendario::TfrmCalendario(QWidget* parent)
    : SatelliteDialog(parent), m_calendar(new QCalendarWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Importare una data:"), this));
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    KeepDateOnShownPage(m_calendar);
    layout->addWidget(m_calendar);

    AddFootButtons(
        this, layout,
        {{QStringLiteral("btnImportaData"), QStringLiteral("Importa"), [this] { btnImportaDataClick(); }},
         {QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), [this] { btnAnnullaClick(); }}});

    // The calendar keeps Enter to itself: Enter or a double click on a day imports it, as
    // "Importa", the default button, does everywhere else in the dialog.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { btnImportaDataClick(); });

    setWindowTitle(QStringLiteral(" Importazione data"));
    FormCreate();
}

void TfrmCalendario::ShowFor(QWidget* caller, const QString& token)
{
    TfrmCalendario dialog(caller);
    dialog.setRoutingToken(token);
    dialog.showModal();
}

void TfrmCalendario::FormCreate()
{
    m_calendar->setSelectedDate(platform().today());
}

void TfrmCalendario::btnImportaDataClick()
{
    // Untrimmed on purpose: "dataddt " is not "dataddt". An unknown token keeps the window open.
    if (CalendarRoutes().deliver(routingToken(false), m_calendar->selectedDate())) accept();
}

void TfrmCalendario::btnAnnullaClick()
{
    reject();
}
