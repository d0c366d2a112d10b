/*
 * Computes a new stock from the stock shown and a quantity, and hands it to the article card.
 * prepare has to run before the dialog is shown: it sets the caption, which also records whether
 * to add or subtract, and fills the edits. Both "Calcola totale" and "Applica e chiudi" go through
 * btnTotaleClick, which tidies the two operands, shows the total, or warns and puts the focus on
 * the field to correct. Only a successful total is passed on, through the card's setGiacenza.
 */
#include "Giacenza.h"

#include "Magazzino.h"

#include <common/TextHelpers.h>
#include <ui/DecimalField.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>
#include <ui/WindowFrame.h>
#include <ui/WindowLook.h>
#include <ui/TabChain.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int GuardedLength = 15;

// Empties an edit whose text has grown past 15 characters before the next key that could add
// to it takes effect, so the dialog never works on more digits than a stock field holds.
class LengthGuard : public QObject
{
public:
    // The guard is a child of the edit it watches, so Qt frees the two together and nobody has to
    // keep the pointer that new returns.
    explicit LengthGuard(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit && event->type() == QEvent::KeyPress) {
            // The keys listed here leave the text alone whatever its length: Backspace and Delete
            // still shorten a long number, and the arrows, Tab and Enter still move.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                break;
            default:
                // The limit is exceeded only from 16 characters on. With 15 digits the next one is
                // still accepted; with 16 the next digit first empties the edit and then lands in
                // it, leaving that digit alone. Text made of blanks is not cleared.
                if (!TrimText(m_edit->text()).isEmpty() && m_edit->text().size() > GuardedLength)
                    m_edit->clear();
            }
        }
        // The key is never swallowed, so it goes on to the edit after the text has been cleared.
        return false;
    }

private:
    QLineEdit* m_edit;
};

QLineEdit* numberEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setFont(VerdanaFont(12, true));
    return edit;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    // Inside a dialog Qt makes push buttons auto-default, and Enter in an edit would then press
    // one. Here Enter has to move along the chain from stock to quantity to "Calcola totale".
    result->setAutoDefault(false);
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

// The field a fault is corrected in: the unreadable one, or the typed one a total too long comes
// from.
QString faultField(const FieldFault& fault)
{
    // For a total too long, fault.field would be the computed total, which is read-only here and
    // cannot be corrected, so the source is used instead.
    return fault.fault == NumberFault::TooLong ? fault.source : fault.field;
}

QString faultText(const FieldFault& fault)
{
    // The warning uses the caption the user sees, not the field name. Whatever is not the stock
    // counts as the quantity, the same split btnTotaleClick makes when it chooses the edit to
    // focus.
    const QString field =
        faultField(fault) == u"Giacenza" ? QStringLiteral("Giacenza attuale") : QStringLiteral("Quantità");
    if (fault.fault == NumberFault::TooLong)
        return QStringLiteral(
                   "Attenzione: il totale calcolato è troppo lungo per essere registrato come giacenza."
                   "\r\n\r\nCorreggere il campo \"%1\" e premere di nuovo il pulsante.")
            .arg(field);
    return QStringLiteral(
               "Attenzione: il campo \"%1\" non contiene un numero valido.\r\n\r\nCorreggere il valore e "
               "premere di nuovo il pulsante.")
        .arg(field);
}

} // namespace

TfrmGiacenza::TfrmGiacenza(QWidget* parent) : SatelliteDialog(parent)
{
    setWindowTitle(QStringLiteral(" Aggiornamento giacenza"));

    txtGiacenza = numberEdit(this, QStringLiteral("txtGiacenza"));
    txtAggiunta = numberEdit(this, QStringLiteral("txtAggiunta"));
    txtTotale = numberEdit(this, QStringLiteral("txtTotale"));
    txtTotale->setReadOnly(true);
    QPalette crimson = txtTotale->palette();
    crimson.setColor(QPalette::Text, QColor(0xDC, 0x14, 0x3C));
    txtTotale->setPalette(crimson);

    // The caption doubles as the stored operation, so until prepare is called the dialog adds.
    lblAggiunta = new QLabel(StockOperationCaption(StockOperation::Add), this);
    lblAggiunta->setObjectName(QStringLiteral("lblAggiunta"));
    btnTotale = button(this, QStringLiteral("btnTotale"), QStringLiteral("Calcola totale"));
    btnAggiorna = button(this, QStringLiteral("btnAggiorna"), QStringLiteral("Applica e chiudi"));
    btnChiudi = button(this, QStringLiteral("btnChiudi"), QStringLiteral("Annulla"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(new QLabel(QStringLiteral("Giacenza attuale:"), this));
    layout->addWidget(txtGiacenza);
    layout->addWidget(lblAggiunta);
    layout->addWidget(txtAggiunta);
    layout->addWidget(btnTotale);
    layout->addWidget(txtTotale);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAggiorna);
    buttons->addWidget(btnChiudi);
    layout->addLayout(buttons);
    setClientSize({364, 339});
    // Centring depends on the window's size, so it follows setClientSize.
    CentreOnScreen(this);

    // Tab follows the Enter chain and then the buttons, in the order they are shown.
    SetTabChain({txtGiacenza, txtAggiunta, btnTotale, txtTotale, btnAggiorna, btnChiudi});

    const DecimalRule whole = DecimalRule::whole(QStringLiteral("0"));
    DecimalField::install(txtGiacenza, whole).enterTarget(txtAggiunta).onEdited([this] { m_stockTyped = true; });
    // The rule is captured by value because the lambda outlives the constructor. A stock of
    // "12,50" that is merely passed through leaves as "12,50"; after typing, the text goes through
    // the whole-number rule.
    KeyFilter::of(txtGiacenza).setExitRule([this, whole](const QString& text) {
        return m_stockTyped ? whole.apply(text) : text;
    });
    DecimalField::install(txtAggiunta, whole).enterTarget(btnTotale);
    new LengthGuard(txtGiacenza);
    new LengthGuard(txtAggiunta);

    connect(btnTotale, &QPushButton::clicked, this, [this] { btnTotaleClick(); });
    connect(btnAggiorna, &QPushButton::clicked, this, [this] { btnAggiornaClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, [this] { btnChiudiClick(); });
}

void TfrmGiacenza::prepare(StockOperation operation, const QString& stock)
{
    // operation() reads this label back, so setting the text is what selects adding or
    // subtracting.
    lblAggiunta->setText(StockOperationCaption(operation));
    // The stock shown and the "0" proposed are typed over, however the field is reached: a
    // number typed at once never joins them ("5" over "12" is 5, not 125).
    ProposeValue(txtGiacenza, stock);
    // Cleared after the stock has been put in, so that nothing the filling sets off can leave the
    // stock marked as typed.
    m_stockTyped = false;
    ProposeValue(txtAggiunta, QStringLiteral("0"));
    txtTotale->setText(stock);
}

StockOperation TfrmGiacenza::operation() const
{
    // The operation is recognised by comparing captions. Any text other than the subtract caption
    // means adding, so rewording the label elsewhere would silently turn a subtraction into an
    // addition.
    return TrimText(lblAggiunta->text()) == StockOperationCaption(StockOperation::Subtract)
               ? StockOperation::Subtract
               : StockOperation::Add;
}

bool TfrmGiacenza::btnTotaleClick()
{
    const StockTotal total = CalculateStockTotal(txtGiacenza->text(), txtAggiunta->text(), operation());
    if (!total.ok()) {
        // The old total is removed before the warning appears, so a figure from earlier operands
        // never stands beside the refused ones.
        txtTotale->clear();
        ShowWarningBox(faultText(*total.fault));
        FocusRefused(faultField(*total.fault) == u"Giacenza" ? txtGiacenza : txtAggiunta);
        return false;
    }
    // The operands are written back as the calculation read them, so the three edits agree: with
    // 12 and 5 the total is 17 when adding and 7 when subtracting.
    txtGiacenza->setText(total.giacenza);
    txtAggiunta->setText(total.aggiunta);
    txtTotale->setText(total.totale);
    return true;
}

void TfrmGiacenza::btnAggiornaClick()
{
    // The total is always computed afresh; without one the dialog stays open with its warning.
    if (!btnTotaleClick()) return;
    // The card is found through frmMagazzino, not through the dialog's parent. If there is none,
    // the total goes nowhere and the dialog still closes.
    if (TfrmMagazzino* card = frmMagazzino()) card->setGiacenza(TrimText(txtTotale->text()));
    accept();
}

void TfrmGiacenza::btnChiudiClick()
{
    reject();
}
