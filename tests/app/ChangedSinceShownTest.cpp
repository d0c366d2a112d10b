// A card or document whose record changed in the archive since it was shown, in every card and
// editor. Gone (a shorter backup put back): Save offers to store it as a new one. Changed (a
// colleague's save, or a twin a backup put at its place): Save says what changed and lets the user
// store the edits into the stored card, store the card as new, see the stored card, or nothing;
// Enter stores nothing. No answer ever makes a second card of one key.
#include "../einvoice/XmlFixtures.h"
#include "CardRecords.h"

#include <app/Startup.h>
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <documents/DatiTrasporto.h>
#include <documents/DatiVeicolo.h>
#include <documents/DocumentRecord.h>
#include <einvoice/FattureXML.h>
#include <einvoice/InvoiceRecord.h>
#include <shell/AllegaCartella.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <warehouse/DatiPneumatici.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/OtherWorkstation.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct EditorKind
{
    const char* form;
    std::function<Record(const RecordLayout&)> record; // a record the window saves
    const char* typedField;                            // the record field of the edit the user types into
    const char* typed;
    // Another card as alike as two can be: the card's record with these texts, stored at its place
    // after a backup was put back.
    FieldTexts twin;
};

// Every card and editor, with a record it saves.
std::vector<EditorKind> editorKinds()
{
    return {
        // Two people of one name.
        {"frmClienti",
         RecordWith({{"Cognome", "Verdi"}, {"Nome", "Luca"}, {"ComuneRes", "Milano"}}),
         "Note",
         "Deve 500 euro",
         {{"ComuneRes", "Napoli"}, {"CodFisc", "VRDLCU80A01F839X"}}},
        // Two cards of one firm, "Duplica" made.
        {"frmFornitori",
         RecordWith({{"Ditta", "Alfa srl"}, {"Articoli", "Viti"}}),
         "Note",
         "Consegna il lunedì",
         {{"Articoli", "Bulloni"}}},
        {"frmMagazzino",
         RecordWith({{"Codice", "A1"}, {"Descrizione", "Filtro"}}),
         "Descrizione",
         "Filtro olio",
         {{"Note", "Scaffale B"}}},
        {"frmCarichi", RecordWith(SavedMovement()), "Descrizione", "Filtro olio", {{"Note", "Reso"}}},
        {"frmScarichi", RecordWith(SavedMovement()), "Descrizione", "Filtro olio", {{"Note", "Reso"}}},
        {"frmScadenzario",
         RecordWith(SavedDeadline()),
         "Dettagli",
         "Bollo auto",
         {{"Pagatore", "Bianchi Carlo"}}},
        {"frmPreventivi", RecordWith(SavedDocument()), "Cliente", "Verdi Carla", {{"Note", "Urgente"}}},
        {"frmDDT", RecordWith(SavedDocument()), "Cliente", "Verdi Carla", {{"Note", "Urgente"}}},
        {"frmFattureXML",
         [](const RecordLayout&) { return CompleteInvoice().toRecord(); },
         "DenominazioneCliente",
         "Verdi Impianti srl",
         {{"Causale", "Tagliando"}}},
    };
}

// The window of a form shown over an archive of its own in the test folder.
struct ArchiveShown
{
    ArchiveShown(const char* form, const TestFolder& folder)
        : window(ShownForm(form)), editor(CardEditorOf(window)), layout(*editor.config().layout),
          path(folder.file(QString::fromLatin1(form) + QStringLiteral(".arc")))
    {
    }
    // The archive holds `bytes`, and the window works on it.
    void hold(const QByteArray& bytes)
    {
        WriteBytes(path, bytes);
        editor.switchArchive(path);
    }

    QWidget* window;
    CardEditor& editor;
    const RecordLayout& layout;
    QString path;
};

// One kind of card shown over an archive of its own, holding the record the window saves.
struct ShownKind
{
    ShownKind(const EditorKind& kind, const TestFolder& folder)
        : window(ShownForm(kind.form)), editor(CardEditorOf(window)), layout(*editor.config().layout),
          path(folder.file(QString::fromLatin1(kind.form) + QStringLiteral(".arc"))),
          typedField(QString::fromLatin1(kind.typedField)), typed(QString::fromUtf8(kind.typed)),
          unique(editor.config().uniqueNumber), saved(layout)
    {
        // The record as the window itself stores it: its computed values computed.
        WriteBytes(path, kind.record(layout).bytes());
        editor.switchArchive(path);
        if (!editor.loadRecord(1) || !editor.save()) return;
        saved = Record(layout, ReadBytes(path));
        for (const CardField& field : editor.config().fields)
            if (field.field == typedField) typedInto = editor.component(field.component);
    }
    // Record `n` of the archive, numbered `n` where the window numbers its documents, of code
    // "A<n>" where a code names an article.
    Record numbered(int n) const
    {
        Record record = saved;
        if (unique) record.setText(unique->field, QString::number(n));
        if (!editor.config().keyField.isEmpty())
            record.setText(editor.config().keyField, QStringLiteral("A%1").arg(n));
        return record;
    }

    QWidget* window;
    CardEditor& editor;
    const RecordLayout& layout;
    QString path;
    QString typedField;
    QString typed;
    const std::optional<UniqueNumber>& unique;
    Record saved;
    QWidget* typedInto = nullptr; // the edit of typedField, once the window saved its record
};

} // namespace

TEST(NoLongerStored, SaveOffersToStoreTheCardAsANewOneUnderAFreeNumberAndNoKeepsTheTyping)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    struct Case
    {
        const char* what;
        bool yes;
        // Another document stored meanwhile holds the card's number (documents only).
        bool numberTaken;
    };
    const Case cases[] = {
        {"gone, no", false, false},
        {"gone, yes", true, false},
        {"gone, yes, its number taken meanwhile", true, true},
    };
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        ASSERT_NE(Forms::find(QString::fromLatin1(kind.form)), nullptr);
        ShownKind shown(kind, folder);
        ASSERT_NE(shown.typedInto, nullptr) << fake.lastBoxText().toStdString();
        auto& [window, editor, layout, path, typedField, typed, unique, saved, typedInto] = shown;
        const auto stored = [&shown](int n) { return shown.numbered(n).bytes(); };

        for (const Case& c : cases) {
            if (c.numberTaken && !unique) continue;
            SCOPED_TRACE(c.what);
            WriteBytes(path, stored(1) + stored(2) + stored(3));
            ASSERT_TRUE(editor.loadRecord(3));
            SetEditText(typedInto, QString::fromUtf8(kind.typed));
            // A backup of the archive put back: the card's record is gone.
            const QByteArray backup = c.numberTaken ? stored(1) + stored(3) : stored(1);
            WriteBytes(path, backup);
            fake.boxes.clear();
            fake.questions.clear();
            fake.yesNoAnswers = {c.yes};
            Click(*window, QStringLiteral("cmdSalva"));

            ASSERT_EQ(fake.questions, QStringList{CardTexts::NoLongerStored});
            // Yes adds a record and replaces none: Enter answers Yes.
            EXPECT_EQ(fake.questionDefaults.value(CardTexts::NoLongerStored), DefaultAnswer::Yes);
            EXPECT_EQ(EditText(typedInto), QString::fromUtf8(kind.typed));
            const QByteArray bytes = ReadBytes(path);
            if (c.yes) {
                // Appended after what the backup holds, as a new card is, and shown there.
                const int records = int(backup.size() / layout.size()) + 1;
                ASSERT_EQ(bytes.size(), records * layout.size());
                EXPECT_EQ(bytes.left(backup.size()), backup);
                const Record appended(layout, bytes.mid(backup.size()));
                EXPECT_EQ(appended.text(QString::fromLatin1(kind.typedField)), QString::fromUtf8(kind.typed));
                // Its own number where it is free, else the first free one, and said so.
                if (unique) {
                    EXPECT_EQ(DocumentNumberKey(appended.text(unique->field)), c.numberTaken ? "4" : "3");
                }
                EXPECT_EQ(editor.position(), QString::number(records));
                if (!c.numberTaken) {
                    EXPECT_EQ(fake.lastBoxText(), editor.config().appendedText);
                } else if (unique) {
                    EXPECT_EQ(fake.lastBoxText(),
                              CardTexts::AsNewRenumberedText(editor.config().appendedText, "3",
                                                             appended.text(unique->field)));
                }
                continue;
            }
            // Nothing is stored and the card stays as typed, where it was.
            EXPECT_EQ(bytes, backup);
            EXPECT_EQ(editor.position(), "3");
            EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        }
        window->hide();
    }
    DestroyForms();
}

// Two workstations on one card, and a twin a backup put at its place, in every card and editor.
TEST(ChangedSinceShown, SaveSaysWhatChangedAndEnterStoresNothingNorEverASecondCardOfOneKey)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    enum class Meddler
    {
        OtherField, // a colleague changed another field than the user
        SameField,  // a colleague changed the field the user typed into
        Twin,       // a backup put a twin at the card's place, of another number where it has one
    };
    struct Case
    {
        const char* what;
        Meddler meddler;
        QString answer; // after Enter
    };
    const Case cases[] = {
        {"another field, into the stored card", Meddler::OtherField, CardTexts::IntoStoredAnswer},
        {"the same field, into the stored card", Meddler::SameField, CardTexts::IntoStoredAnswer},
        {"the same field, shown as stored", Meddler::SameField, CardTexts::ShowStoredAnswer},
        {"a twin, as new", Meddler::Twin, CardTexts::AsNewAnswer},
    };
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        ASSERT_NE(Forms::find(QString::fromLatin1(kind.form)), nullptr);
        ShownKind shown(kind, folder);
        ASSERT_NE(shown.typedInto, nullptr) << fake.lastBoxText().toStdString();
        auto& [window, editor, layout, path, typedField, typed, unique, saved, typedInto] = shown;
        const auto numbered = [&shown](int n) { return shown.numbered(n); };

        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // An article's twin has its code: the warehouse keeps one card per code, so it can only
            // take the edits; a document's twin is another document (its number taken), so it
            // can only be stored as new.
            const bool article = !editor.config().keyField.isEmpty();
            if (c.meddler == Meddler::Twin && article) continue;
            WriteBytes(path, numbered(1).bytes() + numbered(2).bytes() + numbered(3).bytes());
            ASSERT_TRUE(editor.loadRecord(3));
            SetEditText(typedInto, typed);

            Record theirs = numbered(3);
            if (c.meddler == Meddler::SameField)
                theirs.setText(typedField, QStringLiteral("Altro valore"));
            else
                SetTexts(theirs, kind.twin);
            // The twin of a document was stored under the next number and renumbered as the card.
            ASSERT_TRUE(FromAnotherWorkstation(
                [&] { RecordFile(shown.path, shown.layout.size()).write(3, theirs.bytes()); }));
            const QByteArray before = ReadBytes(path);

            // Enter: nothing stored, the typing stays, the question says what the archive holds.
            fake.boxes.clear();
            fake.questions.clear();
            fake.choicesOffered.clear();
            fake.choiceAnswers = {FakePlatform::EnterAnswer};
            Click(*window, QStringLiteral("cmdSalva"));
            ASSERT_EQ(fake.questions.size(), 1);
            const QString question = fake.questions[0];
            EXPECT_EQ(ReadBytes(path), before);
            EXPECT_EQ(EditText(typedInto), typed);
            EXPECT_EQ(editor.position(), "3");
            EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
            if (c.meddler == Meddler::SameField) {
                EXPECT_TRUE(question.contains(
                    editor.fieldName(typedField) +
                    QStringLiteral(": \"Altro valore\" (cambiato anche nella scheda corrente)")))
                    << question.toStdString();
            } else {
                // Each field named as the card names it.
                for (const auto& [field, text] : kind.twin)
                    EXPECT_TRUE(question.contains(editor.fieldName(QString::fromLatin1(field)) +
                                                  QStringLiteral(": \"%1\"").arg(QString::fromUtf8(text))))
                        << field << ": " << question.toStdString();
            }
            const QStringList offered = fake.choicesOffered.back();
            EXPECT_EQ(offered.contains(CardTexts::AsNewAnswer), !article) << offered.join(u',').toStdString();
            EXPECT_TRUE(offered.contains(CardTexts::IntoStoredAnswer));

            // The answer, once the user has read what changed.
            fake.questions.clear();
            fake.choiceAnswers = {c.answer};
            Click(*window, QStringLiteral("cmdSalva"));
            ASSERT_EQ(fake.questions.size(), 1);
            const QByteArray after = ReadBytes(path);
            if (c.answer == CardTexts::IntoStoredAnswer) {
                // One record holds both changes, where the card was; the user's text where both
                // changed it, as the question said.
                ASSERT_EQ(after.size(), before.size());
                EXPECT_EQ(after.left(2 * layout.size()), before.left(2 * layout.size()));
                const Record merged(layout, after.mid(2 * layout.size()));
                EXPECT_EQ(merged.text(typedField), typed);
                if (c.meddler == Meddler::OtherField) {
                    for (const auto& [field, text] : kind.twin)
                        EXPECT_EQ(merged.text(QString::fromLatin1(field)), QString::fromUtf8(text)) << field;
                }
                EXPECT_EQ(editor.position(), "3");
                EXPECT_EQ(fake.lastBoxText(), CardTexts::SavedIntoStored);
            } else if (c.answer == CardTexts::ShowStoredAnswer) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(EditText(typedInto), QStringLiteral("Altro valore"));
                EXPECT_TRUE(editor.showsLoadedRecord());
            } else {
                // Appended, the twin byte for byte; a document under the first free number.
                ASSERT_EQ(after.size(), before.size() + layout.size());
                EXPECT_EQ(after.left(before.size()), before);
                const Record appended(layout, after.mid(before.size()));
                EXPECT_EQ(appended.text(typedField), typed);
                EXPECT_EQ(editor.position(), "4");
                if (unique) {
                    // The number New gives now, said beside the second document it makes.
                    EXPECT_EQ(DocumentNumberKey(appended.text(unique->field)), "4");
                    EXPECT_TRUE(question.contains(
                        QStringLiteral("come un secondo documento, con il numero %1 (quello che Nuovo "
                                       "proporrebbe ora)")
                            .arg(appended.text(unique->field))))
                        << question.toStdString();
                }
            }
        }
        window->hide();
    }
    DestroyForms();
}

// A colleague corrects the key of the card shown (an article's code, a document's number): the card
// at its place may be this one or another a backup put there. The question says so and what else
// differs; "Unisci" stores the edits into it under its stored key, the user's own edit of the key
// left out; "Salva come nuova" makes a second card, a document said to be a second one beside it.
TEST(ChangedSinceShown, AKeyCorrectedElsewhereIsToldAsItMayBeAndTheEditsMayGoIntoTheStoredCard)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    struct Case
    {
        const char* what;
        QString answer;
        bool keyTyped; // the user changed the key too
    };
    const Case cases[] = {
        {"into the stored card", CardTexts::IntoStoredAnswer, false},
        {"into the stored card, the key typed too", CardTexts::IntoStoredAnswer, true},
        {"as new", CardTexts::AsNewAnswer, false},
    };
    int keyed = 0;
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        ShownKind shown(kind, folder);
        ASSERT_NE(shown.typedInto, nullptr) << fake.lastBoxText().toStdString();
        auto& [window, editor, layout, path, typedField, typed, unique, saved, typedInto] = shown;
        const bool article = !editor.config().keyField.isEmpty();
        if (!article && !unique) {
            window->hide();
            continue;
        }
        ++keyed;
        const QString keyField = article ? editor.config().keyField : unique->field;
        const QString theirKey = article ? QStringLiteral("A9") : QStringLiteral("9");
        QWidget* keyEdit = nullptr;
        for (const CardField& field : editor.config().fields)
            if (field.field == keyField) keyEdit = editor.component(field.component);
        ASSERT_NE(keyEdit, nullptr);

        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            WriteBytes(path,
                       shown.numbered(1).bytes() + shown.numbered(2).bytes() + shown.numbered(3).bytes());
            ASSERT_TRUE(editor.loadRecord(3));
            SetEditText(typedInto, typed);
            if (c.keyTyped) SetEditText(keyEdit, article ? QStringLiteral("A5") : QStringLiteral("5"));
            Record theirs = shown.numbered(3);
            theirs.setText(keyField, theirKey);
            SetTexts(theirs, kind.twin);
            ASSERT_TRUE(FromAnotherWorkstation(
                [&] { RecordFile(shown.path, shown.layout.size()).write(3, theirs.bytes()); }));
            const QByteArray before = ReadBytes(path);

            fake.questions.clear();
            fake.choicesOffered.clear();
            fake.choiceAnswers = {c.answer};
            Click(*window, QStringLiteral("cmdSalva"));
            ASSERT_EQ(fake.questions.size(), 1);
            const QString question = fake.questions[0];
            EXPECT_TRUE(
                question.contains(QStringLiteral("(%1). Può essere questa stessa scheda").arg(theirKey)))
                << question.toStdString();
            for (const auto& [field, text] : kind.twin)
                EXPECT_TRUE(question.contains(QStringLiteral(": \"%1\"").arg(QString::fromUtf8(text))))
                    << field << ": " << question.toStdString();
            EXPECT_EQ(fake.choicesOffered.back(),
                      (QStringList{CardTexts::IntoStoredAnswer, CardTexts::AsNewAnswer,
                                   CardTexts::ShowStoredAnswer}));
            const QByteArray after = ReadBytes(path);
            if (c.answer == CardTexts::IntoStoredAnswer) {
                EXPECT_TRUE(question.contains(QStringLiteral("che mantiene il suo")));
                ASSERT_EQ(after.size(), before.size());
                EXPECT_EQ(after.left(2 * layout.size()), before.left(2 * layout.size()));
                const Record merged(layout, after.mid(2 * layout.size()));
                EXPECT_EQ(merged.text(keyField), theirKey);
                EXPECT_EQ(merged.text(typedField), typed);
                for (const auto& [field, text] : kind.twin)
                    EXPECT_EQ(merged.text(QString::fromLatin1(field)), QString::fromUtf8(text)) << field;
                EXPECT_EQ(editor.position(), "3");
                EXPECT_EQ(fake.lastBoxText(), CardTexts::SavedIntoStored);
                continue;
            }
            // A second card beside the stored one, which stays as it is; a document keeps its own
            // number, free now, and the question said it makes a second document.
            ASSERT_EQ(after.size(), before.size() + layout.size());
            EXPECT_EQ(after.left(before.size()), before);
            const Record appended(layout, after.mid(before.size()));
            EXPECT_EQ(appended.text(typedField), typed);
            EXPECT_EQ(DocumentNumberKey(appended.text(keyField)), article ? "A3" : "3");
            if (unique) {
                EXPECT_TRUE(
                    question.contains(QStringLiteral("come un secondo documento, con il numero %1 (il "
                                                     "suo): l'archivio conterrà due documenti")
                                          .arg(appended.text(keyField))))
                    << question.toStdString();
            }
            EXPECT_EQ(editor.position(), "4");
        }
        window->hide();
    }
    EXPECT_EQ(keyed, 4) << "the articles, quotes, DDT and invoices";
    DestroyForms();
}

// Another program sets the numbering's first number after this one last read it: a document stored
// as new takes the number New gives now, from the settings and the archive as stored then, and the
// question names that number.
TEST(ChangedSinceShown, ADocumentStoredAsNewTakesTheNumberNewGivesFromTheSettingsAsStoredThen)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    int documents = 0;
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        ShownKind shown(kind, folder);
        ASSERT_NE(shown.typedInto, nullptr) << fake.lastBoxText().toStdString();
        auto& [window, editor, layout, path, typedField, typed, unique, saved, typedInto] = shown;
        if (!unique) {
            window->hide();
            continue;
        }
        ++documents;
        const FirstNumberRoute& start = unique->start;
        // This program numbers once from the first number 1; documents 21 and 22 are stored.
        IniFile::write(start.filePath(), start.section, start.key, QStringLiteral("1"));
        Click(*window, QStringLiteral("cmdNuovo"));
        WriteBytes(path, shown.numbered(21).bytes() + shown.numbered(22).bytes());
        ASSERT_TRUE(editor.loadRecord(2));
        SetEditText(typedInto, typed);
        // Another program starts the numbering at 21 and saves document 22 again.
        Record theirs = shown.numbered(22);
        SetTexts(theirs, kind.twin);
        ASSERT_TRUE(FromAnotherWorkstation([&] {
            IniFile::write(start.filePath(), start.section, start.key, QStringLiteral("21"));
            RecordFile(shown.path, shown.layout.size()).write(2, theirs.bytes());
        }));
        const QByteArray before = ReadBytes(path);

        fake.questions.clear();
        fake.choiceAnswers = {CardTexts::AsNewAnswer};
        Click(*window, QStringLiteral("cmdSalva"));
        ASSERT_EQ(fake.questions.size(), 1);
        const QByteArray after = ReadBytes(path);
        ASSERT_EQ(after.size(), before.size() + layout.size());
        const QString given = Record(layout, after.mid(before.size())).text(unique->field);
        EXPECT_EQ(DocumentNumberKey(given), "23");
        EXPECT_TRUE(fake.questions[0].contains(
            QStringLiteral("con il numero %1 (quello che Nuovo proporrebbe ora)").arg(given)))
            << fake.questions[0].toStdString();
        EXPECT_TRUE(fake.lastBoxText().contains(QStringLiteral("il numero %1, quello che Nuovo").arg(given)))
            << fake.lastBoxText().toStdString();
        window->hide();
    }
    EXPECT_EQ(documents, 3);
    DestroyForms();
}

TEST(NoLongerStored, ArrowsFromACardPastTheEndOfAShorterArchiveGoToTheLastCardOrSaySo)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        ArchiveShown shown(kind.form, folder);
        QWidget* window = shown.window;
        CardEditor& editor = shown.editor;
        const RecordLayout& layout = shown.layout;
        const QString& path = shown.path;
        const QByteArray record = kind.record(layout).bytes();
        shown.hold(record + record + record + record);
        ASSERT_TRUE(editor.loadRecord(4));
        // A backup of two cards put back.
        WriteBytes(path, record + record);

        // Avanti: no card follows, said plainly; the card stays where it was.
        fake.boxes.clear();
        Click(*window, QStringLiteral("cmdAvanti"));
        ASSERT_EQ(fake.boxes.size(), 1u);
        EXPECT_EQ(fake.lastBoxKind(), Platform::Box::Information);
        EXPECT_EQ(fake.lastBoxText(), CardTexts::PastTheEndText(2));
        EXPECT_EQ(editor.position(), "4");

        // Indietro: the last card, the nearest before its place, with nothing to tell.
        fake.boxes.clear();
        Click(*window, QStringLiteral("cmdIndietro"));
        EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
        EXPECT_EQ(editor.position(), "2");
        window->hide();
    }
    DestroyForms();
}

namespace {

// A document editor with its rows: the record it saves, the row both sides add and the row free
// after it, and the record fields of a row's columns.
struct RowKind
{
    const char* form;
    std::function<Record(const RecordLayout&)> record;
    int row;
    const char* quantity;
    const char* code; // none on an invoice
    const char* description;
    const char* price;
    const char* discount;
    const char* rate; // a row's own rate (the invoice's); none where the document has one rate
    const char* amount;
    int rows;
    const char* total; // the taxable total with both lines, where the record has a rate of its own
    const char* totalText;
};

std::vector<RowKind> rowKinds()
{
    // Row 1 holds a line, row 2 and the rest are free.
    const FieldTexts document = {{"NumFatt", "1"}, {"Data", "02/03/2026"},  {"Cliente", "Bianchi Anna"},
                                 {"Quant01", "1"}, {"Desc01", "Revisione"}, {"Prezzo01", "100,00"},
                                 {"PercIva", "22"}};
    return {
        {"frmPreventivi", RecordWith(document), 2, "Quant", "Codice", "Desc", "Prezzo", "PercSconto", nullptr,
         "Importo", DocumentRowCount, "TotImponibile", "122"},
        {"frmDDT", RecordWith(document), 2, "Quant", "Codice", "Desc", "Prezzo", "PercSconto", nullptr,
         "Importo", DocumentRowCount, "TotImponibile", "122"},
        // Rows 1 to 4 hold lines.
        {"frmFattureXML", [](const RecordLayout&) { return CompleteInvoice().toRecord(); }, 5, "Quant",
         nullptr, "DescBene", "PrezzoUni", "PercSconto", "PercIva", "Imponibile", InvoiceRowCount, nullptr,
         nullptr},
    };
}

QString rowField(const char* stem, int row)
{
    return NumberedName(QString::fromLatin1(stem), row);
}

// A number as its value reads, however many decimals the window writes: "19,00" is "19".
QString plainNumber(const QString& text)
{
    QString number = text.trimmed();
    if (!number.contains(u',')) return number;
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u',')) number.chop(1);
    return number;
}

} // namespace

// Both workstations add a line in the same row of a quote, a DDT and an invoice: "Unisci" keeps
// both lines whole, the user's in the first free row, and computes the amounts again; where no row
// is free, "Unisci" is not offered and the question says why.
TEST(ChangedSinceShown, BothSidesAddingARowKeepBothLinesWholeAndNeverALineMadeOfTwo)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    for (const RowKind& kind : rowKinds()) {
        SCOPED_TRACE(kind.form);
        ArchiveShown shown(kind.form, folder);
        QWidget* window = shown.window;
        CardEditor& editor = shown.editor;
        const RecordLayout& layout = shown.layout;
        const QString& path = shown.path;
        shown.hold(kind.record(layout).bytes());
        ASSERT_TRUE(editor.loadRecord(1));
        ASSERT_TRUE(editor.save()) << fake.lastBoxText().toStdString();
        const Record saved(layout, ReadBytes(path));
        const int row = kind.row;

        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "no free row" : "a free row");
            WriteBytes(path, saved.bytes());
            ASSERT_TRUE(editor.loadRecord(1));
            // The user's line: 3 "V-3" "Viti" at 1,00.
            const auto type = [&](const char* stem, const char* text) {
                if (stem)
                    SetEditText(editor.component(QStringLiteral("txt") + rowField(stem, row)),
                                QString::fromUtf8(text));
            };
            type(kind.quantity, "3");
            type(kind.code, "V-3");
            type(kind.description, "Viti");
            type(kind.price, "1,00");
            type(kind.rate, "22,00");
            // The colleague's: 10 "B-8" "Bulloni" at 2,00 less 5 %, its amount computed by the
            // colleague's program; with no free row, every other row filled too.
            Record theirs = saved;
            const auto write = [&](int at, const char* quantity, const char* code, const char* description) {
                theirs.setText(rowField(kind.quantity, at), QString::fromLatin1(quantity));
                if (kind.code) theirs.setText(rowField(kind.code, at), QString::fromLatin1(code));
                theirs.setText(rowField(kind.description, at), QString::fromLatin1(description));
                theirs.setText(rowField(kind.price, at), QStringLiteral("2,00"));
                if (kind.rate) theirs.setText(rowField(kind.rate, at), QStringLiteral("22,00"));
            };
            write(row, "10", "B-8", "Bulloni");
            theirs.setText(rowField(kind.discount, row), QStringLiteral("5"));
            theirs.setText(rowField(kind.amount, row), QStringLiteral("19,00"));
            if (full)
                for (int other = row + 1; other <= kind.rows; ++other)
                    write(other, "1", "C-1", "Chiodi");
            ASSERT_TRUE(
                FromAnotherWorkstation([&] { RecordFile(path, layout.size()).write(1, theirs.bytes()); }));
            const QByteArray before = ReadBytes(path);

            fake.boxes.clear();
            fake.questions.clear();
            fake.choicesOffered.clear();
            fake.choiceAnswers = {full ? FakePlatform::EnterAnswer : CardTexts::IntoStoredAnswer};
            Click(*window, QStringLiteral("cmdSalva"));
            ASSERT_EQ(fake.questions.size(), 1);
            const QString question = fake.questions[0];
            // The stored line is told once, its fields named by their columns; its amount is not
            // listed, but said to be computed again.
            EXPECT_TRUE(question.contains(QStringLiteral("Riga %1: ").arg(row))) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("\"Bulloni\""))) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("saranno calcolati di nuovo")))
                << question.toStdString();
            EXPECT_FALSE(question.contains(QStringLiteral("\"19,00\""))) << question.toStdString();
            const QStringList offered = fake.choicesOffered.back();
            if (full) {
                EXPECT_FALSE(offered.contains(CardTexts::IntoStoredAnswer))
                    << offered.join(u',').toStdString();
                EXPECT_TRUE(
                    question.contains(QStringLiteral("\"%1\" non è disponibile: la riga %2 è stata cambiata")
                                          .arg(CardTexts::IntoStoredAnswer)
                                          .arg(row)))
                    << question.toStdString();
                // Eight lines, then the rows beyond them counted as rows.
                EXPECT_TRUE(
                    question.contains(QStringLiteral("e altre %1 righe.").arg(kind.rows - row + 1 - 8)))
                    << question.toStdString();
                EXPECT_EQ(ReadBytes(path), before);
                EXPECT_EQ(EditText(editor.component(QStringLiteral("txt") + rowField(kind.description, row))),
                          QStringLiteral("Viti"));
                continue;
            }
            EXPECT_TRUE(question.contains(QStringLiteral("va nella riga %1").arg(row + 1)))
                << question.toStdString();
            ASSERT_EQ(fake.lastBoxText(), CardTexts::SavedIntoStored) << fake.lastBoxText().toStdString();
            // Both lines, each as its side typed it; the amounts computed again from each line.
            const Record merged(layout, ReadBytes(path));
            EXPECT_EQ(merged.text(rowField(kind.description, row)), QStringLiteral("Bulloni"));
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.quantity, row))), QStringLiteral("10"));
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.discount, row))), QStringLiteral("5"));
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.amount, row))), QStringLiteral("19"));
            EXPECT_EQ(merged.text(rowField(kind.description, row + 1)), QStringLiteral("Viti"));
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.quantity, row + 1))), QStringLiteral("3"));
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.discount, row + 1))), QString());
            EXPECT_EQ(plainNumber(merged.text(rowField(kind.amount, row + 1))), QStringLiteral("3"));
            if (kind.code) {
                EXPECT_EQ(merged.text(rowField(kind.code, row)), QStringLiteral("B-8"));
                EXPECT_EQ(merged.text(rowField(kind.code, row + 1)), QStringLiteral("V-3"));
            }
            if (kind.total) {
                EXPECT_EQ(plainNumber(merged.text(QString::fromLatin1(kind.total))), kind.totalText);
            }
            // The line before them is as it was.
            EXPECT_EQ(merged.text(rowField(kind.description, row - 1)),
                      saved.text(rowField(kind.description, row - 1)));
            EXPECT_EQ(editor.position(), "1");
        }
        window->hide();
    }
    DestroyForms();
}

namespace {

// The texts a window shows as captions (labels, check boxes, buttons, group titles), as a field's
// name reads them: without the colon.
QStringList shownTexts(const QWidget* window)
{
    QStringList texts;
    const auto add = [&texts](QString text) {
        text = text.trimmed();
        while (text.endsWith(u':'))
            text = text.chopped(1).trimmed();
        if (text.size() > 1) texts << text;
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        add(label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        add(button->text());
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        add(group->title());
    return texts;
}

} // namespace

// Every field of every card and editor is named in the question as its window shows it (its
// caption, a row's column with the row, a choice by what it means), or not named at all where the
// window computes it; never by the record's own field name.
TEST(ChangedSinceShown, EveryFieldIsNamedAsItsWindowShowsIt)
{
    FakePlatform fake;
    CreateForms();
    // The windows that show a card's hidden values: the attached files, an article's further data,
    // a document's transport texts.
    const auto satellites = [](const QString& form) {
        std::vector<std::unique_ptr<QWidget>> shown;
        if (form != u"frmScadenzario" && form != u"frmPreventivi" && form != u"frmDDT")
            shown.push_back(std::make_unique<TfrmAllegaCartella>());
        if (form == u"frmMagazzino") shown.push_back(std::make_unique<TfrmDatiPneumatici>());
        if (form == u"frmPreventivi") shown.push_back(std::make_unique<TfrmDatiVeicolo>());
        if (form == u"frmDDT") shown.push_back(std::make_unique<TfrmDatiTrasporto>());
        return shown;
    };
    // The article's folder, which no window shows.
    const QStringList unshown{QStringLiteral("Cartella"), QStringLiteral("CartellaDesc")};
    for (const EditorKind& kind : editorKinds()) {
        const QString form = QString::fromLatin1(kind.form);
        SCOPED_TRACE(kind.form);
        QWidget* window = ShownForm(kind.form);
        ASSERT_NE(window, nullptr);
        const CardEditor& editor = CardEditorOf(window);
        const RecordLayout& layout = *editor.config().layout;
        QStringList shown = shownTexts(window);
        for (const auto& satellite : satellites(form))
            shown << shownTexts(satellite.get());
        QSet<QString> names;
        int named = 0;
        for (int field = 0; field < layout.fieldCount(); ++field) {
            const QString raw = layout.field(field).name;
            const QString name = editor.fieldName(field);
            SCOPED_TRACE(raw.toStdString() + " named " + name.toStdString());
            if (editor.isComputed(field)) continue;
            const bool byShown = std::any_of(shown.begin(), shown.end(), [&name](const QString& text) {
                return name.startsWith(text, Qt::CaseInsensitive);
            });
            EXPECT_TRUE(byShown || (form == u"frmMagazzino" && unshown.contains(raw)));
            EXPECT_TRUE(name != raw || shown.contains(raw, Qt::CaseInsensitive));
            EXPECT_FALSE(names.contains(name) &&
                         !std::any_of(editor.config().choices.begin(), editor.config().choices.end(),
                                      [&name](const FlagChoice& choice) { return choice.name == name; }));
            names.insert(name);
            ++named;
        }
        // Two fields share a name only as the two boxes of one choice.
        EXPECT_EQ(names.size(), named - int(editor.config().choices.size()));
        window->hide();
    }
    DestroyForms();
}

// The invoice's question in the editor's words: a pair of "Inserisci in XML" boxes is one line
// saying what is chosen, and the totals the editor computes are not listed but said to be computed
// again.
TEST(ChangedSinceShown, APairOfBoxesIsOneChoiceAndComputedTotalsAreNotListed)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    QWidget* window = ShownForm("frmFattureXML");
    ASSERT_NE(window, nullptr);
    CardEditor& editor = CardEditorOf(window);
    const RecordLayout& layout = *editor.config().layout;
    const QString path = folder.file(QStringLiteral("fatture.sdi"));
    WriteBytes(path, CompleteInvoice().toRecord().bytes());
    editor.switchArchive(path);
    ASSERT_TRUE(editor.loadRecord(1));
    ASSERT_TRUE(editor.save()) << fake.lastBoxText().toStdString();
    Record theirs(layout, ReadBytes(path));
    theirs.setText(XmlDenominazioneClienteFlag, QStringLiteral("No"));
    theirs.setText(XmlCognomeClienteFlag, QStringLiteral("Sì"));
    theirs.setText(TotFatturaField, QStringLiteral("1,00"));
    ASSERT_TRUE(FromAnotherWorkstation([&] { RecordFile(path, layout.size()).write(1, theirs.bytes()); }));

    fake.questions.clear();
    fake.choiceAnswers = {FakePlatform::EnterAnswer};
    Click(*window, QStringLiteral("cmdSalva"));
    ASSERT_EQ(fake.questions.size(), 1);
    const QString question = fake.questions[0];
    EXPECT_EQ(question.count(QStringLiteral("Inserisci in XML (cliente)")), 1) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Inserisci in XML (cliente): \"Cognome e nome\"")))
        << question.toStdString();
    for (const QString& unnamed : {XmlCognomeClienteFlag, XmlDenominazioneClienteFlag, TotFatturaField,
                                   editor.fieldName(TotFatturaField), QStringLiteral("\"1,00\"")})
        EXPECT_FALSE(question.contains(unnamed)) << unnamed.toStdString() << ": " << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("saranno calcolati di nuovo"))) << question.toStdString();
    window->hide();
    DestroyForms();
}
