#include "RicontattaFor.h"

#include "Ricontatta.h"
#include "SupplierRecord.h"
#include "TrovaPick.h"

#include <common/AppContext.h>

#include <QLabel>

ListLineRule SupplierCallBackLine()
{
    return {
        ListPiece::column({QStringLiteral("Ditta")}, 30),    ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("Titolare")}, 30), ListPiece::fixed(QStringLiteral("  Tel. ")),
        ListPiece::column({QStringLiteral("Recapito")}, 20), ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::last({QStringLiteral("Questioni")}),
    };
}

TfrmRicontattaFor::TfrmRicontattaFor(QWidget* parent)
    : ListWindow(
          [] {
              ListWindowConfig config;
              config.caption = QStringLiteral(" Riepilogo fornitori da ricontattare");
              config.archivePath = AppContext::filePath(SupplierFileName);
              config.layout = &SupplierLayout();
              config.line = SupplierCallBackLine();
              config.condition = IsFlaggedForCallBack;
              config.printTitle = QStringLiteral("Riepilogo fornitori da ricontattare");
              config.load = [](int position, const Record&) {
                  LoadIntoCard(QStringLiteral("frmFornitori"), position);
              };
              return config;
          }(),
          parent)
{
    lblTrovate()->hide(); // a call-back list shows no count
}

void ShowSupplierCallBackList(QWidget* caller)
{
    TfrmRicontattaFor window(caller);
    window.showModal();
}
