#include "FirstNumberDialog.h"
#include "WindowLook.h"

#include "CardEditor.h"
#include "DecimalField.h"
#include "DialogFrame.h"
#include "FocusHighlight.h"
#include "Platform.h"
#include "ProposedValue.h"
#include "UserEdits.h"

#include <common/IniFile.h>
#include <common/SettingsWriteBack.h>
#include <common/TextHelpers.h>

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

FirstNumberDialog::FirstNumberDialog(FirstNumberSetup setup, QWidget* parent)
    : SatelliteDialog(parent), m_setup(std::move(setup))
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    const Glyph glyph = m_setup.glyph;
    heading->addWidget(NewDrawnPicture(this, QStringLiteral("imgLogo"), {48, 48},
                                       [glyph](QSize size) { return IconPicture(glyph, size.height()); }),
                       0, Qt::AlignTop);
    const QStringList notes = m_setup.notes;
    QLabel* instructions =
        NewDrawnPicture(this, m_setup.notesPicture, NotesPictureSize(notes, 330),
                        [notes](QSize size) { return NotesPicture(notes, size); });
    // The words the picture carries, for those who read the window without seeing it.
    instructions->setAccessibleDescription(notes.join(u'\n'));
    heading->addWidget(instructions, 1);
    layout->addLayout(heading);

    auto* numberRow = new QHBoxLayout;
    layout->addLayout(numberRow);
    if (m_setup.pointingHand)
        numberRow->addWidget(NewDrawnPicture(this, QStringLiteral("icoMano"), {40, 40},
                                             [](QSize size) { return IconPicture(Glyph::PointingHand, size.height()); }));
    auto* group = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    group->setObjectName(QStringLiteral("grpNumerazione"));
    auto* groupLayout = new QHBoxLayout(group);
    m_start = new QLineEdit(QStringLiteral("1"), group);
    m_start->setObjectName(QStringLiteral("txtInizio"));
    m_start->setFont(VerdanaFont(12, true));
    m_start->setAlignment(Qt::AlignCenter);
    KeyFilter::of(m_start).setTypingLimit(5);
    groupLayout->addWidget(m_start);
    numberRow->addWidget(group, 1);
    AddFocusHighlight(m_start, QStringLiteral("effInizio"));

    const auto buttons = AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });
    m_apply = buttons.front();
    // Digits only; leaving tidies to a whole number ("007" is 7, nothing or text is 1).
    m_rule = &DecimalField::install(m_start, DecimalRule::whole(QStringLiteral("1"))).enterTarget(m_apply);
    m_edits = new UserEdits(this);
    m_edits->add({m_start});

    setWindowTitle(m_setup.caption);
    if (m_setup.clientSize.isValid()) setClientSize(m_setup.clientSize);
}

const FirstNumberRoute* FirstNumberDialog::route() const
{
    const QString token = routingToken();
    for (const FirstNumberRoute& route : m_setup.routes)
        if (route.token == token) return &route;
    return nullptr;
}

void FirstNumberDialog::showEvent(QShowEvent* event)
{
    SatelliteDialog::showEvent(event);
    // Reading the settings may warn: the dialog is on screen first, so the warning comes over it.
    if (!event->spontaneous()) platform().afterShown(*this, [this] { FormShow(); });
}

void FirstNumberDialog::FormShow()
{
    if (const FirstNumberRoute* target = route()) {
        try {
            m_start->setText(IniFile::read(target->filePath(), target->section, target->key));
        } catch (const IniError&) {
            m_start->clear();
            ShowErrorBox(UnreadableSettingsText(QFileInfo(target->filePath()).fileName(),
                                                QStringLiteral("Il numero iniziale proposto è 1.")));
        }
    }
    if (TrimText(m_start->text()).isEmpty()) m_start->setText(QStringLiteral("1"));
    // The number shown is typed over: "007" typed at once is 7, not 1007.
    ProposeShownValue(m_start);
    m_edits->settingsShown();
    m_start->setFocus(Qt::OtherFocusReason);
}

void FirstNumberDialog::btnApplicaClick()
{
    // The number written has always been tidied, however the button was reached.
    m_rule->leave();
    if (const FirstNumberRoute* target = route()) {
        try {
            // The number shown and not changed is no number of the user's: the "1" shown for a
            // file that could not be read would otherwise replace the stored one.
            WriteSettingsBack(target->filePath(), target->section, {target->key}, {m_start->text()},
                              m_edits->edited());
        } catch (const IniError& failure) {
            ShowErrorBox(
                WriteFailureText(m_setup.failureText, failure.kind(), InstallFolderText, SettingsFileText));
            return;
        }
    }
    accept();
}

std::optional<ProposedNumber> ProposeNumber(CardEditor& editor, const QString& year)
{
    const UniqueNumber& unique = *editor.config().uniqueNumber;
    const QString path = unique.start.filePath();
    QString first;
    try {
        first = IniFile::read(path, unique.start.section, unique.start.key);
    } catch (const IniError&) {
        ShowErrorBox(UnreadableSettingsText(QFileInfo(path).fileName(),
                                            QStringLiteral("Il nuovo documento non è stato predisposto.")));
        return std::nullopt;
    }
    if (TrimText(first).isEmpty()) first = QStringLiteral("1");
    const auto stored = editor.storedNumbers(CardAction::New, year);
    if (!stored) return std::nullopt;
    const NumberingRule rule = [&](int count) { return unique.next(first, count); };
    const auto given = rule(stored->count);
    if (!given) {
        ShowErrorBox(FirstNumberFailureText(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    // A first number below numbers already used would give a taken one: the numbering goes on to
    // the first that is free.
    const QString number = CheckNewNumber(*given, true, stored->taken, stored->count, rule).number;
    // Proposed here, it would only be refused by Save after the user had filled the document.
    const RecordLayout& layout = *editor.config().layout;
    const int capacity = layout.field(layout.indexOf(unique.field)).capacity;
    if (number.length() > capacity) {
        ShowErrorBox(FirstNumberTooLongText(QFileInfo(path).fileName(), capacity));
        return std::nullopt;
    }
    return ProposedNumber{first, number};
}
