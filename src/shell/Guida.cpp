/*
 * Builds the help window and fills it for one topic at a time. ShowHelp creates it, sets title and
 * text and keeps it up modally, while the link at the foot opens the PDF guide kept among the
 * program's files.
 */
#include "Guida.h"

#include <common/AppContext.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>
#include <ui/ShellOpen.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGuida::TfrmGuida(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(VerdanaFont(16, true));
    // A long title takes as many lines as it needs within the window's fixed width.
    lblTitolo->setWordWrap(true);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // No text is hidden by this: lines wrap at the edit's width, and a word too long for a line is
    // broken anywhere.
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGuida->setFont(VerdanaFont(12, true));

    const PictureLink link =
        NewPictureLink(this, QStringLiteral("imgPDF"), IconPicture(Glyph::Pdf, 32),
                       QStringLiteral("Visualizza guida in formato PDF"), [this] { lnkWebClick(); });
    imgPDF = link.picture;
    lnkWeb = link.link;
    btnChiudi = NewCloseButton(this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(imgPDF);
    bottom->addWidget(lnkWeb);
    bottom->addStretch();
    bottom->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(lblTitolo);
    layout->addWidget(txtGuida);
    layout->addLayout(bottom);

    SetSingleBorder(this, TitleButtons::Close);
    // The text takes what the window's fixed size leaves.
    SetWholeSize(this, {676, 598});
    CentreOnScreen(this);
}

void TfrmGuida::lnkWebClick()
{
    // The path is quoted because a folder name may hold blanks.
    TMisc::Open(Quoted(AppContext::filePath(QStringLiteral("Guida.pdf"))));
}

// The separator goes only between paragraphs: "A" and "B" give "A", a blank line, "B"; an empty
// list gives an empty text.
QString HelpText(const QStringList& paragraphs)
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

void ShowHelp(QWidget* caller, const QString& title, const QStringList& paragraphs)
{
    TfrmGuida guida(caller);
    // A label reads a title that looks like HTML as rich text, whereas the text below is set as
    // plain and shows its characters as they are.
    guida.lblTitolo->setText(title);
    guida.txtGuida->setPlainText(HelpText(paragraphs));
    // The window lives on the stack, so this call has to last until the user closes it; the window
    // and its child widgets are then destroyed on return.
    guida.showModal();
}
