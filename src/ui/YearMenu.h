#pragma once

#include "AreaMenu.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CardEditor;
class QLineEdit;
class QPushButton;

// One year box of a year menu: the year edit with its "Apri" button, and the yearly archive that
// button opens in its window.
struct YearBox
{
    QString edit;        // "txtAnnoPreventivi"
    QString button;      // "btnApriPreventivi"
    QString title;       // the box's title, "Emissione preventivi:"
    QString token;       // destination token, "preventivi"
    QString formName;    // the window shown for it, "frmPreventivi"
    QString extension;   // of the yearly file, ".pre"
    QString captionStem; // the window's caption before the year
};

struct YearMenuConfig
{
    QString caption;
    QString information; // the line under the title (`lblInfo`)
    std::vector<YearBox> boxes;
    QString helpTitle;
    QStringList helpParagraphs;
    AreaMenu::HelpViewer helpViewer;
    // The link "Imposta logo Ditta"; none when empty.
    std::function<void(QWidget* caller)> openLogo;
    AreaMenuLook look = {};
    QString informationName = QStringLiteral("lblInfo");
};

// Gives a window the yearly file of `year`: its hidden `lblFile` gets the full path, its caption
// the stem and the trimmed year, and its card editor, when it has one, works on that file from
// now on with a blank card (so nothing of the previous year is ever written into this one).
void HandOverYearFile(QWidget* target, CardEditor* editor, const QString& year, const QString& extension,
                      const QString& captionStem);

// The area menu that asks for a year before an editor of yearly files opens: each showing puts
// the current year into every year box and the focus into the first; "Apri" checks the year
// (four digits), hands the year file over to the box's window and leaves the menu for it.
class YearMenu : public AreaMenu
{
public:
    explicit YearMenu(const YearMenuConfig& config, QWidget* parent = nullptr);

    QLineEdit* yearEdit(int box) const { return m_edits.at(static_cast<size_t>(box)); }
    QPushButton* openButton(int box) const { return m_buttons.at(static_cast<size_t>(box)); }

    // "Apri" of box `box` (0-based). false when the year was refused.
    bool openYear(int box);

protected:
    void menuShown() override;

private:
    std::vector<YearBox> m_boxes;
    std::vector<QLineEdit*> m_edits;
    std::vector<QPushButton*> m_buttons;
};
