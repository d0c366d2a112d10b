#pragma once

#include "CardEditor.h"
#include "Pictures.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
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
    // Drawn beside the caption, for the buttons the help names by their picture.
    std::optional<Glyph> picture = std::nullopt;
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

// The frame every record editor shares: the card on a centred panel (`panContainer`) in framed
// sections (`shpSezione01`..), the command column at the right (`panControlli`), the status
// line `panInfo` at the bottom left and the arrows `cmdPrimo`, `cmdIndietro`, `lblPosizione`,
// `cmdAvanti`, `cmdUltimo` at the bottom right. A window builds its sections and commands in its
// constructor, then calls setupEditor() with its configuration; showing the window blanks the
// card, closing it returns to the menu.
class CardWindow : public QWidget
{
public:
    explicit CardWindow(const QString& caption, QWidget* parent = nullptr);
    ~CardWindow() override;

    // Command column, from the top, in the order given.
    void addCommands(const std::vector<CardCommand>& commands);

    // A new framed section below the previous ones. Fields are placed on its grid by row and
    // column, each caption above its edit.
    QFrame* addSection();
    // The picture at the left of a section (`imgSezione01`..): it fills the section's column 0,
    // so the section's fields start in column 1.
    void addSectionPicture(QFrame* section, Glyph glyph);
    QLineEdit* addLineEdit(QFrame* section, const QString& name, const QString& caption, int row, int column,
                           int columnSpan = 1);
    // An editable combo with a fixed list; its text stays free.
    QComboBox* addComboEdit(QFrame* section, const QString& name, const QString& caption,
                            const QStringList& items, int row, int column, int columnSpan = 1);
    QPlainTextEdit* addTextArea(QFrame* section, const QString& name, const QString& caption, int row,
                                int column, int columnSpan = 1);
    QCheckBox* addCheckBox(QFrame* section, const QString& name, const QString& text, const QString& hint,
                           int row, int column, int columnSpan = 1);
    // A button on the edit line of `row` (beside a field).
    QToolButton* addButton(QFrame* section, const CardCommand& command, int row, int column,
                           int columnSpan = 1);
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

    QLabel* panInfo() const { return m_info; }
    // The status strip in white on dark blue, for the windows whose strip is so.
    void setDarkStatusStrip();
    QLabel* lblPosizione() const { return m_position; }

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
    void placeCaptioned(QFrame* section, QWidget* edit, const QString& caption, int row, int column,
                        int columnSpan);

    QWidget* m_card; // everything but the start panel
    QFrame* m_start = nullptr;
    QFrame* m_container;
    QVBoxLayout* m_sections;
    QFrame* m_controls;
    QVBoxLayout* m_commands;
    QLabel* m_info;
    QLabel* m_position;
    std::vector<ControlHint> m_hints;
    QStringList m_background;
    std::unique_ptr<CardEditor> m_editor;
};
