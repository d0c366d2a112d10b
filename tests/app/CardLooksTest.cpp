// Every window of the shared card frame read against its table: the fill, the fixed panel, the
// fonts, where the commands stand and that they are pictures, the status strip and the frame.
#include <documents/DDT.h>
#include <documents/Preventivi.h>
#include <einvoice/FattureXML.h>
#include <registries/Clienti.h>
#include <registries/Fornitori.h>
#include <schedule/Scadenzario.h>
#include <stock/MovementCard.h>
#include <warehouse/Magazzino.h>

#include <support/FakePlatform.h>
#include <support/LookChecks.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>
#include <ui/FieldWidth.h>
#include <ui/FittedLabel.h>
#include <ui/Forms.h>
#include <ui/WholeText.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct CardDesign
{
    const char* window;
    std::function<CardWindow*()> make;
    std::optional<Backdrop> backdrop;
    QSize panel; // empty: the card fills the window
    CommandPlace commands;
    int pictures; // the commands and arrows drawn as pictures
    std::optional<QRgb> strip;
    // The stated panel is narrower than the card shows its values whole: it keeps its height and
    // takes the card's width.
    bool widerForWholeValues = false;
};

constexpr QRgb DarkBlue = 0xFF00008B;

const CardDesign designs[] = {
    {"TfrmClienti", [] { return new TfrmClienti; }, std::nullopt, {}, CommandPlace::Column, 16, std::nullopt},
    {"TfrmFornitori",
     [] { return new TfrmFornitori; },
     std::nullopt,
     {},
     CommandPlace::Column,
     16,
     std::nullopt},
    {"TfrmMagazzino",
     [] { return new TfrmMagazzino; },
     std::nullopt,
     {},
     CommandPlace::Column,
     16,
     std::nullopt},
    {"TfrmCarichi",
     [] { return new TfrmCarichi; },
     Backdrops::BlueToWhite,
     {994, 692},
     CommandPlace::Bar,
     12,
     DarkBlue},
    {"TfrmScarichi",
     [] { return new TfrmScarichi; },
     Backdrops::BlueToWhite,
     {994, 692},
     CommandPlace::Bar,
     12,
     DarkBlue},
    {"TfrmScadenzario",
     [] { return new TfrmScadenzario; },
     Backdrops::BlueToWhite,
     {995, 692},
     CommandPlace::Bar,
     16,
     DarkBlue},
    {"TfrmPreventivi",
     [] { return new TfrmPreventivi; },
     Backdrops::BlueToWhite,
     {995, 692},
     CommandPlace::GroupedBar,
     15,
     std::nullopt,
     true},
    {"TfrmDDT",
     [] { return new TfrmDDT; },
     Backdrops::BlueToWhite,
     {995, 692},
     CommandPlace::GroupedBar,
     13,
     std::nullopt,
     true},
};

QPoint PlaceOf(QWidget& window, const QWidget* widget)
{
    return widget->mapTo(&window, QPoint(0, 0));
}

// The commands of the column or bar and the arrows.
QList<QToolButton*> Commands(CardWindow& window)
{
    QList<QToolButton*> commands;
    for (const char* holder : {"panControlli", "panComandi", "shpFrecce"})
        if (auto* found = window.findChild<QWidget*>(QLatin1String(holder)))
            commands << found->findChildren<QToolButton*>();
    return commands;
}

// Every field sized for a value and every figure label made for one that `window` shows: each
// shows that value, and a lone digit, at its own size in each face the windows use. Adds the
// names of the components it checked to `checked`.
void ExpectSizedValuesAtOwnSize(QWidget& window, QSet<QString>& checked)
{
    const auto laidOut = [] { QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };
    const auto inFace = [](QFont font, const char* family) {
        font.setFamily(QString::fromLatin1(family));
        return font;
    };
    const char* const faces[] = {"Tahoma", "Verdana", "DejaVu Sans", "Arial"};
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        const QString value = WholeValueOf(edit);
        if (value.isEmpty() || !edit->isVisibleTo(&window)) continue;
        checked << edit->objectName();
        const QFont own = OwnFont(edit);
        for (const char* family : faces) {
            const QFont face = inFace(own, family);
            edit->setFont(face);
            laidOut();
            for (const QString& shown : {value, QStringLiteral("7")}) {
                SCOPED_TRACE(edit->objectName().toStdString() + " in " + family + ": " + shown.toStdString());
                EXPECT_TRUE(ShowsWhole(edit, shown)) << edit->width() << " px";
                EXPECT_EQ(QFontInfo(edit->font()).pointSizeF(), QFontInfo(face).pointSizeF());
            }
        }
        edit->clear();
        edit->setFont(own);
    }
    for (QLabel* plain : window.findChildren<QLabel*>()) {
        auto* label = dynamic_cast<FittedLabel*>(plain);
        if (!label || label->widest().isEmpty() || !label->isVisibleTo(&window)) continue;
        checked << label->objectName();
        const QFont own = label->font();
        const QString text = label->text();
        for (const char* family : faces) {
            label->setFont(inFace(own, family));
            laidOut();
            for (const QString& shown : {label->widest(), QStringLiteral("7")}) {
                SCOPED_TRACE(label->objectName().toStdString() + " in " + family + ": " + shown.toStdString());
                label->setText(shown);
                EXPECT_EQ(label->drawnFont().pointSizeF(), label->font().pointSizeF());
                EXPECT_FALSE(label->isCut()) << label->width() << " px";
            }
        }
        label->setText(text);
        label->setFont(own);
    }
    laidOut();
}

} // namespace

TEST(CardLooks, EveryCardWindowDrawsItsTable)
{
    TestFolder folder;
    FakePlatform fake;
    for (const CardDesign& design : designs) {
        SCOPED_TRACE(design.window);
        std::unique_ptr<CardWindow> window(design.make());
        // A maximised work window with the title bar's usual buttons.
        EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Window);
        EXPECT_FALSE(window->windowFlags() & Qt::CustomizeWindowHint);

        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 740);
        window->show();
        WindowLook shown = window->look().window;
        if (design.widerForWholeValues) {
            const QSize panel = Child(*window, "panContainer")->size();
            EXPECT_GT(panel.width(), design.panel.width());
            EXPECT_EQ(panel.height(), design.panel.height());
            shown.panelSize = panel;
        }
        ExpectLook(*window, shown);
        // A start panel takes the card's size and place; the checks below read the card.
        if (auto* start = window->findChild<QWidget*>(QStringLiteral("panAvvio"))) {
            EXPECT_TRUE(start->isVisible());
            if (design.backdrop) ExpectCaptionsReadable(*window);
            EXPECT_EQ(start->geometry(), Child(*window, "panContainer")->geometry());
            // Its image buttons are pictures too.
            for (QToolButton* button : start->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
                EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
                EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
            }
            window->showStartPanel(false);
        }
        EXPECT_EQ(window->look().window.panelSize, design.panel);
        EXPECT_EQ(window->look().commands, design.commands);
        if (design.backdrop) {
            ExpectBackdrop(*window, *design.backdrop);
            // Every caption of the card is read on its ground, not on the saturated fill, and so
            // is the position a loaded card shows between the arrows.
            window->lblPosizione()->setText(QStringLiteral("12"));
            ExpectCaptionsReadable(*window);
        }

        // Every command and arrow is a picture with its hand cursor and its tooltip, but for the
        // wide buttons that read their words.
        const CardLook& look = window->look();
        int pictures = 0;
        for (QToolButton* button : Commands(*window)) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_FALSE(button->toolTip().isEmpty());
            if (look.wordButtons.contains(button->objectName())) {
                EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
                EXPECT_GE(button->width(), 2 * button->height());
                continue;
            }
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->icon().isNull());
            ++pictures;
        }
        EXPECT_EQ(pictures, design.pictures);

        QWidget* sections = Child(*window, design.panel.isValid() ? "shpContainer" : "panContainer");
        if (design.commands == CommandPlace::Column) {
            // The column at the right of the sections, the arrows below them.
            EXPECT_GT(PlaceOf(*window, Child(*window, "panControlli")).x(),
                      PlaceOf(*window, sections).x() + sections->width());
            EXPECT_GT(PlaceOf(*window, Child(*window, "cmdPrimo")).y(),
                      PlaceOf(*window, sections).y() + sections->height());
        } else {
            // The bar above the sections, its groups and their members left to right in the
            // table's order; a grouped bar's shapes are white.
            QWidget* bar = Child(*window, "panComandi");
            EXPECT_LT(PlaceOf(*window, bar).y() + bar->height(), PlaceOf(*window, sections).y() + 1);
            int left = -1;
            for (const CommandGroup& group : look.groups) {
                if (design.commands == CommandPlace::GroupedBar) {
                    QWidget* shape = Child(*window, group.shape);
                    EXPECT_TRUE(ShowsColour(*window, PlaceOf(*window, shape) + QPoint(2, shape->height() / 2),
                                            0xFFFFFFFF, 4))
                        << group.shape.toStdString();
                }
                for (const QString& name : group.members) {
                    const int x = PlaceOf(*window, Child(*window, name)).x();
                    EXPECT_GT(x, left) << name.toStdString();
                    left = x;
                }
            }
        }
        if (design.strip) {
            QWidget* strip = Child(*window, "shpInfo");
            EXPECT_TRUE(ShowsColour(*window,
                                    PlaceOf(*window, strip) + QPoint(strip->width() - 4, strip->height() / 2),
                                    *design.strip, 4));
        }
    }
}

// The registry and article cards: a picture at the left of each of their sections, and their
// decoration above the command column.
TEST(CardLooks, TheColumnCardsShowTheirSectionPicturesAndTheirDecoration)
{
    TestFolder folder;
    FakePlatform fake;
    const struct
    {
        const char* window;
        std::function<CardWindow*()> make;
        int sections;
    } cards[] = {
        {"TfrmClienti", [] { return new TfrmClienti; }, 5},
        {"TfrmFornitori", [] { return new TfrmFornitori; }, 5},
        {"TfrmMagazzino", [] { return new TfrmMagazzino; }, 4},
    };
    for (const auto& design : cards) {
        SCOPED_TRACE(design.window);
        std::unique_ptr<CardWindow> card(design.make());
        card->setWindowState(Qt::WindowNoState);
        card->resize(1366, 740);
        card->show();
        for (int i = 1; i <= design.sections; ++i) {
            const QString name = QStringLiteral("imgSezione%1").arg(i, 2, 10, QLatin1Char('0'));
            QWidget* picture = Child(*card, name);
            QWidget* section = Child(*card, QStringLiteral("shp") + name.mid(3));
            EXPECT_EQ(picture->parentWidget(), section);
            EXPECT_LT(picture->x(), section->width() / 8) << name.toStdString();
        }
        QWidget* decoration = Child(*card, "imgDecoro");
        if (!decoration) continue;
        EXPECT_TRUE(decoration->isVisible());
        // Drawn: its middle is not the column's plain ground.
        const QPoint middle =
            PlaceOf(*card, decoration) + QPoint(decoration->width() / 2, decoration->height() / 2);
        EXPECT_FALSE(ShowsColour(*card, middle, card->palette().window().color().rgba(), 4));
        // The column with its decoration still fits the card's height.
        QWidget* column = Child(*card, "panControlli");
        EXPECT_LE(column->minimumSizeHint().height(), column->height());
    }
}

// The stock cards' buttons beside their fields are images used as buttons: a picture alone, with
// the hand cursor and the caption as tooltip.
TEST(CardLooks, TheMovementCardsButtonsBesideTheirFieldsArePictures)
{
    TestFolder folder;
    FakePlatform fake;
    for (const bool unload : {false, true}) {
        std::unique_ptr<CardWindow> card(unload ? static_cast<CardWindow*>(new TfrmScarichi)
                                                : static_cast<CardWindow*>(new TfrmCarichi));
        SCOPED_TRACE(unload ? "TfrmScarichi" : "TfrmCarichi");
        card->setWindowState(Qt::WindowNoState);
        card->resize(1366, 740);
        card->show();
        QStringList buttons{"btnImpEsame", "btnCalcola"};
        if (unload) buttons << "impCliente";
        for (const QString& name : buttons) {
            SCOPED_TRACE(name.toStdString());
            auto* button = qobject_cast<QToolButton*>(Child(*card, name));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_FALSE(button->toolTip().isEmpty());
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
            // No taller than the edits of the card.
            EXPECT_LE(button->height(), Child(*card, "txtCodice")->height() + 4);
        }
    }
}

// The stock cards' article box: a column of labelled edits beside its picture, each caption at
// the left of its edit, the description twice as wide as the others, the picker's button right of
// the code and the calculation's right of the total.
TEST(CardLooks, TheMovementCardsArticleBoxIsAColumnOfLabelledEdits)
{
    TestFolder folder;
    FakePlatform fake;
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "TfrmScarichi" : "TfrmCarichi");
        std::unique_ptr<CardWindow> card(unload ? static_cast<CardWindow*>(new TfrmScarichi)
                                                : static_cast<CardWindow*>(new TfrmCarichi));
        card->setWindowState(Qt::WindowNoState);
        card->resize(1366, 740);
        card->show();
        const auto place = [&](const QString& name) {
            QWidget* widget = Child(*card, name);
            return QRect(PlaceOf(*card, widget), widget->size());
        };
        const QStringList column{"txtData",        "txtCodice",   "txtTipologia", "txtMarca",
                                 "txtDescrizione", "txtCostoUni", "txtQuant",     "txtCostoTot"};
        const QRect first = place(column.first());
        const QRect picture = place(QStringLiteral("imgSezione03"));
        int top = first.top() - 1;
        for (const QString& name : column) {
            SCOPED_TRACE(name.toStdString());
            const QRect edit = place(name);
            EXPECT_EQ(edit.left(), first.left());
            EXPECT_GT(edit.top(), top);
            top = edit.bottom();
            EXPECT_EQ(edit.width(), name == u"txtDescrizione" ? 2 * first.width() : first.width());
            // Its caption on its row, between the picture and the edit.
            const auto* field = Child(*card, name);
            QLabel* caption = nullptr;
            for (QLabel* label : field->parentWidget()->findChildren<QLabel*>())
                if (label->buddy() == nullptr && label->text().endsWith(u':') &&
                    QRect(PlaceOf(*card, label), label->size()).contains(label->mapTo(card.get(), QPoint()).x(),
                                                                        edit.center().y()))
                    caption = label;
            ASSERT_NE(caption, nullptr);
            const QRect at(PlaceOf(*card, caption), caption->size());
            EXPECT_GT(at.left(), picture.right());
            EXPECT_LT(at.right(), edit.left());
        }
        for (const auto& [button, field] : {std::pair{"btnImpEsame", "txtCodice"}, {"btnCalcola", "txtCostoTot"}}) {
            SCOPED_TRACE(button);
            const QRect pressed = place(QLatin1String(button));
            const QRect beside = place(QLatin1String(field));
            EXPECT_GT(pressed.left(), beside.right());
            EXPECT_LT(pressed.left(), beside.right() + 48);
            EXPECT_TRUE(pressed.contains(pressed.center().x(), beside.center().y()));
        }
    }
}

// The schedule's card: the date and the time in their titled groups, the colon between hours
// and minutes, the notice read as one sentence around its days, picture buttons beside the
// contact's name and tax code, and the stated heights with their highlights.
TEST(CardLooks, TheScheduleCardShowsItsGroupsNoticeAndPictureButtons)
{
    TestFolder folder;
    FakePlatform fake;
    TfrmScadenzario card;
    card.setWindowState(Qt::WindowNoState);
    card.resize(1366, 740);
    ShowActive(card);
    card.showStartPanel(false);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const auto label = [&card](const char* text) -> QLabel* {
        for (QLabel* found : card.findChildren<QLabel*>())
            if (found->text() == QString::fromUtf8(text) && found->isVisible()) return found;
        ADD_FAILURE() << "no label " << text;
        return nullptr;
    };
    const auto area = [&card](const QWidget* widget) { return QRect(PlaceOf(card, widget), widget->size()); };
    const auto sameLine = [&](const QWidget* a, const QWidget* b) {
        return std::abs(area(a).center().y() - area(b).center().y()) <= 3;
    };

    const struct
    {
        const char* title;
        std::vector<const char*> members;
    } groups[] = {{" Data scadenza: ", {"txtGiorno", "txtMese", "lblAnno"}},
                  {" Ora appuntamento: ", {"txtOreApp", "txtMinutiApp"}}};
    for (const auto& group : groups)
        for (const char* member : group.members) {
            auto* box = qobject_cast<QGroupBox*>(Child(card, member)->parentWidget());
            ASSERT_NE(box, nullptr) << member;
            EXPECT_EQ(box->title(), QString::fromUtf8(group.title)) << member;
        }
    QWidget* hours = Child(card, "txtOreApp");
    QWidget* minutes = Child(card, "txtMinutiApp");
    QLabel* colon = label(":");
    ASSERT_NE(colon, nullptr);
    EXPECT_GT(area(colon).left(), area(hours).right());
    EXPECT_LT(area(colon).right(), area(minutes).left());
    EXPECT_TRUE(sameLine(colon, hours));

    QWidget* notice = Child(card, "txtAvviso");
    QLabel* before = label("Avvisa n.");
    QLabel* after = label("giorni prima della scadenza.");
    ASSERT_TRUE(before && after);
    EXPECT_LT(area(before).right(), area(notice).left());
    EXPECT_GT(area(after).left(), area(notice).right());
    EXPECT_TRUE(sameLine(before, notice) && sameLine(after, notice));
    EXPECT_LT(notice->width(), 80); // three digits

    for (const auto& [name, field] : {std::pair{"impPag", "txtPagatore"}, std::pair{"btnCodFisc", "txtCodFisc"}}) {
        SCOPED_TRACE(name);
        auto* button = Child<QToolButton>(card, name);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_LE(button->width(), 32);
        QWidget* edit = Child(card, field);
        EXPECT_GT(area(button).left(), area(edit).right());
        EXPECT_TRUE(sameLine(button, edit));
    }

    // Edits 22 high, lists 23; each highlight frames its field by 4.
    for (const auto& [name, height] : {std::pair{"txtGiorno", 23}, std::pair{"txtMinutiApp", 23},
                                       std::pair{"txtAvviso", 22}, std::pair{"txtPagatore", 22},
                                       std::pair{"txtCosto", 22}, std::pair{"txtNote", 22}}) {
        SCOPED_TRACE(name);
        QWidget* field = Child(card, name);
        EXPECT_EQ(field->height(), height);
        field->setFocus();
        QWidget* highlight = Child(card, QStringLiteral("eff") + QString::fromLatin1(name).mid(3));
        EXPECT_EQ(highlight->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        ExpectFocusHighlight(card, *highlight);
    }
}

// Every field and figure label sized for a value, in every window that has them, shows that value
// at its own size in each face the windows use; so do the discounts and the long row amounts.
TEST(CardLooks, EveryValueShowsAtItsOwnSizeWhereItFits)
{
    TestFolder folder;
    FakePlatform fake;
    QSet<QString> checked;
    for (const CardDesign& design : designs) {
        SCOPED_TRACE(design.window);
        std::unique_ptr<CardWindow> window(design.make());
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 740);
        ShowActive(*window);
        window->showStartPanel(false); // the card, not the year it opens
        ExpectSizedValuesAtOwnSize(*window, checked);
        if (QString::fromLatin1(design.window) != QLatin1String("TfrmPreventivi")) continue;
        // A discount is as large as a rate; a row amount longer than its record keeps is whole.
        auto* discount = Child<QLineEdit>(*window, "txtPercSconto01");
        EXPECT_TRUE(ShowsWhole(discount, QStringLiteral("10,00")));
        EXPECT_EQ(discount->font(), OwnFont(discount));
        auto* amount = dynamic_cast<FittedLabel*>(Child<QLabel>(*window, "txtImporto01"));
        ASSERT_NE(amount, nullptr);
        amount->setText(QStringLiteral("9999989990000,01"));
        EXPECT_FALSE(amount->isCut());
        EXPECT_GE(amount->drawnFont().pointSizeF(), ReadablePointSize);
    }

    Forms::add(QStringLiteral("frmAvvio"), new QWidget);
    auto* invoice = new TfrmFattureXML;
    Forms::add(QStringLiteral("frmFattureXML"), invoice);
    invoice->resize(1366, 740);
    ShowActive(*invoice);
    for (int section = 1; section <= TfrmFattureXML::SectionCount; ++section) {
        SCOPED_TRACE(section);
        invoice->btnSezioneBluClick(section);
        ExpectSizedValuesAtOwnSize(*invoice, checked);
    }
    invoice->btnSezioneBluClick(3);
    auto* rate = Child<QComboBox>(*invoice, "txtPercIva01");
    rate->setEditText(QStringLiteral("10,00"));
    auto* discount = Child<QLineEdit>(*invoice, "txtPercSconto01");
    for (const char* shown : {"10,00", "1234,00"}) {
        EXPECT_TRUE(ShowsWhole(discount, QString::fromLatin1(shown))) << shown;
        EXPECT_EQ(discount->font().pointSizeF(), rate->lineEdit()->font().pointSizeF()) << shown;
    }
    // Too long for its box, a discount is smaller but readable.
    discount->setText(QStringLiteral("12345678,00"));
    EXPECT_LT(discount->font().pointSizeF(), rate->lineEdit()->font().pointSizeF());
    EXPECT_GE(discount->font().pointSizeF(), ReadablePointSize);
    Forms::clear();

    // The fields and labels the windows size for a value, each met.
    for (const char* name : {"txtAvviso", "txtCodFisc", "txtIban", "txtScadeCarta", "txtCarta", "txtData",
                             "txtQuant01", "txtPrezzo01", "txtPercSconto01", "txtImporto01", "txtTotFattura",
                             "txtTotImponibile", "txtPrezzoUni01", "txtImponibile01", "txtPrezzoTot01",
                             "repImponibile01", "repImposta01", "lblTotFattura", "txtTotDocumento"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;
}
