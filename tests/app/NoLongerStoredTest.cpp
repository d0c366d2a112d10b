// A card or document whose record the archive no longer holds (a shorter backup was put back since
// it was shown), or whose place holds another card stored since, can still be saved: Save offers to
// store it as a new one, its number checked as a new document's, so nothing typed is lost; "No"
// stores nothing and leaves the card as typed. Another card at its place is never written over,
// however alike: a twin "Duplica" made, a person of the same name.
#include "../einvoice/XmlFixtures.h"
#include "CardRecords.h"

#include <app/Startup.h>
#include <einvoice/FattureXML.h>
#include <ui/CardEditor.h>
#include <ui/CardWindow.h>
#include <ui/EditText.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct EditorKind
{
    const char* form;
    std::function<Record(const RecordLayout&)> record; // a record the window saves
    const char* typedField; // the record field of the edit the user types into
    const char* typed;
    // Another card as alike as two can be: the card's record with these texts, stored at its place
    // after a backup was put back.
    FieldTexts twin;
};

// Every card and editor, with a record it saves.
std::vector<EditorKind> editorKinds()
{
    const FieldTexts movement = {{"Fornitore", "Rossi"},   {"Data", "02/03/2026"},     {"Codice", "A1"},
                            {"Tipologia", "Ricambi"}, {"Descrizione", "Filtro"}, {"Quant", "2"},
                            {"CostoUni", "5,00"}};
    const FieldTexts document = {{"NumFatt", "1"}, {"Data", "02/03/2026"}, {"Cliente", "Bianchi Anna"},
                            {"Quant02", "1"}, {"Prezzo02", "100,00"}, {"PercIva", "22"}};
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
        {"frmCarichi", RecordWith(movement), "Descrizione", "Filtro olio", {{"Note", "Reso"}}},
        {"frmScarichi", RecordWith(movement), "Descrizione", "Filtro olio", {{"Note", "Reso"}}},
        {"frmScadenzario",
         RecordWith({{"Giorno", "20"},
                {"Mese", "Dicembre"},
                {"Anno", "2026"},
                {"OreApp", "10"},
                {"MinutiApp", "30"},
                {"Avviso", "5"},
                {"Pagatore", "Rossi Anna"},
                {"Dettagli", "Bollo"}}),
         "Dettagli",
         "Bollo auto",
         {{"Pagatore", "Bianchi Carlo"}}},
        {"frmPreventivi", RecordWith(document), "Cliente", "Verdi Carla", {{"Note", "Urgente"}}},
        {"frmDDT", RecordWith(document), "Cliente", "Verdi Carla", {{"Note", "Urgente"}}},
        {"frmFattureXML",
         [](const RecordLayout&) { return CompleteInvoice().toRecord(); },
         "DenominazioneCliente",
         "Verdi Impianti srl",
         {{"Causale", "Tagliando"}}},
    };
}

} // namespace

TEST(NoLongerStored, SaveOffersToStoreTheCardAsANewOneWithItsNumberCheckedAndNoKeepsTheTyping)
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
        // The card's place holds its twin (else the archive ends before it).
        bool twin;
    };
    const Case cases[] = {
        {"gone, no", false, false, false},
        {"gone, yes", true, false, false},
        {"gone, yes, its number taken meanwhile", true, true, false},
        {"a twin in its place, no", false, false, true},
        {"a twin in its place, yes", true, false, true},
        {"a twin in its place, yes, its number taken by the twin", true, true, true},
    };
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        QWidget* window = ShownForm(kind.form);
        ASSERT_NE(window, nullptr);
        CardEditor& editor = CardEditorOf(window);
        const RecordLayout& layout = *editor.config().layout;
        const QString path = folder.file(QString::fromLatin1(kind.form) + QStringLiteral(".arc"));

        // The record as the window itself stores it: its computed values computed.
        WriteBytes(path, kind.record(layout).bytes());
        editor.switchArchive(path);
        ASSERT_TRUE(editor.loadRecord(1));
        ASSERT_TRUE(editor.save()) << fake.lastBoxText().toStdString();
        const Record saved(layout, ReadBytes(path));
        const std::optional<UniqueNumber>& unique = editor.config().uniqueNumber;
        // Record `n` of the archive, numbered `n` where the window numbers its documents.
        const auto stored = [&](int n) {
            Record record = saved;
            if (unique) record.setText(unique->field, QString::number(n));
            return record.bytes();
        };
        QWidget* typedInto = nullptr;
        for (const CardField& field : editor.config().fields)
            if (field.field == QLatin1String(kind.typedField)) typedInto = editor.component(field.component);
        ASSERT_NE(typedInto, nullptr);

        for (const Case& c : cases) {
            if (c.numberTaken && !unique) continue;
            SCOPED_TRACE(c.what);
            WriteBytes(path, stored(1) + stored(2) + stored(3));
            ASSERT_TRUE(editor.loadRecord(3));
            SetEditText(typedInto, QString::fromUtf8(kind.typed));
            // A backup of the archive put back: the card's record is gone. Another workstation may
            // then have stored a twin of it at its place, numbered as the next new document.
            Record twin(layout, stored(c.numberTaken ? 3 : 4));
            SetTexts(twin, kind.twin);
            const QByteArray backup = c.twin          ? stored(1) + stored(2) + twin.bytes()
                                      : c.numberTaken ? stored(1) + stored(3)
                                                      : stored(1);
            WriteBytes(path, backup);
            fake.boxes.clear();
            fake.questions.clear();
            fake.yesNoAnswers = {c.yes};
            Click(*window, QStringLiteral("cmdSalva"));

            const QString question = c.twin ? CardTexts::PlaceHoldsAnother : CardTexts::NoLongerStored;
            ASSERT_EQ(fake.questions, QStringList{question});
            // Yes adds a record and replaces none: Enter answers Yes.
            EXPECT_EQ(fake.questionDefaults.value(question), DefaultAnswer::Yes);
            EXPECT_EQ(EditText(typedInto), QString::fromUtf8(kind.typed));
            const QByteArray bytes = ReadBytes(path);
            if (c.yes && !c.numberTaken) {
                // Appended after what the backup holds, as a new card is, and shown there.
                const int records = int(backup.size() / layout.size()) + 1;
                ASSERT_EQ(bytes.size(), records * layout.size());
                EXPECT_EQ(bytes.left(backup.size()), backup);
                const Record appended(layout, bytes.mid(backup.size()));
                EXPECT_EQ(appended.text(QString::fromLatin1(kind.typedField)), QString::fromUtf8(kind.typed));
                if (unique) {
                    EXPECT_EQ(appended.text(unique->field), QStringLiteral("3"));
                }
                EXPECT_EQ(editor.position(), QString::number(records));
                EXPECT_EQ(fake.lastBoxText(), editor.config().appendedText);
                continue;
            }
            // Nothing is stored and the card stays as typed, where it was.
            EXPECT_EQ(bytes, backup);
            EXPECT_EQ(editor.position(), "3");
            if (c.numberTaken) {
                // Refused as a new document's number taken is.
                EXPECT_EQ(fake.lastBoxText(), CardTexts::NumberTakenText(QStringLiteral("3")));
            } else {
                EXPECT_TRUE(fake.boxes.empty()) << fake.lastBoxText().toStdString();
            }
        }
        window->hide();
    }
    DestroyForms();
}

TEST(NoLongerStored, ArrowsFromACardPastTheEndOfAShorterArchiveGoToTheLastCardOrSaySo)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    for (const EditorKind& kind : editorKinds()) {
        SCOPED_TRACE(kind.form);
        QWidget* window = ShownForm(kind.form);
        ASSERT_NE(window, nullptr);
        CardEditor& editor = CardEditorOf(window);
        const RecordLayout& layout = *editor.config().layout;
        const QString path = folder.file(QString::fromLatin1(kind.form) + QStringLiteral(".arc"));
        const QByteArray record = kind.record(layout).bytes();
        WriteBytes(path, record + record + record + record);
        editor.switchArchive(path);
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
