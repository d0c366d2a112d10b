/*
 * Supplies the article picker with what it needs to fill invoice rows: one route per row, naming
 * the three fields to write, plus the captions and the stock rule. ShowInvoiceArticlePicker sets
 * the row's token before the modal picker opens, and the token tells which route applies. The VAT
 * rate is the one value worked out here, through InvoiceRowRate.
 */
#include "ImportaMagazzinoXML.h"

#include <common/Decimal.h>
#include <common/IniFile.h>
#include <common/TextHelpers.h>
#include <common/VatRates.h>
#include <ui/Platform.h>

namespace {

constexpr int InvoiceRows = 50;

const RoutingTable<PickedArticle>& invoiceRoutes()
{
    static const RoutingTable<PickedArticle> table = [] {
        RoutingTable<PickedArticle> routes;
        // Kept in the table and run later, so the configured rates are read when a rate is asked
        // for, not when the table is built. If reading fails, the user is told and the defaults
        // already in `rates` are used.
        const auto rate = [](const Record& article) {
            QStringList rates = DefaultVatRates();
            try {
                rates = ReadVatRates();
            } catch (const IniError&) {
                ShowErrorBox(UnreadableVatRatesText());
            }
            return InvoiceRowRate(article.text(QStringLiteral("PercIva")), rates);
        };
        for (int row = 1; row <= InvoiceRows; ++row) {
            PickTarget target{
                NumberedName(QStringLiteral("linea"), row),
                QStringLiteral("frmFattureXML"),
                {{NumberedName(QStringLiteral("txtDescBene"), row),
                  FieldValue(QStringLiteral("Descrizione"))},
                 {NumberedName(QStringLiteral("txtPrezzoUni"), row), FieldValue(QStringLiteral("Prezzo"))},
                 {NumberedName(QStringLiteral("txtPercIva"), row), rate}}};
            // Copied out first: argument order is unspecified, so naming target.token in the call
            // that moves `target` could read it after the move.
            const QString token = target.token;
            routes.route(token, PickerRoute(std::move(target)));
        }
        return routes;
    }();
    return table;
}

ArticlePickerSetup invoiceSetup()
{
    ArticlePickerSetup setup;
    setup.descriptionLabel = QStringLiteral("Descrizione in fattura:");
    setup.quantityCaption = QStringLiteral("Quantità da scaricare:");
    setup.stock = {StockChange::Lower, true};
    setup.routes = &invoiceRoutes();
    return setup;
}

} // namespace

QString InvoiceRowRate(const QString& articleRate, const QStringList& configuredRates)
{
    const auto value = Decimal::fromText(articleRate);
    // Two empty optionals compare equal, so without this test an unreadable article rate would
    // match an unreadable configured one.
    if (value)
        for (const QString& rate : configuredRates)
            if (Decimal::fromText(rate) == value) return rate;
    return TrimText(articleRate);
}

TfrmImportaMagazzinoXML::TfrmImportaMagazzinoXML(QWidget* parent) : ArticlePicker(invoiceSetup(), parent) {}

void ShowInvoiceArticlePicker(QWidget* caller, int row)
{
    TfrmImportaMagazzinoXML picker(caller);
    picker.setRoutingToken(NumberedName(QStringLiteral("linea"), row));
    picker.showModal();
}
