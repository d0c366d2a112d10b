#include "MovementModel.h"

#include <common/DateText.h>
#include <common/DecimalText.h>
#include <common/TextHelpers.h>

namespace {

constexpr int StoredNumberLength = 15;

QString orDefault(const QString& text, const QString& fallback)
{
    return TrimText(text).isEmpty() ? fallback : text;
}

QString composedDate(const QString& day, const QString& month, const QString& year)
{
    const int number = MovementMonthNumber(month);
    if (number == 0) return QString();
    return TrimText(day) + QStringLiteral("/%1/").arg(number, 2, 10, QLatin1Char('0')) + TrimText(year);
}

bool isDate(const QString& text)
{
    return !text.isEmpty() && ParseDateText(text).isValid();
}

SummaryInterval refused(SummaryInterval interval, QString message, IntervalBox box, QString focus)
{
    interval.message = std::move(message);
    interval.box = box;
    interval.focus = std::move(focus);
    return interval;
}

const QString ValidDateHint =
    QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida.");

} // namespace

MovementCalculation CalculateMovementTotal(const MovementNumbers& card)
{
    MovementNumbers out{orDefault(card.costoUni, QStringLiteral("0,00")),
                        orDefault(card.quant, QStringLiteral("0")),
                        orDefault(card.costoTot, QStringLiteral("0,00"))};
    const auto cost = Decimal::fromText(out.costoUni);
    if (!cost) return {card, QStringLiteral("txtCostoUni")};
    const auto quantity = Decimal::fromText(out.quant);
    if (!quantity) return {card, QStringLiteral("txtQuant")};
    out.costoTot = NormalizeDecimalValue(*cost * *quantity, 2);
    if (out.costoTot.size() > StoredNumberLength) return {card, QStringLiteral("txtCostoTot"), true};
    return {out, QString()};
}

QString MovementCalculationFaultText(const MovementCalculation& calculation, const QString& unitName)
{
    if (calculation.ok()) return QString();
    if (calculation.tooLong)
        return QStringLiteral(
                   "Attenzione: il totale calcolato supera i 15 caratteri consentiti e non può essere "
                   "salvato.\n\r\n\rVerificare %1 e la quantità.")
            .arg(unitName);
    const QString name = calculation.faultField == u"txtQuant" ? QStringLiteral("la quantità indicata")
                                                               : unitName + QStringLiteral(" indicato");
    return QStringLiteral("Attenzione: %1 non è un numero valido.\n\r\n\rCorreggere il campo prima di "
                          "calcolare il totale o salvare la scheda.")
        .arg(name);
}

QString MovementQuantityText(const QString& text)
{
    return RoundDecimalText(text, QStringLiteral("0"), true);
}

const ListLineRule& MovementListLine()
{
    static const ListLineRule rule = {
        ListPiece::fixed(QStringLiteral("Data: ")),    ListPiece::column({QStringLiteral("Data")}, 10),
        ListPiece::fixed(QStringLiteral("  Cod. ")),   ListPiece::column({QStringLiteral("Codice")}, 18),
        ListPiece::fixed(QStringLiteral("  Quant. ")), ListPiece::column({QStringLiteral("Quant")}, 10),
        ListPiece::fixed(QStringLiteral("  Tipo ")),   ListPiece::column({QStringLiteral("Tipologia")}, 28),
        ListPiece::fixed(QStringLiteral("  ")),        ListPiece::column({QStringLiteral("Descrizione")}, 37),
        ListPiece::fixed(QStringLiteral("  Tot. € ")), ListPiece::last({QStringLiteral("CostoTot")}),
    };
    return rule;
}

const QStringList& MovementMonthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

int MovementMonthNumber(const QString& name)
{
    const QString folded = LowerAscii(TrimText(name));
    const QStringList& names = MovementMonthNames();
    for (int i = 0; i < names.size(); ++i)
        if (LowerAscii(names[i]) == folded) return i + 1;
    return 0;
}

SummaryInterval CheckSummaryInterval(const SummaryIntervalInput& input)
{
    SummaryInterval interval;
    // Only four digits make a year: anything else would name a file that is no year's.
    if (input.anno.size() != 4 || !IsAllDigits(input.anno))
        return refused(interval,
                       QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."),
                       IntervalBox::Warning, QStringLiteral("txtAnno"));
    const std::pair<const QString*, const char*> required[] = {
        {&input.giornoInizio, "il giorno di inizio"},
        {&input.meseInizio, "il mese di inizio"},
        {&input.giornoFine, "il giorno di fine"},
        {&input.meseFine, "il mese di fine"},
    };
    const QString focus[] = {QStringLiteral("txtGiornoInizio"), QStringLiteral("txtMeseInizio"),
                             QStringLiteral("txtGiornoFine"), QStringLiteral("txtMeseFine")};
    for (int i = 0; i < 4; ++i)
        if (TrimText(*required[i].first).isEmpty())
            return refused(
                interval,
                QStringLiteral("Attenzione: indicare %1 intervallo selezionandolo dall'elenco a cascata.")
                    .arg(QString::fromUtf8(required[i].second)),
                IntervalBox::Warning, focus[i]);

    interval.dataInizio = composedDate(input.giornoInizio, input.meseInizio, input.anno);
    if (!isDate(interval.dataInizio))
        return refused(interval,
                       QStringLiteral("Attenzione: la data ") + interval.dataInizio +
                           QStringLiteral(" di inizio intervallo non esiste.") + ValidDateHint,
                       IntervalBox::Plain, focus[0]);
    interval.dataFine = composedDate(input.giornoFine, input.meseFine, input.anno);
    if (!isDate(interval.dataFine))
        return refused(interval,
                       QStringLiteral("Attenzione: la data ") + interval.dataFine +
                           QStringLiteral(" di fine intervallo non esiste.") + ValidDateHint,
                       IntervalBox::Plain, focus[2]);
    if (ParseDateText(interval.dataInizio) > ParseDateText(interval.dataFine))
        return refused(
            interval,
            QStringLiteral("Attenzione: la data di fine intervallo (") + interval.dataFine +
                QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") +
                interval.dataInizio +
                QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
                               "intervallo di tempo valido."),
            IntervalBox::Plain, QString());
    return interval;
}

bool SummaryIncludes(const SummarySelection& selection, const Record& record)
{
    if (!IsBlankCriterion(selection.filter)) {
        const QString code = record.text(QStringLiteral("Codice"));
        if (code.isEmpty() || !ContainsFolded(code, selection.filter)) return false;
    }
    const QDate date = ParseDateText(record.text(QStringLiteral("Data")));
    if (!date.isValid()) throw UnreadableMovement("movement date not readable");
    return selection.start <= date && date <= selection.end;
}

void MovementTotal::add(const Record& record)
{
    const auto value = Decimal::fromText(record.text(QStringLiteral("CostoTot")));
    if (!value) throw UnreadableMovement("movement total not readable");
    m_total += *value;
}

QString MovementTotal::label() const
{
    return QStringLiteral("€ ") + NormalizeDecimalValue(m_total, 4);
}

QString SummaryFilterTitle(const QString& filter)
{
    return IsBlankCriterion(filter) ? QStringLiteral("Tutti gli articoli") : TrimText(filter);
}

QString SummaryIntervalText(const QString& start, const QString& end)
{
    return QStringLiteral("Dal   ") + TrimText(start) + QStringLiteral("   al   ") + TrimText(end);
}

QStringList SummaryPrintLines(const QStringList& lines, const QString& interval, const QString& count,
                              const QString& total)
{
    QStringList memo = lines;
    memo << QStringLiteral("- - - - - - - - - - - - - - - -")
         << QStringLiteral("INTERVALLO SELEZIONATO:").leftJustified(27) + TrimText(interval)
         << QStringLiteral("NUMERO OPERAZIONI:").leftJustified(27) + TrimText(count)
         << QStringLiteral("IMPORTO TOTALE:").leftJustified(27) + TrimText(total);
    return memo;
}
