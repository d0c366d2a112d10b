#include <registries/Clienti.h>
#include <registries/CustomerRecord.h>
#include <registries/Fornitori.h>
#include <registries/SupplierRecord.h>
#include <ui/Forms.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The longest values of the codes both cards hold at their full length: the widest letters and
// digits where the code takes them, and real ones.
struct WholeCode
{
    const char* component;
    QString value;
};

std::vector<WholeCode> Codes(const RecordLayout& layout)
{
    const QString card(layout.field(layout.indexOf(QStringLiteral("Carta"))).capacity, u'0');
    return {
        {"txtCodFisc", QStringLiteral("WWWWWW00W00W000W")},
        {"txtCodFisc", QStringLiteral("MMMMMM88M88M888M")},
        {"txtCodFisc", QStringLiteral("RSSMRA85T10A562S")},
        {"txtCarta", card},
        {"txtIban", QStringLiteral("WW00W0000000000WWWWWWWWWWWW")},
        {"txtIban", QStringLiteral("IT60X0542811101000000123456")},
        {"txtScadeCarta", QStringLiteral("08/2029")},
    };
}

// Both cards on a screen as wide as the program's smallest desktop (1366 pixels): each code shows
// whole, typed or read, and the card still fits the screen.
template <class Card> void ExpectWholeCodes(const RecordLayout& layout)
{
    TestFolder folder;
    FakePlatform fake;
    auto* card = new Card;
    Forms::add(QStringLiteral("card"), card);
    ShowActive(*card);
    for (const WholeCode& code : Codes(layout)) {
        auto* edit = Child<QLineEdit>(*card, QString::fromLatin1(code.component));
        EXPECT_TRUE(ShowsWhole(edit, code.value))
            << code.component << " " << code.value.toStdString() << " in " << edit->width() << " px";
    }
    EXPECT_LE(card->minimumSizeHint().width(), 1366);
    Forms::clear();
}

} // namespace

TEST(WholeCodes, TheCustomerCardShowsItsCodesWhole)
{
    ExpectWholeCodes<TfrmClienti>(CustomerLayout());
}

TEST(WholeCodes, TheSupplierCardShowsItsCodesWhole)
{
    ExpectWholeCodes<TfrmFornitori>(SupplierLayout());
}

// The call-back box of both cards ends at its caption: beside it lies the section, so a click
// there neither toggles the box nor gives it the focus.
TEST(WholeCodes, TheCallBackBoxEndsAtItsCaption)
{
    TestFolder folder;
    FakePlatform fake;
    for (QWidget* card : std::initializer_list<QWidget*>{new TfrmClienti, new TfrmFornitori}) {
        Forms::add(QStringLiteral("card"), card);
        ShowActive(*card);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* box = Child<QCheckBox>(*card, QStringLiteral("chkRicontatta"));
        EXPECT_EQ(box->width(), box->sizeHint().width());
        const QPoint beside = box->mapTo(card, QPoint(box->width() + 8, box->height() / 2));
        QWidget* under = card->childAt(beside);
        ASSERT_NE(under, nullptr);
        EXPECT_NE(under, box);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(card, beside));
        EXPECT_FALSE(box->hasFocus());
        EXPECT_FALSE(box->isChecked());
        Forms::clear();
    }
}
