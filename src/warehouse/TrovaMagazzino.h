#pragma once

#include <registries/TrovaPick.h>
#include <ui/ListWindow.h>

class QWidget;

// The article search: ten criteria over the article file, one article line per match, and the
// chosen article loaded into the article card. The card opens it with the token "magazzino".
class TfrmTrovaMagazzino : public ListWindow
{
public:
    explicit TfrmTrovaMagazzino(QWidget* parent = nullptr);
};

// Shows the picked article in the article card `frmMagazzino` with its position, as the search
// and the list of articles running out do. false when the card is not there.
bool LoadIntoArticleCard(const PickedRecord& pick);

// For the article card's buttons: each creates its window over `caller`, shows it modally and
// frees it.
void ShowArticleSearch(QWidget* caller);
