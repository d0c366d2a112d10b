/*
 * Pins the byte offsets of chosen fields and the field counts of the customer and supplier
 * layouts. A field added, resized or moved ahead of one of them shifts its offset and fails here,
 * before stored archives are read at wrong places.
 */
#include <registries/CustomerRecord.h>
#include <registries/SupplierRecord.h>

#include <gtest/gtest.h>

TEST(RegistryRecords, FieldOffsetsMatchTheArchives)
{
    struct Case
    {
        const RecordLayout& layout;
        const char* field;
        int offset;
    };
    const Case cases[] = {
        {CustomerLayout(), "Sesso", 153},      {CustomerLayout(), "Pec", 495},   {CustomerLayout(), "CodiceDest", 1634},
        {CustomerLayout(), "Ricontatta", 1642}, {CustomerLayout(), "Desc03", 2900},
        {SupplierLayout(), "Titolare", 51},    {SupplierLayout(), "Ordine", 1381}, {SupplierLayout(), "Ricontatta", 2134},
        {SupplierLayout(), "Desc03", 3392},
    };
    for (const Case& c : cases) EXPECT_EQ(c.layout.offset(c.layout.indexOf(c.field)), c.offset) << c.field;
    EXPECT_EQ(CustomerLayout().fieldCount(), 38);
    EXPECT_EQ(SupplierLayout().fieldCount(), 30);
}
