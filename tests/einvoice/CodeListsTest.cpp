/*
 * Checks the code lists against the FatturaPA schema and against known lines. readSchemaTypes
 * extracts the enumerations and patterns from the XSD, and the Lists table ties a list to its
 * schema type, its size and its end lines; the first test joins the two, and the sorting test
 * walks the same table. The others cover the form of the lines, the Natura codes and the find-next
 * search. The schema check runs one way: a listed code must be allowed, while an allowed code that
 * is not listed shows only through the count.
 */
#include <common/ListLines.h>
#include <common/Windows1252.h>
#include <einvoice/CodeLists.h>
#include <einvoice/NaturaCodes.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The enumeration values and patterns of every simple type of the FatturaPA schema.
struct SchemaType
{
    QSet<QString> values;
    QStringList patterns;
};

// An unopened file gives an empty map, which the caller must check for. Element names are compared
// without their prefix.
QHash<QString, SchemaType> readSchemaTypes()
{
    QFile file(QStringLiteral(BRINDEL_FATTURAPA_SCHEMA_DIR "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QHash<QString, SchemaType> types;
    // Name of the simple type being read. It is empty outside one and inside a type without a
    // name, and values met then are skipped.
    QString current;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == u"simpleType")
                current = xml.attributes().value(QLatin1String("name")).toString();
            else if (name == u"enumeration" && !current.isEmpty())
                types[current].values.insert(xml.attributes().value(QLatin1String("value")).toString());
            else if (name == u"pattern" && !current.isEmpty())
                types[current].patterns << xml.attributes().value(QLatin1String("value")).toString();
        } else if (xml.isEndElement() && xml.name() == u"simpleType") {
            current.clear();
        }
    }
    return types;
}

struct ListCase
{
    CodeListKind kind;
    const char* schemaType;
    int count;
    const char* first;
    const char* last;
};

// The first and last lines follow the stored order, not the sorted one: LS comes before LN and SU
// before SM. A new line in a list needs its count changed here.
const ListCase Lists[] = {
    {CodeListKind::TipoDocumento, "TipoDocumentoType", 19, "TD01 - Fattura",
     "TD28 - Acquisto di beni da San Marino con ricezione fattura cartacea con IVA"},
    {CodeListKind::RegimeFiscale, "RegimeFiscaleType", 18, "RF01 - Regime Ordinario",
     "RF19 - Regime forfettario"},
    {CodeListKind::StatoLiquidazione, "StatoLiquidazioneType", 2,
     "LS - La società è in stato di liquidazione", "LN - La società NON è in stato di liquidazione"},
    {CodeListKind::SocioUnico, "SocioUnicoType", 2, "SU - Socio unico", "SM - Più soci"},
    {CodeListKind::CondizioniPagamento, "CondizioniPagamentoType", 3, "TP01 - Pagamento a rate",
     "TP03 - Anticipo"},
    {CodeListKind::ModalitaPagamento, "ModalitaPagamentoType", 23, "MP01 - Contanti", "MP23 - PagoPA"},
    {CodeListKind::Natura, "NaturaType", 21, "N1   - Escluse ex art. 15",
     "N7   - IVA assolta in altro stato UE (vendite a distanza)"},
    {CodeListKind::Esigibilita, "EsigibilitaIVAType", 3, "D - Esigibilità differita",
     "S - Scissione dei pagamenti"},
    {CodeListKind::Divisa, "DivisaType", 153, "AED - Dirham degli Emirati Arabi Uniti",
     "ZWL - Dollaro dello Zimbabwe"},
    {CodeListKind::Province, "ProvinciaType", 111, "AG - Agrigento", "VV - Vibo Valentia"},
    {CodeListKind::Paese, "NazioneType", 249, "AD - Andorra", "ZW - Zimbabwe"},
};

} // namespace

TEST(CodeLists, EveryListHasItsLinesAndOnlySchemaCodes)
{
    const QHash<QString, SchemaType> schema = readSchemaTypes();
    ASSERT_FALSE(schema.isEmpty());
    for (const ListCase& c : Lists) {
        const CodeList& list = GetCodeList(c.kind);
        const QStringList lines = list.lines();
        // ASSERT rather than EXPECT, because first() and last() below need a list that is not
        // empty.
        ASSERT_EQ(lines.size(), c.count) << c.schemaType;
        EXPECT_EQ(lines.first(), QString::fromUtf8(c.first)) << c.schemaType;
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.last)) << c.schemaType;

        // A type name the schema lacks gives an empty entry. With no patterns and no values, the
        // membership check then fails for every code, so a misspelt name cannot pass.
        const SchemaType& type = schema.value(c.schemaType);
        QSet<QString> codes;
        for (const CodeEntry& entry : list.entries) {
            const QString line = list.line(entry);
            EXPECT_FALSE(codes.contains(entry.code)) << line.toStdString();
            codes.insert(entry.code);
            // Every character has its Windows-1252 byte, so the line survives the archive.
            EXPECT_EQ(FromWindows1252(ToWindows1252(line)), line) << line.toStdString();
            EXPECT_EQ(line.trimmed(), line);
            // The blank after the code matters: "N2" would not pass for the line "N2.1 - ...",
            // though the text begins with it.
            EXPECT_TRUE(line.startsWith(entry.code + u' ')) << line.toStdString();
            if (!type.patterns.isEmpty()) {
                // A schema pattern describes the whole value, whereas QRegularExpression also
                // accepts a match inside a longer text. Anchoring makes a pattern for two letters
                // refuse three.
                for (const QString& pattern : type.patterns)
                    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                                    .match(entry.code)
                                    .hasMatch())
                        << c.schemaType << ' ' << entry.code.toStdString();
            } else {
                EXPECT_TRUE(type.values.contains(entry.code))
                    << c.schemaType << ' ' << entry.code.toStdString();
            }
        }
    }
}

TEST(CodeLists, LinesKeepTheirForm)
{
    // The currency, province and country lines: one " - ", no double blanks, longest lines known.
    for (const auto& [kind, longest] :
         {std::pair{CodeListKind::Divisa, "AED - Dirham degli Emirati Arabi Uniti"},
          std::pair{CodeListKind::Province, "BT - Barletta Andria Trani"},
          std::pair{CodeListKind::Paese, "SH - Sant'Elena, Isola di Ascensione e Tristan da Cunha"}}) {
        const QStringList lines = GetCodeList(kind).lines();
        for (const QString& line : lines) {
            EXPECT_EQ(line.count(QStringLiteral(" - ")), 1) << line.toStdString();
            EXPECT_FALSE(line.contains(QStringLiteral("  "))) << line.toStdString();
        }
        // Compares lengths in characters. With a tie max_element returns the first, so the
        // expected line is the earliest of the longest ones.
        const auto byLength = [](const QString& a, const QString& b) { return a.size() < b.size(); };
        EXPECT_EQ(*std::max_element(lines.begin(), lines.end(), byLength), QString::fromUtf8(longest));
    }
    // Positions count from zero, so this is the seventeenth of the 19 lines.
    EXPECT_EQ(GetCodeList(CodeListKind::TipoDocumento).lines().at(16),
              "TD26 - Cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)");
    const QStringList given[] = {
        {"EUR - Euro", "BMD - Dollara della Bernuda", "JPY - Yen", "STD - Dobra di Sao Tome e Principe"},
        {"AQ - L'Aquila", "FC - Forlì Cesena", "SU - Sud Sardegna", "VS - Medio Campidano"},
        {"IT - Italia", "NL - Paesi Bassi", "ST - Sao Tomé e Principe", "VA - Città del Vaticano"}};
    const CodeListKind kinds[] = {CodeListKind::Divisa, CodeListKind::Province, CodeListKind::Paese};
    // The two arrays are paired by position and must keep the same order.
    for (int i = 0; i < 3; ++i)
        for (const QString& line : given[i])
            EXPECT_TRUE(GetCodeList(kinds[i]).lines().contains(line)) << line.toStdString();
    EXPECT_EQ(ChargeabilityLines(), QStringList({"D - Esigibilità differita", "I - Esigibilità immediata",
                                                 "S - Scissione dei pagamenti"}));
}

TEST(CodeLists, SortedAsThePickersShowThem)
{
    for (const ListCase& c : Lists) {
        const QStringList lines = GetCodeList(c.kind).lines();
        QStringList sorted = lines;
        // The stable sort leaves lines that compare as equal in their stored order, so the
        // comparison below has one possible result.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString& a, const QString& b) { return CompareListLines(a, b) < 0; });
        QStringList expected = lines;
        // These two lists are not stored in sorted order. Reversing them is enough because they
        // have two lines each: LN then LS, SM then SU.
        if (c.kind == CodeListKind::StatoLiquidazione || c.kind == CodeListKind::SocioUnico)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << c.schemaType;
    }
}

TEST(CodeLists, NaturaLinesGiveTheirCode)
{
    const CodeList& list = GetCodeList(CodeListKind::Natura);
    // Entries and codes are paired by index, so both tables must list the Natura codes in the same
    // order.
    for (int i = 0; i < NaturaCount; ++i)
        EXPECT_EQ(NaturaCodeOfLine(list.line(list.entries[i])), NaturaCodes()[i].code);
    EXPECT_EQ(list.lines().at(2), "N2.2 - Non soggette - Altri casi");
    // The text after the separator contains an en dash, not a hyphen; the two look alike but
    // compare as different.
    EXPECT_EQ(list.lines().at(3), QStringLiteral("N3.1 - Non imponibili – Esportazioni"));
}

TEST(CodeLists, FindNextWalksTheLinesAsTheUserExpects)
{
    // Repeats a search, handing the line found and the text used back in for the next step. The
    // first step has no selection and nothing remembered, so it counts as a new text.
    const auto walk = [](CodeListKind kind, const QString& text, int steps) {
        const QStringList lines = GetCodeList(kind).lines();
        QStringList found;
        int selected = -1;
        QString remembered;
        for (int i = 0; i < steps; ++i) {
            selected = FindNextLine(lines, selected, text, remembered);
            // Stored in lower case, the form in which FindNextLine is given the earlier text;
            // letters outside A-Z stay as they are.
            remembered = LowerAscii(text);
            found << lines.value(selected).left(4);
        }
        return found;
    };
    // Three lines match, so the fourth step shows the search wrapping round to MP19.
    EXPECT_EQ(walk(CodeListKind::ModalitaPagamento, "sepa", 4),
              QStringList({"MP19", "MP20", "MP21", "MP19"}));
    EXPECT_EQ(walk(CodeListKind::Divisa, "dollaro", 3), QStringList({"AUD ", "BBD ", "BND "}));
}
