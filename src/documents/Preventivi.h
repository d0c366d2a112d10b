#pragma once

#include "DocumentEditor.h"

// The quote editor: the document editor over the yearly quote files ("2024.pre").
class TfrmPreventivi : public DocumentEditor
{
public:
    explicit TfrmPreventivi(QWidget* parent = nullptr);
};
