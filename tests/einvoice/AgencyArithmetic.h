#pragma once

#include <QByteArray>
#include <QStringList>

// Reads a written invoice file back and redoes the sums the receiving agency redoes:
// - every row's rate (or, at a zero rate, its Natura) has its summary line;
// - a summary line's ImponibileImporto is the sum of its rows' PrezzoTotale, to the cent;
// - its Imposta is round(ImponibileImporto x AliquotaIVA / 100, 2) give or take one cent;
// - ImportoTotaleDocumento is the sum of the taxable amounts and the taxes of the summary.
// Returns what does not add up; empty when everything does.
QStringList ArithmeticProblems(const QByteArray& document);
