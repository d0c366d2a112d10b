#include "LogoPicture.h"

#include <common/AppContext.h>
#include <common/WholeFile.h>

#include <QBuffer>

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

QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        reader.setFormat("jpeg");
    else if (suffix == u"bmp")
        reader.setFormat("bmp");
    return reader.read();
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
