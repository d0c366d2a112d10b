#include "DatiTrasporto.h"

#include "DdtRecord.h"

TfrmDatiTrasporto::TfrmDatiTrasporto(QWidget* parent)
    : TfrmDatiVeicolo({QStringLiteral(" Dati trasporto"),
                       &DdtTransportFields(),
                       QStringLiteral("ddt"),
                       QStringLiteral("frmDDT"),
                       QStringLiteral("Porto"),
                       {QStringLiteral("Franco"), QStringLiteral("Assegnato")},
                       {QStringLiteral("OraPartenza"), QStringLiteral("OraConsegna")}},
                      parent)
{
}

void TfrmDatiTrasporto::ShowFor(QWidget* editor)
{
    TfrmDatiTrasporto dialog(editor);
    dialog.showOver(editor);
}
