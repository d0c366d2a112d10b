#pragma once

#include <common/FileLog.h>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// A report could not be printed or written. For a PDF no file was left under its name; kind() is
// that of the write that failed.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const std::string& what, FileFailureKind kind = FileFailureKind::Other)
        : std::runtime_error(what), m_kind(kind)
    {
    }
    FileFailureKind kind() const { return m_kind; }

private:
    FileFailureKind m_kind;
};

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;

    // The Windows faces are drawn with their metric twins when they are not installed.
    QFont toQFont() const;
};

// The messages of a failed print or PDF.
QString PrintFailureText();
// `fileName` is the PDF's, named where a folder stands under it.
QString PdfFailureText(FileFailureKind kind = FileFailureKind::Other, const QString& fileName = {});

// A fixed-pitch face that keeps list columns aligned on every machine.
QFont FixedPitchFont(double pointSize);

// One named object of a report band. Positions and sizes are in millimetres from the top-left
// corner of its band (for a line: from rect.topLeft() to rect.bottomRight()).
struct ReportObject
{
    enum class Kind
    {
        Text,
        Line,
        Rectangle,
        Picture
    };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    // Text
    QString text;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black; // text, line and frame colour
    QColor fill;              // invalid: transparent
    // false: each text line is cut at the box's edge, but a number (an amount, a quantity) is
    // printed whole in a smaller font where it is wider than its box.
    bool wordWrap = false;
    // [DATE], [TIME], [PAGE] and [PAGES] are replaced in this object's text. Off by default, so
    // that data filled into a box print exactly as typed, brackets included.
    bool expandsVariables = false;
    // Line and Rectangle
    double lineWidth = 0.3; // mm
    bool frame = false;     // Rectangle: draws its outline
    // Picture: an image given by the window (a logo loaded once, a chart drawn into an image),
    // else an image file; a missing or unreadable file leaves the box empty.
    QImage image;
    QString picturePath;
    // Picture: scaled to fit, centred in its box, or placed at the box's top-left corner.
    bool pictureAtTopLeft = false;
};

// The point size a text object is drawn in: its font's, or smaller where the text is a number
// wider than `width` (an amount is printed whole, never without its leading digits). `advance`
// measures the text at a point size in the output's own units and fonts.
double WholeAmountPointSize(const ReportObject& object, double width,
                            const std::function<double(double pointSize)>& advance);

class ReportBand
{
public:
    explicit ReportBand(double height = 0) : m_height(height) {}

    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }

    // The returned reference stays valid while the band lives.
    ReportObject& addText(const QString& name, const QRectF& mm, const ReportFont& font,
                          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QString& text = {});
    ReportObject& addLine(const QString& name, const QPointF& fromMm, const QPointF& toMm,
                          double widthMm = 0.3);
    ReportObject& addRectangle(const QString& name, const QRectF& mm, const QColor& fill, bool frame = false);
    ReportObject& addPicture(const QString& name, const QRectF& mm, const QString& path = {});

    ReportObject* find(const QString& name);
    const ReportObject* find(const QString& name) const;
    const std::deque<ReportObject>& objects() const { return m_objects; }

private:
    double m_height;
    std::deque<ReportObject> m_objects;
};

// What goes to an output: the pages asked (every page when `range` is empty), last page first or
// not, how many times the program sends them, and whether each copy comes whole (collated) or
// each page as many times as the copies.
struct PrintedPages
{
    QPageRanges range;
    bool reverse = false;
    int copies = 1;
    bool collate = true;
};
// What a print dialog's choice asks of the program: the page range and order the user chose,
// sent once where the printer makes the copies itself, once for every copy where it cannot (a
// PDF file).
PrintedPages PagesToSend(const QPrinter& printer);

// A report: named objects placed in millimetres, filled by name, laid out on pages and sent to
// the printer, the preview or a PDF file.
//
// Bands, from the top of a page: the page band (drawn on every page at its own positions; a
// one-page card is this band alone), the title band (first page only), the page header, the
// detail rows, the summary band (once, after the last row) and the page footer at the bottom of
// every page. Detail rows go on to the next page when the footer would be overrun.
//
// A report may instead be made of fixed pages (a document summary of two pages, a chart with its
// figures): each fixed page is a band of its own drawn as one whole page, after the page band's
// objects; such a report has exactly those pages, whatever the other bands hold.
class Report
{
public:
    Report();

    // Page size, orientation and the same margin on each side. A4 portrait, 10 mm by default.
    void setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, double marginMm = 10);
    QPageLayout pageLayout() const { return m_page; }
    // Document title and creator, given to the printer; the PDF also holds the title as its
    // subject and the creator as its author.
    void setTitle(const QString& title) { m_title = title; }
    void setCreator(const QString& creator) { m_creator = creator; }
    QString title() const { return m_title; }
    QString creator() const { return m_creator; }

    ReportBand& page() { return m_pageBand; }
    ReportBand& titleBand() { return m_titleBand; }
    ReportBand& pageHeader() { return m_pageHeader; }
    ReportBand& detailBand() { return m_detailBand; }
    ReportBand& summaryBand() { return m_summaryBand; }
    ReportBand& pageFooter() { return m_pageFooter; }
    // Adds a fixed page after the ones already there and returns its band.
    ReportBand& addFixedPage();
    ReportBand& fixedPage(int index) { return m_fixedPages.at(static_cast<size_t>(index)); }
    int fixedPageCount() const { return static_cast<int>(m_fixedPages.size()); }

    // Filling by name, in any band. An unknown name is a programming fault (std::logic_error).
    void setText(const QString& name, const QString& text);
    QString text(const QString& name) const;
    void setPicture(const QString& name, const QString& path);
    void setPicture(const QString& name, const QImage& image);
    bool contains(const QString& name) const;

    // Detail rows: each fills the detail band's objects by name; objects not named keep the
    // band's text.
    void addRow(const QHash<QString, QString>& values);
    void clearRows() { m_rows.clear(); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    // The pages as they will be drawn: every object placed in millimetres from the top-left of
    // the area inside the margins, with its final text.
    struct Placed
    {
        ReportObject object; // rect in page coordinates, text resolved
    };
    struct Page
    {
        std::vector<Placed> objects;
        QStringList texts() const; // the texts of its text objects, in drawing order
    };
    std::vector<Page> layout() const;

    // Printer through the print dialog, which shows `copies` as its preset copy count and offers
    // the report's pages as the range; the pages, order and copies the user confirmed come out
    // (PagesToSend). The pages keep
    // the report's orientation whatever the dialog chose. False when the user cancels the
    // dialog. Throws ReportError.
    bool print(QWidget* parent = nullptr, int copies = 1) const;
    // Prints on the landscape or portrait side whatever the page set up (a chart printed wide).
    void setOrientation(QPageLayout::Orientation orientation) { m_page.setOrientation(orientation); }
    // The preview window; returns when the user closes it. Throws ReportError.
    void preview(QWidget* parent = nullptr) const;
    // Writes the PDF atomically, replacing `path`. Throws ReportError; then no file is left.
    void savePdf(const QString& path) const;

private:
    std::vector<Page> layoutFor(const QSizeF& contentMm) const;
    void render(QPagedPaintDevice& device, const PrintedPages& sent = {}) const;
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;

    QPageLayout m_page;
    QString m_title;
    QString m_creator;
    ReportBand m_pageBand, m_titleBand, m_pageHeader, m_detailBand, m_summaryBand, m_pageFooter;
    std::deque<ReportBand> m_fixedPages;
    std::vector<QHash<QString, QString>> m_rows;
};
