/*
 * Leads the user through one export, from the confirmation to the saved file or the failure
 * message.
 */
#include "SpreadsheetExport.h"

#include "Platform.h"
#include "ShellOpen.h"

#include <common/AppContext.h>

bool ExportSpreadsheet(const SpreadsheetWriter& writer, const QString& fileName)
{
    if (!AskYesNo(ExportQuestionText(), DefaultAnswer::Yes)) return false;
    const QString path = AppContext::filePath(fileName);
    try {
        writer.save(path);
    } catch (const SpreadsheetError& failure) {
        ShowMessage(ExportFailureText(failure.kind(), fileName));
        return false;
    }
    // Declining to open the file, or failing to, still returns true: it is already written.
    if (AskYesNo(ExportDoneText(), DefaultAnswer::Yes)) TMisc::Open(Quoted(path));
    return true;
}
