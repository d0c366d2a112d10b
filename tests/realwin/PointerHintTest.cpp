#include "Editors.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

struct HintedWindow
{
    const char* name;
    const char* background; // a panel the pointer crosses between two controls
    std::vector<std::pair<const char*, const char*>> hints;
};

} // namespace

// The real pointer over a control with a hint shows that hint, and keeps showing it while it
// moves on over the control; over the bare panel the line is empty. Check boxes pass the moves
// they do not use on to their panel, which must not empty the line under them.
TEST(PointerHints, TheRealPointerOverAControlShowsItsHint)
{
    const HintedWindow windows[] = {
        {"quotes",
         "grpPage01",
         {{"chkEs01", "Contrassegna come articolo esente da IVA."},
          {"chkSaldata", "Contrassegna come preventivo in sospeso."},
          {"cmdSospese", "Visualizza il riepilogo dei preventivi in sospeso."},
          {"impCliente", "Importa i dati del cliente e del veicolo dall'archivio anagrafico."},
          {"imgAvanti_A", "Visualizza i prossimi cinque articoli."}}},
        {"ddt",
         "panCliente",
         {{"chkSaldata", "Contrassegna come Documento di Trasporto consegnato."},
          {"chkEs05", "Contrassegna come articolo esente da IVA."}}},
        {"customers",
         "shpSezione03",
         {{"chkRicontatta", "Annota che il cliente è da ricontattare per questioni in sospeso."},
          {"btnPartitaIva", "Controlla il numero di partita IVA."}}},
        {"suppliers",
         "shpSezione03",
         {{"chkRicontatta", "Spunta questa casella per annotare che il fornitore è da ricontattare per "
                            "questioni in sospeso."}}},
        {"schedule",
         "shpSezione02",
         {{"chkDaConfermare",
           "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
          {"chkEffettuata", "Spunta questa casella per annotare che il pagamento è stata effettuato."},
          {"impPag", "Importa i dati dall'archivio dei clienti."}}},
        {"loads",
         "shpSezione01",
         {{"chkDaSaldare", "Spunta questa casella per annotare che il conto deve essere ancora saldato."},
          {"txtDataDoc",
           "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."}}},
        {"invoices",
         "shpDatiGenerali",
         {{"chkSaldata", "Spunta questa casella per indicare che la fattura è stata saldata."},
          {"impTipoDocumento", "Seleziona il tipo di documento dall'elenco."},
          {"btnSezioneBlu_02", "Visualizza la sezione relativa ai dati del cliente."},
          {"cmdTrova", "Trova una fattura in archivio."}}},
    };
    for (const HintedWindow& entry : windows) {
        RealDesk desk;
        QWidget* window = EditorNamed(entry.name).open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        QWidget* background = Child(*window, QString::fromLatin1(entry.background));
        const QPoint bare = background->mapToGlobal(SpotOn(*background));
        for (const auto& [name, hint] : entry.hints) {
            SCOPED_TRACE(std::string(entry.name) + " " + name);
            QWidget* control = Child(*window, QString::fromLatin1(name));
            ASSERT_TRUE(control->isVisible());
            const QPoint spot = control->mapToGlobal(SpotOn(*control));
            ASSERT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(spot));
            MovePointer(bare);
            EXPECT_EQ(line->text(), QString());
            MovePointer(spot);
            EXPECT_EQ(line->text(), QString::fromUtf8(hint));
            MovePointer(spot + QPoint(1, 1));
            EXPECT_EQ(line->text(), QString::fromUtf8(hint));
        }
        window->hide();
    }
}

namespace {

// Where the pointer lands beside the card's components: the window's margin at the left of the
// card panel, the empty area under the sections, or a named component (a section's picture).
constexpr const char* Margin = "the margin";
constexpr const char* UnderSections = "the area under the sections";
// The status strip beside the text of the status line, which is as long as the hint it shows.
constexpr const char* BesideTheLine = "the status strip beside the line's text";

struct BareSpots
{
    const char* name;
    std::vector<const char*> spots;
};

// The global spot of `window` that `spot` names, checked to be what it names: the margin and the
// area under the sections lie on no component, only on the window's unnamed content.
QPoint SpotOf(QWidget& window, const char* spot)
{
    if (spot == BesideTheLine) {
        // 20 pixels past the end of its text, on the line stretched over the strip or on the strip.
        auto* line = Child<QLabel>(window, QStringLiteral("panInfo"));
        QWidget* strip = Child(window, QStringLiteral("shpInfo"));
        const int textEnd = line->contentsRect().left() + line->fontMetrics().horizontalAdvance(line->text());
        const QPoint at = line->mapTo(&window, QPoint(textEnd + 20, line->height() / 2));
        const QWidget* under = window.childAt(at);
        EXPECT_TRUE(under == line || under == strip)
            << spot << " lies on " << under->objectName().toStdString();
        return window.mapToGlobal(at);
    }
    if (spot != Margin && spot != UnderSections) {
        QWidget* component = Child(window, QString::fromLatin1(spot));
        return component->mapToGlobal(SpotOn(*component));
    }
    // The sections lie on `shpContainer` where the whole card lies on a fixed panel
    // `panContainer`, otherwise on `panContainer` itself.
    QWidget* card = window.findChild<QWidget*>(QStringLiteral("shpContainer"));
    if (!card) card = Child(window, QStringLiteral("panContainer"));
    const QRect panel(card->mapTo(&window, QPoint()), card->size());
    const int statusTop = Child(window, QStringLiteral("shpInfo"))->mapTo(&window, QPoint()).y();
    const QPoint at = spot == Margin ? QPoint(panel.left() / 2, panel.center().y())
                                     : QPoint(panel.center().x(), (panel.bottom() + statusTop) / 2);
    EXPECT_GT(spot == Margin ? panel.left() : statusTop - panel.bottom(), 4) << spot << " has no room";
    for (const QWidget* under = window.childAt(at); under; under = under->parentWidget()) {
        if (under == &window || under->objectName() == u"panContainer") break;
        EXPECT_EQ(under->objectName(), QString()) << spot << " lies on a component";
    }
    return window.mapToGlobal(at);
}

} // namespace

// The pointer moved straight from a button onto a bare spot of the window empties the line,
// although the window's content widget and the pictures take no moves of their own.
TEST(PointerHints, TheRealPointerOffAButtonOntoABareSpotEmptiesTheLine)
{
    const BareSpots windows[] = {
        {"customers", {Margin, UnderSections, "imgSezione01", BesideTheLine}},
        {"quotes", {Margin, UnderSections}}, // no section of a quote has a picture
        {"loads", {Margin, UnderSections, "imgSezione03"}},
        {"schedule", {Margin, UnderSections, "imgSezione02"}},
        {"suppliers", {BesideTheLine}},
        {"invoices", {BesideTheLine}},
    };
    for (const BareSpots& entry : windows) {
        RealDesk desk;
        QWidget* window = EditorNamed(entry.name).open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        QWidget* button = Child(*window, QStringLiteral("cmdNuovo"));
        const QPoint onButton = button->mapToGlobal(SpotOn(*button));
        for (const char* spot : entry.spots) {
            SCOPED_TRACE(std::string(entry.name) + ", " + spot);
            MovePointer(onButton);
            ASSERT_FALSE(line->text().isEmpty());
            const QPoint bare = SpotOf(*window, spot);
            MovePointer(bare);
            EXPECT_EQ(line->text(), QString());
        }
        window->hide();
    }
}

namespace {

// The spots of `window` beside the text of its captions and labels as shown now: each visible
// label without a frame or a picture whose text stands at its left with room beside it, the
// spot halfway between the text's end and the label's right edge, where the label itself lies.
std::vector<std::pair<QString, QPoint>> BesideCaptions(QWidget& window)
{
    std::vector<std::pair<QString, QPoint>> spots;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->frameShape() != QFrame::NoFrame || label->wordWrap() ||
            !label->pixmap().isNull() || label->text().isEmpty() || label->objectName() == u"panInfo" ||
            (label->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft))
            continue;
        const int textEnd =
            label->contentsRect().left() + label->fontMetrics().horizontalAdvance(label->text());
        if (label->width() - textEnd < 12) continue;
        const QPoint at((textEnd + label->width()) / 2, label->height() / 2);
        if (window.childAt(label->mapTo(&window, at)) != label) continue;
        spots.emplace_back(label->text(), label->mapToGlobal(at));
    }
    return spots;
}

} // namespace

// The real pointer moved from a button onto the empty part of a caption's cell, beside its text,
// empties the line: a caption is only its text. Every caption of every editor, the invoice's
// header and each of its six sections included.
TEST(PointerHints, TheRealPointerBesideACaptionsTextEmptiesTheLine)
{
    for (const EditorCase& entry : CardEditors()) {
        RealDesk desk;
        QWidget* window = entry.open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        QWidget* button = Child(*window, QStringLiteral("cmdNuovo"));
        const QPoint onButton = button->mapToGlobal(SpotOn(*button));
        auto* invoice = dynamic_cast<TfrmFattureXML*>(window);
        int seen = 0;
        for (int section = 1; section <= (invoice ? TfrmFattureXML::SectionCount : 1); ++section) {
            if (invoice) invoice->ShowSection(section);
            MovePointer(onButton + QPoint(1, 1)); // once the window stands maximised and laid out
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (const auto& [caption, spot] : BesideCaptions(*window)) {
                SCOPED_TRACE(std::string(entry.name) + ", beside \"" + caption.toStdString() + "\"");
                MovePointer(onButton);
                ASSERT_FALSE(line->text().isEmpty());
                MovePointer(spot);
                EXPECT_EQ(line->text(), QString());
                ++seen;
            }
        }
        EXPECT_GT(seen, 5) << entry.name;
        window->hide();
    }
}

// The call-back box of the registry cards ends at its caption: the real pointer beside it shows no
// hint, and a click there neither gives the box the focus nor toggles it.
TEST(PointerHints, BesideTheCallBackBoxTheRealPointerAndClickReachTheSection)
{
    for (const char* name : {"customers", "suppliers"}) {
        SCOPED_TRACE(name);
        RealDesk desk;
        QWidget* window = EditorNamed(name).open();
        auto* line = Child<QLabel>(*window, QStringLiteral("panInfo"));
        auto* box = Child<QCheckBox>(*window, QStringLiteral("chkRicontatta"));
        MovePointer(box->mapToGlobal(SpotOn(*box)));
        ASSERT_FALSE(line->text().isEmpty());
        // Once the window stands maximised: the section just past the box's caption.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QPoint beside = box->mapToGlobal(QPoint(box->sizeHint().width() + 6, box->height() / 2));
        ASSERT_EQ(window->childAt(window->mapFromGlobal(beside)), box->parentWidget());
        MovePointer(beside);
        EXPECT_EQ(line->text(), QString());
        ThroughPointer(
            {QStringLiteral("click"), QStringLiteral("1")},
            [](const QEvent& event) { return event.type() == QEvent::MouseButtonRelease; },
            "no click reached the program");
        EXPECT_FALSE(box->hasFocus());
        EXPECT_FALSE(box->isChecked());
        window->hide();
    }
}
