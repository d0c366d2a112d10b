#pragma once

#include <ui/Satellite.h>

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The help window: shows a topic's title and text and opens the PDF user guide. Callers open it
// through ShowHelp.
class TfrmGuida : public SatelliteDialog
{
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    QLabel* lnkWeb;
    QLabel* imgPDF;
    QPushButton* btnChiudi;

    void lnkWebClick();
};

// The text of a help topic: its paragraphs joined by CR LF CR LF.
QString HelpText(const QStringList& paragraphs);

// Opens the help window over `caller` with the topic's title and paragraphs, modally, and frees it.
void ShowHelp(QWidget* caller, const QString& title, const QStringList& paragraphs);
