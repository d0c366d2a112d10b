/*
 * Keeps one picture in memory and writes it to the logo file only when the user applies it.
 * Showing the dialog loads the stored logo and clears m_chosen, while the browse, euro and bin
 * buttons go through choose(), which swaps the picture and sets the flag together. The apply
 * handler reads that flag to decide between closing at once and calling SaveLogo. A picture put in
 * place by setPicture() alone therefore counts as loaded, not as given by the user.
 */
#include "Logo.h"

#include "LogoPicture.h"

#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QSize PreviewSize(297, 184);

QString PictureRefusalText(const QString& path, PictureFault fault)
{
    // The path is shown with the platform's own separators, since Qt hands it over with forward
    // slashes.
    const QString file = QDir::toNativeSeparators(path);
    if (fault == PictureFault::TooLarge)
        return QStringLiteral("Attenzione: il file \"%1\" supera i %2 MB consentiti per il logo della Ditta."
                              "\r\n\r\nScegliere un'immagine più piccola. Il logo attuale resta invariato.")
            .arg(file)
            .arg(LargestPictureFileBytes / (1024 * 1024));
    if (fault == PictureFault::TooManyPixels)
        return QStringLiteral("Attenzione: l'immagine \"%1\" è troppo grande per il logo della Ditta: ha più "
                              "pixel di quanti il programma ne possa leggere.\r\n\r\nScegliere un'immagine "
                              "più piccola. Il logo attuale resta invariato.")
            .arg(file);
    // What remains is Unreadable, which covers a missing or damaged file as well as a format other
    // than JPEG and BMP.
    return QStringLiteral("Attenzione: impossibile leggere l'immagine \"%1\".\r\n\r\nIl file è danneggiato "
                          "oppure non è un'immagine Jpeg o Bitmap. Il logo attuale resta invariato.")
        .arg(file);
}
} // namespace

TfrmLogo::TfrmLogo(QWidget* parent) : QDialog(parent), m_imgLogo(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(NewPicture(this, QStringLiteral("imgTitolo"), IconPicture(Glyph::Info, 40)));
    auto* instructions = new QLabel(
        QStringLiteral("Premere \"Sfoglia...\" per scegliere il logo della Ditta in formato Jpeg o Bitmap, "
                       "il simbolo dell'euro per il logo predefinito o il cestino per nessun logo, poi "
                       "\"Applica e chiudi\". Il logo compare sulle stampe di fatture, preventivi e DDT."),
        this);
    instructions->setObjectName(QStringLiteral("lblIstruzioni"));
    instructions->setWordWrap(true);
    // A word-wrapped label has no natural width of its own; this fixes it at 297 + 60 = 357
    // pixels, so the text sets the height and not the width of the dialog.
    instructions->setFixedWidth(PreviewSize.width() + 60);
    heading->addWidget(instructions, 1);
    layout->addLayout(heading);

    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setFixedSize(PreviewSize);
    m_imgLogo->setAlignment(Qt::AlignCenter);
    m_imgLogo->setFrameShape(QFrame::Box);
    layout->addWidget(m_imgLogo, 0, Qt::AlignHCenter);

    auto* pictures = new QHBoxLayout;
    auto* euro = NewPictureButton(this, QStringLiteral("imgEuro"), QIcon(QPixmap::fromImage(DefaultLogo())),
                                  QStringLiteral("Logo predefinito"), 48);
    auto* clear =
        NewPictureButton(this, QStringLiteral("btnCancLogo"), style()->standardIcon(QStyle::SP_TrashIcon),
                         QStringLiteral("Nessun logo"), 32);
    auto* browse = new QPushButton(QStringLiteral("Sfoglia..."), this);
    browse->setObjectName(QStringLiteral("btnSfoglia"));
    pictures->addWidget(euro);
    pictures->addWidget(clear);
    pictures->addStretch();
    pictures->addWidget(browse);
    layout->addLayout(pictures);

    AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });

    connect(euro, &QToolButton::clicked, this, [this] { imgEuroClick(); });
    connect(clear, &QToolButton::clicked, this, [this] { btnCancLogoClick(); });
    connect(browse, &QPushButton::clicked, this, [this] { btnSfogliaClick(); });

    SetFixedDialogFrame(this, QStringLiteral(" Impostazione logo"));
}

void TfrmLogo::ShowFor(QWidget* caller)
{
    // The dialog lives on the stack until the modal loop ends. The result code is dropped, so a
    // caller that shows the logo has to read the file again.
    TfrmLogo dialog(caller);
    dialog.showModal();
}

int TfrmLogo::showModal()
{
    return platform().execModal(*this);
}

void TfrmLogo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmLogo::setPicture(const QImage& picture)
{
    // A null image stands for a logo that could not be read, and the default takes its place, so
    // m_picture always has something to save once the dialog has been shown.
    m_picture = picture.isNull() ? DefaultLogo() : picture;
    const QPixmap shown = QPixmap::fromImage(m_picture);
    // Only the preview is scaled; m_picture keeps its own pixels for saving. A picture of 933 x
    // 461 is shown 297 wide and about 146 high, and the blank one of 2 x 2 grows to a white square
    // of 184 x 184.
    m_imgLogo->setPixmap(shown.scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmLogo::choose(const QImage& picture)
{
    setPicture(picture);
    m_chosen = true;
}

void TfrmLogo::FormShow()
{
    // Loading goes through setPicture() and not choose(), so the flag stays false until a button
    // is used.
    m_chosen = false;
    setPicture(LoadPicture(LogoFilePath()));
}

void TfrmLogo::btnSfogliaClick()
{
    const QString chosen = platform().openFileName(
        this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."), QString(),
        QStringLiteral("Immagini (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)"));
    // Cancelling the file window gives an empty path; the preview and any earlier choice stay as
    // they were.
    if (chosen.isEmpty()) return;
    PictureFault fault = PictureFault::None;
    const QImage picture = LoadPicture(chosen, &fault);
    // Leaving before choose() keeps both the picture and the flag, so a refused file does not undo
    // a choice made before it.
    if (picture.isNull()) {
        ShowWarningBox(PictureRefusalText(chosen, fault));
        return;
    }
    choose(picture);
}

void TfrmLogo::imgEuroClick()
{
    choose(DefaultLogo());
}

void TfrmLogo::btnCancLogoClick()
{
    // No logo has to be a real white picture: setPicture() would turn a null image into the
    // default logo.
    choose(BlankLogo());
}

void TfrmLogo::btnApplicaClick()
{
    // Nothing given: the stored logo is not written again, so one the dialog could not read (and
    // showed as the default) or read reduced stays byte for byte as it is.
    if (!m_chosen && QFileInfo::exists(LogoFilePath())) {
        accept();
        return;
    }
    // SaveLogo can fail without naming a kind, as when the bitmap cannot be encoded, and this
    // value then picks the text.
    FileFailureKind failure = FileFailureKind::Other;
    if (!SaveLogo(m_picture, &failure)) {
        // The stored logo stays as it was and the dialog stays open, so the user can retry.
        ShowErrorBox(WriteFailureText(
            QStringLiteral("Attenzione: impossibile salvare il logo della Ditta.\r\n\r\n"
                           "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                           "installazione del programma."),
            failure));
        return;
    }
    accept();
}

void TfrmLogo::btnAnnullaClick()
{
    reject();
}
