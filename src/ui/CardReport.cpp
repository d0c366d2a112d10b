/*
 * Prints a card by filling a fixed page template and handing the result to the printer, the
 * preview or a PDF file. The template creates its objects under fixed names with placeholder
 * texts, and BuildCardReport() then replaces those texts by looking up the same names, so the two
 * must agree on names and row count. Each output builds its own report from the card it is given,
 * and a ReportError ends in an error box instead of reaching the caller.
 */
#include "CardReport.h"

#include "Pictures.h"
#include "Platform.h"
#include "Report.h"
#include "ShellOpen.h"

#include <QLocale>

#include <common/AppContext.h>
#include <common/DateText.h>
#include <common/RecordLayout.h>

namespace {

const QColor darkOrange(0xFF, 0x8C, 0x00);
const QColor teal(0x00, 0x80, 0x80);
// Bounds both the loop that lays out the rows and the one that fills them; card rows past it are
// not printed.
constexpr int rowCount = 24;

Report cardTemplate()
{
    Report report;
    report.setTitle(QStringLiteral("Scheda informativa"));
    ReportBand& page = report.page();
    // The template's own emblem: no file of the user's, so every install prints the same one.
    page.addPicture(QStringLiteral("imgLogo"), {3, 3, 17, 13}).image = EmblemPicture(160).toImage();
    ReportObject& title = page.addText(QStringLiteral("txtTitolo"), {23, 3, 165, 9}, {QStringLiteral("Arial"), 16},
                                       Qt::AlignCenter, QStringLiteral("Titolo Scheda"));
    title.color = Qt::white;
    title.fill = darkOrange;
    page.addLine(QStringLiteral("linSepara01"), {23, 16}, {188, 16});
    for (int k = 1; k <= rowCount; ++k) {
        // Rows start 10 apart: row 1 at 24, row 24 at 254, ending at 260, just above the closing
        // line at 265. A further row would run across that line.
        const double top = 24 + 10.0 * (k - 1);
        const QString number = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        ReportObject& label = page.addText(NumberedName(QStringLiteral("titCampo"), k), {3, top, 52, 6},
                                           {QStringLiteral("Arial"), 9}, Qt::AlignLeft | Qt::AlignVCenter,
                                           QStringLiteral("Campo") + number);
        label.color = Qt::white;
        label.fill = teal;
        page.addText(NumberedName(QStringLiteral("txtCampo"), k), {60, top, 128, 6}, {QStringLiteral("Arial"), 10},
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Campo") + number);
    }
    page.addLine(QStringLiteral("linSepara02"), {3, 265}, {188, 265});
    ReportObject& footer = page.addText(QStringLiteral("txtCalce"), {3, 269, 185, 6}, {QStringLiteral("Arial"), 10},
                                        Qt::AlignCenter, QStringLiteral("Termine scheda"));
    footer.color = Qt::white;
    footer.fill = darkOrange;
    return report;
}

} // namespace

Report BuildCardReport(const CardPrint& card)
{
    Report report = cardTemplate();
    report.setText(QStringLiteral("txtTitolo"), card.title);
    for (int k = 1; k <= rowCount; ++k) {
        // Rows count from 0 but names from 1: with 5 rows, k = 5 reads rows[4] and k = 6 gets an
        // empty text. Unused rows must be emptied too, or their "Campo06" placeholder would stay.
        const bool used = k <= static_cast<int>(card.rows.size());
        report.setText(NumberedName(QStringLiteral("titCampo"), k), used ? card.rows[k - 1].first : QString());
        report.setText(NumberedName(QStringLiteral("txtCampo"), k), used ? card.rows[k - 1].second : QString());
    }
    // Stamped while the report is built, so before the print dialog opens.
    report.setText(QStringLiteral("txtCalce"), PrintedAtText());
    return report;
}

QString PrintedAtText()
{
    const QDateTime moment = platform().clock();
    return QStringLiteral("Stampa eseguita in data ") + DateToText(moment.date()) + QStringLiteral(" alle ore ") +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}

void PrintCard(const CardPrint& card, QWidget* parent)
{
    try {
        // Building stays inside the try, so a ReportError from filling the template is reported
        // like one from printing.
        BuildCardReport(card).print(parent);
    } catch (const ReportError&) {
        ShowErrorBox(PrintFailureText());
    }
}

void PreviewCard(const CardPrint& card, QWidget* parent)
{
    try {
        BuildCardReport(card).preview(parent);
    } catch (const ReportError&) {
        ShowErrorBox(PrintFailureText());
    }
}

void SaveCardPdf(const CardPrint& card)
{
    const QString path = AppContext::filePath(card.pdfFileName);
    try {
        BuildCardReport(card).savePdf(path);
    } catch (const ReportError& failure) {
        ShowErrorBox(PdfFailureText(failure.kind(), card.pdfFileName));
        return;
    }
    if (AskYesNo(QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?"),
                 DefaultAnswer::Yes))
        TMisc::Open(Quoted(path));
}
