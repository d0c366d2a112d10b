#pragma once

#include <QString>

// Where the user reaches the maker of the program.
inline QString MakerWebAddress()
{
    return QStringLiteral("https://www.brindel.example");
}
inline QString MakerEmailAddress()
{
    return QStringLiteral("info@brindel.example");
}
