#include "DatiTrasporto.h"

TfrmDatiTrasporto::TfrmDatiTrasporto(QWidget* parent)
    : TfrmDatiVeicolo({DocumentKind::Ddt,
                       QStringLiteral(" Dati trasporto"),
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
