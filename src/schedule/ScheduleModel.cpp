/*
 * Decides, without widgets, whether a deadline card may be saved, which stored deadlines raise the
 * alarm or belong to a flag or period list, how they sort and what the printed card says. Saving
 * goes from trimmed card texts through an ordered rule table to a composed time and date, stopping
 * at the first refusal. The lists are field tests over the one DeadlineLayout(), while the alarm
 * counts through a record scan. Nothing is kept between calls except constants, flag tests and
 * field indexes, each built once.
 */
#include "ScheduleModel.h"

#include <common/DateText.h>
#include <common/ListLines.h>
#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <common/RecordScan.h>
#include <common/TextHelpers.h>

namespace {

// Both ends are included and each number is padded to two digits, so 7 gives "07".
// CheckDeadlineForSave refuses an hour or minutes of one character, so an unpadded item could not
// be saved.
QStringList numbered(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

// `check` comes by value and goes back with what was composed so far: a refusal over the month
// still carries `ora`, with `data` empty. The message must not be empty, since ok() takes an empty
// one as acceptance.
DeadlineSaveCheck refused(DeadlineSaveCheck check, QString message, DeadlineBox box, QString focus)
{
    check.message = std::move(message);
    check.box = box;
    check.focus = std::move(focus);
    return check;
}

const QString Required = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
const QString ValidDate =
    QStringLiteral("\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");

} // namespace

DeadlineSaveCheck CheckDeadlineForSave(const DeadlineCardTexts& card)
{
    // Lengths are judged after trimming, so a day typed as "5 " counts one character and is
    // refused.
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
    // The order decides the message, as only the first failing row is reported. An empty text
    // fails the length test too, so its own row has to come earlier. Hour "9" with no minutes is
    // told about the minutes, because both emptiness rows precede both length rows.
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
    // 0 stands for a name that is no month; stopping on it keeps "/00/" out of the composed date.
    const int month = MonthNumber(mese);
    if (month == 0)
        return refused(check,
                       QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.") + ValidDate,
                       DeadlineBox::Warning, QStringLiteral("txtMese"));
    // Day "05", month 3 and year "2024" give "05/03/2024". The year has no row in the table, so
    // the date test below is the only check it meets.
    check.data = giorno + QStringLiteral("/%1/").arg(month, 2, 10, QLatin1Char('0')) + TrimText(card.anno);
    if (!IsDateText(check.data) || ParseDateText(check.data).year() < 1)
        return refused(check,
                       QStringLiteral("Attenzione: la data ") + check.data + QStringLiteral(" non esiste.") +
                           ValidDate,
                       DeadlineBox::Plain, QStringLiteral("txtGiorno"));
    return check;
}

QStringList HourItems()
{
    return numbered(0, 23);
}
QStringList MinuteItems()
{
    return numbered(0, 59);
}

AlarmCount CountImminentDeadlines(const QString& path, const QDate& today)
{
    // One read of the file, as every list and view reads it: each record tested where its run
    // holds it, an unreadable one counted and passed over.
    AlarmCount count;
    // The first callback picks the imminent records, the second runs for those picked and only
    // counts them. `today` is passed in, so one scan judges its records against the same day even
    // if midnight passes.
    const ScanCount scan = ScanRecords(
        RecordFile(path, DeadlineRecordSize), DeadlineLayout(),
        [&today](const Record& deadline) { return ImminentOn(deadline.bytes(), today); },
        [&count](int, const Record&) { ++count.imminent; });
    count.skipped = scan.unreadable;
    return count;
}

// The singular is for exactly 1; 0 would take the plural wording, so a caller has to test for it
// first.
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

const FieldsEqual& AwaitsConfirmation()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the two payment tests below work alike.
    static const FieldsEqual test =
        FieldsEqual(DeadlineLayout()).text(QStringLiteral("DaConfermare"), FlagYes);
    return test;
}

// Looks at `Effettuata` alone, so a deadline still awaiting confirmation can be in this list too.
const FieldsEqual& PaymentToMake()
{
    static const FieldsEqual test = FieldsEqual(DeadlineLayout()).text(QStringLiteral("Effettuata"), FlagNo);
    return test;
}

const FieldsEqual& PaymentMade()
{
    static const FieldsEqual test = FieldsEqual(DeadlineLayout()).text(QStringLiteral("Effettuata"), FlagYes);
    return test;
}

// Sorted as text, the key follows time only while its parts are two digits wide: 5 March at 09:30
// gives "03050930", ahead of "03051000". The year is left out, so the order holds within one year.
QString DeadlineSortKey(const Record& deadline)
{
    // The fields found once: a view orders thousands of deadlines by it.
    struct Fields
    {
        int data, giorno, ore, minuti;
    };
    static const Fields fields = [] {
        const RecordLayout& layout = DeadlineLayout();
        return Fields{layout.indexOf(QStringLiteral("Data")), layout.indexOf(QStringLiteral("Giorno")),
                      layout.indexOf(QStringLiteral("OreApp")), layout.indexOf(QStringLiteral("MinutiApp"))};
    }();
    // The stored indexes fit only records of that very layout object, hence the comparison by
    // address; other records are read by field name.
    const bool own = &deadline.layout() == &DeadlineLayout();
    const auto text = [&deadline, own](int field, const char* name) {
        return TrimText(own ? deadline.text(field) : deadline.text(QString::fromLatin1(name)));
    };
    return MidText(text(fields.data, "Data"), 4, 2) + text(fields.giorno, "Giorno") + text(fields.ore, "OreApp") +
           text(fields.minuti, "MinutiApp");
}

// Returned by value, since the test depends on `day` and cannot be a shared static like the flag
// tests.
FieldsEqual DeadlinesOfDay(const QDate& day)
{
    return FieldsEqual(DeadlineLayout()).text(QStringLiteral("Data"), DateToText(day));
}

FieldsEqual DeadlinesOfMonth(const QDate& day)
{
    // Both fields must match. The year is compared as text, so it is padded to four digits: 987
    // looks for "0987".
    return FieldsEqual(DeadlineLayout())
        .folded(QStringLiteral("Mese"), MonthName(day.month()))
        .text(QStringLiteral("Anno"), QStringLiteral("%1").arg(day.year(), 4, 10, QLatin1Char('0')));
}

std::vector<std::pair<QString, QString>> DeadlinePrintRows(const std::function<QString(const QString&)>& text,
                                                           bool daConfermare, bool effettuata)
{
    const auto t = [&text](const char* component) { return TrimText(text(QString::fromLatin1(component))); };
    const auto yesNo = [](bool ticked) { return ticked ? FlagYes : FlagNo; };
    const auto row = [](const char* title, QString value) {
        return std::pair<QString, QString>{QString::fromUtf8(title), std::move(value)};
    };
    // Values are taken unchecked, so a card with no time prints just ":". Twenty rows are listed
    // and the padding below adds four; a new row would replace a blank one.
    std::vector<std::pair<QString, QString>> rows{
        row("Data scadenza:", t("txtGiorno") + u' ' + t("txtMese") + u' ' + t("lblAnno")),
        row("Ora appuntamento:", t("txtOreApp") + u':' + t("txtMinutiApp")),
        row("Giorni preavviso:", t("txtAvviso")),
        row("Cognome e nome contatto:", t("txtPagatore")),
        row("Codice fiscale:", t("txtCodFisc")),
        row("Comune di residenza:", t("txtNumTessera")),
        row("Questioni in sospeso:", t("txtCarica")),
        row("Tel. cellulare:", t("txtTelCel")),
        row("Tel. preferenziale:", t("txtRecapito")),
        row("Operatore telefonico:", t("txtAnticipi")),
        row("Luogo appuntamento:", t("txtComplessivo")),
        row("Durata prevista:", t("txtRateazione")),
        row("Agente incaricato:", t("txtBeneficiario")),
        row("Causale scadenza:", t("txtDettagli")),
        row("Modalità di pagamento:", t("txtOfficina")),
        row("Importo in euro:", t("txtCosto")),
        row("Estremi ricevuta:", t("txtContatto")),
        row("Note:", t("txtNote")),
        row("Appuntamento da confermare:", yesNo(daConfermare)),
        row("Pagamento effettuato:", yesNo(effettuata)),
    };
    // The last four rows print as empty bars.
    while (rows.size() < 24)
        rows.push_back(row(" ", QStringLiteral(" ")));
    return rows;
}
