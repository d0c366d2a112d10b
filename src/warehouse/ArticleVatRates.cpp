/*
 * Reads three configured rates from the electronic invoice settings and fills the gaps with
 * defaults, so the caller receives three non-empty texts in fixed order.
 */
#include "ArticleVatRates.h"

#include <common/AppContext.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>

#include <array>

QStringList ReadArticleVatRates()
{
    static const std::array<QString, 3> defaults = {QStringLiteral("22,00"), QStringLiteral("10,00"),
                                                    QStringLiteral("5,00")};
    std::array<QString, 3> stored;
    // A throw leaves the entries not yet read empty, and the loop below turns those into defaults.
    try {
        const IniFile ini(AppContext::filePath(QStringLiteral("Fatturazione_Elettronica_B2B.ini")));
        for (int i = 0; i < 3; ++i)
            stored[i] = ini.value(QStringLiteral("Aliquote IVA"), QStringLiteral("Aliquota %1").arg(i + 1));
    } catch (const IniError&) {
        // The settings belong to the electronic invoice; the card goes on with the defaults.
    }
    QStringList rates;
    for (int i = 0; i < 3; ++i) {
        const QString rate = TrimText(stored[i]);
        // The comparison is on text: "0,00" gives way to the default, but "0" is kept.
        rates << ((rate.isEmpty() || rate == u"0,00") ? defaults[i] : rate);
    }
    return rates;
}
