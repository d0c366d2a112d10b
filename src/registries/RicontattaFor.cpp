/*
 * Configures the shared call-back list for suppliers with their archive, layout, line and card;
 * the window lives on the stack while it is shown.
 */
#include "RicontattaFor.h"

#include "SupplierRecord.h"

ListLineRule SupplierCallBackLine()
{
    // The widths and separators add up to 30 + 2 + 30 + 7 + 20 + 2 = 91 characters before the
    // questions, which are given no width.
    return {
        ListPiece::column({QStringLiteral("Ditta")}, 30),    ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("Titolare")}, 30), ListPiece::fixed(QStringLiteral("  Tel. ")),
        ListPiece::column({QStringLiteral("Recapito")}, 20), ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::last({QStringLiteral("Questioni")}),
    };
}

TfrmRicontattaFor::TfrmRicontattaFor(QWidget* parent)
    : CallBackListWindow({.people = QStringLiteral("fornitori"),
                          .archiveFileName = SupplierFileName,
                          .layout = &SupplierLayout(),
                          .line = SupplierCallBackLine(),
                          .card = QStringLiteral("frmFornitori")},
                         parent)
{
}

void ShowSupplierCallBackList(QWidget* caller)
{
    TfrmRicontattaFor window(caller);
    window.showModal();
}
