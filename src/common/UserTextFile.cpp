#include "UserTextFile.h"

#include "Windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The text of `bytes` in `encoding`, or none where they break it. Stateless: a sequence cut off
// at the end is an error too, not one left waiting for more bytes.
std::optional<QString> decodedStrictly(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

QString lineEndOf(const QString& text)
{
    return text.contains(u'\n') && !text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\n")
                                                                          : QStringLiteral("\r\n");
}

} // namespace

UserText DecodeUserText(QByteArrayView bytes)
{
    UserText read;
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes.first(std::min<qsizetype>(bytes.size(), 4)));
    std::optional<QString> text;
    if (marked && *marked != QStringConverter::Latin1 && *marked != QStringConverter::System) {
        const QByteArray mark = QStringEncoder(*marked).encode(QString(QChar::ByteOrderMark));
        bytes = bytes.sliced(mark.size());
        if ((text = decodedStrictly(bytes, *marked))) {
            read.form.encoding = *marked;
            read.form.marked = true;
        }
        // Otherwise not the text the mark promised: the rest is taken as the program's own.
    } else if (beyondAscii(bytes) && (text = decodedStrictly(bytes, QStringConverter::Utf8))) {
        read.form.encoding = QStringConverter::Utf8;
    }
    read.text = text ? *std::move(text) : FromWindows1252(bytes);
    read.form.lineEnd = lineEndOf(read.text);
    return read;
}

QByteArray EncodeUserText(const QString& text, const UserTextForm& form)
{
    if (!form.encoding) return ToWindows1252(text);
    QStringEncoder encoder(*form.encoding,
                           form.marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}
