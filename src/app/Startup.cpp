#include "Startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <span>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/WindowFrame.h>
#include <warehouse/Magazzino.h>
#include <warehouse/MenuRiepilogo.h>

namespace {

// Runs `then` once the window has been painted and the painting has reached the screen: the
// screen is updated after the paint events of the same pass, before a queued call runs.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget* window, void (*then)()) : QObject(window), m_then(then)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void (*m_then)();
};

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

void UseOneMemoryPool()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // A large block (a read's buffers, a sorted export's keys) is mapped on its own and goes back
    // whole when freed. Left to itself the library raises this bound after each large block freed,
    // and later large blocks, taken from the pool between small ones, could no longer be given back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    InstallButtonFocusMarks();
    InstallEnterOnButtons();
    InstallLocklessFolderNotice();
    InstallProposedFields();
    InstallScreenFit();
}

void CreateForms()
{
    // The invoice editor reaches the document tools through launchers it is handed first.
    InstallInvoiceImports();
    // The password window comes up alone, as fast as a bare window; the others are built as soon
    // as it is on the screen, while the password is typed, or earlier if one is asked for.
    const FormEntry& first = creationOrder[0];
    QWidget* password = first.create();
    Forms::add(QString::fromLatin1(first.name), password);
    Forms::setPending([] {
        for (const FormEntry& entry : std::span(creationOrder).subspan(1))
            Forms::add(QString::fromLatin1(entry.name), entry.create());
    });
    new AfterFirstPaint(password, Forms::createPending);
    password->show();
}

void DestroyForms()
{
    Forms::clear();
}
