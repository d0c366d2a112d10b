#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <optional>

// How a text file that a user may edit with any text editor (the settings files, the names of the
// written XML files) stands on the disk: the program writes its own in Windows-1252 with CR LF line
// ends; an editor may have saved it as UTF-8 without a mark (what most of them save today), as
// Unicode with a byte-order mark, or with LF line ends. A file written back keeps its form.
struct UserTextForm
{
    // The encoding of the text; none: the program's own Windows-1252.
    std::optional<QStringConverter::Encoding> encoding;
    // Whether the text starts with the byte-order mark of its encoding.
    bool marked = false;
    // How its lines end: LF where every line break of the file is LF alone, CR LF otherwise.
    QString lineEnd = QStringLiteral("\r\n");

    bool operator==(const UserTextForm&) const = default;
};

struct UserText
{
    QString text; // without the mark; line ends as the file has them
    UserTextForm form;
};

// Reads a user's text file by one rule. A byte-order mark names the encoding (bytes that break
// it: the rest is Windows-1252). Without a mark, bytes that are valid UTF-8 and hold at least one
// character beyond ASCII are UTF-8: a Windows-1252 text with an accented letter is almost never
// valid UTF-8, since its accented letters stand alone and not in the sequences UTF-8 requires.
// Any other text is Windows-1252, as the program writes it.
UserText DecodeUserText(QByteArrayView bytes);

// `text` as a file in `form` holds it, its mark included; line ends are the caller's. Throws
// NotWindows1252 for a character Windows-1252 lacks where the form is the program's own.
QByteArray EncodeUserText(const QString& text, const UserTextForm& form);
