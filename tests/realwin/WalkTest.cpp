// The walk: every window of the program opened once from where the user opens it, on the real
// desktop, and looked at as the user meets it: its frame, where the caret is, whether what the
// user types gets there and whether its captions read on their grounds; and the help it offers,
// opened from its "Guida", its title whole.
#include "DesktopWalks.h"

#include <app/Startup.h>
#include <einvoice/InvoiceRecord.h>
#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/Forms.h>
#include <ui/HintLine.h>
#include <ui/WindowFrame.h>

#include <einvoice/XmlFixtures.h>
#include <schedule/DeadlineFixture.h>
#include <support/LookChecks.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

enum class Frame
{
    Maximised,
    Fixed, // fixed at its size: the window manager offers neither resizing nor maximising
};

// One window and the way to it. `path` lists what the user does, starting in the long-lived
// window `from`, each step in the window active at that moment: "name" clicks the component
// (a button, a tile, a link or a picture) and waits for the window it opens; ".name" clicks
// a component that changes the window in place (a section tab, a browse arrow); "name=text" writes
// text into an edit or picks the item of a combo; "name>key" puts the caret into the component, as
// a click into it does, presses the key (as QKeySequence spells it) and waits for the window it
// opens. A step waits until its component is enabled, as the user waits for a button that the
// window enables once it has looked at its data. The last step opens the window of the row; a row
// without steps is the window `from` itself.
struct WindowRow
{
    const char* window; // its class, as the failure names it
    const char* from;
    std::vector<const char*> path;
    Frame frame;
    QSize size;        // the client size of a fixed window
    const char* focus; // the visible, enabled component that holds the first focus ("": none, the
                       // window itself takes the keys)
    std::vector<const char*> hinted = {}; // check boxes whose hint the pointer shows
};

constexpr QSize Any;

// clang-format off
constexpr QSize List{862, 560};  // list, picker, search and export windows
constexpr QSize Print{364, 287}; // print and preview windows
constexpr QSize Pdf{363, 299};

const WindowRow windows[] = {
    // The start, the main menu and the shell's own windows.
    {"TfrmPassword", "frmPassword", {}, Frame::Fixed, Any, "txtPassword"},
    {"TfrmCambiaPassword", "frmPassword", {"btnCambiaPassword"}, Frame::Fixed, Any, "txtPasswordOld"},
    {"TfrmAvvio", "frmAvvio", {}, Frame::Maximised, Any, ""},
    {"TfrmInfo", "frmAvvio", {"imgInfo"}, Frame::Fixed, Any, "btnChiudi"},
    {"TfrmGuida", "frmAvvio", {"imgGuida"}, Frame::Fixed, Any, "txtGuida"},
    {"TfrmSplash", "frmAvvio", {"imgCopyright"}, Frame::Fixed, Any, "btnChiudi"},

    // Customers and suppliers.
    {"TfrmClienti", "frmAvvio", {"imgClienti"}, Frame::Maximised, Any, "txtCognome", {"chkRicontatta"}},
    {"TfrmCodFisc", "frmAvvio", {"imgClienti", "btnCodFisc"}, Frame::Fixed, Any, "txtCodFisc"},
    {"TfrmPartitaIva", "frmAvvio", {"imgClienti", "btnPartitaIva"}, Frame::Fixed, Any, "txtPartitaIva"},
    {"TfrmCarta", "frmAvvio", {"imgClienti", "btnCarta"}, Frame::Fixed, Any, "txtNumero"},
    {"TfrmIban", "frmAvvio", {"imgClienti", "btnIban"}, Frame::Fixed, Any, "txtIban"},
    {"TfrmAllegaCartella", "frmAvvio", {"imgClienti", "cmdFile"}, Frame::Fixed, Any, "txtFile01"},
    {"TfrmTrovaClienti", "frmAvvio", {"imgClienti", "cmdTrova"}, Frame::Fixed, List, "txtCognome"},
    {"TfrmRicontatta", "frmAvvio", {"imgClienti", "cmdRicontatta"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmExpClienti", "frmAvvio", {"imgClienti", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"PrintPreview (customer card)", "frmAvvio", {"imgClienti", "cmdAnteprima"}, Frame::Maximised, Any, "vewPagine"},
    {"TfrmGuida (customers)", "frmAvvio", {"imgClienti", "cmdGuida"}, Frame::Fixed, Any, "txtGuida"},
    {"TfrmFornitori", "frmAvvio", {"imgFornitori"}, Frame::Maximised, Any, "txtDitta", {"chkRicontatta"}},
    {"TfrmTrovaFornitori", "frmAvvio", {"imgFornitori", "cmdTrova"}, Frame::Fixed, List, "txtDitta"},
    {"TfrmRicontattaFor", "frmAvvio", {"imgFornitori", "cmdRicontatta"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmExpFornitori", "frmAvvio", {"imgFornitori", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"PrintPreview (supplier card)", "frmAvvio", {"imgFornitori", "cmdAnteprima"}, Frame::Maximised, Any, "vewPagine"},

    // Articles and inventory.
    {"TfrmMagazzino", "frmAvvio", {"imgMagazzino"}, Frame::Maximised, Any, "txtCodice"},
    {"TfrmDatiPneumatici", "frmAvvio", {"imgMagazzino", "btnPneumatici"}, Frame::Fixed, {654, 317}, "txtConsumo"},
    {"TfrmGiacenza", "frmAvvio", {"imgMagazzino", "btnAggiungi"}, Frame::Fixed, {364, 339}, "txtGiacenza"},
    {"TfrmTrovaFornitori (supplier picker)", "frmAvvio", {"imgMagazzino", "impFornitore"}, Frame::Fixed, List, "txtDitta"},
    {"TfrmTrovaMagazzino", "frmAvvio", {"imgMagazzino", "cmdTrova"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmSottoscorta", "frmAvvio", {"imgMagazzino", "cmdSottoscorta"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmExpMagazzino", "frmAvvio", {"imgMagazzino", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmMenuRiepilogo", "frmAvvio", {"imgInventario"}, Frame::Fixed, Any, "txtTipologia"},
    {"TfrmRiepilogo", "frmAvvio", {"imgInventario", "btnVisualizza"}, Frame::Fixed, List, "txtTrova"},

    // The schedule.
    {"TfrmScadenzario", "frmAvvio", {"imgScadenzario"}, Frame::Maximised, Any, "txtAnno"},
    {"TfrmExpGiornaliere", "frmAvvio", {"imgScadenzario", "btnGiorno"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmExpMensili", "frmAvvio", {"imgScadenzario", "btnMese"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmExpImminenti", "frmAvvio", {"imgScadenzario", "btnOK"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmScadenzario (card)", "frmAvvio", {"imgScadenzario", ".btnApri"}, Frame::Maximised, Any, "txtGiorno", {"chkDaConfermare", "chkEffettuata"}},
    {"TfrmTrovaClienti (payer picker)", "frmAvvio", {"imgScadenzario", ".btnApri", "impPag"}, Frame::Fixed, List, "txtCognome"},
    {"TfrmTrovaScadenzario", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdTrova"}, Frame::Fixed, List, "txtData"},
    {"TfrmExpScadenzario", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmDaConfermare", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdDaConfermare"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmNonConfermati", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdDaEffettuare"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmConfermati", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdEffettuate"}, Frame::Fixed, List, "txtTrova"},
    {"PrintPreview (deadline card)", "frmAvvio", {"imgScadenzario", ".btnApri", "cmdImporta"}, Frame::Maximised, Any, "vewPagine"},

    // Loads and unloads.
    {"TfrmMenuCarico", "frmAvvio", {"imgCarico"}, Frame::Maximised, Any, "txtAnnoLavoro"},
    {"TfrmGuida (loads)", "frmAvvio", {"imgCarico", "imgGuida"}, Frame::Fixed, Any, "txtGuida"},
    {"TfrmCarichi", "frmAvvio", {"imgCarico", "btnApriLavoro"}, Frame::Maximised, Any, "txtNumDoc", {"chkDaSaldare"}},
    {"TfrmImportaMagazzino", "frmAvvio", {"imgCarico", "btnApriLavoro", "btnImpEsame"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmTrovaCarichi", "frmAvvio", {"imgCarico", "btnApriLavoro", "cmdTrova"}, Frame::Fixed, List, "txtNumDoc"},
    {"TfrmStampaCarico", "frmAvvio", {"imgCarico", "btnApriLavoro", "cmdStampa"}, Frame::Fixed, Print, "btnAnnulla"},
    {"TfrmExpCarichi", "frmAvvio", {"imgCarico", "btnApriLavoro", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmSospese", "frmAvvio", {"imgCarico", "btnApriLavoro", "cmdListino"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmMenuRiepilogoCarico", "frmAvvio", {"imgCarico", "btnApriRiepLavoro"}, Frame::Maximised, Any, "txtTipologia"},
    {"TfrmRiepilogoCarico", "frmAvvio", {"imgCarico", "btnApriRiepLavoro", "txtGiornoInizio=01", "txtMeseInizio=Gennaio", "txtGiornoFine=31", "txtMeseFine=Gennaio", "btnVisualizza"}, Frame::Maximised, Any, "txtTrova"},
    {"TfrmMenuScarico", "frmAvvio", {"imgScarico"}, Frame::Maximised, Any, "txtAnnoLavoro"},
    {"TfrmScarichi", "frmAvvio", {"imgScarico", "btnApriLavoro"}, Frame::Maximised, Any, "txtNumDoc", {"chkDaSaldare"}},
    {"TfrmTrovaClienti (customer picker)", "frmAvvio", {"imgScarico", "btnApriLavoro", "impCliente"}, Frame::Fixed, List, "txtCognome"},
    {"TfrmImportaMagazzinoSca", "frmAvvio", {"imgScarico", "btnApriLavoro", "btnImpEsame"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmTrovaScarichi", "frmAvvio", {"imgScarico", "btnApriLavoro", "cmdTrova"}, Frame::Fixed, List, "txtNumDoc"},
    {"TfrmStampaScarico", "frmAvvio", {"imgScarico", "btnApriLavoro", "cmdStampa"}, Frame::Fixed, Print, "btnAnnulla"},
    {"TfrmExpScarichi", "frmAvvio", {"imgScarico", "btnApriLavoro", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},
    {"TfrmSospeseSca", "frmAvvio", {"imgScarico", "btnApriLavoro", "cmdListino"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmMenuRiepilogoScarico", "frmAvvio", {"imgScarico", "btnApriRiepLavoro"}, Frame::Maximised, Any, "txtTipologia"},
    {"TfrmRiepilogoScarico", "frmAvvio", {"imgScarico", "btnApriRiepLavoro", "txtGiornoInizio=01", "txtMeseInizio=Gennaio", "txtGiornoFine=31", "txtMeseFine=Gennaio", "btnVisualizza"}, Frame::Maximised, Any, "txtTrova"},

    // Quotes.
    {"TfrmMenuPreventivi", "frmAvvio", {"imgPreventivi"}, Frame::Maximised, Any, "txtAnnoPreventivi"},
    {"TfrmLogo", "frmAvvio", {"imgPreventivi", "lnkWeb"}, Frame::Fixed, Any, "imgEuro"},
    {"TfrmPreventivi", "frmAvvio", {"imgPreventivi", "btnApriPreventivi"}, Frame::Maximised, Any, "txtCliente", {"chkEs01", "chkSaldata"}},
    {"TfrmDatiVeicolo", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdDatiComputer"}, Frame::Fixed, Any, "txtVeicolo"},
    {"TfrmImportaMagazzinoDoc (quote)", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "impMag01"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmTrovaClienti (quote customer)", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "impCliente"}, Frame::Fixed, List, "txtCognome"},
    {"TfrmTrovaPreventivi", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdTrova"}, Frame::Fixed, List, "txtNumFatt"},
    {"TfrmSospesi", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdSospese"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmAnteprimaPrev", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdAnteprima"}, Frame::Fixed, Print, "btnAnnulla"},
    {"PrintPreview (quote)", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdAnteprima", "btnStampa"}, Frame::Maximised, Any, "vewPagine"},
    {"TfrmStampaPrev", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdStampa"}, Frame::Fixed, Print, "btnAnnulla"},
    {"TfrmCrea_PDF_Prev", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdPDF"}, Frame::Fixed, Pdf, "btnAnnulla"},
    {"TfrmNumerazione", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdNumerazione"}, Frame::Fixed, Any, "txtInizio"},
    {"TfrmExpPreventivi", "frmAvvio", {"imgPreventivi", "btnApriPreventivi", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},

    // DDT.
    {"TfrmMenuDDT", "frmAvvio", {"imgDDT"}, Frame::Maximised, Any, "txtAnnoPreventivi"},
    {"TfrmDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi"}, Frame::Maximised, Any, "txtCliente", {"chkEs01", "chkSaldata"}},
    {"TfrmLogo (DDT)", "frmAvvio", {"imgDDT", "btnApriPreventivi", "btnLogo"}, Frame::Fixed, Any, "imgEuro"},
    {"TfrmDatiTrasporto", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdDatiTrasporto"}, Frame::Fixed, {766, 363}, "txtVettore"},
    {"TfrmImportaMagazzinoDoc (DDT)", "frmAvvio", {"imgDDT", "btnApriPreventivi", "impMag01"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmTrovaDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdTrova"}, Frame::Fixed, List, "txtNumFatt"},
    {"TfrmSospesiDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdSospese"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmAnteprimaDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdAnteprima"}, Frame::Fixed, Print, "btnAnnulla"},
    {"PrintPreview (DDT)", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdAnteprima", "btnStampa"}, Frame::Maximised, Any, "vewPagine"},
    {"TfrmStampaDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdStampa"}, Frame::Fixed, Print, "btnAnnulla"},
    {"TfrmCrea_PDF_DDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdPDF"}, Frame::Fixed, Pdf, "btnAnnulla"},
    {"TfrmExpDDT", "frmAvvio", {"imgDDT", "btnApriPreventivi", "cmdEsporta"}, Frame::Fixed, List, "grdRecords"},

    // The electronic invoice.
    {"TfrmMenuFattureXML", "frmAvvio", {"imgFatture"}, Frame::Maximised, Any, "btnFatture"},
    {"TfrmAliquoteIva", "frmAvvio", {"imgFatture", "lnkWeb"}, Frame::Fixed, Any, "txtIva01"},
    {"TfrmFattureXML", "frmAvvio", {"imgFatture", "btnFatture"}, Frame::Maximised, Any, "txtDenominazioneDitta", {"chkSaldata"}},
    {"TfrmTrovaFattureXML", "frmAvvio", {"imgFatture", "btnFatture", "cmdTrova"}, Frame::Fixed, List, "txtNumero"},
    {"TfrmSospeseXML", "frmAvvio", {"imgFatture", "btnFatture", "cmdDaSaldare"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmImportaPreventivi", "frmAvvio", {"imgFatture", "btnFatture", "cmdImportaPrev"}, Frame::Fixed, List, "txtAnno"},
    {"TfrmImportaDDT", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_06", "impDDT"}, Frame::Fixed, List, "txtAnno"},
    {"TfrmExpFattureXML", "frmAvvio", {"imgFatture", "btnFatture", "cmdEsporta"}, Frame::Fixed, List, "txtDataInizio"},
    {"TfrmNumerazioneXML", "frmAvvio", {"imgFatture", "btnFatture", "cmdNumerazione"}, Frame::Fixed, {420, 307}, "txtInizio"},
    {"TfrmStampaFat", "frmAvvio", {"imgFatture", "btnFatture", ".cmdPrimo", "cmdStampa"}, Frame::Fixed, Print, "btnAnnulla"},
    {"TfrmImpTipoDocumento", "frmAvvio", {"imgFatture", "btnFatture", "impTipoDocumento"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmImpProvince", "frmAvvio", {"imgFatture", "btnFatture", "impProvDittaDitta"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmCalendario", "frmAvvio", {"imgFatture", "btnFatture", "impData"}, Frame::Fixed, Any, "qt_calendar_calendarview"},
    {"TfrmTrovaClienti (buyer picker)", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_02", "impDenominazioneCliente"}, Frame::Fixed, List, "txtCognome"},
    {"TfrmIstruzioni", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_02", "hlpCodiceDest"}, Frame::Fixed, {533, 588}, "btnChiudi"},
    {"TfrmImportaMagazzinoXML", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_03", "impLinea01"}, Frame::Fixed, List, "txtCodice"},
    {"TfrmImpEsenzioneIva", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_03", "txtEsenz01>A"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmImpModalitaPagamento", "frmAvvio", {"imgFatture", "btnFatture", ".btnSezioneBlu_06", "impModalitaPagamento"}, Frame::Fixed, List, "txtTrova"},
    {"TfrmMenuRiepCosti", "frmAvvio", {"imgFatture", "btnRiepilogo"}, Frame::Maximised, Any, "txtCodFiscCliente"},
    {"TfrmRiepCosti", "frmAvvio", {"imgFatture", "btnRiepilogo", "txtGiornoInizio=01", "txtMeseInizio=Gennaio", "txtGiornoFine=31", "txtMeseFine=Gennaio", "btnVisualizza"}, Frame::Maximised, Any, "txtTrova"},
    {"TfrmStatistiche", "frmAvvio", {"imgFatture", "lnkStatistiche"}, Frame::Maximised, Any, "txtAnno"},
};
// clang-format on

// Whether the program's points are scaled to the screen's pixels (QT_SCALE_FACTOR): the checks
// that read the screen's pixels (captions on their grounds, grid backgrounds, a page's ink) count
// in unscaled pixels and are left to the unscaled runs.
bool ScreenScaled()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio() != 1;
}

QString NameOf(const QWidget* widget)
{
    if (!widget) return QStringLiteral("nothing");
    QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    if (!widget->isVisible()) name += QStringLiteral(" (hidden)");
    if (!widget->isEnabled()) name += QStringLiteral(" (disabled)");
    return name;
}

// The window that takes the user's clicks and keys now: a modal one first. None while the window
// manager's focus stands on a window already hidden, as it can for a moment on a loaded machine.
QWidget* Foreground()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* window = modal ? modal : QApplication::activeWindow();
    return window && window->isVisible() ? window : nullptr;
}

// The component a step acts on: its name without the leading "." and before "=" or ">".
QString ComponentOf(const QString& step)
{
    const qsizetype end = step.indexOf(QRegularExpression(QStringLiteral("[=>]")));
    return step.left(end).remove(u'.');
}

// Clicks `component` once the walk has returned to the event loop, so that a modal window it
// opens runs its loop there.
void ClickLater(QWidget* component)
{
    QTimer::singleShot(0, component, [component] {
        if (auto* button = qobject_cast<QAbstractButton*>(component))
            button->click();
        else
            QTest::mouseClick(component, Qt::LeftButton, {}, component->rect().center());
    });
}

// Does the user's step `step` in `window`; a click or key that opens a modal window runs after
// this returns, so that the walk goes on inside that window's own event loop.
void Act(QWidget& window, const QString& step)
{
    const QString name = ComponentOf(step);
    auto* component = window.findChild<QWidget*>(name);
    if (!component) {
        ADD_FAILURE() << NameOf(&window).toStdString() << " has no " << name.toStdString();
        return;
    }
    if (step.contains(u'=')) {
        const QString text = step.section(u'=', 1);
        if (auto* line = qobject_cast<QLineEdit*>(component)) line->setText(text);
        if (auto* combo = qobject_cast<QComboBox*>(component)) {
            combo->setCurrentIndex(combo->findText(text));
            EXPECT_EQ(combo->currentText(), text) << name.toStdString();
        }
        return;
    }
    if (step.contains(u'>')) {
        const QKeyCombination key = QKeySequence::fromString(step.section(u'>', 1))[0];
        QTimer::singleShot(0, component, [component, key] {
            component->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(component, key.key(), key.keyboardModifiers());
        });
        return;
    }
    ClickLater(component);
}

// Keeps a picture of the whole screen with `window` on it, as the user sees it, in the folder
// BRINDEL_WALK_SHOTS names (none: no picture), named `name` (the window's class).
void KeepScreenshot(const QString& name, QWidget& window)
{
    const QString folder = qEnvironmentVariable("BRINDEL_WALK_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(100); // the window manager's frame and the last paint reach the screen
    window.screen()->grabWindow(0).save(folder + u'/' + name + QStringLiteral(".png"));
}

// The command that opens the help of `window`, as the user finds it: its visible, enabled
// "Guida" (a bar's or an export's `cmdGuida`, a menu's or a panel's `imgGuida`); none when the
// window offers no help.
QWidget* HelpCommand(const QWidget& window)
{
    for (const char* name : {"cmdGuida", "imgGuida"})
        for (QWidget* command : window.findChildren<QWidget*>(QString::fromLatin1(name)))
            if (command->isVisible() && command->isEnabled()) return command;
    return nullptr;
}

// A help window as the screen shows it: its title whole, on the lines it takes, above the text.
// One line per difference; nothing for any other window.
QStringList HelpDifferences(QWidget& window)
{
    const auto* help = dynamic_cast<const TfrmGuida*>(&window);
    if (!help) return {};
    const QLabel* title = help->lblTitolo;
    const QRect room = title->contentsRect();
    const QRect needed =
        title->fontMetrics().boundingRect(room, Qt::TextWordWrap | title->alignment(), title->text());
    if (!title->isVisible() || needed.width() > room.width() || needed.height() > room.height() ||
        !window.rect().contains(title->geometry()) || help->txtGuida->y() <= title->geometry().bottom())
        return {QStringLiteral("the help title \"%1\" needs %2x%3 and has %4x%5")
                    .arg(title->text())
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(room.width())
                    .arg(room.height())};
    return {};
}

// The frame of `window`, title bar included, within the screen's room, once the window manager
// has drawn and placed it; the frame Qt reads meanwhile is a passing one (seen: 0x0 on a loaded
// machine). One line, or none.
QStringList FrameDifferences(const QWidget& window)
{
    if (FrameOnScreen(window) || QTest::qWaitFor([&] { return FrameOnScreen(window); }, WindowManagerMs))
        return {};
    const std::optional<QRect> frame = DrawnFrame(window);
    if (!frame) return {QStringLiteral("no frame drawn within %1 s").arg(WindowManagerMs / 1000)};
    const QRect screen = window.screen()->availableGeometry();
    return {QStringLiteral("the frame %1,%2 %3x%4 lies beyond the screen's %5x%6")
                .arg(frame->x())
                .arg(frame->y())
                .arg(frame->width())
                .arg(frame->height())
                .arg(screen.width())
                .arg(screen.height())};
}

// What the user meets in `window`, against the row; one line per difference.
QStringList Differences(const WindowRow& row, QWidget& window)
{
    // Its frame, title bar included, on the screen: the sizes below are read within it.
    QStringList seen = FrameDifferences(window);
    const QRect screen = window.screen()->availableGeometry();
    const auto fills = [&] { return window.isMaximized() && window.frameGeometry().size() == screen.size(); };
    const bool fixed = window.minimumSize() == window.maximumSize();
    if (row.frame == Frame::Maximised) {
        if (!QTest::qWaitFor(fills, WindowManagerMs)) // the window manager may still be placing it
            seen << QStringLiteral("not maximised: %1%2x%3 (state %4, frame %5x%6)")
                        .arg(fixed ? QStringLiteral("fixed ") : QString())
                        .arg(window.width())
                        .arg(window.height())
                        .arg(int(window.windowState()))
                        .arg(window.frameGeometry().width())
                        .arg(window.frameGeometry().height());
    } else {
        const QStringList offered = FrameOf(window).actions;
        if (!fixed || window.isMaximized() || offered.contains(QStringLiteral("RESIZE")) ||
            offered.contains(QStringLiteral("MAXIMIZE_HORZ")))
            seen << QStringLiteral("not fixed: %1x%2 offering %3")
                        .arg(window.width())
                        .arg(window.height())
                        .arg(offered.join(u','));
        // A screen too small for the size holds the window within its room, and it scrolls.
        // The screen's pixels hold no more than the room (at 150 % a 1024 px screen holds 682 of
        // the program's, not the 683 Qt rounds its size to).
        const QSize room = ScreenRoom(window.screen()) - (window.frameGeometry().size() - window.size());
        const QSize expected = row.size.boundedTo(room);
        if (row.size.isValid() && window.size() != expected)
            seen << QStringLiteral("fixed at %1x%2 instead of %3x%4")
                        .arg(window.width())
                        .arg(window.height())
                        .arg(expected.width())
                        .arg(expected.height());
    }

    // The window at the start of its content: a first focus beyond the view at the start is
    // brought into view instead.
    const QWidget* first = QApplication::focusWidget();
    QPoint scrolled;
    for (const QScrollBar* bar : OwnScrollBars(window))
        (bar->orientation() == Qt::Horizontal ? scrolled.rx() : scrolled.ry()) = bar->value();
    const bool firstAtStart = !first || !window.isAncestorOf(first) ||
                              OwnView(window).contains(QRect(first->mapTo(&window, QPoint(0, 0)) + scrolled,
                                                             first->size().boundedTo(QSize(40, 20))));
    for (const QScrollBar* bar : OwnScrollBars(window))
        if (bar->value() != 0 && firstAtStart)
            seen << QStringLiteral("opens scrolled %1 px %2")
                        .arg(bar->value())
                        .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("across")
                                                                  : QStringLiteral("down"));

    KeepScreenshot(QLatin1String(row.window), window);

    // The main menu has no component for the keyboard: the window itself takes the keys.
    QWidget* focus = QApplication::focusWidget();
    const bool named = *row.focus != 0;
    if (named ? (!focus || focus->window() != &window || focus->objectName() != QLatin1String(row.focus) ||
                 !focus->isVisible() || !focus->isEnabled())
              : (focus && focus->window() != &window)) {
        seen << QStringLiteral("first focus in %1").arg(NameOf(focus));
        return seen;
    }
    if (!focus) focus = &window;

    // A key typed through the X server, as the keyboard sends it, must arrive where the caret is.
    struct Arrival : QObject
    {
        QWidget* target;
        bool arrived = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && watched == target) arrived = true;
            return false;
        }
    } arrival;
    arrival.target = focus;
    qApp->installEventFilter(&arrival);
    const int typed =
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift")});
    if (typed != 0 || !QTest::qWaitFor([&] { return arrival.arrived; }, 3000))
        seen << QStringLiteral("a key typed does not reach %1").arg(NameOf(focus));
    qApp->removeEventFilter(&arrival);
    return seen;
}

// The hint line of `window`: the one its `panInfo` carries, if any.
const HintLine* HintsOf(const QWidget& window)
{
    const auto* line = window.findChild<QLabel*>(QStringLiteral("panInfo"));
    if (line)
        for (const QObject* child : line->children())
            if (const auto* hints = dynamic_cast<const HintLine*>(child)) return hints;
    return nullptr;
}

// A spot of `background` with nothing over it, not even a part of it (a caption there may take
// the moves and keep the line as it is); on a window, a spot of its margin, where at most its
// unnamed content lies.
QPoint BareSpot(const QWidget& background)
{
    const QWidget* window = background.window();
    const auto margin = [window](QPoint at) {
        for (const QWidget* under = window->childAt(at); under && under != window;
             under = under->parentWidget())
            if (!under->objectName().isEmpty()) return false;
        return true;
    };
    const QRect view = OwnView(*window);
    for (int y = 1; y < background.height(); y += 3)
        for (int x = 1; x < background.width(); x += 3)
            if (!view.contains(background.mapTo(window, QPoint(x, y))))
                continue;
            else if (window->childAt(background.mapTo(window, QPoint(x, y))) == &background ||
                     (&background == window && margin({x, y})))
                return {x, y};
    ADD_FAILURE() << "nothing of " << background.objectName().toStdString() << " is bare";
    return background.rect().center();
}

// The row's hinted check boxes as the real pointer meets them: from a bare spot of the nearest
// background around the box, where the hint line is empty, onto the box, which shows its hint,
// and on over it by a pixel, which keeps it. One line per difference.
QStringList HintDifferences(const WindowRow& row, QWidget& window)
{
    QStringList seen;
    if (row.hinted.empty()) return seen;
    const HintLine* hints = HintsOf(window);
    if (!hints) return {QStringLiteral("no hint line")};
    const QLabel* line = hints->line();
    for (const char* name : row.hinted) {
        auto* box = window.findChild<QCheckBox*>(QString::fromLatin1(name));
        const QString hint = box ? hints->hintOf(box) : QString();
        QWidget* background = box ? box->parentWidget() : nullptr;
        while (background && !hints->isBackground(background))
            background = background->parentWidget();
        if (!box || !box->isVisible() || hint.isEmpty() || !background) {
            seen << QStringLiteral("%1 is no visible check box with a hint over a background").arg(name);
            continue;
        }
        // A window that scrolls shows the box first, as the user brings it into view.
        ScrollIntoView(window, *box);
        MovePointer(background->mapToGlobal(BareSpot(*background)));
        if (!line->text().isEmpty())
            seen << QStringLiteral("the pointer on %1 shows \"%2\"").arg(NameOf(background), line->text());
        const QPoint spot = box->mapToGlobal(SpotOn(*box));
        for (const int further : {0, 1}) {
            MovePointer(spot + QPoint(further, further));
            if (line->text() != hint)
                seen << QStringLiteral("the pointer %1 %2 shows \"%3\" instead of its hint")
                            .arg(further ? QStringLiteral("a pixel further on") : QStringLiteral("onto"),
                                 name, line->text());
        }
        // Off the box straight onto the window's margin, where its content leaves one in view.
        if (!OwnScrollBars(window).isEmpty()) continue;
        MovePointer(window.mapToGlobal(BareSpot(window)));
        if (!line->text().isEmpty())
            seen << QStringLiteral("the pointer off %1 onto the margin shows \"%2\"").arg(name, line->text());
    }
    return seen;
}

// The grid `grdRecords` of an export or view window as the screen shows it: rows 21 pixels high
// on alternating backgrounds, every title and every value whole on its one line. One line per
// difference; nothing for a window without such a grid.
QStringList GridDifferences(QWidget& window)
{
    QStringList seen;
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecords"));
    if (!grid) return seen;
    const QAbstractItemModel* cells = grid->model();
    for (int row = 0; row < cells->rowCount(); ++row)
        if (grid->rowHeight(row) != 21) seen << QStringLiteral("row %1 is %2 high").arg(row).arg(grid->rowHeight(row));
    const QFontMetrics metrics(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int column = 0; column < cells->columnCount(); ++column) {
        const QString title = cells->headerData(column, Qt::Horizontal).toString();
        if (grid->columnWidth(column) < grid->horizontalHeader()->sectionSizeHint(column))
            seen << QStringLiteral("the title \"%1\" is cut").arg(title);
        for (int row = 0; row < cells->rowCount(); ++row)
            if (const QString text = cells->index(row, column).data().toString();
                metrics.horizontalAdvance(text) + 2 * margin + 1 > grid->columnWidth(column))
                seen << QStringLiteral("\"%1\" under \"%2\" is cut").arg(text, title);
    }
    // The backgrounds as the screen has them, beside "N." where no text stands: the rows after
    // the first (which holds the current cell) alternate.
    if (cells->rowCount() >= 4 && !ScreenScaled()) {
        const QPoint corner = grid->viewport()->mapToGlobal(QPoint());
        const QImage screen = window.screen()
                                  ->grabWindow(0, corner.x(), corner.y(), 4, grid->rowViewportPosition(3) + 21)
                                  .toImage();
        const auto background = [&](int row) { return screen.pixel(1, grid->rowViewportPosition(row) + 10); };
        if (background(1) == background(2) || background(1) != background(3))
            seen << QStringLiteral("the rows do not alternate their backgrounds");
    }
    return seen;
}

// Every window's least size, one line each, as the walk found it ("frmMenuDDT: min 995 x 692").
QStringList leastSizes;

// How every window stands on the screen, one line each: whole, or scrolled, and how far
// ("frmClienti (TfrmClienti): scrolls 130 across, 110 down").
QStringList screenFits;

// Whether the user can click `widget` or type into it: a command, a field, a list or a picture
// that answers a click.
bool Clickable(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) || dynamic_cast<const ClickableLabel*>(&widget);
}

// The window as its screen holds it (Differences checks its frame): every component the user
// clicks brought into view by the window's own scroll bars and standing there under the pointer,
// nothing over it. One line per difference. Leaves the bars at the start.
QStringList ReachDifferences(const WindowRow& row, QWidget& window)
{
    QStringList seen;
    const QList<QScrollBar*> bars = OwnScrollBars(window);
    QStringList far;
    for (const QScrollBar* bar : bars)
        far << QStringLiteral("%1 %2")
                   .arg(bar->maximum())
                   .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("across")
                                                             : QStringLiteral("down"));
    screenFits << QStringLiteral("%1 (%2): %3")
                      .arg(window.objectName(), QLatin1String(row.window),
                           bars.isEmpty() ? QStringLiteral("whole")
                                          : QStringLiteral("scrolls ") + far.join(u", "));
    const QRect view = OwnView(window);
    QStringList unreached;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty() || !Clickable(*widget) ||
            widget->size().isEmpty())
            continue;
        ScrollIntoView(window, *widget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect place(widget->mapTo(&window, QPoint()), widget->size());
        const QRect shown = place.intersected(view);
        const QWidget* under = shown.isEmpty() ? nullptr : window.childAt(shown.center());
        if (shown.isEmpty() ||
            (shown != place && (place.width() <= view.width() && place.height() <= view.height())) ||
            !under || (under != widget && !widget->isAncestorOf(under)))
            unreached << widget->objectName();
    }
    for (QScrollBar* bar : bars)
        bar->setValue(0);
    if (!unreached.isEmpty())
        seen << QStringLiteral("%1 components out of reach: %2")
                    .arg(unreached.size())
                    .arg(unreached.mid(0, 8).join(QStringLiteral(", ")));
    return seen;
}

// A window the user can size, restored and dragged as small as the window manager lets it: the
// size it is held at, and every component shown whole in it. Leaves it maximised again. One line
// per difference.
QStringList SmallestDifferences(const WindowRow& row, QWidget& window)
{
    const QSize least = window.minimumSize();
    leastSizes << QStringLiteral("%1 (%2): min %3 x %4%5")
                      .arg(window.objectName(), QLatin1String(row.window))
                      .arg(least.width())
                      .arg(least.height())
                      .arg(least == window.maximumSize() ? QStringLiteral(", fixed") : QString());
    if (row.frame != Frame::Maximised) return {};
    ResizeOnDesktop(window, {150, 120});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    KeepScreenshot(QLatin1String(row.window) + QStringLiteral(" (least)"), window);
    QStringList seen;
    if (const QStringList cut = CutComponents(window); !cut.isEmpty())
        seen << QStringLiteral("at %1x%2 %3 components are cut: %4")
                    .arg(window.width())
                    .arg(window.height())
                    .arg(cut.size())
                    .arg(cut.mid(0, 6).join(QStringLiteral(", ")));
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    const QSize screen = window.screen()->availableGeometry().size();
    if (!QTest::qWaitFor([&] { return window.isMaximized() && window.width() == screen.width(); }, 3000))
        seen << QStringLiteral("not maximised again: %1x%2 in a frame of %3x%4")
                    .arg(window.width())
                    .arg(window.height())
                    .arg(window.frameGeometry().width())
                    .arg(window.frameGeometry().height());
    return seen;
}

// What a print preview offers, left to right: print; the zoom (the value, page width, whole
// page); full screen; close.
const QStringList PreviewCommands = {"actStampa", "cmbZoom",          "actLarghezza",
                                     "actPagina", "actSchermoIntero", "actChiudi"};

// The name of a command the user can click: its action's for a tool button.
QString CommandName(const QWidget& command)
{
    if (const auto* tool = qobject_cast<const QToolButton*>(&command); tool && tool->defaultAction())
        return tool->defaultAction()->objectName();
    return NameOf(&command);
}

// A print preview (`barAnteprima`) as the screen shows it: its commands and nothing else, every
// one in sight, none behind the bar's overflow; its page drawn upright with the report on it;
// whole page showing the page whole, its zoom named whole; full screen filling the whole screen
// and back; close closing it. One line per difference; nothing for
// a window without the preview's bar. Leaves the preview closed.
QStringList PreviewDifferences(QWidget& window)
{
    QStringList seen;
    if (!window.findChild<QToolBar*>(QStringLiteral("barAnteprima"))) return seen;

    // Whatever the user can click or choose in the window, left to right.
    QList<QWidget*> commands;
    for (QWidget* command : window.findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(command) || qobject_cast<QComboBox*>(command)) &&
            command->isVisible())
            commands << command;
    std::ranges::sort(commands, {},
                      [](const QWidget* command) { return command->mapToGlobal(QPoint()).x(); });
    QStringList offered;
    for (const QWidget* command : commands)
        offered << CommandName(*command);
    if (offered != PreviewCommands) seen << QStringLiteral("offers %1").arg(offered.join(u','));

    // The first page as the screen shows it: paper with the report drawn on it, not a blank sheet.
    auto* view = window.findChild<QGraphicsView*>(QStringLiteral("vewPagine"));
    const QList<QGraphicsItem*> pages = view ? view->scene()->items() : QList<QGraphicsItem*>();
    if (pages.isEmpty()) return seen << QStringLiteral("no page");
    const QGraphicsItem* page = *std::ranges::min_element(
        pages, {}, [](const QGraphicsItem* item) { return item->sceneBoundingRect().top(); });
    // A page's item reaches past its paper by the same border on every side, for the shadow.
    const QRectF around = page->boundingRect();
    const QRectF paper(0, 0, around.width() + 2 * around.x(), around.height() + 2 * around.y());
    if (paper.width() > paper.height()) seen << QStringLiteral("the page lies on its side");
    const QRect shown = view->mapFromScene(page->mapRectToScene(paper))
                            .boundingRect()
                            .adjusted(2, 2, -2, -2)
                            .intersected(view->viewport()->rect());
    const QPoint corner = view->viewport()->mapToGlobal(shown.topLeft());
    const QImage screen =
        window.screen()->grabWindow(0, corner.x(), corner.y(), shown.width(), shown.height()).toImage();
    int drawn = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            drawn += screen.pixel(x, y) != qRgb(255, 255, 255);
    if (!ScreenScaled() && (shown.isEmpty() || drawn < screen.width() * screen.height() / 100))
        seen << QStringLiteral("the page shows %1 drawn pixels of %2")
                    .arg(drawn)
                    .arg(screen.width() * screen.height());

    const auto click = [&](const char* name) { // false: no such command, as "offers" says
        for (QWidget* command : commands)
            if (CommandName(*command) == QLatin1String(name)) {
                RealClick(command);
                return true;
            }
        return false;
    };

    // Whole page: the first page lies whole in the view, and the zoom box names the zoom whole
    // (a line edit keeps two pixels either side of its text, and one for the cursor).
    if (auto* zoom = window.findChild<QComboBox*>(QStringLiteral("cmbZoom"));
        zoom && zoom->lineEdit() && click("actPagina")) {
        const auto whole = [&] {
            return QRectF(view->viewport()->rect())
                .adjusted(-0.5, -0.5, 0.5, 0.5)
                .contains(view->viewportTransform().mapRect(page->sceneBoundingRect()));
        };
        if (!QTest::qWaitFor(whole, 1500)) seen << QStringLiteral("whole page leaves the page cut");
        const QLineEdit* edit = zoom->lineEdit();
        const qreal text = QFontMetricsF(edit->font(), edit).horizontalAdvance(edit->text());
        if (text > edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1)
            seen << QStringLiteral("the zoom box cuts \"%1\" (%2 pixels of text in %3)")
                        .arg(edit->text())
                        .arg(text)
                        .arg(edit->width());
    }

    // Full screen: the window manager holds the window so and its content covers the whole
    // screen, frame and panels gone. Pressed again once the program has been moved there (as it
    // has by the time a user's hand gets there), it gives the maximised, framed window back.
    const auto held = [&](const char* state) {
        return FrameOf(window).states.contains(QLatin1String(state));
    };
    const auto fullScreen = [&] {
        return held("FULLSCREEN") && window.geometry() == window.screen()->geometry();
    };
    const auto maximised = [&] {
        return !held("FULLSCREEN") && held("MAXIMIZED_VERT") && held("MAXIMIZED_HORZ") &&
               window.isMaximized() && window.frameGeometry() == window.screen()->availableGeometry() &&
               window.geometry() != window.frameGeometry();
    };
    const auto stands = [&] {
        return QStringLiteral("%1x%2 held %3")
            .arg(window.geometry().width())
            .arg(window.geometry().height())
            .arg(FrameOf(window).states.join(u','));
    };
    if (click("actSchermoIntero") && !QTest::qWaitFor(fullScreen, 3000))
        seen << QStringLiteral("full screen shows %1").arg(stands());
    else if (click("actSchermoIntero") && !QTest::qWaitFor(maximised, 3000))
        seen << QStringLiteral("back from full screen at %1").arg(stands());
    if (click("actChiudi") && !QTest::qWaitFor([&] { return !window.isVisible(); }, 1500))
        seen << QStringLiteral("close leaves the preview open");
    return seen;
}

// Walks one row from its long-lived window and returns what differs ("" when nothing does).
std::string Walk(const WindowRow& row)
{
    QWidget* from = Forms::find(QString::fromLatin1(row.from));
    if (!from) return std::string("no window ") + row.from;
    // As the windows pass the screen to each other: the window to start from is shown first, then
    // the windows of the row before are hidden.
    ShowOnDesktop(*from);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != from && top->isVisible()) top->hide();
    WaitActive(*from);

    QStringList differences;
    size_t step = 0;
    QPointer<QWidget> stepWindow; // the window the last step was done in (a dialog may be gone)
    bool awaitingMove = false;
    int idle = 0;
    bool busy = false;
    bool looked = false;
    bool helpOpened = false; // the row's window was looked at, and its help opened
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        if (busy) return;
        busy = true;
        QWidget* window = Foreground();
        // Under load the window manager now and then leaves every window inactive (as WaitActive
        // knows); the window in front is then activated as a click on its title bar would.
        if (!window && ++idle % 50 == 0) {
            QWidget* front = stepWindow && stepWindow->isVisible() ? stepWindow.data() : from;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->isModal()) front = top;
            front->activateWindow();
        }
        if (auto* box = qobject_cast<QMessageBox*>(window); box && !looked) {
            differences << QStringLiteral("a box on the way: %1").arg(box->text());
            looked = true;
        }
        if (looked) {
            // Back out: every modal window is left, the inner one first.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
            else
                walker.stop();
        } else if (window && window->isActiveWindow()) {
            const bool moved = !awaitingMove || window != stepWindow;
            if (step < row.path.size()) {
                const QString action = QString::fromLatin1(row.path[step]);
                const auto* target = window->findChild<QWidget*>(ComponentOf(action));
                if (moved && (!target || target->isEnabled())) {
                    stepWindow = window;
                    awaitingMove = !action.startsWith(u'.') && !action.contains(u'=');
                    ++step;
                    Act(*window, action);
                }
            } else if (moved && helpOpened) {
                // The help of the row's window, opened from its "Guida".
                if (!dynamic_cast<TfrmGuida*>(window))
                    differences << QStringLiteral("its help opened %1").arg(NameOf(window));
                KeepScreenshot(QLatin1String(row.window) + QStringLiteral(" (help)"), *window);
                differences << HelpDifferences(*window);
                if (!ScreenScaled()) differences << UnreadableCaptions(*window);
                looked = true;
            } else if (moved) {
                QCoreApplication::processEvents(); // what the window does once it is shown
                differences << Differences(row, *window);
                differences << ReachDifferences(row, *window);
                differences << HintDifferences(row, *window);
                differences << GridDifferences(*window);
                differences << HelpDifferences(*window);
                if (!ScreenScaled()) differences << UnreadableCaptions(*window);
                differences << SmallestDifferences(row, *window);
                QWidget* help = HelpCommand(*window);
                differences << PreviewDifferences(*window);
                // Every help window is opened where the user opens it, and looked at.
                if (help && window->isVisible()) {
                    helpOpened = true;
                    stepWindow = window;
                    awaitingMove = true;
                    ClickLater(help);
                } else {
                    looked = true;
                }
            }
        }
        busy = false;
    });
    walker.start(10);
    // Bounded for a way that leads nowhere, with the room a loaded machine takes for a row.
    if (!QTest::qWaitFor([&] { return !walker.isActive(); }, 60000)) {
        const QWidget* window = Foreground();
        differences << QStringLiteral("step %1 of the way did not lead on; in front: %2")
                           .arg(step)
                           .arg(window ? QString::fromLatin1(window->metaObject()->className()) + u' ' +
                                             NameOf(window)
                                       : QStringLiteral("no window"));
        // A step still to do waits for its component: say how it stands.
        if (window && step < row.path.size())
            differences << QStringLiteral("waiting for %1")
                               .arg(NameOf(window->findChild<QWidget*>(
                                   ComponentOf(QString::fromLatin1(row.path[step])))));
        walker.stop();
        while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->reject();
            QCoreApplication::processEvents();
        }
    }
    // The window the user came from has the keyboard back.
    if (stepWindow && stepWindow->isVisible()) WaitActive(*stepWindow);
    return differences.join(QStringLiteral("; ")).toStdString();
}

TEST(Walk, EveryWindowAsTheUserMeetsIt)
{
    TestFolder folder;
    DesktopPlatform desktop;
    StoreWalkData(desktop.fixedToday);
    CreateForms();
    Forms::createPending();
    for (const WindowRow& row : windows) {
        const std::string seen = Walk(row);
        EXPECT_EQ(seen, "") << row.window;
    }
    std::cout << "Least sizes of the windows:\n" << leastSizes.join(u'\n').toStdString() << std::endl;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::cout << "The windows on a screen of " << screen.width() << " x " << screen.height() << " at "
              << QGuiApplication::primaryScreen()->devicePixelRatio() * 100 << " %:\n"
              << screenFits.join(u'\n').toStdString() << std::endl;
    DestroyForms();
}

} // namespace
