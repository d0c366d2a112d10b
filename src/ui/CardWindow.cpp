#include "CardWindow.h"
#include "WindowLook.h"

#include "DialogFrame.h"
#include "FieldWidth.h"
#include "HintLine.h"
#include "Pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont editFont()
{
    return VerdanaFont(12, true);
}

} // namespace

CardWindow::CardWindow(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);

    m_card = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    auto* root = new QHBoxLayout(m_card);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_sections = new QVBoxLayout(m_container);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(m_container, 10);
    centred->addStretch(1);
    left->addLayout(centred);
    left->addStretch(1);

    auto* bottom = new QHBoxLayout;
    QFrame* infoFrame = NewFramedPanel(this, QStringLiteral("shpInfo"));
    auto* infoLayout = new QHBoxLayout(infoFrame);
    m_info = new QLabel(CardTexts::Ready, infoFrame);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setFont(TahomaFont(12));
    infoLayout->addWidget(m_info);
    bottom->addWidget(infoFrame, 1);

    QFrame* arrows = NewFramedPanel(this, QStringLiteral("shpFrecce"));
    auto* arrowLayout = new QHBoxLayout(arrows);
    const std::vector<CardCommand> before{
        {QStringLiteral("cmdPrimo"), QStringLiteral("«"), StandardHint(QStringLiteral("cmdPrimo")),
         [this] { cmdPrimoClick(); }},
        {QStringLiteral("cmdIndietro"), QStringLiteral("‹"), StandardHint(QStringLiteral("cmdIndietro")),
         [this] { cmdIndietroClick(); }},
    };
    const std::vector<CardCommand> after{
        {QStringLiteral("cmdAvanti"), QStringLiteral("›"), StandardHint(QStringLiteral("cmdAvanti")),
         [this] { cmdAvantiClick(); }},
        {QStringLiteral("cmdUltimo"), QStringLiteral("»"), StandardHint(QStringLiteral("cmdUltimo")),
         [this] { cmdUltimoClick(); }},
    };
    for (const CardCommand& command : before)
        arrowLayout->addWidget(makeButton(command, arrows));
    m_position = new QLabel(arrows);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setMinimumWidth(60);
    arrowLayout->addWidget(m_position);
    for (const CardCommand& command : after)
        arrowLayout->addWidget(makeButton(command, arrows));
    bottom->addWidget(arrows);
    left->addLayout(bottom);

    m_controls = new QFrame(this);
    m_controls->setObjectName(QStringLiteral("panControlli"));
    m_commands = new QVBoxLayout(m_controls);
    m_commands->addStretch(1);
    root->addWidget(m_controls);

    m_background << QStringLiteral("panContainer") << QStringLiteral("panControlli")
                 << QStringLiteral("shpInfo") << QStringLiteral("shpFrecce")
                 << QStringLiteral("lblPosizione");
}

CardWindow::~CardWindow() = default;

void CardWindow::setDarkStatusStrip()
{
    PaintStatusStrip(qobject_cast<QFrame*>(m_info->parentWidget()), StripFill::DarkBlue);
}

QToolButton* CardWindow::makeButton(const CardCommand& command, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(command.name);
    button->setText(command.caption);
    button->setToolTip(command.caption);
    if (command.picture) SetButtonPicture(button, *command.picture);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    if (command.handler)
        connect(button, &QToolButton::clicked, this,
                [this, handler = command.handler, commits = command.commitsField] {
                    if (commits && m_editor) m_editor->commitFocusedField();
                    handler();
                });
    if (!command.hint.isEmpty()) m_hints.push_back({command.name, command.hint});
    return button;
}

void CardWindow::addCommands(const std::vector<CardCommand>& commands)
{
    for (const CardCommand& command : commands) {
        QToolButton* button = makeButton(command, m_controls);
        button->setMinimumSize(150, 36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_commands->insertWidget(m_commands->count() - 1, button);
    }
}

QFrame* CardWindow::addSection()
{
    const QString name = NumberedName(QStringLiteral("shpSezione"), m_sections->count() + 1);
    QFrame* section = NewFramedPanel(m_container, name);
    auto* grid = new QGridLayout(section);
    grid->setHorizontalSpacing(12);
    // Captions sit close above their fields, so that the tallest cards fit a 768-pixel screen
    // under a title bar.
    grid->setVerticalSpacing(2);
    m_sections->addWidget(section);
    m_background << name;
    return section;
}

void CardWindow::addSectionPicture(QFrame* section, Glyph glyph)
{
    auto* picture = new QLabel(section);
    picture->setObjectName(QStringLiteral("img") + section->objectName().mid(3));
    picture->setPixmap(IconPicture(glyph, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    static_cast<QGridLayout*>(section->layout())->addWidget(picture, 0, 0, -1, 1);
    // A decoration: the pointer over it is over the section's background.
    m_background << picture->objectName();
}

void CardWindow::placeCaptioned(QFrame* section, QWidget* edit, const QString& caption, int row, int column,
                                int columnSpan)
{
    auto* grid = static_cast<QGridLayout*>(section->layout());
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, section), row * 2, column, 1, columnSpan);
    grid->addWidget(edit, row * 2 + 1, column, 1, columnSpan);
}

QLineEdit* CardWindow::addLineEdit(QFrame* section, const QString& name, const QString& caption, int row,
                                   int column, int columnSpan)
{
    auto* edit = new QLineEdit(section);
    edit->setObjectName(name);
    edit->setFont(editFont());
    placeCaptioned(section, edit, caption, row, column, columnSpan);
    return edit;
}

QComboBox* CardWindow::addComboEdit(QFrame* section, const QString& name, const QString& caption,
                                    const QStringList& items, int row, int column, int columnSpan)
{
    auto* combo = new QComboBox(section);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // The list helps typing but never finishes a code: "M" typed and left stays "M", it does
    // not become the first code of the list that starts with it.
    combo->setCompleter(nullptr);
    combo->setFont(editFont());
    combo->setEditText(QString());
    placeCaptioned(section, combo, caption, row, column, columnSpan);
    return combo;
}

QPlainTextEdit* CardWindow::addTextArea(QFrame* section, const QString& name, const QString& caption, int row,
                                        int column, int columnSpan)
{
    auto* edit = new QPlainTextEdit(section);
    edit->setObjectName(name);
    edit->setFont(editFont());
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(90);
    placeCaptioned(section, edit, caption, row, column, columnSpan);
    return edit;
}

QCheckBox* CardWindow::addCheckBox(QFrame* section, const QString& name, const QString& text,
                                   const QString& hint, int row, int column, int columnSpan)
{
    auto* box = new QCheckBox(text, section);
    box->setObjectName(name);
    if (!hint.isEmpty()) m_hints.push_back({name, hint});
    placeCaptioned(section, box, QString(), row, column, columnSpan);
    // The box ends at its caption: the rest of its cells is the section's, where the pointer shows
    // no hint and a click neither toggles the box nor gives it the focus.
    section->layout()->setAlignment(box, Qt::AlignLeft);
    return box;
}

QToolButton* CardWindow::addButton(QFrame* section, const CardCommand& command, int row, int column,
                                   int columnSpan)
{
    QToolButton* button = makeButton(command, section);
    placeCaptioned(section, button, QString(), row, column, columnSpan);
    return button;
}

void CardWindow::addHiddenLabels(const QStringList& names)
{
    for (const QString& name : names) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->hide();
    }
}

InputTable CardWindow::addFields(const std::vector<QFrame*>& sections, const CardFieldTable& table)
{
    InputTable rows;
    for (size_t i = 0; i < table.size(); ++i) {
        const CardEdit& edit = table[i];
        QFrame* section = sections.at(static_cast<size_t>(edit.section));
        if (edit.kind == CardEdit::Kind::Combo)
            addComboEdit(section, edit.component(), edit.caption, edit.items, edit.row, edit.column,
                         edit.span);
        else if (QLineEdit* line =
                     addLineEdit(section, edit.component(), edit.caption, edit.row, edit.column, edit.span);
                 !edit.wholeForm.isEmpty())
            FitWidestValue(line, edit.wholeForm);
        rows.push_back({edit.component(), edit.filter, table[(i + 1) % table.size()].component(),
                        edit.whileTyping, edit.onLeaving});
    }
    return rows;
}

QFrame* CardWindow::addStartPanel(const QString& name)
{
    m_start = NewFramedPanel(this, name);
    layout()->addWidget(m_start);
    m_start->hide();
    return m_start;
}

void CardWindow::showStartPanel(bool shown)
{
    if (!m_start) return;
    // The panel leaving is hidden first: were both shown for a moment, the window would be made
    // as tall as the two together and lose its maximised state.
    QWidget* leaving = shown ? m_card : m_start;
    QWidget* coming = shown ? m_start : m_card;
    leaving->hide();
    coming->show();
}

CardEditor& CardWindow::setupEditor(CardEditorConfig config)
{
    config.hints.insert(config.hints.begin(), m_hints.begin(), m_hints.end());
    for (const QString& name : m_background)
        if (!config.background.contains(name)) config.background << name;
    m_editor = std::make_unique<CardEditor>(this, std::move(config));
    // The window itself is background whatever name the form registry gives it.
    if (m_editor->hintLine()) m_editor->hintLine()->addBackground(this);
    return *m_editor;
}

void CardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_editor && !event->spontaneous()) m_editor->formShow();
}

void CardWindow::closeEvent(QCloseEvent* event)
{
    if (m_editor) m_editor->formClose();
    event->accept();
}
