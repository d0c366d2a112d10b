#include "Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ToWindows1252(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    QString text = decoder.decode(bytes);
    return text;
}
