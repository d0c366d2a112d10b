#pragma once

#include "DocumentEditor.h"

// The DDT editor: the document editor over the yearly DDT files ("2024.ddt").
class TfrmDDT : public DocumentEditor
{
public:
    explicit TfrmDDT(QWidget* parent = nullptr);
};
