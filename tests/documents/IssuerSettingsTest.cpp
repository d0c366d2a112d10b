#include <documents/DDT.h>
#include <documents/DdtRecord.h>
#include <documents/DocumentSettings.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <documents/QuoteRecord.h>
#include <ui/EditText.h>

#include <common/RecordFile.h>

#include "DocumentDesk.h"
#include "FileBytes.h"
#include "ReadOnlyFolder.h"

#include <QComboBox>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The issuer data both editors share, with a numbering section beside them that nothing here
// may touch. A value with blanks around it and a key missing ("Iban") make any rewrite of a key
// the user did not change show in the bytes.
QByteArray storedSettings()
{
    QByteArray bytes = "[Ditta Emittente]\r\n";
    for (const IssuerSetting& setting : IssuerSettings()) {
        const QByteArray key = setting.key.toLatin1();
        if (key == "Iban") continue;
        const QByteArray value = key == "Aliquota Iva"     ? QByteArray("22")
                                 : key == "Campo Libero 2" ? "  Old " + setting.component.toLatin1() + " "
                                                           : "Old " + setting.component.toLatin1();
        bytes += key + "=" + value + "\r\n";
    }
    return bytes + "\r\n[Numerazione Preventivi]\r\nInizio=7\r\n";
}

// What the user does between opening the editor and closing it, and which lines of the settings
// file that changes.
template <class Desk> struct Case
{
    const char* name;
    std::function<void(Desk&)> act;
    std::vector<std::pair<QByteArray, QByteArray>> changed; // line -> line
    // Whether the same lines change when the editor opened on the blanks of an unreadable file
    // (else none does).
    bool alsoFromBlanks = true;
};

// The editor opens on the settings file, or while it cannot be read and it comes back before the
// close; the user does New, a customer and Save, then `act`, and Esci.
template <class Desk>
void runCases(const char* editorName, const std::vector<Case<Desk>>& cases, const Record& stored,
              const char* extension, int recordSize)
{
    for (const bool unreadableAtOpening : {true, false})
        for (const Case<Desk>& c : cases) {
            SCOPED_TRACE(std::string(editorName) + ": " + c.name +
                         (unreadableAtOpening ? ", unreadable at opening" : ", readable"));
            Desk d;
            RecordFile(d.yearFile(extension), recordSize).append(stored.bytes());
            if (unreadableAtOpening) {
                ASSERT_TRUE(QDir().mkpath(NumberingFilePath())); // a folder in the settings file's place
                d.open();
                ASSERT_EQ(d.fake.boxes.size(), 1u);
                EXPECT_EQ(d.text("txtPercIva"), QString());
                ASSERT_TRUE(QDir(NumberingFilePath()).removeRecursively());
                WriteBytes(NumberingFilePath(), storedSettings());
            } else {
                WriteBytes(NumberingFilePath(), storedSettings());
                d.open();
                ASSERT_EQ(d.text("txtCittaDitta"), QStringLiteral("Old txtCittaDitta"));
            }
            d.fake.boxes.clear();

            Click(*d.editor, QStringLiteral("cmdNuovo"));
            d.set("txtCliente", QStringLiteral("Bianchi Anna"));
            Click(*d.editor, QStringLiteral("cmdSalva"));
            ASSERT_EQ(d.fake.boxes.size(), 1u);
            EXPECT_EQ(d.fake.lastBoxText(),
                      QStringLiteral("La scheda corrente è stata inserita in archivio."));
            // The calculation of the save fills an empty rate: the program's, not the user's.
            EXPECT_FALSE(d.text("txtPercIva").isEmpty());
            // Esci takes no focus: the field the user acted on last is still being edited.
            c.act(d);
            Click(*d.editor, QStringLiteral("cmdEsci"));
            EXPECT_FALSE(d.editor->isVisible());
            EXPECT_EQ(d.fake.boxes.size(), 1u);

            QByteArray expected = storedSettings();
            if (!unreadableAtOpening || c.alsoFromBlanks)
                for (const auto& [from, to] : c.changed)
                    expected.replace(from, to);
            EXPECT_EQ(QString::fromLatin1(ReadBytes(NumberingFilePath())), QString::fromLatin1(expected));
        }
}

template <class Desk> std::vector<Case<Desk>> cases()
{
    const auto typeInto = [](const char* name, const char* text) {
        return [name, text](Desk& d) { d.typeOver(QString::fromLatin1(name), QString::fromUtf8(text)); };
    };
    const auto chooseProvince = [](Qt::Key key) {
        return [key](Desk& d) {
            auto* province = Child<QComboBox>(*d.editor, QStringLiteral("txtProvDitta"));
            province->setFocus();
            QTest::keyClick(province, key); // the first province of the list
            ASSERT_EQ(province->currentText(), QStringLiteral("AG"));
        };
    };
    return {
        {"nothing changed", [](Desk&) {}, {}},
        {"the rate typed", typeInto("txtPercIva", "10"), {{"Aliquota Iva=22", "Aliquota Iva=10"}}},
        {"a free line typed",
         typeInto("txtLibero01", " Tel. 0543 21"),
         {{"Campo Libero 1=Old txtLibero01", "Campo Libero 1=Tel. 0543 21"}}},
        {"a letter typed into the name and taken back",
         [](Desk& d) {
             QWidget* name = d.widget(QStringLiteral("txtDitta"));
             const QString shown = d.text("txtDitta");
             name->setFocus();
             Type(name, QStringLiteral("x"));
             QTest::keyClick(name, Qt::Key_Backspace);
             ASSERT_EQ(d.text("txtDitta"), shown);
         },
         {}},
        {"a stored document browsed, its issuer shown",
         [](Desk& d) {
             Click(*d.editor, QStringLiteral("cmdPrimo"));
             ASSERT_EQ(d.text("txtDitta"), QStringLiteral("Officina Rossi"));
             ASSERT_EQ(d.text("txtPercIva"), QStringLiteral("4"));
         },
         {}},
        {"a province chosen from the list with Down",
         chooseProvince(Qt::Key_Down),
         {{"Provincia=Old txtProvDitta", "Provincia=AG"}}},
        {"a province chosen from the list with Up",
         chooseProvince(Qt::Key_Up),
         {{"Provincia=Old txtProvDitta", "Provincia=AG"}}},
        // Emptying the blanks shown for an unreadable file changes nothing.
        {"the issuer cleared with its button",
         [](Desk& d) { Click(*d.editor, QStringLiteral("btnCancDitta")); },
         [] {
             // The issuer block is emptied; payment, bank, IBAN and rate are not the block.
             std::vector<std::pair<QByteArray, QByteArray>> lines;
             for (const IssuerSetting& setting : IssuerSettings()) {
                 const QByteArray key = setting.key.toLatin1();
                 if (key == "Pagamento" || key == "Banca Appoggio" || key == "Iban" || key == "Aliquota Iva")
                     continue;
                 const QByteArray old =
                     key == "Campo Libero 2" ? "  Old txtLibero02 " : "Old " + setting.component.toLatin1();
                 lines.push_back({key + "=" + old, key + "="});
             }
             return lines;
         }(),
         false},
    };
}

template <class Layout> Record storedDocument(const Layout& layout)
{
    Record record(layout);
    record.setText(QStringLiteral("NumFatt"), QStringLiteral("3"));
    record.setText(QStringLiteral("Data"), QStringLiteral("01/03/2024"));
    record.setText(QStringLiteral("Cliente"), QStringLiteral("Verdi"));
    record.setText(QStringLiteral("Ditta"), QStringLiteral("Officina Rossi"));
    record.setText(QStringLiteral("ProvDitta"), QStringLiteral("FC"));
    record.setText(QStringLiteral("PercIva"), QStringLiteral("4"));
    return record;
}

struct QuoteDesk : DocumentDesk<TfrmMenuPreventivi, TfrmPreventivi>
{
    QuoteDesk() : DocumentDesk("frmMenuPreventivi", "frmPreventivi") {}
};

struct DdtDesk : DocumentDesk<TfrmMenuDDT, TfrmDDT>
{
    DdtDesk() : DocumentDesk("frmMenuDDT", "frmDDT") {}
};

} // namespace

// Only what the user changed is written back, whether the settings could be read at opening or
// not: the blanks shown for an unreadable file, the rate the calculation filled in, a stored
// document's issuer and an edit taken back leave the file's keys byte for byte, and with nothing
// changed the file is not written at all.
TEST(IssuerSettings, OnlyTheUsersOwnChangesAreWrittenBack)
{
    runCases<QuoteDesk>("quote", cases<QuoteDesk>(), storedDocument(QuoteLayout()), ".pre", QuoteRecordSize);
    runCases<DdtDesk>("DDT", cases<DdtDesk>(), storedDocument(DdtLayout()), ".ddt", DdtRecordSize);
}

// A copy on a read-only folder: browsing and closing without a change writes nothing and says
// nothing; an issuer the user changed is told as not saved.
TEST(IssuerSettings, ClosingWithoutAChangeOnAReadOnlyFolderWritesAndTellsNothing)
{
    const auto run = [](auto& d, const char* extension, const Record& stored, int recordSize) {
        RecordFile(d.yearFile(extension), recordSize).append(stored.bytes());
        WriteBytes(NumberingFilePath(), storedSettings());
        ReadOnlyFolder readOnly(d.folder.path());
        if (!readOnly.active()) GTEST_SKIP() << "the folder cannot be made read-only here";
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "the issuer changed" : "nothing changed");
            d.open();
            Click(*d.editor, QStringLiteral("cmdPrimo"));
            ASSERT_EQ(d.text("txtDitta"), QStringLiteral("Officina Rossi"));
            if (changed) d.typeOver(QStringLiteral("txtBanca"), QStringLiteral("Banca Uno"));
            d.fake.boxes.clear();
            Click(*d.editor, QStringLiteral("cmdEsci"));
            EXPECT_FALSE(d.editor->isVisible());
            EXPECT_TRUE(d.mainMenu->isVisible());
            if (changed) {
                ASSERT_EQ(d.fake.boxes.size(), 1u);
                EXPECT_TRUE(d.fake.lastBoxText().startsWith(QStringLiteral(
                    "Attenzione: non è stato possibile salvare i dati della Ditta emittente.")));
            } else {
                EXPECT_TRUE(d.fake.boxes.empty());
            }
            EXPECT_EQ(ReadBytes(NumberingFilePath()), storedSettings());
        }
    };
    {
        SCOPED_TRACE("quote");
        QuoteDesk d;
        run(d, ".pre", storedDocument(QuoteLayout()), QuoteRecordSize);
    }
    {
        SCOPED_TRACE("DDT");
        DdtDesk d;
        run(d, ".ddt", storedDocument(DdtLayout()), DdtRecordSize);
    }
}
