#include "DatiVeicolo.h"

#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/KeyFilters.h>
#include <ui/FocusHighlight.h>
#include <ui/Forms.h>
#include <ui/InputTable.h>
#include <ui/Pictures.h>
#include <ui/Platform.h>

#include <common/DateText.h>
#include <common/TextHelpers.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

TfrmDatiVeicolo::TfrmDatiVeicolo(QWidget* parent)
    : TfrmDatiVeicolo({DocumentKind::Quote, QStringLiteral(" Altre informazioni"), {}, {}, {}}, parent)
{
}

TfrmDatiVeicolo::TfrmDatiVeicolo(TransportDialogSetup setup, QWidget* parent)
    : SatelliteDialog(parent), m_setup(std::move(setup))
{
    auto* layout = new QVBoxLayout(this);
    auto* instructions =
        new QLabel(QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante "
                                  "Salva per salvare le modifiche."),
                   this);
    instructions->setObjectName(QStringLiteral("lblIstruzioni"));
    layout->addWidget(instructions);
    auto* body = new QHBoxLayout;
    body->addWidget(NewPicture(this, QStringLiteral("imgSezione"), IconPicture(Glyph::Truck, 96)), 0,
                    Qt::AlignTop);
    auto* grid = new QGridLayout;
    body->addLayout(grid, 1);
    layout->addLayout(body);

    const QFont font(QStringLiteral("Verdana"), 12, QFont::Bold);
    QStringList chain;
    const auto& fields = this->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const TransportField& field = fields[i];
        const int row = static_cast<int>(i / 2) * 2;
        const int column = static_cast<int>(i % 2);
        auto* caption = new QLabel(field.caption, this);
        caption->setObjectName(NumberedName(QStringLiteral("lblCampo"), static_cast<int>(i) + 1));
        grid->addWidget(caption, row, column);
        QWidget* edit = nullptr;
        if (field.field == m_setup.comboField) {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(m_setup.comboItems);
            combo->setEditText(QString());
            edit = combo;
        } else {
            edit = new QLineEdit(this);
        }
        edit->setObjectName(QStringLiteral("txt") + field.field);
        m_edits.push_back(edit);
        edit->setFont(font);
        KeyFilter::of(edit).setTypingLimit(field.capacity);
        auto* line = new QHBoxLayout;
        line->addWidget(edit, 1);
        if (m_setup.clockFields.contains(field.field)) {
            QToolButton* clock = NewPictureButton(this, QStringLiteral("imp") + field.field,
                                                  QIcon(IconPicture(Glyph::Calendar, 22)),
                                                  QStringLiteral("Inserisci ora e data correnti."), 22);
            connect(clock, &QToolButton::clicked, this, [this, name = field.field] { clockClick(name); });
            line->addWidget(clock);
        }
        grid->addLayout(line, row + 1, column);
        AddFocusHighlight(edit);
        chain << edit->objectName();
    }
    // Enter goes round the fields in record order and never reaches the buttons.
    InstallInputTable(this, ChainRows(chain));
    if (!m_setup.comboField.isEmpty()) KeyFilter::of(edit(m_setup.comboField)).setResetSelectionOnFocus(true);

    AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });
    setWindowTitle(m_setup.caption);
    if (m_setup.kind == DocumentKind::Ddt) setClientSize({766, 363});
}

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

void TfrmDatiVeicolo::showOver(QWidget* editor)
{
    setRoutingToken(KindSetup(m_setup.kind).editorToken);
    if (const auto* document = dynamic_cast<const DocumentOnScreen*>(editor)) {
        const QStringList texts = document->documentShown().transport;
        for (size_t i = 0; i < m_edits.size(); ++i)
            ShowText(m_edits[i], TrimText(texts.value(static_cast<qsizetype>(i))));
    }
    showModal();
}

void TfrmDatiVeicolo::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (!m_setup.comboField.isEmpty()) {
        auto* combo = static_cast<QComboBox*>(edit(m_setup.comboField));
        const QString text = combo->currentText();
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    edit(fields().front().field)->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiVeicolo::btnApplicaClick()
{
    const DocumentKindSetup& kind = KindSetup(m_setup.kind);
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
    const QDateTime reading = platform().clock();
    SetEditText(edit(field), QStringLiteral("Ore %1 del %2")
                                 .arg(reading.time().toString(QStringLiteral("HH:mm")), DateToText(reading.date())));
}
