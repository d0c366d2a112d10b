#pragma once

#include <QStringList>

// The three VAT rates offered by the article card's rate list, in the order rate 1, 2, 3.
// They are the rates configured for electronic invoices in "Fatturazione_Elettronica_B2B.ini",
// section [Aliquote IVA], keys "Aliquota 1" to "Aliquota 3"; the card only reads them.
// A rate that is missing, blank or "0,00" takes its default ("22,00", "10,00", "5,00");
// any other text is offered as it stands, trimmed. An unreadable file gives the defaults.
QStringList ReadArticleVatRates();
