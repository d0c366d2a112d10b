/*
 * Connects the warehouse article picker to the rows of the quote and DDT editors. A token made
 * from the kind's prefix and the row number is the link: DocumentRowRoutes registers one route for
 * each row, and ShowDocumentArticlePicker sets the token of the calling row before showing the
 * dialog.
 */
#include "ImportaMagazzinoDoc.h"

#include <ui/ProposedValue.h>

#include <common/TextHelpers.h>

#include <QLineEdit>

namespace {

ArticlePickerSetup documentSetup()
{
    ArticlePickerSetup setup;
    setup.quantityCaption = QStringLiteral("Quantità da scaricare:");
    setup.stock = {StockChange::Lower, true};
    // Only the address is stored, which is valid because the table is a function static.
    setup.routes = &DocumentRowRoutes();
    return setup;
}

} // namespace

const RoutingTable<PickedArticle>& DocumentRowRoutes()
{
    // Filled once, on first use, with two kinds times 30 rows, so 60 routes.
    static const RoutingTable<PickedArticle> table = [] {
        RoutingTable<PickedArticle> routes;
        for (DocumentKind kind : {DocumentKind::Quote, DocumentKind::Ddt}) {
            const DocumentKindSetup& setup = KindSetup(kind);
            for (int row = 1; row <= DocumentRowCount; ++row) {
                PickTarget target{
                    NumberedName(setup.articleTokenPrefix, row),
                    setup.editorForm,
                    {{RowComponent(RowFamily::Codice, row), FieldValue(QStringLiteral("Codice"))},
                     {RowComponent(RowFamily::Desc, row), FieldValue(QStringLiteral("Descrizione"))},
                     {RowComponent(RowFamily::Prezzo, row), FieldValue(QStringLiteral("Prezzo"))}}};
                // Copied out first, because `target` is moved from in the next statement.
                const QString token = target.token;
                routes.route(token, PickerRoute(std::move(target)));
            }
        }
        return routes;
    }();
    return table;
}

TfrmImportaMagazzinoDoc::TfrmImportaMagazzinoDoc(QWidget* parent) : ArticlePicker(documentSetup(), parent)
{
    setObjectName(QStringLiteral("frmImportaMagazzinoDoc"));
}

void ShowDocumentArticlePicker(QWidget* caller, DocumentKind kind, int row, const QString& quantity)
{
    TfrmImportaMagazzinoDoc picker(caller);
    // The row must lie in 1..DocumentRowCount, or the token has no route.
    picker.setRoutingToken(NumberedName(KindSetup(kind).articleTokenPrefix, row));
    const QString typed = TrimText(quantity);
    // The row's quantity comes as the picker's proposal: a quantity typed at once replaces it.
    if (!typed.isEmpty()) ProposeValue(picker.txtQuant(), typed);
    picker.showModal();
}
