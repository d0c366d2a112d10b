#pragma once

#include <ui/Satellite.h>

#include <QString>
#include <array>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;

// The four extra values of an article: height, width, length and expiry, as free text.
struct ArticleExtraValues
{
    QString consumo;  // height
    QString aderenza; // width
    QString rumore;   // length
    QString onde;     // expiry
    friend bool operator==(const ArticleExtraValues&, const ArticleExtraValues&) = default;
};

// The four extra values as "Altre informazioni" captions them: the record field, its caption
// ("Altezza").
std::vector<std::pair<QString, QString>> ArticleExtraCaptions();

// "Altre informazioni": edits the article card's four extra values. "Applica e chiudi" writes
// them, trimmed, into the card's hidden labels; they reach the archive with the card's Save.
class TfrmDatiPneumatici : public SatelliteDialog
{
public:
    explicit TfrmDatiPneumatici(QWidget* parent = nullptr);

    void setValues(const ArticleExtraValues& values);
    // The four edits, trimmed.
    ArticleExtraValues values() const;

    void btnApplicaClick();
    void btnAnnullaClick();

    QLineEdit* txtConsumo;
    QLineEdit* txtAderenza;
    QLineEdit* txtRumore;
    QLineEdit* txtOnde;
    QPushButton* btnApplica;
    QPushButton* btnAnnulla;

protected:
    void showEvent(QShowEvent* event) override;
};
