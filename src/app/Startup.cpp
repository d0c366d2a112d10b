#include "Startup.h"

#include <QCoreApplication>
#include <QLocale>

#include <ui/Forms.h>

void PrepareRendering()
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
}

void CreateForms()
{
}

void DestroyForms() { Forms::clear(); }
