#pragma once

#include "DocumentKinds.h"
#include "DocumentNumberRules.h"
#include "DocumentRecord.h"

#include <ui/CardWindow.h>
#include <ui/InputTable.h>
#include <ui/NumberedRows.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

// What makes one kind of document (quote, DDT) different from the other in the document editor.
struct DocumentEditorSetup
{
    QString caption; // until the year menu gives the year
    // Record, transport texts, editor name and routing token (the customer picker, the numbering
    // and the transport dialog route by it) come from the kind.
    DocumentKind kind = DocumentKind::Quote;
    QString numberingSection; // of "Numerazione.ini"
    QString numberingCaption;
    QString numberCaption;        // "Preventivo n."
    QString totalCaption;         // "TOTALE PREVENTIVO:"
    QString flagCaption;          // chkSaldata
    QString noun;                 // "preventivo": in the hints and Save's warnings
    QString plural;               // "preventivi"
    CardCommand transportCommand; // the button that opens the transport dialog; its handler is set here
    // The picture of the pending list's button, which the help names by it.
    Glyph pendingPicture = Glyph::HandCoin;
    // The hints that do not follow from the noun (the pending list, the customer picker, the flag).
    std::vector<ControlHint> hints;
    DocumentNumberRules rules = QuoteNumberRules();
    // The number and date fields: their input rows and how much can be typed into them.
    InputRow numberInput{QString()};
    InputRow dateInput{QString()};
    int numberLength = 30;
    int dateLength = 20;
    QString helpTitle;
    QStringList helpParagraphs;
    // Opens the transport dialog over the editor.
    std::function<void(QWidget* editor)> openTransport;
};

// The editor of a yearly file of documents (quotes, DDT): issuer, customer, number and date,
// payment, the transport texts in hidden labels, 30 rows on six pages of five, one VAT rate,
// the five totals, notes and one yes/no flag. The window is the document: Save stores its
// components, browsing fills them; the year menu gives it its file (`lblFile`, caption).
//
// The issuer block, payment, bank, IBAN and VAT rate are the issuer data of "Numerazione.ini":
// read on every showing, kept by a new document, written back trimmed on closing.
class DocumentEditor : public CardWindow
{
public:
    explicit DocumentEditor(DocumentEditorSetup setup, QWidget* parent = nullptr);
    ~DocumentEditor() override;

    const NumberedRows& rows() const { return *m_rows; }
    QLabel* lblFile() const { return m_file; }

    // The commands of the document.
    void cmdNuovoClick() override;
    // Save takes the focus from the field being edited (its exit rule runs), then calculates,
    // checks and stores.
    bool cmdSalvaClick() override;
    // The calculation of amounts and totals. false when a number cannot be read: the warning
    // names the field, which takes the focus, and the totals stay empty.
    bool cmdCalcolaClick();
    void cmdNumerazioneClick();
    void cmdGuidaClick();
    void btnCancDittaClick();
    void impOggiClick();
    void impClienteClick();
    // The row page shown, as the page arrows show it (focus to the page's first quantity).
    void showRowPage(int page);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const DocumentKindSetup& kind() const { return KindSetup(m_setup.kind); }
    void buildHeader();
    void buildRows();
    void buildTotals();
    CardEditorConfig editorConfig();
    void installNumberFields();
    void blankDocument();
    void readIssuerSettings();
    bool writeIssuerSettings();
    std::optional<QString> checkBeforeWrite();
    void focusComponent(const QString& name);
    QWidget* find(const QString& name) const;

    DocumentEditorSetup m_setup;
    std::unique_ptr<NumberedRows> m_rows;
    QLabel* m_file;
    QLabel* m_start;
};
