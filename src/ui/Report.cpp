/*
 * Builds documents from named objects placed in millimetres and sends them to a printer, a preview
 * or a PDF file. Callers fill bands by name and add rows; layoutFor copies the bands' objects into
 * pages, putting in row values first and date, time and page numbers last. render lays the report
 * out again for the device's own page, picks and repeats pages as PagesToSend asked, and draws
 * their objects through DeviceScale. print and preview both end in render, while savePdf writes
 * the bytes ReportPdf makes. Layout works on copies, so the bands keep their own texts between
 * outputs.
 */
#include "Report.h"

#include <common/Decimal.h>
#include <common/WholeFile.h>

#include "Platform.h"
#include "WholeText.h"
#include "ReportPdf.h"
#include "WindowLook.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// The faces the reports were designed with, and what draws them where they are missing.
void installFontSubstitutes()
{
    // The static's initialiser runs at the first call only. Qt keeps substitutions for the whole
    // application, so once is enough, but they must be there before a font is resolved: toQFont
    // and FixedPitchFont therefore call this first.
    static const bool installed = [] {
        InstallFaceSubstitutes();
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        return true;
    }();
    (void)installed;
}

QString expandVariables(QString text, const QString& date, const QString& time, int page, int pages)
{
    // The closing bracket keeps [PAGE] from matching inside [PAGES]: "[PAGE]/[PAGES]" on page 2 of
    // 5 becomes "2/5".
    text.replace(QLatin1String("[DATE]"), date);
    text.replace(QLatin1String("[TIME]"), time);
    text.replace(QLatin1String("[PAGES]"), QString::number(pages));
    text.replace(QLatin1String("[PAGE]"), QString::number(page));
    return text;
}

ReportObject& added(std::deque<ReportObject>& objects, ReportObject::Kind kind, const QString& name,
                    const QRectF& rect)
{
    // A deque keeps references to its elements valid when more are appended, so a caller may hold
    // this object while adding others. Fields not set here keep ReportObject's defaults.
    ReportObject& object = objects.emplace_back();
    object.kind = kind;
    object.name = name;
    object.rect = rect;
    return object;
}

// Millimetres to device pixels.
class DeviceScale
{
public:
    // An inch is 25.4 mm: at 600 dpi, 10 mm become about 236 pixels. The axes are kept apart
    // because a device may have different resolutions across and down.
    explicit DeviceScale(const QPaintDevice& device)
        : m_x(device.logicalDpiX() / 25.4), m_y(device.logicalDpiY() / 25.4)
    {
    }
    QPointF point(const QPointF& mm) const { return {mm.x() * m_x, mm.y() * m_y}; }
    // Scaling both corners, not a width and a height, makes boxes that share an edge in
    // millimetres share it in pixels too.
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
    double length(double mm) const { return mm * m_x; }

private:
    double m_x, m_y;
};

// A text's font, made smaller when the text is a number wider than its box.
QFont wholeAmountFont(const ReportObject& object, double width, QPaintDevice* device)
{
    QFont font = object.font.toQFont();
    // Each trial size is measured on a copy of the font against the output device, since the same
    // point size has another pixel width at another resolution. The result goes into the returned
    // font; the object keeps its own size.
    const double size = WholeAmountPointSize(object, width, [&](double pointSize) {
        QFont measured = font;
        measured.setPointSizeF(pointSize);
        return QFontMetricsF(measured, device).horizontalAdvance(object.text);
    });
    font.setPointSizeF(size);
    return font;
}

void drawObject(QPainter& painter, const DeviceScale& scale, const ReportObject& object)
{
    // Without save and restore a text's clip would carry over and cut the objects drawn after it.
    // The early break for an unreadable picture still reaches restore.
    painter.save();
    switch (object.kind) {
    case ReportObject::Kind::Text: {
        const QRectF box = scale.rect(object.rect);
        // The clip is the whole box rather than the padded inside, so the fill reaches the edges
        // and only what runs past the box is cut.
        painter.setClipRect(box);
        if (object.fill.isValid()) painter.fillRect(box, object.fill);
        painter.setPen(object.color);
        // Half a millimetre stays free at the left and at the right: a 30 mm box leaves 29 mm, and
        // that is the width a number has to fit.
        const double padding = scale.length(0.5);
        const QRectF inside = box.adjusted(padding, 0, -padding, 0);
        painter.setFont(object.wordWrap ? object.font.toQFont()
                                        : wholeAmountFont(object, inside.width(), painter.device()));
        int flags = static_cast<int>(object.align);
        if (object.wordWrap) flags |= Qt::TextWordWrap;
        painter.drawText(inside, flags, object.text);
        break;
    }
    case ReportObject::Kind::Line:
        painter.setPen(QPen(object.color, scale.length(object.lineWidth)));
        painter.drawLine(scale.point(object.rect.topLeft()), scale.point(object.rect.bottomRight()));
        break;
    case ReportObject::Kind::Rectangle: {
        const QRectF box = scale.rect(object.rect);
        if (object.fill.isValid()) painter.fillRect(box, object.fill);
        if (object.frame) {
            // Drawn after the fill so that the outline stays on top. The pen is centred on the
            // box's edge, so half of lineWidth falls outside the rectangle.
            painter.setPen(QPen(object.color, scale.length(object.lineWidth)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
        break;
    }
    case ReportObject::Kind::Picture: {
        // A picture given by path is read from disk at each drawing, so the file must still be
        // there when the report is output, not just when the path is set.
        const QImage image = object.image.isNull() ? QImage(object.picturePath) : object.image;
        if (image.isNull()) break;
        const QRectF box = scale.rect(object.rect);
        QSizeF size = image.size();
        // An image of 400 x 200 in a box of 1000 x 1000 pixels becomes 1000 x 500; centred, it
        // leaves 250 pixels above and below.
        size.scale(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        if (object.pictureAtTopLeft)
            target.moveTopLeft(box.topLeft());
        else
            target.moveCenter(box.center());
        painter.drawImage(target, image);
        break;
    }
    }
    painter.restore();
}

} // namespace

double WholeAmountPointSize(const ReportObject& object, double width,
                            const std::function<double(double pointSize)>& advance)
{
    // Text that Decimal cannot read keeps its font size, however wide. For a number, `width` and
    // the result of `advance` must be in the same unit, as they are compared with each other.
    if (!Decimal::fromText(object.text)) return object.font.pointSize;
    return ShrunkSize(object.font.pointSize, width, advance);
}

QString PrintFailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di stampare il documento.\n\r\n\r"
                          "Accertarsi che la stampante sia installata e disponibile.");
}

QString PdfFailureText(FileFailureKind kind, const QString& fileName)
{
    // Only the general sentence is written here; WriteFailureText gets it together with the
    // failure's kind, the install folder's text and the file name.
    return WriteFailureText(
        QStringLiteral("Attenzione: il sistema non permette di salvare il file PDF.\n\r\n\r"
                       "Accertarsi che il file non sia già aperto."),
        kind, InstallFolderText, fileName);
}

QFont ReportFont::toQFont() const
{
    installFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont FixedPitchFont(double pointSize)
{
    installFontSubstitutes();
    QFont font;
    // The families are looked up by name, not left to substitution, so that the last resort is the
    // system's own fixed-pitch font. A proportional face would break columns lined up with spaces.
    if (QFontDatabase::hasFamily(QStringLiteral("Courier New")))
        font = QFont(QStringLiteral("Courier New"));
    else if (QFontDatabase::hasFamily(QStringLiteral("Liberation Mono")))
        font = QFont(QStringLiteral("Liberation Mono"));
    else
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

ReportObject& ReportBand::addText(const QString& name, const QRectF& mm, const ReportFont& font,
                                  Qt::Alignment align, const QString& text)
{
    // Wrapping, variables, colour and fill stay at their defaults; a caller changes them through
    // the returned reference.
    ReportObject& object = added(m_objects, ReportObject::Kind::Text, name, mm);
    object.font = font;
    object.align = align;
    object.text = text;
    return object;
}

ReportObject& ReportBand::addLine(const QString& name, const QPointF& fromMm, const QPointF& toMm,
                                  double widthMm)
{
    // The rectangle just carries the two end points and is not normalised. A line from (10, 20) to
    // (50, 5) has height -15, and drawObject still gets both ends back from its corners.
    ReportObject& object = added(m_objects, ReportObject::Kind::Line, name, QRectF(fromMm, toMm));
    object.lineWidth = widthMm;
    return object;
}

ReportObject& ReportBand::addRectangle(const QString& name, const QRectF& mm, const QColor& fill, bool frame)
{
    ReportObject& object = added(m_objects, ReportObject::Kind::Rectangle, name, mm);
    object.fill = fill;
    object.frame = frame;
    return object;
}

ReportObject& ReportBand::addPicture(const QString& name, const QRectF& mm, const QString& path)
{
    ReportObject& object = added(m_objects, ReportObject::Kind::Picture, name, mm);
    object.picturePath = path;
    return object;
}

ReportObject* ReportBand::find(const QString& name)
{
    // The first object added under a name wins; a later one with the same name cannot be reached
    // from here. Null when there is none.
    for (ReportObject& object : m_objects)
        if (object.name == name) return &object;
    return nullptr;
}

const ReportObject* ReportBand::find(const QString& name) const
{
    for (const ReportObject& object : m_objects)
        if (object.name == name) return &object;
    return nullptr;
}

Report::Report() : m_creator(QStringLiteral("Corvane Software"))
{
    setPage(QPageSize::A4, QPageLayout::Portrait);
}

void Report::setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, double marginMm)
{
    // Replaces the whole page layout, so a setOrientation made earlier is lost: call this one
    // first.
    m_page = QPageLayout(QPageSize(size), orientation, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                         QPageLayout::Millimeter);
}

ReportObject* Report::findObject(const QString& name)
{
    // Bands are searched in this fixed order, then the fixed pages. A name used in two bands gives
    // the object of the earlier one, so names filled through setText or setPicture should be
    // unique in the report.
    for (ReportBand* band :
         {&m_pageBand, &m_titleBand, &m_pageHeader, &m_detailBand, &m_summaryBand, &m_pageFooter})
        if (ReportObject* object = band->find(name)) return object;
    for (ReportBand& band : m_fixedPages)
        if (ReportObject* object = band.find(name)) return object;
    return nullptr;
}

ReportBand& Report::addFixedPage()
{
    return m_fixedPages.emplace_back();
}

const ReportObject* Report::findObject(const QString& name) const
{
    // Casting const away is sound here because the other overload only searches, and the result is
    // const again.
    return const_cast<Report*>(this)->findObject(name);
}

bool Report::contains(const QString& name) const
{
    return findObject(name) != nullptr;
}

void Report::setText(const QString& name, const QString& text)
{
    ReportObject* object = findObject(name);
    if (!object) throw std::logic_error("the report has no object " + name.toStdString());
    // Changes the band's own object, so the text shows wherever that band is placed, except in
    // detail rows that bring a value for this name.
    object->text = text;
}

QString Report::text(const QString& name) const
{
    const ReportObject* object = findObject(name);
    if (!object) throw std::logic_error("the report has no object " + name.toStdString());
    // The text as set: variables are not expanded and row values not considered, since both are
    // applied to copies in layoutFor.
    return object->text;
}

void Report::setPicture(const QString& name, const QString& path)
{
    ReportObject* object = findObject(name);
    if (!object) throw std::logic_error("the report has no object " + name.toStdString());
    object->picturePath = path;
    // drawObject prefers an image to a path, so an image set earlier has to be cleared or the new
    // file would not show.
    object->image = QImage();
}

void Report::setPicture(const QString& name, const QImage& image)
{
    ReportObject* object = findObject(name);
    if (!object) throw std::logic_error("the report has no object " + name.toStdString());
    object->image = image;
}

void Report::addRow(const QHash<QString, QString>& values)
{
    // Every key is checked before the row is stored, so a throw leaves the rows as they were.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!m_detailBand.find(it.key()))
            throw std::logic_error("the detail band has no object " + it.key().toStdString());
    m_rows.push_back(values);
}

QStringList Report::Page::texts() const
{
    QStringList result;
    // Pages from layout() have their row values and variables already filled in, so these are the
    // printed texts.
    for (const Placed& placed : objects)
        if (placed.object.kind == ReportObject::Kind::Text) result << placed.object.text;
    return result;
}

std::vector<Report::Page> Report::layout() const
{
    return layoutFor(m_page.paintRect(QPageLayout::Millimeter).size());
}

std::vector<Report::Page> Report::layoutFor(const QSizeF& contentMm) const
{
    std::vector<Page> pages;
    double y = 0;
    int rowsOnPage = 0;
    // Lowest point rows may reach. With 277 mm of content, a 7 mm footer, a 20 mm title, a 10 mm
    // header and 8 mm rows, bottom is 270: the first page starts its rows at 30 and takes 30 of
    // them, later pages start at 10 and take 32.
    const double bottom = contentMm.height() - m_pageFooter.height();

    auto place = [&](const ReportBand& band, double top, const QHash<QString, QString>* values = nullptr) {
        // Objects are copied, then moved from band to page coordinates, so the band can be placed
        // again on another page. A row's value replaces the text even when it is empty; a name the
        // row lacks keeps the band's text.
        for (const ReportObject& object : band.objects()) {
            Placed placed{object};
            placed.object.rect.translate(0, top);
            if (values && values->contains(object.name)) placed.object.text = values->value(object.name);
            pages.back().objects.push_back(std::move(placed));
        }
    };
    auto startPage = [&] {
        pages.emplace_back();
        // Placed first, so the page band lies beneath the other bands' objects.
        place(m_pageBand, 0);
        y = 0;
        if (pages.size() == 1) {
            place(m_titleBand, y);
            y += m_titleBand.height();
        }
        place(m_pageHeader, y);
        y += m_pageHeader.height();
        // Zero means the page has no row yet; the break tests below rely on it to avoid opening
        // one empty page after another.
        rowsOnPage = 0;
    };
    auto finishPage = [&] { place(m_pageFooter, contentMm.height() - m_pageFooter.height()); };

    // Fixed pages get neither header nor footer, and added rows are ignored.
    if (!m_fixedPages.empty()) {
        for (const ReportBand& fixed : m_fixedPages) {
            pages.emplace_back();
            place(m_pageBand, 0);
            place(fixed, 0);
        }
    } else {
        // Opened before the loop, so a report without rows still has one page with its title,
        // header, summary and footer.
        startPage();
        for (const QHash<QString, QString>& row : m_rows) {
            // A row taller than a whole page still goes on a page of its own rather than forever on
            // the next one.
            if (rowsOnPage > 0 && y + m_detailBand.height() > bottom) {
                finishPage();
                startPage();
            }
            place(m_detailBand, y, &row);
            y += m_detailBand.height();
            ++rowsOnPage;
        }
        // A summary band without objects never causes a break, whatever its height. One that does
        // not fit after the last row moves to a new page, under a repeated page header.
        if (!m_summaryBand.objects().empty()) {
            if (rowsOnPage > 0 && y + m_summaryBand.height() > bottom) {
                finishPage();
                startPage();
            }
            place(m_summaryBand, y);
        }
        finishPage();
    }

    const QDateTime moment = platform().clock(); // date and time from one reading
    const QString date = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString time = moment.time().toString(QStringLiteral("hh:mm"));
    // Variables wait until all pages exist, because [PAGES] needs the final count.
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i)
        for (Placed& placed : pages[static_cast<size_t>(i)].objects)
            if (placed.object.expandsVariables)
                placed.object.text = expandVariables(placed.object.text, date, time, i + 1, count);
    return pages;
}

void Report::render(QPagedPaintDevice& device, const PrintedPages& sent) const
{
    // Laid out for the device's page, not m_page, since a dialog or the preview may have changed
    // the paper; the page count can then differ from the one print() gave the dialog.
    const std::vector<Page> pages = layoutFor(device.pageLayout().paintRect(QPageLayout::Millimeter).size());
    // The pages asked, in their order; then the order they are sent in: each copy whole after the
    // other when collated, each page as many times as the copies otherwise.
    std::vector<size_t> asked;
    // Page ranges count from 1, the vector from 0.
    for (size_t page = 0; page < pages.size(); ++page)
        if (sent.range.isEmpty() || sent.range.contains(static_cast<int>(page) + 1)) asked.push_back(page);
    // Reversed before the copies are spread out, so collated copies each run from last page to
    // first.
    if (sent.reverse) std::reverse(asked.begin(), asked.end());
    // A range beyond the report's pages (another paper size chose fewer) sends nothing.
    if (asked.empty()) return;
    const size_t times = static_cast<size_t>(std::max(1, sent.copies));
    // Two copies of pages 1 to 3 give 1 2 3 1 2 3 when collated and 1 1 2 2 3 3 when not. The
    // loops swap roles: the outer one counts copies in the first case and pages in the second.
    std::vector<size_t> order;
    order.reserve(asked.size() * times);
    for (size_t outer = 0; outer < (sent.collate ? times : asked.size()); ++outer)
        for (size_t inner = 0; inner < (sent.collate ? asked.size() : times); ++inner)
            order.push_back(asked[sent.collate ? inner : outer]);

    QPainter painter;
    if (!painter.begin(&device)) throw ReportError("the report cannot be drawn on its output");
    const DeviceScale scale(device);
    for (size_t i = 0; i < order.size(); ++i) {
        // begin() already opened the first page, so a new one is asked for only from the second
        // on; otherwise the output would start with a blank sheet.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError("the report cannot start a new page");
        }
        for (const Placed& placed : pages[order[i]].objects)
            drawObject(painter, scale, placed.object);
    }
    if (!painter.end()) throw ReportError("the report could not be finished");
}

PrintedPages PagesToSend(const QPrinter& printer)
{
    PrintedPages sent;
    // Qt leaves the page range and the order to the program for every printer.
    if (printer.printRange() == QPrinter::PageRange) sent.range = printer.pageRanges();
    // Set apart from the copies, because it applies whether or not the printer repeats the
    // document itself.
    sent.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // A printer that makes the copies itself gets the document once; on any other (a PDF file)
    // the document is sent once for every copy asked.
    if (!printer.supportsMultipleCopies()) {
        // Where the printer makes the copies, `copies` stays 1; setting it there too would
        // multiply them, 3 asked becoming 9.
        sent.copies = std::max(1, printer.copyCount());
        sent.collate = printer.collateCopies();
    }
    return sent;
}

bool Report::print(QWidget* parent, int copies) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_page);
    printer.setCopyCount(std::max(1, copies));
    printer.setDocName(m_title);
    printer.setCreator(m_creator);
    // Counted on the report's own page before the dialog opens, as the dialog needs the number of
    // pages for its range.
    const int pageCount = static_cast<int>(layoutFor(m_page.paintRect(QPageLayout::Millimeter).size()).size());
    if (!platform().printDialog(printer, pageCount, parent)) return false;
    // The pages were laid out for their side: a wide chart stays wide whatever the dialog chose.
    printer.setPageOrientation(m_page.orientation());
    // Comes after the orientation is set back, because render reads the page layout from the
    // printer.
    render(printer, PagesToSend(printer));
    return true;
}

void Report::preview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_page);
    printer.setDocName(m_title);
    printer.setCreator(m_creator);
    // Declared outside the callback so that the message outlives it and can be thrown once
    // printPreview has returned.
    QString failure;
    platform().printPreview(printer, parent, [&](QPrinter* target) {
        // Never let an exception cross the preview's event handling.
        try {
            // Drawn on the printer the preview passes in, with that printer's own layout, range
            // and order.
            render(*target, PagesToSend(*target));
        } catch (const ReportError& error) {
            failure = QString::fromStdString(error.what());
        }
    });
    if (!failure.isEmpty()) throw ReportError(failure.toStdString());
}

void Report::savePdf(const QString& path) const
{
    // Made in memory first, so that a failure never leaves half a document under the name.
    const QByteArray document = ReportPdf(*this);
    try {
        WriteWholeFile(path, document, LinkAtName::Replaced);
    } catch (const FileWriteError& failure) {
        // The kind of the failed write travels with the error, so a caller can hand it to
        // PdfFailureText.
        throw ReportError(failure.what(), failure.kind());
    }
}
