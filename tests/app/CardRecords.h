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
