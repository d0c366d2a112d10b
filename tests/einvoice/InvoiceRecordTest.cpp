/*
 * Pins the stored invoice format, so that archives already written stay readable: the record's
 * size and field offsets, the table of Natura codes with the tags used in field names, and the
 * place and raw bytes of the archive file. The layout is checked as pure data, the file by
 * appending one record and reading it back as bytes. The table and the layout belong together,
 * since a tag such as 0N21 is the ending of the field RepRife0N21.
 */
#include <einvoice/InvoiceRecord.h>
#include <einvoice/NaturaCodes.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

TEST(InvoiceRecord, LayoutMatchesTheStoredFormat)
{
    const RecordLayout& layout = InvoiceLayout();
    EXPECT_EQ(layout.size(), 23390);
    // Fatal, because with another number of fields the offsets below would only repeat the same
    // failure.
    ASSERT_EQ(layout.fieldCount(), 487);
    // A field of every group and every family, the ends of the families, the Natura references.
    const std::pair<const char*, int> offsets[] = {
        {"TipoDocumento", 0},
        {"Divisa", 273},
        {"DenominazioneDitta", 324},
        {"EmailDitta", 809},
        {"CapitaleSociale", 1012},
        {"StatoLiquidazioneDitta", 1059},
        {"DenominazioneCliente", 1180},
        {"ProvCliente", 1867},
        {"NazioneCliente", 1870},
        {"Causale", 1921},
        {"IBAN", 2527},
        {"Annotazioni", 2587},
        {"Quant01", 2838},
        {"Quant50", 2838 + 49 * 9},
        {"DescBene01", 3288},
        {"DescBene50", 3288 + 49 * 251},
        {"PrezzoUni01", 15838},
        {"PercSconto01", 16638},
        {"Imponibile01", 17088},
        {"PercIva01", 17888},
        {"Esenz01", 18188},
        {"Esenz50", 18188 + 49 * 5},
        {"PrezzoTot01", 18438},
        {"PrezzoTot50", 18438 + 49 * 16},
        {"AllImponibile", 19238},
        {"AllImposta", 19254},
        {"TotFattura", 19270},
        {"RepEsigibilita01", 19286},
        {"RepEsigibilita03", 19388},
        {"RepRife01", 19439},
        {"RepRife00N1", 19742},
        {"RepRife0N21", 19843},
        {"RepRife0N36", 20550},
        {"RepRife00N4", 20651},
        {"RepRife0N61", 20853},
        {"RepRife00N7", 21762},
        {"XmlDenominazioneDitta", 21863},
        {"XmlPecDest", 21878},
        {"Saldata", 21881},
        {"File01", 21884},
        {"Desc01", 22637},
        {"Desc03", 23139},
    };
    // Rows are stored column by column: 50 quantities of 9 bytes start at 2838 and end at 3288,
    // where 50 descriptions of 251 bytes begin and run up to 15838. Changing the width of one
    // field therefore moves whatever follows it.
    for (const auto& [name, offset] : offsets) {
        const int index = layout.indexOf(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(layout.offset(index), offset) << name;
    }
    int flags = 0;
    for (int i = 0; i < layout.fieldCount(); ++i)
        if (layout.field(i).kind == FieldKind::Flag) {
            ++flags;
            // Two characters hold "Sì" or "No". With the length byte a flag takes 3 bytes, which
            // puts XmlPecDest, five flags after 21863, at 21878.
            EXPECT_EQ(layout.field(i).capacity, 2);
        }
    EXPECT_EQ(flags, 7);
}

TEST(InvoiceRecord, NaturaTableGivesTagsAndLines)
{
    const auto codes = NaturaCodes();
    // Fatal, since the cases index the table directly up to entry 20.
    ASSERT_EQ(codes.size(), 21u);
    const std::tuple<int, const char*, const char*> cases[] = {{0, "N1", "00N1"},    {1, "N2.1", "0N21"},
                                                               {8, "N3.6", "0N36"},  {9, "N4", "00N4"},
                                                               {19, "N6.9", "0N69"}, {20, "N7", "00N7"}};
    for (const auto& [index, code, tag] : cases) {
        EXPECT_EQ(codes[index].code, code);
        EXPECT_EQ(codes[index].tag, tag);
        // The lookup must be the inverse of the table's order, because the index also picks the
        // summary line of a code.
        EXPECT_EQ(NaturaIndex(code), index);
    }
    // Matching is exact: no trimming, no change of case, and the bare groups N2 and N3 are not
    // codes, only their subdivisions are.
    for (const char* notACode : {"N2", "n1", "", " N1", "N3"})
        EXPECT_EQ(NaturaIndex(notACode), -1) << notACode;

    // The code is padded to four characters so that the dashes line up: N1 gets two more blanks,
    // N2.2 none. Reading the code back from a line has to drop that padding again, as N4 shows
    // below.
    EXPECT_EQ(NaturaLine(codes[0]), "N1   - Escluse ex art. 15");
    EXPECT_EQ(NaturaLine(codes[2]), "N2.2 - Non soggette - Altri casi");
    EXPECT_EQ(NaturaCodeOfLine(NaturaLine(codes[2])), "N2.2");
    EXPECT_EQ(NaturaCodeOfLine(NaturaLine(codes[9])), "N4");
    EXPECT_EQ(NaturaLine(codes[13]),
              QStringLiteral("N6.3 - Inversione contabile – Subappalto nel settore edile"));
}

TEST(InvoiceRecord, ArchiveLivesInTheProgramFolder)
{
    // Must exist before the path is asked for; InvoiceFilePath takes no argument and still has to
    // answer with this folder.
    TestFolder folder;
    EXPECT_EQ(InvoiceFilePath(), folder.file("Archivio_Fatture.sdi"));
    const RecordFile file = InvoiceFile();
    EXPECT_EQ(file.count(), 0);
    Record record(InvoiceLayout());
    record.setFlag(SaldataFlag, true);
    EXPECT_EQ(file.append(record.bytes()), 1);
    const QByteArray bytes = ReadBytes(folder.file("Archivio_Fatture.sdi"));
    // One record makes up the whole file, without header or separator. The check is fatal because
    // the next line cuts bytes out of the end part.
    ASSERT_EQ(bytes.size(), 23390);
    // Length 2, then S and the accented i as the single byte EC.
    EXPECT_EQ(bytes.mid(21881, 3), QByteArray("\x02S\xEC"));
}
