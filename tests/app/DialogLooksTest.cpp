// The print dialogs and the export and view windows, read offscreen against what their
// descriptions state: client size, fill, panels, bands, strips and buttons.
#include <documents/DocumentExport.h>
#include <documents/DocumentPrint.h>
#include <documents/Numerazione.h>
#include <einvoice/ExpFattureXML.h>
#include <einvoice/FattureXML.h>
#include <einvoice/NaturaCodes.h>
#include <einvoice/NumerazioneXML.h>
#include <einvoice/StampaFat.h>
#include <registries/ExpClienti.h>
#include <schedule/ExpImminenti.h>
#include <stock/MovementPrint.h>

#include <support/FakePlatform.h>
#include <support/LookChecks.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <ui/Forms.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct PrintDialogCase
{
    const char* name;
    std::function<QWidget*()> make;
    QSize client;
    QRgb top;
    QRect panel;
    const char* picture;
    QRect pictureRect;
    QRect cancel;
    QRect action;
    const char* heading; // the illustration's
};

constexpr QRgb SteelBlue = 0xFF4682B4;
constexpr QRgb DdtBlue = 0xFF427AA8;

template <DocumentKind Kind, DocumentSink Sink> QWidget* document() { return new DocumentPrintWindow<Kind, Sink>; }

TEST(PrintDialogLooks, EachDialogIsDrawnAsDescribed)
{
    TestFolder folder;
    using K = DocumentKind;
    using S = DocumentSink;
    const QRect panel(18, 18, 326, 215), pdfPanel(18, 18, 326, 223);
    const PrintDialogCase cases[] = {
        {"frmStampaPrev", document<K::Quote, S::Printer>, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}, "Stampa scheda"},
        {"frmAnteprimaPrev", document<K::Quote, S::Preview>, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 185}, {18, 243, 145, 28}, {200, 243, 145, 28}, "Anteprima di stampa"},
        {"frmCrea_PDF_Prev", document<K::Quote, S::Pdf>, {363, 299}, SteelBlue, pdfPanel, "imgLogo02",
         {22, 26, 316, 207}, {18, 254, 137, 28}, {208, 254, 137, 28}, "Esporta in PDF"},
        {"frmStampaDDT", document<K::Ddt, S::Printer>, {364, 287}, DdtBlue, panel, "imgLogo02",
         {23, 30, 315, 195}, {18, 243, 145, 28}, {200, 243, 145, 28}, "Stampa documento"},
        {"frmAnteprimaDDT", document<K::Ddt, S::Preview>, {364, 287}, DdtBlue, panel, "imgLogo02",
         {23, 30, 315, 191}, {18, 243, 145, 28}, {200, 243, 145, 28}, "Anteprima di stampa"},
        {"frmCrea_PDF_DDT", document<K::Ddt, S::Pdf>, {363, 299}, DdtBlue, pdfPanel, "imgLogo02",
         {23, 26, 317, 209}, {18, 254, 137, 28}, {208, 254, 137, 28}, "Esporta in PDF"},
        {"frmStampaFat", [] { return new TfrmStampaFat; }, {364, 287}, DdtBlue, panel, "imgLogo01",
         {22, 25, 318, 199}, {18, 243, 137, 28}, {208, 243, 137, 28}, "Stampa fattura"},
        {"frmStampaCarico", [] { return new TfrmStampaCarico; }, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}, "Stampa scheda"},
        {"frmStampaScarico", [] { return new TfrmStampaScarico; }, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}, "Stampa scheda"},
    };
    for (const PrintDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> dialog(c.make());
        EXPECT_EQ(dialog->objectName(), QLatin1String(c.name));
        dialog->show();
        ExpectLook(*dialog, {.clientSize = c.client,
                             .backdrop = {},
                             .panel = {},
                             .panelSize = {},
                             .fonts = {{{QStringLiteral("btnAnnulla"), QStringLiteral("btnStampa")},
                                        VerdanaFont(QFont().pointSize())}},
                             .rects = {{QStringLiteral("shpSfondo"), c.panel},
                                       {QString::fromLatin1(c.picture), c.pictureRect},
                                       {QStringLiteral("btnAnnulla"), c.cancel},
                                       {QStringLiteral("btnStampa"), c.action}},
                             .fills = {}});
        ExpectBackdrop(*dialog, {c.top, 0xFFFFFFFF});
        ExpectCaptionsReadable(*dialog);
        // The panel is white between the illustration and its edge; the gradient shows beside
        // the buttons.
        EXPECT_TRUE(ShowsColour(*dialog, c.panel.topLeft() + QPoint(2, 2), 0xFFFFFFFF, 2));
        EXPECT_TRUE(ShowsColour(*dialog, c.panel.bottomLeft() + QPoint(2, -2), 0xFFFFFFFF, 2));
        EXPECT_FALSE(ShowsColour(*dialog, {c.cancel.right() + 20, c.cancel.center().y()}, 0xFFFFFFFF, 2));
        for (const char* button : {"btnAnnulla", "btnStampa"})
            EXPECT_EQ(Child<QPushButton>(*dialog, QString::fromLatin1(button))->cursor().shape(),
                      Qt::PointingHandCursor);
        // The illustration is drawn (its picture at the left), and its heading is the dialog's own.
        QWidget* picture = Child(*dialog, QString::fromLatin1(c.picture));
        EXPECT_EQ(picture->accessibleName(), QString::fromUtf8(c.heading));
        EXPECT_FALSE(ShowsColour(*dialog, c.pictureRect.topLeft() + QPoint(16, 92), 0xFFFFFFFF, 2));
        // The heading's letters, drawn on white at the top of the picture, read on it: their
        // core is the darkest ink of the heading's band.
        const QImage drawn = picture->grab().toImage();
        QRgb core = 0xFFFFFFFF;
        for (int y = 8; y < 42; ++y)
            for (int x = 10; x < drawn.width() - 10; ++x)
                if (RelativeLuminance(drawn.pixel(x, y)) < RelativeLuminance(core)) core = drawn.pixel(x, y);
        EXPECT_GE(ContrastRatio(core, 0xFFFFFFFF), ReadableContrast) << QColor(core).name().toStdString();
    }
}

// The export and view windows: on a fixed panel in the middle, a white heading band with the
// three picture buttons, the grid below it, and the hint line in white Tahoma 12 on its
// slate-blue strip at the foot.
TEST(ExportWindowLooks, HeadingBandOverTheGridAndTheStripBelow)
{
    TestFolder folder;
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"customers", [] { return new TfrmExpClienti; }},
        {"quotes", [] { return new TfrmExpPreventivi; }},
        {"invoices over a period", [] { return new TfrmExpFattureXML; }},
        {"imminent deadlines", [] { return new TfrmExpImminenti; }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> window(make());
        window->show();
        ExpectLook(*window, {.clientSize = {862, 560},
                             .backdrop = {},
                             .panel = QStringLiteral("panContainer"),
                             .panelSize = {837, 533},
                             .fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)}},
                             .rects = {},
                             .fills = {}});
        auto* panel = Child(*window, "panContainer");
        const auto inPanel = [&](const char* child) {
            QWidget* widget = Child(*window, QString::fromLatin1(child));
            return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
        };
        const QRect band = inPanel("shpSfondo");
        const QRect grid = inPanel("grdRecords");
        const QRect strip = inPanel("shpInfo");
        // The panel's one-pixel frame runs round them.
        EXPECT_LE(band.top(), 1);
        EXPECT_LE(band.bottom(), grid.top());
        EXPECT_LE(grid.bottom(), strip.top());
        EXPECT_GE(strip.bottom(), panel->height() - 2);
        for (const char* button : {"cmdEsporta", "cmdGuida", "cmdEsci"}) {
            EXPECT_TRUE(band.contains(inPanel(button))) << button;
            EXPECT_EQ(Child(*window, QString::fromLatin1(button))->cursor().shape(), Qt::PointingHandCursor);
        }
        EXPECT_LT(inPanel("cmdEsporta").left(), inPanel("cmdGuida").left());
        EXPECT_LT(inPanel("cmdGuida").left(), inPanel("cmdEsci").left());
        const QPoint origin = panel->pos();
        EXPECT_TRUE(ShowsColour(*window, origin + band.topLeft() + QPoint(2, 2), 0xFFFFFFFF, 2));
        EXPECT_TRUE(ShowsColour(*window, origin + QPoint(strip.right() - 3, strip.top() + 2), 0xFF6A5ACD, 2));
    }
}

// The invoice editor shown at the client size of its maximised window on a 1366 x 768 screen.
struct ShownInvoiceEditor
{
    TestFolder folder;
    FakePlatform fake;
    TfrmFattureXML* editor = nullptr;

    ShownInvoiceEditor()
    {
        Forms::add(QStringLiteral("frmAvvio"), new QWidget);
        editor = new TfrmFattureXML;
        Forms::add(QStringLiteral("frmFattureXML"), editor);
        editor->resize(1366, 740);
        editor->show();
    }
    ~ShownInvoiceEditor() { Forms::clear(); }
};

// The invoice editor's toolbar is fifteen pictures in six boxes, left to right, each keeping its
// name, its hand cursor and its caption as tooltip; the print is a wide picture. Section 04 has
// the orange rule between the rate and the nature lines, section 06 the white box around the
// stamp duty.
TEST(InvoiceEditorLooks, PictureToolbarAndTheSectionsDecorations)
{
    ShownInvoiceEditor shown;
    TfrmFattureXML* editor = shown.editor;
    const std::pair<const char*, std::vector<const char*>> boxes[] = {
        {"shpPulsanti01", {"cmdNuovo", "cmdSalva", "cmdTrova"}},
        {"shpPulsanti02", {"cmdDaSaldare", "cmdFile", "cmdImportaPrev"}},
        {"shpPulsanti03", {"cmdStampa"}},
        {"shpPulsanti04", {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo"}},
        {"shpPulsanti05", {"cmdEsporta", "cmdNumerazione"}},
        {"shpPulsanti06", {"cmdGuida", "cmdEsci"}},
    };
    const auto left = [&](QWidget* widget) { return widget->mapTo(editor, QPoint(0, 0)).x(); };
    int lastRight = -1;
    for (const auto& [shape, members] : boxes) {
        SCOPED_TRACE(shape);
        auto* box = Child(*editor, QString::fromLatin1(shape));
        ASSERT_NE(box, nullptr);
        EXPECT_GT(left(box), lastRight);
        lastRight = left(box) + box->width() - 1;
        EXPECT_EQ(box->findChildren<QToolButton*>().size(),
                  std::ranges::count_if(members, [](const char* name) { return name[0] == 'c'; }));
        int lastLeft = -1;
        for (const char* name : members) {
            auto* member = Child(*box, QString::fromLatin1(name));
            ASSERT_NE(member, nullptr) << name;
            EXPECT_GT(left(member), lastLeft) << name;
            lastLeft = left(member);
            auto* tool = qobject_cast<QToolButton*>(member);
            if (!tool) continue;
            EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_FALSE(tool->icon().isNull()) << name;
            EXPECT_FALSE(tool->toolTip().isEmpty()) << name;
            EXPECT_EQ(tool->cursor().shape(), Qt::PointingHandCursor) << name;
        }
    }
    EXPECT_GE(Child(*editor, "cmdStampa")->width(), 2 * Child(*editor, "cmdSalva")->width());

    // The work area has its stated size, in the middle of the window.
    ExpectLook(*editor, InvoiceEditorLook());

    // The summary panel holds the rate lines, the orange rule and the nature lines; the hand
    // pointing at the button that computes them stands below it.
    editor->btnSezioneBluClick(4);
    auto* rule = Child(*editor, "linSeparaNatura");
    auto* panel = Child(*editor, "panRiepilogo");
    auto* rates = Child(*editor, "repIva03");
    auto* natures = Child(*editor, QStringLiteral("repImponibile") + NaturaCodes().front().tag);
    auto* lastNature = Child(*editor, QStringLiteral("RepRife") + NaturaCodes().back().tag);
    auto* hand = Child<QLabel>(*editor, "icoControlloDati");
    ASSERT_TRUE(rule && panel && rates && natures && lastNature && hand);
    EXPECT_TRUE(panel->isAncestorOf(rule));
    EXPECT_TRUE(panel->isAncestorOf(natures));
    EXPECT_TRUE(panel->isAncestorOf(lastNature));
    const auto top = [&](QWidget* widget) { return widget->mapTo(editor, QPoint(0, 0)).y(); };
    EXPECT_GE(top(rule), top(rates) + rates->height());
    EXPECT_LT(top(rule) + rule->height(), top(natures));
    EXPECT_TRUE(ShowsColour(*editor, rule->mapTo(editor, QPoint(rule->width() / 2, 1)), 0xFFFFA500, 2));
    EXPECT_EQ(hand->size(), QSize(36, 19));
    EXPECT_TRUE(hand->text().isEmpty());
    EXPECT_EQ(hand->pixmap().size(), QSize(36, 19));
    EXPECT_GE(top(hand), top(panel) + panel->height());
    auto* compute = Child(*editor, "btnRiepilogo");
    const int handRight = hand->mapTo(editor, QPoint(hand->width(), 0)).x();
    EXPECT_LE(handRight, compute->mapTo(editor, QPoint(0, 0)).x());
    EXPECT_GE(handRight + 12, compute->mapTo(editor, QPoint(0, 0)).x());

    editor->btnSezioneBluClick(6);
    auto* stampBox = Child(*editor, "sfoBollo");
    ASSERT_NE(stampBox, nullptr);
    EXPECT_NE(stampBox->findChild<QWidget*>(QStringLiteral("txtImportoBollo")), nullptr);
    EXPECT_TRUE(ShowsColour(*editor, stampBox->mapTo(editor, QPoint(3, 3)), 0xFFFFFFFF, 2));
}

// Each launcher is a picture of 22 x 22 with a hand cursor, right beside the field it fills
// (nothing between them: the recipient code's help stands before its check box).
TEST(InvoiceEditorLooks, LaunchersArePicturesBesideTheirFields)
{
    ShownInvoiceEditor shown;
    TfrmFattureXML* editor = shown.editor;
    struct Launcher
    {
        int section; // 0: the header, always in view
        const char* name;
        const char* field;
    };
    const Launcher launchers[] = {
        {0, "impTipoDocumento", "txtTipoDocumento"},
        {0, "impData", "txtData"},
        {0, "impDivisa", "txtDivisa"},
        {1, "impRegimeFiscaleDitta", "txtRegimeFiscaleDitta"},
        {1, "impProvDittaDitta", "txtProvDitta"},
        {1, "impUfficioDitta", "txtUfficioDitta"},
        {1, "impSocioUnico", "txtSocioUnico"},
        {1, "impStatoLiquidazioneDitta", "txtStatoLiquidazioneDitta"},
        {2, "impDenominazioneCliente", "txtDenominazioneCliente"},
        {2, "impPaeseCliente", "txtPaeseCliente"},
        {2, "impNazioneCliente", "txtNazioneCliente"},
        {2, "impProvCliente", "txtProvCliente"},
        {2, "hlpCodiceDest", "txtCodiceDest"},
        {6, "impCondizioniPagamento", "txtCondizioniPagamento"},
        {6, "impModalitaPagamento", "txtModalitaPagamento"},
        {6, "impDataDDT", "txtDataDDT"},
        {6, "impDDT", "txtNumeroDDT"},
    };
    const auto place = [&](QWidget* widget) { return QRect(widget->mapTo(editor, QPoint(0, 0)), widget->size()); };
    for (const Launcher& launcher : launchers) {
        SCOPED_TRACE(launcher.name);
        if (launcher.section) editor->btnSezioneBluClick(launcher.section);
        QApplication::processEvents();
        auto* button = Child<QToolButton>(*editor, QString::fromLatin1(launcher.name));
        auto* field = Child(*editor, QString::fromLatin1(launcher.field));
        ASSERT_TRUE(button && field);
        EXPECT_EQ(button->size(), QSize(22, 22));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        const QRect picture = place(button);
        const QRect edit = place(field);
        EXPECT_GE(picture.left(), edit.right());
        EXPECT_LE(picture.left(), edit.right() + 12);
        EXPECT_NEAR(picture.center().y(), edit.center().y(), 3);
    }
}

} // namespace

// The numbering windows: their logo, the picture of their notes, each note after a bullet, and
// the quotes' and DDT's hand pointing at the number; every picture drawn, inside the window.
TEST(NumberingWindowLooks, TheirPicturesCarryTheirNotes)
{
    TestFolder folder;
    FakePlatform fake;
    const struct
    {
        const char* window;
        std::function<QWidget*()> make;
        const char* notesPicture;
        int notes;
        bool hand;
    } cases[] = {
        {"TfrmNumerazione", [] { return new TfrmNumerazione; }, "imgBullet01", 2, true},
        {"TfrmNumerazioneXML", [] { return new TfrmNumerazioneXML; }, "imgIstruzioni", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> window(c.make());
        window->show();
        QStringList pictures = {QStringLiteral("imgLogo"), QString::fromLatin1(c.notesPicture)};
        if (c.hand) pictures << QStringLiteral("icoMano");
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("icoMano")) != nullptr, c.hand);
        for (const QString& name : pictures) {
            SCOPED_TRACE(name.toStdString());
            auto* picture = Child<QLabel>(*window, name);
            if (!picture) continue;
            ASSERT_FALSE(picture->pixmap().isNull());
            EXPECT_TRUE(picture->text().isEmpty());
            EXPECT_TRUE(window->rect().contains(QRect(picture->mapTo(window.get(), QPoint()), picture->size())));
        }
        // One bullet per note down the notes' left edge, inside the picture's border.
        auto* notes = Child<QLabel>(*window, QString::fromLatin1(c.notesPicture));
        if (!notes) continue;
        const QImage drawn = notes->pixmap().toImage();
        int bullets = 0;
        bool inBullet = false;
        for (int y = 4; y < drawn.height() - 4; ++y) {
            const bool steel = NearColour(drawn.pixel(16, y), 0xFF4682B4, 40);
            if (steel && !inBullet) ++bullets;
            inBullet = steel;
        }
        EXPECT_EQ(bullets, c.notes);
        // The hand points at the number from its left.
        if (c.hand) {
            EXPECT_LT(Child(*window, "icoMano")->geometry().right(), Child(*window, "grpNumerazione")->x());
        }
    }
}
