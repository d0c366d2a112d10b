// The quote and DDT windows as they are drawn: the row edits, the title strips, the picture
// buttons beside the fields, the status strip and the transport dialogs.
#include <documents/DDT.h>
#include <documents/DatiTrasporto.h>
#include <documents/DocumentRecord.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <ui/DialogFrame.h>

#include "DocumentDesk.h"
#include "LookChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace {

struct QuoteDesk : DocumentDesk<TfrmMenuPreventivi, TfrmPreventivi>
{
    QuoteDesk() : DocumentDesk("frmMenuPreventivi", "frmPreventivi") {}
};
struct DdtDesk : DocumentDesk<TfrmMenuDDT, TfrmDDT>
{
    DdtDesk() : DocumentDesk("frmMenuDDT", "frmDDT") {}
};

// Both editors, opened on a year as the user opens them.
template <class Check> void ForBothEditors(Check check)
{
    {
        SCOPED_TRACE("quote");
        QuoteDesk d;
        d.open();
        check(*d.editor);
    }
    {
        SCOPED_TRACE("DDT");
        DdtDesk d;
        d.open();
        check(*d.editor);
    }
}

TEST(DocumentLook, RowEditsAreVerdanaBoldAtTheirSizesAndShowTheirWidestNumberWhole)
{
    ForBothEditors([](DocumentEditor& editor) {
        const QFont verdana = VerdanaFont(12, true);
        for (const char* stem : {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto"})
            for (int row : {1, 17, 30}) {
                auto* edit = Child<QLineEdit>(editor, NumberedName(QString::fromLatin1(stem), row));
                ExpectFont(*edit, verdana);
                EXPECT_EQ(edit->height(), 22) << stem << row;
            }
        // The stated width, or wider where the widest number the record field holds would not
        // show whole in it; the highlight frames the edit by 4 on every side.
        const struct
        {
            RowFamily family;
            int stated;
        } widths[] = {{RowFamily::Quant, 54}, {RowFamily::Prezzo, 108}, {RowFamily::PercSconto, 54}};
        for (const auto& column : widths) {
            const RowFamilyInfo& family = RowFamilyOf(column.family);
            auto* edit = Child<QLineEdit>(editor, RowComponent(column.family, 1));
            EXPECT_GE(edit->width(), column.stated) << family.stem.toStdString();
            const QString widest(family.capacity, u'9');
            EXPECT_TRUE(ShowsWhole(edit, widest))
                << family.stem.toStdString() << " in " << edit->width() << " px";
            edit->setFocus();
            auto* highlight = Child<QWidget>(editor, QStringLiteral("eff") + RowField(column.family, 1));
            EXPECT_EQ(highlight->geometry(), edit->geometry().adjusted(-4, -4, 4, 4));
            EXPECT_EQ(highlight->height(), 30);
        }
    });
}

// The five rows of every page one under another at a pitch of 32 pixels, each component of a row
// on its row's line and the amount as high as the edits, so that the highlight around a row's
// edit leaves the rows beside it bare.
TEST(DocumentLook, TheRowsOfAPageLieAtTheirPitch)
{
    ForBothEditors([](DocumentEditor& editor) {
        const auto middle = [](const QWidget* widget) { return widget->geometry().center().y(); };
        for (int page = 1; page <= DocumentPageCount; ++page) {
            editor.showRowPage(page);
            for (int row = page * 5 - 4; row <= page * 5; ++row) {
                SCOPED_TRACE(row);
                auto* quantity = Child<QLineEdit>(editor, NumberedName(QStringLiteral("txtQuant"), row));
                for (const char* stem : {"lblNum", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto", "txtImporto",
                                         "chkEs", "impMag"})
                    EXPECT_NEAR(middle(Child<QWidget>(editor, NumberedName(QString::fromLatin1(stem), row))),
                                middle(quantity), 1)
                        << stem;
                EXPECT_EQ(Child<QWidget>(editor, NumberedName(QStringLiteral("txtImporto"), row))->height(), 22);
                if (row % 5 == 0) continue;
                auto* next = Child<QLineEdit>(editor, NumberedName(QStringLiteral("txtQuant"), row + 1));
                EXPECT_EQ(next->y() - quantity->y(), 32);
                quantity->setFocus();
                auto* highlight = Child<QWidget>(editor, NumberedName(QStringLiteral("effQuant"), row));
                EXPECT_LT(highlight->geometry().bottom(), next->y());
            }
        }
    });
}

// Every row page is 230 high, and the card still fits its 692-pixel panel: the bar, the header,
// the rows, the totals and the status line one under another, none over the next, all inside it.
TEST(DocumentLook, TheRowPagesHaveTheirHeightAndTheCardFitsItsPanel)
{
    ForBothEditors([](DocumentEditor& editor) {
        QWidget* panel = Child<QWidget>(editor, QStringLiteral("panContainer"));
        EXPECT_EQ(panel->height(), 692);
        const auto placed = [&](const char* name) {
            QWidget* widget = Child<QWidget>(editor, QString::fromLatin1(name));
            return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
        };
        for (int page = 1; page <= DocumentPageCount; ++page) {
            editor.showRowPage(page);
            QWidget* shown = Child<QWidget>(editor, NumberedName(QStringLiteral("grpPage"), page));
            EXPECT_EQ(shown->height(), 230) << page;
            EXPECT_TRUE(placed("shpSezione02").contains(QRect(shown->mapTo(panel, QPoint(0, 0)), shown->size())))
                << page;
        }
        int bottom = 0;
        for (QWidget* shape : Child<QWidget>(editor, QStringLiteral("panComandi"))->findChildren<QFrame*>())
            bottom = std::max(bottom, shape->mapTo(panel, QPoint(0, 0)).y() + shape->height());
        for (const char* name : {"shpSezione01", "shpSezione02", "shpSezione03", "shpInfo"}) {
            EXPECT_GE(placed(name).top(), bottom) << name;
            bottom = placed(name).bottom() + 1;
        }
        EXPECT_LE(bottom, panel->height());
    });
}

// The quote's description is 300 wide, and its rows, every column at its width, stand in the
// middle of the row area; the DDT's description, whose width is not given, takes the rest of the
// row across the area.
TEST(DocumentLook, TheDescriptionHasItsKindsWidth)
{
    const auto check = [](DocumentEditor& editor, bool quote) {
        auto* description = Child<QLineEdit>(editor, QStringLiteral("txtDesc01"));
        QWidget* page = Child<QWidget>(editor, QStringLiteral("grpPage01"));
        QWidget* area = page->parentWidget();
        if (quote) {
            EXPECT_EQ(description->width(), 300);
            EXPECT_NEAR(page->geometry().center().x(), area->rect().center().x(), 1);
            EXPECT_LT(page->width(), area->width());
        } else {
            EXPECT_GT(description->width(), 300);
            EXPECT_EQ(page->width(), area->width());
        }
    };
    {
        QuoteDesk d;
        d.open();
        check(*d.editor, true);
    }
    DdtDesk d;
    d.open();
    check(*d.editor, false);
}

// The totals line of each kind, left to right, with the VAT rate's "%" right after it; Tab goes
// from the rate to the notes whatever stands beside it.
TEST(DocumentLook, TheTotalsLineStandsInItsKindsOrder)
{
    const auto check = [](DocumentEditor& editor, std::vector<const char*> order) {
        int left = -1;
        for (const char* name : order) {
            auto* piece = Child<QWidget>(editor, QString::fromLatin1(name));
            EXPECT_GT(piece->mapTo(&editor, QPoint(0, 0)).x(), left) << name;
            left = piece->mapTo(&editor, QPoint(0, 0)).x() + piece->width() - 1;
        }
        QWidget* rate = Child<QWidget>(editor, QStringLiteral("txtPercIva"));
        QLabel* percent = nullptr;
        for (QLabel* label : rate->parentWidget()->findChildren<QLabel*>())
            if (label->text() == u"%") percent = label;
        ASSERT_NE(percent, nullptr);
        EXPECT_GT(percent->x(), rate->geometry().right());
        EXPECT_LT(percent->x(), Child<QWidget>(editor, QStringLiteral("txtTotImposta"))->x());
        EXPECT_EQ(TabWalk(rate, 2), QStringList({QStringLiteral("txtPercIva"), QStringLiteral("cmdCalcola"),
                                                 QStringLiteral("txtNote")}));
    };
    {
        SCOPED_TRACE("quote");
        QuoteDesk d;
        d.open();
        check(*d.editor, {"txtPercIva", "txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "cmdCalcola",
                          "txtTotFattura"});
    }
    SCOPED_TRACE("DDT");
    DdtDesk d;
    d.open();
    check(*d.editor, {"txtTotImponibile", "txtPercIva", "txtTotImposta", "txtTotIva", "txtTotEsente", "cmdCalcola",
                      "txtTotFattura"});
}

TEST(DocumentLook, EachRowPageHasItsTitleStripBetweenItsArrows)
{
    ForBothEditors([](DocumentEditor& editor) {
        const QString letters = QStringLiteral("ABCDEF");
        for (int page = 1; page <= DocumentPageCount; ++page) {
            editor.showRowPage(page);
            const QString letter = letters.mid(page - 1, 1);
            auto* strip = Child<QLabel>(editor, QStringLiteral("titProdotti_") + letter);
            EXPECT_EQ(strip->text(), QStringLiteral("PRODOTTI E SERVIZI FORNITI"));
            ASSERT_TRUE(strip->isVisible()) << letter.toStdString();
            auto* back = Child<QWidget>(editor, QStringLiteral("imgIndietro_") + letter);
            auto* forward = Child<QWidget>(editor, QStringLiteral("imgAvanti_") + letter);
            // One bar above the column titles: back arrow, strip, forward arrow.
            EXPECT_LT(back->geometry().right(), strip->geometry().left());
            EXPECT_GT(forward->geometry().left(), strip->geometry().right());
            // An arrow that turns the page is a green picture button under a hand; the one with no
            // page to turn to, a grey picture with nothing green under the ordinary pointer.
            for (const auto& [end, working] :
                 {std::pair{back, page > 1}, {forward, page < DocumentPageCount}}) {
                SCOPED_TRACE(end->objectName().toStdString());
                EXPECT_EQ(qobject_cast<QAbstractButton*>(end) != nullptr, working);
                EXPECT_EQ(end->cursor().shape(), working ? Qt::PointingHandCursor : Qt::ArrowCursor);
                EXPECT_EQ(end->height(), strip->height());
                const QImage drawn = end->grab().toImage();
                bool green = false;
                bool grey = false;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) {
                        const QRgb pixel = drawn.pixel(x, y);
                        green |= qGreen(pixel) > std::max(qRed(pixel), qBlue(pixel)) + 60;
                        grey |= NearColour(pixel, qRgb(qGreen(pixel), qGreen(pixel), qGreen(pixel)), 10) &&
                                qGreen(pixel) > 90 && qGreen(pixel) < 190;
                    }
                EXPECT_EQ(green, working);
                if (!working) {
                    EXPECT_TRUE(grey);
                }
            }
            auto* quantity = Child<QWidget>(editor, NumberedName(QStringLiteral("txtQuant"), page * 5 - 4));
            EXPECT_LT(strip->geometry().bottom(), quantity->geometry().top());
            // A blue band with white capitals: blue at its corner, white somewhere in its middle line.
            const QImage shown = strip->grab().toImage();
            EXPECT_TRUE(NearColour(shown.pixel(2, 2), 0xFF1F4E9E)) << letter.toStdString();
            bool white = false;
            for (int x = 0; x < shown.width() && !white; ++x)
                for (int y = shown.height() / 3; y < shown.height() * 2 / 3 && !white; ++y)
                    white = NearColour(shown.pixel(x, y), 0xFFFFFFFF, 30);
            EXPECT_TRUE(white) << letter.toStdString();
        }
    });
}

TEST(DocumentLook, TheButtonsBesideTheFieldsArePicturesWithTheirHintsAndAHand)
{
    ForBothEditors([](DocumentEditor& editor) {
        for (const char* name : {"btnLogo", "btnCancDitta", "btnIvaDitta", "btnCodFiscDitta", "btnIvaCliente",
                                 "btnCodFiscCliente", "impCliente", "impOggi"}) {
            auto* button = Child<QToolButton>(editor, QString::fromLatin1(name));
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_FALSE(button->icon().isNull()) << name;
            EXPECT_FALSE(button->toolTip().isEmpty()) << name;
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << name;
            // A picture of 22 by 22 that is the button; the logo's button is 46 wide.
            EXPECT_EQ(button->size(), QSize(name == std::string_view("btnLogo") ? 46 : 22, 22)) << name;
            EXPECT_EQ(button->iconSize(), QSize(22, 22)) << name;
        }
    });
}

// Each row's article picker is a picture of 22 by 22 under a hand: the DDT's a green arrow
// pointing left, the quote's a box.
TEST(DocumentLook, EachRowsPickerIsItsKindsPicture)
{
    const auto check = [](DocumentEditor& editor, Glyph picture) {
        for (int row : {1, 30}) {
            editor.showRowPage(row == 1 ? 1 : DocumentPageCount);
            auto* picker = Child<QToolButton>(editor, NumberedName(QStringLiteral("impMag"), row));
            EXPECT_EQ(picker->size(), QSize(22, 22)) << row;
            EXPECT_EQ(picker->iconSize(), QSize(22, 22)) << row;
            EXPECT_EQ(picker->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(picker->icon().pixmap(22).toImage(), IconPicture(picture, 22).toImage()) << row;
        }
    };
    {
        SCOPED_TRACE("quote");
        QuoteDesk d;
        d.open();
        check(*d.editor, Glyph::Box);
    }
    SCOPED_TRACE("DDT");
    DdtDesk d;
    d.open();
    check(*d.editor, Glyph::PickArrow);
}

// The DDT's captions and edits are in Verdana at the size they had: the header's, the rows'
// column titles, the totals' and the notes'.
TEST(DocumentLook, TheDdtWritesItsCaptionsInVerdana)
{
    DdtDesk d;
    d.open();
    const QStringList captions{QStringLiteral("CAP:"), QStringLiteral("Descrizione:"),
                               QStringLiteral("Tot. imponibile:"), QStringLiteral("NOTE:")};
    for (const QString& caption : captions) {
        QLabel* shown = nullptr;
        for (QLabel* label : d.editor->findChildren<QLabel*>())
            if (label->text() == caption && label->isVisible()) shown = label;
        ASSERT_NE(shown, nullptr) << caption.toStdString();
        EXPECT_EQ(shown->font().family(), VerdanaFace()) << caption.toStdString();
        EXPECT_EQ(shown->font().pointSize(), QApplication::font().pointSize()) << caption.toStdString();
    }
    EXPECT_EQ(d.widget(QStringLiteral("txtCliente"))->font().family(), VerdanaFace());
}

// The DDT's command bar as its window is described, in the coordinates of the fixed panel: five
// white shapes 57 high, the picture buttons and the two wide ones at their places, a position of
// four digits whole between the arrows, and the card below the bar.
TEST(DocumentLook, TheDdtCommandBarStandsWhereItsWindowPutsIt)
{
    DdtDesk d;
    d.open();
    QWidget* panel = d.widget(QStringLiteral("panContainer"));
    const auto placed = [&](const QString& name) {
        QWidget* widget = d.widget(name);
        return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
    };
    const struct
    {
        const char* shape;
        int left;
        int width;
        std::vector<std::pair<const char*, int>> members; // name, left edge
    } groups[] = {
        {"shpNuovo", 16, 172, {{"cmdNuovo", 24}, {"cmdSalva", 64}, {"cmdTrova", 104}, {"cmdSospese", 144}}},
        {"shpStampa", 192, 249, {{"cmdAnteprima", 201}, {"cmdStampa", 242}, {"cmdPDF", 396}}},
        {"shpRecord",
         445,
         224,
         {{"cmdPrimo", 453},
          {"cmdIndietro", 493},
          {"lblPosizione", 528},
          {"cmdAvanti", 586},
          {"cmdUltimo", 626}}},
        {"shpNumerazione", 673, 207, {{"cmdNumerazione", 682}, {"cmdEsporta", 836}}},
        {"shpEsci", 884, 92, {{"cmdGuida", 892}, {"cmdEsci", 932}}},
    };
    const QStringList wide{QStringLiteral("cmdStampa"), QStringLiteral("cmdNumerazione")};
    for (const auto& group : groups) {
        EXPECT_EQ(placed(QString::fromLatin1(group.shape)), QRect(group.left, 16, group.width, 57))
            << group.shape;
        for (const auto& [member, left] : group.members) {
            const QString name = QString::fromLatin1(member);
            if (name == u"lblPosizione") {
                EXPECT_EQ(placed(name).left(), left);
                continue;
            }
            const QRect stated = wide.contains(name) ? QRect(left, 27, 148, 32) : QRect(left, 26, 37, 39);
            EXPECT_EQ(placed(name), stated) << member;
        }
    }
    EXPECT_GE(placed(QStringLiteral("shpContainer")).top(), 16 + 57);

    // The position in its bold face, four digits of it whole and clear of the arrows beside it.
    QLabel* position = d.editor->lblPosizione();
    ExpectFont(*position, VerdanaFont(12, true));
    position->setText(QStringLiteral("9999"));
    const int text = QFontMetrics(position->font()).horizontalAdvance(position->text());
    const QRect label = placed(QStringLiteral("lblPosizione"));
    const int textLeft = label.left() + (label.width() - text) / 2;
    EXPECT_GE(textLeft, placed(QStringLiteral("cmdIndietro")).right() + 1);
    EXPECT_LE(textLeft + text, placed(QStringLiteral("cmdAvanti")).left());
}

TEST(DocumentLook, TheQuoteStatusHintIsWhiteOnAColouredStrip)
{
    QuoteDesk d;
    d.open();
    QWidget* strip = d.editor->panInfo()->parentWidget();
    EXPECT_TRUE(ShowsColour(*strip, {3, 3}, static_cast<QRgb>(StripFill::DarkBlue)));
    EXPECT_EQ(d.editor->panInfo()->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Both transport dialogs: steel blue to white, the panel centred, the two light-blue bands,
// every field where it stands and in Verdana 12 bold, every caption whole.
TEST(DocumentLook, TheTransportDialogsDrawTheirTable)
{
    for (bool ddt : {true, false}) {
        SCOPED_TRACE(ddt ? "DDT" : "quote");
        std::unique_ptr<TfrmDatiVeicolo> dialog(ddt ? new TfrmDatiTrasporto : new TfrmDatiVeicolo);
        dialog->show();
        ExpectLook(*dialog, dialog->look());
        ExpectBackdrop(*dialog, Backdrops::SteelBlueToWhite);
        ExpectCaptionsReadable(*dialog);
        EXPECT_EQ(dialog->size(), QSize(766, 363));
        for (const char* band : {"bkgHeader", "bkgFooter"})
            EXPECT_TRUE(ShowsColour(
                *dialog,
                Child<QWidget>(*dialog, QString::fromLatin1(band))->mapTo(dialog.get(), QPoint(4, 4)),
                0xFFADD8E6))
                << band;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << label->objectName().toStdString();
        }
    }

    // The DDT's as its window is described, in the window's own coordinates.
    TfrmDatiTrasporto dialog;
    dialog.show();
    const struct
    {
        const char* name;
        QRect rect;
    } stated[] = {
        {"txtVettore", QRect(217, 111, 248, 22)},     {"txtDestinazione", QRect(483, 111, 248, 22)},
        {"txtOraPartenza", QRect(217, 219, 220, 22)}, {"impOraConsegna", QRect(710, 219, 22, 22)},
        {"txtPorto", QRect(33, 279, 169, 22)},        {"bkgHeader", QRect(33, 36, 700, 31)},
        {"bkgFooter", QRect(213, 268, 520, 58)},      {"btnApplica", QRect(583, 281, 138, 32)},
        {"btnAnnulla", QRect(435, 281, 138, 32)},     {"effAspetto", QRect(479, 159, 256, 30)},
    };
    for (const auto& place : stated) {
        auto* widget = Child<QWidget>(dialog, QString::fromLatin1(place.name));
        EXPECT_EQ(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()), place.rect) << place.name;
    }
    EXPECT_EQ(QFontInfo(Child<QWidget>(dialog, QStringLiteral("txtPorto"))->font()).pointSize(), 12);
}

} // namespace
