#include "FakePlatform.h"
#include "FileBytes.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"

#include <einvoice/XmlOutput.h>
#include <einvoice/XmlSaveDialog.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray InvoiceFile(const QByteArray& number, const QByteArray& date, const QByteArray& declaration = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + declaration +
           "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
           "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento>"
           "<Data>" +
           date + "</Data><Numero>" + number +
           "</Numero></DatiGeneraliDocumento><DatiDDT><NumeroDDT>7</NumeroDDT></DatiDDT></DatiGenerali>"
           "</FatturaElettronicaBody></p:FatturaElettronica>";
}

TEST(XmlSave, ProposedName)
{
    EXPECT_EQ(ProposedXmlFileName("01234567890", "00012"), "IT01234567890_00012.xml");
    EXPECT_EQ(ProposedXmlFileName(" RSSMRA85T10A562S ", "A0001"), "ITRSSMRA85T10A562S_A0001.xml");
}

// The first file of a run is proposed in the program folder, not in the folder the program was
// started from.
TEST(XmlSave, TheDialogProposesTheNameInTheProgramFolderAndTheBytesReplaceTheChosenFile)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    QTemporaryDir startedFrom;
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(startedFrom.path()));
    const QString path = folder.file("IT01234567890_00012.xml");
    WriteBytes(path, "an older and much longer file that must go entirely");
    fake.fileAnswers.push_back(path);

    const QString written = SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<new/>", lastFolder);
    QDir::setCurrent(working);
    EXPECT_EQ(written, path);
    EXPECT_EQ(ReadBytes(path), "<new/>");
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].suggestedPath, path);
    EXPECT_EQ(fake.saveRequests[0].filter, "File XML (*.xml)");
    EXPECT_EQ(fake.saveRequests[0].defaultSuffix, "xml");
    EXPECT_TRUE(fake.boxes.empty());
}

TEST(XmlSave, ReplacingTheFileOfAnotherInvoiceIsAskedNamingThatInvoice)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    const QString name = "IT01234567890_00012.xml";
    const QString path = folder.file(name);
    const QByteArray theirs = InvoiceFile("FT001", "2025-03-05");
    const QByteArray mine = InvoiceFile("FT001", "2026-03-05");
    WriteBytes(path, theirs);
    const QString question =
        "Attenzione: il file \"IT01234567890_00012.xml\" contiene già la fattura n. FT001 del "
        "05/03/2025, non quella mostrata.\n\r\n\rSostituirlo con il file di questa fattura?";

    // No: the dialog stays open for another choice, here cancelled, then another name.
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), "");
    fake.fileAnswers = {path, folder.file("other.xml")};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), folder.file("other.xml"));
    EXPECT_EQ(fake.questions, QStringList({question, question}));
    EXPECT_EQ(ReadBytes(path), theirs);
    // Yes: replaced.
    fake.yesNoAnswers = {true};
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), path);
    EXPECT_EQ(ReadBytes(path), mine);
    // The same invoice written again is no other invoice.
    fake.questions.clear();
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), path);
    EXPECT_EQ(fake.questions, QStringList());
}

// A file another program left at the chosen name is read for the question within bounds: one of
// nested entities is not read for an invoice, and of a huge one only the start is.
TEST(XmlSave, AFileAtTheChosenNameIsReadWithinBounds)
{
    // Each entity ten of the one before, the first empty: a few hundred bytes that take a reader
    // of entities minutes.
    QByteArray entities = "<!DOCTYPE p:FatturaElettronica [<!ENTITY e0 \"\">";
    for (int level = 1; level <= 8; ++level)
        entities += QByteArray("<!ENTITY e%1 \"").replace("%1", QByteArray::number(level)) +
                    QByteArray("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    entities += "]>";
    const QString name = "IT01234567890_00012.xml";
    const QString shortNumber(20, u'7');
    const struct
    {
        const char* what;
        QByteArray theirs;
        QStringList questions;
    } cases[] = {
        {"nested entities", InvoiceFile("FT&e8;001", "2025-03-05", entities), {}},
        {"nested entities unused", InvoiceFile("FT001", "2025-03-05", entities), {}},
        {"a number of a megabyte",
         InvoiceFile(QByteArray(1 << 20, '7'), "2025-03-05"),
         {"Attenzione: il file \"" + name + "\" contiene già la fattura n. " + shortNumber +
          " del 05/03/2025, non quella mostrata.\n\r\n\rSostituirlo con il file di questa fattura?"}},
        {"a number of many lines",
         InvoiceFile("FT" + QByteArray(5000, '\n') + "001", "2025-03-05"),
         {"Attenzione: il file \"" + name +
          "\" contiene già la fattura n. FT 001 del 05/03/2025, non quella mostrata.\n\r\n\r"
          "Sostituirlo con il file di questa fattura?"}},
        {"a long date",
         InvoiceFile("FT001", "2025-03-05T" + QByteArray(40000, '9')),
         {"Attenzione: il file \"" + name +
          "\" contiene già la fattura n. FT001 del 05/03/2025, non quella mostrata.\n\r\n\rSostituirlo con "
          "il "
          "file di questa fattura?"}},
    };
    const QByteArray mine = InvoiceFile("FT001", "2026-03-05");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fake;
        fake.yesNoAnswers = {true};
        QString lastFolder;
        TestFolder folder;
        const QString path = folder.file(name);
        WriteBytes(path, c.theirs);
        fake.fileAnswers = {path};
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), path);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(fake.questions, c.questions);
        EXPECT_EQ(ReadBytes(path), mine);
    }

    // A pipe under the name is not waited on.
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    const QString path = folder.file(name);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), path);
    EXPECT_EQ(fake.questions, QStringList());
    EXPECT_EQ(ReadBytes(path), mine);
}

// A hostile file at the chosen name: what the question shows of it reads as plain text on its
// line, and what is not a date is not shown as one.
TEST(XmlSave, TheQuestionShowsTheFilesNumberAsPlainTextAndOnlyADateThatIsADate)
{
    const QString name = "IT01234567890_00012.xml";
    const auto question = [&name](const QString& invoice) {
        return "Attenzione: il file \"" + name + "\" contiene già la fattura" + invoice +
               ", non quella mostrata.\n\r\n\rSostituirlo con il file di questa fattura?";
    };
    const struct
    {
        const char* what;
        QByteArray number;
        QByteArray date;
        QString invoice;
    } cases[] = {
        {"a right-to-left override", "FT\u202E001\u202C", "2025-03-05", " n. FT 001 del 05/03/2025"},
        {"zero-width and control characters", "FT\u200B001\xC2\x90x", "2025-03-05",
         " n. FT 001 x del 05/03/2025"},
        {"markup as a date", "FT001", "&lt;b&gt;2026&lt;/b&gt;", " n. FT001"},
        {"no such day", "FT001", "2025-02-30", " n. FT001"},
        {"no number, no date", "", "oggi", ""},
    };
    const QByteArray mine = InvoiceFile("FT001", "2026-03-05");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fake;
        QString lastFolder;
        TestFolder folder;
        const QString path = folder.file(name);
        WriteBytes(path, InvoiceFile(c.number, c.date));
        fake.fileAnswers = {path};
        EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), "");
        EXPECT_EQ(fake.questions, QStringList{question(c.invoice)});
    }
}

// The file at the chosen name is replaced, a link there too: the file it leads to, in the folder
// or elsewhere, keeps what it held, and nothing is written through a link left behind.
TEST(XmlSave, ALinkAtTheChosenNameIsReplacedNeverWrittenThrough)
{
    const QString name = "IT01234567890_00012.xml";
    QTemporaryDir elsewhere;
    const struct
    {
        const char* what;
        QString target; // relative to the folder, or absolute
    } cases[] = {
        {"notes in the folder", "note.txt"},
        {"a file elsewhere", elsewhere.filePath("conti.txt")},
        {"another invoice", "IT01234567890_00011.xml"},
    };
    const QByteArray mine = InvoiceFile("FT001", "2026-03-05");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform fake;
        fake.yesNoAnswers = {true};
        QString lastFolder;
        TestFolder folder;
        const QString target = QDir(folder.path()).absoluteFilePath(c.target);
        const QByteArray theirs = InvoiceFile("FT007", "2025-03-05");
        WriteBytes(target, theirs);
        const QString path = folder.file(name);
        ASSERT_TRUE(QFile::link(c.target, path));
        fake.fileAnswers = {path};
        EXPECT_EQ(SaveXmlWithDialog(nullptr, name, mine, lastFolder), path);
        EXPECT_EQ(ReadBytes(target), theirs);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(ReadBytes(path), mine);
    }
}

TEST(XmlSave, ANameWithoutExtensionGetsIt)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    fake.fileAnswers.push_back(folder.file("fattura"));
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<x/>", lastFolder),
              folder.file("fattura.xml"));
    EXPECT_EQ(ReadBytes(folder.file("fattura.xml")), "<x/>");
}

TEST(XmlSave, CancelWritesNothing)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<x/>", lastFolder), "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(fake.boxes.empty());
}

TEST(XmlSave, AFailureIsToldAndLeavesTheExistingFileIntact)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    const QString locked = folder.file("locked");
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
    const QString path = locked + "/IT01234567890_00012.xml";
    WriteBytes(path, "the file sent yesterday");
    ReadOnlyFolder readOnly(locked);
    if (!readOnly.active()) GTEST_SKIP() << "the folder still takes files";
    fake.fileAnswers.push_back(path);

    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<x/>", lastFolder), "");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Error);
    EXPECT_TRUE(fake.boxes[0].text.contains(path)) << fake.boxes[0].text.toStdString();
    EXPECT_EQ(ReadBytes(path), "the file sent yesterday");
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"IT01234567890_00012.xml"});
}

TEST(XmlSave, AMissingFolderIsToldAndLeavesNoFile)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    fake.fileAnswers.push_back(folder.file("gone/IT01234567890_00012.xml"));
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<x/>", lastFolder), "");
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].kind, Platform::Box::Error);
    EXPECT_FALSE(QFile::exists(folder.file("gone/IT01234567890_00012.xml")));
}

TEST(XmlSave, TheDialogOpensWhereTheLastFileWasWrittenAndOnlyAWrittenFileMovesIt)
{
    FakePlatform fake;
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("inviate"));
    const QString sent = folder.file("inviate");
    QString lastFolder;

    fake.fileAnswers.push_back(sent + "/IT01234567890_00012.xml");
    ASSERT_FALSE(SaveXmlWithDialog(nullptr, "IT01234567890_00012.xml", "<x/>", lastFolder).isEmpty());
    // Cancelled, then a folder that does not exist: neither moves where the next dialog opens.
    SaveXmlWithDialog(nullptr, "IT01234567890_00013.xml", "<x/>", lastFolder);
    fake.fileAnswers.push_back(folder.file("gone/IT01234567890_00013.xml"));
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00013.xml", "<x/>", lastFolder), "");
    fake.fileAnswers.push_back(folder.file("IT01234567890_00013.xml"));
    ASSERT_FALSE(SaveXmlWithDialog(nullptr, "IT01234567890_00013.xml", "<x/>", lastFolder).isEmpty());
    SaveXmlWithDialog(nullptr, "IT01234567890_00014.xml", "<x/>", lastFolder);

    QStringList proposed;
    for (const FakePlatform::SaveRequest& request : fake.saveRequests)
        proposed << request.suggestedPath;
    EXPECT_EQ(proposed,
              (QStringList{folder.file("IT01234567890_00012.xml"), sent + "/IT01234567890_00013.xml",
                           sent + "/IT01234567890_00013.xml", sent + "/IT01234567890_00013.xml",
                           folder.file("IT01234567890_00014.xml")}));
}

// Two invoices of one number and date (two workstations' new invoices, or one stored twice) are
// told apart by the send number their files carry: replacing the other's file is asked, naming it.
TEST(XmlSave, ReplacingAFileSentUnderAnotherSendNumberIsAskedNamingIt)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    const auto sent = [](const QByteArray& sendNumber) {
        QByteArray bytes = InvoiceFile("00004", "2026-12-14");
        bytes.replace(
            "<FatturaElettronicaBody>",
            "<FatturaElettronicaHeader><DatiTrasmissione><ProgressivoInvio>" + sendNumber +
                "</ProgressivoInvio></DatiTrasmissione></FatturaElettronicaHeader><FatturaElettronicaBody>");
        return bytes;
    };
    const QString path = folder.file("IT01234567890_00004.xml");
    WriteBytes(path, sent("00004"));
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_Z0A1B.xml", sent("Z0A1B"), lastFolder), "");
    EXPECT_EQ(
        fake.questions,
        QStringList{"Attenzione: il file \"IT01234567890_00004.xml\" contiene già la fattura n. 00004 del "
                    "14/12/2026 con Progressivo invio 00004: è il file di un'altra fattura, o di un altro "
                    "invio, non di quella mostrata (Progressivo invio Z0A1B).\n\r\n\rSostituirlo con il "
                    "file di questa fattura?"});
    EXPECT_EQ(ReadBytes(path), sent("00004"));
    // Its own file, written again, is asked nothing of the program's.
    fake.questions.clear();
    fake.fileAnswers = {path};
    EXPECT_EQ(SaveXmlWithDialog(nullptr, "IT01234567890_00004.xml", sent("00004"), lastFolder), path);
    EXPECT_EQ(fake.questions, QStringList());
}

// The file of an invoice sent under `sendNumber`, made out to `buyer` (its Anagrafica's elements)
// for `total`.
QByteArray SentInvoiceFile(const QByteArray& sendNumber, const QByteArray& number, const QByteArray& buyer,
                           const QByteArray& total)
{
    QByteArray bytes = InvoiceFile(number, "2021-03-05");
    bytes.replace("<FatturaElettronicaBody>",
                  "<FatturaElettronicaHeader><DatiTrasmissione><ProgressivoInvio>" + sendNumber +
                      "</ProgressivoInvio></DatiTrasmissione><CessionarioCommittente><DatiAnagrafici>"
                      "<Anagrafica>" +
                      buyer +
                      "</Anagrafica></DatiAnagrafici></CessionarioCommittente></FatturaElettronicaHeader>"
                      "<FatturaElettronicaBody>");
    bytes.replace("</Numero>", "</Numero><ImportoTotaleDocumento>" + total + "</ImportoTotaleDocumento>");
    return bytes;
}

// A file is an invoice's own only where it holds that invoice, its number, date, buyer and total, or
// where the names remember its send number for that invoice: a backup put back gives a number and
// a date again to another sale, whose file is then no file of the first. Each way a file is met
// judges it so: the file at the chosen name, the question before it is replaced, and the folder
// read before a file is written.
TEST(XmlSave, AFileIsAnInvoicesOwnOnlyWhereItHoldsItsNumberDateBuyerAndTotalOrTheNamesSaySo)
{
    const QByteArray mine =
        SentInvoiceFile("00003", "00003", "<Denominazione>Ferramenta Neri spa</Denominazione>", "8.54");
    const QString bar = " n. 00003 del 05/03/2021 di Bar Centrale srl, totale 61,00 €";
    const QString name = "IT01234560157_00003.xml";
    const QString otherInvoice =
        "Attenzione: il file \"" + name +
        "\" contiene già la fattura%1, non quella mostrata.\n\r\n\rSostituirlo con il "
        "file di questa fattura?";
    const QString ownChanged = "Attenzione: il file \"" + name +
                               "\" porta il Progressivo invio 00003, che il programma ha dato al file XML di "
                               "questa fattura, ma contiene la fattura%1, non quella mostrata così come è "
                               "salvata.\n\r\n\rSostituirlo con il file della fattura mostrata?";
    struct Case
    {
        const char* what;
        QByteArray theirs;
        RememberedFile remembered; // what the names say of the file
        bool given;                // it holds another invoice under this send number
        bool found;                // read from the folder as another send's file
        bool told;                 // at the proposed name it proves the name given: never offered
        QString question;          // asked before it is replaced, in a dialog that knows no names
    };
    const Case cases[] = {
        {"this invoice", mine, RememberedFile::Unknown, false, false, false, ""},
        {"another buyer, by name and surname",
         SentInvoiceFile("00003", "00003", "<Nome>Anna</Nome><Cognome>Neri</Cognome>", "8.54"),
         RememberedFile::Unknown, true, true, true,
         otherInvoice.arg(" n. 00003 del 05/03/2021 di Anna Neri, totale 8,54 €")},
        {"another buyer of the same number and date",
         SentInvoiceFile("00003", "00003", "<Denominazione>Bar Centrale srl</Denominazione>", "61.00"),
         RememberedFile::Unknown, true, true, true, otherInvoice.arg(bar)},
        {"another total",
         SentInvoiceFile("00003", "00003", "<Denominazione>Ferramenta Neri spa</Denominazione>", "8.55"),
         RememberedFile::Unknown, true, true, true,
         otherInvoice.arg(" n. 00003 del 05/03/2021 di Ferramenta Neri spa, totale 8,55 €")},
        {"this invoice's name, remembered, over what it held before",
         SentInvoiceFile("00003", "00003", "<Denominazione>Bar Centrale srl</Denominazione>", "61.00"),
         RememberedFile::ThisInvoice, false, false, false, ownChanged.arg(bar)},
        {"another invoice's file the names remember for it",
         SentInvoiceFile("00003", "00003", "<Denominazione>Bar Centrale srl</Denominazione>", "61.00"),
         RememberedFile::ItsInvoice, true, true, true, otherInvoice.arg(bar)},
        {"another send's file",
         SentInvoiceFile("00009", "00009", "<Denominazione>Bar Centrale srl</Denominazione>", "61.00"),
         RememberedFile::Unknown, false, true, true,
         otherInvoice.arg(" n. 00009 del 05/03/2021 di Bar Centrale srl, totale 61,00 €")},
        {"a file of no invoice", "<nota/>", RememberedFile::Unknown, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        const QString path = folder.file(name);
        WriteBytes(path, c.theirs);
        const RememberedFileOf remembered = [&c](const SentFile&) { return c.remembered; };
        const std::optional<SentFile> given = OtherInvoiceUnderSendNumber(path, mine, remembered);
        EXPECT_EQ(given.has_value(), c.given);
        if (given) EXPECT_EQ(given->remembered, c.remembered == RememberedFile::ItsInvoice);
        const std::vector<SentFile> found = FilesOfOtherSends(folder.path(), "01234560157", mine, remembered);
        ASSERT_EQ(found.size(), size_t(c.found));
        if (c.found) {
            EXPECT_EQ(found[0].invoice, InvoiceInXml(c.theirs));
            EXPECT_EQ(found[0].sendNumber, SendNumberInXml(c.theirs));
            EXPECT_EQ(found[0].remembered, c.remembered == RememberedFile::ItsInvoice);
        }

        // The editor's dialog: a name given ends it, never offered; else the question.
        FakePlatform fake;
        QString lastFolder;
        fake.fileAnswers = {path};
        std::vector<SentFile> told;
        const auto nameGiven = [&told](const SentFile& file) { told.push_back(file); };
        const QString written = SaveXmlWithDialog(nullptr, name, mine, lastFolder, {}, nameGiven, remembered);
        ASSERT_EQ(told.size(), size_t(c.told));
        if (c.told) {
            EXPECT_EQ(told[0].sendNumber, "00003"); // the name the file's name proves given
            EXPECT_EQ(told[0].invoice, InvoiceInXml(c.theirs).value_or(InvoiceInFile{}));
        }
        EXPECT_EQ(written.isEmpty(), c.told || !c.question.isEmpty()); // Enter answers no
        EXPECT_EQ(fake.questions, c.question.isEmpty() || c.told ? QStringList() : QStringList{c.question});
        EXPECT_EQ(ReadBytes(path), c.question.isEmpty() && !c.told ? mine : c.theirs);
        // A dialog that knows no names asks before any other invoice's file goes.
        const QString plainQuestion =
            c.remembered == RememberedFile::ThisInvoice ? otherInvoice.arg(bar) : c.question;
        WriteBytes(path, c.theirs);
        fake.questions.clear();
        fake.fileAnswers = {path};
        SaveXmlWithDialog(nullptr, name, mine, lastFolder);
        EXPECT_EQ(fake.questions, plainQuestion.isEmpty() ? QStringList() : QStringList{plainQuestion});
    }
}

// A save of an XML file killed halfway left its temporary file: the next file written into that
// folder takes it away, and nothing that is not the program's own.
TEST(XmlSave, TheLeftoverOfAKilledSaveGoesAtTheNextFileWrittenThere)
{
    FakePlatform fake;
    QString lastFolder;
    TestFolder folder;
    const QStringList leftovers = {"IT01234567890_00003.xml.brindel-tmp-q3ZtX0",
                                   "IT01234567890_00002.XML.brindel-tmp-AbCdE9"};
    const QStringList others = {"IT01234567890_00001.xml", "notes.txt.brindel-tmp-q3ZtX0",
                                "IT01234567890_00005.xml.brindel-tmp-q3Zt",
                                "copy of IT01234567890_00003.xml.bak"};
    for (const QString& name : leftovers + others)
        WriteBytes(folder.file(name), "kept?");
    fake.fileAnswers = {folder.file("IT01234567890_00004.xml")};
    ASSERT_FALSE(SaveXmlWithDialog(nullptr, "IT01234567890_00004.xml", "<x/>", lastFolder).isEmpty());
    QStringList expected = others + QStringList{"IT01234567890_00004.xml"};
    expected.sort();
    QStringList found = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    EXPECT_EQ(found, expected);
}

} // namespace
