#pragma once

#include "InputTable.h"
#include "Platform.h"

#include <common/CardKey.h>
#include <common/DocumentNumbers.h>
#include <common/RecordLayout.h>
#include <common/RecordMerge.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class ArchiveError;
class HintLine;
class RecordFile;
class QLabel;
class QWidget;

// Texts every record editor shares.
namespace CardTexts {
inline const QString EmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString Saved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString Appended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString DuplicateOfNewCard =
    QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
                   "inserita in archivio.");
inline const QString DuplicateReady =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");
inline const QString Ready = QStringLiteral("Pronto per archiviare una nuova scheda...");
// Save of a card whose record the archive no longer holds: the archive was replaced by a shorter
// one since the card was shown (a backup put back). Yes stores the card as a new one.
inline const QString NoLongerStored = QStringLiteral(
    "Attenzione: dopo che la scheda corrente è stata visualizzata, l'archivio è stato sostituito "
    "(ad esempio ripristinando una copia di sicurezza) e la scheda non è più presente in "
    "archivio.\r\n\r\n"
    "Si vuole inserire la scheda corrente in archivio come nuova scheda? Altrimenti le modifiche "
    "apportate non saranno salvate, ma resteranno visualizzate.");
// The edits went into the stored card with no question: another window had changed only what it
// changes in place (an article's stock), and the user had not edited that.
inline const QString SavedWithOthers = QStringLiteral(
    "Le modifiche apportate alla scheda corrente sono state salvate in archivio insieme a quelle "
    "che un'altra postazione di lavoro (o un'altra finestra del programma) ha salvato nel "
    "frattempo in altri campi della stessa scheda.\r\n\r\n"
    "La scheda mostra ora i dati così come sono salvati.");
// The user chose to store the edits into the card the archive holds now.
inline const QString SavedIntoStored =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate nella scheda presente in "
                   "archivio; gli altri campi sono rimasti come erano salvati.\r\n\r\n"
                   "La scheda mostra ora i dati così come sono salvati.");
// The answers of the question on a card changed in the archive since it was shown.
inline const QString IntoStoredAnswer = QStringLiteral("Unisci");
inline const QString AsNewAnswer = QStringLiteral("Salva come nuova");
inline const QString ShowStoredAnswer = QStringLiteral("Mostra salvata");
// The answer that shows the card at `position`, which holds the key the card on screen has.
QString ShowHolderAnswer(int position);
// Save of a card whose key (an article's code, named `keyName`) the card at `holder` holds: the
// archive keeps one card of each key, and nothing was stored.
QString KeyTakenText(const QString& keyName, const QString& key, int holder);
// "Avanti" from a card whose place lies past the end of the archive (replaced by a shorter one
// since the card was shown), whose last card is now `last`.
QString PastTheEndText(int last);
// A new document's number found taken at its append.
QString NumberTakenText(const QString& number);
// The message of an append that gave the document the next free number instead of the one
// proposed, taken meanwhile.
QString RenumberedText(const QString& appended, const QString& proposed, const QString& given);
// The message of a document stored as a new one whose own number another document of its year
// holds: it was given the first free number.
QString AsNewRenumberedText(const QString& appended, const QString& own, const QString& given);

// What the question on a card changed in the archive since it was shown tells.
struct ChangedSinceShown
{
    // The fields the archive changed, as "name: stored value" lines, marked where the user changed
    // them too, and the rows, each as one line; `more` fields and `moreRows` rows beyond these.
    QStringList changes;
    int more = 0;
    int moreRows = 0;
    // The stored record has another key than the card loaded (another article code, another
    // document number): it may be this card with its key changed elsewhere, or another card a
    // backup put at its place. The key's name and its stored value, which the stored card keeps
    // when the edits go into it.
    QString otherKeyName;
    QString otherKeyValue;
    // The key of the card on screen is held by another card of the archive, at `holder` (an
    // article's code): the card is never stored as a second card of its key, and that card can be
    // shown. The key's name and the card's key.
    int holder = 0;
    QString keyName;
    QString keyValue;
    // What the answers do: the card may go into the stored one, be stored as a new one, or be
    // shown as stored.
    bool intoStored = true;
    bool asNew = true;
    // A document stored as new is a second document beside the one stored, under `newNumber`: its
    // own (`ownNumber`) where that is free in its year, else the one New would give now. Empty for
    // a card that has no number, or when the number cannot be told before the save.
    QString newNumber;
    // Rows changed both in the archive and on the card whose user's line finds no free row in the
    // stored card: "Unisci" cannot keep both lines, and is not offered.
    QList<int> rowsWithoutRoom;
    // Values the window computes (amounts, totals) changed in the archive: not listed, since they
    // are computed again from what is saved.
    bool recomputed = false;
    bool ownNumber = false;
};
QString ChangedSinceShownText(const ChangedSinceShown& question);
} // namespace CardTexts

// The hint of a command button that several editors share (cmdNuovo, cmdSalva, the arrows ...);
// empty for a button with a hint of its own.
QString StandardHint(const QString& button);
// lblFile01..lblFile03, lblDesc01..lblDesc03: the attachment labels Duplicate empties.
QStringList AttachmentLabels();
// An attachment as the window that attaches files names it: "Nome 1° file allegato", or with
// `description` "Descrizione 1° file allegato".
QString AttachmentCaption(int slot, bool description);

// The caption a window shows beside a component (above an edit, at its left), as the card's
// questions name the field the component shows: set where the window places the caption.
void SetFieldCaption(QWidget* component, const QString& caption);
QString FieldCaption(const QWidget* component);

// A card component and the record field it shows. Text fields go into a QLineEdit, a QComboBox
// (its text only), a QPlainTextEdit or a hidden QLabel; a yes/no flag into a QCheckBox.
struct CardField
{
    QString component;
    QString field;
    // How the card names a number field when Save refuses its value; empty: the layout's caption.
    QString caption = {};
};

struct RequiredField
{
    QString component;
    QString warning; // shown in a warning box when the component's trimmed text is empty
    // Brings the component into view (its section, its page) before it takes the focus; empty
    // when it is always in view.
    std::function<void()> reveal = {};
};

// A check of Save that tests more than emptiness, refused with its own message, box and focus.
struct CardRefusal
{
    QString message;
    Platform::Box box = Platform::Box::Warning;
    QString focus; // the component that takes the focus; empty: none
};
// Runs after the required fields; nullopt passes. A check may write what it composes into the
// card (a date from its parts) before it refuses or passes.
using SaveCheck = std::function<std::optional<CardRefusal>()>;

struct ControlHint
{
    QString component;
    QString hint;
};

// Two flags that store one choice, written as opposites (an invoice's "Inserisci in XML" beside
// the firm's name or beside its holder's): a question names them once, by what the choice means.
struct FlagChoice
{
    QString first;  // the flag that is "Sì" for the first meaning
    QString second; // its opposite
    QString name;   // what is chosen ("Inserisci in XML (cliente)")
    QString firstMeans;
    QString secondMeans;
};

// The editor's commands, as far as they reach the archive.
enum class CardAction
{
    New,
    Duplicate,
    Save,
    First,
    Previous,
    Next,
    Last,
    Load, // a pick from a search or list window
};

// How a window that keeps a model of its record (the quote and DDT editors) takes a record in and
// gives one out. With it, loading and storing go through the model alone; the bound components
// still get their typing limits, highlight, blanking and focus from the editor.
struct CardRecordMapping
{
    std::function<void(const Record&)> show; // shows the record, as read, on the card
    // Writes the card into the record, which holds what was last read or written.
    std::function<void(Record&)> store;
};

// Where a numbering keeps its first number: a key of a settings file, under the routing token of
// the window that changes it ("Numerazione").
struct FirstNumberRoute
{
    QString token;
    std::function<QString()> filePath; // read when used: the program folder may change
    QString section;
    QString key;
};
// How a kind of document numbers: the first number and the documents already stored give the
// next number, or nothing when the first number is no whole number.
using NextNumberRule = std::function<std::optional<QString>(const QString& first, int stored)>;

// How a document (invoice, quote, DDT) keeps its number unique in its year: its append, and an
// in-place save that changes its number or its year, compare the number on the card with those of
// the documents stored, in the same hold of the archive as the write. The number New proposed,
// when another program has taken it since, gives way to the next free number of the numbering,
// shown on the card and told; any other number that is taken is refused.
struct UniqueNumber
{
    QString field; // the record field of the number
    // The record field of the date whose year a document's number counts in, when several years
    // share one archive (the invoices): documents of different years never clash. A date that
    // cannot be read meets every year. Empty: the whole archive is one year.
    QString dateField;
    // Where the numbering keeps its first number. It is read again each time the program numbers
    // (New, a document stored as new, a proposed number taken meanwhile), so that every
    // workstation numbers from the settings as they are stored then, never from what it read
    // before.
    FirstNumberRoute start;
    NextNumberRule next;
};

// The documents stored and the keys of the numbers they hold in a year, as New proposes from them.
struct StoredNumbers
{
    int count = 0;
    QSet<QString> taken;
};

// Everything that makes one record editor different from another.
struct CardEditorConfig
{
    QString fileName;                     // in the program folder, or an absolute path
    const RecordLayout* layout = nullptr; // lives as long as the editor
    std::vector<CardField> fields;
    std::optional<CardRecordMapping> mapping; // none: the fields are loaded and stored one by one
    std::vector<RequiredField> required;      // checked in this order by Save
    std::vector<SaveCheck> checks;            // then these, in this order
    InputTable input;                         // key filters and the Enter chain
    QString firstField;                       // focus of a blank card and of Duplicate
    // Brings a bound component into view (its section, its page) before Save's refusal of what
    // it holds gives it the focus; empty when every component is always in view.
    std::function<void(const QString& component)> reveal;
    // Shown-only components (a computed total in a label, a row's computed amount) whose refusal
    // by Save gives the focus elsewhere: the component that computes them, or the typed value
    // they come from. Given the refused component's name, the one to focus; empty: that one.
    std::function<QString(const QString& shown)> focusInstead;
    QStringList clearedByDuplicate; // hidden values a duplicate does not inherit
    // component -> text a duplicate starts with; component -> text of a blank card. Both are
    // starting values, proposed in their edits (ProposedValue.h).
    std::vector<std::pair<QString, QString>> duplicateValues;
    std::vector<std::pair<QString, QString>> blankValues;
    QStringList keptByBlank;        // bound components a blank card leaves as they are
    std::vector<ControlHint> hints; // written into `panInfo` when the pointer enters
    QStringList background;         // components that write the empty hint
    // The yellow rectangle behind every bound edit; off for a window with a highlight of its own.
    bool focusHighlight = true;
    Platform::Box archiveFailureBox = Platform::Box::Error;
    // The box kind of an archive failure of one command where it differs from archiveFailureBox.
    std::map<CardAction, Platform::Box> archiveFailureBoxes;
    QString appendedText = CardTexts::Appended;
    // Save writes a shown card only over the record it was loaded from (or last wrote). Where the
    // stored record differs from it, the program cannot tell a colleague's save of the same card
    // from another card a backup put at its place: Save says which fields changed and lets the
    // user choose to store the edits into the stored card, to store the card as a new one, to see
    // the stored card, or nothing (Enter and Escape). With staleMerge, a stored record that differs
    // only in the fields other windows change in place (an article's stock) takes the user's edits
    // of other fields with no question, the window computing its computed fields again.
    std::optional<StaleMerge> staleMerge;
    std::optional<UniqueNumber> uniqueNumber; // none: a new card is appended as it is
    // The record field whose text names a card, the archive keeping one card of each (an article's
    // code); a document is named by its number in its year (uniqueNumber). Empty: none. No save
    // ever stores a second card of one key: an append, or a save that changes the key, is checked
    // against the keys stored in the same hold of the archive as the write. A stored record of
    // another key at the card's place may be the card with its key changed elsewhere: the user is
    // told, and may still store the edits into it, where it keeps its key.
    QString keyField;
    // The numbered rows of a document (quote, DDT, invoice), as NumberedRows::recordRows gives
    // them: the fields of one row are one line of goods, compared, merged, kept or replaced whole.
    std::optional<RecordRows> rows;
    // The fields the window computes when it saves besides staleMerge's and the rows' computed
    // columns (totals, a date made of its parts): a question names none of them and says instead
    // that they are computed again.
    QStringList computed;
    // How the card names the fields that no caption on it names: values kept in hidden components
    // and shown in another window (the transport texts), texts in a grid without captions.
    // Record field -> name.
    std::vector<std::pair<QString, QString>> fieldNames;
    std::vector<FlagChoice> choices;
    // Parts of the card that repeat captions (the issuer's and the customer's addresses): a field
    // whose caption another field shares is named with its part's words ("CAP del cliente").
    // Component that holds the part -> words.
    std::vector<std::pair<QString, QString>> parts;
    // The window's own hidden component that holds the focus after a store (the invoice's
    // btnFocus, with a click reaction of its own); empty: the editor makes one.
    QString focusHolder;
    QString returnTo = QStringLiteral("frmAvvio"); // window shown when the editor closes
};

// New, Duplicate, Save and the four arrows of a card over an archive of fixed-size records,
// with the position label `lblPosizione` (1-based record number, empty for a new card), the
// focus highlight of every edit, the hint line and the window's show and close steps.
//
// The window builds its components (with object names) first; the editor finds them by name,
// checks the configuration against the record layout (a mismatch is a programming error:
// std::logic_error), limits typing into each edit to its field's capacity (a text the program
// sets stays whole; the record cuts it on store, and Save refuses it for a number field) and
// installs the input table.
//
// Every operation opens the archive, does its work and closes it before any message. A failure
// shows ArchiveFailureText() of its kind in the box kind configured for the command; the position
// label changes only after a read or write has succeeded, and a record is read completely before
// the card is filled.
class CardEditor
{
public:
    CardEditor(QWidget* window, CardEditorConfig config);
    ~CardEditor();
    CardEditor(const CardEditor&) = delete;
    CardEditor& operator=(const CardEditor&) = delete;

    // Life cycle.
    void formShow();  // blank card; list selections stay
    void formClose(); // shows the window named returnTo, hides the editor

    // Commands. Each first commits the focused field (commitFocusedField).
    void newCard(); // blank card; list selections go to none
    bool duplicateCard();
    // Runs the exit rule of the field the user is in and stores the card. Where nothing is stored
    // (a refusal, a question answered "Annulla"), that field keeps the focus or gets it back,
    // unless a refusal gave it to the value it refuses or the card shows another record, whose
    // first field gets it; after a store no field has it (focusHolder).
    bool save();
    void first();
    void previous();
    void next();
    void last();
    // Loads exactly record `position` (1-based), as a search window's pick does. false, and the
    // card untouched, when the record cannot be read.
    bool loadRecord(int position);
    // Shows `record`, already read as record `position`, as loadRecord does after its read: a
    // list's pick is read once, and the card shows the very record the list handed over.
    void showRecord(int position, const Record& record);
    // The required fields in order, as Save checks them: the first one empty is warned about,
    // brought into view and focused, and false returned. A print of the card runs them too.
    bool checkRequired();

    // Runs the exit rule of the edit that has the focus, as if the user had left it: the command
    // buttons take no focus, so a field being typed into is tidied before a command uses it.
    void commitFocusedField();
    // The records of the archive; nullopt, with the archive failure of `action` shown, when the
    // archive cannot be opened. A window's own step of a command (New counting the records for
    // the next number) reports as that command does.
    std::optional<int> recordCount(CardAction action);
    // The documents stored and the numbers taken in `year` (UniqueNumber; empty: every year),
    // read as a Save reads them; nullopt, with the archive failure of `action` shown, when the
    // archive cannot be read.
    std::optional<StoredNumbers> storedNumbers(CardAction action, const QString& year);
    // Works on another archive file from now on (the yearly archives) and shows a blank card
    // with no position, so no record of the previous file can be written into this one.
    void switchArchive(const QString& fileName);

    // Hooks.
    // After a record has filled the card (the record as read).
    void setAfterLoad(std::function<void(const Record&)> hook) { m_afterLoad = std::move(hook); }
    // After a blank card has been prepared, before the focus moves (defaults that need work).
    void setAfterBlank(std::function<void()> hook) { m_afterBlank = std::move(hook); }
    // The first step of Save after the focused field was committed, before the required fields
    // (a calculation that fills defaults and totals). Returning false stops the save; the step
    // has said why.
    void setBeforeChecks(std::function<bool()> hook) { m_beforeChecks = std::move(hook); }
    // After the required fields, before the archive is opened. Returning a text stops the save
    // and shows the text in a warning box (an empty text stops it silently); nullopt goes on.
    void setBeforeSave(std::function<std::optional<QString>()> hook) { m_beforeSave = std::move(hook); }
    // Fills the fields no component is bound to (flags derived from other controls) in the record
    // about to be written.
    void setBeforeWrite(std::function<void(Record&)> hook) { m_beforeWrite = std::move(hook); }

    // The number New has just proposed for the new document (UniqueNumber), free in `year` (the
    // year of the date New wrote; empty for a yearly file) when New read the archive. A blank
    // card, a load and an append forget it.
    void setProposedNumber(const QString& number, const QString& year = {})
    {
        m_proposed = number;
        m_proposedYear = year;
    }

    // A record field as the card names it: the caption the window shows beside its component, a
    // check box's words, the column and row of a row's field ("Descrizione della riga 2"), or the
    // name the configuration gives; what a choice of two flags means. Never the record's own
    // field name, unless the card shows that.
    QString fieldName(int field) const;
    QString fieldName(const QString& field) const;
    // The key that names a card in its archive, as a sentence names it: "numero" for a document,
    // the key field's name otherwise ("codice articolo"); empty where no key names a card.
    QString keyName() const;
    // A field the window computes from others when it saves.
    bool isComputed(int field) const;

    // The text of `lblPosizione`, trimmed.
    QString position() const;
    // The record the card was last loaded from or written as: what Save compares the archive with.
    const Record& loadedRecord() const { return m_buffer; }
    // The card shows a stored record as it was loaded or written: Save would change no field.
    bool showsLoadedRecord() const;
    QString archivePath() const;
    const CardEditorConfig& config() const { return m_config; }
    QWidget* window() const { return m_window; }
    QWidget* component(const QString& name) const;
    HintLine* hintLine() const { return m_hints; }
    // The widget that has the keyboard focus while no field of the card has it: after a
    // successful Save, so what is typed next edits nothing, also when a box has come and gone.
    // It is in the window (not hidden, at no size) so that the window gives it the focus back
    // when it is activated again; Tab and clicks never reach it.
    QWidget* focusHolder() const { return m_focusHolder; }

private:
    // Gives the focus to the edit bound to the record field `field`, if there is one, brought
    // into view first.
    void focusField(const QString& field);
    // The component a refusal of the record field `field` gives the focus to: its bound edit, or
    // the one focusInstead names; nullptr when none can take it.
    QWidget* refusalTarget(const QString& field) const;

    struct Binding
    {
        QWidget* component;
        int field;
        bool flag;
        bool keptByBlank;
    };

    void blankCard(bool resetLists);
    void fillCard(const Record& record);
    Record recordFromCard() const;
    bool load(int position, CardAction action);
    void reportArchiveFailure(CardAction action, const ArchiveError& failure);

    // Save without the focus's return: the merged card's save runs it again.
    bool store();
    // How Save's write over a shown card went.
    enum class ShownWrite
    {
        Written,
        NumberTaken, // renumbered to a number of its year that another document holds
        KeyTaken,    // given a key (an article's code) that another card holds
        // The archive holds no record at its position any more (a backup put back): Save offers
        // to store the card as a new one.
        Missing,
        // The record at its position differs from the one the card was loaded from: nothing is
        // written, and the record as stored is handed back.
        Changed,
    };
    // `holder`: the card that holds the key, for KeyTaken.
    ShownWrite writeShown(const RecordFile& file, int position, const Record& record, Record& stored,
                          int& holder) const;
    // What the user chose for a card whose record changed in the archive since it was shown.
    enum class StaleChoice
    {
        Nothing,
        IntoStored,
        AsNew,
        ShowStored,
        ShowHolder, // the card that holds the card's key, at `holder`
    };
    // The lines the question lists for what the archive changed, and what they tell besides.
    void describeChanges(const Record& stored, const StaleChanges& changes,
                         CardTexts::ChangedSinceShown& question) const;
    // The names of every field, made once the card's components exist.
    void nameFields();
    StaleChoice askAboutChange(const Record& stored, const Record& card, const StaleChanges& changes,
                               int& holder);
    // Shows `merged` and saves it over `stored`, through the window's own steps of Save, which
    // compute again what it computes; `told` once it is stored.
    bool saveMerged(int position, const Record& merged, const Record& stored, const QString& told);
    // The key naming a card in its archive (an article's code, a document's number and year);
    // empty when nothing names one.
    QString keyOf(const Record& record) const;
    // The key's record field; empty: none.
    QString keyFieldName() const;
    // The first number of the numbering as the settings hold it now ("1" where none is kept);
    // nothing when they cannot be read. The numbering from it: none without a first number.
    std::optional<QString> firstNumber() const;
    NumberingRule numbering(const std::optional<QString>& first) const;
    // The number a document stored as new gets: its own where it is free in its year, else the
    // one New would give now; nothing for a card that has no number, or when it cannot be told.
    std::optional<NewNumber> numberAsNew(const Record& card);
    // Save found the card's key held by the card at `holder`: says so, and shows that card when
    // the user asks; else the key's field takes the focus. False: nothing stored.
    bool refuseKey(int holder, const QString& key);
    void setPosition(const QString& text);
    void focusFirstField();
    // Appends the new card, keeping its number unique when the editor numbers documents (a
    // renumbered document gets its number in `record`, from the numbering `rule`) and its key
    // unique (`holder`: the card that holds it). 0 when nothing was appended.
    int appendNew(const RecordFile& file, Record& record, const NumberingRule& rule, NewNumber& number,
                  std::optional<NumberTooLong>& tooLong, int& holder) const;
    // The warning on a number too long for its field.
    QString numberTooLongText(const NumberTooLong& refused) const;
    // What became of the number of a document just appended or refused: on the card, in a box.
    bool refuseNumber(const NewNumber& number, const std::optional<NumberTooLong>& tooLong);
    QString appendedText(const NewNumber& number);

    QWidget* m_window;
    CardEditorConfig m_config;
    std::optional<NumberFields> m_numbers; // with uniqueNumber
    std::optional<CardKey> m_key;          // with keyField
    QLabel* m_position;
    HintLine* m_hints = nullptr;
    QWidget* m_focusHolder;
    std::vector<Binding> m_bindings;
    Record m_buffer; // the record as last read or written; fields without a component keep it
    std::function<void(const Record&)> m_afterLoad;
    std::function<void()> m_afterBlank;
    std::function<bool()> m_beforeChecks;
    std::function<std::optional<QString>()> m_beforeSave;
    std::function<void(Record&)> m_beforeWrite;
    QString m_proposed;
    QString m_proposedYear;
    // A document stored as new after its place changed: its number gives way to the first free.
    bool m_storingAsNew = false;
    // What a save of merged edits tells once stored; empty: the plain message.
    QString m_mergedText;
    std::vector<QString> m_names; // by record field
    std::vector<int> m_rowOf;     // by record field: its row, 0 outside the rows
    QSet<int> m_computed;
};
