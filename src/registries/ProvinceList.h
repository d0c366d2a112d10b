#pragma once

#include <QStringList>

// The province codes offered by the province lists of the registry cards, in list order. The
// list is a help for typing: a field holding another code is kept as it is.
const QStringList& ProvinceCodes();
