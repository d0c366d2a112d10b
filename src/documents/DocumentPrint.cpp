/*
 * Runs the small modal dialogs that print, preview or save a document as PDF. The kind and the
 * sink pick whatever varies: the helpers in the unnamed namespace turn them into texts, glyph and
 * geometry, which the constructor hands to ReportDialog. Pressing the action button builds a fresh
 * report from the editor's document and the logo, then sends it to the one sink the dialog was
 * made for. Both enums also serve as array indexes, so their numeric order and the order of the
 * tables have to stay in step.
 */
#include "DocumentPrint.h"

#include "DocumentReport.h"

#include <common/AppContext.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ShellOpen.h>
#include <ui/WindowLook.h>


namespace {

// What the three dialogs differ by.
struct SinkSetup
{
    QString caption;
    QString action;
    QString failure;
    Glyph glyph;
};

// The dialogs' object names, [kind][sink].
const char* const DialogNames[2][3] = {
    {"frmStampaPrev", "frmAnteprimaPrev", "frmCrea_PDF_Prev"},
    {"frmStampaDDT", "frmAnteprimaDDT", "frmCrea_PDF_DDT"},
};

// Closes the failure text of all three sinks, and must be initialised before the first call of
// sinkSetup copies it.
const QString PrinterAdvice =
    QStringLiteral("\n\r\n\rSi consiglia di controllare le impostazioni della stampante.");

// The three setups are built on the first call and then kept, so the returned reference stays
// valid afterwards. The PDF case leaves the switch for the final return.
const SinkSetup& sinkSetup(DocumentSink sink)
{
    static const SinkSetup printer{
        QStringLiteral(" Stampa scheda"),
        QStringLiteral("Stampa"),
        QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.") + PrinterAdvice,
        Glyph::Printer,
    };
    static const SinkSetup preview{
        QStringLiteral(" Anteprima di stampa"),
        QStringLiteral("Mostra anteprima"),
        QStringLiteral(
            "Attenzione: la visualizzazione dell'anteprima di stampa della scheda non è andata a buon "
            "fine.") +
            PrinterAdvice,
        Glyph::PrintPreview,
    };
    static const SinkSetup pdf{
        QStringLiteral(" Esporta in PDF"),
        QStringLiteral("Crea PDF"),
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

// The words of the dialogs' illustrations, [kind][sink]: the quote's print dialog prints the card
// the user filled in, the DDT's the document; the preview and PDF dialogs name what they do.
struct IllustrationWords
{
    QString heading;
    QString explanation;
};

// The first index is the kind, quote before DDT, the second the sink: Printer 0, Preview 1, Pdf 2.
// The preview and PDF words are the same for both kinds, so the table copies the two statics above
// it, which must therefore be declared first.
const IllustrationWords& illustrationWords(DocumentKind kind, DocumentSink sink)
{
    static const IllustrationWords preview{
        QStringLiteral("Anteprima di stampa"),
        QStringLiteral("Questa operazione mostra in anticipo i dati che compariranno in stampa. "
                       "Mostra anteprima visualizza il documento sullo schermo prima di stamparlo su carta."),
    };
    static const IllustrationWords pdf{
        QStringLiteral("Esporta in PDF"),
        QStringLiteral("Questa operazione esporta in formato PDF il documento con i dati inseriti nei campi di "
                       "testo. Crea PDF scrive il file, Annulla rinuncia."),
    };
    static const IllustrationWords words[2][3] = {
        {{QStringLiteral("Stampa scheda"),
          QStringLiteral("Questa operazione stampa su carta la scheda corrente con i dati inseriti dall'utente. "
                         "Stampa avvia la stampa, Annulla rinuncia.")},
         preview,
         pdf},
        {{QStringLiteral("Stampa documento"),
          QStringLiteral("Questa operazione stampa su carta il documento con i dati inseriti nei campi di testo. "
                         "Stampa avvia la stampa, Annulla rinuncia.")},
         preview,
         pdf},
    };
    return words[static_cast<int>(kind)][static_cast<int>(sink)];
}

// The dialogs' looks, [kind][sink]: the quotes' in steel blue, the DDT's in their own blue.
ReportDialogLook dialogLook(DocumentKind kind, DocumentSink sink)
{
    using namespace ReportDialogLooks;
    const bool quote = kind == DocumentKind::Quote;
    const Backdrop fill = quote ? Backdrops::SteelBlueToWhite : Backdrops::DdtBlueToWhite;
    const QString picture = QStringLiteral("imgLogo02");
    // The PDF dialog leaves here with its own client area and panel, so the code below deals with
    // Printer and Preview only.
    if (sink == DocumentSink::Pdf)
        return {PdfClient, fill, PdfPanel, picture,
                quote ? QRect(22, 26, 316, 207) : QRect(23, 26, 317, 209),
                QRect(18, 254, 137, 28), QRect(208, 254, 137, 28)};
    // The quote's print dialog has narrower buttons than its preview and than the DDT's two.
    const bool narrow = quote && sink == DocumentSink::Printer;
    const QRect cancel = narrow ? QRect(18, 243, 137, 28) : QRect(18, 243, 145, 28);
    // Both widths end at the same right edge: 208 + 137 and 200 + 145 give 345. The narrow pair
    // leaves a gap of 53 between the buttons, the wide pair 37.
    const QRect action = narrow ? QRect(208, 243, 137, 28) : QRect(200, 243, 145, 28);
    QRect illustration;
    if (quote)
        illustration = sink == DocumentSink::Printer ? QRect(22, 30, 316, 187) : QRect(22, 30, 316, 185);
    else
        illustration = sink == DocumentSink::Printer ? QRect(23, 30, 315, 195) : QRect(23, 30, 315, 191);
    return {PrintClient, fill, PrintPanel, picture, illustration, cancel, action};
}

} // namespace

// The base class is initialised before the members, so its arguments come from the parameters and
// not from m_kind and m_sink. The heading is red for PDF and blue for the other two.
DocumentPrintDialog::DocumentPrintDialog(DocumentKind kind, DocumentSink sink, QWidget* parent)
    : ReportDialog({QString::fromLatin1(DialogNames[static_cast<int>(kind)][static_cast<int>(sink)]),
                    sinkSetup(sink).caption, sinkSetup(sink).action, DocumentLogo, dialogLook(kind, sink),
                    {illustrationWords(kind, sink).heading,
                     sink == DocumentSink::Pdf ? QColor(0xC0, 0x20, 0x20) : QColor(0x42, 0x7A, 0xA8),
                     sinkSetup(sink).glyph, illustrationWords(kind, sink).explanation}},
                   parent),
      m_kind(kind), m_sink(sink)
{
}

void DocumentPrintDialog::btnStampaClick()
{
    const DocumentKindSetup& kind = KindSetup(m_kind);
    const QString pdfPath = AppContext::filePath(kind.pdfFileName);
    // Covers a press that comes before the logo was loaded, such as a direct call of this method;
    // the report gets whatever logo() holds afterwards.
    if (logo().isNull()) FormShow();
    try {
        // Built inside the try, so an exception while reading the editor or filling the page ends
        // in the same warnings as a failed print.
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
        // The error's kind goes into this text, while the handler below has only the sink's
        // general message to show.
        ShowWarningBox(
            WriteFailureText(sinkSetup(m_sink).failure, failure.kind(), InstallFolderText, kind.pdfFileName));
        reject();
        return;
    } catch (const std::exception&) {
        ShowWarningBox(sinkSetup(m_sink).failure);
        reject();
        return;
    }
    // Reached on success only, as both handlers return.
    if (m_sink == DocumentSink::Pdf) {
        if (!AskYesNo(QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                     "Si vuole aprire il file?"),
                       DefaultAnswer::Yes))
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
