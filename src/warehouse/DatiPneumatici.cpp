/*
 * Dialog for four extra texts of an article, which travel between its edits and hidden labels on
 * the card. setValues() fills the edits, and Apply copies them trimmed into the labels; the record
 * file is not written here, so the change lasts only once the card is saved. One table, Fields,
 * supplies edit names, captions and label names, and its order is relied on wherever the four are
 * handled by index.
 */
#include "DatiPneumatici.h"

#include "Magazzino.h"

#include <common/TextHelpers.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/KeyFilters.h>
#include <ui/FocusHighlight.h>
#include <ui/InputTable.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Must stay equal to the capacity ArticleLayout() gives Consumo, Aderenza, Rumore and Onde.
constexpr int ValueLength = 30; // the capacity of the four record fields

// Edit, caption, the card's hidden label.
struct ExtraField
{
    const char* edit;
    const char* caption;
    const char* cardLabel;
};
// The constructor binds its members, and btnApplicaClick() its values, to these rows by index, so
// reordering them here alone would put texts under the wrong field.
constexpr ExtraField Fields[] = {
    {"txtConsumo", "Altezza:", "memConsumo"},
    {"txtAderenza", "Larghezza:", "memAderenza"},
    {"txtRumore", "Lunghezza:", "memRumore"},
    {"txtOnde", "Scadenza:", "memOnde"},
};

} // namespace

// Pairs each record field with its caption by cutting the table's texts: "memConsumo" loses its
// first three letters and gives "Consumo", "Altezza:" loses its last character and gives
// "Altezza". A new row therefore needs a three-letter prefix and a closing colon.
std::vector<std::pair<QString, QString>> ArticleExtraCaptions()
{
    std::vector<std::pair<QString, QString>> captions;
    for (const ExtraField& field : Fields)
        captions.emplace_back(QString::fromLatin1(field.cardLabel).mid(3),
                              QString::fromUtf8(field.caption).chopped(1));
    return captions;
}

TfrmDatiPneumatici::TfrmDatiPneumatici(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Altre informazioni"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto* istruzioni =
        new QLabel(QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante "
                                  "Salva per salvare le modifiche."),
                   this);
    istruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    istruzioni->setWordWrap(true);
    layout->addWidget(istruzioni);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    std::array<QLineEdit*, 4> edits{};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(Fields[i].edit));
        edit->setFont(VerdanaFont(12, true));
        KeyFilter::of(edit).setTypingLimit(ValueLength);
        // Each pair of fields takes two grid rows, caption above edit: i = 3 gives row 2, column
        // 1, with its edit in row 3.
        const int row = (i / 2) * 2, column = i % 2; // top left, top right, bottom left, bottom right
        grid->addWidget(new QLabel(QString::fromUtf8(Fields[i].caption), this), row, column);
        grid->addWidget(edit, row + 1, column);
        edits[i] = edit;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    txtConsumo = edits[0];
    txtAderenza = edits[1];
    txtRumore = edits[2];
    txtOnde = edits[3];

    const auto foot = AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });
    btnApplica = foot[0];
    btnAnnulla = foot[1];

    // Highlights are added once the edits sit in their layout, so they follow its geometry.
    for (QLineEdit* edit : edits)
        AddFocusHighlight(edit);
    // Controls are referred to by object name, so these texts must match the names set from
    // Fields; the last edit leads to the Apply button.
    InstallInputTable(this, {{"txtConsumo", KeyFilterKind::None, "txtAderenza"},
                             {"txtAderenza", KeyFilterKind::None, "txtRumore"},
                             {"txtRumore", KeyFilterKind::None, "txtOnde"},
                             {"txtOnde", KeyFilterKind::None, "btnApplica"}});

    // Sized before centring, because the centred position depends on the final size.
    setClientSize({654, 317});
    CentreOnScreen(this);
}

// The base class handles the event first, then the focus goes to the first edit, whichever control
// had it when the dialog was last closed.
void TfrmDatiPneumatici::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    txtConsumo->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiPneumatici::setValues(const ArticleExtraValues& values)
{
    LoadEditText(txtConsumo, TrimText(values.consumo));
    LoadEditText(txtAderenza, TrimText(values.aderenza));
    LoadEditText(txtRumore, TrimText(values.rumore));
    LoadEditText(txtOnde, TrimText(values.onde));
}

// Trimmed, so a field holding only spaces comes back empty.
ArticleExtraValues TfrmDatiPneumatici::values() const
{
    return {TrimText(txtConsumo->text()), TrimText(txtAderenza->text()), TrimText(txtRumore->text()),
            TrimText(txtOnde->text())};
}

// Without a card nothing is copied, yet the dialog still closes as accepted.
void TfrmDatiPneumatici::btnApplicaClick()
{
    if (TfrmMagazzino* card = frmMagazzino()) {
        const ArticleExtraValues typed = values();
        // These point into the local copy, which must outlive the loop, and follow the row order
        // of Fields.
        const QString* texts[] = {&typed.consumo, &typed.aderenza, &typed.rumore, &typed.onde};
        for (int i = 0; i < 4; ++i)
            ShowText(RequireComponent(card, QString::fromLatin1(Fields[i].cardLabel)), *texts[i]);
    }
    accept();
}

// Leaves the card's labels as they were; the edits keep what was typed until setValues() is called
// again.
void TfrmDatiPneumatici::btnAnnullaClick()
{
    reject();
}
