#include "Ricontatta.h"

#include "ClientiModel.h"
#include "CustomerRecord.h"
#include "TrovaPick.h"

#include <common/AppContext.h>

#include <QLabel>

bool IsFlaggedForCallBack(const Record& record)
{
    return record.text(QStringLiteral("Ricontatta")) == FlagYes;
}

namespace {

ListWindowConfig callBackConfig(const CallBackListSpec& spec)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Riepilogo %1 da ricontattare").arg(spec.people);
    config.archivePath = AppContext::filePath(spec.archiveFileName);
    config.layout = spec.layout;
    config.line = spec.line;
    config.condition = IsFlaggedForCallBack;
    config.printTitle = QStringLiteral("Riepilogo %1 da ricontattare").arg(spec.people);
    config.load = [card = spec.card](int position, const Record&) { LoadIntoCard(card, position); };
    return config;
}

} // namespace

CallBackListWindow::CallBackListWindow(const CallBackListSpec& spec, QWidget* parent)
    : ListWindow(callBackConfig(spec), parent)
{
    lblTrovate()->hide(); // a call-back list shows no count
}

TfrmRicontatta::TfrmRicontatta(QWidget* parent)
    : CallBackListWindow({.people = QStringLiteral("clienti"),
                          .archiveFileName = CustomerFileName,
                          .layout = &CustomerLayout(),
                          .line = CustomerLine(QStringLiteral("Questioni")),
                          .card = QStringLiteral("frmClienti")},
                         parent)
{
}

void ShowCustomerCallBackList(QWidget* caller)
{
    TfrmRicontatta window(caller);
    window.showModal();
}
