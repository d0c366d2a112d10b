#pragma once

#include "DocumentKinds.h"

#include <memory>

class QWidget;

// Of a twin pair of windows, the quote's and the DDT's, the one of `kind`, created over `caller`.
template <class Base, class QuoteWindow, class DdtWindow>
std::unique_ptr<Base> CreateForKind(DocumentKind kind, QWidget* caller)
{
    if (kind == DocumentKind::Quote) return std::make_unique<QuoteWindow>(caller);
    return std::make_unique<DdtWindow>(caller);
}
