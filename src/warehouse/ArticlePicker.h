#pragma once

#include "ArticleStockUpdate.h"

#include <registries/TrovaPick.h>
#include <ui/DecimalField.h>
#include <ui/ListWindow.h>

#include <QFont>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// An article chosen in a picker, as its caller's row or card receives it: the record (as
// written, after a stock update) and the picker's quantity, trimmed ("0" when empty).
struct PickedArticle
{
    const Record& record;
    QString quantity;
};

// What a picker's design states about its look beyond the list windows' frame: the criteria
// standing two to a row (how many), the line above the list in white on the list's frame, the
// fill of the strips under the loaded article's details, the quantity's font. Left empty: the
// frame's own.
struct ArticlePickerLook
{
    int pairedCriteria = 0;
    bool whiteHintOnFrame = false;
    std::optional<QRgb> detailStrip = std::nullopt;
    std::optional<QFont> quantityFont = std::nullopt;
};

// What tells the article pickers apart: the invoice rows, the quote and DDT rows and the stock
// movement cards each configure one.
struct ArticlePickerSetup
{
    QString descriptionLabel = QStringLiteral("Descrizione:");
    QString quantityCaption = QStringLiteral("Quantità da scaricare:");
    // The quantity's exit rule: empty stays empty, or becomes "0".
    bool emptyQuantityIsZero = false;
    StockUpdateRule stock;
    // Token -> writer of the chosen article into its target. An unknown token writes nothing.
    const RoutingTable<PickedArticle>* routes = nullptr;
    ArticlePickerLook look = {};
    // The list page's Tab order, where the picker's description states one (see ListWindowConfig).
    QStringList listTabOrder = {};
};

// A route writing a chosen article into `target` (fields by component name, found through the
// form registry), plus the picker's quantity into `quantityComponent` when one is given.
RoutingTable<PickedArticle>::Writer PickerRoute(PickTarget target, QString quantityComponent = QString());

// The ten criteria of the article searches and pickers; only the description's label differs.
std::vector<ListCriterion>
ArticleSearchCriteria(const QString& descriptionLabel = QStringLiteral("Descrizione:"));

// The article picker: ten criteria over "Magazzino.pro", a sorted list of article lines, the
// article loaded by a click, the quantity, and the two imports, one of which moves the stock.
// Every action reads the record its line was built from afresh, so two articles with equal
// lines are never confused.
class ArticlePicker : public ListWindow
{
public:
    explicit ArticlePicker(ArticlePickerSetup setup, QWidget* parent = nullptr);

    QLineEdit* txtQuant() const { return m_quantity; }
    QPushButton* btnAggiorna() const { return m_update; }
    QPushButton* btnNonAggiornare() const { return m_import; }
    // The loaded article's labels ("lblCodice", ... "lblPosizione").
    QLabel* detail(const QString& name) const;

    // Handlers, also called by the tests.
    void lstRecordsClick();
    void btnAggiornaClick();
    void btnNonAggiornareClick();

private:
    void buildDetails();
    void showArticle(int position, const Record& record);
    // The selected line's record, read afresh and loaded into the labels; reports why not.
    std::optional<Record> loadSelected();
    QString quantityText() const;
    void deliver(const Record& record);

    ArticlePickerSetup m_setup;
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_import = nullptr;
};
