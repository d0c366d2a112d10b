/*
 * Builds and shows a fixed-size window that explains the recipient code of an electronic invoice.
 * The constructor lays out everything once: a white panel with a heading, a drawn title and the
 * text, then the closing button below it. showModal runs the finished window through the platform
 * object, and the button ends it by rejecting the dialog.
 */
#include "Istruzioni.h"

#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/WindowFrame.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIstruzioni::TfrmIstruzioni(QWidget* parent) : QDialog(parent)
{
    SetFixedDialogFrame(this, QStringLiteral(" Informazioni sul Codice Destinatario"));
    // The window can neither grow nor scroll, so a longer text or a larger font has to be tried
    // against this size.
    setFixedSize(533, 588);
    auto* outer = new QVBoxLayout(this);
    QFrame* panel = NewFramedPanel(this, QStringLiteral("panIstruzioni"));
    // The selector names the panel, which keeps the white background from spreading as a rule to
    // the widgets inside it; it must match the name given to NewFramedPanel.
    panel->setStyleSheet(QStringLiteral("#panIstruzioni { background: white; }"));
    auto* layout = new QVBoxLayout(panel);
    auto* heading = new QHBoxLayout;
    heading->addWidget(NewPicture(panel, QStringLiteral("imgIcona"), IconPicture(Glyph::Info, 48)));
    auto* titles = new QVBoxLayout;
    for (const QString& line :
         {QStringLiteral("Fatturazione elettronica"), QStringLiteral("Informazioni utili")}) {
        auto* title = new QLabel(line, panel);
        title->setStyleSheet(QStringLiteral("color: #1F3A5F; font-weight: bold; font-size: 13pt"));
        titles->addWidget(title);
    }
    heading->addLayout(titles, 1);
    layout->addLayout(heading);
    layout->addWidget(NewPicture(panel, QStringLiteral("imgTitolo"),
                                 CaptionPicture(QStringLiteral("CODICE DESTINATARIO"), 460, 40)),
                      0, Qt::AlignHCenter);
    auto* body = new QLabel(
        QStringLiteral(
            "<p>Il Codice Destinatario identifica il canale telematico sul quale la fattura elettronica "
            "viene "
            "recapitata. È composto da sette caratteri, lettere o cifre, e vale:</p>"
            "<ul>"
            "<li>il codice che il Sistema di Interscambio attribuisce, su richiesta, ai soggetti che "
            "dispongono di "
            "un canale di ricezione accreditato (richiesta tramite un servizio online pubblico);</li>"
            "<li>\"0000000\" per la fattura destinata a un soggetto che riceve tramite PEC, quando il suo "
            "indirizzo "
            "PEC è indicato nel campo PEC del destinatario;</li>"
            "<li>\"0000000\" per la fattura destinata a un soggetto di cui non si conosce il canale di "
            "ricezione "
            "(PEC o altro);</li>"
            "<li>\"XXXXXXX\" (sette lettere X) per la fattura destinata a un soggetto non residente, non "
            "stabilito "
            "e non identificato in Italia, inviata al Sistema di Interscambio al solo fine di trasmetterne i "
            "dati.</li>"
            "</ul>"),
        panel);
    // A text label in spite of its img name.
    body->setObjectName(QStringLiteral("imgCorpo"));
    body->setWordWrap(true);
    // Set explicitly, so the tags are read as markup without relying on Qt's own detection.
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A size that fills the panel of the window's fixed size rather than leaving half of it blank.
    QFont bodyFont = body->font();
    bodyFont.setPointSize(11);
    body->setFont(bodyFont);
    // The stretch gives the text all the height that the heading and the title leave over.
    layout->addWidget(body, 1);
    outer->addWidget(panel);
    // Comes after the panel has been added to `outer`, so the button row goes below it. The
    // handler calls btnChiudiClick(), which rejects the dialog, as Escape does in a QDialog.
    AddFootButtons(this, outer,
                   {{QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), [this] { btnChiudiClick(); }}});
    // In the middle of the screen, not over the editor that opens it.
    CentreOnScreen(this);
}

int TfrmIstruzioni::showModal()
{
    return platform().execModal(*this);
}
