#pragma once

#include "FattureXMLModel.h"
#include "XmlSaveDialog.h"

#include <ui/CardEditor.h>
#include <ui/ComponentIndex.h>
#include <ui/NumberedRows.h>
#include <ui/WindowLook.h>

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class ClickableLabel;
class QAbstractButton;
class InvoiceModel;
struct CheckFailure;
struct CheckedInvoice;
struct VatSummary;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class UserEdits;

// The invoice editor: one electronic invoice at a time over "Archivio_Fatture.sdi", with a
// toolbar, the invoice header, six sections chosen by tabs (seller, buyer, rows, VAT summary,
// XML creation, other data) and a status strip. New, Save and browsing are the shared card
// editor's, configured by the invoice's binding table; the window adds what an invoice needs
// around them (seller settings, numbering, sections and row pages, the check-box pairs).
class TfrmFattureXML : public QWidget
{
public:
    explicit TfrmFattureXML(QWidget* parent = nullptr);
    ~TfrmFattureXML() override;

    static constexpr int RowCount = 50;
    static constexpr int RowsPerPage = 10;
    static constexpr int SectionCount = 6;

    // Life cycle.
    void FormShow();
    void FormClose();

    // Toolbar.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdDaSaldareClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdFileClick();
    void cmdNumerazioneClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    // Sections and rows.
    void btnSezioneBluClick(int section);
    void btnAvantiClick();
    void btnIndietroClick();
    void btnFocusClick();
    // The row amounts and the invoice totals; false, after the warning on the field, when a
    // number cannot be read. Save and Print run it first.
    bool btnCalcolaTotFatturaClick();
    void btnRiepilogoClick();

    // The data check and the file it opens the way to.
    void btnControlloDatiClick();
    void btnCreaXMLClick();

    // Launchers.
    void btnLogoClick();
    void btnIdCodiceDittaClick();
    void btnIdCodiceClienteClick();
    void btnCodFiscDittaClick();
    void btnCodFiscClienteClick();
    void btnIbanClick();
    void hlpCodiceDestClick();
    void btnVisualizzaXMLClick();
    void cmdImportaPrevClick();

    // Steps other windows and handlers run.
    void ShowSection(int section);
    // The row page; the paging buttons also move the focus to its first quantity.
    void ShowRowPage(int page, bool focusFirstRow = true);
    // A failed check: the warning, then its section and row page, then the focus on its field.
    void ShowCheckFailure(const CheckFailure& failure);
    // The same for the data check, which also closes the way to the file.
    void FailDataCheck(const CheckFailure& failure);
    void ClearVatSummary();
    void LoadVatRateChoices();
    void ClearInvoiceForm();
    // Loads exactly invoice `position` (1-based); false, and the editor untouched, when it
    // cannot be read.
    bool LoadInvoice(int position);
    // The same for invoice `position` already read (a list's pick): shown without reading again.
    void ShowInvoice(int position, const Record& record);

    // The section shown (1..6) and the row page shown (1..5).
    int currentSection() const;
    int currentRowPage() const { return m_rows->currentPage(); }

    CardEditor& editor() const { return *m_editor; }
    const NumberedRows& rows() const { return *m_rows; }
    QTimer* Timer1() const { return m_timer; }
    // A component of the editor by name, for names that come from tables and checks; a name
    // that does not exist is a programming error.
    template <class W = QWidget> W* component(const QString& name) const
    {
        W* found = FindComponent<W>(this, name);
        if (!found) throw std::logic_error("frmFattureXML has no component " + name.toStdString());
        return found;
    }
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value) const;
    // The invoice on screen, read through the model's bindings (the print shows it as it is).
    InvoiceModel invoiceShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar(QGridLayout* root);
    void buildHeader(QGridLayout* root);
    void buildTabs(QGridLayout* root);
    void buildStatusStrip(QGridLayout* root);
    QWidget* buildSeller();
    QWidget* buildBuyer();
    QWidget* buildRows();
    QWidget* buildSummary();
    QWidget* buildXmlCreation();
    QWidget* buildOtherData();
    void setupEditor();
    void resolveBindings();

    // Shows the seller and the rates; when the settings file cannot be read the user is told.
    void readSettings();
    void writeSettings();
    QStringList shownSeller() const;
    void afterBlank();
    void afterLoad(const Record& record);
    std::optional<QString> beforeSave();
    void completeRecord(Record& record) const;
    InvoiceModel choicesShown() const;
    void showChoices(const InvoiceModel& model) const;
    void presetTransmission();
    // Section 05 "CREAZIONE XML" is shown.
    bool transmissionShown() const;
    // Reads the stored invoices' numbers and the names given to written files again; false, the
    // user told, when the archive cannot be read. Names that cannot be read at all are told, and no
    // send number is proposed without them; names found lost are told once, and the work goes on.
    bool readArchivedNumbers();
    // The record the invoice shown was loaded from or saved into; 0 for a new invoice.
    int positionShown() const;
    // The position the names of written files know the invoice shown by: its record, or NotStored.
    int namesPosition() const;
    // "Crea file XML" writes only the invoice as stored: true when the archive holds the invoice
    // shown as the data check passed it, after the user's yes to saving it first; false, the
    // user told, when it does not.
    bool storedAsChecked();
    // Writes the checked invoice's file at `path`, in one hold of the archive: the record compared
    // with the one shown, the name checked free against the archive and the names as they are
    // then, the name remembered, then the file. False, the user told, when nothing was written.
    bool writeStoredInvoiceXml(const QString& path, const QByteArray& bytes);
    // While the send number is the program's own, the checked invoice's follows the archive and the
    // names last read, shown and still open to its file: the invoice written is the one checked but
    // for that name. True when the name changed.
    bool followCheckedSendNumber();
    // A send number refused because another file has it: a name the program proposed gives way to
    // the next free one, and the user is told that "Crea file XML" writes the file under it; one the
    // user typed is refused as the data check refuses it.
    void showSendNumberTaken(const CheckFailure& taken);
    // The files of the folder a file goes to (and `chosen`, the file the dialog met) that bear
    // other invoices: their names count as given, remembered where they can be, else for the run.
    // True, the user told and the next free name proposed, when the checked invoice's is among
    // them: nothing is to be written under it.
    bool nameGivenInFolder(const QString& folder, const QByteArray& bytes,
                           const std::optional<SentFile>& chosen = std::nullopt);
    // What the names last read say of a file that bears a send number: the invoice shown's own
    // file, the file of the invoice it holds, or neither.
    RememberedFileOf rememberedFiles() const;
    // `known` with the names found on other invoices' files in this run.
    KnownSendNumbers withFound(KnownSendNumbers known) const;
    // The send number of the number and date shown, against the archive's numbers last read.
    QString sendNumberProposal() const;
    void proposeSendNumber();
    // A change of the number or the date: a proposed send number follows it.
    void followSendNumber();
    void revealField(const QString& component);
    void browse(void (CardEditor::*command)());

    // Input (FattureXMLInput.cpp).
    InputTable inputTable();
    static std::vector<ControlHint> launcherHints();
    void setupInput();
    void watchInvoiceChanges();

public:
    // The window a launcher picture opens ("impTipoDocumento" ...), as a click or a key in its
    // field does.
    void openLauncher(const QString& button);
    // Row `row`: its amounts and the invoice total no longer hold (a key in a number field).
    void rowAmountsStale(int row);
    // Row `row`'s rate changed or took the focus: its gross amount and the total no longer hold,
    // and a rate empties the exemption nature.
    void txtPercIvaChange(int row);

private:
    // The totals, the summary and the data check (FattureXMLCheck.cpp).
    void showInvoice(const InvoiceModel& model);
    QStringList configuredRates() const;
    static bool sameInvoice(const InvoiceModel& a, const InvoiceModel& b);
    std::optional<InvoiceModel> prepareSummary();
    void showVatSummary(const VatSummary& summary, bool withTotals);
    void closeXmlGate();

    std::unique_ptr<CardEditor> m_editor;
    std::unique_ptr<NumberedRows> m_rows;
    std::array<QFrame*, SectionCount> m_sections{};
    std::array<ClickableLabel*, SectionCount> m_blueTabs{};
    std::array<QLabel*, SectionCount> m_redTabs{};
    QLabel* m_info = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_scroll = nullptr;
    QPushButton* m_pageBack = nullptr;
    QPushButton* m_pageNext = nullptr;
    QPushButton* m_focus = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_blink = nullptr;
    // The bound components, resolved once when the window is built: the texts in the order of
    // InvoiceTextBindings(), the boxes in the order of InvoiceChoiceBindings().
    std::vector<QWidget*> m_textBound;
    std::vector<QAbstractButton*> m_choiceBound;
    QAbstractButton* m_sellerByName = nullptr;
    // Which seller fields the user changed since they were read: only those are written at close,
    // so the file keeps every other key (also when it could not be read at opening).
    UserEdits* m_sellerEdits = nullptr;
    QLabel* m_total = nullptr;
    QWidget* m_createXml = nullptr;
    // The numbers and years of the stored invoices, read when section 05 was entered and again
    // by the data check and "Crea file XML".
    std::vector<ArchivedInvoiceNumber> m_archivedNumbers;
    KnownSendNumbers m_knownNames;
    // The remembered names could not be read when they were last asked for: no send number is
    // proposed without them.
    bool m_namesUnread = false;
    // The names found on other invoices' files in this run, kept here too where the names file
    // could not take them.
    WrittenSendNumbers m_foundNames;
    // The row columns the handlers write while the user types.
    struct RowColumns
    {
        int quant = 0;
        int taxable = 0;
        int rate = 0;
        int nature = 0;
        int gross = 0;
    } m_columns;
    // The invoice the last data check passed, which "Crea file XML" writes.
    std::shared_ptr<const CheckedInvoice> m_checked;
    // Where the last XML file was saved in this run; the save dialog opens there.
    QString m_xmlFolder;
};

TfrmFattureXML* frmFattureXML();

// What the invoice editor's design states about its look: the work area `shpSfondo` of fixed
// size in the middle of the maximised window.
WindowLook InvoiceEditorLook();
