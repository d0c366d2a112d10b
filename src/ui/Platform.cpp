#include "Platform.h"

#include "QtPlatform.h"

namespace {
Platform* installed = nullptr;
}

Platform& platform()
{
    static QtPlatform qtPlatform;
    return installed ? *installed : qtPlatform;
}

void setPlatform(Platform* replacement) { installed = replacement; }
