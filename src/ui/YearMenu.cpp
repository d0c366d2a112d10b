/*
 * Builds a menu with one titled box per configured yearly archive, each holding a year edit and a
 * button, and opens the archive of the year typed. Boxes, edits and buttons are kept in parallel
 * vectors, so one index finds all three. A click checks the year, then gives the target window its
 * file, and only after that leaves the menu for it.
 */
#include "YearMenu.h"

#include "CardWindow.h"
#include "ComponentIndex.h"
#include "Forms.h"
#include "YearField.h"

#include <common/TextHelpers.h>
#include <common/YearFile.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::vector<MenuDestination> destinationsOf(const std::vector<YearBox>& boxes)
{
    std::vector<MenuDestination> destinations;
    for (const YearBox& box : boxes)
        destinations.push_back({box.token, box.formName});
    return destinations;
}

} // namespace

void HandOverYearFile(QWidget* target, CardEditor* editor, const QString& year, const QString& extension,
                      const QString& captionStem)
{
    const QString path = YearFilePath(year, extension);
    // A target without this label is passed over, and still gets its caption and its archive.
    if (auto* file = FindComponent<QLabel>(target, QStringLiteral("lblFile"))) file->setText(path);
    target->setWindowTitle(captionStem + TrimText(year));
    if (editor) editor->switchArchive(path);
}

// The boxes are copied because openYear reads them at a later click, when the caller's
// configuration may be gone.
YearMenu::YearMenu(const YearMenuConfig& config, QWidget* parent)
    : AreaMenu(config.caption, destinationsOf(config.boxes), config.look, parent), m_boxes(config.boxes)
{
    addInformation(config.informationName, config.information);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    for (size_t index = 0; index < m_boxes.size(); ++index) {
        const YearBox& box = m_boxes[index];
        // txtAnnoPreventivi has its title intAnnoPreventivi and its caption titAnnoPreventivi.
        auto* group = new QGroupBox(box.title, panContainer());
        // mid(3) drops the first three characters whatever they are, so an edit's name needs a
        // three-letter prefix.
        group->setObjectName(QStringLiteral("int") + box.edit.mid(3));
        auto* layout = new QHBoxLayout(group);
        auto* caption = new QLabel(QStringLiteral("Anno:"), group);
        caption->setObjectName(QStringLiteral("tit") + box.edit.mid(3));
        layout->addStretch();
        layout->addWidget(caption);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(box.edit);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(80);
        auto* button = new QPushButton(QStringLiteral("Apri"), group);
        button->setObjectName(box.button);
        button->setAutoDefault(false);
        button->setMinimumWidth(120);
        SetupYearEdit(edit, button);
        // The index is captured by value: the loop variable has ended by the time of a click. It
        // matches this box's edit because each pass adds one to m_edits.
        connect(button, &QPushButton::clicked, this, [this, index] { openYear(static_cast<int>(index)); });
        layout->addWidget(edit);
        layout->addWidget(button);
        layout->addStretch();
        row->addWidget(group);
        m_edits.push_back(edit);
        m_buttons.push_back(button);
    }
    body()->addLayout(row);
    if (config.openLogo)
        addLink(QStringLiteral("lnkWeb"), QStringLiteral("imgEmail"), Glyph::Web,
                QStringLiteral("Imposta logo Ditta"), [this, open = config.openLogo] { open(this); });
    setHelp(config.helpTitle, config.helpParagraphs, config.helpViewer);
}

void YearMenu::menuShown()
{
    // Read at each showing, so a menu shown again after New Year proposes the new year.
    const QString year = CurrentYearText();
    for (QLineEdit* edit : m_edits)
        ProposeValue(edit, year);
    if (!m_edits.empty()) m_edits.front()->setFocus(Qt::OtherFocusReason);
}

bool YearMenu::openYear(int box)
{
    QLineEdit* edit = yearEdit(box);
    // A refused year returns before the target is touched, which keeps the file and caption it
    // had.
    if (!CheckYearEdit(edit)) return false;
    const YearBox& config = m_boxes.at(static_cast<size_t>(box));
    if (QWidget* target = Forms::find(config.formName)) {
        // A target that is not a CardWindow yields a null editor, and the hand-over then sets only
        // its label and caption.
        auto* card = dynamic_cast<CardWindow*>(target);
        HandOverYearFile(target, card ? &card->editor() : nullptr, edit->text(), config.extension,
                         config.captionStem);
    }
    leaveFor(config.token);
    return true;
}
