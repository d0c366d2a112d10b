#include "Splash.h"

#include "Maker.h"
#include <ui/Pictures.h>

#include <ui/LinkLabel.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Brindel 3.0"));

    lblTitolo = new QLabel(QStringLiteral("Brindel 3.0\nil gestionale della piccola impresa"), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFont(QFont(QStringLiteral("Verdana"), 16, QFont::Bold));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture(360, 100));
    imgLogo->setAlignment(Qt::AlignCenter);

    imgWeb = new QLabel(this);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setPixmap(IconPicture(Glyph::Web, 32));
    lnkWeb = new QLabel(MakerWebAddress(), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    new LinkLabel(lnkWeb, imgWeb, [this] { lnkWebClick(); });

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* link = new QHBoxLayout;
    link->addStretch();
    link->addWidget(imgWeb);
    link->addWidget(lnkWeb);
    link->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(lblTitolo);
    layout->addWidget(imgLogo);
    layout->addLayout(link);
    layout->addLayout(buttons);

    SetSingleBorder(this, TitleButtons::Close);
    CentreOnScreen(this);
}

void TfrmSplash::lnkWebClick()
{
    TMisc::Open(MakerWebAddress());
}
