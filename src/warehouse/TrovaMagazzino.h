#pragma once

#include <ui/ListWindow.h>

class QWidget;

// The article search: ten criteria over the article file, one article line per match, and the
// chosen article loaded into the article card. The card opens it with the token "magazzino".
class TfrmTrovaMagazzino : public ListWindow
{
public:
    explicit TfrmTrovaMagazzino(QWidget* parent = nullptr);
};

// Loads article `position` (1-based) into the article card `frmMagazzino` with its position,
// as the search and the list of articles running out do. false when the card is not there or
// the record cannot be read (the card reports that itself).
bool LoadIntoArticleCard(int position);

// For the article card's buttons: each creates its window over `caller`, shows it modally and
// frees it.
void ShowArticleSearch(QWidget* caller);
