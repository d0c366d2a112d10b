#include "Info.h"

#include "Maker.h"
#include <ui/Pictures.h>

#include <ui/LinkLabel.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

QString MakerMailLink()
{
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

    imgEmail = new QLabel(this);
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setPixmap(IconPicture(Glyph::Mail, 32));
    lnkWeb = new QLabel(MakerEmailAddress(), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    new LinkLabel(lnkWeb, imgEmail, [this] { lnkWebClick(); });

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* link = new QHBoxLayout;
    link->addStretch();
    link->addWidget(imgEmail);
    link->addWidget(lnkWeb);
    link->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(imgLogo);
    layout->addWidget(lblDescrizione);
    layout->addLayout(link);
    layout->addLayout(buttons);

    SetSingleBorder(this, TitleButtons::Close);
    CentreOnScreen(this);
}

void TfrmInfo::lnkWebClick()
{
    TMisc::Open(Quoted(MakerMailLink()));
}
