/*
 * Builds and runs the modal dialog for a document's transport texts; the quote's setup is here,
 * and a derived dialog passes its own to the protected constructor. The constructor makes one edit
 * for each field of the document kind, and from then on an index means the same field in fields(),
 * the places and m_edits. showOver() sets the routing token and copies the editor's texts into the
 * edits; btnApplicaClick() checks that token, finds the editor and hands the texts back.
 */
#include "DatiVeicolo.h"

#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/KeyFilters.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/InputTable.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/TabChain.h>
#include <ui/WholeText.h>

#include <common/DateText.h>
#include <common/TextHelpers.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <stdexcept>

namespace {

// The frame both transport dialogs share: a fixed window filled steel blue to white, a centred
// panel with a light-blue band behind the instruction line and one behind the buttons, and the
// van at the left of the fields.
constexpr QSize ClientSize{766, 363};
constexpr QSize PanelSize{732, 326};
constexpr QRgb BandFill = 0xFFADD8E6;
constexpr QRgb CaptionInk = 0xFF00008B;
constexpr int CaptionHeight = 18;

// The constructor copies this list and adds the places of the fields to its copy. The buttons must
// stay inside the footer band: they run from 263 to 295 down the panel, the band from 250 to 308.
const std::vector<PlacedRect>& frameRects()
{
    static const std::vector<PlacedRect> rects{
        {QStringLiteral("bkgHeader"), QRect(16, 18, 700, 31)},
        {QStringLiteral("lblIstruzioni"), QRect(24, 25, 684, CaptionHeight)},
        {QStringLiteral("imgSezione"), QRect(16, 78, 170, 148)},
        {QStringLiteral("bkgFooter"), QRect(196, 250, 520, 58)},
        {QStringLiteral("btnAnnulla"), QRect(418, 263, 138, 32)},
        {QStringLiteral("btnApplica"), QRect(566, 263, 138, 32)},
    };
    return rects;
}

// The quote's six texts, two columns of three: on the left the destination, the goods'
// appearance and the reason, on the right the carrier, the carriage terms and the packages.
TransportDialogSetup quoteSetup()
{
    // The two empty members are the combo field and its items, so each text gets a plain line
    // edit. No place names a clock rectangle, so no clock button is made.
    return {DocumentKind::Quote,
            QStringLiteral(" Altre informazioni"),
            {},
            {},
            {
                {QStringLiteral("Veicolo"), 1, {200, 73}, QRect(200, 93, 248, 22)},
                {QStringLiteral("Marca"), 2, {466, 73}, QRect(466, 93, 248, 22)},
                {QStringLiteral("Colore"), 5, {200, 124}, QRect(200, 145, 248, 22)},
                {QStringLiteral("Immatricolazione"), 4, {466, 124}, QRect(466, 145, 248, 22)},
                {QStringLiteral("Alimentazione"), 3, {200, 180}, QRect(200, 201, 248, 22)},
                {QStringLiteral("Targa"), 6, {466, 180}, QRect(466, 201, 248, 22)},
            }};
}

} // namespace

TfrmDatiVeicolo::TfrmDatiVeicolo(QWidget* parent) : TfrmDatiVeicolo(quoteSetup(), parent) {}

// The setup is moved into m_setup before the body runs, so the body must read m_setup and not the
// parameter. fields() depends on it too, through the kind.
TfrmDatiVeicolo::TfrmDatiVeicolo(TransportDialogSetup setup, QWidget* parent)
    : SatelliteDialog(parent), m_setup(std::move(setup))
{
    auto* panel = NewFramedPanel(this, QStringLiteral("panContainer"));
    panel->setFrameShape(QFrame::NoFrame);
    auto* header = new QFrame(panel);
    header->setObjectName(QStringLiteral("bkgHeader"));
    auto* footer = new QFrame(panel);
    footer->setObjectName(QStringLiteral("bkgFooter"));
    NewNamedLabel(panel, QStringLiteral("lblIstruzioni"),
                  QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante "
                                 "Salva per salvare le modifiche."));
    auto* van = NewPicture(panel, QStringLiteral("imgSezione"), IconPicture(Glyph::Truck, 140));
    van->setAlignment(Qt::AlignCenter);

    // The look refers to widgets by object name. It is only collected here and in the loop below,
    // and applied once they all exist.
    m_look = WindowLook{.clientSize = ClientSize,
                        .backdrop = Backdrops::SteelBlueToWhite,
                        .panel = QStringLiteral("panContainer"),
                        .panelSize = PanelSize,
                        .fonts = {},
                        .rects = frameRects(),
                        .fills = {{QStringLiteral("bkgHeader"), BandFill}, {QStringLiteral("bkgFooter"), BandFill}}};
    QStringList captions{QStringLiteral("lblIstruzioni")};
    QStringList fieldNames;

    QStringList chain;
    const auto& fields = this->fields();
    if (m_setup.places.size() != fields.size()) throw std::logic_error("a transport field without its place");
    for (size_t i = 0; i < fields.size(); ++i) {
        const TransportField& field = fields[i];
        const TransportPlace& place = m_setup.places[i];
        // Texts travel to and from the editor by position alone, so a place out of order would
        // show one field's text under another's caption.
        if (place.field != field.field) throw std::logic_error("transport places out of record order");
        const QString captionName = NumberedName(QStringLiteral("lblCampo"), place.label);
        NewNamedLabel(panel, captionName, field.caption);
        captions << captionName;
        // The caption is as wide as its edit: for Veicolo it is 248 by 18 at (200, 73), so it ends
        // at 91, two pixels above the edit at 93.
        m_look.rects.push_back({captionName, QRect(place.caption, QSize(place.edit.width(), CaptionHeight))});
        QWidget* edit = nullptr;
        if (field.field == m_setup.comboField) {
            auto* combo = new QComboBox(panel);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(m_setup.comboItems);
            // Adding items to an empty combo makes the first one current; without this a blank
            // field would start as "Franco".
            combo->setEditText(QString());
            edit = combo;
        } else {
            edit = new QLineEdit(panel);
        }
        edit->setObjectName(QStringLiteral("txt") + field.field);
        m_edits.push_back(edit);
        fieldNames << edit->objectName();
        m_look.rects.push_back({edit->objectName(), place.edit});
        KeyFilter::of(edit).setTypingLimit(field.capacity);
        if (place.clock.isValid()) {
            // A picture: it takes no focus, so Tab goes from field to field and then to the buttons.
            QToolButton* clock = NewPictureButton(panel, QStringLiteral("imp") + field.field,
                                                  QIcon(IconPicture(Glyph::Calendar, place.clock.height())),
                                                  QStringLiteral("Inserisci ora e data correnti."),
                                                  place.clock.height());
            clock->setFocusPolicy(Qt::NoFocus);
            // The field's name is copied into the lambda, which runs long after this loop has
            // ended.
            connect(clock, &QToolButton::clicked, this, [this, name = field.field] { clockClick(name); });
            m_look.rects.push_back({clock->objectName(), place.clock});
            // The clock's reading is a little wider than its field in the field's font: it shows
            // whole, in a smaller font where it does not fit.
            if (auto* line = qobject_cast<QLineEdit*>(edit)) ShowTextWhole(line);
        }
        chain << edit->objectName();
    }
    m_look.fonts = {{captions, VerdanaFont(8)}, {fieldNames, VerdanaFont(12, true)}};

    auto* apply = NewButton(panel, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    auto* cancel = NewButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    apply->setDefault(true);
    for (QPushButton* button : {apply, cancel})
        button->setCursor(Qt::PointingHandCursor);
    connect(apply, &QPushButton::clicked, this, [this] { btnApplicaClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnAnnullaClick(); });

    ApplyWindowLook(this, m_look);
    for (const QString& name : captions) {
        auto* caption = findChild<QLabel*>(name);
        QPalette colours = caption->palette();
        colours.setColor(QPalette::WindowText, QColor::fromRgba(CaptionInk));
        caption->setPalette(colours);
    }
    // The highlights follow their edits, so they are added once the edits are placed.
    for (QWidget* edit : m_edits)
        AddFocusHighlight(edit);
    // The bands lie behind everything else of the panel.
    header->lower();
    footer->lower();
    // Enter goes round the fields in record order and never reaches the buttons; Tab goes on to
    // them.
    InstallInputTable(this, ChainRows(chain));
    SetTabChain(this, chain + QStringList{apply->objectName(), cancel->objectName()});
    // Without a combo field the name is empty, and edit() would throw for it.
    if (!m_setup.comboField.isEmpty()) KeyFilter::of(edit(m_setup.comboField)).setResetSelectionOnFocus(true);
    setWindowTitle(m_setup.caption);
}

// Finds the field's position in the kind's list and returns the edit at the same index, so it can
// serve a field only once the constructor has made its edit. An unknown name throws instead of
// returning null.
QWidget* TfrmDatiVeicolo::edit(const QString& field) const
{
    const auto& fields = this->fields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].field == field) return m_edits.at(i);
    throw std::logic_error("no transport field " + field.toStdString());
}

void TfrmDatiVeicolo::ShowFor(QWidget* editor)
{
    TfrmDatiVeicolo dialog(editor);
    dialog.showOver(editor);
}

// The token is set before the dialog is shown because btnApplicaClick() compares it with the
// kind's. An editor that is no DocumentOnScreen leaves the edits as the constructor made them.
void TfrmDatiVeicolo::showOver(QWidget* editor)
{
    setRoutingToken(KindSetup(m_setup.kind).editorToken);
    if (const auto* document = dynamic_cast<const DocumentOnScreen*>(editor)) {
        const QStringList texts = document->documentShown().transport;
        // value() gives an empty string past the end of the list, so a short list blanks the
        // remaining edits.
        for (size_t i = 0; i < m_edits.size(); ++i)
            ShowText(m_edits[i], TrimText(texts.value(static_cast<qsizetype>(i))));
    }
    showModal();
}

void TfrmDatiVeicolo::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; the steps below would then move the user's focus back to the first field.
    if (event->spontaneous()) return;
    if (!m_setup.comboField.isEmpty()) {
        auto* combo = static_cast<QComboBox*>(edit(m_setup.comboField));
        const QString text = combo->currentText();
        const ProgramWriteScope keepingText(ProgramWrite::Tidied);
        // Dropping the current entry also empties the combo's edit, so the text is read before and
        // put back after: "Franco" stays visible with no list entry chosen.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    edit(fields().front().field)->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiVeicolo::btnApplicaClick()
{
    const DocumentKindSetup& kind = KindSetup(m_setup.kind);
    // The target is null when the token differs, the editor's form is not found or it is no
    // DocumentOnScreen. Nothing is written then, but the dialog still closes as accepted.
    auto* target = routingToken() == kind.editorToken
                       ? dynamic_cast<DocumentOnScreen*>(Forms::find(kind.editorForm))
                       : nullptr;
    if (target) {
        QStringList texts;
        for (QWidget* edit : m_edits)
            texts << TrimText(EditText(edit));
        target->showTransport(texts);
    }
    accept();
}

void TfrmDatiVeicolo::clockClick(const QString& field)
{
    // The clock is read once so that time and date belong together: two readings around midnight
    // could join 23:59 to the next day's date. The text takes 24 characters, within the 50 that
    // either DDT time field holds.
    const QDateTime reading = platform().clock();
    QWidget* filled = edit(field);
    SetEditText(filled, QStringLiteral("Ore %1 del %2")
                            .arg(reading.time().toString(QStringLiteral("HH:mm")), DateToText(reading.date())));
}
