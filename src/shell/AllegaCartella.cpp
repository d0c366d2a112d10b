/*
 * Lets the user attach up to three files, each with a description, to a record. ShowFor copies the
 * caller's hidden labels into the dialog's edits, and "Applica" sends the trimmed edits through a
 * routing table to the window the token names. A chosen file is copied into the attachments folder
 * as soon as it is picked, while the labels change only on "Applica". Slots count from 1 in
 * component names and handlers but from 0 in the arrays, so slot 3 is index 2.
 */
#include "AllegaCartella.h"

#include <common/RecordLayout.h>
#include <common/TextHelpers.h>
#include <ui/CardEditor.h>
#include <ui/ComponentIndex.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/KeyFilters.h>
#include <ui/Platform.h>
#include <ui/ShellOpen.h>

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// The windows that keep attachments in their records, by the token they write.
struct AttachmentTarget
{
    const char* token;
    const char* form;
};
// Both AttachmentRoutes and AttachmentTargetName work from this table, so a new window needs one
// row here, plus labels with the names that FileLabel and DescLabel give.
constexpr AttachmentTarget Targets[] = {
    {"clienti", "frmClienti"}, {"fornitori", "frmFornitori"}, {"magazzino", "frmMagazzino"},
    {"carichi", "frmCarichi"}, {"scarichi", "frmScarichi"},   {"fattureXML", "frmFattureXML"},
};

// The capacity of a description in every record that keeps attachments.
constexpr int DescriptionCapacity = 250;

QString FileLabel(int slot)
{
    return NumberedName(QStringLiteral("lblFile"), slot);
}
QString DescLabel(int slot)
{
    return NumberedName(QStringLiteral("lblDesc"), slot);
}

// Reads through the "text" property, so the kind of widget does not matter. A missing component
// reads as empty text.
QString TextOf(const QWidget* window, const QString& name)
{
    const QWidget* component = FindComponent(window, name);
    return component ? TrimText(component->property("text").toString()) : QString();
}

void SetTextOf(QWidget* window, const QString& name, const QString& text)
{
    if (QWidget* component = FindComponent(window, name)) component->setProperty("text", text);
}

} // namespace

QString AttachmentTargetName(const QString& token)
{
    for (const AttachmentTarget& target : Targets)
        if (token == QLatin1String(target.token)) return QString::fromLatin1(target.form);
    return {};
}

// Built once, on first use. Each writer keeps the form's name and looks the window up at delivery,
// so the table may be built before the window exists and holds no pointer to it.
const RoutingTable<AttachmentSet>& AttachmentRoutes()
{
    static const RoutingTable<AttachmentSet> routes = [] {
        RoutingTable<AttachmentSet> table;
        for (const AttachmentTarget& target : Targets) {
            const QString form = QString::fromLatin1(target.form);
            table.route(QString::fromLatin1(target.token), [form](const AttachmentSet& attachments) {
                if (QWidget* window = Forms::find(form)) WriteAttachmentLabels(window, attachments);
            });
        }
        return table;
    }();
    return routes;
}

AttachmentSet ReadAttachmentLabels(const QWidget* window)
{
    AttachmentSet attachments;
    for (int slot = 1; slot <= AttachmentSlots; ++slot) {
        attachments.files[slot - 1] = TextOf(window, FileLabel(slot));
        attachments.descriptions[slot - 1] = TextOf(window, DescLabel(slot));
    }
    return attachments;
}

// Writes blanks too, so a slot emptied in the dialog is also emptied in the target window.
void WriteAttachmentLabels(QWidget* window, const AttachmentSet& attachments)
{
    for (int slot = 1; slot <= AttachmentSlots; ++slot) {
        SetTextOf(window, FileLabel(slot), attachments.files[slot - 1]);
        SetTextOf(window, DescLabel(slot), attachments.descriptions[slot - 1]);
    }
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent) : SatelliteDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = NewPicture(this, QStringLiteral("imgTitolo"),
                             style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(48, 48));
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int slot = 1; slot <= AttachmentSlots; ++slot) {
        const int i = slot - 1;
        // A slot takes four grid rows: file caption, file name with its buttons, description
        // caption, description. Slot 2 has i = 1 and fills rows 4 to 7.
        const int row = i * 4;
        grid->addWidget(new QLabel(AttachmentCaption(slot, false) + u':', this), row, 0, 1, 4);

        auto* file = new QLineEdit(this);
        file->setObjectName(NumberedName(QStringLiteral("txtFile"), slot));
        // A name comes from browsing or from the caller; typing one would bypass the copy and the
        // name checks of AttachFile.
        file->setReadOnly(true);
        file->setMinimumWidth(360);
        m_txtFile[i] = file;
        grid->addWidget(file, row + 1, 0);

        auto* browse = new QPushButton(QStringLiteral("Sfoglia..."), this);
        browse->setObjectName(NumberedName(QStringLiteral("btnSfoglia"), slot));
        grid->addWidget(browse, row + 1, 1);

        auto* open = new QPushButton(QStringLiteral("Apri"), this);
        open->setObjectName(NumberedName(QStringLiteral("btnApri"), slot));
        // Matches the empty edit: textChanged does not fire for a slot that stays empty, so
        // txtFileChange would not disable the button.
        open->setEnabled(false);
        m_btnApri[i] = open;
        grid->addWidget(open, row + 1, 2);

        auto* clear = NewPictureButton(this, NumberedName(QStringLiteral("imgCancella"), slot),
                                       style()->standardIcon(QStyle::SP_TrashIcon),
                                       QStringLiteral("Togli il file da questa posizione"), 20);
        grid->addWidget(clear, row + 1, 3);

        grid->addWidget(new QLabel(AttachmentCaption(slot, true) + u':', this), row + 2, 0, 1, 4);
        auto* desc = new QLineEdit(this);
        desc->setObjectName(NumberedName(QStringLiteral("txtDesc"), slot));
        // Free text within the code page, and no longer than the record keeps: what is typed is
        // what is stored.
        KeyFilter::of(desc).setTypingLimit(DescriptionCapacity);
        m_txtDesc[i] = desc;
        grid->addWidget(desc, row + 3, 0, 1, 4);

        connect(file, &QLineEdit::textChanged, this, [this, slot] { txtFileChange(slot); });
        connect(browse, &QPushButton::clicked, this, [this, slot] { btnSfogliaClick(slot); });
        connect(open, &QPushButton::clicked, this, [this, slot] { btnApriClick(slot); });
        connect(clear, &QToolButton::clicked, this, [this, slot] { imgCancellaClick(slot); });
    }

    AddApplyCancelFoot(
        this, layout, [this] { btnApplicaClick(); }, [this] { btnAnnullaClick(); });

    setWindowTitle(QStringLiteral(" Allega file"));
}

// The token must be set before the dialog is shown, because btnApplicaClick needs it to find the
// target. The caller supplies the opening values, but the result goes to the window the token
// names.
void TfrmAllegaCartella::ShowFor(QWidget* caller, const QString& token)
{
    TfrmAllegaCartella dialog(caller);
    dialog.setRoutingToken(token);
    dialog.setAttachments(ReadAttachmentLabels(caller));
    dialog.showModal();
}

void TfrmAllegaCartella::setAttachments(const AttachmentSet& attachments)
{
    for (int i = 0; i < AttachmentSlots; ++i) {
        LoadEditText(m_txtFile[i], TrimText(attachments.files[i]));
        LoadEditText(m_txtDesc[i], TrimText(attachments.descriptions[i]));
    }
}

AttachmentSet TfrmAllegaCartella::attachments() const
{
    AttachmentSet result;
    for (int i = 0; i < AttachmentSlots; ++i) {
        result.files[i] = TrimText(m_txtFile[i]->text());
        result.descriptions[i] = TrimText(m_txtDesc[i]->text());
    }
    return result;
}

void TfrmAllegaCartella::txtFileChange(int slot)
{
    m_btnApri[slot - 1]->setEnabled(!TrimText(m_txtFile[slot - 1]->text()).isEmpty());
}

// The edit holds a bare name, so the folder is put in front of it here. The button is enabled only
// for a name that is not blank, so the path does not end at the folder.
void TfrmAllegaCartella::btnApriClick(int slot)
{
    TMisc::Open(Quoted(AttachmentPath(TrimText(m_txtFile[slot - 1]->text()))));
}

// Empties the name only: the description stays in its edit and the copied file stays in the
// folder. The change signal turns "Apri" off.
void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    m_txtFile[slot - 1]->clear();
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const QString chosen = platform().openFileName(this, QStringLiteral("Selezionare il file da allegare:"),
                                                   QString(), QStringLiteral("Tutti i file (*.*)"));
    // An empty path means the choice was cancelled; the slot keeps its name.
    if (chosen.isEmpty()) return;

    // The slot takes the new name only once the file is really in the folder, so that a
    // record never names an attachment that is not there.
    const AttachOutcome outcome =
        AttachFile(chosen, [](const QString& question) { return AskYesNo(question, DefaultAnswer::No); });
    // Declined and Failed both carry a message and leave the slot as it was. A file picked from
    // the attachments folder itself also reports Copied, though nothing was copied.
    if (outcome.status == AttachOutcome::Status::Copied)
        LoadEditText(m_txtFile[slot - 1], outcome.name); // the copy made of the file the user chose
    else
        ShowWarningBox(outcome.message);
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // An unknown token writes nothing and the window stays open.
    if (AttachmentRoutes().deliver(routingToken(), attachments())) accept();
}

// The caller's labels stay as they were, but a file already copied by browsing remains in the
// folder.
void TfrmAllegaCartella::btnAnnullaClick()
{
    reject();
}
