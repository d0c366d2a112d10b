#pragma once

#include <ui/YearMenu.h>

// The DDT menu: the year of the DDT file to open, help and the company logo.
class TfrmMenuDDT : public YearMenu
{
public:
    explicit TfrmMenuDDT(QWidget* parent = nullptr);
};
