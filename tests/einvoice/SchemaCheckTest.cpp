/*
 * Tests the test helpers: starting from a complete invoice that both SchemaErrors and
 * ArithmeticProblems accept, it plants one fault at a time by replacing text and expects a
 * complaint. The good document is checked first, so a complaint can be put down to the planted
 * fault.
 */
#include "SchemaCheck.h"
#include "AgencyArithmetic.h"
#include "XmlFixtures.h"

#include <einvoice/InvoiceXml.h>

#include <gtest/gtest.h>

#include <variant>

namespace {

QByteArray completeFile()
{
    InvoiceModel model = CompleteInvoice();
    // std::get throws if the summary could not be computed, so a broken fixture fails here and not
    // in a later comparison.
    return WriteInvoiceXml(model, std::get<VatSummary>(RunVatSummary(model, TestRates()))).bytes;
}

// The two helpers every file test relies on must themselves see faults.
TEST(SchemaCheck, RefusesWhatTheSchemaRefuses)
{
    const QByteArray good = completeFile();
    ASSERT_EQ(SchemaErrors(good), "");
    // The literal with the euro sign is split before 17 because a hex escape would otherwise
    // swallow the digits that follow it.
    const struct
    {
        const char* from;
        const char* to;
    } faults[] = {
        {"<CAP>92100</CAP>", "<CAP>9210</CAP>"},
        {"<Descrizione>Ricambi</Descrizione>", "<Descrizione></Descrizione>"},
        {"<Numero>00017</Numero>", "<Numero>\xE2\x82\xAC"
                                   "17</Numero>"},
        {"<AliquotaIVA>10.00</AliquotaIVA>", "<AliquotaIVA>10.0</AliquotaIVA>"},
        {"<PECDestinatario>bianchi@pec.example.it</PECDestinatario>", "<PECDestinatario></PECDestinatario>"},
    };
    for (const auto& f : faults) {
        QByteArray bad = good;
        bad.replace(f.from, f.to);
        // A replacement that finds nothing would leave the document good, so this proves the fault
        // was really planted.
        ASSERT_NE(bad, good) << f.from;
        EXPECT_NE(SchemaErrors(bad), "") << f.to;
    }
    EXPECT_NE(SchemaErrors("<p:FatturaElettronica"), "");
}

TEST(SchemaCheck, ArithmeticSeesSumsThatDoNotAddUp)
{
    const QByteArray good = completeFile();
    ASSERT_EQ(ArithmeticProblems(good), QStringList());
    const struct
    {
        const char* from;
        const char* to;
    } faults[] = {
        {"<Imposta>46.31</Imposta>", "<Imposta>46.33</Imposta>"},
        {"<ImponibileImporto>50.00</ImponibileImporto>", "<ImponibileImporto>50.01</ImponibileImporto>"},
        {"<ImportoTotaleDocumento>352.85</ImportoTotaleDocumento>",
         "<ImportoTotaleDocumento>354.85</ImportoTotaleDocumento>"},
        {"<Natura>N2.2</Natura><ImponibileImporto>", "<Natura>N2.1</Natura><ImponibileImporto>"},
    };
    for (const auto& f : faults) {
        QByteArray bad = good;
        bad.replace(f.from, f.to);
        ASSERT_NE(bad, good) << f.from;
        EXPECT_NE(ArithmeticProblems(bad), QStringList()) << f.to;
    }
    // One cent either way is the agency's tolerance on the tax.
    QByteArray cent = good;
    // The tax and the document total move together by one cent, so the sum still holds and only
    // the tolerance on the tax is tested. The fault above, 46.33, is two cents off.
    cent.replace("<Imposta>46.31</Imposta>", "<Imposta>46.32</Imposta>");
    cent.replace("<ImportoTotaleDocumento>352.85</ImportoTotaleDocumento>",
                 "<ImportoTotaleDocumento>352.86</ImportoTotaleDocumento>");
    EXPECT_EQ(ArithmeticProblems(cent), QStringList());
}

} // namespace
