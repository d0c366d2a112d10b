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

TfrmRicontatta::TfrmRicontatta(QWidget* parent)
    : ListWindow(
          [] {
              ListWindowConfig config;
              config.caption = QStringLiteral(" Riepilogo clienti da ricontattare");
              config.archivePath = AppContext::filePath(CustomerFileName);
              config.layout = &CustomerLayout();
              config.line = CustomerLine(QStringLiteral("Questioni"));
              config.condition = IsFlaggedForCallBack;
              config.printTitle = QStringLiteral("Riepilogo clienti da ricontattare");
              config.load = [](int position, const Record&) {
                  LoadIntoCard(QStringLiteral("frmClienti"), position);
              };
              return config;
          }(),
          parent)
{
    lblTrovate()->hide(); // a call-back list shows no count
}

void ShowCustomerCallBackList(QWidget* caller)
{
    TfrmRicontatta window(caller);
    window.showModal();
}
