#pragma once

#include <ui/Satellite.h>

class QPlainTextEdit;
class QPushButton;

// The help window: the caller sets the topic and its text (paragraphs joined by CR LF CR LF),
// shows it modally and frees it. It also opens the PDF user guide.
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
