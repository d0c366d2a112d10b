#include <common/SpreadsheetWriter.h>

#include "FileBytes.h"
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
