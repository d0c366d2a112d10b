#include <ui/LineList.h>
#include <ui/ListWindow.h>

#include "FakePlatform.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <common/RecordFile.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

const RecordLayout& personLayout()
{
    static const RecordLayout layout(LayoutFields()
                                         .text("Cognome", 30)
                                         .text("Nome", 20)
                                         .text("Recapito", 16)
                                         .text("Note", 60)
                                         .text("Segreto", 10)
                                         .take(),
                                     141);
    return layout;
}

void addPerson(const QString& path, const QString& cognome, const QString& nome, const QString& note = {},
               const QString& segreto = {})
{
    Record record(personLayout());
    record.setText("Cognome", cognome);
    record.setText("Nome", nome);
    record.setText("Recapito", "0544 1");
    record.setText("Note", note);
    record.setText("Segreto", segreto);
    RecordFile(path, personLayout().size()).append(record.bytes());
}

struct Loaded
{
    int position = 0;
    QString segreto;
};

ListWindowConfig searchConfig(const QString& path, std::vector<Loaded>* loads)
{
    ListWindowConfig config;
    config.caption = " Trova persone";
    config.archivePath = path;
    config.layout = &personLayout();
    config.line = {ListPiece::column({"Cognome", "Nome"}, 20), ListPiece::fixed("  Tel. "),
                   ListPiece::column({"Recapito"}, 8), ListPiece::fixed("  "), ListPiece::last({"Note"})};
    config.criteria = {{"txtCognome", "Cognome", "Cognome:"}, {"txtNote", "Note", "Note:"}};
    config.printTitle = "Riepilogo persone";
    config.load = [loads](int position, const Record& record) {
        loads->push_back({position, record.text("Segreto")});
    };
    return config;
}

// Four people; the search lists them as Bianchi, Rossi, rossini, Verdi.
class ListWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.file("Persone.pro");
        addPerson(path, "Verdi", "Rosa", "", "v");
        addPerson(path, "Rossi", "Mario", "", "r");
        addPerson(path, "rossini", "Luca", "pagato", "rr");
        addPerson(path, "Bianchi", "Anna", "", "b");
    }

    void search(ListWindow& window, const QString& cognome = {}, const QString& note = {})
    {
        window.show();
        window.criterionEdit("txtCognome")->setText(cognome);
        window.criterionEdit("txtNote")->setText(note);
        window.btnCerca()->click();
    }

    void find(ListWindow& window, const QString& text)
    {
        window.txtTrova()->setText(text);
        window.btnTrova()->click();
    }

    void doubleClick(ListWindow& window, int row)
    {
        LineList* list = window.lstRecords();
        QApplication::processEvents(); // lay out the list panel shown by the search
        list->scrollTo(list->model()->index(row, 0));
        // A real double click: the first click selects, the second press is the double click.
        const QPoint where = list->lineRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    }

    FakePlatform fake;
    TestFolder folder;
    QString path;
    std::vector<Loaded> loads;
};

} // namespace

TEST_F(ListWindowTest, SearchListsTheMatchingRecordsSortedAndCounted)
{
    ListWindow window(searchConfig(path, &loads));
    window.show();
    EXPECT_TRUE(window.panAvvio()->isVisible());
    EXPECT_FALSE(window.panContainer()->isVisible());

    search(window, "ROSS", "   ");
    EXPECT_EQ(window.lines(), (QStringList{"Rossi Mario           Tel. 0544 1    ", //
                                           "rossini Luca          Tel. 0544 1    pagato"}));
    EXPECT_EQ(window.lstRecords()->record(0), 2);
    EXPECT_EQ(window.lstRecords()->record(1), 3);
    EXPECT_EQ(window.lblConta()->text(), "1");
    EXPECT_EQ(window.lblTrovate()->text(), "Il presente riepilogo contiene 2 schede.");
    EXPECT_TRUE(window.panContainer()->isVisible());
    EXPECT_FALSE(window.panAvvio()->isVisible());
    EXPECT_TRUE(fake.boxes.empty());

    ListWindow all(searchConfig(path, &loads));
    search(all);
    EXPECT_EQ(all.lstRecords()->count(), 4);
    EXPECT_EQ(all.lblConta()->text(), "0");
    EXPECT_TRUE(all.lines().first().startsWith("Bianchi"));
}

TEST_F(ListWindowTest, AnArchiveNeverCreatedInAReadOnlyFolderListsNothing)
{
    const QString missing = folder.file("Nessuno.pro");
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
    ListWindow window(searchConfig(missing, &loads));
    search(window);
    EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
    EXPECT_EQ(window.lstRecords()->count(), 0);
    EXPECT_TRUE(window.panContainer()->isVisible());
    EXPECT_FALSE(QFile::exists(missing));
}

// "Chiudi" stands at the bottom left, "Cerca" or "Stampa" at the bottom right, and Tab goes through
// the window as it reads, what a window adds under the list (made after the foot) included.
TEST_F(ListWindowTest, ChiudiStandsBottomLeftAndTabFollowsTheWindowAsItReads)
{
    ListWindow window(searchConfig(path, &loads));
    auto* added = new QLineEdit(window.panContainer());
    added->setObjectName("txtAggiunto");
    window.extraArea()->addWidget(added);
    ShowActive(window);
    QApplication::processEvents();
    EXPECT_EQ(TabWalk(window.criterionEdit("txtCognome")),
              (QStringList{"txtCognome", "txtNote", "btnAnnulla", "btnCerca"}));
    ExpectAtBothEnds(window, window.btnAnnulla(), window.btnCerca());

    window.btnCerca()->click();
    QApplication::processEvents();
    EXPECT_EQ(TabWalk(window.txtTrova()),
              (QStringList{"txtTrova", "btnTrova", "lstRecords", "txtAggiunto", "btnChiudi", "btnStampa"}));
    ExpectAtBothEnds(window, window.btnChiudi(), window.btnStampa());
}

TEST_F(ListWindowTest, EnterWalksTheCriteriaRing)
{
    ListWindow window(searchConfig(path, &loads));
    window.show();
    QApplication::setActiveWindow(&window);
    QLineEdit* cognome = window.criterionEdit("txtCognome");
    QLineEdit* note = window.criterionEdit("txtNote");
    cognome->setFocus();
    ASSERT_TRUE(cognome->hasFocus());
    EXPECT_TRUE(window.findChild<QWidget*>("effCognome")->isVisible());
    QTest::keyClick(cognome, Qt::Key_Return);
    EXPECT_TRUE(note->hasFocus());
    EXPECT_FALSE(window.findChild<QWidget*>("effCognome")->isVisible());
    QTest::keyClick(note, Qt::Key_Enter);
    EXPECT_TRUE(cognome->hasFocus());
    EXPECT_TRUE(window.panAvvio()->isVisible()); // Enter never runs the search
}

TEST_F(ListWindowTest, FindGoesFromHitToHitAndWraps)
{
    ListWindow window(searchConfig(path, &loads));
    search(window);
    find(window, "ross");
    EXPECT_EQ(window.lstRecords()->currentRow(), 1);
    find(window, "ROSS");
    EXPECT_EQ(window.lstRecords()->currentRow(), 2);
    find(window, "ross");
    EXPECT_EQ(window.lstRecords()->currentRow(), 1);
    find(window, "verdi");
    EXPECT_EQ(window.lstRecords()->currentRow(), 3);
    find(window, "gialli");
    EXPECT_EQ(window.lstRecords()->currentRow(), 3);
    EXPECT_TRUE(fake.boxes.empty());

    ListWindow none(searchConfig(path, &loads));
    search(none, "nessuno");
    find(none, "x");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Plain);
    EXPECT_EQ(fake.lastBoxText(), "Ricerca non applicabile: la lista non contiene nessuna voce.");
}

// A double-click on a line, or Enter on the line chosen with the keys, loads its record.
TEST_F(ListWindowTest, DoubleClickOrEnterLoadsTheRecordItsLineWasBuiltFrom)
{
    // Two records with the same line, told apart only by a field the line does not show.
    addPerson(path, "Rossi", "Mario", "", "r2");
    const std::function<void(ListWindow&, int)> choices[] = {
        [this](ListWindow& window, int row) { doubleClick(window, row); },
        [](ListWindow& window, int row) { EnterOnRecord(window.lstRecords(), window.lstRecords()->record(row)); },
        [](ListWindow& window, int row) {
            EnterOnRecord(window.lstRecords(), window.lstRecords()->record(row), Qt::Key_Enter);
        },
    };
    for (const auto& choose : choices) {
        loads.clear();
        for (int row : {0, 1}) {
            ListWindow window(searchConfig(path, &loads));
            search(window, "rossi");
            ASSERT_EQ(window.lines().size(), 3);
            ASSERT_EQ(window.lines()[0], window.lines()[1]);
            choose(window, row);
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_FALSE(window.isVisible());
        }
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[0].position, 2);
        EXPECT_EQ(loads[0].segreto, "r");
        EXPECT_EQ(loads[1].position, 5);
        EXPECT_EQ(loads[1].segreto, "r2");
    }
}

TEST_F(ListWindowTest, ARecordThatCannotBeReadIsReportedAndNothingLoaded)
{
    ListWindow window(searchConfig(path, &loads));
    search(window);
    // The archive cannot be read while the list is on screen: a folder stands in its place.
    const QString aside = folder.file("Persone.bak");
    ASSERT_TRUE(QFile::rename(path, aside));
    ASSERT_TRUE(QDir().mkdir(path));
    doubleClick(window, 0);
    EXPECT_TRUE(loads.empty());
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
    EXPECT_TRUE(window.isVisible()); // the list stays for another choice
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(QFile::rename(aside, path));
    doubleClick(window, 3); // Verdi
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].segreto, "v");
}

TEST_F(ListWindowTest, ALineWhoseRecordChangedUnderTheListLoadsNothingAndOffersANewList)
{
    const QString changed =
        "Attenzione: l'archivio è stato modificato dopo la creazione dell'elenco e la scheda selezionata "
        "non corrisponde più alla voce scelta. Nessun dato è stato richiamato.\n\r\n\r"
        "Si vuole creare un nuovo elenco?";
    struct Person
    {
        const char* cognome;
        const char* nome;
        const char* segreto;
    };
    struct Case
    {
        const char* what;
        std::vector<Person> archive; // the archive put in place after the list was made
        int row;                     // the line double-clicked: Bianchi, Rossi, rossini, Verdi
    };
    const Case cases[] = {
        {"a backup put back holds another card at the line's record",
         {{"Verdi", "Rosa", "v"}, {"Rossi", "Mario", "r"}, {"rossini", "Luca", "rr"}, {"Nuovo", "Cliente", "n"}},
         0},
        {"two records swapped", {{"Rossi", "Mario", "r"}, {"Verdi", "Rosa", "v"}}, 1},
        {"the record is gone", {{"Verdi", "Rosa", "v"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.boxes.clear();
        fake.questions.clear();
        ListWindow window(searchConfig(path, &loads));
        search(window);
        const QStringList listed = window.lines();
        const QString aside = folder.file("Persone.old");
        ASSERT_TRUE(QFile::rename(path, aside));
        for (const Person& person : c.archive)
            addPerson(path, person.cognome, person.nome, person.cognome == QString("rossini") ? "pagato" : "",
                      person.segreto);

        doubleClick(window, c.row);
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(fake.questions, QStringList{changed});
        EXPECT_TRUE(fake.boxes.empty());
        // Declined: the list stays as it was, for another choice.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.lines(), listed);

        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(aside, path));
    }

    // Accepted: the list is made again from the archive as it is, and its lines load their records.
    ListWindow window(searchConfig(path, &loads));
    search(window, "ross");
    ASSERT_TRUE(QFile::remove(path));
    addPerson(path, "Rossi", "Mario", "", "r");
    addPerson(path, "Verdi", "Rosa", "", "v");
    fake.yesNoAnswers = {true};
    doubleClick(window, 0);
    EXPECT_TRUE(loads.empty());
    ASSERT_EQ(window.lines(), QStringList{"Rossi Mario           Tel. 0544 1    "});
    EXPECT_TRUE(window.panContainer()->isVisible());
    doubleClick(window, 0);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].position, 1);
    EXPECT_EQ(loads[0].segreto, "r");
}

TEST_F(ListWindowTest, AnArchiveThatCannotBeOpenedKeepsTheCriteriaPanel)
{
    ListWindow window(searchConfig(folder.file("manca/Persone.pro"), &loads));
    window.show();
    // "Cerca" from the keyboard shows no wait notice; the mouse does, and a failed search
    // leaves it on the criteria panel for another try.
    window.btnCerca()->setFocus();
    QTest::keyClick(window.btnCerca(), Qt::Key_Space);
    EXPECT_FALSE(window.lblAttendere()->isVisible());
    QTest::mouseClick(window.btnCerca(), Qt::LeftButton);
    ASSERT_EQ(fake.boxes.size(), 2u);
    EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText());
    EXPECT_TRUE(window.panAvvio()->isVisible());
    EXPECT_FALSE(window.panContainer()->isVisible());
    EXPECT_TRUE(window.lblAttendere()->isVisible());
}

TEST_F(ListWindowTest, AFixedListIsBuiltWhenShownAndTellsWhatItLeftOut)
{
    ListWindowConfig config = searchConfig(path, &loads);
    config.criteria.clear();
    config.condition = [](const Record& record) {
        return record.text("Cognome").startsWith("ross", Qt::CaseInsensitive);
    };
    // A value that cannot be computed leaves its record out of the list.
    config.line.push_back(ListPiece::last([](const Record& record) -> QString {
        if (record.text("Note") == "pagato") throw std::runtime_error("bad value");
        return {};
    }));
    ListWindow window(std::move(config));
    EXPECT_EQ(window.panAvvio(), nullptr);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.lstRecords()->count(), 1);
    EXPECT_EQ(window.lblTrovate()->text(), "Il presente riepilogo contiene 1 schede.");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), SkippedRecordsText(1));
}

TEST_F(ListWindowTest, PrintsEveryLineUnderItsTitleWithTheDateOnceAfterThem)
{
    for (int i = 0; i < 60; ++i)
        addPerson(path, QStringLiteral("Persona %1").arg(i, 2, 10, QLatin1Char('0')), "X");
    ListWindow window(searchConfig(path, &loads));
    search(window);
    const std::vector<Report::Page> pages = window.listReport().layout();
    ASSERT_EQ(pages.size(), 2u);
    QStringList printed;
    for (const Report::Page& page : pages)
        printed += page.texts();
    // The date line stands once, after the last line of the list, not at the foot of each page.
    EXPECT_EQ(printed.count("Stampa eseguita in data 12/12/2026"), 1);
    EXPECT_EQ(printed.takeLast(), "Stampa eseguita in data 12/12/2026");
    EXPECT_EQ(printed.takeFirst(), "Riepilogo persone");
    EXPECT_EQ(printed, window.lines());

    window.btnStampa()->click();
    EXPECT_TRUE(fake.boxes.empty());
}

// Every line is whole wherever it stands in the list: the items are as wide as the longest line,
// not as the last one, and the list scrolls sideways to the end of the longest line. Lines end
// with their longest field here, as most lines of the program end with an amount.
TEST_F(ListWindowTest, EveryLineIsWholeWhereverTheLongestStands)
{
    const char* const longestOwners[] = {"Abate", "Mancini"}; // first and in the middle
    for (const char* owner : longestOwners) {
        SCOPED_TRACE(owner);
        const QString archive = folder.file(QStringLiteral("Persone%1.pro").arg(owner));
        for (const char* surname : {"Verdi", "Rossi", "Bianchi"})
            addPerson(archive, surname, "Anna", "pagato");
        addPerson(archive, owner, "Anna", QString(60, u'9'));
        ListWindowConfig config = searchConfig(archive, &loads);
        config.line = {ListPiece::column({"Cognome"}, 30), ListPiece::fixed("  "),
                       ListPiece::column({"Nome"}, 20), ListPiece::fixed("  "), ListPiece::last({"Note"})};
        ListWindow window(std::move(config));
        search(window);
        QApplication::processEvents();
        LineList* list = window.lstRecords();
        ASSERT_EQ(list->count(), 4);
        ASSERT_NE(list->line(3).right(60), QString(60, u'9')); // the longest is not last
        const QFontMetrics metrics(list->font());
        int longest = 0;
        for (int row = 0; row < list->count(); ++row) {
            const int width = metrics.horizontalAdvance(list->line(row));
            EXPECT_GE(list->lineRect(row).width(), width) << row;
            if (width > metrics.horizontalAdvance(list->line(longest))) longest = row;
        }
        ASSERT_GT(metrics.horizontalAdvance(list->line(longest)), list->viewport()->width());
        // Scrolled fully right, the end of the longest line is in sight.
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        const QRect item = list->lineRect(longest);
        EXPECT_LE(item.left() + metrics.horizontalAdvance(list->line(longest)), list->viewport()->width());
    }
}

// Under the list the reload hint in crimson where a double-click loads a line; the count in a deep
// dark cyan beside "Chiudi", where the criteria's wait notice stands; a list that loads nothing tells
// no hint.
TEST_F(ListWindowTest, TheReloadHintStandsUnderTheListInCrimsonAndTheCountInDarkCyan)
{
    ListWindow window(searchConfig(path, &loads));
    search(window);
    QApplication::processEvents();
    const auto place = [&window](const QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint()), widget->size());
    };
    auto* hint = window.findChild<QLabel*>("lblRigo03");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "Per richiamare i dati di una scheda, selezionarla con un doppio clic.");
    EXPECT_GT(place(hint).top(), place(window.lstRecords()).bottom());
    EXPECT_GT(place(window.lblTrovate()).top(), place(hint).bottom());
    const QRect close = place(window.btnChiudi());
    const QRect count = place(window.lblTrovate());
    EXPECT_GT(count.left(), close.right());
    EXPECT_LT(count.left(), close.right() + 24);
    EXPECT_TRUE(close.contains(close.center().x(), count.center().y()));
    EXPECT_NEAR(window.lblAttendere()->mapTo(&window, QPoint()).x(), count.left(), 3);
    EXPECT_EQ(hint->palette().color(hint->foregroundRole()).name(), QColor(u"crimson").name());
    EXPECT_EQ(window.lblTrovate()->palette().color(window.lblTrovate()->foregroundRole()).name(),
              QColor(0x00, 0x70, 0x70).name());

    ListWindowConfig fixed = searchConfig(path, &loads);
    fixed.load = nullptr;
    ListWindow noLoad(std::move(fixed));
    search(noLoad);
    EXPECT_EQ(noLoad.findChild<QLabel*>("lblRigo03"), nullptr);
}
