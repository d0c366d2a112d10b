#include "LogoPicture.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>

#include <QBuffer>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

QString LogoFilePath()
{
    return AppContext::filePath(QStringLiteral("Logo.bmp"));
}

QImage DefaultLogo()
{
    QImage logo(297, 184, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, logo.height());
    shade.setColorAt(0, QColor(0x1f, 0x4e, 0x9a));
    shade.setColorAt(1, QColor(0x0b, 0x2a, 0x5c));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(6, 6, logo.width() - 12, logo.height() - 12), 18, 18);

    painter.setPen(QColor(0xf2, 0xc1, 0x2e));
    QFont symbol(QStringLiteral("Liberation Serif"));
    symbol.setPixelSize(110);
    symbol.setBold(true);
    painter.setFont(symbol);
    painter.drawText(QRect(0, 8, logo.width(), 128), Qt::AlignCenter, QStringLiteral("€"));

    painter.setPen(Qt::white);
    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(20);
    painter.setFont(caption);
    painter.drawText(QRect(0, 128, logo.width(), 40), Qt::AlignCenter, QStringLiteral("Logo della Ditta"));
    return logo;
}

QImage BlankLogo()
{
    QImage blank(2, 2, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

QSize LogoPixelBound()
{
    constexpr double WidestMm = 79, TallestMm = 39, DotsPerInch = 300, MmPerInch = 25.4;
    return {qRound(WidestMm / MmPerInch * DotsPerInch), qRound(TallestMm / MmPerInch * DotsPerInch)};
}

namespace {

// Whether a JPEG's data runs on to its end marker after the picture data starts. A JPEG cut
// short, as by a copy broken off, is decoded without a complaint, its missing part made up in
// grey. The segments before the picture data carry their lengths and are stepped over whole: a
// thumbnail inside one of them has an end marker of its own.
bool JpegRunsToItsEnd(const QByteArray& data)
{
    qsizetype at = 2; // past the start marker
    while (at + 4 <= data.size()) {
        if (static_cast<uchar>(data.at(at)) != 0xFF) {
            ++at; // a stray byte between segments, which decoders pass over too
            continue;
        }
        const uchar marker = static_cast<uchar>(data.at(at + 1));
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += marker == 0xFF ? 1 : 2; // a fill byte, or a marker without a length
            continue;
        }
        if (marker == 0xDA) return data.indexOf(QByteArrayView("\xFF\xD9"), at + 2) >= 0;
        if (marker == 0xD9) return false; // the end before any picture data
        at += 2 + ((static_cast<uchar>(data.at(at + 2)) << 8) | static_cast<uchar>(data.at(at + 3)));
    }
    return false;
}

// Whether an uncompressed bitmap holds every row its header states. A bitmap cut short is read
// as far as it goes, the rest left blank.
bool BmpHoldsItsRows(const QByteArray& data)
{
    const auto number = [&data](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<uchar>(data.at(at + i));
        return value;
    };
    constexpr int InfoHeaderEnd = 34; // through the compression of a header of 40 bytes or more
    if (data.size() < InfoHeaderEnd || number(14, 4) < 40) return true; // the decoder judges
    const quint32 compression = number(30, 4);
    if (compression != 0 && compression != 3) return true; // run-length data has no fixed length
    const qint64 width = static_cast<qint32>(number(18, 4));
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(number(22, 4))));
    const qint64 rowBytes = (width * number(28, 2) + 31) / 32 * 4;
    return data.size() >= static_cast<qint64>(number(10, 4)) + rowBytes * height;
}

// A picture file cut short, which the decoders read without a complaint.
bool IsCutPicture(const QString& path, const QByteArray& format)
{
    if (format != "jpeg" && format != "bmp") return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray data = file.readAll();
    return format == "jpeg" ? !JpegRunsToItsEnd(data) : !BmpHoldsItsRows(data);
}

} // namespace

QImage LoadPicture(const QString& path, PictureFault* fault)
{
    const auto refused = [fault](PictureFault why) {
        if (fault) *fault = why;
        return QImage();
    };
    const QFileInfo file(path);
    // Only a plain file is opened: reading a pipe or a device put in its place would wait for
    // ever, or read without end.
    if (!file.isFile()) return refused(PictureFault::Unreadable);
    if (file.size() > LargestPictureFileBytes) return refused(PictureFault::TooLarge);

    QImageReader reader(path);
    const QString suffix = file.suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        reader.setFormat("jpeg");
    else if (suffix == u"bmp")
        reader.setFormat("bmp");
    // Read at the size it is used at: a JPEG decoder then decodes a reduced picture, so a camera's
    // photo stays far within the reader's memory limit.
    const QSize own = reader.size();
    const QSize bound = LogoPixelBound();
    if (own.isValid() && (own.width() > bound.width() || own.height() > bound.height()))
        reader.setScaledSize(own.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    if (picture.isNull() || IsCutPicture(path, reader.format())) return refused(PictureFault::Unreadable);
    if (fault) *fault = PictureFault::None;
    return picture;
}

bool SaveLogo(const QImage& picture, FileFailureKind* failure)
{
    if (picture.isNull()) return false;
    // A plain bitmap without transparency: what the print windows and older readers expect.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QBuffer bitmap;
    bitmap.open(QIODevice::WriteOnly);
    if (!opaque.save(&bitmap, "BMP")) return false;
    try {
        WriteWholeFile(LogoFilePath(), bitmap.data());
        return true;
    } catch (const FileWriteError& refused) {
        if (failure) *failure = refused.kind();
        return false; // the cause is logged
    }
}

QImage LogoOrDefault()
{
    const QImage logo = LoadPicture(LogoFilePath());
    return logo.isNull() ? DefaultLogo() : logo;
}
