#pragma once

#include "DocumentKinds.h"
#include "DocumentModel.h"
#include "DocumentNumberRules.h"
#include "DocumentRecord.h"

#include <ui/CardWindow.h>
#include <ui/InputTable.h>
#include <ui/NumberedRows.h>

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class UserEdits;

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
    // The form of the widest number (FieldForm), which the number field shows whole; empty where
    // the number is free text.
    QString numberForm;
    int dateLength = 20;
    QString helpTitle;
    QStringList helpParagraphs;
    // Opens the transport dialog over the editor.
    std::function<void(QWidget* editor)> openTransport;
};

// What the quote and the DDT editors look like: their fill, the panel that holds the whole
// document and the command bar in five groups.
const CardLook& DocumentEditorLook(DocumentKind kind);

// The editor of a yearly file of documents (quotes, DDT): issuer, customer, number and date,
// payment, the transport texts in hidden labels, 30 rows on six pages of five, one VAT rate,
// the five totals, notes and one yes/no flag. The window shows a `DocumentModel`: its components
// are bound to the model's fields once, when the window is built (`DocumentBindings`), and the
// calculation, Save's checks, loading, storing and the tools read the document shown through
// that binding and write back only what changed. The year menu gives it its file (`lblFile`, caption).
//
// The issuer block, payment, bank, IBAN and VAT rate are the issuer data of "Numerazione.ini":
// read on every showing, kept by a new document, written back trimmed on closing.
class DocumentEditor : public CardWindow, public DocumentOnScreen
{
public:
    explicit DocumentEditor(DocumentEditorSetup setup, QWidget* parent = nullptr);
    ~DocumentEditor() override;

    const NumberedRows& rows() const { return *m_rows; }
    QLabel* lblFile() const { return m_file; }

    // The document on screen, read through the bound components.
    DocumentModel documentShown() const override;
    // Shows a document: writes only the texts that differ, the computed amounts last.
    // `calculated`: what a calculation gives, whose values filling blank fields are proposed.
    void showDocument(const DocumentModel& document, bool calculated = false);
    // The transport texts, in the order of the kind's transport fields (the transport dialog).
    void showTransport(const QStringList& texts) override;
    QString yearFile() const override;

    // The commands of the document.
    void cmdNuovoClick() override;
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
    // Lays the header out for the screen the window is on: side by side where the card shows
    // whole across, else the number panel over the rest (see Header).
    void arrangeHeader();
    void buildRows();
    // Fonts, heights and widths of the row edits.
    void fitRowEdits();
    void buildTotals();
    CardEditorConfig editorConfig();
    // The components in the order Tab visits them, the header's after its Enter ring.
    QStringList tabChain(const InputTable& input) const;
    void bindDocument();
    void installNumberFields();
    void blankDocument();
    void readIssuerSettings();
    bool writeIssuerSettings();
    QStringList shownIssuer() const;
    std::optional<QString> checkBeforeWrite();
    // Shows the row page of a row component.
    void revealComponent(const QString& name);
    void focusComponent(const QString& name);
    // A bound component by name; any other component only while the window is built.
    QWidget* find(const QString& name) const;

    struct Bound
    {
        QWidget* component;
        const DocumentField* field;
    };

    DocumentEditorSetup m_setup;
    std::unique_ptr<NumberedRows> m_rows;
    QLabel* m_file;
    QLabel* m_start;
    int m_quantity = 0; // the quantity column of the rows
    std::vector<Bound> m_bound; // in record order
    QHash<QString, QWidget*> m_components; // the bound components by name
    QWidget* m_number = nullptr;
    QWidget* m_date = nullptr;
    QWidget* m_customer = nullptr;
    std::vector<QComboBox*> m_provinces;   // issuer's, customer's
    std::vector<QWidget*> m_issuerBlock;    // what "Cancella" empties, the name first
    std::vector<QWidget*> m_issuerSettings; // in the order of IssuerSettings()
    // Which issuer fields the user changed since they were read: only those are written at close,
    // so the file keeps every other key (also when it could not be read at opening).
    UserEdits* m_issuerEdits = nullptr;
    std::vector<QWidget*> m_transport;      // the hidden transport labels
    struct Header;
    std::unique_ptr<Header> m_header;
    QSize m_sideBySide; // the card's panel with the header's panels side by side
};
