#pragma once

#include "CardEditor.h"
#include "DialogFrame.h"
#include "Pictures.h"
#include "WindowLook.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

// A button of a card window: object name, caption (also its tooltip), hint for `panInfo` (empty:
// none) and what a click does. A command that reads the card's fields (a calculation) sets
// commitsField: the buttons take no focus, so the exit rule of the field being typed into runs
// first, as if the user had left it. The editor's own commands do that by themselves.
struct CardCommand
{
    QString name;
    QString caption;
    QString hint;
    std::function<void()> handler;
    bool commitsField = false;
    // The picture of a command of the column or bar (the shared commands and the arrows have
    // theirs from the frame). A button on a card's section with a picture is an image used as a
    // button: the picture alone, as small as the edit beside it, its caption the tooltip.
    std::optional<Glyph> picture = std::nullopt;
};

// Where a card window's commands stand.
enum class CommandPlace
{
    Column,     // a column at the right of the card, the arrows at its bottom right
    Bar,        // a bar along the top of the card, its groups side by side
    GroupedBar, // a bar along the top, each group on a framed shape of its own
};

// Where a section's captions stand: above their fields, or at their left on the field's row (a
// column of labelled edits).
enum class CaptionPlace
{
    Above,
    Left,
};

// One group of a command bar: the shape it lies on (a grouped bar only) and the components it
// holds from left to right: commands, the arrows and `lblPosizione`. A grouped bar whose window
// gives its pixels places the shape at `place` and each member's left edge at the matching
// `left`, both in the coordinates of the fixed panel; a group without a place is laid out beside
// the others.
struct CommandGroup
{
    QString shape;
    QStringList members;
    QRect place = {};
    std::vector<int> left = {};
};

// The heights of a placed bar's members, in the coordinates of the fixed panel: the top of the
// picture buttons (and of `lblPosizione`, which is as high as they are), the top and size of the
// wide buttons that read their words.
struct BarPlaces
{
    int pictureTop = 0;
    int wordTop = 0;
    QSize wordButton;
};

// What a card window's description states about its frame, the one table the frame draws:
// the window's look (its fill; the fixed panel, which then holds the whole card; fonts and
// rectangles), where the commands stand and in which groups (at their places, when the window
// gives them), the commands that read their words instead of showing a picture, the fill of the
// status strip, the decorative picture `imgDecoro` above the command column, and the plain ground
// of the sections.
struct CardLook
{
    WindowLook window = {};
    CommandPlace commands = CommandPlace::Column;
    std::vector<CommandGroup> groups = {}; // a bar's, left to right
    std::optional<BarPlaces> barPlaces = std::nullopt; // the groups then all have their places
    QStringList wordButtons = {};
    std::optional<StripFill> statusStrip = std::nullopt;
    std::optional<Glyph> decoration = std::nullopt;
    // The plain ground drawn over the window's fill behind each section of the card and the start
    // panel (they join the window's bands), and behind the position on a bar without shapes, so
    // that their captions are read on it; none: they show the fill.
    std::optional<QRgb> sectionGround = std::nullopt;
};

// One edit of a card in the table that builds it: the record field it shows (its component is
// "txt" + field), its caption, its place on the grid of its section (index into the sections the
// window gives, row, column, columns spanned), its input rule and, for a combo edit, its list.
// The table's order is the tab order and the Enter chain, the last edit leading back to the first.
struct CardEdit
{
    enum class Kind
    {
        Line,
        Combo
    };

    QString field;
    QString caption;
    int section = 0;
    int row = 0;
    int column = 0;
    int span = 1;
    KeyFilterKind filter = KeyFilterKind::None;
    Tidy whileTyping = Tidy::None;
    Tidy onLeaving = Tidy::None;
    Kind kind = Kind::Line;
    QStringList items = {};
    // A code the field holds at its full length (FieldForm): the edit is made wide enough to
    // show its widest value whole.
    QString wholeForm = {};

    QString component() const { return QStringLiteral("txt") + field; }
};
using CardFieldTable = std::vector<CardEdit>;

// The frame every record editor shares: the card in framed sections (`shpSezione01`..), its
// commands drawn as pictures, the status line `panInfo` at the bottom left and the arrows
// `cmdPrimo`, `cmdIndietro`, `lblPosizione`, `cmdAvanti`, `cmdUltimo`. The window's CardLook says
// where the commands stand: in a column at the right (`panControlli`), the sections on a centred
// panel (`panContainer`) and the arrows at the bottom right (`shpFrecce`); or in a bar along the
// top whose groups also hold the arrows. A look with a fixed panel puts the whole card on that
// panel (its sections then lie on `shpContainer`). A window builds its sections and commands in
// its constructor, then calls setupEditor() with its configuration; showing the window blanks
// the card, closing it returns to the menu.
class CardWindow : public QWidget
{
public:
    explicit CardWindow(const QString& caption, QWidget* parent = nullptr);
    CardWindow(const QString& caption, CardLook look, QWidget* parent = nullptr);
    ~CardWindow() override;

    // The commands, in the order given: from the top of the column, or into the bar's groups
    // that name them.
    void addCommands(const std::vector<CardCommand>& commands);

    // A new framed section below the previous ones. Fields are placed on its grid by row and
    // column, each caption above its edit; or, with the captions at the left, each caption in the
    // column given and its field left-aligned in the next one, on the same row (a component
    // without a caption stands in the column given). A group box on a section holds fields the
    // same way.
    QFrame* addSection(CaptionPlace captions = CaptionPlace::Above);
    // The room the sections leave: `edge` pixels above the first and below the last, `between`
    // between two (the style's own margins and spacing otherwise).
    void setSectionGaps(int edge, int between);
    // A titled group box on `section`, over the caption and edit lines of `row`.
    QGroupBox* addGroup(QWidget* section, const QString& name, const QString& title, int row, int column,
                        int columnSpan = 1);
    // The picture at the left of a section (`imgSezione01`..): it fills the section's column 0,
    // so the section's fields start in column 1.
    void addSectionPicture(QFrame* section, Glyph glyph);
    QLineEdit* addLineEdit(QWidget* section, const QString& name, const QString& caption, int row, int column,
                           int columnSpan = 1);
    // An editable combo with a fixed list; its text stays free.
    QComboBox* addComboEdit(QWidget* section, const QString& name, const QString& caption,
                            const QStringList& items, int row, int column, int columnSpan = 1);
    QPlainTextEdit* addTextArea(QWidget* section, const QString& name, const QString& caption, int row,
                                int column, int columnSpan = 1);
    QCheckBox* addCheckBox(QWidget* section, const QString& name, const QString& text, const QString& hint,
                           int row, int column, int columnSpan = 1);
    // A part of the card on the status line, at the right of the status strip, laid out on a
    // grid as a section (the notes and flag of a document's bottom line). The strip then keeps the
    // width of its widest hint, so the part never moves.
    QFrame* addStatusLinePart();
    // A button on the edit line of `row` (beside a field): its caption, or its picture alone
    // with the caption as its tooltip.
    QToolButton* addButton(QWidget* section, const CardCommand& command, int row, int column,
                           int columnSpan = 1);
    // A text on the edit line of `row`, before or after a field.
    QLabel* addNote(QWidget* section, const QString& text, int row, int column);
    // Hidden labels holding stored values without an edit (attachments ...).
    void addHiddenLabels(const QStringList& names);
    // Builds the edits of `table` on `sections` in the table's order and returns the table's
    // input rows (filters, tidying and the Enter chain) for the editor's configuration.
    InputTable addFields(const std::vector<QFrame*>& sections, const CardFieldTable& table);

    // The component called `name` as a T: a window looks its components up once, keeps the
    // pointers and never searches by name while the user works. A missing component, or one of
    // another type, is a programming error (std::logic_error).
    template <class T> T* component(const QString& name) const
    {
        T* found = qobject_cast<T*>(RequireComponent(this, name));
        if (!found) throw std::logic_error("component of another type: " + name.toStdString());
        return found;
    }

    // A panel shown in place of the card (the year panel of a yearly card), created empty and
    // hidden; while it shows, the card with its commands and its foot is hidden.
    QFrame* addStartPanel(const QString& name);
    // Shows the start panel (true) or the card (false).
    void showStartPanel(bool shown);

    // Creates the editor; the window's button hints and background components are added to the
    // configuration. Call once, after every component exists.
    CardEditor& setupEditor(CardEditorConfig config);
    CardEditor& editor() const { return *m_editor; }

    // The size of the fixed panel of a look that states one: the stated size, or the card's where
    // that is larger.
    QSize panelSize() const;
    // The fixed panel takes the size the card now asks for, once the window has laid the card out
    // anew (a panel that moved); without a fixed panel nothing changes.
    void fitPanelToCard();

    QLabel* panInfo() const { return m_info; }
    QLabel* lblPosizione() const { return m_position; }
    const CardLook& look() const { return m_look; }

    // The shared handlers, forwarded to the editor; a window that adds a step overrides one and
    // calls the base.
    virtual void cmdNuovoClick() { m_editor->newCard(); }
    virtual bool cmdDuplicaClick() { return m_editor->duplicateCard(); }
    virtual bool cmdSalvaClick() { return m_editor->save(); }
    virtual void cmdPrimoClick() { m_editor->first(); }
    virtual void cmdIndietroClick() { m_editor->previous(); }
    virtual void cmdAvantiClick() { m_editor->next(); }
    virtual void cmdUltimoClick() { m_editor->last(); }
    virtual void cmdEsciClick() { close(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* makeButton(const CardCommand& command, QWidget* parent);
    // A command of the column or bar, or an arrow: a picture, or its words when the look says so
    // or it has no picture.
    QToolButton* makeCommand(const CardCommand& command, QWidget* parent);
    void buildColumn(QBoxLayout* left, QBoxLayout* root);
    void buildBar(QBoxLayout* card);
    // Puts the member `index` of a placed group at its place on the group's shape.
    void placeMember(QWidget* member, const CommandGroup& group, qsizetype index);
    // Places the bar's groups once every command exists, and draws the rest of the look.
    void finishFrame();
    void placeCaptioned(QWidget* section, QWidget* edit, const QString& caption, int row, int column,
                        int columnSpan);

    CardLook m_look;
    QWidget* m_card; // everything but the start panel
    QFrame* m_start = nullptr;
    QFrame* m_container;
    QVBoxLayout* m_sections;
    QFrame* m_controls = nullptr; // the column
    QVBoxLayout* m_commands = nullptr;
    QWidget* m_bar = nullptr; // the bar
    QHBoxLayout* m_statusLine = nullptr;
    bool m_statusLineShared = false; // a part stands beside the status line (addStatusLinePart)
    std::vector<QToolButton*> m_arrows;
    QList<const QWidget*> m_captionsLeft; // the sections whose captions stand at the left
    QLabel* m_info;
    QLabel* m_position;
    std::vector<ControlHint> m_hints;
    QStringList m_background;
    std::unique_ptr<CardEditor> m_editor;
};
