// A card or document whose record the archive no longer holds (a shorter backup was put back since
// it was shown) can still be saved: Save offers to store it as a new one, its number checked as a
// new document's, so nothing typed is lost; "No" stores nothing and leaves the card as typed.
#include "../einvoice/XmlFixtures.h"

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

using Texts = std::vector<std::pair<const char*, const char*>>;

CardEditor& cardEditorOf(QWidget* window)
{
    if (auto* card = dynamic_cast<CardWindow*>(window)) return card->editor();
    return dynamic_cast<TfrmFattureXML&>(*window).editor();
}

struct EditorKind
{
    const char* form;
    std::function<Record(const RecordLayout&)> record; // a record the window saves
    const char* typedField; // the record field of the edit the user types into
    const char* typed;
};

} // namespace

TEST(NoLongerStored, SaveOffersToStoreTheCardAsANewOneWithItsNumberCheckedAndNoKeepsTheTyping)
{
    TestFolder folder;
    FakePlatform fake;
    CreateForms();
    const auto texts = [](Texts texts) {
        return [texts](const RecordLayout& layout) {
            Record record(layout);
            for (const auto& [field, text] : texts)
                record.setText(QString::fromLatin1(field), QString::fromUtf8(text));
            return record;
        };
    };
    const Texts movement = {{"Fornitore", "Rossi"},   {"Data", "02/03/2026"},     {"Codice", "A1"},
                            {"Tipologia", "Ricambi"}, {"Descrizione", "Filtro"}, {"Quant", "2"},
                            {"CostoUni", "5,00"}};
    const Texts document = {{"NumFatt", "1"}, {"Data", "02/03/2026"}, {"Cliente", "Bianchi Anna"},
                            {"Quant02", "1"}, {"Prezzo02", "100,00"}, {"PercIva", "22"}};
    const EditorKind kinds[] = {
        {"frmClienti", texts({{"Cognome", "Rossi"}, {"Nome", "Mario"}}), "Nome", "Luigi"},
        {"frmFornitori", texts({{"Ditta", "Rossi srl"}}), "Note", "Consegna il lunedì"},
        {"frmMagazzino", texts({{"Codice", "A1"}, {"Descrizione", "Filtro"}}), "Descrizione", "Filtro olio"},
        {"frmCarichi", texts(movement), "Descrizione", "Filtro olio"},
        {"frmScarichi", texts(movement), "Descrizione", "Filtro olio"},
        {"frmScadenzario",
         texts({{"Giorno", "20"},
                {"Mese", "Dicembre"},
                {"Anno", "2026"},
                {"OreApp", "10"},
                {"MinutiApp", "30"},
                {"Avviso", "5"},
                {"Pagatore", "Rossi Anna"},
                {"Dettagli", "Bollo"}}),
         "Dettagli", "Bollo auto"},
        {"frmPreventivi", texts(document), "Cliente", "Verdi Carla"},
        {"frmDDT", texts(document), "Cliente", "Verdi Carla"},
        {"frmFattureXML", [](const RecordLayout&) { return CompleteInvoice().toRecord(); },
         "DenominazioneCliente", "Verdi Impianti srl"},
    };
    struct Case
    {
        const char* what;
        bool yes;
        // Another document stored meanwhile holds the card's number (documents only).
        bool numberTaken;
    };
    const Case cases[] = {
        {"no", false, false},
        {"yes", true, false},
        {"yes, its number taken meanwhile", true, true},
    };
    for (const EditorKind& kind : kinds) {
        SCOPED_TRACE(kind.form);
        QWidget* window = Forms::find(QString::fromLatin1(kind.form));
        ASSERT_NE(window, nullptr);
        ShowActive(*window);
        CardEditor& editor = cardEditorOf(window);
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
            if (c.yes && !c.numberTaken) {
                // Appended after what the backup holds, as a new card is, and shown there.
                ASSERT_EQ(bytes.size(), 2 * layout.size());
                EXPECT_EQ(bytes.left(layout.size()), backup);
                const Record appended(layout, bytes.mid(layout.size()));
                EXPECT_EQ(appended.text(QString::fromLatin1(kind.typedField)), QString::fromUtf8(kind.typed));
                if (unique) {
                    EXPECT_EQ(appended.text(unique->field), QStringLiteral("3"));
                }
                EXPECT_EQ(editor.position(), "2");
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
