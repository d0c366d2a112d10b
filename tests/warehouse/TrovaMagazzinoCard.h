#pragma once

// A stand-in for the article card: a card window over the article file with a few of its
// fields, registered as "frmMagazzino", so that the article lists can be tested loading into it.

#include <warehouse/ArticleRecord.h>

#include <ui/CardWindow.h>
#include <ui/Forms.h>

#include <QLabel>
#include <QLineEdit>
#include <utility>
#include <vector>

class StandInArticleCard : public CardWindow
{
public:
    StandInArticleCard() : CardWindow(QStringLiteral(" Magazzino"))
    {
        QFrame* section = addSection();
        txtCodice = addLineEdit(section, "txtCodice", "Codice articolo:", 0, 0);
        txtDescrizione = addLineEdit(section, "txtDescrizione", "Descrizione:", 0, 1);
        txtGiacenza = addLineEdit(section, "txtGiacenza", "Giacenza:", 1, 0);
        CardEditorConfig config;
        config.fileName = ArticleFileName;
        config.layout = &ArticleLayout();
        config.fields = {
            {"txtCodice", "Codice"}, {"txtDescrizione", "Descrizione"}, {"txtGiacenza", "Giacenza"}};
        config.firstField = "txtCodice";
        setupEditor(std::move(config));
    }

    QString position() const { return lblPosizione()->text(); }

    QLineEdit* txtCodice;
    QLineEdit* txtDescrizione;
    QLineEdit* txtGiacenza;
};

// Registers a fresh stand-in as "frmMagazzino" for the length of a test.
struct RegisteredArticleCard
{
    StandInArticleCard* card = new StandInArticleCard;
    RegisteredArticleCard() { Forms::add(QStringLiteral("frmMagazzino"), card); }
    ~RegisteredArticleCard() { Forms::clear(); }
};

// Appends an article with the given field texts; returns its position.
inline int AppendArticle(const std::vector<std::pair<QString, QString>>& fields)
{
    Record record(ArticleLayout());
    for (const auto& [name, value] : fields)
        record.setText(name, value);
    return ArticleFile().append(record.bytes());
}
