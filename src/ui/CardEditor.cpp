#include "CardEditor.h"

#include "EditText.h"
#include "FocusHighlight.h"
#include "Forms.h"
#include "HintLine.h"
#include "ProposedValue.h"
#include "ShownFlag.h"
#include "WindowFrame.h"

#include <common/AppContext.h>
#include <common/IniFile.h>
#include <common/RecordFile.h>
#include <common/StoredFlag.h>
#include <common/TextHelpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const RecordLayout& requireLayout(const CardEditorConfig& config)
{
    if (!config.layout) throw std::logic_error("card editor without a record layout");
    return *config.layout;
}

// A window that is activated gives the focus back to the widget that had it last, or, when none
// had it, to the first field of its tab chain: after a box, the keys would then go into a field
// the user never chose. Holding the focus here keeps them out of every field.
QWidget* newFocusHolder(QWidget* window)
{
    auto* holder = new QWidget(window);
    holder->setFocusPolicy(Qt::NoFocus);
    holder->setFixedSize(0, 0);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    return holder;
}

} // namespace

QString StandardHint(const QString& button)
{
    static const QHash<QString, QString> hints{
        {QStringLiteral("cmdNuovo"),
         QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {QStringLiteral("cmdDuplica"),
         QStringLiteral(
             "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.")},
        {QStringLiteral("cmdFile"), QStringLiteral("Allega file alla scheda corrente.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva la scheda corrente in archivio.")},
        {QStringLiteral("cmdTrova"), QStringLiteral("Trova una scheda in archivio.")},
        {QStringLiteral("cmdAnteprima"), QStringLiteral("Visualizza l'anteprima di stampa.")},
        {QStringLiteral("cmdStampa"), QStringLiteral("Stampa la scheda corrente.")},
        {QStringLiteral("cmdPDF"), QStringLiteral("Esporta la scheda in formato PDF.")},
        {QStringLiteral("cmdEsporta"),
         QStringLiteral("Esporta le schede in archivio in un foglio di calcolo.")},
        {QStringLiteral("cmdGuida"),
         QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Esci da questa schermata di lavoro.")},
        {QStringLiteral("cmdPrimo"), QStringLiteral("Visualizza la prima scheda in archivio.")},
        {QStringLiteral("cmdIndietro"), QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {QStringLiteral("cmdAvanti"), QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {QStringLiteral("cmdUltimo"), QStringLiteral("Visualizza l'ultima scheda in archivio.")},
    };
    return hints.value(button);
}

QString CardTexts::NumberTakenText(const QString& number)
{
    return QStringLiteral(
               "Attenzione: il numero %1 è già stato assegnato a un altro documento dello stesso anno."
               "\n\r\n\rPer salvare la scheda è necessario indicare un numero diverso.")
        .arg(number);
}

QString CardTexts::RenumberedText(const QString& appended, const QString& proposed, const QString& given)
{
    return appended +
           QStringLiteral(
               "\n\r\n\rIl numero %1 proposto era stato nel frattempo assegnato a un altro documento da "
               "un'altra postazione di lavoro: al documento corrente è stato attribuito il numero %2.")
               .arg(proposed, given);
}

QString CardTexts::AsNewRenumberedText(const QString& appended, const QString& own, const QString& given)
{
    return appended +
           QStringLiteral("\n\r\n\rIl numero %1 è assegnato a un altro documento dello stesso anno: "
                          "al documento corrente è stato attribuito il numero %2, quello che Nuovo "
                          "proporrebbe per un nuovo documento.")
               .arg(own, given);
}

QString CardTexts::ShowHolderAnswer(int position)
{
    return QStringLiteral("Mostra la scheda %1").arg(position);
}

QString CardTexts::KeyTakenText(const QString& keyName, const QString& key, int holder)
{
    return QStringLiteral("Attenzione: il %1 \"%2\" è già quello della scheda numero %3 in archivio, e "
                          "l'archivio tiene una sola scheda per ogni %1: la scheda corrente non è stata "
                          "salvata.\r\n\r\n"
                          "\"%4\": visualizza la scheda numero %3; le modifiche non salvate andranno "
                          "perse.\r\n"
                          "\"Annulla\" (o Invio, o Esc): le modifiche restano visualizzate, per indicare "
                          "un altro %1.")
        .arg(keyName, key, QString::number(holder), ShowHolderAnswer(holder));
}

QString CardTexts::ChangedSinceShownText(const ChangedSinceShown& question)
{
    QString text = QStringLiteral(
        "Attenzione: dopo che la scheda corrente è stata visualizzata, la scheda salvata in archivio "
        "nella stessa posizione è cambiata. Un'altra postazione di lavoro (o un'altra finestra del "
        "programma) può averla salvata, oppure il ripristino di una copia di sicurezza può avervi "
        "messo un'altra scheda.");
    if (!question.otherKeyName.isEmpty())
        text += QStringLiteral("\r\n\r\nLa scheda ora salvata in quella posizione ha un altro %1 (%2). Può "
                               "essere questa stessa scheda, con il %1 cambiato da un'altra postazione di "
                               "lavoro, oppure un'altra scheda che il ripristino di una copia di sicurezza "
                               "ha messo al suo posto: i campi che seguono aiutano a capirlo.")
                    .arg(question.otherKeyName, question.otherKeyValue);
    if (question.holder > 0)
        text += QStringLiteral("\r\n\r\nIl %1 della scheda corrente (%2) è quello della scheda numero %3 in "
                               "archivio, e l'archivio tiene una sola scheda per ogni %1: la scheda corrente "
                               "non può esservi inserita come nuova scheda.")
                    .arg(question.keyName, question.keyValue, QString::number(question.holder));
    if (!question.changes.isEmpty()) {
        text += QStringLiteral("\r\n\r\nCampi cambiati in archivio, con il valore ora salvato:");
        for (const QString& change : question.changes)
            text += QStringLiteral("\r\n   ") + change;
        QStringList more;
        if (question.more == 1)
            more << QStringLiteral("un altro campo");
        else if (question.more > 1)
            more << QStringLiteral("altri %1 campi").arg(question.more);
        if (question.moreRows == 1)
            more << QStringLiteral("un'altra riga");
        else if (question.moreRows > 1)
            more << QStringLiteral("altre %1 righe").arg(question.moreRows);
        if (!more.isEmpty()) text += QStringLiteral("\r\n   e ") + more.join(QStringLiteral(" e ")) + u'.';
    }
    if (question.recomputed)
        text += QStringLiteral(
            "\r\n\r\nGli importi e i totali che il programma calcola non sono elencati: saranno "
            "calcolati di nuovo da ciò che verrà salvato.");
    if (!question.rowsWithoutRoom.isEmpty()) {
        QStringList rows;
        for (const int row : question.rowsWithoutRoom)
            rows << QString::number(row);
        const QString listed = rows.size() == 1 ? rows[0]
                                                : rows.mid(0, rows.size() - 1).join(QStringLiteral(", ")) +
                                                      QStringLiteral(" e ") + rows.last();
        text +=
            (rows.size() == 1
                 ? QStringLiteral(
                       "\r\n\r\n\"%1\" non è disponibile: la riga %2 è stata cambiata sia in archivio sia "
                       "nella scheda corrente, e la scheda salvata non ha una riga libera dove "
                       "aggiungere quella della scheda corrente accanto a quella salvata.")
                 : QStringLiteral(
                       "\r\n\r\n\"%1\" non è disponibile: le righe %2 sono state cambiate sia in "
                       "archivio sia nella scheda corrente, e la scheda salvata non ha abbastanza "
                       "righe libere dove aggiungere quelle della scheda corrente accanto a quelle "
                       "salvate."))
                .arg(IntoStoredAnswer, listed);
    }
    text += QStringLiteral("\r\n");
    if (question.intoStored) {
        text +=
            QStringLiteral("\r\n\"%1\": salva le modifiche della scheda corrente nella scheda in archivio")
                .arg(IntoStoredAnswer);
        if (!question.otherKeyName.isEmpty())
            text += QStringLiteral(", che mantiene il suo %1 (%2)")
                        .arg(question.otherKeyName, question.otherKeyValue);
        text += QStringLiteral("; gli altri campi restano come sono salvati (dove sono cambiati entrambi, "
                               "vale il valore della scheda corrente).");
    }
    if (question.asNew && !question.newNumber.isEmpty()) {
        text += QStringLiteral("\r\n\"%1\": inserisce la scheda corrente in archivio come un secondo "
                               "documento, con il numero %2 (%3): l'archivio conterrà due documenti, "
                               "questo e quello salvato, che resta com'è.")
                    .arg(AsNewAnswer, question.newNumber,
                         question.ownNumber ? QStringLiteral("il suo")
                                            : QStringLiteral("quello che Nuovo proporrebbe ora"));
    } else if (question.asNew) {
        text += QStringLiteral("\r\n\"%1\": inserisce la scheda corrente in archivio come nuova scheda; la "
                               "scheda salvata resta com'è.")
                    .arg(AsNewAnswer);
    }
    text += QStringLiteral("\r\n\"%1\": visualizza la scheda così come è ora salvata in archivio; le "
                           "modifiche non salvate andranno perse.")
                .arg(ShowStoredAnswer);
    if (question.holder > 0)
        text += QStringLiteral("\r\n\"%1\": visualizza la scheda numero %2, che ha il %3 %4; le modifiche "
                               "non salvate andranno perse.")
                    .arg(ShowHolderAnswer(question.holder), QString::number(question.holder),
                         question.keyName, question.keyValue);
    text += QStringLiteral("\r\n\"Annulla\" (o Invio, o Esc): non salva nulla; le modifiche restano "
                           "visualizzate.");
    return text;
}

QString CardTexts::PastTheEndText(int last)
{
    return QStringLiteral(
               "Dopo che la scheda corrente è stata visualizzata, l'archivio è stato sostituito da uno "
               "più breve (ad esempio ripristinando una copia di sicurezza): la scheda corrente non è più "
               "presente in archivio e l'ultima scheda è ora la numero %1.\n\r\n\rNessuna scheda segue "
               "quella corrente.")
        .arg(last);
}

QStringList AttachmentLabels()
{
    QStringList names;
    for (const char* stem : {"lblFile", "lblDesc"})
        for (int i = 1; i <= 3; ++i)
            names << NumberedName(QString::fromLatin1(stem), i);
    return names;
}

QString AttachmentCaption(int slot, bool description)
{
    return (description ? QStringLiteral("Descrizione %1° file allegato")
                        : QStringLiteral("Nome %1° file allegato"))
        .arg(slot);
}

namespace {
const char* const CaptionProperty = "brindelFieldCaption";
} // namespace

void SetFieldCaption(QWidget* component, const QString& caption)
{
    component->setProperty(CaptionProperty, caption);
}

QString FieldCaption(const QWidget* component)
{
    return component->property(CaptionProperty).toString();
}

CardEditor::CardEditor(QWidget* window, CardEditorConfig config)
    : m_window(window), m_config(std::move(config)),
      m_position(qobject_cast<QLabel*>(RequireComponent(window, QStringLiteral("lblPosizione")))),
      m_buffer(requireLayout(m_config))
{
    if (!m_position) throw std::logic_error("lblPosizione is not a label");
    const RecordLayout& layout = *m_config.layout;

    // A configured field name the record lacks is a programming error.
    const auto requireField = [&layout](const QString& name) {
        const int field = layout.indexOf(name);
        if (field < 0) throw std::logic_error("no record field named " + name.toStdString());
        return field;
    };
    QSet<int> boundFields;
    for (const CardField& binding : m_config.fields) {
        QWidget* component = RequireComponent(window, binding.component);
        const int field = requireField(binding.field);
        if (boundFields.contains(field))
            throw std::logic_error("record field bound twice: " + binding.field.toStdString());
        boundFields.insert(field);
        const bool flag = layout.field(field).kind == FieldKind::Flag;
        if (flag != (qobject_cast<QCheckBox*>(component) != nullptr) || (!flag && !HoldsText(component)))
            throw std::logic_error("component does not suit its field: " + binding.component.toStdString());
        m_bindings.push_back({component, field, flag, m_config.keptByBlank.contains(binding.component)});
        if (IsEditable(component)) {
            // Typing stops at the field's capacity. The key filter also keeps out what the code
            // page lacks, whatever the edit's own kind.
            KeyFilter::of(component).setTypingLimit(layout.field(field).capacity);
        }
        // A longer text the program writes (a picker's choice, a setting) is cut where it enters
        // the field, so that the field shows what Save stores; a number is never cut: Save refuses
        // it whole.
        if (layout.field(field).kind == FieldKind::Text)
            SetStoredLength(component, layout.field(field).capacity);
        // A check box shows where the focus is as an edit does (a row's box has no text that
        // the style could frame).
        if (m_config.focusHighlight && (flag || IsEditable(component))) AddFocusHighlight(component);
    }
    for (const RequiredField& required : m_config.required)
        RequireComponent(window, required.component);
    for (const QString& name : m_config.clearedByDuplicate)
        RequireComponent(window, name);
    for (const auto& value : m_config.duplicateValues)
        RequireComponent(window, value.first);
    for (const auto& blank : m_config.blankValues)
        RequireComponent(window, blank.first);
    for (const QString& name : m_config.keptByBlank)
        RequireComponent(window, name);
    if (!m_config.firstField.isEmpty()) RequireComponent(window, m_config.firstField);
    if (const std::optional<StaleMerge>& merge = m_config.staleMerge) {
        // With no field that other windows change, no stored record that differs could be merged.
        if (merge->changedElsewhere.isEmpty())
            throw std::logic_error("stale merge without fields changed elsewhere");
        for (const QString& field : merge->changedElsewhere)
            requireField(field);
        for (const ComputedField& computed : merge->computed) {
            requireField(computed.field);
            for (const QString& field : computed.from)
                requireField(field);
        }
    }
    if (!m_config.keyField.isEmpty()) {
        requireField(m_config.keyField);
        m_key.emplace(layout, m_config.keyField);
    }
    if (const std::optional<RecordRows>& rows = m_config.rows)
        for (int row = 1; row <= rows->count; ++row)
            for (const RecordRows::Column& column : rows->columns)
                requireField(rows->field(column, row));
    for (const QString& field : m_config.computed)
        requireField(field);
    for (const auto& [field, name] : m_config.fieldNames)
        requireField(field);
    for (const FlagChoice& choice : m_config.choices)
        for (const QString& flag : {choice.first, choice.second})
            if (layout.field(requireField(flag)).kind != FieldKind::Flag)
                throw std::logic_error("a choice of a field that is no flag: " + flag.toStdString());
    for (const auto& [part, words] : m_config.parts)
        RequireComponent(window, part);
    if (const auto& unique = m_config.uniqueNumber) {
        requireField(unique->field);
        if (!unique->dateField.isEmpty()) requireField(unique->dateField);
        m_numbers.emplace(layout, unique->field, unique->dateField);
    }
    InstallInputTable(window, m_config.input);
    m_focusHolder = m_config.focusHolder.isEmpty() ? newFocusHolder(window)
                                                   : RequireComponent(window, m_config.focusHolder);

    if (!m_config.hints.empty() || !m_config.background.isEmpty()) {
        auto* line = qobject_cast<QLabel*>(RequireComponent(window, QStringLiteral("panInfo")));
        if (!line) throw std::logic_error("panInfo is not a label");
        m_hints = new HintLine(line);
        for (const ControlHint& hint : m_config.hints)
            m_hints->setHint(RequireComponent(window, hint.component), hint.hint);
        for (const QString& name : m_config.background)
            m_hints->addBackground(RequireComponent(window, name));
    }
    nameFields();
}

CardEditor::~CardEditor() = default;

void CardEditor::nameFields()
{
    const RecordLayout& layout = *m_config.layout;
    const auto count = size_t(layout.fieldCount());
    m_names.assign(count, QString());
    m_rowOf.assign(count, 0);
    // "Comune di residenza:" names the field "Comune di residenza".
    const auto tidy = [](const QString& caption) {
        QString name = TrimText(caption);
        while (name.endsWith(u':'))
            name = TrimText(name.chopped(1));
        return name;
    };
    // The caption the window shows beside the component, or a check box's own words; of an
    // attachment, the name the window that attaches files gives it.
    const QStringList attachments = AttachmentLabels();
    std::vector<const QWidget*> shownIn(count, nullptr);
    for (const Binding& binding : m_bindings) {
        const auto field = size_t(binding.field);
        shownIn[field] = binding.component;
        QString name = FieldCaption(binding.component);
        if (const auto* box = qobject_cast<const QCheckBox*>(binding.component); box && name.isEmpty())
            name = box->text();
        if (const qsizetype slot = attachments.indexOf(binding.component->objectName()); slot >= 0)
            name = AttachmentCaption(int(slot % 3) + 1, slot >= 3);
        m_names[field] = tidy(name);
    }
    // A caption that two parts of the card repeat is told apart by the part's words.
    QHash<QString, int> uses;
    for (const QString& name : m_names)
        if (!name.isEmpty()) ++uses[name];
    for (size_t field = 0; field < count; ++field) {
        if (uses.value(m_names[field]) < 2 || !shownIn[field]) continue;
        for (const auto& [part, words] : m_config.parts)
            if (component(part)->isAncestorOf(shownIn[field])) m_names[field] += u' ' + words;
    }
    if (const std::optional<RecordRows>& rows = m_config.rows)
        for (int row = 1; row <= rows->count; ++row)
            for (const RecordRows::Column& column : rows->columns) {
                const auto field = size_t(layout.indexOf(rows->field(column, row)));
                m_rowOf[field] = row;
                m_names[field] = tidy(column.caption) + QStringLiteral(" della riga %1").arg(row);
                if (column.computed) m_computed.insert(int(field));
            }
    for (const auto& [field, name] : m_config.fieldNames)
        m_names[size_t(layout.indexOf(field))] = name;
    for (const FlagChoice& choice : m_config.choices)
        for (const QString& flag : {choice.first, choice.second})
            m_names[size_t(layout.indexOf(flag))] = choice.name;
    for (size_t field = 0; field < count; ++field)
        if (m_names[field].isEmpty()) m_names[field] = FieldDisplayName(layout, int(field));
    for (const QString& field : m_config.computed)
        m_computed.insert(layout.indexOf(field));
    if (m_config.staleMerge)
        for (const ComputedField& computed : m_config.staleMerge->computed)
            m_computed.insert(layout.indexOf(computed.field));
}

QString CardEditor::fieldName(int field) const
{
    return m_names.at(size_t(field));
}

QString CardEditor::fieldName(const QString& field) const
{
    const int index = m_config.layout->indexOf(field);
    if (index < 0) throw std::logic_error("no record field named " + field.toStdString());
    return fieldName(index);
}

QString CardEditor::keyName() const
{
    if (m_numbers) return QStringLiteral("numero");
    if (m_config.keyField.isEmpty()) return {};
    const QString name = fieldName(m_config.keyField);
    return name.left(1).toLower() + name.mid(1);
}

bool CardEditor::isComputed(int field) const
{
    return m_computed.contains(field);
}

QWidget* CardEditor::component(const QString& name) const
{
    return RequireComponent(m_window, name);
}

QString CardEditor::archivePath() const
{
    return QDir::isAbsolutePath(m_config.fileName) ? m_config.fileName
                                                   : AppContext::filePath(m_config.fileName);
}

QString CardEditor::position() const
{
    return TrimText(m_position->text());
}

void CardEditor::setPosition(const QString& text)
{
    m_position->setText(text);
}

void CardEditor::focusFirstField()
{
    if (m_config.firstField.isEmpty()) return;
    QWidget* first = component(m_config.firstField);
    // A card shown over the section or page the user was on brings its first field into view.
    if (m_config.reveal && !first->isVisibleTo(m_window)) m_config.reveal(m_config.firstField);
    first->setFocus(Qt::OtherFocusReason);
}

void CardEditor::reportArchiveFailure(CardAction action, const ArchiveError& failure)
{
    const auto box = m_config.archiveFailureBoxes.find(action);
    platform().showBox(box == m_config.archiveFailureBoxes.end() ? m_config.archiveFailureBox : box->second,
                       ArchiveFailureText(failure));
}

void CardEditor::formShow()
{
    blankCard(false);
}

void CardEditor::formClose()
{
    ShowInstead(Forms::find(m_config.returnTo), m_window);
}

void CardEditor::newCard()
{
    commitFocusedField();
    blankCard(true);
}

void CardEditor::commitFocusedField()
{
    // A combo's line edit has the focus, the key filter sits on the combo.
    for (QWidget* widget = m_window->focusWidget(); widget && widget != m_window;
         widget = widget->parentWidget())
        if (KeyFilter* filter = KeyFilter::find(widget)) {
            filter->leave();
            return;
        }
}

void CardEditor::switchArchive(const QString& fileName)
{
    m_config.fileName = fileName;
    blankCard(true);
}

void CardEditor::blankCard(bool resetLists)
{
    for (const Binding& binding : m_bindings) {
        if (binding.keptByBlank) continue;
        if (binding.flag) {
            ShowFlag(static_cast<QCheckBox*>(binding.component), StoredFlag());
        } else if (auto* combo = qobject_cast<QComboBox*>(binding.component)) {
            if (resetLists || !combo->isEditable()) combo->setCurrentIndex(-1);
            if (combo->isEditable()) combo->setEditText(QString());
        } else {
            SetEditText(binding.component, QString());
        }
    }
    // The starting values are the program's, typed over by the first key ("15" over "0,00" is 15).
    for (const auto& [name, text] : m_config.blankValues)
        ProposeStartingValue(component(name), text);
    // A flag left shown is the new card's own, whatever the record shown before held.
    ForgetShownFlags(m_window);
    setPosition(QString());
    m_buffer = Record(*m_config.layout);
    setProposedNumber(QString());
    if (m_afterBlank) m_afterBlank();
    // A blank card is shown from its start, as a window opening is, wherever the user had
    // scrolled the card before.
    ShowContentStart(m_window);
    focusFirstField();
}

void CardEditor::fillCard(const Record& record)
{
    if (m_config.mapping) {
        m_config.mapping->show(record);
        return;
    }
    for (const Binding& binding : m_bindings) {
        if (binding.flag) {
            ShowFlag(static_cast<QCheckBox*>(binding.component),
                     StoredFlag::read(record, m_config.layout->field(binding.field).name));
        } else {
            // A text longer than its edit shows its beginning, not its end.
            ShowText(binding.component, record.text(binding.field));
        }
    }
}

Record CardEditor::recordFromCard() const
{
    Record record(*m_config.layout, m_buffer.bytes());
    // Fields without a component keep their texts, not what an older write left behind them.
    record.clearUnusedBytes();
    if (m_config.mapping) {
        m_config.mapping->store(record);
        return record;
    }
    for (const Binding& binding : m_bindings) {
        if (binding.flag)
            FlagShown(static_cast<QCheckBox*>(binding.component))
                .write(record, m_config.layout->field(binding.field).name);
        else
            record.setText(binding.field, EditText(binding.component));
    }
    return record;
}

bool CardEditor::showsLoadedRecord() const
{
    if (position().isEmpty()) return false;
    try {
        Record record = recordFromCard();
        if (m_beforeWrite) m_beforeWrite(record);
        return ChangedFields(m_buffer, record).isEmpty();
    } catch (const std::exception&) {
        // A text the record cannot hold is a change Save has to refuse.
        return false;
    }
}

std::optional<int> CardEditor::recordCount(CardAction action)
{
    try {
        return RecordFile(archivePath(), m_config.layout->size()).count();
    } catch (const ArchiveError& failure) {
        reportArchiveFailure(action, failure);
        return std::nullopt;
    }
}

std::optional<StoredNumbers> CardEditor::storedNumbers(CardAction action, const QString& year)
{
    try {
        const RecordFile file(archivePath(), m_config.layout->size());
        if (!m_numbers) return StoredNumbers{file.count(), {}};
        const RecordSpans stored = file.readSpans(m_numbers->span());
        return StoredNumbers{stored.count, m_numbers->taken(stored, year)};
    } catch (const ArchiveError& failure) {
        reportArchiveFailure(action, failure);
        return std::nullopt;
    }
}

bool CardEditor::loadRecord(int position)
{
    return load(position, CardAction::Load);
}

bool CardEditor::load(int position, CardAction action)
{
    QByteArray bytes;
    try {
        bytes = RecordFile(archivePath(), m_config.layout->size()).read(position);
    } catch (const ArchiveError& failure) {
        reportArchiveFailure(action, failure);
        return false;
    }
    showRecord(position, Record(*m_config.layout, bytes));
    return true;
}

void CardEditor::showRecord(int position, const Record& record)
{
    fillCard(record);
    m_buffer = record;
    setProposedNumber(QString());
    setPosition(QString::number(position));
    if (m_afterLoad) m_afterLoad(record);
}

void CardEditor::first()
{
    commitFocusedField();
    const auto count = recordCount(CardAction::First);
    if (!count) return;
    if (*count == 0) {
        ShowInfoBox(CardTexts::EmptyArchive);
        return;
    }
    load(1, CardAction::First);
}

void CardEditor::last()
{
    commitFocusedField();
    const auto count = recordCount(CardAction::Last);
    if (!count) return;
    if (*count == 0) {
        ShowInfoBox(CardTexts::EmptyArchive);
        return;
    }
    load(*count, CardAction::Last);
}

void CardEditor::next()
{
    commitFocusedField();
    const auto count = recordCount(CardAction::Next);
    if (!count) return;
    if (*count == 0) {
        setPosition(QString());
        ShowInfoBox(CardTexts::EmptyArchive);
        return;
    }
    const int shown = position().toInt(); // 0 for a new card
    if (shown < *count) {
        load(shown + 1, CardAction::Next);
    } else if (shown > *count) {
        // The archive was replaced by a shorter one since the card was shown: no card follows.
        ShowInfoBox(CardTexts::PastTheEndText(*count));
    }
}

void CardEditor::previous()
{
    commitFocusedField();
    const auto count = recordCount(CardAction::Previous);
    if (!count) return;
    if (position() == u"1") return;
    if (*count == 0) {
        ShowInfoBox(CardTexts::EmptyArchive);
        return;
    }
    const int shown = position().toInt(); // 0 for a new card
    // A card past the end of an archive replaced by a shorter one since goes to the last card, the
    // nearest before its place.
    load(shown <= 2 ? 1 : std::min(shown - 1, *count), CardAction::Previous);
}

bool CardEditor::duplicateCard()
{
    commitFocusedField();
    if (position().isEmpty()) {
        ShowWarningBox(CardTexts::DuplicateOfNewCard);
        return false;
    }
    // The archive must be reachable for the copy to be saved later; a failure changes nothing.
    if (!recordCount(CardAction::Duplicate)) return false;
    for (const QString& name : m_config.clearedByDuplicate)
        SetEditText(component(name), QString());
    for (const auto& [name, text] : m_config.duplicateValues) {
        // A list forgets its selection; the text is the one given.
        if (auto* combo = qobject_cast<QComboBox*>(component(name))) combo->setCurrentIndex(-1);
        ProposeStartingValue(component(name), text);
    }
    setPosition(QString());
    focusFirstField();
    ShowInfoBox(CardTexts::DuplicateReady);
    return true;
}

bool CardEditor::checkRequired()
{
    for (const RequiredField& required : m_config.required) {
        QWidget* field = component(required.component);
        if (TrimText(EditText(field)).isEmpty()) {
            ShowWarningBox(required.warning);
            if (required.reveal) required.reveal();
            FocusRefused(field);
            return false;
        }
    }
    for (const SaveCheck& check : m_config.checks) {
        if (const auto refusal = check()) {
            platform().showBox(refusal->box, refusal->message);
            if (!refusal->focus.isEmpty()) FocusRefused(component(refusal->focus));
            return false;
        }
    }
    return true;
}

QWidget* CardEditor::refusalTarget(const QString& field) const
{
    const int index = m_config.layout->indexOf(field);
    for (const Binding& binding : m_bindings) {
        if (binding.field != index) continue;
        QWidget* target = binding.component;
        if (m_config.focusInstead)
            if (const QString instead = m_config.focusInstead(target->objectName()); !instead.isEmpty())
                target = m_window->findChild<QWidget*>(instead);
        const bool proxy = target != binding.component;
        if (target && (proxy ? target->isEnabled() : IsEditable(target))) return target;
    }
    return nullptr;
}

void CardEditor::focusField(const QString& field)
{
    QWidget* target = refusalTarget(field);
    if (!target) return;
    if (m_config.reveal) m_config.reveal(target->objectName());
    FocusRefused(target);
}

bool CardEditor::save()
{
    // The field the user is in keeps the focus while Save works and asks: where nothing is stored,
    // what the user types as a box closes lands where it did before the click. Its exit rule runs
    // before any text is read.
    QPointer<QWidget> typedIn = m_window->focusWidget();
    if (typedIn == m_focusHolder || (typedIn && typedIn->window() != m_window)) typedIn = nullptr;
    commitFocusedField();
    if (store()) return true;
    // A refusal that gave the focus to the value it refuses, or a card now showing another record,
    // keeps it where it went; a step of the window that took it away (a section hidden under it)
    // gives it back.
    QWidget* now = m_window->focusWidget();
    if (typedIn && now != typedIn && (!now || now == m_focusHolder)) {
        if (m_config.reveal && !typedIn->isVisibleTo(m_window)) m_config.reveal(typedIn->objectName());
        typedIn->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool CardEditor::store()
{
    if (m_beforeChecks && !m_beforeChecks()) return false;
    if (!checkRequired()) return false;
    if (m_beforeSave) {
        if (const auto veto = m_beforeSave()) {
            if (!veto->isEmpty()) ShowWarningBox(*veto);
            return false;
        }
    }
    Record record(*m_config.layout);
    try {
        record = recordFromCard();
        if (m_beforeWrite) m_beforeWrite(record);
    } catch (const NotWindows1252& refused) {
        // A text set by the program (a picker, a file) may hold what typing would have refused.
        ShowWarningBox(NotWindows1252Text(refused.character()));
        focusField(refused.name());
        return false;
    } catch (const NumberTooLong& refused) {
        // A number the program set (a total, a proposed number, a configured rate) is never cut
        // on the way to the disk: the user shortens it.
        ShowWarningBox(numberTooLongText(refused));
        focusField(refused.name());
        return false;
    }
    const QString shown = position();
    bool appending = shown.isEmpty();
    m_storingAsNew = false;
    int written = 0;
    if (!appending) {
        ShownWrite overwrite = ShownWrite::Written;
        Record stored(*m_config.layout);
        int holder = 0;
        try {
            bool ok = false;
            written = shown.toInt(&ok);
            if (!ok || written < 1) throw ArchiveError("no record numbered " + shown.toStdString());
            overwrite = writeShown(RecordFile(archivePath(), m_config.layout->size()), written, record,
                                   stored, holder);
        } catch (const ArchiveError& failure) {
            reportArchiveFailure(CardAction::Save, failure);
            return false;
        }
        if (overwrite == ShownWrite::NumberTaken)
            return refuseNumber({NewNumber::Verdict::Taken, record.text(m_config.uniqueNumber->field)},
                                std::nullopt);
        if (overwrite == ShownWrite::KeyTaken) return refuseKey(holder, m_key->of(record));
        if (overwrite == ShownWrite::Missing) {
            // The archive no longer holds the card's record (a backup put back): what was typed is
            // stored as a new card when the user wants it so. That adds a record and replaces none,
            // so Enter answers Yes; No leaves the card as typed, nothing stored.
            if (!AskYesNo(CardTexts::NoLongerStored, DefaultAnswer::Yes)) return false;
            appending = true;
            m_storingAsNew = true;
        } else if (overwrite == ShownWrite::Changed) {
            const std::vector<ComputedField> computed =
                m_config.staleMerge ? m_config.staleMerge->computed : std::vector<ComputedField>();
            const StaleChanges changes =
                CompareWithStored(m_buffer, stored, record, computed, m_config.rows.value_or(RecordRows()));
            // Only what other windows change in place changed, and the user left it alone.
            if (m_config.staleMerge && MergesWithoutAsking(*m_config.layout, changes, *m_config.staleMerge))
                return saveMerged(written, MergeEdits(stored, record, changes), stored,
                                  CardTexts::SavedWithOthers);
            switch (askAboutChange(stored, record, changes, holder)) {
            case StaleChoice::Nothing:
                return false;
            case StaleChoice::ShowStored:
                showRecord(written, stored);
                focusFirstField();
                return false;
            case StaleChoice::ShowHolder:
                if (load(holder, CardAction::Save)) focusFirstField();
                return false;
            case StaleChoice::IntoStored: {
                // A stored card of another key keeps its key: it may be this card with its key
                // corrected elsewhere, and its key is what the rest of the archive knows it by.
                StaleChanges merged = changes;
                if (keyOf(stored) != keyOf(m_buffer))
                    merged.edited.remove(m_config.layout->indexOf(keyFieldName()));
                return saveMerged(written, MergeEdits(stored, record, merged), stored,
                                  CardTexts::SavedIntoStored);
            }
            case StaleChoice::AsNew:
                appending = true;
                m_storingAsNew = true;
                break;
            }
        }
    }
    NewNumber number;
    if (appending) {
        std::optional<NumberTooLong> numberTooLong;
        int holder = 0;
        // A document's number may give way to the one New would give now: its numbering starts
        // where the settings say at this moment, whatever this program read before.
        const NumberingRule rule = m_numbers ? numbering(firstNumber()) : NumberingRule();
        try {
            written = appendNew(RecordFile(archivePath(), m_config.layout->size()), record, rule, number,
                                numberTooLong, holder);
        } catch (const ArchiveError& failure) {
            reportArchiveFailure(CardAction::Save, failure);
            return false;
        }
        if (holder) return refuseKey(holder, m_key->of(record));
        if (!written) return refuseNumber(number, numberTooLong);
    }
    m_buffer = record;
    setPosition(QString::number(written));
    const QString told = appending                 ? appendedText(number)
                         : !m_mergedText.isEmpty() ? m_mergedText
                                                   : CardTexts::Saved;
    // The card now shows what is stored: a key typed into any field edits it, as after a load,
    // and a flag the user changes back is the one just written.
    SettleProposedValues(m_window);
    SettleShownFlags(m_window);
    // No field has the focus after a store.
    m_focusHolder->setFocus(Qt::OtherFocusReason);
    ShowInfoBox(told);
    return true;
}

CardEditor::ShownWrite CardEditor::writeShown(const RecordFile& file, int position, const Record& record,
                                              Record& stored, int& holder) const
{
    // The stored record is compared with the one the card was loaded from in the same hold of the
    // archive as the write, so no other workstation's save can fall in between and be erased.
    ShownWrite outcome = ShownWrite::Written;
    const auto change = [&](const QByteArray& bytes) -> std::optional<QByteArray> {
        const Record now(*m_config.layout, bytes);
        // Nobody else saved it, or the card already holds what was saved: nothing is lost.
        if (ChangedFields(m_buffer, now).isEmpty() || ChangedFields(now, record).isEmpty())
            return record.bytes();
        stored = now;
        outcome = ShownWrite::Changed;
        return std::nullopt;
    };
    // A document given another number, or another year, is checked against the numbers of its
    // year in the same hold, as a new one is; an article given another code against the codes.
    const auto checked = [&](const QByteArray& bytes, const RecordSpans& spans) {
        std::optional<QByteArray> changed = change(bytes);
        if (!changed) return changed;
        if (m_numbers) {
            const DocumentNumber number = m_numbers->of(record);
            if (m_numbers->taken(spans, number.year, position).contains(number.key)) {
                outcome = ShownWrite::NumberTaken;
                changed.reset();
            }
        } else if ((holder = m_key->holder(spans, m_key->of(record), position))) {
            outcome = ShownWrite::KeyTaken;
            changed.reset();
        }
        return changed;
    };
    const bool rekeyed = m_numbers ? m_numbers->of(record) != m_numbers->of(m_buffer)
                                   : m_key && m_key->of(record) != m_key->of(m_buffer);
    const RecordSpan span = m_numbers ? m_numbers->span() : m_key ? m_key->span() : RecordSpan();
    const bool found =
        rekeyed ? file.updateWithSpans(position, span, checked) : file.update(position, change);
    return found ? outcome : ShownWrite::Missing;
}

QString CardEditor::keyOf(const Record& record) const
{
    if (m_numbers) {
        const DocumentNumber number = m_numbers->of(record);
        return number.key + u'/' + number.year;
    }
    return m_key ? m_key->of(record) : QString();
}

QString CardEditor::keyFieldName() const
{
    return m_numbers ? m_config.uniqueNumber->field : m_config.keyField;
}

std::optional<QString> CardEditor::firstNumber() const
{
    const FirstNumberRoute& start = m_config.uniqueNumber->start;
    try {
        const QString first =
            start.filePath ? IniFile::read(start.filePath(), start.section, start.key) : QString();
        return TrimText(first).isEmpty() ? QStringLiteral("1") : first;
    } catch (const IniError&) {
        // A number taken is then refused rather than given from a start that may be out of date.
        return std::nullopt;
    }
}

NumberingRule CardEditor::numbering(const std::optional<QString>& first) const
{
    if (!first || !m_config.uniqueNumber->next) return {};
    return [next = m_config.uniqueNumber->next, first = *first](int stored) { return next(first, stored); };
}

std::optional<NewNumber> CardEditor::numberAsNew(const Record& card)
{
    if (!m_numbers) return std::nullopt;
    const DocumentNumber own = m_numbers->of(card);
    const std::optional<StoredNumbers> stored = storedNumbers(CardAction::Save, own.year);
    if (!stored) return std::nullopt;
    const NewNumber number = CheckNewNumber(card.text(m_config.uniqueNumber->field), true, stored->taken,
                                            stored->count, numbering(firstNumber()));
    if (number.verdict == NewNumber::Verdict::Taken) return std::nullopt;
    return number;
}

CardEditor::StaleChoice CardEditor::askAboutChange(const Record& stored, const Record& card,
                                                   const StaleChanges& changes, int& holder)
{
    CardTexts::ChangedSinceShown question;
    const RecordLayout& layout = *m_config.layout;
    describeChanges(stored, changes, question);
    const bool keyed = m_numbers || m_key;
    if (keyed && keyOf(stored) != keyOf(m_buffer)) {
        // The card's key changed elsewhere, or another card stands at its place: the user judges
        // by the other fields, and the edits may go into it, where it keeps its key.
        question.otherKeyName = keyName();
        question.otherKeyValue = TrimText(stored.text(keyFieldName()));
    }
    if (m_numbers) {
        // A document stored as new is a second one beside the stored one, under a number of its
        // year that no other holds.
        if (const std::optional<NewNumber> number = numberAsNew(card)) {
            question.newNumber = number->number;
            question.ownNumber = number->verdict == NewNumber::Verdict::Free;
        }
    } else if (m_key) {
        // No second card of one key: the card is stored as new only where no card holds its key,
        // and the card elsewhere that holds it can be shown.
        const QString key = m_key->of(card);
        try {
            holder = m_key->holder(RecordFile(archivePath(), layout.size()).readSpans(m_key->span()), key,
                                   position().toInt());
        } catch (const ArchiveError& failure) {
            reportArchiveFailure(CardAction::Save, failure);
            return StaleChoice::Nothing;
        }
        question.asNew = m_key->of(stored) != key && !holder;
        if (holder) {
            question.holder = holder;
            question.keyName = keyName();
            question.keyValue = key;
        }
    }
    // Where a line both sides changed finds no free row, the edits cannot go into the stored card
    // without losing one of the two lines.
    if (!changes.rowsFit) question.intoStored = false;
    QStringList answers;
    std::vector<StaleChoice> choices;
    if (question.intoStored) {
        answers << CardTexts::IntoStoredAnswer;
        choices.push_back(StaleChoice::IntoStored);
    }
    if (question.asNew) {
        answers << CardTexts::AsNewAnswer;
        choices.push_back(StaleChoice::AsNew);
    }
    answers << CardTexts::ShowStoredAnswer;
    choices.push_back(StaleChoice::ShowStored);
    if (question.holder) {
        answers << CardTexts::ShowHolderAnswer(question.holder);
        choices.push_back(StaleChoice::ShowHolder);
    }
    const std::optional<int> chosen = AskChoice(CardTexts::ChangedSinceShownText(question), answers);
    return chosen ? choices.at(size_t(*chosen)) : StaleChoice::Nothing;
}

void CardEditor::describeChanges(const Record& stored, const StaleChanges& changes,
                                 CardTexts::ChangedSinceShown& question) const
{
    const RecordLayout& layout = *m_config.layout;
    // As many lines as a box shows whole on a small screen; each value cut to a line.
    constexpr int ShownChanges = 8;
    constexpr int ShownLength = 40;
    const auto shown = [](QString value) {
        value = TrimText(value);
        if (value.size() > ShownLength) value = value.left(ShownLength - 1) + QChar(0x2026);
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return value;
    };
    const auto add = [&question](const QString& line, bool row = false) {
        if (question.changes.size() < ShownChanges)
            question.changes << line;
        else
            ++(row ? question.moreRows : question.more);
    };
    // A row is told once, as the stored line it now holds, its fields named by their columns.
    const auto rowLine = [&](int row) {
        QStringList parts;
        for (const RecordRows::Column& column : m_config.rows->columns) {
            if (column.computed) continue;
            const int field = layout.indexOf(m_config.rows->field(column, row));
            QString caption = TrimText(column.caption);
            while (caption.endsWith(u':'))
                caption = TrimText(caption.chopped(1));
            if (layout.field(field).kind == FieldKind::Flag) {
                if (StoredFlag::read(stored, layout.field(field).name).isOn()) parts << caption;
                continue;
            }
            const QString value = shown(stored.text(field));
            if (!value.isEmpty()) parts << caption + QStringLiteral(" \"") + value + u'"';
        }
        QString line = QStringLiteral("Riga %1: ").arg(row) +
                       (parts.isEmpty() ? QStringLiteral("(vuota)") : parts.join(QStringLiteral(", ")));
        for (const RowMeeting& meeting : changes.meetings) {
            if (meeting.row != row) continue;
            if (meeting.emptied)
                line += QStringLiteral(" (svuotata nella scheda corrente: con \"%1\" resta com'è salvata)")
                            .arg(CardTexts::IntoStoredAnswer);
            else if (meeting.to)
                line +=
                    QStringLiteral(" (cambiata anche nella scheda corrente: con \"%1\" la riga della scheda "
                                   "corrente va nella riga %2, libera, e restano entrambe)")
                        .arg(CardTexts::IntoStoredAnswer)
                        .arg(meeting.to);
            else {
                line += QStringLiteral(" (cambiata anche nella scheda corrente)");
                question.rowsWithoutRoom << row;
            }
        }
        return line;
    };
    QSet<int> rowsTold;
    QSet<QString> choicesTold;
    for (const int field : changes.stored) {
        if (isComputed(field)) {
            question.recomputed = true;
            continue;
        }
        if (const int row = m_rowOf[size_t(field)]) {
            if (!rowsTold.contains(row) && changes.storedRows.contains(row)) add(rowLine(row), true);
            rowsTold.insert(row);
            continue;
        }
        QString value;
        const auto choice =
            std::find_if(m_config.choices.begin(), m_config.choices.end(), [&](const FlagChoice& c) {
                return c.first == layout.field(field).name || c.second == layout.field(field).name;
            });
        if (choice != m_config.choices.end()) {
            // One line for the pair: what is chosen now.
            if (choicesTold.contains(choice->name)) continue;
            choicesTold.insert(choice->name);
            value = StoredFlag::read(stored, choice->first).isOn() ? choice->firstMeans : choice->secondMeans;
        } else {
            value = shown(stored.text(field));
        }
        QString line = fieldName(field) + QStringLiteral(": ") +
                       (value.isEmpty() ? QStringLiteral("(vuoto)") : u'"' + value + u'"');
        if (changes.both.contains(field)) line += QStringLiteral(" (cambiato anche nella scheda corrente)");
        add(line);
    }
}

bool CardEditor::saveMerged(int position, const Record& merged, const Record& stored, const QString& told)
{
    // The merged card is shown first, so that the window's own steps of Save compute again what
    // it computes (an article's value from the stored stock and the user's cost), and the save
    // compares with what the archive holds now.
    showRecord(position, merged);
    m_buffer = stored;
    const QString before = std::exchange(m_mergedText, told);
    const bool saved = store();
    m_mergedText = before;
    return saved;
}

bool CardEditor::refuseKey(int holder, const QString& key)
{
    const QString text = CardTexts::KeyTakenText(keyName(), key, holder);
    if (AskChoice(text, {CardTexts::ShowHolderAnswer(holder)})) {
        if (load(holder, CardAction::Save)) focusFirstField();
        return false;
    }
    // The key is what the user changes to store the card.
    focusField(keyFieldName());
    return false;
}

int CardEditor::appendNew(const RecordFile& file, Record& record, const NumberingRule& rule,
                          NewNumber& number, std::optional<NumberTooLong>& tooLong, int& holder) const
{
    if (m_key) {
        // Only the codes of the cards stored are read, and no other program appends in between.
        const QString key = m_key->of(record);
        const auto appended =
            file.appendFromSpans(m_key->span(), [&](const RecordSpans& stored) -> std::optional<QByteArray> {
                holder = m_key->holder(stored, key);
                if (holder) return std::nullopt;
                return record.bytes();
            });
        return appended.value_or(0);
    }
    if (!m_config.uniqueNumber) return file.append(record.bytes());
    const UniqueNumber& unique = *m_config.uniqueNumber;
    const int field = m_config.layout->indexOf(unique.field);
    const QString shown = record.text(field);
    const DocumentNumber own = m_numbers->of(record);
    // The number New proposed was free in its year then: taken now, another program took it. A
    // card that was shown (one stored as new after a backup lost its record) has none: its number,
    // taken, is refused.
    // A document stored as new after its place changed takes the number New would give now, as
    // the question said, rather than asking the user to invent one.
    const bool proposed =
        m_storingAsNew ||
        (!m_proposed.isEmpty() && DocumentNumberKey(m_proposed) == own.key && m_proposedYear == own.year);
    // Only the numbers and dates of the documents stored are read, so a long archive on a slow
    // share is checked in moments.
    const auto appended =
        file.appendFromSpans(m_numbers->span(), [&](const RecordSpans& stored) -> std::optional<QByteArray> {
            number = CheckNewNumber(shown, proposed, m_numbers->taken(stored, own.year), stored.count, rule);
            if (number.verdict == NewNumber::Verdict::Taken) return std::nullopt;
            if (number.verdict == NewNumber::Verdict::Renumbered) {
                try {
                    record.setText(field, number.number);
                } catch (const NumberTooLong& refused) {
                    tooLong = refused;
                    return std::nullopt;
                }
            }
            return record.bytes();
        });
    if (!appended) number.number = shown; // what is refused is the number on the card
    return appended.value_or(0);
}

QString CardEditor::numberTooLongText(const NumberTooLong& refused) const
{
    // A field is named by its caption on this card where the card gives one, else by the layout's.
    const auto captionOf = [this](const QString& field) {
        for (const CardField& binding : m_config.fields)
            if (binding.field == field && !binding.caption.isEmpty()) return binding.caption;
        const int index = m_config.layout->indexOf(field);
        return index < 0 ? QString() : m_config.layout->field(index).caption;
    };
    // A computed value is corrected in the typed value it comes from, which the refusal names.
    QString source;
    if (const QWidget* target = refusalTarget(refused.name()))
        for (const Binding& binding : m_bindings)
            if (binding.component == target && m_config.layout->field(binding.field).name != refused.name())
                source = captionOf(m_config.layout->field(binding.field).name);
    return NumberTooLongText(refused, captionOf(refused.name()), source);
}

bool CardEditor::refuseNumber(const NewNumber& number, const std::optional<NumberTooLong>& tooLong)
{
    // The next free number does not fit the field: the user gives one that does.
    ShowWarningBox(tooLong ? numberTooLongText(*tooLong) : CardTexts::NumberTakenText(number.number));
    focusField(m_config.uniqueNumber->field);
    return false;
}

QString CardEditor::appendedText(const NewNumber& number)
{
    const QString proposed = m_proposed;
    setProposedNumber(QString());
    if (number.verdict != NewNumber::Verdict::Renumbered) return m_config.appendedText;
    const int field = m_config.layout->indexOf(m_config.uniqueNumber->field);
    QString own;
    for (const Binding& binding : m_bindings)
        if (binding.field == field) {
            own = TrimText(EditText(binding.component));
            LoadEditText(binding.component, number.number); // as stored
        }
    if (m_storingAsNew) return CardTexts::AsNewRenumberedText(m_config.appendedText, own, number.number);
    return CardTexts::RenumberedText(m_config.appendedText, proposed, number.number);
}
