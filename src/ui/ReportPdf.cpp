#include "ReportPdf.h"

#include "Platform.h"
#include "Report.h"

#include <common/Windows1252.h>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <hpdf.h>
#include <memory>

namespace {

constexpr double PointsPerMm = 72 / 25.4;
// The room the preview leaves between a text and the sides of its box.
constexpr double TextPaddingMm = 0.5;

// The standard faces that stand for the report's families: a viewer has them all, so none is
// embedded, and their widths are those of the families they replace.
struct StandardFace
{
    const char* regular;
    const char* bold;
};

const StandardFace& standardFace(const QString& family)
{
    static const StandardFace sans{"Helvetica", "Helvetica-Bold"}, serif{"Times-Roman", "Times-Bold"},
        fixed{"Courier", "Courier-Bold"};
    const QString name = family.toLower();
    if (name.contains(QLatin1String("courier")) || name.contains(QLatin1String("mono"))) return fixed;
    if (name.contains(QLatin1String("times")) ||
        (name.contains(QLatin1String("serif")) && !name.contains(QLatin1String("sans"))))
        return serif;
    return sans;
}

// One line of text in the code page of the standard fonts. A character the code page lacks shows
// as "?" and every control character (DEL and the codes the code page leaves unassigned among
// them, which the standard fonts would draw as bullets) as a space, as a viewer could draw neither.
QByteArray pdfText(QStringView text)
{
    const Windows1252Table& table = Windows1252Table::get();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        if (c.category() == QChar::Other_Control) {
            bytes.append(' ');
            continue;
        }
        const int code = table.code(c);
        bytes.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return bytes;
}

// The heights of a face as the preview lays its lines, in parts of the point size: the widths come
// from the standard fonts, but the lines stand where the printed families put them.
struct LineMetrics
{
    double ascent, descent, leading;
};

LineMetrics lineMetrics(const ReportFont& reportFont)
{
    static QHash<QString, LineMetrics> known;
    const QString key = reportFont.family + (reportFont.bold ? QLatin1String("/b") : QLatin1String("/r"));
    auto it = known.find(key);
    if (it == known.end()) {
        constexpr double size = 1000;
        QFont font = reportFont.toQFont();
        font.setPixelSize(static_cast<int>(size));
        const QFontMetricsF metrics(font);
        it = known.insert(key, {metrics.ascent() / size, metrics.descent() / size, metrics.leading() / size});
    }
    return *it;
}

void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* userData)
{
    auto* failure = static_cast<QString*>(userData);
    // The first failure is the cause: every later call of the library fails after it.
    if (failure->isEmpty())
        *failure = QStringLiteral("the PDF library failed with error 0x%1 (%2)").arg(error, 4, 16).arg(detail);
}

class PdfPainter
{
public:
    PdfPainter(const Report& report) : m_report(report), m_document(HPDF_New(recordError, &m_failure), HPDF_Free)
    {
        if (!m_document) throw ReportError("the PDF document cannot be made");
    }

    QByteArray document()
    {
        HPDF_Doc pdf = m_document.get();
        // The pages stay readable text; only the pictures are compressed.
        HPDF_SetCompressionMode(pdf, HPDF_COMP_IMAGE);
        writeInformation();
        const QPageLayout layout = m_report.pageLayout();
        const QSizeF pagePoints = layout.fullRect(QPageLayout::Point).size();
        const QPointF contentOrigin = layout.paintRect(QPageLayout::Millimeter).topLeft();
        m_origin = contentOrigin * PointsPerMm;
        m_pageHeight = pagePoints.height();
        for (const Report::Page& content : m_report.layout()) {
            m_page = HPDF_AddPage(pdf);
            HPDF_Page_SetWidth(m_page, static_cast<HPDF_REAL>(pagePoints.width()));
            HPDF_Page_SetHeight(m_page, static_cast<HPDF_REAL>(pagePoints.height()));
            for (const Report::Placed& placed : content.objects)
                draw(placed.object);
            failIfBroken();
        }
        return saved();
    }

private:
    void failIfBroken() const
    {
        if (!m_failure.isEmpty()) throw ReportError(m_failure.toStdString());
    }

    void writeInformation()
    {
        HPDF_Doc pdf = m_document.get();
        // The report's kind names the document and what it is about; the program made and wrote it.
        const QByteArray title = pdfText(m_report.title());
        const QByteArray creator = pdfText(m_report.creator());
        for (const auto& [entry, value] : {std::pair{HPDF_INFO_TITLE, title}, std::pair{HPDF_INFO_SUBJECT, title},
                                           std::pair{HPDF_INFO_CREATOR, creator},
                                           std::pair{HPDF_INFO_AUTHOR, creator}})
            if (!value.isEmpty()) HPDF_SetInfoAttr(pdf, entry, value.constData());
        // The library puts its own name and version as the producer; the program's documents leave
        // the producer empty.
        HPDF_SetInfoAttr(pdf, HPDF_INFO_PRODUCER, "");
        const QDateTime moment = platform().clock();
        const int offsetMinutes = moment.offsetFromUtc() / 60;
        HPDF_Date date{};
        date.year = moment.date().year();
        date.month = moment.date().month();
        date.day = moment.date().day();
        date.hour = moment.time().hour();
        date.minutes = moment.time().minute();
        date.seconds = moment.time().second();
        date.ind = offsetMinutes == 0 ? 'Z' : offsetMinutes > 0 ? '+' : '-';
        date.off_hour = std::abs(offsetMinutes) / 60;
        date.off_minutes = std::abs(offsetMinutes) % 60;
        HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, date);
        HPDF_SetInfoDateAttr(pdf, HPDF_INFO_MOD_DATE, date);
        failIfBroken();
    }

    QByteArray saved()
    {
        HPDF_Doc pdf = m_document.get();
        HPDF_SaveToStream(pdf);
        failIfBroken();
        QByteArray bytes(static_cast<qsizetype>(HPDF_GetStreamSize(pdf)), Qt::Uninitialized);
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
        HPDF_ResetStream(pdf);
        HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        // Reading to the end of the stream is reported as an error of its own: what counts is the size.
        if (size != static_cast<HPDF_UINT32>(bytes.size()) || bytes.isEmpty())
            throw ReportError("the PDF document could not be read back from memory");
        return bytes;
    }

    // Page coordinates: millimetres from the content's top-left corner to points from the page's
    // bottom-left corner.
    double x(double mm) const { return m_origin.x() + mm * PointsPerMm; }
    double y(double mm) const { return m_pageHeight - m_origin.y() - mm * PointsPerMm; }
    static HPDF_REAL real(double value) { return static_cast<HPDF_REAL>(value); }

    void rectanglePath(const QRectF& mm)
    {
        HPDF_Page_Rectangle(m_page, real(x(mm.left())), real(y(mm.bottom())), real(mm.width() * PointsPerMm),
                            real(mm.height() * PointsPerMm));
    }

    void setFill(const QColor& color)
    {
        HPDF_Page_SetRGBFill(m_page, real(color.redF()), real(color.greenF()), real(color.blueF()));
    }

    void setPen(const ReportObject& object)
    {
        HPDF_Page_SetRGBStroke(m_page, real(object.color.redF()), real(object.color.greenF()),
                               real(object.color.blueF()));
        HPDF_Page_SetLineWidth(m_page, real(object.lineWidth * PointsPerMm));
        // The preview's pen: square ends and bevelled corners.
        HPDF_Page_SetLineCap(m_page, HPDF_PROJECTING_SCUARE_END);
        HPDF_Page_SetLineJoin(m_page, HPDF_BEVEL_JOIN);
    }

    void fill(const QRectF& mm, const QColor& color)
    {
        if (!color.isValid() || color.alpha() == 0) return;
        setFill(color);
        rectanglePath(mm);
        HPDF_Page_Fill(m_page);
    }

    void draw(const ReportObject& object)
    {
        HPDF_Page_GSave(m_page);
        switch (object.kind) {
        case ReportObject::Kind::Text:
            drawText(object);
            break;
        case ReportObject::Kind::Line:
            setPen(object);
            HPDF_Page_MoveTo(m_page, real(x(object.rect.left())), real(y(object.rect.top())));
            HPDF_Page_LineTo(m_page, real(x(object.rect.right())), real(y(object.rect.bottom())));
            HPDF_Page_Stroke(m_page);
            break;
        case ReportObject::Kind::Rectangle:
            fill(object.rect, object.fill);
            if (object.frame) {
                setPen(object);
                rectanglePath(object.rect);
                HPDF_Page_Stroke(m_page);
            }
            break;
        case ReportObject::Kind::Picture:
            drawPicture(object);
            break;
        }
        HPDF_Page_GRestore(m_page);
    }

    HPDF_Font font(const ReportFont& reportFont)
    {
        const StandardFace& face = standardFace(reportFont.family);
        return HPDF_GetFont(m_document.get(), reportFont.bold ? face.bold : face.regular, "WinAnsiEncoding");
    }

    static double width(HPDF_Font font, const QByteArray& text, double pointSize)
    {
        if (text.isEmpty()) return 0;
        const HPDF_TextWidth measured = HPDF_Font_TextWidth(
            font, reinterpret_cast<const HPDF_BYTE*>(text.constData()), static_cast<HPDF_UINT>(text.size()));
        return measured.width * pointSize / 1000;
    }

    // The lines as the preview breaks them: at each line feed, and where words would pass the box's
    // width when the text wraps; a word longer than the box stays whole and is cut at its edge.
    static QList<QByteArray> lines(const ReportObject& object, HPDF_Font font, double pointSize, double boxWidth)
    {
        QString text = object.text;
        text.replace(u'\r', u' ');
        QList<QByteArray> result;
        for (const QString& paragraph : text.split(u'\n')) {
            const QByteArray bytes = pdfText(paragraph);
            if (!object.wordWrap) {
                result << bytes;
                continue;
            }
            QByteArray line;
            for (const QByteArray& word : bytes.split(' ')) {
                const QByteArray longer = line.isEmpty() ? word : line + ' ' + word;
                if (!line.isEmpty() && width(font, longer, pointSize) > boxWidth) {
                    result << line;
                    line = word;
                } else {
                    line = longer;
                }
            }
            result << line;
        }
        return result;
    }

    void drawText(const ReportObject& object)
    {
        fill(object.rect, object.fill);
        const QRectF inside = object.rect.adjusted(TextPaddingMm, 0, -TextPaddingMm, 0);
        if (object.text.isEmpty() || inside.width() <= 0) return;
        // Cut at the box, as the preview does.
        rectanglePath(inside);
        HPDF_Page_Clip(m_page);
        HPDF_Page_EndPath(m_page);

        const HPDF_Font pdfFont = font(object.font);
        const double boxWidth = inside.width() * PointsPerMm;
        const double pointSize =
            object.wordWrap ? object.font.pointSize
                            : WholeAmountPointSize(object, boxWidth, [&](double size) {
                                  return width(pdfFont, pdfText(object.text), size);
                              });
        const QList<QByteArray> textLines = lines(object, pdfFont, pointSize, boxWidth);

        // Lines spaced and placed in the box as the preview lays them out.
        const LineMetrics metrics = lineMetrics(object.font);
        const double pitch = (metrics.leading + metrics.ascent + metrics.descent) * pointSize;
        const double blockHeight = pitch * textLines.size();
        const double boxHeight = inside.height() * PointsPerMm;
        double top = y(inside.top());
        if (object.align & Qt::AlignBottom)
            top -= boxHeight - blockHeight;
        else if (object.align & Qt::AlignVCenter)
            top -= (boxHeight - blockHeight) / 2;

        setFill(object.color);
        HPDF_Page_BeginText(m_page);
        HPDF_Page_SetFontAndSize(m_page, pdfFont, real(pointSize));
        double baseline = top - (metrics.leading + metrics.ascent) * pointSize;
        for (const QByteArray& line : textLines) {
            // Spaces at the end of a line take no room in its alignment.
            qsizetype shown = line.size();
            while (shown > 0 && line[shown - 1] == ' ') --shown;
            const double lineWidth = width(pdfFont, line.left(shown), pointSize);
            double left = x(inside.left());
            if (object.align & Qt::AlignRight)
                left += boxWidth - lineWidth;
            else if (object.align & Qt::AlignHCenter)
                left += (boxWidth - lineWidth) / 2;
            if (shown > 0) HPDF_Page_TextOut(m_page, real(left), real(baseline), line.left(shown).constData());
            baseline -= pitch;
        }
        HPDF_Page_EndText(m_page);
    }

    // A picture's pixels at their own resolution over a white page, so that it prints as sharp as
    // it was drawn; each image is stored once however many pages show it.
    HPDF_Image image(const ReportObject& object, const QImage& picture)
    {
        const QString key = object.image.isNull() ? object.picturePath
                                                  : QString::number(object.image.cacheKey()) + u'#';
        if (const auto known = m_images.constFind(key); known != m_images.cend()) return *known;
        QImage opaque(picture.size(), QImage::Format_RGB888);
        opaque.fill(Qt::white);
        {
            QPainter painter(&opaque);
            painter.drawImage(0, 0, picture);
        }
        const qsizetype rowBytes = static_cast<qsizetype>(opaque.width()) * 3;
        QByteArray pixels;
        pixels.reserve(rowBytes * opaque.height());
        for (int row = 0; row < opaque.height(); ++row)
            pixels.append(reinterpret_cast<const char*>(opaque.constScanLine(row)), rowBytes);
        const HPDF_Image loaded = HPDF_LoadRawImageFromMem(
            m_document.get(), reinterpret_cast<const HPDF_BYTE*>(pixels.constData()),
            static_cast<HPDF_UINT>(opaque.width()), static_cast<HPDF_UINT>(opaque.height()), HPDF_CS_DEVICE_RGB, 8);
        m_images.insert(key, loaded);
        return loaded;
    }

    void drawPicture(const ReportObject& object)
    {
        const QImage picture = object.image.isNull() ? QImage(object.picturePath) : object.image;
        if (picture.isNull()) return;
        QSizeF size = picture.size();
        size.scale(object.rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        if (object.pictureAtTopLeft)
            target.moveTopLeft(object.rect.topLeft());
        else
            target.moveCenter(object.rect.center());
        const HPDF_Image loaded = image(object, picture);
        if (!loaded) return;
        HPDF_Page_DrawImage(m_page, loaded, real(x(target.left())), real(y(target.bottom())),
                            real(target.width() * PointsPerMm), real(target.height() * PointsPerMm));
    }

    const Report& m_report;
    QString m_failure;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> m_document;
    HPDF_Page m_page = nullptr;
    QPointF m_origin;
    double m_pageHeight = 0;
    QHash<QString, HPDF_Image> m_images;
};

} // namespace

QByteArray ReportPdf(const Report& report)
{
    return PdfPainter(report).document();
}
