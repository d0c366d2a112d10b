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

#include <QComboBox>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The issuer data both editors share, with a numbering section beside them that nothing here
// may touch.
QByteArray storedSettings()
{
    QByteArray bytes = "[Ditta Emittente]\r\n";
    for (const IssuerSetting& setting : IssuerSettings())
        bytes += setting.key.toLatin1() + "=" +
                 (setting.key == QStringLiteral("Aliquota Iva") ? QByteArray("22")
                                                                : "Old " + setting.component.toLatin1()) +
                 "\r\n";
    return bytes + "\r\n[Numerazione Preventivi]\r\nInizio=7\r\n";
}

// What the user does between opening the editor on an unreadable file and closing it, after the
// file has become readable again, and which lines of the file that changes.
template <class Desk> struct Case
{
    const char* name;
    std::function<void(Desk&)> act;
    std::vector<std::pair<QByteArray, QByteArray>> changed; // line -> line
};

// The editor opens while the settings file cannot be read; the file comes back; the user does
// `act`, then New, a customer, Save and Esci.
template <class Desk>
void runCases(const char* editorName, const std::vector<Case<Desk>>& cases, const Record& stored,
              const char* extension, int recordSize)
{
    for (const Case<Desk>& c : cases) {
        SCOPED_TRACE(std::string(editorName) + ": " + c.name);
        Desk d;
        RecordFile(d.yearFile(extension), recordSize).append(stored.bytes());
        ASSERT_TRUE(QDir().mkpath(NumberingFilePath())); // a folder in the settings file's place
        d.open();
        ASSERT_EQ(d.fake.boxes.size(), 1u);
        EXPECT_EQ(d.text("txtPercIva"), QString());
        ASSERT_TRUE(QDir(NumberingFilePath()).removeRecursively());
        WriteBytes(NumberingFilePath(), storedSettings());

        c.act(d);
        Click(*d.editor, QStringLiteral("cmdNuovo"));
        d.set("txtCliente", QStringLiteral("Bianchi Anna"));
        Click(*d.editor, QStringLiteral("cmdSalva"));
        ASSERT_EQ(d.fake.boxes.size(), 2u);
        EXPECT_EQ(d.fake.lastBoxText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
        // The calculation of the save filled the empty rate: the program's, not the user's.
        EXPECT_FALSE(d.text("txtPercIva").isEmpty());
        Click(*d.editor, QStringLiteral("cmdEsci"));
        EXPECT_FALSE(d.editor->isVisible());

        QByteArray expected = storedSettings();
        for (const auto& [from, to] : c.changed)
            expected.replace(from, to);
        EXPECT_EQ(QString::fromLatin1(ReadBytes(NumberingFilePath())), QString::fromLatin1(expected));
    }
}

template <class Desk> std::vector<Case<Desk>> cases()
{
    const auto typeInto = [](const char* name, const char* text) {
        return [name, text](Desk& d) {
            QWidget* field = d.widget(QString::fromLatin1(name));
            field->setFocus();
            Type(field, QString::fromUtf8(text));
        };
    };
    return {
        {"nothing changed", [](Desk&) {}, {}},
        {"the rate typed", typeInto("txtPercIva", "10"), {{"Aliquota Iva=22", "Aliquota Iva=10"}}},
        {"a free line typed",
         typeInto("txtLibero01", " Tel. 0543 21"),
         {{"Campo Libero 1=Old txtLibero01", "Campo Libero 1=Tel. 0543 21"}}},
        {"a stored document browsed, its issuer shown",
         [](Desk& d) {
             Click(*d.editor, QStringLiteral("cmdPrimo"));
             ASSERT_EQ(d.text("txtDitta"), QStringLiteral("Officina Rossi"));
             ASSERT_EQ(d.text("txtPercIva"), QStringLiteral("4"));
         },
         {}},
        {"a province chosen from the list",
         [](Desk& d) {
             auto* province = Child<QComboBox>(*d.editor, QStringLiteral("txtProvDitta"));
             province->setFocus();
             QTest::keyClick(province, Qt::Key_Down); // the first province of the list
         },
         {{"Provincia=Old txtProvDitta", "Provincia=AG"}}},
        {"the issuer cleared with its button",
         [](Desk& d) { Click(*d.editor, QStringLiteral("btnCancDitta")); },
         [] {
             // The issuer block is emptied; payment, bank, IBAN and rate are not the block.
             std::vector<std::pair<QByteArray, QByteArray>> lines;
             for (const IssuerSetting& setting : IssuerSettings()) {
                 const QByteArray key = setting.key.toLatin1();
                 if (key == "Pagamento" || key == "Banca Appoggio" || key == "Iban" || key == "Aliquota Iva")
                     continue;
                 lines.push_back({key + "=Old " + setting.component.toLatin1(), key + "="});
             }
             return lines;
         }()},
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

// Only what the user changed while the settings were unreadable is written back: the blanks shown
// then, the rate the calculation filled in and a stored document's issuer leave the file's keys
// byte for byte.
TEST(IssuerSettings, OnlyTheUsersOwnChangesOverwriteSettingsThatWereUnreadableAtOpening)
{
    runCases<QuoteDesk>("quote", cases<QuoteDesk>(), storedDocument(QuoteLayout()), ".pre", QuoteRecordSize);
    runCases<DdtDesk>("DDT", cases<DdtDesk>(), storedDocument(DdtLayout()), ".ddt", DdtRecordSize);
}
