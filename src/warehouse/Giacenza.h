#pragma once

#include "ArticlePricing.h"

#include <ui/Satellite.h>

class QLineEdit;
class QPushButton;

// The stock adjustment dialog of the article card: the current stock plus or minus a quantity.
// "Applica e chiudi" writes the total into the card's stock field; nothing reaches the archive
// before the card is saved.
class TfrmGiacenza : public SatelliteDialog
{
public:
    explicit TfrmGiacenza(QWidget* parent = nullptr);

    // The operation and the card's current stock: the quantity starts at "0", the total at the
    // current stock.
    void prepare(StockOperation operation, const QString& stock);

    // "Calcola totale"; false, with a warning naming the field, when no total follows.
    bool btnTotaleClick();
    void btnAggiornaClick();
    void btnChiudiClick();

    QLineEdit* txtGiacenza;
    QLineEdit* txtAggiunta;
    QLineEdit* txtTotale;
    QLabel* lblAggiunta;
    QPushButton* btnTotale;
    QPushButton* btnAggiorna;
    QPushButton* btnChiudi;

private:
    StockOperation operation() const;

    // The current stock is made a whole number only once the user has typed into it: a stock
    // with decimals left by a document stays as it is when the focus merely passes through.
    bool m_stockTyped = false;
};
