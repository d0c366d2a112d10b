#pragma once

#include <ui/YearMenu.h>

// The quote menu: the year of the quote file to open, help and the company logo.
class TfrmMenuPreventivi : public YearMenu
{
public:
    explicit TfrmMenuPreventivi(QWidget* parent = nullptr);
};
