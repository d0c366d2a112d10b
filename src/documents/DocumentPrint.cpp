#include "DocumentPrint.h"

#include "DocumentReport.h"

#include <common/AppContext.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ShellOpen.h>
#include <ui/WindowLook.h>

#include <QPainter>
#include <QVBoxLayout>

namespace {

// What the three dialogs differ by.
struct SinkSetup
{
    QString caption;
    QString action;
    QString heading;
    QString explanation;
    QString failure;
    Glyph glyph;
};

// The dialogs' object names, [kind][sink].
const char* const DialogNames[2][3] = {
    {"frmStampaPrev", "frmAnteprimaPrev", "frmCrea_PDF_Prev"},
    {"frmStampaDDT", "frmAnteprimaDDT", "frmCrea_PDF_DDT"},
};

const QString PrinterAdvice =
    QStringLiteral("\n\r\n\rSi consiglia di controllare le impostazioni della stampante.");

const SinkSetup& sinkSetup(DocumentSink sink)
{
    static const SinkSetup printer{
        QStringLiteral(" Stampa scheda"),
        QStringLiteral("Stampa"),
        QStringLiteral("Stampa documento"),
        QStringLiteral(
            "Questa operazione stampa su carta il documento con i dati inseriti nei campi di testo. "
            "Stampa avvia la stampa, Annulla rinuncia."),
        QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.") + PrinterAdvice,
        Glyph::Printer,
    };
    static const SinkSetup preview{
        QStringLiteral(" Anteprima di stampa"),
        QStringLiteral("Mostra anteprima"),
        QStringLiteral("Anteprima di stampa"),
        QStringLiteral("Questa operazione mostra in anticipo i dati che compariranno in stampa. "
                       "Mostra anteprima visualizza il documento sullo schermo prima di stamparlo su carta."),
        QStringLiteral(
            "Attenzione: la visualizzazione dell'anteprima di stampa della scheda non è andata a buon "
            "fine.") +
            PrinterAdvice,
        Glyph::PrintPreview,
    };
    static const SinkSetup pdf{
        QStringLiteral(" Esporta in PDF"),
        QStringLiteral("Crea PDF"),
        QStringLiteral("Esporta in PDF"),
        QStringLiteral(
            "Questa operazione esporta in formato PDF il documento con i dati inseriti nei campi di "
            "testo. Crea PDF scrive il file, Annulla rinuncia."),
        QStringLiteral("Attenzione: l'esportazione della scheda in formato PDF non è andata a buon fine.") +
            PrinterAdvice,
        Glyph::Pdf,
    };
    switch (sink) {
    case DocumentSink::Printer:
        return printer;
    case DocumentSink::Preview:
        return preview;
    case DocumentSink::Pdf:
        break;
    }
    return pdf;
}

QPixmap illustration(const SinkSetup& setup)
{
    QPixmap picture(316, 195);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont heading(QStringLiteral("Verdana"), 16, QFont::Bold);
    painter.setFont(heading);
    painter.setPen(QColor(0x42, 0x7A, 0xA8));
    painter.drawText(QRect(10, 8, 296, 34), Qt::AlignLeft | Qt::AlignVCenter, setup.heading);
    painter.drawLine(10, 46, 306, 46);
    painter.drawPixmap(10, 60, IconPicture(setup.glyph, 64));
    painter.setFont(VerdanaFont(8));
    painter.setPen(Qt::black);
    painter.drawText(QRect(86, 56, 220, 130), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     setup.explanation);
    return picture;
}

} // namespace

DocumentPrintDialog::DocumentPrintDialog(DocumentKind kind, DocumentSink sink, QWidget* parent)
    : ReportDialog({QString::fromLatin1(DialogNames[static_cast<int>(kind)][static_cast<int>(sink)]),
                    sinkSetup(sink).caption, sinkSetup(sink).action,
                    DocumentLogo, sink == DocumentSink::Pdf ? QSize(363, 299) : QSize(364, 287)},
                   parent),
      m_kind(kind), m_sink(sink)
{
    auto* panelLayout = new QVBoxLayout(panel());
    panelLayout->addWidget(NewPicture(panel(), QStringLiteral("imgLogo02"), illustration(sinkSetup(sink))));
}

void DocumentPrintDialog::btnStampaClick()
{
    const DocumentKindSetup& kind = KindSetup(m_kind);
    const QString pdfPath = AppContext::filePath(kind.pdfFileName);
    if (logo().isNull()) FormShow();
    try {
        Report report = BuildDocumentReport(EditorDocument(m_kind), logo());
        switch (m_sink) {
        case DocumentSink::Printer:
            // A cancelled print dialog is no failure: the dialog closes all the same.
            report.print(this);
            break;
        case DocumentSink::Preview:
            report.preview(this);
            break;
        case DocumentSink::Pdf:
            report.setTitle(kind.pdfTitle);
            report.savePdf(pdfPath);
            break;
        }
    } catch (const ReportError& failure) {
        ShowWarningBox(WriteFailureText(sinkSetup(m_sink).failure, failure.kind()));
        reject();
        return;
    } catch (const std::exception&) {
        ShowWarningBox(sinkSetup(m_sink).failure);
        reject();
        return;
    }
    if (m_sink == DocumentSink::Pdf) {
        if (!AskYesNo(QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                     "Si vuole aprire il file?")))
            return;
        // A file the desktop cannot open is reported there.
        TMisc::Open(Quoted(pdfPath));
    }
    accept();
}

void ShowDocumentPrint(QWidget* caller, DocumentKind kind, DocumentSink sink)
{
    DocumentPrintDialog dialog(kind, sink, caller);
    dialog.showModal();
}
