#include <common/SpreadsheetWriter.h>

#include "FileBytes.h"
#include "ResidentMemory.h"
#include "TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Head =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>";
const QByteArray Options =
    "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";
const QByteArray Tail = "</table></body></html>";

SpreadsheetWriter hostileFixture()
{
    SpreadsheetWriter writer(QStringLiteral("Riepilogo <Clienti> & co"),
                             {{QStringLiteral("Cliente"), 250, CellAlign::Left},
                              {QStringLiteral("Città \"sede\""), 180, CellAlign::Left},
                              {QStringLiteral("Importo"), 120, CellAlign::Right}});
    writer.addRow(
        {QStringLiteral("  Rossi & Figli <srl>  "), QStringLiteral("Forlì"), QStringLiteral("1.234,50")});
    // Missing last cell, a line break inside a cell, the euro sign and a letter outside the code page.
    writer.addRow({QStringLiteral("</td></tr><script>"), QStringLiteral("Łódź\r\n€ 5")});
    writer.addRow({});
    return writer;
}

} // namespace

TEST(SpreadsheetWriter, WritesTheExactFileWithEveryTextEscaped)
{
    const QByteArray expected =
        Head + "Riepilogo &lt;Clienti&gt; &amp; co" + Options +
        "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Cliente</td>"
        "<td style=\"text-align: left; font-weight: bold;\" width=180>Citt\xE0 &quot;sede&quot;</td>"
        "<td style=\"text-align: left; font-weight: bold;\" width=120>Importo</td></tr>"
        "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">Rossi &amp; Figli &lt;srl&gt;</td>"
        "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">Forl\xEC</td>"
        "<td style=\"text-align: right;\" sdnum=\"1040;0;@\">1.234,50</td></tr>"
        "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">&lt;/td&gt;&lt;/tr&gt;&lt;script&gt;</td>"
        "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">&#321;\xF3"
        "d&#378;&#13;&#10;\x80 5</td>"
        "<td style=\"text-align: right;\" sdnum=\"1040;0;@\"></td></tr>"
        "<tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td><td style=\"text-align: left;\" "
        "sdnum=\"1040;0;@\"></td>"
        "<td style=\"text-align: right;\" sdnum=\"1040;0;@\"></td></tr>" +
        Tail;
    const QByteArray written = hostileFixture().document();
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(written.contains('\r'));
    EXPECT_FALSE(written.contains('\n'));
}

TEST(SpreadsheetWriter, AnEmptyArchiveExportsTheTitleRowAndNoDataRows)
{
    SpreadsheetWriter writer(QStringLiteral("Riepilogo Clienti"), {{QStringLiteral("Cliente"), 250}});
    EXPECT_EQ(writer.document(),
              Head + "Riepilogo Clienti" + Options +
                  "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Cliente</td></tr>" +
                  Tail);
}

// HTML folds a run of blanks into one: a run inside a cell is written so that the sheet reads
// back the text as stored, while a single blank stays as it is.
TEST(SpreadsheetWriter, KeepsRunsOfBlanksInsideACell)
{
    SpreadsheetWriter writer(QStringLiteral("Foglio  uno"), {{QStringLiteral("Via  e civico"), 100}});
    writer.addRow({QStringLiteral("  Via Roma  12   &  <b> ")});
    const QByteArray run2 = "<span style=\"mso-spacerun:yes\">&#32;&#32;</span>";
    const QByteArray run3 = "<span style=\"mso-spacerun:yes\">&#32;&#32;&#32;</span>";
    EXPECT_EQ(writer.document(),
              Head + "Foglio  uno" + Options +
                  "<tr><td style=\"text-align: left; font-weight: bold;\" width=100>Via" + run2 +
                  "e civico</td></tr><tr><td style=\"text-align: left;\" sdnum=\"1040;0;@\">Via Roma" + run2 +
                  "12" + run3 + "&amp;" + run2 + "&lt;b&gt;</td></tr>" + Tail);
}

TEST(SpreadsheetWriter, EscapesCharactersOutsideTheCodePageAndControls)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("a&b"), QStringLiteral("a&amp;b")},
        {QStringLiteral("<x y=\"1\">"), QStringLiteral("&lt;x y=&quot;1&quot;&gt;")},
        {QStringLiteral("l'è così"), QStringLiteral("l'è così")},
        {QStringLiteral("€ ‰ Ÿ"), QStringLiteral("€ ‰ Ÿ")},
        {QStringLiteral("tab\there"), QStringLiteral("tab&#9;here")},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("&#128512;")},
        {QString(QChar(0x81)), QStringLiteral("&#129;")},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeHtmlText(text), escaped) << text.toStdString();
}

TEST(SpreadsheetWriter, SavesAtomicallyAndReportsFailures)
{
    TestFolder folder;
    const QString path = folder.file("Clienti.xls");
    WriteBytes(path, QByteArray(100000, 'x'));

    const SpreadsheetWriter writer = hostileFixture();
    writer.save(path);
    EXPECT_EQ(ReadBytes(path), writer.document());

    // A folder that does not exist, and a name taken by a folder: reported, nothing left behind.
    EXPECT_THROW(writer.save(folder.file("manca/Clienti.xls")), SpreadsheetError);
    ASSERT_TRUE(QDir(folder.path()).mkdir("Fornitori.xls"));
    EXPECT_THROW(writer.save(folder.file("Fornitori.xls")), SpreadsheetError);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Clienti.xls"});
}

namespace {

// Row `row` of a sheet of two columns, long enough that a few hundred rows fill a piece of the
// file, with text to escape and a character outside the code page.
QStringList sheetRow(int row)
{
    return {QString::number(row) + QStringLiteral(" Rossi & Figli <srl> ").repeated(8),
            QStringLiteral("Łódź  € ") + QString::number(row * 7)};
}

SpreadsheetWriter twoColumns()
{
    return SpreadsheetWriter(QStringLiteral("Scadenze"),
                             {{QStringLiteral("Contatto"), 250, CellAlign::Left},
                              {QStringLiteral("Importo"), 120, CellAlign::Right}});
}

} // namespace

// Rows made one at a time as the file is written give the file their addition would, byte for
// byte over many pieces, and a sheet written so holds no more than a piece of it in memory.
TEST(SpreadsheetWriter, RowsMadeAsTheFileIsWrittenGiveTheSameFileInBoundedMemory)
{
    TestFolder folder;
    constexpr int Rows = 3000;
    SpreadsheetWriter added = twoColumns();
    for (int row = 0; row < Rows; ++row)
        added.addRow(sheetRow(row));
    SpreadsheetWriter made = twoColumns();
    made.setRowSource(Rows, sheetRow);
    EXPECT_EQ(made.rowCount(), Rows);
    const QByteArray expected = added.document();
    ASSERT_GT(expected.size(), 4 * SpreadsheetWriter::PieceBytes);
    EXPECT_EQ(made.document(), expected);
    made.save(folder.file("Scadenze.xls"));
    EXPECT_EQ(ReadBytes(folder.file("Scadenze.xls")), expected);

    // About 40 MB of sheet, its memory sampled while its rows are made: the file so far is never
    // held, whole or in its UTF-16 text.
    constexpr int ManyRows = 100000;
    SpreadsheetWriter large = twoColumns();
    const qint64 before = ResidentBytes();
    qint64 most = before;
    large.setRowSource(ManyRows, [&most](int row) {
        if (row % 5000 == 0) most = std::max(most, ResidentBytes());
        return sheetRow(row % 50);
    });
    large.save(folder.file("Grande.xls"));
    EXPECT_GT(QFile(folder.file("Grande.xls")).size(), qint64(35) << 20);
    EXPECT_LT(most - before, qint64(8) << 20);
}

// A row that cannot be made halfway through the file stops the save: the old file stays as it
// was and nothing of the new one is left in the folder.
TEST(SpreadsheetWriter, ARowThatFailsHalfwayLeavesTheOldFile)
{
    TestFolder folder;
    const QString path = folder.file("Scadenze.xls");
    WriteBytes(path, "il foglio di ieri");
    SpreadsheetWriter writer = twoColumns();
    writer.setRowSource(5000, [](int row) {
        if (row == 4000) throw std::runtime_error("a row that cannot be made");
        return sheetRow(row);
    });
    EXPECT_THROW(writer.save(path), std::runtime_error);
    EXPECT_EQ(ReadBytes(path), QByteArray("il foglio di ieri"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Scadenze.xls"});
}
