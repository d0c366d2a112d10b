/*
 * Drives the attachment dialog as a user would, by clicking its named widgets, and checks the
 * slots, the attachments folder and the caller's window. A chosen file is copied into
 * Documenti_Allegati and its slot takes the bare name; applying then writes names and descriptions
 * to the labels of the window that the token stands for. FakePlatform stands in for file dialogs,
 * questions and modal loops: answers must be queued before the click that uses them, and boxes,
 * questions and opened files are recorded for the checks. When an attachment is refused or fails,
 * the tests expect the slot to keep its previous name.
 */
#include <shell/AllegaCartella.h>
#include <shell/AttachmentFiles.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/ReadOnlyFolder.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <ui/Forms.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString Text(QWidget& parent, const QString& name)
{
    return Child<QLineEdit>(parent, name)->text();
}

// A window that keeps attachments: the six hidden labels a card keeps them in.
QWidget* RegisterTarget(const QString& formName, const QString& tag)
{
    auto* window = new QWidget;
    for (const char* kind : {"lblFile0", "lblDesc0"})
        for (int slot = 1; slot <= 3; ++slot) {
            // The file and description labels of a slot get the same text, for example "c1" for
            // slot 1 of tag "c". A label that was written to shows by no longer holding its tag,
            // and a window mixed up with another shows by the letter.
            auto* label = new QLabel(tag + QString::number(slot), window);
            label->setObjectName(QLatin1String(kind) + QString::number(slot));
            label->hide();
        }
    Forms::add(formName, window);
    return window;
}

// The name has to be one that RegisterTarget created, because findChild answers null for an
// unknown name and the result is dereferenced at once.
QString Label(QWidget* window, const QString& name)
{
    return window->findChild<QLabel*>(name)->text();
}

class AttachmentTest : public ::testing::Test
{
protected:
    // Forms is shared by the whole program, so windows registered by one test would otherwise
    // still be found by the next.
    void TearDown() override { Forms::clear(); }

    // Writes the file to choose in a directory apart from the attachments folder, so that
    // attaching it needs a real copy.
    QString source(const QString& name, const QByteArray& content)
    {
        const QString path = m_sources.filePath(name);
        WriteBytes(path, content);
        return path;
    }
    // Only builds the path. The folder is not created here, and some tests rely on its absence to
    // show that nothing was copied.
    QString folder() const { return m_folder.file(QStringLiteral("Documenti_Allegati")); }

    TestFolder m_folder;
    FakePlatform m_platform;
    QTemporaryDir m_sources;
};

TEST_F(AttachmentTest, ChosenFileIsCopiedUnderItsBareNameAndCanBeOpened)
{
    TfrmAllegaCartella dialog;
    AttachmentSet preset;
    // The arrays count from 0 and the widgets from 1, so files[1] is txtFile02. The spaces around
    // the name are there to be trimmed.
    preset.files[1] = QStringLiteral("  preventivo.pdf ");
    preset.descriptions[1] = QStringLiteral("Offerta");
    dialog.setAttachments(preset);
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnApri01")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnApri02")->isEnabled()) << "a preset name enables Apri";

    // Cancelling the file dialog changes nothing, even on a slot that holds a name.
    Click(dialog, "btnSfoglia02");
    EXPECT_EQ(Text(dialog, "txtFile02"), "preventivo.pdf");
    // Opening the dialog and cancelling must not create the folder; it appears with the first
    // copy.
    EXPECT_FALSE(QFileInfo::exists(folder()));

    m_platform.fileAnswers = {source("fattura marzo.pdf", "contenuto")};
    Click(dialog, "btnSfoglia01");
    EXPECT_EQ(Text(dialog, "txtFile01"), "fattura marzo.pdf");
    EXPECT_EQ(ReadBytes(folder() + "/fattura marzo.pdf"), "contenuto");
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnApri01")->isEnabled());
    // A copy under a free name is silent: no message and no question.
    EXPECT_TRUE(m_platform.boxes.empty());
    EXPECT_TRUE(m_platform.questions.isEmpty());

    Click(dialog, "btnApri01");
    ASSERT_EQ(m_platform.opened.size(), 1u);
    EXPECT_EQ(m_platform.opened[0], QUrl::fromLocalFile(folder() + "/fattura marzo.pdf"));

    // Clearing a slot empties its name only: description and file stay.
    Click(dialog, "imgCancella02");
    EXPECT_EQ(Text(dialog, "txtFile02"), "");
    EXPECT_EQ(Text(dialog, "txtDesc02"), "Offerta");
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnApri02")->isEnabled());
}

TEST_F(AttachmentTest, ReplacingAFileOfTheSameNameNeedsAYes)
{
    QDir().mkpath(folder());
    // The folder's file and the chosen one share a name but not their content, so the bytes show
    // which of them survived.
    WriteBytes(folder() + "/contratto.pdf", "vecchio");
    const QString chosen = source("contratto.pdf", "nuovo");

    TfrmAllegaCartella dialog;
    AttachmentSet preset;
    preset.files[0] = QStringLiteral("prima.pdf");
    dialog.setAttachments(preset);

    // No, or a question closed without an answer: the folder's file stays, the slot keeps its
    // previous name and the user is told why.
    m_platform.fileAnswers = {chosen, chosen};
    // One answer for two clicks: the first question gets the No, and the second finds the queue
    // empty, which stands for a question closed without an answer.
    m_platform.yesNoAnswers = {false};
    Click(dialog, "btnSfoglia01");
    Click(dialog, "btnSfoglia01");
    ASSERT_EQ(m_platform.questions.size(), 2);
    EXPECT_EQ(m_platform.questions[0],
              "Attenzione: nella cartella dei documenti allegati è presente un file con lo "
              "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
    EXPECT_EQ(ReadBytes(folder() + "/contratto.pdf"), "vecchio");
    EXPECT_EQ(Text(dialog, "txtFile01"), "prima.pdf");
    ASSERT_EQ(m_platform.boxes.size(), 2u);
    EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Warning);
    EXPECT_TRUE(m_platform.boxes[0].text.contains("non è stato allegato"));

    m_platform.fileAnswers = {chosen};
    m_platform.yesNoAnswers = {true};
    Click(dialog, "btnSfoglia01");
    EXPECT_EQ(ReadBytes(folder() + "/contratto.pdf"), "nuovo");
    EXPECT_EQ(Text(dialog, "txtFile01"), "contratto.pdf");
    // Still the two warnings of the refusals above: a confirmed replacement adds none.
    EXPECT_EQ(m_platform.boxes.size(), 2u);
}

// A link of the same name in the folder is asked about as a file and replaced as one: the file it
// leads to keeps what it held.
TEST_F(AttachmentTest, ALinkOfTheSameNameIsAskedAboutAndReplacedNeverWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString notes = elsewhere.filePath("note.txt");
    const QString chosen = source("contratto.pdf", "nuovo");
    // The first target exists and the second does not. Writing through the link would change
    // note.txt in the first round and create manca.txt in the second, so both are checked at the
    // end of each round.
    for (const QString& target : {notes, elsewhere.filePath("manca.txt")}) {
        SCOPED_TRACE(target.toStdString());
        QDir().mkpath(folder());
        // Clears what the previous round left under this name, because QFile::link does not
        // replace an existing file.
        QFile::remove(folder() + "/contratto.pdf");
        WriteBytes(notes, "appunti");
        ASSERT_TRUE(QFile::link(target, folder() + "/contratto.pdf"));
        QStringList asked;
        // Calls AttachFile directly, without the dialog, so the question can be captured and
        // answered by the callback.
        const AttachOutcome outcome = AttachFile(chosen, [&asked](const QString& question) {
            asked << question;
            return true;
        });
        EXPECT_EQ(outcome.status, AttachOutcome::Status::Copied);
        // Exactly one question, in both rounds. The dangling link is the delicate one: a plain
        // existence test follows the link and reports that nothing is there.
        EXPECT_EQ(asked, QStringList{OverwriteQuestionText()});
        EXPECT_FALSE(QFileInfo(folder() + "/contratto.pdf").isSymLink());
        EXPECT_EQ(ReadBytes(folder() + "/contratto.pdf"), "nuovo");
        EXPECT_EQ(ReadBytes(notes), "appunti");
        EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("manca.txt")));
    }
}

TEST_F(AttachmentTest, PickingAFileAlreadyInTheFolderAttachesItUntouched)
{
    QDir().mkpath(folder());
    WriteBytes(folder() + "/listino.xls", "listino");
    // The chosen file is the very one in the folder, so source and destination are the same path.
    // Replacing it by the usual steps would put its only copy at risk.
    m_platform.fileAnswers = {folder() + "/listino.xls"};
    // Queued so that a question asked by mistake would be answered with Yes and carry on; the test
    // expects none to be asked.
    m_platform.yesNoAnswers = {true};

    TfrmAllegaCartella dialog;
    Click(dialog, "btnSfoglia03");
    EXPECT_EQ(Text(dialog, "txtFile03"), "listino.xls");
    EXPECT_EQ(ReadBytes(folder() + "/listino.xls"), "listino");
    EXPECT_TRUE(m_platform.questions.isEmpty());
}

TEST_F(AttachmentTest, AFailedCopyKeepsThePreviousNameAndSaysWhy)
{
    // `prepare` returns false when the case cannot be reproduced here.
    using Prepare = std::function<bool(const QString& folder, std::optional<ReadOnlyFolder>& readOnly)>;
    struct Case
    {
        const char* what;
        Prepare prepare;
    };
    const Case cases[] = {
        {"folder name taken by a file",
         [](const QString& f, std::optional<ReadOnlyFolder>&) {
             // A plain file holds the folder's name, so the folder cannot be created.
             WriteBytes(f, "x");
             return true;
         }},
        {"a folder where the file should go",
         [](const QString& f, std::optional<ReadOnlyFolder>&) {
             // Makes perizia.pdf a directory with another one inside it, so a file cannot simply
             // take its place.
             return QDir().mkpath(f + "/perizia.pdf/dentro");
         }},
        {"read-only folder",
         [](const QString& f, std::optional<ReadOnlyFolder>& readOnly) {
             QDir().mkpath(f);
             // The guard is handed to the caller's optional because it has to outlive this lambda:
             // the folder must still be read-only when the button is clicked.
             readOnly.emplace(f);
             return readOnly->active();
         }},
        {"unreadable source", [](const QString&, std::optional<ReadOnlyFolder>&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round has its own program folder and platform, so nothing carries over from the
        // case before. The paths come from this folder and not from the fixture's folder(), and
        // the answers go to this platform and not to m_platform.
        TestFolder programFolder;
        FakePlatform platform;
        const QString attachments = programFolder.file("Documenti_Allegati");
        // The last case is recognised by its text in the table. If that text changes in one place
        // only, the source file gets written and the copy no longer has a reason to fail.
        const bool missingSource = QByteArray(c.what) == "unreadable source";
        const QString chosen =
            missingSource ? m_sources.filePath("sparito.pdf") : source("perizia.pdf", "dati");
        // Declared after programFolder and therefore destroyed before it, while the folder still
        // exists.
        std::optional<ReadOnlyFolder> readOnly;
        if (!c.prepare(attachments, readOnly)) continue;

        TfrmAllegaCartella dialog;
        AttachmentSet preset;
        preset.files[1] = QStringLiteral("precedente.pdf");
        dialog.setAttachments(preset);
        platform.fileAnswers = {chosen};
        // A Yes is ready in case the name counts as taken, so that the failure comes from the copy
        // and not from a refused question.
        platform.yesNoAnswers = {true};
        Click(dialog, "btnSfoglia02");

        EXPECT_EQ(Text(dialog, "txtFile02"), "precedente.pdf");
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].kind, Platform::Box::Warning);
        EXPECT_TRUE(platform.boxes[0].text.startsWith("Attenzione: impossibile"))
            << platform.boxes[0].text.toStdString();
    }
}

TEST_F(AttachmentTest, ApplyWritesTheCallersLabelsOnlyForAKnownToken)
{
    QWidget* customers = RegisterTarget("frmClienti", "c");
    QWidget* suppliers = RegisterTarget("frmFornitori", "f");
    customers->findChild<QLabel*>("lblFile01")->setText("  bolla.pdf  ");

    // The handler runs while ShowFor has the dialog open, so it must be queued before that call.
    // The checks on the labels come after it, when the dialog has closed.
    m_platform.modalHandlers.push_back([](QDialog& dialog) {
        EXPECT_EQ(Text(dialog, "txtFile01"), "bolla.pdf") << "presets come from the caller, trimmed";
        EXPECT_EQ(Text(dialog, "txtDesc03"), "c3");
        Click(dialog, "imgCancella01");
        Child<QLineEdit>(dialog, "txtDesc02")->setText("  Visura camerale ");
        Click(dialog, "btnApplica");
    });
    // The spaces around the token are ignored, though its case is not, as the loop below shows.
    TfrmAllegaCartella::ShowFor(customers, QStringLiteral(" clienti "));

    // Only what changed in the dialog changes in the window: the cleared name is written back as
    // empty, its description stays, and the new description arrives trimmed. The suppliers'
    // window, registered but not named by the token, keeps its labels.
    EXPECT_EQ(Label(customers, "lblFile01"), "");
    EXPECT_EQ(Label(customers, "lblDesc01"), "c1");
    EXPECT_EQ(Label(customers, "lblDesc02"), "Visura camerale");
    EXPECT_EQ(Label(customers, "lblFile03"), "c3");
    EXPECT_EQ(Label(suppliers, "lblFile01"), "f1");

    // A token of another case, or cancelling, writes nothing; the former keeps the window open.
    for (const char* token : {"Clienti", "clienti"}) {
        m_platform.modalHandlers.push_back([token](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtDesc01")->setText("cambiata");
            // Only the unknown token tries Apply, since with "clienti" it would rightly write the
            // text. That round goes straight to Cancel.
            if (QByteArray(token) == "Clienti") {
                Click(dialog, "btnApplica");
                EXPECT_TRUE(dialog.isVisible());
            }
            Click(dialog, "btnAnnulla");
            EXPECT_FALSE(dialog.isVisible());
        });
        TfrmAllegaCartella::ShowFor(customers, QString::fromLatin1(token));
        EXPECT_EQ(Label(customers, "lblDesc01"), "c1") << token;
    }
}

// Enter in a description is "Applica e chiudi", never the "Sfoglia..." first in the tab order.
TEST_F(AttachmentTest, EnterInADescriptionAppliesAndCloses)
{
    QWidget* customers = RegisterTarget("frmClienti", "c");
    // Bait for a wrong default button: if Enter pressed "Sfoglia...", this answer would be used up
    // and the count of 1 below would fail.
    m_platform.fileAnswers = {source("contratto.pdf", "x")};
    m_platform.modalHandlers.push_back([](QDialog& dialog) {
        auto* description = Child<QLineEdit>(dialog, "txtDesc02");
        // The description starts as "c2", taken from the window's label, and typing would add to
        // it.
        description->clear();
        description->setFocus();
        Type(description, "Visura");
        QTest::keyClick(description, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    TfrmAllegaCartella::ShowFor(customers, QStringLiteral("clienti"));
    EXPECT_EQ(Label(customers, "lblDesc02"), "Visura");
    EXPECT_EQ(Label(customers, "lblFile01"), "c1");
    EXPECT_EQ(m_platform.fileAnswers.size(), 1u) << "no file dialog was opened";
    EXPECT_TRUE(m_platform.boxes.empty());
}

TEST(AttachmentRoutes, EveryTokenNamesItsWindow)
{
    const std::pair<const char*, const char*> expected[] = {
        {"clienti", "frmClienti"}, {"fornitori", "frmFornitori"}, {"magazzino", "frmMagazzino"},
        {"carichi", "frmCarichi"}, {"scarichi", "frmScarichi"},   {"fattureXML", "frmFattureXML"},
    };
    for (const auto& [token, form] : expected) {
        EXPECT_TRUE(AttachmentRoutes().contains(token)) << token;
        EXPECT_EQ(AttachmentTargetName(token), form);
    }
    // Tokens are compared with their case, so "fattureXML" is known and its lower-case form is
    // not.
    EXPECT_FALSE(AttachmentRoutes().contains("fatturexml"));
}

} // namespace

TEST_F(AttachmentTest, ANameTheArchiveCannotHoldIsRefusedNamingItsCharacter)
{
    TfrmAllegaCartella dialog;
    AttachmentSet preset;
    preset.files[0] = QStringLiteral("precedente.pdf");
    dialog.setAttachments(preset);
    // The file really exists under this name, so the refusal is about the character and not about
    // a missing source.
    m_platform.fileAnswers = {source(QStringLiteral("Ωmega.pdf"), "dati")};
    Click(dialog, "btnSfoglia01");

    EXPECT_EQ(Text(dialog, "txtFile01"), "precedente.pdf");
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/Ωmega.pdf")));
    ASSERT_EQ(m_platform.boxes.size(), 1u);
    EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Warning);
    EXPECT_TRUE(m_platform.boxes[0].text.contains(QStringLiteral("\"Ω\""))) << m_platform.boxes[0].text.toStdString();
}

TEST_F(AttachmentTest, ANameWithAControlOrUnseenCharacterIsRefusedBeforeTheCopy)
{
    // Stored, a control character would break the record's line in every list, report and sheet;
    // a format character cannot be seen, and shown raw it reorders the message that names it.
    struct Case
    {
        QString name;
        // What the message must show between the quotes: the code point for a character that
        // cannot be seen, the character itself when it can.
        const char* named;
    } const cases[] = {
        {QStringLiteral("fattura\nmarzo.pdf"), "U+000A"},
        {QStringLiteral("fattura\tmarzo.pdf"), "U+0009"},
        {QStringLiteral("fattura") + QChar(0x01) + QStringLiteral(".pdf"), "U+0001"},
        {QStringLiteral("fattura") + QChar(0x7F) + QStringLiteral(".pdf"), "U+007F"},
        {QStringLiteral("fattura") + QChar(0x80) + QStringLiteral(".pdf"), "U+0080"},
        // a byte the code page leaves unused
        {QStringLiteral("fattura") + QChar(0x81) + QStringLiteral(".pdf"), "U+0081"},
        {QStringLiteral("fattura") + QChar(0x85) + QStringLiteral(".pdf"), "U+0085"},
        {QStringLiteral("fattura") + QChar(0x9F) + QStringLiteral(".pdf"), "U+009F"},
        // right-to-left override: "fattura\u202Efdp.exe" shows as "fatturaexe.pdf"
        {QStringLiteral("fattura") + QChar(0x202E) + QStringLiteral("fdp.exe"), "U+202E"},
        {QStringLiteral("fattura") + QChar(0x2067) + QStringLiteral("marzo.pdf"), "U+2067"}, // isolate
        {QStringLiteral("fattura") + QChar(0x200B) + QStringLiteral(".pdf"), "U+200B"},      // zero width
        {QStringLiteral("fattura") + QChar(0x200E) + QStringLiteral(".pdf"), "U+200E"},
        {QChar(0xFEFF) + QStringLiteral("fattura.pdf"), "U+FEFF"},
        // in the code page, but unseen
        {QStringLiteral("fat") + QChar(0x00AD) + QStringLiteral("tura.pdf"), "U+00AD"},
        // outside the first plane: named whole
        {QStringLiteral("fattura") + QString::fromUcs4(U"\U000E0041") + QStringLiteral(".pdf"), "U+E0041"},
        // line and paragraph separators break the message's line; the default-ignorable characters
        // (a grapheme joiner, a variation selector, a filler) draw nothing
        {QStringLiteral("fattura") + QChar(0x2028) + QStringLiteral("marzo.pdf"), "U+2028"},
        {QStringLiteral("fattura") + QChar(0x2029) + QStringLiteral("marzo.pdf"), "U+2029"},
        {QStringLiteral("fattura") + QChar(0x034F) + QStringLiteral(".pdf"), "U+034F"},
        {QStringLiteral("fattura") + QChar(0xFE0F) + QStringLiteral(".pdf"), "U+FE0F"},
        {QStringLiteral("fattura") + QChar(0x3164) + QStringLiteral(".pdf"), "U+3164"},
        // a visible character outside the code page is shown, whole
        {QStringLiteral("fattura") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(".pdf"), "\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TfrmAllegaCartella dialog;
        AttachmentSet preset;
        preset.files[0] = QStringLiteral("precedente.pdf");
        dialog.setAttachments(preset);
        // The fixture's platform serves all the cases, so the box of the previous round has to go
        // before this one is counted.
        m_platform.boxes.clear();
        const QString path = source(c.name, "dati");
        // Makes sure that the disk accepted the odd name. Otherwise the warning could come from a
        // file that is not there, and the case would prove nothing.
        ASSERT_TRUE(QFileInfo(path).isFile());
        m_platform.fileAnswers = {path};
        Click(dialog, "btnSfoglia01");

        EXPECT_EQ(Text(dialog, "txtFile01"), "precedente.pdf");
        EXPECT_FALSE(QFileInfo::exists(folder() + u'/' + c.name));
        // Also true when the folder was never created, so either outcome is accepted.
        EXPECT_TRUE(QDir(folder()).isEmpty()); // nor anything else
        EXPECT_EQ(m_platform.boxes.size(), 1u);
        // The count is expected and not asserted, so one failing case does not stop the others;
        // this line keeps the checks below from indexing an empty list.
        if (m_platform.boxes.size() != 1u) continue;
        EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Warning);
        // The whole text is compared, not a part of it, so the raw character cannot slip in
        // anywhere else in the message.
        EXPECT_EQ(
            m_platform.boxes[0].text,
            QStringLiteral("Attenzione: il nome del file contiene il carattere \"%1\", che non può essere "
                           "memorizzato nell'archivio.\r\n\r\nRinominare il file e allegarlo di nuovo.")
                .arg(QString::fromUtf8(c.named)));
    }
}

TEST_F(AttachmentTest, ANameTheRecordWouldCutOrTrimIsRefusedBeforeTheCopy)
{
    // 246 letters and the 4 of ".pdf" make 250, the longest name accepted. The first case below
    // has one letter more, 251, and is refused.
    const QString longest = QString(246, u'a') + QStringLiteral(".pdf");
    struct Case
    {
        QString name;
        const char* told; // part of the warning; empty: attached
    } const cases[] = {
        {QString(247, u'a') + QStringLiteral(".pdf"), "lungo 251 caratteri"},
        {QStringLiteral(" fattura.pdf"), "inizia o termina con uno spazio"},
        {QStringLiteral("fattura.pdf "), "inizia o termina con uno spazio"},
        {longest, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TfrmAllegaCartella dialog;
        m_platform.boxes.clear();
        // Spaces at either end are refused and not trimmed away: the record would give back a name
        // without them, which is not the name of the file in the folder.
        m_platform.fileAnswers = {source(c.name, "dati")};
        Click(dialog, "btnSfoglia01");
        if (*c.told) {
            // No preset is given in this test, so a refused name leaves the slot empty.
            EXPECT_EQ(Text(dialog, "txtFile01"), "");
            EXPECT_FALSE(QFileInfo::exists(folder() + u'/' + c.name));
            ASSERT_EQ(m_platform.boxes.size(), 1u);
            EXPECT_EQ(m_platform.boxes[0].kind, Platform::Box::Warning);
            EXPECT_TRUE(m_platform.boxes[0].text.contains(QString::fromUtf8(c.told)))
                << m_platform.boxes[0].text.toStdString();
        } else {
            EXPECT_TRUE(m_platform.boxes.empty());
            EXPECT_EQ(Text(dialog, "txtFile01"), c.name);
            // The accepted name has to reach both the slot and the folder at its full 250
            // characters, so the two still match.
            EXPECT_EQ(ReadBytes(folder() + u'/' + c.name), "dati");
        }
    }
}

TEST_F(AttachmentTest, ADescriptionTakesAsMuchAsTheRecordKeeps)
{
    TfrmAllegaCartella dialog;
    auto* description = Child<QLineEdit>(dialog, "txtDesc02");
    description->setFocus();
    // Longer than the field takes: of the 300 characters the first 250 are kept, and the paste is
    // not rejected as a whole.
    QGuiApplication::clipboard()->setText(QString(300, u'd'));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(description->text(), QString(250, u'd'));
    // At the limit another key changes nothing, so the user sees the text stop here instead of
    // losing its end when the record is written.
    Type(description, "x");
    EXPECT_EQ(description->text(), QString(250, u'd'));
}
