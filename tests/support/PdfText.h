#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The output of a command-line tool (the poppler tools read the PDF files the program writes):
// nothing when the tool is not installed, an empty text when it fails.
inline std::optional<QString> RunTool(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file with its layout kept; nothing when pdftotext is not installed.
inline std::optional<QString> PdfText(const QString& path)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// A word of a PDF page and where it is drawn, in millimetres from the page's top-left corner,
// clipped or not.
struct PdfWord
{
    int page = 0; // 1-based
    QString text;
    QRectF mm;
};

// The words of a PDF file; nothing when pdftotext is not installed.
inline std::optional<std::vector<PdfWord>> PdfWords(const QString& path)
{
    const std::optional<QString> html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!html) return std::nullopt;
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    constexpr double mmPerPoint = 25.4 / 72;
    for (auto it = tag.globalMatch(*html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QRectF points(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                            QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        words.push_back({page, match.captured(5),
                         QRectF(points.topLeft() * mmPerPoint, points.bottomRight() * mmPerPoint)});
    }
    return words;
}

// The fonts of a PDF file by name, each with whether it is embedded; nothing when pdffonts is not
// installed.
inline std::optional<std::vector<std::pair<QString, bool>>> PdfFonts(const QString& path)
{
    const std::optional<QString> listing = RunTool(QStringLiteral("pdffonts"), {path});
    if (!listing) return std::nullopt;
    std::vector<std::pair<QString, bool>> fonts;
    const QStringList lines = listing->split(u'\n');
    if (lines.isEmpty()) return fonts;
    const qsizetype embedded = lines.front().indexOf(QLatin1String(" emb ")) + 1;
    for (const QString& line : lines.mid(2))
        if (!line.trimmed().isEmpty())
            fonts.emplace_back(line.section(u' ', 0, 0, QString::SectionSkipEmpty),
                               line.mid(embedded, 3).trimmed() == QLatin1String("yes"));
    return fonts;
}

// The dictionaries of the content streams of a PDF file's pages, as written in the file (an
// uncompressed object: "<< /Length 1234 >>"); a stream packed in an object stream is not found.
inline QStringList PdfPageContentDictionaries(const QByteArray& bytes)
{
    const QString text = QString::fromLatin1(bytes);
    QStringList dictionaries;
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    for (auto it = contents.globalMatch(text); it.hasNext();) {
        const QRegularExpression object(QStringLiteral("(?:^|[\\r\\n])%1\\s+0\\s+obj\\s*(<<.*?>>)\\s*stream")
                                            .arg(it.next().captured(1)),
                                        QRegularExpression::DotMatchesEverythingOption);
        dictionaries << object.match(text).captured(1);
    }
    return dictionaries;
}

// The values a PDF file's bytes give a document information entry ("/Producer (Nome 1.0)"), as
// written: "(Nome 1.0)" for a literal string, "<4E6F6D65>" for a hexadecimal one.
inline QStringList PdfInformationValues(const QByteArray& bytes, const QString& entry)
{
    const QRegularExpression value(
        QStringLiteral("/%1\\s*(\\((?:[^()\\\\]|\\\\.)*\\)|<[0-9A-Fa-f\\s]*>)").arg(entry));
    QStringList values;
    for (auto it = value.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
        values << it.next().captured(1);
    return values;
}
