/*
 * Builds the search address and the two texts that name the engine, all from the constants in
 * WebSearchEngine, so that changing the engine there changes them together.
 */
#include "ArticleWebSearch.h"

#include <common/TextHelpers.h>

QString ArticleSearchQuery(const QString& marca, const QString& modello)
{
    return TrimText(marca) + u' ' + TrimText(modello);
}

QUrl ArticleSearchUrl(const QString& marca, const QString& modello)
{
    const QByteArray query = QUrl::toPercentEncoding(ArticleSearchQuery(marca, modello));
    // Percent-encoded bytes are plain ASCII, so Latin-1 loses nothing: "Pirelli P7" becomes
    // "Pirelli%20P7". Strict mode parses the address without repairing it.
    return QUrl(WebSearchEngine::Address + QString::fromLatin1(query), QUrl::StrictMode);
}

QString WebSearchHint()
{
    return QStringLiteral("Cerca sul Web, tramite ") + WebSearchEngine::Name +
           QStringLiteral(", informazioni relative all'articolo corrente.");
}

QString WebSearchFailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di collegarsi al motore di ricerca di ") +
           WebSearchEngine::Name +
           QStringLiteral(
               ".\n\r\n\rAccertarsi che la propria connessione a Internet funzioni correttamente.");
}
