// Times the commands of the quote editor on a quote with all 30 rows filled, in a yearly file of
// 200 such quotes: the calculation, Save's checks and Save (which calculates first), loading a
// record as the arrows and the search do, switching the row page, and building the printed page.
//
//     quote_editor_bench [runs] [quotes]     (default: 50 200)
//
// Each figure is the median and the worst of the runs, in milliseconds. Message boxes are
// answered silently, so only the program's own work is timed.

#include "BenchSupport.h"

#include <common/AppContext.h>
#include <documents/DocumentReport.h>
#include <documents/Preventivi.h>
#include <documents/QuoteRecord.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/Platform.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Boxes answered at once, today fixed: nothing waits for a user.
class SilentPlatform : public Platform
{
public:
    void showBox(Box, const QString&) override {}
    // Yes whatever default the caller proposes, so a command that asks before going on does go on.
    bool askYesNo(const QString&, DefaultAnswer) override { return true; }
    std::optional<int> askChoice(const QString&, const QStringList&) override { return std::nullopt; }
    // The dialog is never run: its caller gets the same result as if the user had cancelled it.
    int execModal(QDialog&) override { return QDialog::Rejected; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&,
                         const std::function<QString(const QString&)>&) override
    {
        return {};
    }
    bool printDialog(QPrinter&, int, QWidget*) override { return false; }
    void printPreview(QPrinter&, QWidget*, const std::function<void(QPrinter*)>&) override {}
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool openExternal(const QUrl&) override { return true; }
    void playSound(const QString&) override {}
    void stopSound() override {}
    // The same day that fillQuote types into txtData, and in the year of the archive opened by
    // main.
    QDateTime clock() override { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); }
    // Runs the callback inside the call itself, without waiting for the event loop to show the
    // window.
    void afterShown(QWidget&, std::function<void()> run) override { run(); }
};

// Both figures are in milliseconds, already converted from the seconds of TimeRuns.
struct Timing
{
    double median;
    double worst;
};

Timing measure(const std::function<void()>& command, int runs)
{
    // The next line relies on these being in ascending order: the middle element is taken as the
    // median and the last as the worst. With 50 runs the median is element 25, the upper of the
    // two middle ones.
    const std::vector<double> seconds = TimeRuns(command, runs, [] { QApplication::processEvents(); });
    return {seconds[seconds.size() / 2] * 1e3, seconds.back() * 1e3};
}

void printRow(const char* what, const Timing& timing)
{
    std::printf("  %-40s median %7.3f ms   worst %7.3f ms\n", what, timing.median, timing.worst);
}

// Finds the field by object name anywhere below the editor, so `name` must be that of an existing
// widget.
void set(QWidget& editor, const QString& name, const QString& text)
{
    SetEditText(editor.findChild<QWidget*>(name), text);
}

// A quote of 30 rows, varied by its number.
void fillQuote(QWidget& editor, int number)
{
    set(editor, QStringLiteral("txtCliente"), QStringLiteral("Cliente %1 Srl").arg(number));
    set(editor, QStringLiteral("txtViaCliente"), QStringLiteral("Via Garibaldi %1").arg(number));
    set(editor, QStringLiteral("txtNumFatt"), QString::number(number));
    set(editor, QStringLiteral("txtData"), QStringLiteral("07/03/2024"));
    for (int row = 1; row <= 30; ++row) {
        // Field names end in a two-digit row number: row 7 gives "07", hence txtQuant07.
        const QString n = QStringLiteral("%1").arg(row, 2, 10, QChar(u'0'));
        set(editor, QStringLiteral("txtQuant") + n, QString::number(1 + (row + number) % 7));
        set(editor, QStringLiteral("txtCodice") + n, QStringLiteral("ART-%1").arg(row * 13));
        set(editor, QStringLiteral("txtDesc") + n, QStringLiteral("Articolo di prova numero %1").arg(row));
        set(editor, QStringLiteral("txtPrezzo") + n, QStringLiteral("%1,%2").arg(3 + row).arg(row % 10 * 5));
        set(editor, QStringLiteral("txtPercSconto") + n, row % 4 == 0 ? QStringLiteral("10") : QString());
        // Ticked on rows 9, 18 and 27, and unticked on the rest whatever state the box was in.
        editor.findChild<QCheckBox*>(QStringLiteral("chkEs") + n)->setChecked(row % 9 == 0);
    }
    set(editor, QStringLiteral("txtPercIva"), QStringLiteral("22"));
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the QApplication, which picks its display platform while it is being
    // constructed.
    UseOffscreenByDefault();
    QApplication app(argc, argv);
    ShowOnlyCriticalMessages();
    // Text that is not a number converts to 0 and is raised to 1, so there is at least one run; 50
    // applies only when the argument is absent.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;

    // Deleted with its contents when main returns, so the archive lasts only for this run. The
    // program folder must point here before filePath builds the archive's path below.
    QTemporaryDir folder;
    AppContext::setProgramFolder(folder.path());
    SilentPlatform silent;
    setPlatform(&silent);

    // The registry owns its windows.
    Forms::add(QStringLiteral("frmAvvio"), new QWidget);
    auto* editor = new TfrmPreventivi;
    Forms::add(QStringLiteral("frmPreventivi"), editor);
    editor->show();
    // Handles the events left by show(), so that the first measure doesn't pay for them.
    QApplication::processEvents();
    editor->editor().switchArchive(AppContext::filePath(QStringLiteral("2024") + QuoteExtension));

    const int quotes = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 200;
    // The archive is filled through the editor's own commands, one new card, filling and save per
    // quote, so its records are those the program itself writes.
    for (int number = 1; number <= quotes; ++number) {
        editor->editor().newCard();
        fillQuote(*editor, number);
        editor->cmdSalvaClick();
    }
    std::printf("quote editor, 30 rows, %d quotes in the year file, %d runs\n", quotes, runs);

    int position = 0;
    editor->editor().loadRecord(100);
    printRow("Calcola, nothing changed", measure([&] { editor->cmdCalcolaClick(); }, runs));
    // A price typed makes its amount and the totals stale; the calculation fills them again.
    QWidget* price = editor->rows().widget(QStringLiteral("txtPrezzo"), 1);
    int cents = 0;
    printRow("a price changed, Calcola", measure(
                                             [&] {
                                                 // The cents run from 10 to 99 and then start again:
                                                 // the first run types "4,11", the 89th "4,99", the
                                                 // 90th "4,10". Two runs in a row never type the same
                                                 // price, so each calculation has a change to work
                                                 // on.
                                                 SetEditText(price,
                                                             QStringLiteral("4,%1").arg(++cents % 90 + 10));
                                                 editor->cmdCalcolaClick();
                                             },
                                             runs));
    printRow("Salva (calculation, checks, write)", measure([&] { editor->cmdSalvaClick(); }, runs));
    printRow("load a record (arrows, search)", measure(
                                                   [&] {
                                                       // Goes through positions 1 to `quotes` and back to
                                                       // 1, so with more than one quote each run loads a
                                                       // different record from the run before.
                                                       position = position % quotes + 1;
                                                       editor->editor().loadRecord(position);
                                                   },
                                                   runs));
    printRow("next record (arrow)", measure([&] { editor->editor().next(); }, runs));
    int page = 1;
    printRow("switch row page", measure(
                                    [&] {
                                        // Cycles through pages 1 to 6, starting with 2, so no run
                                        // asks for the page already showing.
                                        page = page % 6 + 1;
                                        editor->showRowPage(page);
                                    },
                                    runs));
    printRow("printed page built",
             measure([&] { BuildDocumentReport(EditorDocument(DocumentKind::Quote), QImage()); }, runs));
    // Destroys the windows while the application and the platform still exist; `editor` and
    // `price` must not be used after it.
    Forms::clear();
    // `silent` is a local of main, so its pointer is withdrawn before it goes out of scope.
    setPlatform(nullptr);
    return 0;
}
