/*
 * Builds a landscape A4 report from a title and a list of lines, and prints it. The title band,
 * the one-line detail band and the closing band are laid out first; then each line is added as a
 * row for the detail band's text object.
 */
#include "ListReport.h"

#include "Platform.h"

Report ListPrintReport(const QString& title, const QStringList& lines)
{
    const QColor slateGrey(0x70, 0x80, 0x90);
    Report report;
    report.setPage(QPageSize::A4, QPageLayout::Landscape, 10);
    report.setTitle(title);
    // Read after setPage, since the printable width depends on the page set there; all three texts
    // span it.
    const double width = report.pageLayout().paintRect(QPageLayout::Millimeter).width();

    ReportBand& titleBand = report.titleBand();
    titleBand.setHeight(10);
    ReportObject& titleText =
        titleBand.addText(QStringLiteral("txtTitolo"), QRectF(0, 0, width, 7),
                          ReportFont{QStringLiteral("Verdana"), 9, true}, Qt::AlignCenter, title);
    titleText.color = Qt::white;
    titleText.fill = slateGrey;

    ReportBand& detail = report.detailBand();
    detail.setHeight(3.4);
    // Text and band are both 3.4 high, so rows follow without a gap. The object's name is the key
    // under which addRow passes the line.
    detail.addText(QStringLiteral("txtRiepilogo"), QRectF(0, 0, width, 3.4),
                   ReportFont{QStringLiteral("Courier New"), 8});

    // The print date closes the list once, after its last line, not at the foot of every page.
    ReportBand& footer = report.summaryBand();
    footer.setHeight(8);
    // Starting 2 down and 6 high, the text fills the band's 8 and leaves a gap under the last
    // line.
    ReportObject& footerText = footer.addText(QStringLiteral("txtPagina"), QRectF(0, 2, width, 6),
                                              ReportFont{QStringLiteral("Verdana"), 8, true}, Qt::AlignCenter,
                                              QStringLiteral("Stampa eseguita in data [DATE]"));
    footerText.color = Qt::white;
    footerText.fill = slateGrey;
    footerText.expandsVariables = true;

    for (const QString& line : lines)
        report.addRow({{QStringLiteral("txtRiepilogo"), line}});
    return report;
}

void PrintList(QWidget* parent, const QString& title, const QStringList& lines)
{
    PrintReport(parent, ListPrintReport(title, lines));
}

void PrintReport(QWidget* parent, const Report& report)
{
    // Only a ReportError ends in the error box; other exceptions reach the caller.
    try {
        report.print(parent);
    } catch (const ReportError&) {
        ShowErrorBox(PrintFailureText());
    }
}
