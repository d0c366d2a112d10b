#include "LogoPicture.h"

#include "JpegDamage.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <limits>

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

// Decoding a picture may take at most this much memory: the picture as the decoder holds it, what
// the decoder keeps besides, and the copy the reduction to LogoPixelBound() works on. A camera's
// photo of 48 megapixels stays well within it (its JPEG is decoded reduced), and so does a bitmap
// of 8000 x 6000 at 8 bits.
constexpr qint64 LargestDecodingBytes = 256LL * 1024 * 1024;

quint32 LittleEndian(const QByteArray& data, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uchar>(data.at(at + i));
    return value;
}

quint32 BigEndian(const QByteArray& data, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<uchar>(data.at(at + i));
    return value;
}

// What a picture file's header states, read before anything is decoded.
struct PictureHeader
{
    QByteArray format;             // "jpeg" or "bmp"; empty for anything else
    QSize size;                    // as stated, before any turn; empty when it cannot be read
    int decodedBits = 32;          // bits a pixel of the picture as the decoder gives it
    bool reducedByDecoder = false; // decoded at an eighth, a quarter or a half of its size
    qint64 heldBytes = 0;          // what the decoder keeps besides the picture
    bool filled = false;           // the data reaches as far as the header states
    bool inPalette = true;         // every pixel of a bitmap names a colour its palette holds
};

// A JPEG's header. Its segments carry their lengths and are stepped over whole (a thumbnail
// inside one has an end marker of its own) up to the picture data, which must run on to an end
// marker and hold at least a bit for each 8 x 8 block of each component: a file cut short, or a
// frame header stating a size its data does not hold, is otherwise decoded with the rest made up.
PictureHeader JpegHeader(const QByteArray& data)
{
    PictureHeader header;
    header.format = "jpeg";
    header.reducedByDecoder = true;
    struct Component
    {
        int across, down; // sampling factors
    };
    QList<Component> components;
    bool progressive = false, arithmetic = false;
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
        if (marker == 0xD9) return header; // the end before any picture data
        const qsizetype length = BigEndian(data, at + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 10 <= data.size()) {
            header.size = QSize(int(BigEndian(data, at + 7, 2)), int(BigEndian(data, at + 5, 2)));
            progressive = (marker & 0x03) == 0x02;
            arithmetic = marker >= 0xC9;
            components.clear();
            const int count = static_cast<uchar>(data.at(at + 9));
            for (int c = 0; c < count && at + 12 + 3 * c <= data.size(); ++c) {
                const uchar factors = static_cast<uchar>(data.at(at + 11 + 3 * c));
                components.append({std::max(1, factors >> 4), std::max(1, factors & 0x0F)});
            }
        }
        if (marker == 0xDA) {
            if (components.isEmpty() || header.size.isEmpty()) return header; // the decoder refuses it
            const qsizetype end = data.indexOf(QByteArrayView("\xFF\xD9"), at + 2);
            const int inFirstScan = at + 4 < data.size() ? static_cast<uchar>(data.at(at + 4)) : 0;
            int widest = 1, tallest = 1;
            for (const Component& c : components) {
                widest = std::max(widest, c.across);
                tallest = std::max(tallest, c.down);
            }
            qint64 blocks = 0;
            for (const Component& c : components) {
                const qint64 across = (qint64(header.size.width()) * c.across + widest - 1) / widest;
                const qint64 down = (qint64(header.size.height()) * c.down + tallest - 1) / tallest;
                blocks += ((across + 7) / 8) * ((down + 7) / 8);
            }
            // A picture sent in several scans is held whole, 64 coefficients of 2 bytes a block,
            // until its last scan has come.
            if (progressive || inFirstScan < components.size()) header.heldBytes = blocks * 128;
            header.decodedBits = components.size() == 1 ? 8 : 32;
            // Arithmetic coding can spend less than a bit on a block.
            header.filled = end >= 0 && (arithmetic || (end - at) * 8 >= blocks);
            return header;
        }
        at += 2 + length;
    }
    return header;
}

// Whether the byte `colours` of a bitmap of `bitsPerPixel` bits a pixel holds its first `pixels`
// pixels within a palette of `colours` colours.
bool PixelsInPalette(uchar byte, int pixels, int bitsPerPixel, qint64 colours)
{
    const int mask = (1 << bitsPerPixel) - 1;
    for (int p = 1; p <= pixels; ++p)
        if (((byte >> (8 - bitsPerPixel * p)) & mask) >= colours) return false;
    return true;
}

// Whether run-length data from `at` reaches its end-of-bitmap mark, or the last of `height`
// rows, before the file ends: a bitmap cut short is otherwise read as far as it goes, the rest
// left black. `inPalette` tells whether every colour the runs name is one of the palette's
// `colours`.
bool RunsReachTheirEnd(const QByteArray& data, qsizetype at, qint64 height, int bitsPerPixel, qint64 colours,
                       bool& inPalette)
{
    const auto named = [&](uchar byte, int pixels) {
        if (!PixelsInPalette(byte, pixels, bitsPerPixel, colours)) inPalette = false;
    };
    const int perByte = 8 / bitsPerPixel;
    qint64 row = 0;
    while (at + 2 <= data.size()) {
        const uchar count = static_cast<uchar>(data.at(at));
        const uchar code = static_cast<uchar>(data.at(at + 1));
        at += 2;
        if (count > 0) { // `count` pixels of one colour, or of two taken in turn
            named(code, std::min(int(count), perByte));
            continue;
        }
        if (code == 0) { // the end of a row
            if (++row >= height) return true;
        } else if (code == 1) { // the end of the bitmap: what follows stays background
            return true;
        } else if (code == 2) { // a move right and down
            if (at + 2 > data.size()) return false;
            row += static_cast<uchar>(data.at(at + 1));
            at += 2;
            if (row >= height) return true;
        } else { // `code` pixels as they are, padded to an even number of bytes
            const qsizetype bytes = (code + perByte - 1) / perByte;
            for (qsizetype i = 0; i < bytes && at + i < data.size(); ++i)
                named(static_cast<uchar>(data.at(at + i)), std::min(perByte, int(code - i * perByte)));
            at += (bytes + 1) / 2 * 2;
        }
    }
    return false;
}

// Whether every pixel of the `height` uncompressed rows from `at` names one of the palette's
// `colours`.
bool RowsInPalette(const QByteArray& data, qsizetype at, qint64 width, qint64 height, int bitsPerPixel,
                   qint64 colours)
{
    // Which bytes hold a pixel past the palette: a row is then checked a byte at a time.
    const int perByte = 8 / bitsPerPixel;
    std::array<bool, 256> outside{};
    for (int byte = 0; byte < 256; ++byte)
        outside[byte] = !PixelsInPalette(uchar(byte), perByte, bitsPerPixel, colours);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 wholeBytes = width / perByte;
    const int lastPixels = int(width % perByte);
    const auto* rows = reinterpret_cast<const uchar*>(data.constData() + at);
    for (qint64 y = 0; y < height; ++y) {
        const uchar* row = rows + y * rowBytes;
        for (qint64 i = 0; i < wholeBytes; ++i)
            if (outside[row[i]]) return false;
        if (lastPixels > 0 && !PixelsInPalette(row[wholeBytes], lastPixels, bitsPerPixel, colours))
            return false;
    }
    return true;
}

// A bitmap's header. Qt holds a bitmap of 1 bit a pixel as such, one of 4 or 8 bits at 8, any
// other at 32. Uncompressed rows must all be in the file; run-length data must reach its end.
// Qt draws black a pixel that names a colour past the palette's; such a bitmap is damaged.
PictureHeader BmpHeader(const QByteArray& data)
{
    PictureHeader header;
    header.format = "bmp";
    constexpr int FileHeaderSize = 14;
    if (data.size() < FileHeaderSize + 12) return header;
    const quint32 infoSize = LittleEndian(data, FileHeaderSize, 4);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    qint64 colours = 0;   // of the palette: as many as the bits name, unless the header says fewer
    if (infoSize == 12) { // the old header, its sizes in 16 bits
        width = static_cast<qint16>(LittleEndian(data, 18, 2));
        height = static_cast<qint16>(LittleEndian(data, 20, 2));
        bits = int(LittleEndian(data, 24, 2));
    } else if (infoSize >= 40 && data.size() >= FileHeaderSize + 40) {
        width = static_cast<qint32>(LittleEndian(data, 18, 4));
        height = static_cast<qint32>(LittleEndian(data, 22, 4));
        bits = int(LittleEndian(data, 28, 2));
        compression = LittleEndian(data, 30, 4);
        colours = LittleEndian(data, 46, 4);
    } else {
        return header;
    }
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max())
        return header;
    header.size = QSize(int(width), int(height));
    header.decodedBits = bits == 1 ? 1 : bits <= 8 ? 8 : 32;
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (colours == 0) colours = qint64(1) << std::min(bits, 8);
    // The pixels start where the header says, but never inside the palette, which Qt reads first.
    qsizetype offset = LittleEndian(data, 10, 4);
    if (paletted)
        offset = std::max<qsizetype>(offset, FileHeaderSize + std::min<quint32>(infoSize, 40) +
                                                 colours * (infoSize == 12 ? 3 : 4));
    if (compression == 1 || compression == 2) {
        header.filled =
            RunsReachTheirEnd(data, offset, height, compression == 1 ? 8 : 4, colours, header.inPalette);
    } else {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        header.filled =
            offset <= data.size() && (rowBytes == 0 || (data.size() - offset) / rowBytes >= height);
        if (header.filled && paletted && colours < (qint64(1) << bits))
            header.inPalette = RowsInPalette(data, offset, width, height, bits, colours);
    }
    return header;
}

PictureHeader ReadPictureHeader(const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8\xFF")) return JpegHeader(data);
    if (data.startsWith("BM")) return BmpHeader(data);
    return {};
}

// The size a picture of `size` (before its turn) is read at: within `bound` as it is shown, its
// proportions kept; a smaller one keeps its own size.
QSize ReducedSize(QSize size, QImageIOHandler::Transformations turn, QSize bound)
{
    if (turn & QImageIOHandler::TransformationRotate90) bound.transpose(); // the reader turns after
    if (size.width() <= bound.width() && size.height() <= bound.height()) return size;
    return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The memory that decoding a picture with `header`, read at `size`, takes. A JPEG decoder decodes
// at n/8 of the picture's size, the least n that is not smaller than what is asked; the
// reduction that follows works on 32 bits a pixel.
double DecodingBytes(const PictureHeader& header, QSize size)
{
    qint64 across = header.size.width(), down = header.size.height();
    if (header.reducedByDecoder && size != header.size) {
        const double factor = std::min(double(across) / size.width(), double(down) / size.height());
        const qint64 eighths = std::clamp(qCeil(8 / factor), 1, 8);
        across = (across * eighths + 7) / 8;
        down = (down * eighths + 7) / 8;
    }
    // Reckoned in floating point: a header may state sizes whose product overflows.
    const double pixels = double(across) * double(down);
    double bytes = pixels * header.decodedBits / 8 + double(header.heldBytes);
    if (QSize(int(across), int(down)) != size && header.decodedBits != 32) bytes += pixels * 4;
    return bytes;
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
    FileHead head = ReadFileHead(path, LargestPictureFileBytes);
    if (!head.failure.isEmpty() || head.irregular || head.missing) return refused(PictureFault::Unreadable);
    if (!head.whole) return refused(PictureFault::TooLarge);

    // The decoder is the one the content calls for, so that what the header said is what is
    // decoded.
    const PictureHeader header = ReadPictureHeader(head.bytes);
    if (header.format.isEmpty() || header.size.isEmpty()) return refused(PictureFault::Unreadable);
    QBuffer bytes(&head.bytes);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, header.format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true); // a photo taken upright is shown upright
    // Read at the size it is used at: a JPEG decoder then decodes a reduced picture.
    const QSize reduced = ReducedSize(header.size, reader.transformation(), LogoPixelBound());
    if (DecodingBytes(header, reduced) > LargestDecodingBytes) return refused(PictureFault::TooManyPixels);
    if (!header.filled || !header.inPalette) return refused(PictureFault::Unreadable);
    // libjpeg decodes damaged data as best it can, fills what it lacks with grey, and says so only
    // in warnings, of which Qt's decoder passes on the first alone.
    if (header.format == "jpeg" && JpegDataDamaged(head.bytes)) return refused(PictureFault::Unreadable);
    if (reduced != header.size) reader.setScaledSize(reduced);
    // The bound above is the program's own, reckoned for each format; Qt's reckons every picture at
    // 32 bits a pixel and would refuse a bitmap of 8 bits the program can read.
    QImageReader::setAllocationLimit(int(LargestDecodingBytes / (1024 * 1024)));
    const QImage picture = reader.read();
    if (picture.isNull()) return refused(PictureFault::Unreadable);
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
