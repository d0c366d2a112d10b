#include "SpreadsheetWriter.h"

#include "WholeFile.h"
#include "TextHelpers.h"
#include "Windows1252.h"


namespace {

// Control characters (C0, DEL and C1) and characters the code page lacks are written as
// numeric references; everything else is written as it is.
bool writtenAsIs(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 32 || (code >= 0x7F && code <= 0x9F)) return false;
    if (code <= 0xFF) return true;
    // The few characters the code page places in 0x80..0x9F (the euro sign, typographic quotes).
    return Windows1252Table::get().code(c) >= 0;
}

QString headerPieces(const QString& sheetName)
{
    return QStringLiteral(
               "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
               "<head>"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
               "<!--[if gte mso 9]><xml>"
               "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
               "<x:Name>%1</x:Name>"
               "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
               "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
               "</x:Pane></x:Panes>"
               "<x:ProtectContents>False</x:ProtectContents>"
               "<x:ProtectObjects>False</x:ProtectObjects>"
               "<x:ProtectScenarios>False</x:ProtectScenarios>"
               "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
               "</xml><![endif]-->"
               "</head>"
               "<body>"
               "<table x:str>")
        .arg(EscapeHtmlText(TrimText(sheetName)));
}

// A cell's text as the sheet shows it. HTML folds a run of blanks into one, so a run keeps its
// blanks as character references (kept by one spreadsheet program) inside a space-run span
// (what the other needs); a single blank is written as it is.
QString CellHtml(const QString& text)
{
    const QString escaped = EscapeHtmlText(TrimText(text));
    QString result;
    result.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size();) {
        qsizetype end = i;
        while (end < escaped.size() && escaped.at(end) == u' ') ++end;
        const qsizetype blanks = end - i;
        if (blanks == 0) {
            result += escaped.at(i++);
            continue;
        }
        if (blanks == 1)
            result += u' ';
        else
            result += QLatin1String("<span style=\"mso-spacerun:yes\">") + QStringLiteral("&#32;").repeated(blanks) +
                      QLatin1String("</span>");
        i = end;
    }
    return result;
}

} // namespace

QString EscapeHtmlText(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&':
            result += QLatin1String("&amp;");
            continue;
        case u'<':
            result += QLatin1String("&lt;");
            continue;
        case u'>':
            result += QLatin1String("&gt;");
            continue;
        case u'"':
            result += QLatin1String("&quot;");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (!writtenAsIs(c)) {
            result += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            result += c;
        }
    }
    return result;
}

SpreadsheetWriter::SpreadsheetWriter(QString sheetName, std::vector<SpreadsheetColumn> columns)
    : m_sheetName(std::move(sheetName)), m_columns(std::move(columns))
{
}

void SpreadsheetWriter::addRow(const QStringList& cells)
{
    if (cells.size() > static_cast<qsizetype>(m_columns.size()))
        throw std::logic_error("spreadsheet row has more cells than columns");
    m_rows.push_back(cells);
}

void SpreadsheetWriter::setRowSource(int count, std::function<QStringList(int)> row)
{
    m_rows.clear();
    m_sourceCount = count;
    m_source = std::move(row);
}

int SpreadsheetWriter::rowCount() const
{
    return m_sourceCount >= 0 ? m_sourceCount : static_cast<int>(m_rows.size());
}

QStringList SpreadsheetWriter::rowAt(int row) const
{
    if (m_sourceCount < 0) return m_rows[static_cast<size_t>(row)];
    QStringList cells = m_source(row);
    if (cells.size() > static_cast<qsizetype>(m_columns.size()))
        throw std::logic_error("spreadsheet row has more cells than columns");
    return cells;
}

void SpreadsheetWriter::write(const std::function<void(QByteArrayView)>& piece) const
{
    // Each piece is text of whole rows, so no character is split between two pieces, and the
    // pieces together are the document's single line.
    QString text = headerPieces(m_sheetName);
    const auto flush = [&] {
        piece(ToWindows1252(text));
        text.resize(0);
    };
    text += QLatin1String("<tr>");
    for (const SpreadsheetColumn& column : m_columns)
        text += QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=%1>%2</td>")
                    .arg(column.width)
                    .arg(CellHtml(column.title));
    text += QLatin1String("</tr>");
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const QStringList row = rowAt(r);
        text += QLatin1String("<tr>");
        for (size_t c = 0; c < m_columns.size(); ++c) {
            // The table's x:str keeps every cell a text for one spreadsheet program; sdnum (format
            // "@") does it for the other, which would otherwise read "00185" or a key "03021100"
            // as a number and drop its leading zeros.
            text += m_columns[c].align == CellAlign::Right
                        ? QLatin1String("<td style=\"text-align: right;\" sdnum=\"1040;0;@\">")
                        : QLatin1String("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
            text += CellHtml(row.value(static_cast<qsizetype>(c)));
            text += QLatin1String("</td>");
        }
        text += QLatin1String("</tr>");
        if (text.size() >= PieceBytes) flush();
    }
    text += QLatin1String("</table></body></html>");
    flush();
}

QByteArray SpreadsheetWriter::document() const
{
    QByteArray bytes;
    write([&bytes](QByteArrayView piece) { bytes += piece; });
    return bytes;
}

void SpreadsheetWriter::save(const QString& path) const
{
    try {
        WriteWholeFileInPieces(
            path, [this](const PieceWriter& piece) { write(piece); }, LinkAtName::Replaced);
    } catch (const FileWriteError& failure) {
        throw SpreadsheetError(failure.what(), failure.kind());
    }
}

QString ExportQuestionText()
{
    return QStringLiteral(
        "L'esportazione dei dati nel foglio di calcolo può richiedere diversi minuti a seconda del numero di "
        "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
}

QString ExportDoneText()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                          "Si vuole aprire il foglio di calcolo?");
}

QString ExportFailureText(FileFailureKind kind, const QString& fileName)
{
    if (kind == FileFailureKind::DiskFull)
        return QStringLiteral(
            "Attenzione: il disco che contiene la cartella di installazione del programma è "
            "pieno e non è stato possibile esportare i dati.\n\r\n\r"
            "Liberare spazio sul disco e riprovare.");
    // A folder that denies the write is one of the two causes the advice names already.
    return WriteFailureText(
        QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                       "programma e che il foglio di calcolo non sia già aperto."),
        kind == FileFailureKind::ReadOnly || kind == FileFailureKind::NotAFile ? kind
                                                                               : FileFailureKind::Other,
        InstallFolderText, fileName);
}
