#pragma once

// What the tests of every card and editor share: a registered window shown with its editor, and
// records made of field texts, as a window saves them.

#include <common/RecordLayout.h>
#include <einvoice/FattureXML.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/Forms.h>

#include <support/UiTest.h>

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// Texts of a record's fields, by field name.
using FieldTexts = std::vector<std::pair<const char*, const char*>>;

// The card editor of a card window or of the invoice editor.
inline CardEditor& CardEditorOf(QWidget* window)
{
    if (auto* card = dynamic_cast<CardWindow*>(window)) return card->editor();
    return dynamic_cast<TfrmFattureXML&>(*window).editor();
}

// The registered window `form` shown active, as the user opens it; null when none is registered.
inline QWidget* ShownForm(const char* form)
{
    QWidget* window = Forms::find(QString::fromLatin1(form));
    if (window) ShowActive(*window);
    return window;
}

inline void SetTexts(Record& record, const FieldTexts& texts)
{
    for (const auto& [field, text] : texts)
        record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
}

// A record of a window's layout holding `texts`, the rest empty.
inline std::function<Record(const RecordLayout&)> RecordWith(FieldTexts texts)
{
    return [texts = std::move(texts)](const RecordLayout& layout) {
        Record record(layout);
        SetTexts(record, texts);
        return record;
    };
}

// Records every card window saves as it stands: a stock movement, a quote's or DDT's document (row
// 2 taxable: 100,00 with VAT makes 122,00) and a deadline.
inline const FieldTexts& SavedMovement()
{
    static const FieldTexts texts = {{"Fornitore", "Rossi"},   {"Data", "02/03/2026"},    {"Codice", "A1"},
                                     {"Tipologia", "Ricambi"}, {"Descrizione", "Filtro"}, {"Quant", "2"},
                                     {"CostoUni", "5,00"}};
    return texts;
}

inline const FieldTexts& SavedDocument()
{
    static const FieldTexts texts = {{"NumFatt", "1"}, {"Data", "02/03/2026"}, {"Cliente", "Bianchi Anna"},
                                     {"Quant02", "1"}, {"Prezzo02", "100,00"}, {"PercIva", "22"}};
    return texts;
}

inline const FieldTexts& SavedDeadline()
{
    static const FieldTexts texts = {{"Giorno", "20"},        {"Mese", "Dicembre"}, {"Anno", "2026"},
                                     {"OreApp", "10"},        {"MinutiApp", "30"},  {"Avviso", "5"},
                                     {"Pagatore", "Rossi Anna"}, {"Dettagli", "Bollo"}};
    return texts;
}
