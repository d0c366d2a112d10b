/*
 * Builds the window about the program and the mail link behind its foot. A click on the link
 * composes the address, subject and body afresh and hands them to the system to open.
 */
#include "Info.h"

#include "Maker.h"

#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>

#include <QUrl>
#include <QVBoxLayout>

namespace {
// Percent-encodes the UTF-8 bytes, so "a b" becomes "a%20b" and ":" becomes "%3A". The result is
// plain ASCII, which fromLatin1 converts without loss.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

QString MakerMailLink()
{
    // Subject and body are encoded one by one, and the "?", "&" and "=" around them are not: those
    // must stay readable as separators, while the same characters inside a text would cut it
    // short.
    return QStringLiteral("mailto:") + MakerEmailAddress() + QStringLiteral("?subject=") +
           encoded(QStringLiteral("Software Brindel 3.0")) + QStringLiteral("&body=") +
           encoded(
               QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
}

TfrmInfo::TfrmInfo(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Informazioni su Brindel 3.0"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(360, 100));
    imgLogo->setAlignment(Qt::AlignCenter);

    lblDescrizione = new QLabel(QStringLiteral("Brindel 3.0 - gestionale per la piccola impresa.\n"
                                               "Per informazioni e assistenza scrivici:"),
                                this);
    lblDescrizione->setObjectName(QStringLiteral("lblDescrizione"));
    lblDescrizione->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(imgLogo);
    layout->addWidget(lblDescrizione);
    // Called after the logo and description are in the layout, so that the foot comes below them.
    const LinkFoot foot = AddLinkFoot(this, layout, QStringLiteral("imgEmail"), IconPicture(Glyph::Mail, 32),
                                      MakerEmailAddress(), [this] { lnkWebClick(); });
    imgEmail = foot.picture;
    lnkWeb = foot.link;
    btnChiudi = foot.close;

    SetSingleBorder(this, TitleButtons::Close);
    CentreOnScreen(this);
}

void TfrmInfo::lnkWebClick()
{
    TMisc::Open(Quoted(MakerMailLink()));
}
