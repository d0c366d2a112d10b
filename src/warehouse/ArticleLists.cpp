/*
 * Supplies the building blocks for the lists over article records: line rules, membership tests, a
 * running total and the texts around them. The numeric checks and the total read their fields
 * through one helper that throws when a text is not a number, so a bad record never counts as
 * zero. The article and inventory lines grow from one shared prefix, and each rule is built once
 * and handed out by reference.
 */
#include "ArticleLists.h"

#include <common/DecimalText.h>
#include <common/TextHelpers.h>

namespace {

// The message carries the field's name, so a caught error tells which number failed.
Decimal articleNumber(const Record& article, const char* field)
{
    const auto value = Decimal::fromText(article.text(field));
    if (!value) throw UnreadableArticleNumber(std::string("article number not readable: ") + field);
    return *value;
}

// The columns both lines share; `costLabel` differs.
ListLineRule linePrefix(const QString& costLabel)
{
    return {
        ListPiece::column({QStringLiteral("Codice")}, 30),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("Marca"), QStringLiteral("Modello")}, 40),
        ListPiece::fixed(costLabel),
        ListPiece::column({QStringLiteral("Costo")}, 12),
        ListPiece::fixed(QStringLiteral("  Giacenza: ")),
        ListPiece::column({QStringLiteral("Giacenza")}, 12),
    };
}

} // namespace

const ListLineRule& ArticleLineRule()
{
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const ListLineRule rule = [] {
        ListLineRule result = linePrefix(QStringLiteral("  Costo: "));
        result.push_back(ListPiece::fixed(QStringLiteral("  Note: ")));
        result.push_back(ListPiece::last({QStringLiteral("Note")}));
        return result;
    }();
    return rule;
}

bool IsUnderMinimumStock(const Record& article)
{
    // Both fields are read before comparing, so an unreadable minimum throws whatever the stock
    // is. As texts, "10" would sort below "9"; as numbers, stock 10 with minimum 9 is not under.
    const Decimal stock = articleNumber(article, "Giacenza");
    const Decimal minimum = articleNumber(article, "Sottoscorta");
    return stock <= minimum;
}

const ListLineRule& InventoryLineRule()
{
    static const ListLineRule rule = [] {
        ListLineRule result = linePrefix(QStringLiteral("  Costo: € "));
        result.push_back(ListPiece::fixed(QStringLiteral("  Valore: € ")));
        result.push_back(ListPiece::last({QStringLiteral("Valore")}));
        return result;
    }();
    return rule;
}

bool InventoryIncludes(const QString& filter, const QString& tipologia)
{
    if (IsBlankCriterion(filter)) return true;
    // Trimming serves only the emptiness test: the filter "bici " with its trailing space does not
    // match the category "Bici".
    return !TrimText(tipologia).isEmpty() && ContainsFolded(tipologia, filter);
}

QString InventorySelectionText(const QString& filter)
{
    return IsBlankCriterion(filter) ? QStringLiteral("Tutti gli articoli in magazzino.") : TrimText(filter);
}

void InventoryTotal::add(const Record& article)
{
    // The value is read before the sum changes, so a throw leaves the earlier total intact.
    m_total += articleNumber(article, "Valore");
}

QString InventoryTotal::label() const
{
    // The limit of four decimals shapes only this text; m_total keeps every digit for later
    // additions.
    return QStringLiteral("€ ") + NormalizeDecimalValue(m_total, 4);
}

QString InventoryCountText(int articles)
{
    return QStringLiteral("Il presente inventario contiene %1 articoli.").arg(articles);
}

QString InventoryIncompleteText(int skipped)
{
    // One record gets its own sentence because the Italian noun and verbs change in the plural.
    if (skipped <= 0) return QString();
    if (skipped == 1)
        return QStringLiteral(
            "Attenzione: 1 scheda dell'archivio non è leggibile e non è compresa nel totale.");
    return QStringLiteral(
               "Attenzione: %1 schede dell'archivio non sono leggibili e non sono comprese nel totale.")
        .arg(skipped);
}

const ListLineRule& ArticlePickerLineRule()
{
    // The stock closes this line, so it needs no column width, unlike in the shared prefix.
    static const ListLineRule rule = {
        ListPiece::column({QStringLiteral("Codice")}, 30),
        ListPiece::fixed(QStringLiteral("  ")),
        ListPiece::column({QStringLiteral("Descrizione")}, 45),
        ListPiece::fixed(QStringLiteral("  Prezzo: ")),
        ListPiece::column({QStringLiteral("Prezzo")}, 15),
        ListPiece::fixed(QStringLiteral("  Giacenza: ")),
        ListPiece::last({QStringLiteral("Giacenza")}),
    };
    return rule;
}
