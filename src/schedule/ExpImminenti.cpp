/*
 * Configures one export window for three selections of deadlines. The period picks the texts and
 * the record test, while the date fixes both the year file that is read and the deadlines taken
 * from it. `viewConfig` joins these with the shared export columns and adds a key column to sort
 * by. All of this is settled before the base constructor runs, so the window classes only choose a
 * period and a date.
 */
#include "ExpImminenti.h"

#include "DeadlineRecord.h"
#include "ExpScadenzario.h"
#include "ScheduleModel.h"

#include <shell/Guida.h>
#include <ui/Platform.h>

namespace {

// The texts that differ from one period to another, as UTF-8 literals decoded in `viewConfig`.
struct PeriodSetup
{
    const char* caption;
    const char* sheet;
    const char* file;
    const char* helpTitle;
};

const PeriodSetup& setupOf(DeadlinePeriod period)
{
    // Indexed by the value of the enum, so the rows must keep the order of `DeadlinePeriod`: `Day`
    // is 1 and takes the second row. A new period without a row would read past the end.
    static const PeriodSetup setups[] = {
        {" Scadenze imminenti", "Scadenze imminenti", "Scadenze_Imminenti.xls",
         "Visualizzazione scadenze o appuntamenti."},
        {" Scadenze del giorno", "Scadenze del giorno", "Scadenze_Giornaliere.xls",
         "Visualizzazione scadenze e appuntamenti."},
        {" Scadenze del mese", "Scadenze del mese", "Scadenze_Mensili.xls",
         "Visualizzazione scadenze e appuntamenti."},
    };
    return setups[static_cast<int>(period)];
}

RecordTest selection(DeadlinePeriod period, const QDate& date)
{
    switch (period) {
    // With a date of 10 March and a notice of 5, the deadline is taken from 5 to 10 March and is
    // out on the 11th.
    case DeadlinePeriod::Imminent:
        // A deadline whose date or notice cannot be read gives no answer: left out and told.
        return [date](const Record& record) { return ImminentOn(record.bytes(), date); };
    case DeadlinePeriod::Day:
        // The date, and the month's name and year below, are compared on the stored bytes: only
        // the deadlines taken are decoded.
        return [test = DeadlinesOfDay(date)](const Record& record) { return test.matches(record); };
    // Leaves the switch for the return below, so that the function ends with a test on every path.
    case DeadlinePeriod::Month:
        break;
    }
    return [test = DeadlinesOfMonth(date)](const Record& record) { return test.matches(record); };
}

QStringList viewHelp()
{
    return {
        QStringLiteral(
            "Per visualizzare l'elenco delle scadenze imminenti è sufficiente fare clic sul pulsante "
            "OK nell'ambiente Scadenzario e appuntamenti. Tale pulsante diventa attivo solo se sono "
            "presenti scadenze imminenti in archivio."),
        QStringLiteral(
            "Si osservi che la lista delle scadenze imminenti tiene conto del numero di giorni di "
            "preavviso indicato dall'utente per ciascuna scadenza. Questo significa che tale lista "
            "potrebbe visualizzare anche scadenze non proprio prossime se l'utente ha deciso di essere "
            "avvisato con notevole anticipo."),
        QStringLiteral(
            "In calce al calendario sono presenti due pulsanti che consentono di richiamare le scadenze "
            "relative al giorno o al mese selezionato."),
        QStringLiteral(
            "Le scadenze in elenco sono ordinate in base alla data e all'ora e la loro disposizione "
            "cronologica avviene indipendentemente dall'ordine con cui l'utente le ha archiviate."),
        QStringLiteral(
            "E' possibile esportare la lista delle scadenze in un foglio di calcolo. A tal fine, basta "
            "fare clic sulla relativa icona e salvare il file che viene generato in tempo reale."),
    };
}

ExportWindowConfig viewConfig(DeadlinePeriod period, const QDate& date)
{
    const PeriodSetup& setup = setupOf(period);
    ExportWindowConfig config;
    config.caption = QString::fromUtf8(setup.caption);
    // The file follows the year of `date`, whatever year is opened in the schedule window.
    config.archiveFileName = CurrentYearSchedulePath(date);
    config.layout = &DeadlineLayout();
    config.sheetName = QString::fromUtf8(setup.sheet);
    config.fileName = QString::fromUtf8(setup.file);
    config.columns = DeadlineExportColumns();
    // The monthly view's grid gives the mobile number less room than the others.
    if (period == DeadlinePeriod::Month)
        for (ExportColumn& column : config.columns)
            if (column.title == u"Tel. cellulare") column.gridWidth = 180;
    ExportColumn key;
    key.title = QStringLiteral("Codice univoco");
    key.width = 150;
    key.value = DeadlineSortKey;
    key.editable = true;
    config.columns.push_back(std::move(key));
    // Taken after the key is appended, so it points at the key however many columns precede it: 19
    // shared columns put it at index 19.
    config.sortColumn = static_cast<int>(config.columns.size()) - 1;
    config.filter = selection(period, date);
    config.helpTitle = QString::fromUtf8(setup.helpTitle);
    config.helpParagraphs = viewHelp();
    config.showHelp = ShowHelp;
    return config;
}

} // namespace

DeadlineViewWindow::DeadlineViewWindow(DeadlinePeriod period, const QDate& date, QWidget* parent)
    : ExportWindow(viewConfig(period, date), parent)
{
}

// Today is read once, at construction; a window left open past midnight keeps its day.
TfrmExpImminenti::TfrmExpImminenti(QWidget* parent)
    : DeadlineViewWindow(DeadlinePeriod::Imminent, platform().today(), parent)
{
}

TfrmExpGiornaliere::TfrmExpGiornaliere(const QDate& calendarDate, QWidget* parent)
    : DeadlineViewWindow(DeadlinePeriod::Day, calendarDate, parent)
{
}

TfrmExpMensili::TfrmExpMensili(const QDate& calendarDate, QWidget* parent)
    : DeadlineViewWindow(DeadlinePeriod::Month, calendarDate, parent)
{
}
