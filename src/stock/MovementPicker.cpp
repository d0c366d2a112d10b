#include "MovementPicker.h"

#include "MovementKinds.h"

#include <ui/ProposedValue.h>
#include <ui/WindowLook.h>

#include <common/TextHelpers.h>

#include <QLineEdit>

namespace {

// The strips under the loaded article's details: light steel blue.
constexpr QRgb MovementPickerStrip = 0xFFB0C4DE;

PickTarget cardTarget(const MovementKindTable& kind)
{
    std::vector<PickField> fields;
    if (kind.takesSupplier)
        fields = {{QStringLiteral("txtFornitore"), FieldValue(QStringLiteral("Fornitore"))},
                  {QStringLiteral("txtRecapiti"), FieldValue(QStringLiteral("Recapiti"))}};
    fields.push_back({QStringLiteral("txtCodice"), FieldValue(QStringLiteral("Codice"))});
    fields.push_back({QStringLiteral("txtTipologia"), FieldValue(QStringLiteral("Tipologia"))});
    fields.push_back({QStringLiteral("txtMarca"), [](const Record& article) {
                          return article.text(QStringLiteral("Marca")) + u' ' +
                                 article.text(QStringLiteral("Modello"));
                      }});
    fields.push_back({QStringLiteral("txtDescrizione"), FieldValue(QStringLiteral("Descrizione"))});
    fields.push_back({QStringLiteral("txtCostoUni"), FieldValue(kind.articleUnitField)});
    return {kind.token, kind.editorForm, std::move(fields)};
}

ArticlePickerSetup movementSetup(MovementKind kind)
{
    const MovementKindTable& table = MovementKindOf(kind);
    ArticlePickerSetup setup;
    setup.quantityCaption = table.pickerQuantityCaption;
    setup.emptyQuantityIsZero = true;
    setup.stock = {table.raisesStock ? StockChange::Raise : StockChange::Lower, false};
    setup.routes = &MovementPickerRoutes();
    // Eight criteria two to a row, then the location and the notes across the whole width; the
    // line above the list white on its frame; each loaded detail on a light grey-blue strip.
    setup.look = {.pairedCriteria = 8,
                  .whiteHintOnFrame = true,
                  .detailStrip = MovementPickerStrip,
                  .quantityFont = VerdanaFont(12, true)};
    // From the find text straight to the quantity and the imports; the list comes last.
    setup.listTabOrder = {QStringLiteral("txtTrova"),         QStringLiteral("txtQuant"),
                          QStringLiteral("btnAggiorna"),      QStringLiteral("btnNonAggiornare"),
                          QStringLiteral("btnStampa"),        QStringLiteral("btnChiudi"),
                          QStringLiteral("btnTrova"),         QStringLiteral("lstRecords")};
    return setup;
}

} // namespace

const RoutingTable<PickedArticle>& MovementPickerRoutes()
{
    static const RoutingTable<PickedArticle> routes = [] {
        RoutingTable<PickedArticle> table;
        for (MovementKind kind : {MovementKind::Load, MovementKind::Unload}) {
            PickTarget target = cardTarget(MovementKindOf(kind));
            const QString token = target.token;
            table.route(token, PickerRoute(std::move(target), QStringLiteral("txtQuant")));
        }
        return table;
    }();
    return routes;
}

MovementPicker::MovementPicker(MovementKind kind, QWidget* parent)
    : ArticlePicker(movementSetup(kind), parent)
{
}

void ShowMovementPicker(QWidget* caller, MovementKind kind, const QString& quantity)
{
    MovementPicker picker(kind, caller);
    picker.setRoutingToken(MovementKindOf(kind).token);
    // The card's quantity comes as the picker's proposal: a quantity typed at once replaces it.
    if (!TrimText(quantity).isEmpty()) ProposeValue(picker.txtQuant(), TrimText(quantity));
    picker.showModal();
}
