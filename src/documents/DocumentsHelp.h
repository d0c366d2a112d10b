#pragma once

#include <QString>
#include <QStringList>

// The help topics of the quote and DDT editors and menus.
inline const QString QuoteHelpTitle = QStringLiteral("App per emissione di preventivi e DDT.");
QStringList QuoteHelpParagraphs();
inline const QString DdtHelpTitle = QStringLiteral("Emissione DDT.");
QStringList DdtHelpParagraphs();
