#pragma once

#include <QString>
#include <QStringList>

// The help of the electronic-invoice area. The editor and the area menu show the whole text; its
// closing paragraphs are the income summary's and the chart's own help, shown by those windows
// too, so each is written once.
inline const QString InvoiceHelpTitle = QStringLiteral("Fatturazione elettronica.");
QStringList InvoiceHelpParagraphs();

inline const QString IncomeSummaryHelpTitle = QStringLiteral("Applicazione Riepilogo incassi percepiti.");
QStringList IncomeSummaryHelpParagraphs();

inline const QString IncomeChartHelpTitle = QStringLiteral("Applicazione Grafici statistici fatturato.");
QStringList IncomeChartHelpParagraphs();
