#pragma once

#include "ArticlePricing.h"

#include <ui/CardReport.h>
#include <ui/CardWindow.h>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;

// The article card over "Magazzino.pro": one card per article or service with its supplier,
// stock, cost, prices and extra data. The card machinery is the shared card editor; this window
// adds the VAT-rate list, the number fields, the calculations and its satellites.
class TfrmMagazzino : public CardWindow
{
public:
    explicit TfrmMagazzino(QWidget* parent = nullptr);

    // Calculations on the card's texts. Save recomputes the price and the stock value before
    // writing; a calculation that cannot be made stops the save with a warning naming the field,
    // and nothing is written.
    void btnCalcolaClick();
    void btnScorporaClick();
    void btnValoreClick();

    // Satellites.
    void btnAggiungiClick();
    void btnSottraiClick();
    void btnPneumaticiClick();
    void impFornitoreClick();
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdSottoscortaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdWebClick();

    // The stock written by the stock adjustment dialog: kept as computed, decimals included.
    void setGiacenza(const QString& text);

    // What the card print and the PDF show.
    CardPrint cardPrint() const;
    // The texts of the seven number fields.
    ArticleNumbers numbers() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCard();
    void setupInput();
    void readVatRates();
    void showNumbers(const ArticleNumbers& numbers);
    void openStockDialog(StockOperation operation);
    void focusField(const QString& field);
    // Shows the warning of a calculation that stopped and focuses the field to correct.
    void refuse(const FieldFault& fault, const QString& message);
    void calculate(const ArticleCalculation& result, const QString& unreadableText);
    std::optional<QString> prepareSave();

    QString text(const QString& component) const;

    QLineEdit* txtGiacenza = nullptr;
    QComboBox* txtPercIva = nullptr;
    // The edits of the seven numbers, each with its member of ArticleNumbers.
    struct NumberEdit
    {
        QString ArticleNumbers::*value;
        QWidget* widget;
    };
    std::vector<NumberEdit> m_numbers;
    InputTable m_input; // the card's Enter chain and filters, from its table of edits
    // The stock text is the user's own typing (whole numbers are made of it on leaving); a
    // stock loaded from the archive or computed by the stock dialog keeps its decimals.
    bool m_stockTyped = false;
};

TfrmMagazzino* frmMagazzino();
// What the article card looks like.
const CardLook& ArticleCardLook();

// The help window's text for the article card.
QStringList ArticleHelpParagraphs();
