#include "AreaMenu.h"

#include "ClickableLabel.h"
#include "DialogFrame.h"
#include "Forms.h"
#include "WindowLook.h"

#include <common/TextHelpers.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString MainMenuToken = QStringLiteral("avvio");
const QString MainMenuForm = QStringLiteral("frmAvvio");

} // namespace

AreaMenu::AreaMenu(const QString& caption, std::vector<MenuDestination> destinations, QWidget* parent)
    : QWidget(parent, Qt::Window), m_destinations(std::move(destinations))
{
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);

    m_panel = NewFramedPanel(this, QStringLiteral("panContainer"));
    m_memory = new QLabel(MainMenuToken, m_panel);
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->hide();

    auto* title = new QLabel(m_panel);
    title->setObjectName(QStringLiteral("imgTitolo"));
    title->setPixmap(CaptionPicture(TrimText(caption), 640, 48));
    title->setAlignment(Qt::AlignCenter);

    m_help = NewIconButton(m_panel, QStringLiteral("imgGuida"), Glyph::Help, 48, [this] { imgGuidaClick(); });
    m_exit = NewIconButton(m_panel, QStringLiteral("imgEsci"), Glyph::Exit, 48, [this] { imgEsciClick(); });

    m_information = new QVBoxLayout;
    m_body = new QVBoxLayout;
    m_body->setSpacing(16);
    m_links = new QVBoxLayout;
    auto* foot = new QHBoxLayout;
    foot->addWidget(m_help);
    foot->addStretch();
    foot->addWidget(m_exit);

    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(18);
    layout->addWidget(title);
    layout->addLayout(m_information);
    layout->addLayout(m_body);
    layout->addLayout(m_links);
    layout->addStretch();
    layout->addLayout(foot);
    m_panel->setMinimumWidth(720);

    auto* outer = new QGridLayout(this);
    outer->addWidget(m_panel, 0, 0, Qt::AlignCenter);
}

QString AreaMenu::destinationForm(const QString& token) const
{
    const QString trimmed = TrimText(token);
    if (trimmed == MainMenuToken) return MainMenuForm;
    for (const MenuDestination& destination : m_destinations)
        if (destination.token == trimmed) return destination.formName;
    return {};
}

void AreaMenu::leaveFor(const QString& token)
{
    m_memory->setText(token);
    close();
}

void AreaMenu::imgGuidaClick()
{
    if (m_helpViewer) m_helpViewer(this, m_helpTitle, m_helpParagraphs);
}

QLabel* AreaMenu::addInformation(const QString& name, const QString& text)
{
    QLabel* label = NewNamedLabel(m_panel, name, text, true);
    label->setAlignment(Qt::AlignCenter);
    m_information->addWidget(label);
    return label;
}

QLabel* AreaMenu::addLink(const QString& linkName, const QString& pictureName, Glyph glyph,
                          const QString& text, std::function<void()> open)
{
    const PictureLink link =
        NewPictureLink(m_panel, pictureName, IconPicture(glyph, 28), text, std::move(open));
    link.link->setObjectName(linkName);
    InstallFaceSubstitutes();
    QFont font(QStringLiteral("Tahoma"), 14);
    font.setUnderline(true);
    link.link->setFont(font);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(link.picture);
    row->addWidget(link.link);
    row->addStretch();
    m_links->addLayout(row);
    return link.link;
}

QPushButton* AreaMenu::addDestinationButton(const QString& name, const QString& caption, const QString& token)
{
    auto* button = new QPushButton(caption, m_panel);
    button->setObjectName(name);
    button->setMinimumHeight(48);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(12);
    button->setFont(font);
    connect(button, &QPushButton::clicked, this, [this, token] { leaveFor(token); });
    m_body->addWidget(button);
    return button;
}

void AreaMenu::setHelp(const QString& title, const QStringList& paragraphs, HelpViewer viewer)
{
    m_helpTitle = title;
    m_helpParagraphs = paragraphs;
    m_helpViewer = std::move(viewer);
}

void AreaMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    m_memory->setText(MainMenuToken);
    menuShown();
}

void AreaMenu::closeEvent(QCloseEvent* event)
{
    QString form = destinationForm(m_memory->text());
    QWidget* target = form.isEmpty() ? nullptr : Forms::find(form);
    if (!target) target = Forms::find(MainMenuForm);
    ShowInstead(target, this);
    event->accept();
}
