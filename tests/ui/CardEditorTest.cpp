/*
 * Drives a small card window, built here from real editor parts, through its buttons and its
 * editor, and checks the result in three places: the controls, the boxes that the fake platform
 * recorded and the raw bytes of the archive on disk. The card's position lives in the text of
 * `lblPosizione`: an empty one makes Save append a record, a number makes it write over that
 * record. Most tests therefore write an archive first, load a card or set the position, run a
 * command, then read the file again. The fixture gives each test its own folder, fake platform and
 * shown card. Some tests change static settings of `RecordFile` or register a form, and put those
 * back before they end.
 */
#include <ui/CardWindow.h>
#include <ui/Forms.h>

#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include "FakePlatform.h"
#include "FileBytes.h"
#include "HeldArchive.h"
#include "ReadOnlyFolder.h"
#include "TestFolder.h"
#include "UiTest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace {

// 11 + 3 + 9 + 11 + 3 = 37 bytes.
const RecordLayout& cardLayout()
{
    // A text field takes one length byte plus its capacity, which puts the fields at offsets 0,
    // 11, 14, 23 and 34. The tests cut records at these numbers, so a change of field order or
    // capacity must be carried into each `left` and `mid` below. The 37 is written out again in
    // the size checks.
    static const RecordLayout layout(LayoutFields()
                                         .text("Cognome", 10)
                                         .text("Prov", 2)
                                         .text("Note", 8)
                                         .text("File01", 10)
                                         .flag("Ricontatta")
                                         .take(),
                                     37);
    return layout;
}

// The same strings go into the editor's configuration and into the expected box texts, so a check
// against them tells which required field was reported.
const QString SurnameWarning = QStringLiteral("Attenzione: manca il cognome.");
const QString ProvinceWarning = QStringLiteral("Attenzione: manca la provincia.");

// A small editor built the way every card window is built.
class TestCard : public CardWindow
{
public:
    // `failureBox` is the kind of box for archive failures in general; `commandBoxes` overrides it
    // for single commands. With the defaults each failure comes as an Error.
    explicit TestCard(Platform::Box failureBox = Platform::Box::Error,
                      std::map<CardAction, Platform::Box> commandBoxes = {})
        : CardWindow(QStringLiteral(" Prova"))
    {
        // The controls are made before `setupEditor`, because the configuration names them by
        // object name and an editor refuses a name it cannot find in its window.
        QFrame* section = addSection();
        txtCognome = addLineEdit(section, "txtCognome", "Cognome:", 0, 0);
        txtProv = addComboEdit(section, "txtProv", "Prov.", {"AA", "BB"}, 0, 1);
        txtNote = addTextArea(section, "txtNote", "Note:", 1, 0, 2);
        chkRicontatta = addCheckBox(section, "chkRicontatta", "Da ricontattare", "Annota il cliente.", 2, 0);
        addSectionPicture(addSection(), Glyph::People);
        addHiddenLabels({"lblFile01"});
        // The buttons run the same click handlers as a real card window. `btnCalcola` stands for a
        // command of the card's own: it copies the surname as it finds it, which shows whether the
        // focused field was committed before the handler ran.
        addCommands({
            {"cmdNuovo", "Nuovo", StandardHint("cmdNuovo"), [this] { cmdNuovoClick(); }},
            {"cmdDuplica", "Duplica", StandardHint("cmdDuplica"), [this] { cmdDuplicaClick(); }},
            {"cmdSalva", "Salva", StandardHint("cmdSalva"), [this] { cmdSalvaClick(); }},
            {"cmdEsci", "Esci", StandardHint("cmdEsci"), [this] { cmdEsciClick(); }},
            {"btnCalcola", "Calcola", {}, [this] { calculated = txtCognome->text(); }, true},
        });
        CardEditorConfig config;
        config.fileName = "Prova.pro";
        config.layout = &cardLayout();
        // Pairs each control with its field in the layout. The attachment is held by a hidden
        // label, and the flag needs a check box.
        config.fields = {{"txtCognome", "Cognome"},
                         {"txtProv", "Prov"},
                         {"txtNote", "Note"},
                         {"lblFile01", "File01"},
                         {"chkRicontatta", "Ricontatta"}};
        // The order counts: with both fields empty, the surname is the one reported.
        config.required = {{"txtCognome", SurnameWarning}, {"txtProv", ProvinceWarning}};
        // The third value is where Enter goes next, so the chain runs surname, province, note and
        // back to the surname. Tidying belongs to the user's typing and to leaving the field: "mi"
        // set by the program on an unfocused province is stored as "mi".
        config.input = {{"txtCognome", KeyFilterKind::FreeText, "txtProv"},
                        {"txtProv", KeyFilterKind::FreeText, "txtNote", Tidy::TrimUpper, Tidy::TrimUpper},
                        {"txtNote", KeyFilterKind::None, "txtCognome"}};
        config.firstField = "txtCognome";
        // A duplicate starts without the attachment of the card it was made from; the other fields
        // are carried over.
        config.clearedByDuplicate = {"lblFile01"};
        config.archiveFailureBox = failureBox;
        config.archiveFailureBoxes = std::move(commandBoxes);
        setupEditor(std::move(config));
    }

    QString position() const { return lblPosizione()->text(); }
    QString path() const { return editor().archivePath(); }

    QLineEdit* txtCognome;
    QComboBox* txtProv;
    QPlainTextEdit* txtNote;
    QCheckBox* chkRicontatta;
    QString calculated; // the surname as the calculation read it
};

// Builds one stored record. The province is filled in as "MI" so that a card loaded from it passes
// the required-field check when a test saves it again.
QByteArray recordBytes(const char* surname, bool flag = false)
{
    Record record(cardLayout());
    record.setText("Cognome", QString::fromUtf8(surname));
    record.setText("Prov", "MI");
    record.setFlag("Ricontatta", flag);
    return record.bytes();
}

// Replaces the whole archive by the given records, so a shorter list also stands for an older
// backup put back. `tail` adds bytes after the last whole record, to form a partial one.
void writeArchive(const QString& path, const std::vector<QByteArray>& records, const QByteArray& tail = {})
{
    QByteArray bytes;
    for (const QByteArray& record : records)
        bytes += record;
    WriteBytes(path, bytes + tail);
}

// Whether every field of a record has only zeros after its text.
bool unusedBytesAreZero(const QByteArray& bytes)
{
    const RecordLayout& layout = cardLayout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const int offset = layout.offset(i);
        // The length byte is read as unsigned, since a plain `char` may be signed and would turn
        // lengths above 127 negative.
        const int length = static_cast<unsigned char>(bytes.at(offset));
        // Counts the zeros in the room behind the text. For "Bo" in the surname the length is 2,
        // so the 8 bytes from offset 3 must hold 8 zeros.
        if (bytes.mid(offset + 1 + length, layout.field(i).capacity - length).count('\0') !=
            layout.field(i).capacity - length)
            return false;
    }
    return true;
}

// Replaces the archive by a folder of the same name: every access to it fails, also for root.
void breakArchive(const QString& path)
{
    // The file goes first, because a folder cannot be made where a file of that name exists. The
    // assertion ends this helper only, not the test that called it.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
}

// The member order matters: the folder and the fake platform are built before the card and
// destroyed after it, so the card has both for its whole life, its closing included.
struct CardFixture : ::testing::Test
{
    TestFolder folder;
    FakePlatform fake;
    TestCard card;
    CardFixture() { ShowActive(card); }
};

using CardEditorTest = CardFixture;

} // namespace

// Each row starts from a position set by hand and a surname "Zed" that no record holds, so a card
// that was left alone can be told from one that was loaded.
TEST_F(CardEditorTest, ArrowsFollowThePositionRules)
{
    // The values index `names` below, so both must keep the same order.
    enum Arrow
    {
        First,
        Previous,
        Next,
        Last
    };
    enum Told
    {
        Nothing,
        Empty,   // the archive is empty
        PastEnd, // no card follows a card past the end of the archive
    };
    struct Case
    {
        int records;
        const char* before; // lblPosizione before the click
        Arrow arrow;
        const char* after;
        const char* shown; // surname on the card; "Zed" = the card was left alone
        Told told;
    };
    // With no records, the arrows say that the archive is empty, except Previous from "1". With
    // records, an empty position leads Next and Previous to the first card. Past the end, Previous
    // falls back to the last card there is, so "5" on 3 records gives "3", while Next stays and
    // says that nothing follows.
    const Case cases[] = {
        {0, "", First, "", "Zed", Empty},
        {0, "", Last, "", "Zed", Empty},
        {0, "", Previous, "", "Zed", Empty},
        {0, "2", Previous, "2", "Zed", Empty},
        {0, "1", Previous, "1", "Zed", Nothing}, // "1" is silent even on an empty archive
        {0, "", Next, "", "Zed", Empty},
        {0, "2", Next, "", "Zed", Empty}, // Next also empties the position
        {0, "1", First, "1", "Zed", Empty},
        {3, "", First, "1", "Anna", Nothing},
        {3, "3", First, "1", "Anna", Nothing},
        {3, "", Last, "3", "Carla", Nothing},
        {3, "1", Last, "3", "Carla", Nothing},
        {3, "", Next, "1", "Anna", Nothing},
        {3, "1", Next, "2", "Bice", Nothing},
        {3, "3", Next, "3", "Zed", Nothing}, // on the last record: nothing
        {3, "", Previous, "1", "Anna", Nothing},
        {3, "2", Previous, "1", "Anna", Nothing},
        {3, "3", Previous, "2", "Bice", Nothing},
        {3, "1", Previous, "1", "Zed", Nothing}, // on the first record: nothing
        // Past the end of an archive replaced by a shorter one since the card was shown.
        {3, "5", Previous, "3", "Carla", Nothing}, // the nearest card before its place
        {1, "3", Previous, "1", "Anna", Nothing},
        {3, "5", Next, "5", "Zed", PastEnd},
        {3, "4", Next, "4", "Zed", PastEnd},
    };
    const char* names[] = {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"};
    for (const Case& c : cases) {
        std::vector<QByteArray> records;
        // Takes names until the wanted count is reached: 1 gives Anna alone, 0 leaves an archive
        // file of no bytes. A file that does not exist at all is the matter of the next test.
        for (const char* name : {"Anna", "Bice", "Carla"})
            if (int(records.size()) < c.records) records.push_back(recordBytes(name));
        writeArchive(card.path(), records);
        fake.boxes.clear();
        // Writing the label is enough to move the card, because the editor reads its position from
        // there. This also reaches positions past the end, which loading a record would refuse.
        card.lblPosizione()->setText(c.before);
        card.txtCognome->setText("Zed");

        card.findChild<QToolButton*>(names[c.arrow])->click();

        const std::string what =
            std::string(names[c.arrow]) + " from \"" + c.before + "\" on " + std::to_string(c.records);
        EXPECT_EQ(card.position(), c.after) << what;
        EXPECT_EQ(card.txtCognome->text(), c.shown) << what;
        if (c.told != Nothing) {
            // An assertion rather than an expectation, since the two checks after it read the last
            // box and need one to be there.
            ASSERT_EQ(fake.boxes.size(), 1u) << what;
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
            EXPECT_EQ(fake.lastBoxText(),
                      c.told == Empty ? CardTexts::EmptyArchive : CardTexts::PastTheEndText(c.records));
        } else {
            EXPECT_TRUE(fake.boxes.empty()) << what;
        }
    }
}

TEST_F(CardEditorTest, AnArchiveNeverCreatedIsEmptyToTheArrowsAndOnlySaveCreatesIt)
{
    const std::function<void()> arrows[] = {[&] { card.editor().first(); }, [&] { card.editor().previous(); },
                                            [&] { card.editor().next(); }, [&] { card.editor().last(); }};
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "a read-only folder" : "a folder that can be written");
        // The lock lives for one round of the loop, so the folder is writable again for the second
        // round and for the save that follows.
        std::optional<ReadOnlyFolder> locked;
        if (readOnly) locked.emplace(folder.path());
        // Permissions do not bind every user: root on a Unix system can write to a folder marked
        // read-only, and the round would then prove nothing.
        if (locked && !locked->active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        for (const auto& arrow : arrows) {
            fake.boxes.clear();
            arrow();
            ASSERT_EQ(fake.boxes.size(), 1u);
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
            EXPECT_EQ(fake.lastBoxText(), CardTexts::EmptyArchive);
            EXPECT_EQ(card.position(), "");
        }
        // Looking must not leave an empty file behind, so the check comes after all four arrows
        // have run.
        EXPECT_FALSE(QFile::exists(card.path()));
    }
    card.txtCognome->setText("Rossi");
    card.txtProv->setEditText("MI");
    ASSERT_TRUE(card.editor().save());
    // One whole record: the save created the archive and put the first card at its start.
    EXPECT_EQ(QFileInfo(card.path()).size(), 37);
}

TEST_F(CardEditorTest, AFolderThatRefusesLocksIsToldOncePerRunAfterTheCommand)
{
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice")});
    InstallLocklessFolderNotice();
    // No file system at hand refuses locks: the lock calls answer as one does.
    RecordFile::refuseLocksForTests(true);
    card.editor().last();
    // The command's own work is done first, then the notice comes over the window.
    EXPECT_EQ(card.position(), "2");
    // No box yet: the notice is posted to the event loop, so it appears when events are next
    // processed and not in the middle of the command.
    EXPECT_TRUE(fake.boxes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), LocklessFolderText());

    // Two more commands under refused locks. The list of boxes is not cleared, so box 0 is the
    // notice and box 1 the saved message; a repeated notice would make a third.
    card.txtCognome->setText("Bruna");
    ASSERT_TRUE(card.editor().save());
    card.editor().first();
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.boxes.size(), 2u) << "the saved message only";
    EXPECT_EQ(fake.boxes[1].text, CardTexts::Saved);
    RecordFile::refuseLocksForTests(false);
    RecordFile::setLocklessNotice({});
}

TEST_F(CardEditorTest, AnArchiveAnotherWorkstationHoldsIsToldAsBusy)
{
    writeArchive(card.path(), {recordBytes("Anna")});
    ASSERT_TRUE(card.editor().loadRecord(1));
    const QByteArray before = ReadBytes(card.path());
    const auto timeout = RecordFile::lockTimeout();
    // The timeout is shared by all record files. It is cut to 200 ms so that each of the three
    // commands gives up quickly, and the earlier value is put back afterwards.
    RecordFile::setLockTimeout(std::chrono::milliseconds(200));
    {
        // The archive is held for the length of this block only, so it is free again when the
        // bytes are read at the end.
        HeldArchive held(RecordFile(card.path(), cardLayout().size()));
        ASSERT_TRUE(held.holding());
        card.txtCognome->setText("Bruna");
        // One command for each kind of access: writing over a record, reading one and appending
        // one. `newCard` adds no box of its own, so the single box counted below comes from the
        // save after it.
        const std::function<void()> commands[] = {[&] { card.editor().save(); },
                                                  [&] { card.editor().last(); },
                                                  [&] {
                                                      card.editor().newCard();
                                                      card.txtCognome->setText("Carla");
                                                      card.txtProv->setEditText("MI");
                                                      card.editor().save();
                                                  }};
        for (const auto& command : commands) {
            fake.boxes.clear();
            command();
            ASSERT_EQ(fake.boxes.size(), 1u);
            EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Error);
            EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::Busy));
        }
    }
    RecordFile::setLockTimeout(timeout);
    // Busy has its own wording, which points to another workstation, so the user can tell waiting
    // from a broken archive.
    EXPECT_NE(ArchiveFailureText(FileFailureKind::Busy), ArchiveFailureText());
    EXPECT_TRUE(ArchiveFailureText(FileFailureKind::Busy).contains(QStringLiteral("altra postazione")));
    EXPECT_EQ(ReadBytes(card.path()), before);
}

TEST_F(CardEditorTest, SaveAppendsANewCardThenRewritesIt)
{
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice")});
    const QByteArray before = ReadBytes(card.path());
    // The spaces around the surname are there to show that a text is stored trimmed: its length
    // byte below is 5, not 9.
    card.txtCognome->setText("  Rossi  ");
    card.txtProv->setEditText("mi");
    card.txtNote->setPlainText("ab\ncd");
    card.findChild<QLabel*>("lblFile01")->setText("doc.pdf");
    card.chkRicontatta->setChecked(true);

    ASSERT_TRUE(card.editor().save());
    // The save gives the new card its position, 3, and this is what makes the second save below a
    // rewrite.
    EXPECT_EQ(card.position(), "3");
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
    // The messages are spelled out here instead of being taken from `CardTexts`, so a changed
    // wording shows up in this test.
    EXPECT_EQ(fake.lastBoxText(), "La scheda corrente è stata inserita in archivio.");
    QByteArray bytes = ReadBytes(card.path());
    ASSERT_EQ(bytes.size(), 3 * 37);
    EXPECT_EQ(bytes.left(74), before);
    const QByteArray third = bytes.mid(74);
    EXPECT_EQ(third.left(6), QByteArray("\x05Rossi"));
    EXPECT_EQ(third.mid(11, 3), QByteArray("\x02mi"));
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // split, "ab" would become part of it. The line break counts as one byte, so the length is 5.
    EXPECT_EQ(third.mid(14, 6), QByteArray("\x05"
                                           "ab\ncd"));
    EXPECT_EQ(third.mid(23, 8), QByteArray("\x07"
                                           "doc.pdf"));
    // The flag is stored as a text of 2 characters: "Sì", whose second letter is the byte EC in
    // Windows-1252, or "No".
    EXPECT_EQ(third.mid(34, 3), QByteArray("\x02S\xEC"));

    card.txtCognome->setText("Verdi");
    card.chkRicontatta->setChecked(false);
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(card.position(), "3");
    EXPECT_EQ(fake.lastBoxText(),
              "Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    bytes = ReadBytes(card.path());
    ASSERT_EQ(bytes.size(), 3 * 37);
    // Records 1 and 2 must keep their bytes while record 3, at offset 74, changes in place and the
    // file stays at 111 bytes.
    EXPECT_EQ(bytes.left(74), before);
    EXPECT_EQ(bytes.mid(74, 6), QByteArray("\x05Verdi"));
    EXPECT_EQ(bytes.mid(74 + 34, 3), QByteArray("\x02No"));

    // Loaded back, every field shows trimmed.
    card.editor().newCard();
    // The card was blanked just before, so the values checked below can only come from the
    // archive.
    ASSERT_TRUE(card.editor().loadRecord(3));
    EXPECT_EQ(card.txtCognome->text(), "Verdi");
    EXPECT_EQ(card.txtProv->currentText(), "mi");
    EXPECT_EQ(card.txtNote->toPlainText(), "ab\ncd");
    EXPECT_EQ(card.findChild<QLabel*>("lblFile01")->text(), "doc.pdf");
}

TEST_F(CardEditorTest, PartialTrailingRecordIsNeverShownAndGetsOverwritten)
{
    // The file has 84 bytes: two whole records and 10 left over. Only whole records count, so the
    // last card is 2.
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice")}, QByteArray(10, 'x'));
    card.editor().last();
    EXPECT_EQ(card.position(), "2");
    EXPECT_EQ(card.txtCognome->text(), "Bice");

    card.editor().newCard();
    card.txtCognome->setText("Carla");
    card.txtProv->setEditText("TO");
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(card.position(), "3");
    const QByteArray bytes = ReadBytes(card.path());
    // The third record starts at byte 74, over the 10 stray bytes. Appending at the end of the
    // file instead would give 121 bytes and put the records after it out of step.
    ASSERT_EQ(bytes.size(), 3 * 37);
    EXPECT_EQ(bytes.mid(74, 6), QByteArray("\x05"
                                           "Carla"));
}

TEST_F(CardEditorTest, DuplicateMakesANewCardThatSaveAppends)
{
    // With an empty position there is no stored card to copy, so the command answers with a
    // warning.
    card.editor().duplicateCard();
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), CardTexts::DuplicateOfNewCard);

    Record first(cardLayout(), recordBytes("Anna", true));
    first.setText("File01", "a.pdf");
    writeArchive(card.path(), {first.bytes(), recordBytes("Bice")});
    ASSERT_TRUE(card.editor().loadRecord(1));
    // The focus is put on another field first, so the later check shows that duplicating brings it
    // back to the first field.
    card.txtNote->setFocus();

    ASSERT_TRUE(card.editor().duplicateCard());
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
    EXPECT_EQ(fake.lastBoxText(),
              "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
              "Al termine premere Salva per inserire la scheda in archivio.");
    // The emptied position is what turns the copy into a new card: the save below appends it as
    // record 3 and leaves record 1 as it was.
    EXPECT_EQ(card.position(), "");
    EXPECT_EQ(card.findChild<QLabel*>("lblFile01")->text(), "");
    EXPECT_EQ(card.txtCognome->text(), "Anna");
    EXPECT_TRUE(card.chkRicontatta->isChecked());
    EXPECT_TRUE(card.txtCognome->hasFocus());

    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(card.position(), "3");
    const QByteArray bytes = ReadBytes(card.path());
    ASSERT_EQ(bytes.size(), 3 * 37);
    EXPECT_EQ(bytes.left(37), first.bytes());
    const Record copy(cardLayout(), bytes.mid(74));
    EXPECT_EQ(copy.text("Cognome"), "Anna");
    EXPECT_EQ(copy.flag("Ricontatta"), true);
    EXPECT_EQ(copy.text("File01"), "");
}

TEST_F(CardEditorTest, SavedRecordsKeepNothingOfOlderLongerTexts)
{
    // Nine letters and a full note, so that saving "Bo" and an empty note over them would leave
    // old letters behind if the unused bytes were not cleared.
    Record longer(cardLayout(), recordBytes("Bianchini"));
    longer.setText("Note", "abcdefgh");
    // As an older program wrote it: short texts with leftovers behind them in every field.
    QByteArray leftovers = recordBytes("Anna");
    for (int i = 0; i < cardLayout().fieldCount(); ++i) {
        const int offset = cardLayout().offset(i);
        const int length = static_cast<unsigned char>(leftovers.at(offset));
        // Fills the unused room of the field up to its last byte. For "Anna" the length is 4, so
        // bytes 5 to 10 become 'q'.
        for (int b = offset + 1 + length; b <= offset + cardLayout().field(i).capacity; ++b)
            leftovers[b] = 'q';
    }
    writeArchive(card.path(), {longer.bytes(), leftovers});

    ASSERT_TRUE(card.editor().loadRecord(1));
    card.txtCognome->setText("Bo");
    card.txtNote->setPlainText("");
    ASSERT_TRUE(card.editor().save());
    const QByteArray saved = ReadBytes(card.path()).left(37);
    // The size 11 is given because the literal holds zero bytes, at the first of which a plain C
    // string would end: 1 length byte, 2 letters and 8 zeros.
    EXPECT_EQ(saved.left(11), QByteArray("\x02"
                                         "Bo\0\0\0\0\0\0\0\0",
                                         11));
    EXPECT_EQ(saved.mid(14, 9), QByteArray(9, '\0'));
    EXPECT_TRUE(unusedBytesAreZero(saved));

    // The leftovers of record 2 must not travel into its copy, although the copy comes from a
    // record that has them.
    ASSERT_TRUE(card.editor().loadRecord(2));
    ASSERT_TRUE(card.editor().duplicateCard());
    ASSERT_TRUE(card.editor().save());
    const QByteArray copy = ReadBytes(card.path()).mid(74);
    ASSERT_EQ(copy.size(), 37);
    EXPECT_EQ(Record(cardLayout(), copy).text("Cognome"), "Anna");
    EXPECT_TRUE(unusedBytesAreZero(copy));
}

TEST_F(CardEditorTest, EveryCommandCommitsTheFocusedFieldFirst)
{
    // The exit rule notes the text it saw and the position at that moment, and adds an "x".
    // It is taken away at the end: the card leaves the field again while it is destroyed, when
    // the test card it asks for its position is already gone.
    const auto seen = std::make_shared<QStringList>();
    KeyFilter::of(card.txtCognome).setExitRule([seen, card = &card](const QString& text) {
        *seen << text + u'@' + card->position();
        return text + u'x';
    });
    // Saving is the one command here that stores the surname. The others must commit the field
    // too, yet leave "Bice" in the file.
    const struct
    {
        const char* button;
        const char* savedSurname; // of record 2 afterwards
    } cases[] = {
        {"cmdNuovo", "Bice"},    {"cmdDuplica", "Bice"}, {"cmdSalva", "Rossix"}, {"cmdPrimo", "Bice"},
        {"cmdIndietro", "Bice"}, {"cmdAvanti", "Bice"},  {"cmdUltimo", "Bice"},  {"btnCalcola", "Bice"},
    };
    for (const auto& c : cases) {
        writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice")});
        ASSERT_TRUE(card.editor().loadRecord(2));
        card.txtCognome->setFocus();
        card.txtCognome->setText("Rossi");
        seen->clear();
        card.calculated.clear();

        Click(card, c.button);
        ASSERT_FALSE(seen->isEmpty()) << c.button;
        // "Rossi@2" proves the order: the field was committed while the position was still 2,
        // before New or Duplicate emptied it or First changed it to 1. The first entry is checked,
        // since the field may be left again later in the command.
        EXPECT_EQ(seen->first(), "Rossi@2") << c.button;
        EXPECT_EQ(Record(cardLayout(), ReadBytes(card.path()).mid(37)).text("Cognome"), c.savedSurname)
            << c.button;
    }
    // `calculated` is cleared in each round, so this is the result of the last one, `btnCalcola`.
    // It has the "x", so the button's handler read the text after the exit rule.
    EXPECT_EQ(card.calculated, "Rossix");
    KeyFilter::of(card.txtCognome).setExitRule({});
}

TEST_F(CardEditorTest, SwitchingTheArchiveBlanksTheCardAndSaveAppendsThere)
{
    const QString first = card.path();
    writeArchive(first, {recordBytes("Anna"), recordBytes("Bice")});
    const QByteArray before = ReadBytes(first);
    // The second archive lies beside the first under another name and uses the same layout.
    const QString other = QDir(QFileInfo(first).path()).filePath("Prova2025.pro");
    writeArchive(other, {recordBytes("Carla")});
    ASSERT_TRUE(card.editor().loadRecord(2));
    card.chkRicontatta->setChecked(true);

    // Switching must also empty the position. If the card kept its 2, the next save would aim at
    // record 2 of an archive that has one.
    card.editor().switchArchive(other);
    EXPECT_EQ(card.position(), "");
    EXPECT_EQ(card.txtCognome->text(), "");
    EXPECT_FALSE(card.chkRicontatta->isChecked());
    EXPECT_EQ(card.editor().archivePath(), other);

    card.txtCognome->setText("Dario");
    card.txtProv->setEditText("TO");
    ASSERT_TRUE(card.editor().save());
    // The new archive held one record, so the card becomes its second, and the first archive keeps
    // its bytes.
    EXPECT_EQ(card.position(), "2");
    EXPECT_EQ(ReadBytes(first), before);
    const QByteArray bytes = ReadBytes(other);
    ASSERT_EQ(bytes.size(), 2 * 37);
    EXPECT_EQ(Record(cardLayout(), bytes.mid(37)).text("Cognome"), "Dario");
}

TEST_F(CardEditorTest, RequiredFieldsWarnInOrderAndWriteNothing)
{
    struct Case
    {
        const char* surname;
        const char* province;
        QString warning;
        const char* focus;
    };
    // A text of spaces alone counts as missing. In the first row both fields are empty and the
    // surname alone is reported.
    const Case cases[] = {
        {"", "", SurnameWarning, "txtCognome"},
        {"   ", "MI", SurnameWarning, "txtCognome"},
        {"Rossi", " ", ProvinceWarning, "txtProv"},
    };
    for (const Case& c : cases) {
        // Starts from a field that is never reported, so the focus found afterwards was moved
        // there by the warning.
        card.txtNote->setFocus();
        card.txtCognome->setText(c.surname);
        card.txtProv->setEditText(c.province);
        EXPECT_FALSE(card.editor().save());
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
        EXPECT_EQ(fake.lastBoxText(), c.warning);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_FALSE(QFile::exists(card.path()));
        EXPECT_EQ(card.position(), "");
    }
}

TEST_F(CardEditorTest, ArchiveFailureIsReportedAndLeavesCardAndPosition)
{
    // The card is built once for each kind of box, to show that the configured kind is used for a
    // missing record as well as for a broken archive.
    for (const Platform::Box kind : {Platform::Box::Error, Platform::Box::Warning}) {
        TestCard editor(kind);
        ShowActive(editor);
        writeArchive(editor.path(), {recordBytes("Anna"), recordBytes("Bice")});
        ASSERT_TRUE(editor.editor().loadRecord(2));
        // A record that is not there: reported, nothing of the card changes.
        fake.boxes.clear();
        EXPECT_FALSE(editor.editor().loadRecord(5));
        EXPECT_EQ(editor.position(), "2");
        EXPECT_EQ(editor.txtCognome->text(), "Bice");
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), kind);
        // Here the archive itself can be read and just the record is missing, so the general text
        // is told; a folder in the archive's place has a text of its own below.
        EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText());

        breakArchive(editor.path());
        // This typed text differs from the stored "Bice", so a command that reloaded or blanked
        // the card despite its failure would be noticed.
        editor.txtCognome->setText("Bruna");
        using Action = std::function<void()>;
        const Action actions[] = {[&] { editor.editor().save(); }, [&] { editor.editor().first(); },
                                  [&] { editor.editor().next(); }, [&] { editor.editor().previous(); },
                                  [&] { editor.editor().last(); }};
        for (const Action& action : actions) {
            fake.boxes.clear();
            action();
            ASSERT_EQ(fake.boxes.size(), 1u);
            EXPECT_EQ(fake.lastBoxKind(), kind);
            EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
            EXPECT_EQ(editor.position(), "2");
            EXPECT_EQ(editor.txtCognome->text(), "Bruna");
        }
        fake.boxes.clear();
        // Duplicate clears this label when it succeeds. Filled in here, it shows that a failed one
        // changes nothing.
        editor.findChild<QLabel*>("lblFile01")->setText("a.pdf");
        EXPECT_FALSE(editor.editor().duplicateCard());
        EXPECT_EQ(fake.lastBoxText(), ArchiveFailureText(FileFailureKind::NotAFile));
        EXPECT_EQ(editor.position(), "2");
        EXPECT_EQ(editor.findChild<QLabel*>("lblFile01")->text(), "a.pdf");
        // The folder must go before the next round, which writes a file at this path.
        QDir(editor.path()).removeRecursively();
    }
}

TEST_F(CardEditorTest, SaveOfACardABackupPutBackNoLongerHoldsStoresItAsNewWhenAskedAndThenInPlace)
{
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice"), recordBytes("Carla")});
    ASSERT_TRUE(card.editor().loadRecord(3));
    card.txtCognome->setText("Bruna");
    const QByteArray backup = recordBytes("Anna");
    // Three records become one, while the card still shows position 3.
    writeArchive(card.path(), {backup});

    // No: nothing stored, nothing said, the card as typed where it was.
    fake.boxes.clear();
    // The fake platform answers yes/no questions from this list.
    fake.yesNoAnswers = {false};
    EXPECT_FALSE(card.editor().save());
    EXPECT_EQ(fake.questions, QStringList{CardTexts::NoLongerStored});
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(ReadBytes(card.path()), backup);
    EXPECT_EQ(card.txtCognome->text(), "Bruna");
    EXPECT_EQ(card.position(), "3");

    // Yes: appended as a new card is, and shown at its new position.
    fake.yesNoAnswers = {true};
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Appended);
    // The backup holds one record, so the card goes to 2 and not back to its old place 3.
    EXPECT_EQ(card.position(), "2");
    ASSERT_EQ(ReadBytes(card.path()).size(), 2 * 37);
    EXPECT_EQ(Record(cardLayout(), ReadBytes(card.path()).mid(37)).text("Cognome"), "Bruna");

    // The card is now that record: the next Save writes over it, with no question.
    fake.questions.clear();
    card.txtCognome->setText("Bruno");
    ASSERT_TRUE(card.editor().save());
    EXPECT_TRUE(fake.questions.isEmpty());
    EXPECT_EQ(fake.lastBoxText(), CardTexts::Saved);
    EXPECT_EQ(card.position(), "2");
    ASSERT_EQ(ReadBytes(card.path()).size(), 2 * 37);
    EXPECT_EQ(Record(cardLayout(), ReadBytes(card.path()).mid(37)).text("Cognome"), "Bruno");
}

// Two workstations show the same card; a backup put back loses it. The first stores its card as
// new, at the lost card's place: the second is told what changed there, Enter stores nothing,
// and it stores its own as new too. Each keeps its typing and its attachment.
TEST_F(CardEditorTest, TwoWorkstationsShowingACardABackupLostEachStoreTheirsAsNew)
{
    Record third(cardLayout(), recordBytes("Carla"));
    third.setText("File01", "doc.pdf");
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice"), third.bytes()});
    // The second card works on the same archive. It is never shown, because showing a card blanks
    // it.
    TestCard other;
    ASSERT_TRUE(card.editor().loadRecord(3));
    ASSERT_TRUE(other.editor().loadRecord(3));
    card.txtNote->setPlainText("lunedi");
    other.txtNote->setPlainText("martedi");
    writeArchive(card.path(), {recordBytes("Anna"), recordBytes("Bice")});

    fake.yesNoAnswers = {true};
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(fake.questions, QStringList{CardTexts::NoLongerStored});
    // Two records were left, so the new card lands on 3 again, which is the position the other
    // window still shows.
    EXPECT_EQ(card.position(), "3");
    const QByteArray firstStored = ReadBytes(card.path());

    // Enter: the first workstation's card stays as it is, and so does this one's typing.
    fake.questions.clear();
    fake.choiceAnswers = {FakePlatform::EnterAnswer};
    EXPECT_FALSE(other.editor().save());
    ASSERT_EQ(fake.questions.size(), 1);
    // The other window loaded a record with an empty note. It now finds "lunedi" in its place, and
    // since it has changed the note as well, the question says that both sides did.
    EXPECT_TRUE(fake.questions[0].contains("Note: \"lunedi\" (cambiato anche nella scheda corrente)"))
        << fake.questions[0].toStdString();
    EXPECT_EQ(fake.choicesOffered.back(), (QStringList{CardTexts::IntoStoredAnswer, CardTexts::AsNewAnswer,
                                                       CardTexts::ShowStoredAnswer}));
    EXPECT_EQ(ReadBytes(card.path()), firstStored);
    EXPECT_EQ(other.txtNote->toPlainText(), "martedi");
    EXPECT_EQ(other.position(), "3");

    // Chosen as new, the second card goes behind the first one's and the three earlier records
    // keep their bytes.
    fake.choiceAnswers = {CardTexts::AsNewAnswer};
    ASSERT_TRUE(other.editor().save());
    EXPECT_EQ(other.position(), "4");
    const QByteArray bytes = ReadBytes(card.path());
    ASSERT_EQ(bytes.size(), 4 * 37);
    EXPECT_EQ(bytes.left(3 * 37), firstStored);
    for (const auto& [position, note] : {std::pair{3, "lunedi"}, std::pair{4, "martedi"}}) {
        // Positions count from 1: card 4 starts at byte 111.
        const Record stored(cardLayout(), bytes.mid((position - 1) * 37, 37));
        EXPECT_EQ(stored.text("Cognome"), "Carla") << position;
        EXPECT_EQ(stored.text("Note"), note) << position;
        EXPECT_EQ(stored.text("File01"), "doc.pdf") << position << ": the attachment stays the card's";
    }
}

TEST_F(CardEditorTest, ALoadedTextShowsFromItsStart)
{
    // Ten letters, the full capacity of the field.
    Record record(cardLayout(), recordBytes("Bartolomei"));
    writeArchive(card.path(), {record.bytes()});
    card.txtCognome->setFixedWidth(40); // narrower than the surname
    card.txtProv->setFixedWidth(30);
    ASSERT_TRUE(card.editor().loadRecord(1));
    EXPECT_EQ(card.txtCognome->text(), "Bartolomei");
    // With the cursor at the end, a narrow edit would scroll and show the tail of the name; at 0
    // it shows the beginning.
    EXPECT_EQ(card.txtCognome->cursorPosition(), 0);
    EXPECT_EQ(card.txtProv->lineEdit()->cursorPosition(), 0);
}

TEST_F(CardEditorTest, APickShowsTheRecordTheListReadWithoutReadingAgain)
{
    writeArchive(card.path(), {recordBytes("Rossi"), recordBytes("Bianchi")});
    // The archive has "Bianchi" at position 2 and the passed record "Verdi", so the surname shown
    // tells which of the two was used.
    const Record picked(cardLayout(), recordBytes("Verdi", true));
    // Any read now would fail and say so: the pick needs none.
    breakArchive(card.path());
    QString seen;
    // The hook after a load also runs for a record handed over ready, so what a window does there
    // works for both ways of showing a card.
    card.editor().setAfterLoad([&](const Record& record) { seen = record.text("Cognome"); });
    card.editor().showRecord(2, picked);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(card.txtCognome->text(), "Verdi");
    EXPECT_TRUE(card.chkRicontatta->isChecked());
    EXPECT_EQ(card.position(), "2");
    EXPECT_EQ(seen, "Verdi");
}

TEST_F(CardEditorTest, AFlagOfOtherTextShowsAnEmptyBoxAndIsStoredAsItWasUntilTheBoxChanges)
{
    Record odd(cardLayout(), recordBytes("Anna"));
    // "SI" fits the two characters of the flag but is neither "Sì" nor "No", the two texts the
    // editor writes.
    odd.setText("Ricontatta", "SI");
    // "ZZ" is not in the combo's list, so it can be shown only as edited text.
    odd.setText("Prov", "ZZ");
    const QByteArray flagged = recordBytes("Bice", true);
    writeArchive(card.path(), {odd.bytes(), flagged});
    // Reads record 1 from the disk at each call, so the checks see what was stored and not what
    // the card shows.
    const auto stored = [this] {
        return Record(cardLayout(), ReadBytes(card.path()).left(cardLayout().size()));
    };
    // Tried with the box on and off beforehand, since what the card showed earlier must affect
    // neither the box nor the stored text.
    for (const bool state : {true, false}) {
        ASSERT_TRUE(card.editor().loadRecord(2)); // a flagged card shown before
        card.chkRicontatta->setChecked(state);
        card.txtProv->setCurrentIndex(1);
        ASSERT_TRUE(card.editor().loadRecord(1));
        EXPECT_FALSE(card.chkRicontatta->isChecked());
        EXPECT_EQ(card.txtProv->currentText(), "ZZ");
        EXPECT_EQ(card.txtProv->currentIndex(), 1); // the list selection is not touched
        ASSERT_TRUE(card.editor().save());
        // All 37 bytes are compared: an unchanged box leaves "SI" in the file and is not turned
        // into "No".
        EXPECT_EQ(stored().bytes(), odd.bytes()) << "saved untouched after a box shown " << state;
    }

    // A changed box is stored, and the card then holds what was stored: changed back, it is "No".
    card.chkRicontatta->setChecked(true);
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(stored().text("Ricontatta"), "Sì");
    // The box is now as it was when "SI" was loaded, but a save has come between, so the
    // comparison is with "Sì" and the result is "No".
    card.chkRicontatta->setChecked(false);
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(stored().text("Ricontatta"), "No");

    // A new card never stores the text of the card shown before it.
    writeArchive(card.path(), {odd.bytes()});
    ASSERT_TRUE(card.editor().loadRecord(1));
    // The box is off here, just as it was for the odd record; a new card must still store "No" and
    // not the "SI" remembered from before.
    card.editor().newCard();
    card.txtCognome->setText("Carla");
    card.txtProv->setEditText("MI");
    ASSERT_TRUE(card.editor().save());
    EXPECT_EQ(Record(cardLayout(), ReadBytes(card.path()).mid(cardLayout().size())).text("Ricontatta"), "No");
}

TEST_F(CardEditorTest, HooksSeeLoadsAndMayStopASave)
{
    writeArchive(card.path(), {recordBytes("Anna")});
    QString loaded;
    card.editor().setAfterLoad([&](const Record& record) { loaded = record.text("Cognome"); });
    int blanks = 0;
    card.editor().setAfterBlank([&] { ++blanks; });
    // The hook captures this by reference, so the `reset` further down lets the next save through
    // without setting a new hook. An empty optional means no objection; a text stops the save and
    // is shown as a warning.
    std::optional<QString> veto = QStringLiteral("Attenzione: numero non valido.");
    card.editor().setBeforeSave([&] { return veto; });

    card.editor().first();
    EXPECT_EQ(loaded, "Anna");
    card.txtCognome->setText("Bice");
    card.txtProv->setEditText("MI");
    EXPECT_FALSE(card.editor().save());
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), *veto);
    EXPECT_EQ(ReadBytes(card.path()), recordBytes("Anna"));

    veto.reset();
    EXPECT_TRUE(card.editor().save());
    card.editor().newCard();
    // The hook was set after the fixture had shown the card, so the blanking on show is not
    // counted, and neither the load nor the saves added to it.
    EXPECT_EQ(blanks, 1);
}

TEST_F(CardEditorTest, BlankCardOnShowAndNew)
{
    // Every kind of control is filled, and the position too, so that anything the blanking misses
    // stays visible.
    card.txtCognome->setText("Anna");
    card.txtProv->setCurrentIndex(1);
    card.txtNote->setPlainText("x");
    card.chkRicontatta->setChecked(true);
    card.findChild<QLabel*>("lblFile01")->setText("a.pdf");
    card.lblPosizione()->setText("4");
    card.txtNote->setFocus();

    card.hide();
    card.show(); // every show starts from a blank card; the list keeps its selection
    EXPECT_EQ(card.txtCognome->text(), "");
    EXPECT_EQ(card.txtProv->currentText(), "");
    EXPECT_EQ(card.txtProv->currentIndex(), 1);
    EXPECT_EQ(card.txtNote->toPlainText(), "");
    EXPECT_FALSE(card.chkRicontatta->isChecked());
    EXPECT_EQ(card.findChild<QLabel*>("lblFile01")->text(), "");
    EXPECT_EQ(card.position(), "");
    EXPECT_EQ(card.focusWidget(), card.txtCognome);

    card.findChild<QToolButton*>("cmdNuovo")->click(); // New also empties the list selection
    // This is where New differs from showing the card again, which kept index 1.
    EXPECT_EQ(card.txtProv->currentIndex(), -1);
}

TEST_F(CardEditorTest, SaveRefusesATextTheCodePageCannotHoldAndWritesNothing)
{
    writeArchive(card.path(), {recordBytes("Anna")});
    const QByteArray before = ReadBytes(card.path());
    // Text set by the program is not filtered: a picker or a file may bring such a character.
    card.txtCognome->setText("Rossi");
    card.txtProv->setEditText("MI");
    // Ł has no place in Windows-1252, the code page of the stored texts, so it could not be read
    // back as typed.
    card.txtNote->setPlainText(QStringLiteral("Łukasz"));
    EXPECT_FALSE(card.editor().save());
    EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Warning);
    EXPECT_EQ(fake.lastBoxText(), NotWindows1252Text(QStringLiteral("Ł")));
    // The focus goes to the field with the character, and the card stays new, with no position.
    EXPECT_TRUE(card.txtNote->hasFocus());
    EXPECT_EQ(card.position(), "");
    EXPECT_EQ(ReadBytes(card.path()), before);
}

TEST_F(CardEditorTest, EditsTakeNoMoreThanTheirFieldStores)
{
    // The limits come from the capacities in the layout: 10 for the surname and 2 for the
    // province.
    EXPECT_EQ(KeyFilter::find(card.txtCognome)->typingLimit(), 10);
    EXPECT_EQ(KeyFilter::find(card.txtProv)->typingLimit(), 2);
    card.txtNote->setFocus();
    Type(card.txtNote, "abcdef");
    // Typing at the start shows that the limit refuses the new letters and does not push old ones
    // out at the end: 6 letters plus X and Y make 8, and Z is dropped.
    card.txtNote->moveCursor(QTextCursor::Start);
    Type(card.txtNote, "XYZ"); // only two fit: the last one typed is refused
    EXPECT_EQ(card.txtNote->toPlainText(), "XYabcdef");
    QGuiApplication::clipboard()->setText("123456789");
    // Pasting over the whole text is cut to the capacity: of nine digits the first 8 are kept.
    card.txtNote->selectAll();
    QTest::keyClick(card.txtNote, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(card.txtNote->toPlainText(), "12345678");

    // The card's input table is in place: Enter chain and tidying.
    card.txtCognome->setFocus();
    QTest::keyClick(card.txtCognome, Qt::Key_Return);
    EXPECT_TRUE(card.txtProv->hasFocus());
    // The letters turn into capitals while typing, before the field is left.
    Type(card.txtProv, "to");
    EXPECT_EQ(card.txtProv->currentText(), "TO");
}

TEST_F(CardEditorTest, HighlightFollowsTheFocus)
{
    // A highlight is named "eff" plus the name of its control without the prefix.
    auto* highlight = card.findChild<QWidget*>("effCognome");
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(card.findChild<QWidget*>("effProv"), nullptr);
    ASSERT_NE(card.findChild<QWidget*>("effNote"), nullptr);
    EXPECT_EQ(card.findChild<QWidget*>("effFile01"), nullptr); // hidden values have none
    card.txtCognome->setFocus();
    EXPECT_TRUE(highlight->isVisible());
    // The frame reaches 4 pixels beyond the edit on each side. The geometries can be compared
    // because both are relative to the same parent.
    EXPECT_EQ(highlight->geometry(), card.txtCognome->geometry().adjusted(-4, -4, 4, 4));
    card.txtNote->setFocus();
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_TRUE(card.findChild<QWidget*>("effNote")->isVisible());
}

TEST_F(CardEditorTest, HintLineFollowsThePointer)
{
    // A card that was just built, before any pointer event, shows the greeting.
    EXPECT_EQ(TestCard().panInfo()->text(), "Pronto per archiviare una nuova scheda...");
    QLabel* info = card.panInfo();
    // The events go straight to the widget, so this test does not depend on where the desktop's
    // pointer is.
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(widget, &event);
    };
    const auto move = [](QWidget* widget) {
        QMouseEvent event(QEvent::MouseMove, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    struct Case
    {
        const char* control;
        bool viaMove;
        QString expected;
    };
    // The rows run in order and build on each other: the edit has no hint, so its row expects the
    // text left by "cmdAvanti" before it.
    const Case cases[] = {
        {"cmdSalva", false, "Salva la scheda corrente in archivio."},
        {"panContainer", true, ""},
        {"cmdAvanti", false, "Visualizza la scheda successiva in archivio."},
        {"txtCognome", false, "Visualizza la scheda successiva in archivio."}, // edits have no hint
        {"chkRicontatta", false, "Annota il cliente."},
        {"lblPosizione", true, ""},
        {"cmdEsci", false, "Esci da questa schermata di lavoro."},
        {"shpSezione01", true, ""},
    };
    for (const Case& c : cases) {
        auto* widget = card.findChild<QWidget*>(c.control);
        ASSERT_NE(widget, nullptr) << c.control;
        c.viaMove ? move(widget) : enter(widget);
        EXPECT_EQ(info->text(), c.expected) << c.control;
    }
    // The line is filled again first, because the last row had already left it empty.
    info->setText("x");
    move(&card);
    EXPECT_EQ(info->text(), "");
}

// The pointer going on from a control to another spot of the window, as the desktop hands it on:
// only the widgets newly under it are entered, and a widget that does not track the mouse (the
// window's content widget, a picture, a caption) passes no move on. What is under the pointer
// decides all the same.
TEST_F(CardEditorTest, HintLineFollowsThePointerAcrossTheWindow)
{
    QLabel* info = card.panInfo();
    QWidget* content = card.childAt(1, 1); // the unnamed widget that holds the card, at its margin
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->objectName().isEmpty());
    // The caption is looked up by its text.
    QLabel* caption = nullptr;
    for (QLabel* label : card.findChildren<QLabel*>())
        if (label->text() == "Cognome:") caption = label;
    ASSERT_NE(caption, nullptr);
    struct Case
    {
        const char* what;
        QWidget* spot;
        const char* expected;
        QPoint at = {}; // where on `spot`; none: SpotOn
    };
    // On the caption's text: beside it, the caption is the section beneath.
    const QPoint onCaptionText(caption->contentsRect().left() + 4, caption->height() / 2);
    // The order matters here too: the rows that expect "" follow a row that filled the line, and
    // the two that keep the text follow "cmdEsci".
    const Case cases[] = {
        {"cmdSalva", card.findChild<QWidget*>("cmdSalva"), "Salva la scheda corrente in archivio."},
        {"the margin", content, ""},
        {"chkRicontatta", card.chkRicontatta, "Annota il cliente."},
        {"a section's picture", card.findChild<QWidget*>("imgSezione02"), ""},
        {"cmdEsci", card.findChild<QWidget*>("cmdEsci"), "Esci da questa schermata di lavoro."},
        // A caption keeps the text, as an edit does, and so does a part of an edit.
        {"a caption", caption, "Esci da questa schermata di lavoro.", onCaptionText},
        {"the combo's edit", card.txtProv->lineEdit(), "Esci da questa schermata di lavoro."},
        {"shpSezione02", card.findChild<QWidget*>("shpSezione02"), ""},
    };
    // The spot the pointer comes from. It is empty for the first row, where the pointer enters
    // from outside.
    std::optional<QPointF> from;
    for (const Case& c : cases) {
        ASSERT_NE(c.spot, nullptr) << c.what;
        const QPointF spot = c.spot->mapToGlobal(QPointF(c.at.isNull() ? SpotOn(*c.spot) : c.at));
        PointAtSpot(&card, spot, from ? &*from : nullptr);
        EXPECT_EQ(info->text(), QString::fromUtf8(c.expected)) << c.what;
        from = spot;
    }
}

// A caption, the status line and a check box are only where their text and box are drawn: the
// rest of the room their layout gives them is the surface beneath, which empties the line. The
// check box ends at its caption, so a click beside it reaches the section, not the box.
TEST_F(CardEditorTest, HintLineCountsCaptionsAndBoxesOnlyWhereTheyAreDrawn)
{
    // Pending layout work is done first, so that the widths measured below are final.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QLabel* info = card.panInfo();
    QLabel* caption = nullptr;
    for (QLabel* label : card.findChildren<QLabel*>())
        if (label->text() == "Cognome:") caption = label;
    ASSERT_NE(caption, nullptr);
    // The x at which the text ends, in the label's own coordinates.
    const auto textEnd = [](const QLabel& label) {
        return label.contentsRect().left() + label.fontMetrics().horizontalAdvance(label.text());
    };
    QCheckBox* box = card.chkRicontatta;
    EXPECT_EQ(box->width(), box->sizeHint().width());
    // Six pixels to the right of the box at half its height: a spot in the box's row that must
    // belong to the section.
    const QPoint besideBox = box->mapToGlobal(QPoint(box->width() + 6, box->height() / 2));
    ASSERT_EQ(card.childAt(card.mapFromGlobal(besideBox)), card.findChild<QWidget*>("shpSezione01"));

    QWidget* button = card.findChild<QWidget*>("cmdSalva");
    const QPointF onButton = button->mapToGlobal(QPointF(SpotOn(*button)));
    const QString buttonHint = StandardHint("cmdSalva");
    struct Case
    {
        const char* what;
        QPoint spot;
        QString expected;
    };
    const Case cases[] = {
        {"the caption's text", caption->mapToGlobal(QPoint(textEnd(*caption) - 4, caption->height() / 2)),
         buttonHint},
        {"beside the caption's text", BesideItsText(*caption, textEnd(*caption)), ""},
        {"the box's text", box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2)),
         "Annota il cliente."},
        {"beside the box", besideBox, ""},
    };
    // Each row starts on the button, so the line holds its hint and a text that was kept can be
    // told from one that was emptied.
    for (const Case& c : cases) {
        PointAtSpot(&card, onButton);
        ASSERT_EQ(info->text(), buttonHint) << c.what;
        PointAtSpot(&card, c.spot, &onButton);
        EXPECT_EQ(info->text(), c.expected) << c.what;
    }
    // The status line is only its text too.
    PointAtSpot(&card, onButton);
    // The line now shows the button's hint, which may have changed its size, so the layout is
    // settled again before the end of its text is measured.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    PointAtSpot(&card, BesideItsText(*info, textEnd(*info)), &onButton);
    EXPECT_EQ(info->text(), "");
}

TEST_F(CardEditorTest, ClosingReturnsToTheMainMenu)
{
    auto* menu = new QWidget;
    // Exit shows the form registered under this name, so a plain widget can take the menu's place.
    Forms::add("frmAvvio", menu);
    card.findChild<QToolButton*>("cmdEsci")->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(card.isVisible());
    // The registered forms are shared by the whole process; clearing them keeps this menu out of
    // later tests.
    Forms::clear();
}

TEST(CardEditorConfig, MismatchesFailLoudly)
{
    // A bare window with just three named controls is enough here, since the editor is built on it
    // directly and without a `CardWindow`.
    TestFolder folder;
    QWidget window;
    auto* position = new QLabel(&window);
    position->setObjectName("lblPosizione");
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("txtCognome");
    auto* box = new QCheckBox(&window);
    box->setObjectName("chkRicontatta");
    // Builds an editor and drops it at once; the checks under test happen in its constructor. The
    // same window serves each attempt.
    const auto attempt = [&](std::vector<CardField> fields, std::optional<StaleMerge> merge = {}) {
        CardEditorConfig config;
        config.fileName = "Prova.pro";
        config.layout = &cardLayout();
        config.fields = std::move(fields);
        config.staleMerge = std::move(merge);
        CardEditor editor(&window, std::move(config));
    };
    EXPECT_NO_THROW(attempt({{"txtCognome", "Cognome"}, {"chkRicontatta", "Ricontatta"}}));
    // The refusals in turn: a control not in the window, a field not in the layout, a line edit
    // for a flag, a check box for a text and a control named twice.
    EXPECT_THROW(attempt({{"txtNome", "Cognome"}}), std::logic_error);
    EXPECT_THROW(attempt({{"txtCognome", "Nome"}}), std::logic_error);
    EXPECT_THROW(attempt({{"txtCognome", "Ricontatta"}}), std::logic_error);
    EXPECT_THROW(attempt({{"chkRicontatta", "Cognome"}}), std::logic_error);
    EXPECT_THROW(attempt({{"txtCognome", "Cognome"}, {"txtCognome", "Cognome"}}), std::logic_error);
    // The names in a merge are looked up in the layout and not among the card's controls: "Note"
    // and "Prov" have no control here and pass, while "Nome" and "Totale" are in no layout field
    // and throw.
    EXPECT_NO_THROW(
        attempt({{"txtCognome", "Cognome"}}, StaleMerge{{"Cognome"}, {{"Note", {"Cognome", "Prov"}}}}));
    EXPECT_THROW(
        attempt({{"txtCognome", "Cognome"}}, StaleMerge{{"Cognome"}, {{"Note", {"Cognome", "Nome"}}}}),
        std::logic_error);
    EXPECT_THROW(attempt({{"txtCognome", "Cognome"}}, StaleMerge{{"Cognome"}, {{"Totale", {"Cognome"}}}}),
                 std::logic_error);
    // A merge names the fields other windows change, by which it knows the card it merges into.
    EXPECT_THROW(attempt({{"txtCognome", "Cognome"}}, StaleMerge{}), std::logic_error);
    EXPECT_THROW(attempt({{"txtCognome", "Cognome"}}, StaleMerge{{"Nome"}, {}}), std::logic_error);
}

TEST_F(CardEditorTest, EachCommandReportsAnArchiveFailureInItsOwnBox)
{
    using Box = Platform::Box;
    // Save and First get a box of their own; the other commands fall back to the general Error.
    TestCard editor(Box::Error, {{CardAction::Save, Box::Warning}, {CardAction::First, Box::Warning}});
    ShowActive(editor);
    writeArchive(editor.path(), {recordBytes("Anna")});
    ASSERT_TRUE(editor.editor().loadRecord(1));
    breakArchive(editor.path());
    struct Case
    {
        std::function<void()> command;
        Box box;
    };
    // `recordCount` takes the command it counts for. New has no box of its own, so its failure
    // comes as an Error.
    const Case cases[] = {{[&] { editor.editor().save(); }, Box::Warning},
                          {[&] { editor.editor().first(); }, Box::Warning},
                          {[&] { editor.editor().previous(); }, Box::Error},
                          {[&] { editor.editor().next(); }, Box::Error},
                          {[&] { editor.editor().last(); }, Box::Error},
                          {[&] { editor.editor().duplicateCard(); }, Box::Error},
                          {[&] { editor.editor().recordCount(CardAction::New); }, Box::Error}};
    for (const Case& c : cases) {
        fake.boxes.clear();
        c.command();
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), c.box);
        EXPECT_EQ(editor.position(), "1");
    }
}

TEST_F(CardEditorTest, TheStepBeforeTheChecksRunsOnTheCommittedFieldAndMayStopTheSave)
{
    QString seen;
    // Captured by reference, so the same hook refuses the first save and allows the second.
    bool allow = false;
    card.editor().setBeforeChecks([&] {
        seen = card.txtProv->currentText();
        // The step may change the card before the required fields are checked. The refused save
        // already leaves "!" in the empty surname, and the second one makes it "!!".
        card.txtCognome->setText(card.txtCognome->text() + "!");
        return allow;
    });
    card.txtCognome->clear();
    card.txtProv->setFocus();
    // The focus is on the province, and the text has a space and small letters, so "MI" in the
    // step shows that the field had been tidied by then.
    card.txtProv->setEditText("mi ");
    EXPECT_FALSE(card.editor().save());
    EXPECT_EQ(seen, "MI") << "the exit rule of the focused field ran first";
    EXPECT_TRUE(fake.boxes.empty()) << "a refusing step says why itself; no required-field warning";
    EXPECT_FALSE(QFile::exists(card.path()));
    allow = true;
    EXPECT_TRUE(card.editor().save()) << "the step filled the required surname";
    EXPECT_EQ(card.position(), "1");
}
