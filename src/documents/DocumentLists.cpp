/*
 * Builds the search and pending-list windows for quotes and DDTs by filling a `ListWindowConfig`
 * and leaving the behaviour to `ListWindow`. Both kinds of window read the year file that the
 * kind's editor has open, and both load a chosen record back into that editor with its position.
 * The search asks for criteria and checks its routing token before loading; the pending list
 * applies a fixed condition and needs no token.
 */
#include "DocumentLists.h"

#include "DocumentModel.h"
#include "KindWindows.h"

#include <registries/TrovaPick.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

#include <common/TextHelpers.h>

namespace {

ListWindowConfig commonConfig(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    ListWindowConfig config;
    // The path is taken once, while the window is being constructed, so the editor must already
    // have its year file open. Without an editor the path is empty.
    config.archivePath = EditorYearFile(kind);
    config.layout = &setup.layout();
    config.line = DocumentLineRule(kind);
    config.countPrefix = QStringLiteral("Il presente elenco contiene ");
    return config;
}

ListWindowConfig searchConfig(DocumentKind kind, const SatelliteDialog* window)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    ListWindowConfig config = commonConfig(kind);
    config.caption = setup.searchCaption;
    config.criteria = DocumentSearchCriteria(setup.numberLabel);
    config.printTitle = setup.searchTitle;
    // Only the editor's own token loads; any other token closes the window without writing.
    config.load = [window, &setup](int position, const Record& record) {
        if (window->routingToken() == setup.editorToken) LoadIntoCard(setup.editorForm, {position, record});
    };
    return config;
}

ListWindowConfig pendingConfig(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    ListWindowConfig config = commonConfig(kind);
    config.caption = setup.pendingCaption;
    config.condition = [kind](const Record& record) { return IsPendingDocument(kind, record); };
    config.printTitle = setup.pendingTitle;
    config.fileOrder = true;
    config.listTabOrder = setup.pendingTabOrder;
    // Loads without a token check, since `ShowPendingDocuments` sets no token on the window.
    config.load = [&setup](int position, const Record& record) {
        LoadIntoCard(setup.editorForm, {position, record});
    };
    return config;
}

} // namespace

// Each entry gives the edit's name, the record field it searches and its label. The list serves
// both kinds and the invoice import as well, so a field added here must exist in the quote layout
// and in the DDT layout.
std::vector<ListCriterion> DocumentSearchCriteria(const QString& numberLabel)
{
    return {
        {QStringLiteral("txtNumFatt"), QStringLiteral("NumFatt"), numberLabel},
        {QStringLiteral("txtData"), QStringLiteral("Data"), QStringLiteral("Data emissione (gg/mm/aaaa):")},
        {QStringLiteral("txtCliente"), QStringLiteral("Cliente"), QStringLiteral("Cliente:")},
        {QStringLiteral("txtViaCliente"), QStringLiteral("ViaCliente"),
         QStringLiteral("Via e numero civico:")},
        {QStringLiteral("txtCittaCliente"), QStringLiteral("CittaCliente"), QStringLiteral("Città:")},
        {QStringLiteral("txtPagamento"), QStringLiteral("Pagamento"), QStringLiteral("Pagamento:")},
        {QStringLiteral("txtIvaCliente"), QStringLiteral("IvaCliente"), QStringLiteral("Partita IVA:")},
        {QStringLiteral("txtCodFiscCliente"), QStringLiteral("CodFiscCliente"),
         QStringLiteral("Codice fiscale:")},
        {QStringLiteral("txtRiferimenti"), QStringLiteral("Riferimenti"), QStringLiteral("Riferimenti:")},
        {QStringLiteral("txtNote"), QStringLiteral("Note"), QStringLiteral("Note:")},
    };
}

QString EditorYearFile(DocumentKind kind)
{
    // A `dynamic_cast` of a null pointer yields null, so an editor that is not open and a form
    // that is no `DocumentOnScreen` both end in the empty path.
    const auto* editor = dynamic_cast<const DocumentOnScreen*>(Forms::find(KindSetup(kind).editorForm));
    return editor ? editor->yearFile() : QString();
}

DocumentSearchWindow::DocumentSearchWindow(DocumentKind kind, QWidget* parent)
    : ListWindow(searchConfig(kind, this), parent)
{
}

DocumentPendingWindow::DocumentPendingWindow(DocumentKind kind, QWidget* parent)
    : ListWindow(pendingConfig(kind), parent)
{
    // The pending lists show no count.
    lblTrovate()->hide();
}

TfrmTrovaPreventivi::TfrmTrovaPreventivi(QWidget* parent) : DocumentSearchWindow(DocumentKind::Quote, parent)
{
    setObjectName(QStringLiteral("frmTrovaPreventivi"));
}

TfrmTrovaDDT::TfrmTrovaDDT(QWidget* parent) : DocumentSearchWindow(DocumentKind::Ddt, parent)
{
    setObjectName(QStringLiteral("frmTrovaDDT"));
}

TfrmSospesi::TfrmSospesi(QWidget* parent) : DocumentPendingWindow(DocumentKind::Quote, parent)
{
    setObjectName(QStringLiteral("frmSospesi"));
}

TfrmSospesiDDT::TfrmSospesiDDT(QWidget* parent) : DocumentPendingWindow(DocumentKind::Ddt, parent)
{
    setObjectName(QStringLiteral("frmSospesiDDT"));
}

void ShowDocumentSearch(QWidget* caller, DocumentKind kind)
{
    auto search = CreateForKind<DocumentSearchWindow, TfrmTrovaPreventivi, TfrmTrovaDDT>(kind, caller);
    // Must come before `showModal`: with another token a double-click would close the window and
    // leave the editor unchanged.
    search->setRoutingToken(KindSetup(kind).editorToken);
    search->showModal();
}

void ShowPendingDocuments(QWidget* caller, DocumentKind kind)
{
    // What `CreateForKind` returns is a temporary that lasts to the end of this statement, so it
    // is still there while the modal window runs.
    CreateForKind<DocumentPendingWindow, TfrmSospesi, TfrmSospesiDDT>(kind, caller)->showModal();
}
