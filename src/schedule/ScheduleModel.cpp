#include "ScheduleModel.h"

#include <common/DateText.h>
#include <common/ListLines.h>
#include <common/TextHelpers.h>

namespace {

QStringList numbered(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

DeadlineSaveCheck refused(DeadlineSaveCheck check, QString message, DeadlineBox box, QString focus)
{
    check.message = std::move(message);
    check.box = box;
    check.focus = std::move(focus);
    return check;
}

int monthNumber(const QString& name)
{
    const QString folded = LowerAscii(name);
    const QStringList& months = MonthItems();
    for (int i = 0; i < months.size(); ++i)
        if (LowerAscii(months[i]) == folded) return i + 1;
    return 0;
}

const QString Required = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
const QString ValidDate =
    QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");

} // namespace

DeadlineSaveCheck CheckDeadlineForSave(const DeadlineCardTexts& card)
{
    const QString giorno = TrimText(card.giorno);
    const QString mese = TrimText(card.mese);
    const QString ore = TrimText(card.oreApp);
    const QString minuti = TrimText(card.minutiApp);
    struct Rule
    {
        bool fails;
        const char* what;
        const char* focus;
    };
    const Rule rules[] = {
        {giorno.isEmpty(), "il giorno della scadenza.", "txtGiorno"},
        {giorno.size() < 2, "il giorno della scadenza usando due cifre.", "txtGiorno"},
        {mese.isEmpty(), "il mese della scadenza.", "txtMese"},
        {ore.isEmpty(), "l'ora dell'appuntamento.", "txtOreApp"},
        {minuti.isEmpty(), "i minuti dell'ora dell'appuntamento.", "txtMinutiApp"},
        {ore.size() < 2, "l'ora dell'appuntamento usando due cifre.", "txtOreApp"},
        {minuti.size() < 2, "i minuti dell'ora dell'appuntamento usando due cifre.", "txtMinutiApp"},
        {TrimText(card.avviso).isEmpty(), "i giorni di preavviso.", "txtAvviso"},
        {TrimText(card.pagatore).isEmpty(), "il nome del contatto.", "txtPagatore"},
        {TrimText(card.dettagli).isEmpty(), "la causale della scadenza.", "txtDettagli"},
    };
    DeadlineSaveCheck check;
    for (const Rule& rule : rules)
        if (rule.fails)
            return refused(check, Required + QString::fromUtf8(rule.what), DeadlineBox::Warning,
                           QString::fromUtf8(rule.focus));

    check.ora = ore + u':' + minuti;
    const int month = monthNumber(mese);
    if (month == 0)
        return refused(check,
                       QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.") + ValidDate,
                       DeadlineBox::Warning, QStringLiteral("txtMese"));
    check.data = giorno + QStringLiteral("/%1/").arg(month, 2, 10, QLatin1Char('0')) + TrimText(card.anno);
    if (!IsDateText(check.data) || ParseDateText(check.data).year() < 1)
        return refused(check,
                       QStringLiteral("Attenzione: la data ") + check.data + QStringLiteral(" non esiste.") +
                           ValidDate,
                       DeadlineBox::Plain, QStringLiteral("txtGiorno"));
    return check;
}

QStringList DayItems()
{
    return numbered(1, 31);
}
QStringList HourItems()
{
    return numbered(0, 23);
}
QStringList MinuteItems()
{
    return numbered(0, 59);
}

const QStringList& MonthItems()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

AlarmCount CountImminentDeadlines(const QString& path, const QDate& today)
{
    const RecordFile file(path, DeadlineRecordSize);
    AlarmCount count;
    const int records = file.count();
    for (int position = 1; position <= records; ++position) {
        try {
            if (IsImminentDeadline(Record(DeadlineLayout(), file.read(position)), today)) ++count.imminent;
        } catch (const UnreadableDeadline&) {
            ++count.skipped;
        }
    }
    return count;
}

QString SkippedDeadlinesText(int skipped)
{
    if (skipped == 1)
        return QStringLiteral(
            "Attenzione: 1 scheda dell'archivio non è leggibile ed è stata esclusa dal controllo "
            "delle scadenze imminenti.");
    return QStringLiteral(
               "Attenzione: %1 schede dell'archivio non sono leggibili e sono state escluse dal controllo "
               "delle scadenze imminenti.")
        .arg(skipped);
}
