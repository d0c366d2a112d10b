#include "CardWindow.h"
#include "WindowLook.h"

#include "DialogFrame.h"
#include "FieldWidth.h"
#include "HintLine.h"
#include "Pictures.h"
#include "ToolTips.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QFont editFont()
{
    return VerdanaFont(12, true);
}

// The side of the command pictures, and the buttons that hold them.
constexpr int PictureSide = 32;
constexpr QSize PictureButton(37, 39);
// The side of the pictures of the image buttons beside the fields: no taller than the edits.
constexpr int SidePicture = 22;

// The grid a section or group box lays its fields on.
QGridLayout* newFieldGrid(QWidget* holder)
{
    auto* grid = new QGridLayout(holder);
    grid->setHorizontalSpacing(12);
    // Captions sit close above their fields, so that the tallest cards fit a 768-pixel screen
    // under a title bar.
    grid->setVerticalSpacing(2);
    return grid;
}

// The pictures of the commands every card shares, and of the arrows.
std::optional<Glyph> sharedPicture(const QString& name)
{
    static const QHash<QString, Glyph> pictures{
        {QStringLiteral("cmdNuovo"), Glyph::BlankSheet},
        {QStringLiteral("cmdDuplica"), Glyph::Duplicate},
        {QStringLiteral("cmdFile"), Glyph::PaperClip},
        {QStringLiteral("cmdSalva"), Glyph::Floppy},
        {QStringLiteral("cmdTrova"), Glyph::Magnifier},
        {QStringLiteral("cmdAnteprima"), Glyph::PrintPreview},
        {QStringLiteral("cmdStampa"), Glyph::Printer},
        {QStringLiteral("cmdPDF"), Glyph::Pdf},
        {QStringLiteral("cmdEsporta"), Glyph::Spreadsheet},
        {QStringLiteral("cmdGuida"), Glyph::Help},
        {QStringLiteral("cmdEsci"), Glyph::Exit},
        {QStringLiteral("cmdPrimo"), Glyph::First},
        {QStringLiteral("cmdIndietro"), Glyph::Previous},
        {QStringLiteral("cmdAvanti"), Glyph::Next},
        {QStringLiteral("cmdUltimo"), Glyph::Last},
    };
    const auto found = pictures.constFind(name);
    if (found == pictures.constEnd()) return std::nullopt;
    return *found;
}

// The decorative picture, drawn when first shown.
class Decoration : public QWidget
{
public:
    Decoration(QWidget* parent, Glyph glyph) : QWidget(parent), m_glyph(glyph)
    {
        setObjectName(QStringLiteral("imgDecoro"));
        setFixedSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.isNull()) m_picture = TilePicture(m_glyph, width());
        QPainter(this).drawPixmap(0, 0, m_picture);
    }

private:
    Glyph m_glyph;
    QPixmap m_picture;
};

// A section's picture, drawn when the section is first shown: the cards built at start-up draw
// none of their pictures.
class SectionPicture : public QLabel
{
public:
    SectionPicture(QWidget* parent, Glyph glyph) : QLabel(parent), m_glyph(glyph)
    {
        setFixedWidth(Side);
        setMinimumHeight(Side);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (pixmap().isNull()) setPixmap(IconPicture(m_glyph, Side));
        QLabel::showEvent(event);
    }

private:
    static constexpr int Side = 48;
    Glyph m_glyph;
};

} // namespace

CardWindow::CardWindow(const QString& caption, QWidget* parent) : CardWindow(caption, CardLook{}, parent) {}

CardWindow::CardWindow(const QString& caption, CardLook look, QWidget* parent)
    : QWidget(parent), m_look(std::move(look))
{
    setWindowTitle(caption);
    OpenMaximised(this);

    // A fixed panel holds the whole card and is centred by the look; otherwise the card fills
    // the window.
    const bool fixedPanel = m_look.window.panelSize.isValid();
    m_card = new QWidget(this);
    if (fixedPanel) {
        m_card->setObjectName(m_look.window.panel);
    } else {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_card);
    }

    m_container = new QFrame(this);
    m_container->setObjectName(fixedPanel ? QStringLiteral("shpContainer") : QStringLiteral("panContainer"));
    m_sections = new QVBoxLayout(m_container);

    QFrame* infoFrame = NewFramedPanel(this, QStringLiteral("shpInfo"));
    auto* infoLayout = new QHBoxLayout(infoFrame);
    m_info = new QLabel(CardTexts::Ready, infoFrame);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setFont(TahomaFont(12));
    infoLayout->addWidget(m_info);
    if (m_look.statusStrip) PaintStatusStrip(infoFrame, *m_look.statusStrip);

    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(VerdanaFont(12, true));
    m_position->setMinimumWidth(60);
    for (const CardCommand& arrow : std::vector<CardCommand>{
             {QStringLiteral("cmdPrimo"), QStringLiteral("«"), StandardHint(QStringLiteral("cmdPrimo")),
              [this] { cmdPrimoClick(); }},
             {QStringLiteral("cmdIndietro"), QStringLiteral("‹"), StandardHint(QStringLiteral("cmdIndietro")),
              [this] { cmdIndietroClick(); }},
             {QStringLiteral("cmdAvanti"), QStringLiteral("›"), StandardHint(QStringLiteral("cmdAvanti")),
              [this] { cmdAvantiClick(); }},
             {QStringLiteral("cmdUltimo"), QStringLiteral("»"), StandardHint(QStringLiteral("cmdUltimo")),
              [this] { cmdUltimoClick(); }},
         })
        m_arrows.push_back(makeCommand(arrow, this));

    m_background << m_container->objectName() << QStringLiteral("shpInfo") << QStringLiteral("lblPosizione");
    if (fixedPanel) m_background << m_look.window.panel;

    if (m_look.commands == CommandPlace::Column) {
        auto* root = new QHBoxLayout(m_card);
        auto* left = new QVBoxLayout;
        root->addLayout(left, 1);
        auto* centred = new QHBoxLayout;
        centred->addStretch(1);
        centred->addWidget(m_container, 10);
        centred->addStretch(1);
        left->addLayout(centred);
        left->addStretch(1);
        buildColumn(left, root);
    } else {
        // Close margins: the bar, the sections and the status line share the panel's height.
        auto* column = new QVBoxLayout(m_card);
        column->setContentsMargins(6, 4, 6, 4);
        column->setSpacing(3);
        buildBar(column);
        column->addWidget(m_container);
        column->addStretch(1);
        m_statusLine = new QHBoxLayout;
        m_statusLine->addWidget(infoFrame, 1);
        column->addLayout(m_statusLine);
    }
}

void CardWindow::buildColumn(QBoxLayout* left, QBoxLayout* root)
{
    auto* bottom = new QHBoxLayout;
    m_statusLine = bottom;
    bottom->addWidget(m_info->parentWidget(), 1);
    QFrame* arrows = NewFramedPanel(this, QStringLiteral("shpFrecce"));
    auto* arrowLayout = new QHBoxLayout(arrows);
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        if (i == 2) arrowLayout->addWidget(m_position);
        m_arrows[i]->setParent(arrows);
        arrowLayout->addWidget(m_arrows[i]);
    }
    bottom->addWidget(arrows);
    left->addLayout(bottom);

    m_controls = new QFrame(this);
    m_controls->setObjectName(QStringLiteral("panControlli"));
    m_commands = new QVBoxLayout(m_controls);
    m_commands->setAlignment(Qt::AlignHCenter);
    if (m_look.decoration) {
        auto* decoration = new Decoration(m_controls, *m_look.decoration);
        m_commands->addWidget(decoration, 0, Qt::AlignHCenter);
        m_commands->addSpacing(8);
        m_background << decoration->objectName();
    }
    m_commands->addStretch(1);
    root->addWidget(m_controls);
    m_background << QStringLiteral("panControlli") << QStringLiteral("shpFrecce");
}

void CardWindow::buildBar(QBoxLayout* card)
{
    m_bar = new QWidget(m_card);
    m_bar->setObjectName(QStringLiteral("panComandi"));
    m_background << m_bar->objectName();
    if (!m_look.barPlaces) {
        card->addWidget(m_bar);
        return;
    }
    // A placed bar covers the top of the panel, its origin the panel's, and the card starts below
    // its lowest shape.
    QRect shapes;
    for (const CommandGroup& group : m_look.groups)
        shapes |= group.place;
    m_bar->setGeometry(0, 0, shapes.right() + 1, shapes.bottom() + 1);
    const QMargins margins = card->contentsMargins();
    card->setContentsMargins(margins + QMargins(0, m_bar->height(), 0, 0));
}

void CardWindow::placeMember(QWidget* member, const CommandGroup& group, qsizetype index)
{
    const BarPlaces& places = *m_look.barPlaces;
    const int left = group.left[static_cast<size_t>(index)];
    QRect placed;
    if (member == m_position) {
        // As high as the buttons and as wide as the room up to the next member; where it meets the
        // button before it, the button lies over it.
        const int right = index + 1 < group.members.size() ? group.left[static_cast<size_t>(index) + 1]
                                                           : group.place.right() + 1;
        placed = QRect(left, places.pictureTop, right - left, PictureButton.height());
        member->lower();
    } else if (m_look.wordButtons.contains(member->objectName())) {
        placed = QRect(QPoint(left, places.wordTop), places.wordButton);
    } else {
        placed = QRect(QPoint(left, places.pictureTop), PictureButton);
    }
    member->setFixedSize(placed.size());
    member->move(placed.topLeft() - group.place.topLeft());
}

void CardWindow::finishFrame()
{
    if (m_bar) {
        // The groups side by side across the card, or each at its place, the members in the
        // table's order; a member the table names that the window lacks, a command no group
        // names, or a group of a placed bar without its places, is a programming error.
        const bool placed = m_look.barPlaces.has_value();
        if (placed && m_look.commands != CommandPlace::GroupedBar)
            throw std::logic_error("only a grouped bar places its groups");
        QHBoxLayout* bar = placed ? nullptr : new QHBoxLayout(m_bar);
        if (bar) bar->setContentsMargins(0, 0, 0, 0);
        QList<QToolButton*> unplaced = m_bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        for (QToolButton* arrow : m_arrows)
            unplaced << arrow;
        for (size_t i = 0; i < m_look.groups.size(); ++i) {
            const CommandGroup& group = m_look.groups[i];
            if (placed &&
                (!group.place.isValid() || group.left.size() != static_cast<size_t>(group.members.size())))
                throw std::logic_error("a group of a placed bar lacks its places: " +
                                       group.shape.toStdString());
            QWidget* holder = m_bar;
            QBoxLayout* members = bar;
            if (m_look.commands == CommandPlace::GroupedBar) {
                // The group's white shape.
                QFrame* shape = NewFramedPanel(m_bar, group.shape);
                shape->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; }").arg(group.shape));
                if (placed) {
                    shape->setGeometry(group.place);
                    members = nullptr;
                } else {
                    members = new QHBoxLayout(shape);
                    members->setContentsMargins(4, 2, 4, 2);
                    bar->addWidget(shape);
                }
                holder = shape;
                m_background << group.shape;
            }
            for (qsizetype j = 0; j < group.members.size(); ++j) {
                const QString& name = group.members[j];
                QWidget* member = name == m_position->objectName() ? static_cast<QWidget*>(m_position)
                                                                   : findChild<QToolButton*>(name);
                if (!member)
                    throw std::logic_error("the command bar names a missing command: " + name.toStdString());
                member->setParent(holder);
                if (members)
                    members->addWidget(member);
                else
                    placeMember(member, group, j);
                unplaced.removeAll(member);
            }
            if (bar && i + 1 < m_look.groups.size()) bar->addStretch(1);
        }
        if (!unplaced.isEmpty())
            throw std::logic_error("a command stands in no group of the bar: " +
                                   unplaced.first()->objectName().toStdString());
    }
    if (m_look.sectionGround) {
        // The plain rectangles behind the card's parts, over the fill.
        const QRgb ground = *m_look.sectionGround;
        for (int i = 0; i < m_sections->count(); ++i)
            if (const QWidget* section = m_sections->itemAt(i)->widget())
                m_look.window.fills.push_back({section->objectName(), ground});
        if (m_start) m_look.window.fills.push_back({m_start->objectName(), ground});
        if (m_look.commands == CommandPlace::Bar) FillBands(this, {{m_position->objectName(), ground}});
    }
    WindowLook window = m_look.window;
    if (window.panelSize.isValid()) window.panelSize = panelSize();
    ApplyWindowLook(this, window);
    if (window.panelSize.isValid() && m_start) CentreFixedPanel(this, m_start, window.panelSize);
}

QSize CardWindow::panelSize() const
{
    // A stated panel narrower or lower than the card gives way to it: the card's values show whole.
    return m_look.window.panelSize.expandedTo(m_card->minimumSizeHint())
        .expandedTo(m_look.barPlaces ? m_bar->size() : QSize());
}

void CardWindow::fitPanelToCard()
{
    if (!m_look.window.panelSize.isValid()) return;
    const QSize size = panelSize();
    CentreFixedPanel(this, m_card, size);
    if (m_start) CentreFixedPanel(this, m_start, size);
}

QFrame* CardWindow::addStatusLinePart()
{
    auto* part = new QFrame(this);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);
    m_statusLine->addWidget(part, 1);
    m_statusLineShared = true;
    return part;
}

QToolButton* CardWindow::makeButton(const CardCommand& command, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(command.name);
    button->setText(command.caption);
    SetWholeToolTip(button, command.caption);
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

CardWindow::~CardWindow() = default;

QToolButton* CardWindow::makeCommand(const CardCommand& command, QWidget* parent)
{
    QToolButton* button = makeButton(command, parent);
    const std::optional<Glyph> picture = command.picture ? command.picture : sharedPicture(command.name);
    if (m_look.wordButtons.contains(command.name) || !picture) {
        // A wide button that reads its words, at the size its place gives (finishFrame()).
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFont(VerdanaFont(10, true));
        if (!m_look.barPlaces) button->setMinimumSize(120, PictureButton.height());
        return button;
    }
    button->setIcon(GlyphIcon(*picture));
    button->setIconSize(QSize(PictureSide, PictureSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(PictureButton);
    return button;
}

void CardWindow::addCommands(const std::vector<CardCommand>& commands)
{
    for (const CardCommand& command : commands) {
        if (m_bar) {
            makeCommand(command, m_bar); // placed in its group by finishFrame()
            continue;
        }
        QToolButton* button = makeCommand(command, m_controls);
        m_commands->insertWidget(m_commands->count() - 1, button, 0, Qt::AlignHCenter);
    }
}

QFrame* CardWindow::addSection(CaptionPlace captions)
{
    const QString name = NumberedName(QStringLiteral("shpSezione"), m_sections->count() + 1);
    QFrame* section = NewFramedPanel(m_container, name);
    newFieldGrid(section);
    m_sections->addWidget(section);
    m_background << name;
    if (captions == CaptionPlace::Left) m_captionsLeft << section;
    return section;
}

void CardWindow::setSectionGaps(int edge, int between)
{
    const QMargins margins = m_sections->contentsMargins();
    m_sections->setContentsMargins(margins.left(), edge, margins.right(), edge);
    m_sections->setSpacing(between);
}

QGroupBox* CardWindow::addGroup(QWidget* section, const QString& name, const QString& title, int row, int column,
                                int columnSpan)
{
    auto* group = new QGroupBox(title, section);
    group->setObjectName(name);
    newFieldGrid(group)->setContentsMargins(6, 2, 6, 4);
    static_cast<QGridLayout*>(section->layout())->addWidget(group, row * 2, column, 2, columnSpan);
    // Background: the pointer over it empties the hint.
    m_background << name;
    return group;
}

void CardWindow::addSectionPicture(QFrame* section, Glyph glyph)
{
    auto* picture = new SectionPicture(section, glyph);
    picture->setObjectName(QStringLiteral("img") + section->objectName().mid(3));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    static_cast<QGridLayout*>(section->layout())->addWidget(picture, 0, 0, -1, 1);
    // A decoration: the pointer over it is over the section's background.
    m_background << picture->objectName();
}

void CardWindow::placeCaptioned(QWidget* section, QWidget* edit, const QString& caption, int row, int column,
                                int columnSpan)
{
    auto* grid = static_cast<QGridLayout*>(section->layout());
    // The card's questions name the field by the caption shown beside it.
    if (!caption.isEmpty()) SetFieldCaption(edit, caption);
    if (m_captionsLeft.contains(section)) {
        if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, section), row, column++);
        grid->addWidget(edit, row, column, 1, columnSpan, Qt::AlignLeft);
        return;
    }
    if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, section), row * 2, column, 1, columnSpan);
    grid->addWidget(edit, row * 2 + 1, column, 1, columnSpan);
}

QLineEdit* CardWindow::addLineEdit(QWidget* section, const QString& name, const QString& caption, int row,
                                   int column, int columnSpan)
{
    auto* edit = new QLineEdit(section);
    edit->setObjectName(name);
    edit->setFont(editFont());
    placeCaptioned(section, edit, caption, row, column, columnSpan);
    return edit;
}

QComboBox* CardWindow::addComboEdit(QWidget* section, const QString& name, const QString& caption,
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

QPlainTextEdit* CardWindow::addTextArea(QWidget* section, const QString& name, const QString& caption, int row,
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

QCheckBox* CardWindow::addCheckBox(QWidget* section, const QString& name, const QString& text,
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

QToolButton* CardWindow::addButton(QWidget* section, const CardCommand& command, int row, int column,
                                   int columnSpan)
{
    QToolButton* button = makeButton(command, section);
    if (command.picture) {
        // An image used as a button, drawn when first shown.
        button->setIcon(GlyphIcon(*command.picture));
        button->setIconSize(QSize(SidePicture, SidePicture));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setFixedSize(SidePicture + 4, SidePicture + 4);
    }
    placeCaptioned(section, button, QString(), row, column, columnSpan);
    return button;
}

QLabel* CardWindow::addNote(QWidget* section, const QString& text, int row, int column)
{
    auto* note = new QLabel(text, section);
    static_cast<QGridLayout*>(section->layout())->addWidget(note, row * 2 + 1, column);
    return note;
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
    // On a fixed panel of the card's size and place (finishFrame()), or in the card's stead.
    if (layout()) layout()->addWidget(m_start);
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
    finishFrame();
    config.hints.insert(config.hints.begin(), m_hints.begin(), m_hints.end());
    for (const QString& name : m_background)
        if (!config.background.contains(name)) config.background << name;
    m_editor = std::make_unique<CardEditor>(this, std::move(config));
    // The window itself is background whatever name the form registry gives it.
    if (m_editor->hintLine()) {
        m_editor->hintLine()->addBackground(this);
        // A status line with a part beside it keeps its width whatever hint it shows.
        if (m_statusLineShared) m_editor->hintLine()->keepWidestWidth();
    }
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
