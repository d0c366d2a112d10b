/*
 * Builds the credits dialog entirely in its constructor: title and logo go into a vertical layout,
 * and AddLinkFoot supplies the web picture, the link and the close button. The link's callback is
 * lnkWebClick, which opens the same maker address.
 */
#include "Splash.h"

#include "Maker.h"

#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0"));

    lblTitolo = new QLabel(QStringLiteral("Brindel 3.0\nil gestionale della piccola impresa"), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFont(VerdanaFont(16, true));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(360, 100));
    imgLogo->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(lblTitolo);
    layout->addWidget(imgLogo);
    // The three widgets are made by AddLinkFoot and only their pointers are kept in the members
    // below. The callback captures `this`, so it must not outlive the dialog.
    const LinkFoot foot = AddLinkFoot(this, layout, QStringLiteral("imgWeb"), IconPicture(Glyph::Web, 32),
                                      MakerWebAddress(), [this] { lnkWebClick(); });
    imgWeb = foot.picture;
    lnkWeb = foot.link;
    btnChiudi = foot.close;

    SetSingleBorder(this, TitleButtons::Close);
    CentreOnScreen(this);
}

void TfrmSplash::lnkWebClick()
{
    TMisc::Open(MakerWebAddress());
}
