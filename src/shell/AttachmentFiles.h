#pragma once

#include <QString>
#include <array>
#include <functional>

// The attachments of one record: three bare file names, each with a description. The files
// themselves live in the attachments folder under the program folder.
constexpr int AttachmentSlots = 3;

struct AttachmentSet
{
    std::array<QString, AttachmentSlots> files;
    std::array<QString, AttachmentSlots> descriptions;

    bool operator==(const AttachmentSet&) const = default;
};

// "<program folder>/Documenti_Allegati"
QString AttachmentFolder();
// The path in the attachments folder of the bare file name `name`.
QString AttachmentPath(const QString& name);
// The name of a chosen file without its folder.
QString BareFileName(const QString& path);

struct AttachOutcome
{
    enum class Status
    {
        Copied,
        Declined,
        Failed
    };
    Status status;
    // The bare name under which the file now is in the folder (set when Copied).
    QString name;
    // Why the file was not attached (set when Declined or Failed).
    QString message;
};

// Asked before a file of the folder is replaced; true means replace it.
using OverwriteQuestion = std::function<bool(const QString& question)>;

// Copies the file at `sourcePath` into the attachments folder under its bare name, creating the
// folder when needed. A file of the same name already there is replaced only when
// `askOverwrite` agrees, and only by a complete copy: a failed copy leaves it as it was. A link
// of that name is asked about and replaced as a file, never written through.
// Choosing a file that already is in the folder attaches it without copying. A name the record
// cannot keep as it is (a character outside the code page, a control or other unseen character,
// more characters than its field holds, a blank at either end) is refused before anything is
// copied.
AttachOutcome AttachFile(const QString& sourcePath, const OverwriteQuestion& askOverwrite);

// The question asked before replacing a file of the folder.
QString OverwriteQuestionText();
