// The print dialogs, read offscreen against what their descriptions state: client size, fill,
// the white panel, the illustration and the two buttons.
#include <documents/DocumentPrint.h>
#include <einvoice/StampaFat.h>
#include <stock/MovementPrint.h>

#include <support/LookChecks.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QPushButton>
#include <functional>
#include <memory>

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
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}},
        {"frmAnteprimaPrev", document<K::Quote, S::Preview>, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 185}, {18, 243, 145, 28}, {200, 243, 145, 28}},
        {"frmCrea_PDF_Prev", document<K::Quote, S::Pdf>, {363, 299}, SteelBlue, pdfPanel, "imgLogo02",
         {22, 26, 316, 207}, {18, 254, 137, 28}, {208, 254, 137, 28}},
        {"frmStampaDDT", document<K::Ddt, S::Printer>, {364, 287}, DdtBlue, panel, "imgLogo02",
         {23, 30, 315, 195}, {18, 243, 145, 28}, {200, 243, 145, 28}},
        {"frmAnteprimaDDT", document<K::Ddt, S::Preview>, {364, 287}, DdtBlue, panel, "imgLogo02",
         {23, 30, 315, 191}, {18, 243, 145, 28}, {200, 243, 145, 28}},
        {"frmCrea_PDF_DDT", document<K::Ddt, S::Pdf>, {363, 299}, DdtBlue, pdfPanel, "imgLogo02",
         {23, 26, 317, 209}, {18, 254, 137, 28}, {208, 254, 137, 28}},
        {"frmStampaFat", [] { return new TfrmStampaFat; }, {364, 287}, DdtBlue, panel, "imgLogo01",
         {22, 25, 318, 199}, {18, 243, 137, 28}, {208, 243, 137, 28}},
        {"frmStampaCarico", [] { return new TfrmStampaCarico; }, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}},
        {"frmStampaScarico", [] { return new TfrmStampaScarico; }, {364, 287}, SteelBlue, panel, "imgLogo02",
         {22, 30, 316, 187}, {18, 243, 137, 28}, {208, 243, 137, 28}},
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
                                       {QStringLiteral("btnStampa"), c.action}}});
        ExpectBackdrop(*dialog, {c.top, 0xFFFFFFFF});
        // The panel is white between the illustration and its edge; the gradient shows beside
        // the buttons.
        EXPECT_TRUE(ShowsColour(*dialog, c.panel.topLeft() + QPoint(2, 2), 0xFFFFFFFF, 2));
        EXPECT_TRUE(ShowsColour(*dialog, c.panel.bottomLeft() + QPoint(2, -2), 0xFFFFFFFF, 2));
        EXPECT_FALSE(ShowsColour(*dialog, {c.cancel.right() + 20, c.cancel.center().y()}, 0xFFFFFFFF, 2));
        for (const char* button : {"btnAnnulla", "btnStampa"})
            EXPECT_EQ(Child<QPushButton>(*dialog, QString::fromLatin1(button))->cursor().shape(),
                      Qt::PointingHandCursor);
    }
}

} // namespace
