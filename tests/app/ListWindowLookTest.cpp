// Every fixed list, search, picker and flag window as its design draws it: the 862 x 560 client
// area on a black-to-white gradient, the panels of 833 x 529 at its middle, the banner across the
// list panel, the search strip and the list's frame on their gradients, the list 801 x 273 where
// nothing is added under it, the find text and the criteria in Verdana 12 bold.
#include <documents/DocumentImport.h>
#include <documents/DocumentLists.h>
#include <einvoice/CodeListPicker.h>
#include <einvoice/SospeseXML.h>
#include <einvoice/TrovaFattureXML.h>
#include <registries/Ricontatta.h>
#include <registries/RicontattaFor.h>
#include <registries/TrovaClienti.h>
#include <registries/TrovaFornitori.h>
#include <schedule/DaConfermare.h>
#include <schedule/TrovaScadenzario.h>
#include <stock/MovementLists.h>
#include <stock/MovementPicker.h>
#include <stock/MovementSummary.h>
#include <ui/LineList.h>
#include <warehouse/ArticlePicker.h>
#include <warehouse/Riepilogo.h>
#include <warehouse/Sottoscorta.h>
#include <warehouse/TrovaMagazzino.h>

#include <support/FakePlatform.h>
#include <support/LookChecks.h>
#include <support/TestFolder.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ListDesign
{
    const char* window;
    std::function<ListWindow*()> make;
    bool listAsDrawn = true; // nothing is added under the list: it keeps its design height
};

QRect placeIn(const QWidget& window, const QWidget& widget)
{
    return {widget.mapTo(&window, QPoint()), widget.size()};
}

// Keeps a picture of the list panel (the walk meets most windows at their criteria) in the folder
// BRINDEL_WALK_SHOTS names; none: no picture.
void KeepListPanelPicture(const char* name, QWidget& window)
{
    const QString folder = qEnvironmentVariable("BRINDEL_WALK_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window.grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(" (list).png"));
}

} // namespace

TEST(ListWindowLook, EveryFixedListWindowIsDrawnAsItsDesignStates)
{
    TestFolder folder;
    FakePlatform fake;
    const QString schedule = folder.file(QStringLiteral("2026.sca"));
    const ListDesign designs[] = {
        {"TfrmTrovaClienti", [] { return new TfrmTrovaClienti; }},
        {"TfrmTrovaFornitori", [] { return new TfrmTrovaFornitori; }},
        {"TfrmRicontatta", [] { return new TfrmRicontatta; }},
        {"TfrmRicontattaFor", [] { return new TfrmRicontattaFor; }},
        {"TfrmTrovaMagazzino", [] { return new TfrmTrovaMagazzino; }},
        {"TfrmSottoscorta", [] { return new TfrmSottoscorta; }},
        {"TfrmRiepilogo", [] { return new TfrmRiepilogo(QString()); }, false},
        {"ArticlePicker", [] { return new ArticlePicker({}); }, false},
        {"TfrmTrovaFattureXML", [] { return new TfrmTrovaFattureXML; }},
        {"TfrmSospeseXML", [] { return new TfrmSospeseXML; }},
        {"TfrmTrovaPreventivi", [] { return new TfrmTrovaPreventivi; }},
        {"TfrmTrovaDDT", [] { return new TfrmTrovaDDT; }},
        {"TfrmSospesi", [] { return new TfrmSospesi; }},
        {"TfrmSospesiDDT", [] { return new TfrmSospesiDDT; }},
        {"TfrmImportaPreventivi", [] { return new TfrmImportaPreventivi; }},
        {"TfrmImportaDDT", [] { return new TfrmImportaDDT; }},
        {"TfrmTrovaCarichi", [] { return new TfrmTrovaCarichi; }},
        {"TfrmTrovaScarichi", [] { return new TfrmTrovaScarichi; }},
        {"TfrmSospese", [] { return new TfrmSospese; }},
        {"TfrmSospeseSca", [] { return new TfrmSospeseSca; }},
        {"TfrmTrovaScadenzario", [schedule] { return new TfrmTrovaScadenzario(schedule); }},
        {"TfrmDaConfermare", [schedule] { return new TfrmDaConfermare(schedule); }},
        {"TfrmConfermati", [schedule] { return new TfrmConfermati(schedule); }},
        {"TfrmNonConfermati", [schedule] { return new TfrmNonConfermati(schedule); }},
    };
    for (const ListDesign& design : designs) {
        SCOPED_TRACE(design.window);
        const std::unique_ptr<ListWindow> window(design.make());
        window->show();
        QApplication::processEvents();
        // Every step's panel shows where the list panel does, each in turn, its captions read on
        // their ground.
        QList<QWidget*> steps;
        for (QWidget* panel : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (panel->objectName().startsWith(QStringLiteral("pan"))) steps << panel;
        for (QWidget* panel : steps) {
            SCOPED_TRACE(panel->objectName().toStdString());
            EXPECT_EQ(panel->geometry(), QRect(14, 15, 833, 529));
            for (QWidget* step : steps)
                step->setVisible(step == panel);
            QApplication::processEvents();
            ExpectCaptionsReadable(*window);
        }
        for (const char* step : {"panAnno", "panAvvio"})
            if (auto* panel = window->findChild<QWidget*>(QLatin1String(step))) panel->hide();
        window->panContainer()->show();
        QApplication::processEvents();

        KeepListPanelPicture(design.window, *window);
        ExpectLook(*window, window->look());
        EXPECT_LE(
            (window->geometry().center() - window->screen()->availableGeometry().center()).manhattanLength(),
            4);
        EXPECT_EQ(window->look().clientSize, QSize(862, 560));
        EXPECT_EQ(window->look().backdrop, Backdrops::BlackToWhite);
        ExpectBackdrop(*window, Backdrops::BlackToWhite);
        ExpectCaptionsReadable(*window);
        ExpectFont(*window->txtTrova(), VerdanaFont(12, true));
        for (QWidget* edit : window->findChildren<QWidget*>())
            if (window->criterionEdit(edit->objectName())) ExpectFont(*edit, VerdanaFont(12, true));

        // The banner, the search strip and the list's frame where the design puts them.
        const QWidget* banner = window->findChild<QWidget*>(QStringLiteral("imgLogo"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(placeIn(*window, *banner), QRect(22, 23, 817, 53));
        const QWidget* lens = window->findChild<QWidget*>(QStringLiteral("shpLente"));
        const QWidget* strip = window->findChild<QWidget*>(QStringLiteral("shpSfondo"));
        const QWidget* frame = window->findChild<QWidget*>(QStringLiteral("shpLista"));
        ASSERT_TRUE(lens && strip && frame);
        EXPECT_EQ(placeIn(*window, *lens).size(), QSize(81, 57));
        EXPECT_EQ(placeIn(*window, *strip).height(), 57);
        EXPECT_EQ(placeIn(*window, *strip).right(), 14 + 8 + 817 - 1);
        EXPECT_EQ(placeIn(*window, *frame).left(), 22);
        EXPECT_EQ(frame->width(), 817);
        // Their gradients run from black at the top to white at the foot.
        const QRect stripPlace = placeIn(*window, *strip);
        const QRect framePlace = placeIn(*window, *frame);
        EXPECT_TRUE(ShowsColour(*window, stripPlace.topLeft() + QPoint(2, 1), 0xFF000000, 24));
        EXPECT_TRUE(ShowsColour(*window, framePlace.topLeft() + QPoint(2, 1), 0xFF000000, 24));
        EXPECT_TRUE(
            ShowsColour(*window, QPoint(framePlace.center().x(), framePlace.bottom() - 1), 0xFFFFFFFF, 24));
        // The banner shows a picture, not the panel's ground.
        EXPECT_FALSE(ShowsColour(*window, placeIn(*window, *banner).center(),
                                 window->palette().window().color().rgb(), 2));

        const LineList* list = window->lstRecords();
        EXPECT_EQ(list->width(), 801);
        if (design.listAsDrawn) {
            EXPECT_EQ(list->height(), 273);
        } else {
            EXPECT_GE(list->height(), 100); // room for some lines under what the window adds
        }
        ExpectAllInside(*window->panContainer());
    }
}

// The code-list pickers place every component where their table says, on the same gradients.
TEST(ListWindowLook, TheCodeListPickersStandWhereTheirTablePutsThem)
{
    FakePlatform fake;
    for (CodeListKind list : {CodeListKind::TipoDocumento, CodeListKind::Natura, CodeListKind::Paese}) {
        CodeListPicker picker(list);
        SCOPED_TRACE(picker.objectName().toStdString());
        picker.show();
        QApplication::processEvents();
        ExpectLook(picker, CodeListPickerLook());
        EXPECT_LE(
            (picker.geometry().center() - picker.screen()->availableGeometry().center()).manhattanLength(),
            4);
        ExpectBackdrop(picker, Backdrops::BlackToWhite);
        ExpectCaptionsReadable(picker);
        auto* panel = picker.findChild<QWidget*>(QStringLiteral("panContainer"));
        for (const char* shape : {"shpSfondo", "shpLista"}) {
            auto* strip = picker.findChild<QWidget*>(QLatin1String(shape));
            ASSERT_NE(strip, nullptr);
            const QPoint top = strip->mapTo(&picker, QPoint(2, 1));
            EXPECT_TRUE(ShowsColour(picker, top, 0xFF000000, 24)) << shape;
            EXPECT_TRUE(
                ShowsColour(picker, strip->mapTo(&picker, QPoint(2, strip->height() - 2)), 0xFFFFFFFF, 24))
                << shape;
        }
        EXPECT_TRUE(ShowsColour(
            picker, picker.findChild<QWidget*>(QStringLiteral("shpLente"))->mapTo(&picker, QPoint(2, 2)),
            0xFFFFFFFF, 2));
        EXPECT_EQ(panel->pos(), QPoint(14, 15));
    }
}

// The stock movement pickers: eight criteria two to a row and the last two across the whole
// width, each under its label; the line above the list white on the list frame's dark top; the
// loaded details on light grey-blue strips; the quantity centred in Verdana 12 bold.
TEST(ListWindowLook, TheStockPickersLayOutTheirCriteriaAndDetailsAsDrawn)
{
    TestFolder folder;
    FakePlatform fake;
    for (const MovementKind kind : {MovementKind::Load, MovementKind::Unload}) {
        MovementPicker picker(kind);
        SCOPED_TRACE(kind == MovementKind::Load ? "TfrmImportaMagazzino" : "TfrmImportaMagazzinoSca");
        picker.show();
        QApplication::processEvents();
        const auto place = [&](const char* name) {
            const QWidget* widget = picker.findChild<QWidget*>(QLatin1String(name));
            return widget ? QRect(widget->mapTo(&picker, QPoint()), widget->size()) : QRect();
        };
        const QRect first = place("txtCodice");
        const char* const pairs[][2] = {{"txtCodice", "txtTipologia"},
                                        {"txtMarca", "txtModello"},
                                        {"txtDescrizione", "txtAccessori"},
                                        {"txtFornitore", "txtDocumento"}};
        int bottom = first.top() - 1;
        for (const auto& [left, right] : pairs) {
            SCOPED_TRACE(left);
            EXPECT_EQ(place(left).left(), first.left());
            EXPECT_GT(place(left).top(), bottom);
            EXPECT_EQ(place(right).top(), place(left).top());
            EXPECT_GT(place(right).left(), place(left).right());
            bottom = place(left).bottom();
        }
        const QRect pairRow = place("txtCodice").united(place("txtTipologia"));
        for (const char* wide : {"txtCollocazione", "txtNote"}) {
            SCOPED_TRACE(wide);
            EXPECT_GT(place(wide).top(), bottom);
            EXPECT_EQ(place(wide).left(), pairRow.left());
            EXPECT_EQ(place(wide).right(), pairRow.right());
            bottom = place(wide).bottom();
        }
        // Each label over its edit.
        for (QLabel* label : picker.panAvvio()->findChildren<QLabel*>())
            if (label->text() == u"Codice articolo:") {
                EXPECT_LT(label->mapTo(&picker, QPoint()).y() + label->height(), first.top() + 1);
                EXPECT_EQ(label->mapTo(&picker, QPoint()).x(), first.left());
            }

        picker.panAvvio()->hide();
        picker.panContainer()->show();
        QApplication::processEvents();
        auto* hint = picker.findChild<QLabel*>(QStringLiteral("lblRigo03"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QRect line = place("lblRigo03");
        EXPECT_TRUE(place("shpLista").contains(line));
        EXPECT_LT(line.bottom(), place("lstRecords").top());
        EXPECT_TRUE(ShowsColour(picker, line.topLeft() + QPoint(1, 1), 0xFF000000, 48));
        for (const char* detail : {"lblCodice", "lblDescrizione", "lblGiacenza"}) {
            SCOPED_TRACE(detail);
            EXPECT_TRUE(ShowsColour(picker, place(detail).center(), 0xFFB0C4DE, 4));
        }
        ExpectFont(*picker.txtQuant(), VerdanaFont(12, true));
        EXPECT_EQ(picker.txtQuant()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        KeepListPanelPicture(kind == MovementKind::Load ? "TfrmImportaMagazzino" : "TfrmImportaMagazzinoSca",
                             picker);
    }
}

// The stock movement summaries open maximised with their content on a panel centred in the
// window, the list taking the panel's height that the rest leaves.
TEST(ListWindowLook, TheMovementSummariesStandOnACentredPanel)
{
    TestFolder folder;
    FakePlatform fake;
    for (const MovementKind kind : {MovementKind::Load, MovementKind::Unload}) {
        MovementSummary summary(kind, folder.file(QStringLiteral("2026.odc")),
                                {QString(), QDate(2026, 1, 1), QDate(2026, 1, 31)});
        SCOPED_TRACE(kind == MovementKind::Load ? "TfrmRiepilogoCarico" : "TfrmRiepilogoScarico");
        EXPECT_TRUE(summary.windowState() & Qt::WindowMaximized);
        // It opens maximised at every showing: restored and sized once shown, as by the user.
        summary.show();
        QApplication::processEvents();
        EXPECT_TRUE(summary.isMaximized());
        summary.setWindowState(Qt::WindowNoState);
        summary.resize(1366, 740);
        QApplication::processEvents();
        ExpectLook(summary, summary.look());
        EXPECT_EQ(summary.panContainer()->geometry(), QRect(10, 24, 1346, 692));
        summary.resize(1600, 900);
        QApplication::processEvents();
        EXPECT_EQ(summary.panContainer()->geometry(), QRect(127, 104, 1346, 692));
        EXPECT_GE(summary.lstRecords()->height(), 300);
    }
}
