#pragma once

#include <QString>
#include <QUrl>

// The web search of the article card: the engine's search page asked for the article's brand
// and model. The engine is named in one place, here, for the address, the card's hint and the
// connection warning.
namespace WebSearchEngine {
inline const QString Name = QStringLiteral("Brindel Cerca");
// Scheme and host, then the fixed path and query key.
inline const QString Address = QStringLiteral("https://www.brindel.example/search?q=");
} // namespace WebSearchEngine

// The query: the trimmed brand, one space, the trimmed model ("Pirelli " for an empty model).
QString ArticleSearchQuery(const QString& marca, const QString& modello);
// The engine's address with the query percent-encoded (UTF-8), so that spaces, "&", "+", "#"
// and accented letters reach the engine as typed instead of breaking the address.
QUrl ArticleSearchUrl(const QString& marca, const QString& modello);

// cmdWeb's hint and the warning when the address cannot be handed to the browser.
QString WebSearchHint();
QString WebSearchFailureText();
