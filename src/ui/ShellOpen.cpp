/*
 * Turns a command text into a URL, either a web-style address or a local file, hands it to the
 * platform, and warns the user when that fails.
 */
#include "ShellOpen.h"

#include "Platform.h"

#include <QRegularExpression>
#include <QUrl>

#include <common/TextHelpers.h>

bool TMisc::Open(const QString& sCommand)
{
    QString target = TrimText(sCommand);
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"')) target = target.mid(1, target.size() - 2);

    // At least two characters must stand before the colon, so "C:\dati" stays a local path while
    // "mailto:x" counts as an address.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const bool isAddress = scheme.match(target).hasMatch();
    const QUrl url = isAddress ? QUrl(target, QUrl::TolerantMode) : QUrl::fromLocalFile(target);
    if (target.isEmpty() || !url.isValid() || !platform().openExternal(url)) {
        ShowWarningBox(QStringLiteral("Attenzione: impossibile aprire \"%1\".").arg(target));
        return false;
    }
    return true;
}

QString Quoted(const QString& path) { return u'"' + path + u'"'; }
