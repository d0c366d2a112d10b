#include "ValidatorDialog.h"

#include <common/TextHelpers.h>
#include <ui/Platform.h>
#include <ui/ProposedValue.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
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
    // A preset longer than the limit stays whole, so the check judges the caller's whole text
    // (16 digits are no partita IVA, not its first 11).
    KeyFilter::of(m_edit).setTypingLimit(design.maxLength);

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

    // Enter in the edit moves the focus to "Controlla" without checking; the filter takes the
    // key, so it never reaches the dialog's default button. Enter on "Controlla" then checks.
    InstallKeyFilter(m_edit, design.keys, m_check).setTypingTidy(design.typing);
    m_check->setDefault(true);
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
        FocusRefused(m_edit);
}
