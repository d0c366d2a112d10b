/*
 * Describes the DDT's transport dialog to TfrmDatiVeicolo, which builds the widgets, presets them
 * and writes them back.
 */
#include "DatiTrasporto.h"

// The places follow the order of DdtTransportFields(), or the base constructor throws
// std::logic_error. The label numbers are free of that order: Causale is third in the record but
// takes label 5. Only the two times give a second rectangle, which brings their clock button.
TfrmDatiTrasporto::TfrmDatiTrasporto(QWidget* parent)
    : TfrmDatiVeicolo({DocumentKind::Ddt,
                       QStringLiteral(" Dati trasporto"),
                       QStringLiteral("Porto"),
                       {QStringLiteral("Franco"), QStringLiteral("Assegnato")},
                       {
                           {QStringLiteral("Vettore"), 1, {200, 73}, QRect(200, 93, 248, 22)},
                           {QStringLiteral("Destinazione"), 2, {466, 73}, QRect(466, 93, 248, 22)},
                           {QStringLiteral("Causale"), 5, {200, 124}, QRect(200, 145, 248, 22)},
                           {QStringLiteral("Aspetto"), 4, {466, 124}, QRect(466, 145, 248, 22)},
                           {QStringLiteral("OraPartenza"), 3, {200, 180}, QRect(200, 201, 220, 22),
                            QRect(426, 201, 22, 22)},
                           {QStringLiteral("OraConsegna"), 6, {466, 180}, QRect(466, 201, 220, 22),
                            QRect(693, 201, 22, 22)},
                           {QStringLiteral("Porto"), 7, {16, 240}, QRect(16, 261, 169, 22)},
                       }},
                      parent)
{
}

void TfrmDatiTrasporto::ShowFor(QWidget* editor)
{
    TfrmDatiTrasporto dialog(editor);
    dialog.showOver(editor);
}
