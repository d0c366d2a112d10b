/*
 * Builds the call-back list of a registry from a setup: the list shows the archive records that
 * pass the flag test, and a double-click sends the chosen one, with its position, to the named
 * card. The customer list only supplies its own archive, layout, line and card.
 */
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

ListWindowConfig callBackConfig(const CallBackListSetup& setup)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Riepilogo %1 da ricontattare").arg(setup.people);
    config.archivePath = AppContext::filePath(setup.archiveFileName);
    config.layout = setup.layout;
    config.line = setup.line;
    config.condition = IsFlaggedForCallBack;
    config.printTitle = QStringLiteral("Riepilogo %1 da ricontattare").arg(setup.people);
    // The card name is captured by value because the setup is a temporary, gone once the window is
    // constructed, while this runs at a later double-click.
    config.load = [card = setup.card](int position, const Record& record) {
        LoadIntoCard(card, {position, record});
    };
    return config;
}

} // namespace

CallBackListWindow::CallBackListWindow(const CallBackListSetup& setup, QWidget* parent)
    : ListWindow(callBackConfig(setup), parent)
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
