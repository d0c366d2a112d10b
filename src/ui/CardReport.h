#pragma once

#include <QString>
#include <utility>
#include <vector>

class QWidget;
class Report;

// The one-page "Scheda informativa" of a registry or article card: a title, up to 24 labelled
// rows and a footer with the date and time of printing. Every card builds its rows from what it
// shows, saved or not, and sends the page to the printer, the preview or its PDF file.
struct CardPrint
{
    QString title;                                    // "SCHEDA ANAGRAFICA CLIENTE"
    std::vector<std::pair<QString, QString>> rows;    // label, value; at most 24
    QString pdfFileName;                              // "Cliente.pdf", in the program folder
};

// The filled report, as the three outputs send it.
Report BuildCardReport(const CardPrint& card);

// The foot line of a card print, "Stampa eseguita in data … alle ore …", from one reading of the
// clock, so a print at midnight never joins one day's date with the other day's time.
QString PrintedAtText();

// Through the print dialog; a failure is reported.
void PrintCard(const CardPrint& card, QWidget* parent);
void PreviewCard(const CardPrint& card, QWidget* parent);
// Writes the PDF, replacing the old one, then asks whether to open it. A failure is reported
// and nothing is asked.
void SaveCardPdf(const CardPrint& card);
