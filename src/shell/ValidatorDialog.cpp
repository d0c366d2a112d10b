#include "ValidatorDialog.h"

#include <common/TextHelpers.h>
#include <ui/Platform.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter in the edit only moves the focus here; it must not press a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

ValidatorDialog::ValidatorDialog(const Design& design, QWidget* parent)
    : SatelliteDialog(parent), m_verdict(design.verdict), m_edit(new QLineEdit(this)),
      m_check(MakeButton(QStringLiteral("btnControlla"), QStringLiteral("Controlla"), this))
{
    setWindowTitle(design.caption);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgControllo"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));

    auto* prompt = new QLabel(design.prompt, this);
    prompt->setObjectName(QStringLiteral("lblIstruzioni"));
    prompt->setWordWrap(true);

    m_edit->setObjectName(design.editName);
    m_edit->setMaxLength(design.maxLength);

    auto* close = MakeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(prompt, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_check);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);

    // Enter moves the focus to "Controlla" without checking.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { m_check->setFocus(); });
    if (design.typing == Tidy::TrimUpper)
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { editTyping(text); });
    if (design.keys == Keys::DigitsOnly) {
        // Hook: install the shared DigitKeyFilter on m_edit here (Enter target m_check).
    }
    connect(m_check, &QPushButton::clicked, this, [this] { btnControllaClick(); });
    connect(close, &QPushButton::clicked, this, [this] { btnChiudiClick(); });
}

void ValidatorDialog::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    FormShow();
}

void ValidatorDialog::FormShow()
{
    m_edit->setFocus();
}

void ValidatorDialog::editTyping(const QString& text)
{
    const QString tidy = TrimUpper(text);
    if (tidy == text) return;
    // Keep the caret after the character just typed.
    const qsizetype leading = text.size() - TrimText(text + u'x').size() + 1;
    const qsizetype caret = std::clamp<qsizetype>(m_edit->cursorPosition() - leading, 0, tidy.size());
    m_edit->setText(tidy);
    m_edit->setCursorPosition(int(caret));
}

void ValidatorDialog::btnControllaClick()
{
    const ValidatorVerdict verdict = m_verdict(m_edit->text());
    if (verdict.valid)
        ShowInfoBox(verdict.message);
    else
        ShowWarningBox(verdict.message);
    if (verdict.completed)
        accept();
    else
        m_edit->setFocus();
}
