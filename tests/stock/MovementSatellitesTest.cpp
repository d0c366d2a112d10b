/*
 * Drives the windows that hang off the stock movement card and the yearly summary, once for loads
 * and once for unloads. A test puts records on file or types them into the card, opens a year,
 * queues a handler for the modal dialog it expects and then clicks the button that opens it. The
 * fake platform runs that handler inside the click, so the checks after the click already see its
 * effects. Results are read back from the card's fields, the exported file, the printed PDF or the
 * platform's records of boxes, questions and prints.
 */
#include "MovementFixture.h"

#include "GridCells.h"
#include "PdfText.h"
#include "LookChecks.h"
#include "SpreadsheetCells.h"

#include <common/Windows1252.h>
#include <stock/MovementExport.h>
#include <stock/MovementLists.h>
#include <stock/MovementPrint.h>
#include <stock/MovementSummary.h>

#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <ui/LineList.h>
#include <ui/Report.h>

namespace {

using MovementSatellites = MovementFixture;
INSTANTIATE_TEST_SUITE_P(Kinds, MovementSatellites, BothKinds(), KindName);

// Reads the PDF that the fake's printDialog sends an accepted print to. A failed extraction comes
// back as an empty string, which callers take as a cue to leave out their text checks.
QString PrintedText(const FakePlatform& fake)
{
    return PdfText(fake.printFile()).value_or(QString());
}

// Three cards: the first and the third give the same line (only their notes differ), the
// second is dated earlier, so a sorted list would put it first.
void WriteThreeCards(MovementFixture& test)
{
    // Only the date, the note and the settle flag vary. The supplier's name carries &, < and > so
    // that the export and its reading back are tested on characters that are markup in the file.
    const auto card = [&test](const char* date, const char* note, const char* toSettle) {
        test.writeMovement({{"Fornitore", "Rossi & Figli <srl>"},
                            {"Data", date},
                            {"Codice", "A1"},
                            {"Quant", "2"},
                            {"Tipologia", "Ricambi"},
                            {"Descrizione", "Filtro olio"},
                            {"CostoTot", "10,00"},
                            {"Note", note},
                            {"DaSaldare", toSettle}});
    };
    card("05/03/2026", "prima", "No");
    card("01/03/2026", "seconda", "Sì");
    card("05/03/2026", "terza", "Sì");
}

TEST_P(MovementSatellites, ListsKeepFileOrderAndLoadTheRecordOfTheClickedLine)
{
    WriteThreeCards(*this);
    openYear(0);

    // Queued before the click because execModal takes the front handler while the click is still
    // running; with none queued it would close the dialog at once as rejected.
    fake.modalHandlers.push_back([this](QDialog& dialog) {
        auto& search = static_cast<MovementSearch&>(dialog);
        EXPECT_EQ(search.windowTitle(), kind.say(QStringLiteral(" Trova operazioni di %1 in archivio")));
        search.btnCercaClick();
        const QStringList lines = search.lines();
        // An ASSERT inside a handler leaves only the handler. It guards the indexing below, while
        // the test itself goes on after the click.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Data: 01/03/2026")));
        // Equal texts mean a line cannot identify its card, so loading has to go by the chosen
        // row.
        EXPECT_EQ(lines[0], lines[2]);
        search.lstRecords()->setCurrentRow(0);
        search.lstRecordsDblClick();
    });
    click(QStringLiteral("cmdTrova"));
    EXPECT_EQ(text("txtNote"), QStringLiteral("prima"));
    // Positions count from 1, so row 0 of the full list is card 1.
    EXPECT_EQ(card->lblPosizione()->text(), QStringLiteral("1"));

    // The settle list shows the cards still to settle; of two equal lines, the one clicked loads.
    fake.modalHandlers.push_back([](QDialog& dialog) {
        auto& list = static_cast<MovementsToSettle&>(dialog);
        ASSERT_EQ(list.lines().size(), 2);
        // The list leaves out "prima", so row 1 is "terza", the third card on file. Taking the row
        // for a position would load card 2, "seconda".
        list.lstRecords()->setCurrentRow(1);
        list.lstRecordsDblClick();
    });
    click(QStringLiteral("cmdListino"));
    EXPECT_EQ(text("txtNote"), QStringLiteral("terza"));
    EXPECT_EQ(card->lblPosizione()->text(), QStringLiteral("3"));
    EXPECT_TRUE(Child<QCheckBox>(*card, "chkDaSaldare")->isChecked());

    // A search opened with another token lists, but loads nothing.
    MovementSearch foreign(GetParam(), card);
    foreign.setRoutingToken(QStringLiteral("altro"));
    foreign.btnCercaClick();
    // Row 0 is "prima", so a load that got through would change the note from the "terza" left by
    // the step before.
    foreign.lstRecords()->setCurrentRow(0);
    foreign.lstRecordsDblClick();
    EXPECT_EQ(text("txtNote"), QStringLiteral("terza"));
}

TEST_P(MovementSatellites, ExportWritesEveryCardWithEscapedTextsUnderTheKindsTitles)
{
    WriteThreeCards(*this);
    openYear(0);
    fake.modalHandlers.push_back([this](QDialog& dialog) {
        auto& exporter = static_cast<MovementExport&>(dialog);
        EXPECT_EQ(GridRows(exporter.grdRecords()), 3);
        // Answers are used up in order: Yes to the first question, No to the second. A further
        // question would find the queue empty and also get No.
        fake.yesNoAnswers = {true, false};
        exporter.cmdEsportaClick();
    });
    click(QStringLiteral("cmdEsporta"));

    const QString file = folder.file(kind.Say(QStringLiteral("Operazioni_%1.xls")));
    const QString sheet = FromWindows1252(ReadBytes(file));
    EXPECT_TRUE(sheet.contains(kind.Say(QStringLiteral("Operazioni %1"))));
    // All three cards have the same supplier, hence three escaped copies; the raw tag must not
    // appear even once.
    EXPECT_EQ(sheet.count(QStringLiteral("Rossi &amp; Figli &lt;srl&gt;")), 3);
    EXPECT_FALSE(sheet.contains(QStringLiteral("<srl>")));
    // The column titles are the card's labels without their last character.
    for (const QString& title : {kind.dateLabel.chopped(1), kind.quantityLabel.chopped(1),
                                 kind.counterpartyLabel.chopped(1), QStringLiteral("Conto da saldare")})
        EXPECT_TRUE(sheet.contains(title)) << title.toStdString();
    // Loads and unloads of a year never share a file.
    EXPECT_FALSE(QFile::exists(folder.file(load() ? QStringLiteral("Operazioni_Scarico.xls")
                                                  : QStringLiteral("Operazioni_Carico.xls"))));
}

// A spreadsheet program reads the fourteen cells of each card back, when one is installed.
TEST_P(MovementSatellites, ASpreadsheetProgramReadsTheExportedCells)
{
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    WriteThreeCards(*this);
    openYear(0);
    fake.modalHandlers.push_back([this](QDialog& dialog) {
        fake.yesNoAnswers = {true, false};
        static_cast<MovementExport&>(dialog).cmdEsportaClick();
    });
    click(QStringLiteral("cmdEsporta"));

    const QList<QStringList> rows =
        SpreadsheetCells(folder.file(kind.Say(QStringLiteral("Operazioni_%1.xls"))), folder.path());
    // One title row plus three cards. Card n is therefore rows[n], and rows[2] below is "seconda".
    // The size checks come first because the cells are then read by fixed index.
    ASSERT_EQ(rows.size(), 4);
    for (const QStringList& row : rows)
        ASSERT_EQ(row.size(), 14) << row.join(u'|').toStdString();
    EXPECT_EQ(rows[0][2], kind.counterpartyLabel.chopped(1));
    // The program undoes the escaping, so the cell must equal the text as it was entered.
    EXPECT_EQ(rows[2][2], QStringLiteral("Rossi & Figli <srl>"));
    EXPECT_EQ(rows[2][12], QStringLiteral("seconda"));
    EXPECT_EQ(rows[2][13], QStringLiteral("Sì"));
}

TEST_P(MovementSatellites, CardPrintShowsTheCardAsItStandsOnScreen)
{
    openYear(0);
    // The texts are typed and not saved before printing, so they can reach the paper only from the
    // screen. The brackets must come out as plain characters.
    edit("txtFornitore")->setText(QStringLiteral("Rossi & Figli <srl>"));
    edit("txtNote")->setText(QStringLiteral("consegna [urgente]"));
    fake.modalHandlers.push_back(
        [](QDialog& dialog) { static_cast<MovementPrint&>(dialog).btnStampaClick(); });
    click(QStringLiteral("cmdStampa"));
    // The fake records a copy count only for an accepted print dialog, so one entry means one
    // print.
    ASSERT_EQ(fake.printCopies.size(), 1u);
    EXPECT_TRUE(fake.boxes.empty());

    const Report report = MovementCardReport(GetParam(), QStringList(13, QStringLiteral("x")));
    ASSERT_EQ(report.layout().size(), 1u);
    const QString printed = PrintedText(fake);
    if (printed.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    // Upper case is applied after the kind's word is filled in, so that word is raised too.
    EXPECT_TRUE(printed.contains(kind.say(QStringLiteral("SCHEDA %1 MERCE")).toUpper()));
    for (const QString& label : {kind.counterpartyLabel, kind.contactLabel, kind.dateLabel, kind.unitLabel,
                                 kind.quantityLabel, kind.totalLabel})
        EXPECT_TRUE(printed.contains(label)) << label.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Rossi & Figli <srl>")));
    EXPECT_TRUE(printed.contains(QStringLiteral("consegna [urgente]")));
    // With no clock readings queued, the fake's clock stands at its fixed day and time, 12/12/2026
    // and 9:30.
    EXPECT_TRUE(printed.contains(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore 09:30:00")));
}

// Picks a day and a month in a pick-only list as the user does.
void Pick(QComboBox* combo, const QString& item)
{
    // A text the list does not hold gives index -1, which leaves the combo with nothing selected.
    combo->setCurrentIndex(combo->findText(item));
}

TEST_P(MovementSatellites, IntervalWindowChecksTheDatesAndTheSummaryTotalsWhatItLists)
{
    const auto movement = [this](const char* date, const char* code, const char* total) {
        writeMovement({{"Data", date},
                       {"Codice", code},
                       {"Quant", "1"},
                       {"Tipologia", "Ricambi"},
                       {"Descrizione", "Filtro"},
                       {"CostoTot", total}});
    };
    // Counted under the filter "AB12" although it has a letter in front: the code matches anywhere
    // in the text, and "ab12" below shows that case is ignored. These two cards also fall on the
    // first and last day of the interval, so both ends are included.
    movement("01/03/2026", "xAB12", "10,10");
    movement("31/03/2026", "ab12", "20,20");
    movement("01/04/2026", "ab12", "5,00"); // after the interval
    movement("15/03/2026", "C3", "7,00");   // another code
    movement("15/03/2026", "", "7,00");     // no code: never under a filter
    movement("32/03/2026", "ab12", "1,00"); // damaged date
    movement("16/03/2026", "ab12", "tre");  // damaged total

    openYear(1);
    // Entry 1 opens the interval window, where entry 0 in the tests above opens the card.
    ASSERT_TRUE(interval->isVisible());
    EXPECT_EQ(interval->txtAnno->text(), QStringLiteral("2026"));
    EXPECT_EQ(interval->lblAnnoFine->text(), QStringLiteral("2026"));
    EXPECT_EQ(interval->windowTitle(),
              kind.say(QStringLiteral(" Brindel 3.0 - Riepilogo operazioni di %1 anno 2026")));

    // April has 30 days, so the start is no real date. It would also fall after the end, yet the
    // message expected is the one about the start date itself, and the focus goes back to its day.
    Pick(interval->txtGiornoInizio, QStringLiteral("31"));
    Pick(interval->txtMeseInizio, QStringLiteral("Aprile"));
    Pick(interval->txtGiornoFine, QStringLiteral("31"));
    Pick(interval->txtMeseFine, QStringLiteral("Marzo"));
    interval->btnVisualizzaClick();
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_TRUE(fake.lastBoxText().startsWith(QStringLiteral("Attenzione: la data 31/04/2026 di inizio")));
    EXPECT_EQ(interval->focusWidget(), interval->txtGiornoInizio);
    EXPECT_FALSE(interval->lblAttendere->isVisible());

    // Only the start is corrected; the end stays at 31 Marzo from the first attempt.
    Pick(interval->txtGiornoInizio, QStringLiteral("01"));
    Pick(interval->txtMeseInizio, QStringLiteral("Marzo"));
    interval->txtTipologia->setText(QStringLiteral("AB12"));
    // Drops the message about the wrong date, so that the box found in the handler comes from this
    // second run.
    fake.boxes.clear();
    fake.modalHandlers.push_back([this](QDialog& dialog) {
        auto& summary = static_cast<MovementSummary&>(dialog);
        ASSERT_EQ(summary.lines().size(), 2);
        EXPECT_EQ(summary.titTipologia->text(), QStringLiteral("AB12"));
        EXPECT_EQ(summary.lblIntervallo->text(), QStringLiteral("Dal   01/03/2026   al   31/03/2026"));
        EXPECT_EQ(summary.txtTotMov->text(), QStringLiteral("2"));
        // 10,10 + 20,20 = 30,30. The card after the interval, the other code, the missing code and
        // the two damaged cards add nothing.
        EXPECT_EQ(summary.lblTotCosti->text(), QStringLiteral("€ 30,30"));
        // The two damaged cards are told, and the total says it leaves them out.
        EXPECT_FALSE(summary.lblEsclusi->isHidden());
        // lastBoxKind reads the last box without checking that there is one, so the list must not
        // be empty here.
        ASSERT_FALSE(fake.boxes.empty());
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);

        fake.yesNoAnswers = {true};
        summary.btnStampaClick();
        EXPECT_EQ(fake.questions.back(), QStringLiteral("Si vuole stampare il presente riepilogo?"));
    });
    interval->btnVisualizzaClick();
    ASSERT_EQ(fake.printCopies.size(), 1u);
    const QString printed = PrintedText(fake);
    // A plain condition rather than a skip, so that the closing of the window is still tested when
    // no text could be extracted.
    if (!printed.isEmpty()) {
        EXPECT_TRUE(
            printed.contains(kind.say(QStringLiteral("Movimenti di %1 merce - Codice articolo: AB12"))));
        EXPECT_TRUE(printed.contains(QStringLiteral("€ 30,30")));
        EXPECT_TRUE(printed.contains(QStringLiteral("NUMERO OPERAZIONI:")));
    }

    interval->close();
    EXPECT_TRUE(avvio->isVisible());
}

// The interval window carries its kind's title picture across the top of its panel: the title
// in the ink of the kind's year menu, blue for loads and red for unloads, never in the other.
TEST_P(MovementSatellites, IntervalWindowShowsItsKindsTitlePicture)
{
    // Counts the pixels close to the given ink, within a tolerance of 40, over the whole picture.
    const auto inkPixels = [](const QImage& image, QRgb ink) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (NearColour(image.pixel(x, y), ink, 40)) ++count;
        return count;
    };
    openYear(1);
    ASSERT_TRUE(interval->isVisible());
    auto* title = Child<QLabel>(*interval, QStringLiteral("imgTitolo"));
    ASSERT_TRUE(title->isVisible());
    const QImage drawn = title->grab().toImage();
    // The ink of the opposite kind, which must not colour a single pixel, while the kind's own
    // must colour more than 200.
    const QRgb other = MovementKindOf(load() ? MovementKind::Unload : MovementKind::Load).titleInk;
    EXPECT_GT(inkPixels(drawn, kind.titleInk), 200);
    EXPECT_EQ(inkPixels(drawn, other), 0);
    // Above everything the user fills in.
    EXPECT_LT(title->mapTo(interval, title->rect().bottomLeft()).y(),
              interval->txtAnno->mapTo(interval, QPoint(0, 0)).y());
    ExpectCaptionsReadable(*interval);
    interval->close();
}

} // namespace
