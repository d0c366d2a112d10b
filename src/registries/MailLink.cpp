/*
 * Builds the link through QUrl in decoded mode, so a typed "%41" becomes "%2541", and opens it
 * quoted.
 */
#include "MailLink.h"

#include <common/TextHelpers.h>
#include <ui/ShellOpen.h>

#include <QUrl>

QString MailtoLink(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(TrimText(address), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

void SendMailTo(const QString& address)
{
    TMisc::Open(Quoted(MailtoLink(address)));
}
