/*
 * Searches the customer archive and hands the double-clicked record to the window that asked for
 * it. The caller's token is set on the search window before it is shown; at the double-click the
 * routing table looks it up and either loads the whole record into the customer card or copies
 * selected fields into an editor. The editors' routes are generated from one table of targets, so
 * a new editor is added there and not in the routing code.
 */
#include "TrovaClienti.h"

#include "ClientiModel.h"
#include "CustomerRecord.h"

#include <common/AppContext.h>
#include <common/TextHelpers.h>

namespace {

// Field texts (each trimmed) joined by one space; `trimmedWhole` trims the joined text again.
std::function<QString(const Record&)> joined(QStringList fields, bool trimmedWhole)
{
    return [fields = std::move(fields), trimmedWhole](const Record& record) {
        QStringList parts;
        for (const QString& field : fields)
            parts << record.text(field);
        // An empty field still adds its space: with no Ditta, "Rossi" and "Mario" give " Rossi
        // Mario", which the whole trim turns into "Rossi Mario". Without that trim, an empty Nome
        // leaves "Rossi " with the space at the end.
        const QString text = parts.join(u' ');
        return trimmedWhole ? TrimText(text) : text;
    };
}

PickField pick(const char* component, std::function<QString(const Record&)> value)
{
    return {QString::fromLatin1(component), std::move(value)};
}

PickField pick(const char* component, const char* fieldName)
{
    return pick(component, FieldValue(QString::fromLatin1(fieldName)));
}

// The document editors' customer block; only the name differs between quotes and DDT.
std::vector<PickField> documentCustomer(std::function<QString(const Record&)> name)
{
    // Both document editors must therefore use the same component names, from `txtCliente` to
    // `txtIvaCliente`.
    return {
        pick("txtCliente", std::move(name)), pick("txtViaCliente", "IndirizzoRes"),
        pick("txtCapCliente", "CapRes"),     pick("txtCittaCliente", "ComuneRes"),
        pick("txtProvCliente", "ProvRes"),   pick("txtCodFiscCliente", "CodFisc"),
        pick("txtIvaCliente", "PartitaIva"),
    };
}

const QString WholeCardToken = QStringLiteral("clienti");

} // namespace

const std::vector<PickTarget>& CustomerPickTargets()
{
    // A component's name does not always tell what it receives: in the schedule editor
    // `txtNumTessera` gets the town and `txtCarica` the pending questions.
    static const std::vector<PickTarget> targets{
        {QStringLiteral("preventivi"), QStringLiteral("frmPreventivi"),
         documentCustomer(joined({"Cognome", "Nome"}, false))},
        {QStringLiteral("ddt"), QStringLiteral("frmDDT"),
         documentCustomer(joined({"Ditta", "Cognome", "Nome"}, true))},
        {QStringLiteral("scarichi"),
         QStringLiteral("frmScarichi"),
         {pick("txtFornitore", joined({"Ditta", "Cognome", "Nome"}, true)), pick("txtRecapiti", "Recapito")}},
        {QStringLiteral("scadenzario"),
         QStringLiteral("frmScadenzario"),
         {pick("txtPagatore", joined({"Cognome", "Nome"}, false)), pick("txtCodFisc", "CodFisc"),
          pick("txtNumTessera", "ComuneRes"), pick("txtCarica", "Questioni"), pick("txtTelCel", "TelCel"),
          pick("txtRecapito", "Recapito")}},
        {QStringLiteral("fatturexml"),
         QStringLiteral("frmFattureXML"),
         {pick("txtDenominazioneCliente", "Ditta"), pick("txtCognomeCliente", "Cognome"),
          pick("txtNomeCliente", "Nome"), pick("txtIdCodiceCliente", "PartitaIva"),
          pick("txtCodFiscCliente", "CodFisc"), pick("txtCodiceDest", "CodiceDest"),
          pick("txtPecDest", "Pec"), pick("txtIndirizzoCliente", "IndirizzoRes"),
          pick("txtComuneCliente", "ComuneRes"), pick("txtCapCliente", "CapRes"),
          pick("txtProvCliente", "ProvRes")}},
    };
    return targets;
}

const RoutingTable<PickedRecord>& CustomerSearchRoutes()
{
    static const RoutingTable<PickedRecord> routes = [] {
        RoutingTable<PickedRecord> table;
        table.route(WholeCardToken,
                    [](const PickedRecord& picked) { LoadIntoCard(QStringLiteral("frmClienti"), picked); });
        // Each handler keeps a reference to its target, which stays valid because the targets live
        // in a static vector that is never changed.
        for (const PickTarget& target : CustomerPickTargets())
            table.route(target.token,
                        [&target](const PickedRecord& picked) { WritePickTarget(target, picked.record); });
        return table;
    }();
    return routes;
}

static ListWindowConfig searchConfig(TfrmTrovaClienti* window)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Trova clienti in archivio");
    config.archivePath = AppContext::filePath(CustomerFileName);
    config.layout = &CustomerLayout();
    config.line = CustomerLine(QStringLiteral("Note"));
    // "Cognome" yields the edit box name "txtCognome" and the searched field "Cognome", so the two
    // cannot drift apart.
    const auto criterion = [](const char* field, const char* label) {
        const QString name = QString::fromLatin1(field);
        return ListCriterion{QStringLiteral("txt") + name, name, QString::fromUtf8(label)};
    };
    // `Conducente` is the stored name of the field that the user sees as products and services of
    // interest.
    config.criteria = {
        criterion("Cognome", "Cognome cliente:"),
        criterion("Ditta", "Denominazione Ditta:"),
        criterion("PartitaIva", "Partita IVA:"),
        criterion("CodFisc", "Codice fiscale:"),
        criterion("ComuneRes", "Comune di residenza:"),
        criterion("TelCel", "Tel. cellulare:"),
        criterion("Conducente", "Prodotti e servizi di interesse:"),
        criterion("CodiceDest", "Codice Destinatario:"),
        criterion("Questioni", "Questioni in sospeso:"),
        criterion("Note", "Note:"),
    };
    config.printTitle = QStringLiteral("Riepilogo clienti");
    // The token is read at the double-click: the caller writes it after creating the window.
    config.load = [window](int position, const Record& record) {
        CustomerSearchRoutes().deliver(window->routingToken(), {position, record});
    };
    return config;
}

// `this` is passed before the base class is built, so `searchConfig` may only store it; the token
// is read through it later.
TfrmTrovaClienti::TfrmTrovaClienti(QWidget* parent) : ListWindow(searchConfig(this), parent) {}

void ShowCustomerSearch(QWidget* caller, const QString& token)
{
    TfrmTrovaClienti window(caller);
    window.setRoutingToken(token);
    window.showModal();
}
