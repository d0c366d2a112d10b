#include "Startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <documents/DDT.h>
#include <documents/DocumentImport.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <einvoice/MenuFattureXML.h>
#include <einvoice/MenuRiepCosti.h>
#include <einvoice/Statistiche.h>
#include <registries/Clienti.h>
#include <registries/Fornitori.h>
#include <schedule/Scadenzario.h>
#include <shell/Avvio.h>
#include <shell/CambiaPassword.h>
#include <shell/Password.h>
#include <stock/MovementCard.h>
#include <stock/MovementInterval.h>
#include <stock/MovementMenu.h>
#include <ui/ButtonKeys.h>
#include <ui/Forms.h>
#include <warehouse/Magazzino.h>
#include <warehouse/MenuRiepilogo.h>

namespace {

template <class Window> QWidget* create()
{
    return new Window;
}

struct FormEntry
{
    const char* name;
    QWidget* (*create)();
};

const FormEntry creationOrder[] = {
    {"frmPassword", create<TfrmPassword>},
    {"frmAvvio", create<TfrmAvvio>},
    {"frmCambiaPassword", create<TfrmCambiaPassword>},
    {"frmClienti", create<TfrmClienti>},
    {"frmFornitori", create<TfrmFornitori>},
    {"frmMagazzino", create<TfrmMagazzino>},
    {"frmMenuRiepilogo", create<TfrmMenuRiepilogo>},
    {"frmMenuCarico", create<TfrmMenuCarico>},
    {"frmCarichi", create<TfrmCarichi>},
    {"frmMenuRiepilogoCarico", create<TfrmMenuRiepilogoCarico>},
    {"frmMenuScarico", create<TfrmMenuScarico>},
    {"frmScarichi", create<TfrmScarichi>},
    {"frmMenuRiepilogoScarico", create<TfrmMenuRiepilogoScarico>},
    {"frmMenuDDT", create<TfrmMenuDDT>},
    {"frmDDT", create<TfrmDDT>},
    {"frmScadenzario", create<TfrmScadenzario>},
    {"frmMenuPreventivi", create<TfrmMenuPreventivi>},
    {"frmPreventivi", create<TfrmPreventivi>},
    {"frmMenuFattureXML", create<TfrmMenuFattureXML>},
    {"frmFattureXML", create<TfrmFattureXML>},
    {"frmMenuRiepCosti", create<TfrmMenuRiepCosti>},
    {"frmStatistiche", create<TfrmStatistiche>},
};

} // namespace

void PrepareRendering()
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
}

void InstallItalian(QCoreApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void InstallDesktopConventions()
{
    InstallEnterOnButtons();
}

void CreateForms()
{
    // The invoice editor reaches the document tools through launchers it is handed first.
    InstallInvoiceImports();
    for (const FormEntry& entry : creationOrder)
        Forms::add(QString::fromLatin1(entry.name), entry.create());
    frmPassword()->show();
}

void DestroyForms()
{
    Forms::clear();
}
