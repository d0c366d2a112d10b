/*
 * Pins the binary layout of an article record and the bytes it leaves in the article file. Fields
 * are addressed by name but stored at fixed offsets, as a length byte followed by single-byte
 * characters. A change in a field's size or order would shift the fields after it and make stored
 * files unreadable.
 */
#include <warehouse/ArticleRecord.h>

#include "TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ArticleRecord, LayoutMatchesTheStoredFormat)
{
    const RecordLayout& layout = ArticleLayout();
    // The record size is also the step from one record to the next, so it must not change by a
    // single byte.
    EXPECT_EQ(layout.size(), 4877);
    ASSERT_EQ(layout.fieldCount(), 32);
    // Offsets show capacities as well: PercIva at 2189 and Prezzo_con_Iva at 2195 leave a length
    // byte and 5 characters.
    const std::pair<const char*, int> offsets[] = {
        {"Codice", 0},     {"Accessori", 784},       {"Descrizione", 1035}, {"Valore", 1655},
        {"PercIva", 2189}, {"Prezzo_con_Iva", 2195}, {"Giacenza", 2462},    {"Onde", 2587},
        {"File01", 2869},  {"Desc03", 4124},         {"CartellaDesc", 4626}};
    for (const auto& [name, offset] : offsets)
        EXPECT_EQ(layout.offset(layout.indexOf(name)), offset) << name;
    EXPECT_EQ(layout.field(31).name, "CartellaDesc");
    // The article has no yes/no flags: every field is text, the amounts, rate and stock numbers.
    const QStringList numbers{"Costo",          "Valore",   "Prezzo",     "PercIva",
                              "Prezzo_con_Iva", "Giacenza", "Sottoscorta"};
    for (int i = 0; i < layout.fieldCount(); ++i)
        EXPECT_EQ(layout.field(i).kind,
                  numbers.contains(layout.field(i).name) ? FieldKind::Number : FieldKind::Text)
            << layout.field(i).name.toStdString();
}

TEST(ArticleRecord, IsStoredByteForByteInTheArticleFile)
{
    // Must exist before the file is used, as the default article path is expected to lie inside
    // it.
    TestFolder folder;
    Record article(ArticleLayout());
    article.setText("Descrizione", QStringLiteral(" Ruota però "));
    article.setText("PercIva", QStringLiteral("22,000")); // capacity 5: the same number without its last zero
    article.setText("Giacenza", QStringLiteral("2,5"));

    EXPECT_EQ(ArticleFilePath(), folder.file("Magazzino.pro"));
    EXPECT_EQ(ArticleFile().append(article.bytes()), 1);

    QFile file(folder.file("Magazzino.pro"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 4877);
    // 0x0A is the length 10: the outer spaces are gone and ò is the single byte F2.
    EXPECT_EQ(bytes.mid(1035, 11), QByteArray("\x0ARuota per\xF2"));
    // The literal is split because a hex escape would take the digits that follow as its own.
    EXPECT_EQ(bytes.mid(2189, 6), QByteArray("\x05"
                                             "22,00"));
    EXPECT_EQ(bytes.mid(2462, 4), QByteArray("\x03"
                                             "2,5"));
    EXPECT_EQ(Record(ArticleLayout(), bytes).text("Descrizione"), QStringLiteral("Ruota però"));
}
