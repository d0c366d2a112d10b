/*
 * Runs the schedule in two stages: a start panel, where a year is opened or a view of the calendar
 * is called up, and the card that edits the deadlines of the opened year. Each showing by the
 * program returns to the panel and runs the alarm, whose count decides the banner, the OK button
 * and the sound. Opening a year hands its file to the editor and leaves the path in the hidden
 * `lblFile`, from which the search, the export and the flag lists take it. Save passes through the
 * checks set in `buildCard`, which also compose the date and time labels.
 */
#include "Scadenzario.h"

#include "DaConfermare.h"
#include "DeadlineRecord.h"
#include "ExpImminenti.h"
#include "ExpScadenzario.h"
#include "ScheduleModel.h"
#include "TrovaScadenzario.h"

#include <common/AppContext.h>
#include <common/MonthNames.h>
#include <common/RecordFile.h>
#include <common/TextHelpers.h>
#include <registries/TrovaClienti.h>
#include <shell/CodFisc.h>
#include <shell/Guida.h>
#include <ui/CalendarPages.h>
#include <ui/DecimalField.h>
#include <ui/DialogFrame.h>
#include <ui/EditText.h>
#include <ui/FieldWidth.h>
#include <ui/Forms.h>
#include <ui/PickOnlyCombo.h>
#include <ui/ProposedValue.h>
#include <ui/ToolTips.h>
#include <ui/YearField.h>
#include <ui/YearMenu.h>
#include <ui/WindowLook.h>
#include <ui/TabChain.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

const QString Caption = QStringLiteral(" Brindel 3.0 - Scadenzario e appuntamenti");
const QString SoundFile = QStringLiteral("Avviso.mp3");

// Key filter and Enter target of every card field, in the order of the Enter chain.
InputTable deadlineInput()
{
    using K = KeyFilterKind;
    // This one table also gives the Tab order and the fonts, so a new edit or list belongs here.
    // `ClearOnly` marks the four pick lists, and the last row leads back to the first, which
    // closes the ring.
    return {
        {"txtGiorno", K::ClearOnly, "txtMese"},
        {"txtMese", K::ClearOnly, "txtOreApp"},
        {"txtOreApp", K::ClearOnly, "txtMinutiApp"},
        {"txtMinutiApp", K::ClearOnly, "txtAvviso"},
        {"txtAvviso", K::Digit, "txtPagatore"},
        {"txtPagatore", K::None, "txtCodFisc"},
        {"txtCodFisc", K::None, "txtNumTessera", Tidy::TrimUpper},
        {"txtNumTessera", K::None, "txtCarica"},
        {"txtCarica", K::None, "txtTelCel"},
        {"txtTelCel", K::None, "txtRecapito"},
        {"txtRecapito", K::None, "txtAnticipi"},
        {"txtAnticipi", K::None, "txtComplessivo"},
        {"txtComplessivo", K::None, "txtRateazione"},
        {"txtRateazione", K::None, "txtBeneficiario"},
        {"txtBeneficiario", K::None, "txtDettagli"},
        {"txtDettagli", K::None, "txtOfficina"},
        {"txtOfficina", K::None, "txtCosto"},
        {"txtCosto", K::Decimal, "txtContatto"},
        {"txtContatto", K::None, "txtNote"},
        {"txtNote", K::None, "txtGiorno"},
    };
}

// Every field of the record and the component that shows it: the component is named after the
// field, the year, date and time are labels.
std::vector<CardField> deadlineFields()
{
    // `Costo` becomes `txtCosto`, the flag `Effettuata` becomes `chkEffettuata` and `Data` becomes
    // `lblData`. The names come from the layout, so a field added there needs a component of the
    // matching name in `buildCard`.
    std::vector<CardField> fields;
    const RecordLayout& layout = DeadlineLayout();
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const QString name = layout.field(i).name;
        const bool label = name == u"Anno" || name == u"Data" || name == u"Ora";
        const bool flag = layout.field(i).kind == FieldKind::Flag;
        fields.push_back({(label  ? QStringLiteral("lbl")
                           : flag ? QStringLiteral("chk")
                                  : QStringLiteral("txt")) +
                              name,
                          name});
    }
    return fields;
}

} // namespace

const CardLook& ScheduleLook()
{
    // The card's fields in Verdana 12 bold: the edits 22 high, the day, month, hour and minute
    // lists 23.
    const auto fields = [](bool lists) {
        QStringList names;
        // The key filter is what tells the two kinds apart: `fields(true)` gives the four lists,
        // `fields(false)` the other sixteen rows.
        for (const InputRow& row : deadlineInput())
            if ((row.filter == KeyFilterKind::ClearOnly) == lists) names << row.component;
        return names;
    };
    // The commands stand along the top, as on the other maximised work windows, so the card keeps
    // the panel's whole width.
    static const CardLook look{
        .window = {.backdrop = Backdrops::BlueToWhite,
                   .panel = QStringLiteral("panContainer"),
                   .panelSize = {995, 692},
                   .fonts = {{{QStringLiteral("panInfo")}, TahomaFont(12)},
                             {{QStringLiteral("lblPosizione")}, VerdanaFont(12, true)},
                             {fields(false), VerdanaFont(12, true), 22},
                             {fields(true), VerdanaFont(12, true), 23}}},
        .commands = CommandPlace::Bar,
        .groups = {{{}, {"cmdNuovo", "cmdSalva", "cmdDuplica", "cmdTrova"}},
                   {{}, {"cmdImporta", "cmdStampa"}},
                   {{}, {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo"}},
                   {{}, {"cmdEsporta"}},
                   {{}, {"cmdDaConfermare", "cmdDaEffettuare", "cmdEffettuate"}},
                   {{}, {"cmdGuida", "cmdEsci"}}},
        .statusStrip = StripFill::DarkBlue,
        .sectionGround = PlainGround};
    // The groups above refer to commands by object name, so a command renamed in `buildCard` must
    // be renamed here too. The four arrows and `lblPosizione` are named here but are not among the
    // commands `buildCard` adds.
    return look;
}

TfrmScadenzario::TfrmScadenzario(QWidget* parent) : CardWindow(Caption, ScheduleLook(), parent)
{
    buildYearPanel();
    buildCard();
}

// Lays the start panel on a grid of four columns: the year, the calendar and its two views on the
// left pair, the banners, OK, help and exit on the right pair.
void TfrmScadenzario::buildYearPanel()
{
    QFrame* panel = addStartPanel(QStringLiteral("panAvvio"));
    auto* grid = new QGridLayout(panel);
    // The picture buttons of the panel, placed on its grid: the views show their words beside
    // their picture, help and exit their picture alone (their words are the tooltip).
    const auto pictureButton = [this, panel, grid](const char* name, const QString& caption,
                                                   void (TfrmScadenzario::*handler)(), int row, int column,
                                                   Glyph picture, Qt::ToolButtonStyle style) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        SetWholeToolTip(button, caption);
        button->setIcon(GlyphIcon(picture));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(style);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // A click leaves the keyboard focus where it was, for instance in the year field, and Tab
        // passes these buttons by.
        button->setFocusPolicy(Qt::NoFocus);
        // The member pointer is captured by value, because the click comes long after this helper
        // has returned.
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        grid->addWidget(button, row, column);
    };

    grid->addWidget(NewNamedLabel(panel, QStringLiteral("lblApri"),
                                  QStringLiteral("Indicare l'anno solare e premere Apri.")),
                    0, 0, 1, 2);
    m_year = new QLineEdit(panel);
    m_year->setObjectName(QStringLiteral("txtAnno"));
    m_year->setFont(VerdanaFont(12, true));
    m_year->setFixedWidth(100);
    grid->addWidget(m_year, 1, 0);
    auto* open = new QPushButton(QStringLiteral("Apri"), panel);
    open->setObjectName(QStringLiteral("btnApri"));
    // In a dialog, Qt lets an auto-default button answer Enter pressed in another field; this
    // button and OK opt out.
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, [this] { btnApriClick(); });
    grid->addWidget(open, 1, 1);
    // Takes the button along with the edit, so both must exist by now.
    SetupYearEdit(m_year, open);
    grid->addWidget(
        NewNamedLabel(panel, QStringLiteral("lblInfo05"),
                      QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze.")),
        2, 0, 1, 2);

    m_calendar = new QCalendarWidget(panel);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    // The same clock as the alarm's, so the calendar and the imminent deadlines start from one
    // day.
    m_calendar->setSelectedDate(platform().today());
    // The day and month views read the calendar's date: it follows the month the user pages to.
    KeepDateOnShownPage(m_calendar);
    ShowCalendarReadable(m_calendar);
    grid->addWidget(m_calendar, 3, 0, 1, 2);
    pictureButton("btnGiorno", QStringLiteral("Scadenze del giorno"), &TfrmScadenzario::btnGiornoClick, 4, 0,
                  Glyph::Calendar, Qt::ToolButtonTextBesideIcon);
    pictureButton("btnMese", QStringLiteral("Scadenze del mese"), &TfrmScadenzario::btnMeseClick, 4, 1,
                  Glyph::Calendar, Qt::ToolButtonTextBesideIcon);

    grid->addWidget(NewNamedLabel(panel, QStringLiteral("lblInfo06"),
                                  QStringLiteral("Visualizza le scadenze imminenti.")),
                    0, 2, 1, 2);
    // The two banners share one place; the alarm shows one of them.
    m_present = NewNamedLabel(panel, QStringLiteral("imgPresenti"),
                              QStringLiteral("Sono presenti scadenze imminenti."));
    m_absent =
        NewNamedLabel(panel, QStringLiteral("imgAssenti"), QStringLiteral("Non ci sono scadenze imminenti."));
    for (QLabel* banner : {m_present, m_absent}) {
        // Until the alarm has counted, neither banner shows, and the panel keeps its place.
        QSizePolicy policy = banner->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        banner->setSizePolicy(policy);
        banner->setAlignment(Qt::AlignCenter);
        banner->setMinimumSize(320, 60);
        grid->addWidget(banner, 1, 2, 2, 2);
    }
    // Each banner's white words read on its colour.
    m_present->setStyleSheet(QStringLiteral("background: #B22222; color: white; font: bold 14pt;"));
    m_absent->setStyleSheet(QStringLiteral("background: #267A4B; color: white; font: bold 14pt;"));
    m_present->hide();
    grid->addWidget(NewNamedLabel(panel, QStringLiteral("lblOK"),
                                  QStringLiteral("Premere OK per ottenere l'elenco delle scadenze.")),
                    3, 2, Qt::AlignBottom);
    m_ok = new QPushButton(QStringLiteral("OK"), panel);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    m_ok->setEnabled(false); // until the alarm finds imminent deadlines
    grid->addWidget(m_ok, 3, 3, Qt::AlignBottom);

    pictureButton("imgGuida", QStringLiteral("Guida"), &TfrmScadenzario::imgGuidaClick, 4, 2, Glyph::Help,
                  Qt::ToolButtonIconOnly);
    pictureButton("imgEsci", QStringLiteral("Esci"), &TfrmScadenzario::cmdEsciClick, 4, 3, Glyph::Exit,
                  Qt::ToolButtonIconOnly);

    // Carries the opened year's path as text for the commands below; "FilePath" only fills it
    // until a year is opened.
    m_file = NewNamedLabel(panel, QStringLiteral("lblFile"), QStringLiteral("FilePath"));
    m_file->hide();
}

// The order matters: the sections create the components, the editor is then bound to them by name,
// and only after `setupEditor` can the amount's hooks ask the editor for a component.
void TfrmScadenzario::buildCard()
{
    const auto edit = [this](QWidget* section, const char* name, const char* caption, int row, int column,
                             int span = 1) {
        return addLineEdit(section, QString::fromLatin1(name), QString::fromUtf8(caption), row, column, span);
    };
    const auto combo = [this](QWidget* section, const char* name, const char* caption,
                              const QStringList& items, int row, int column) {
        QComboBox* list =
            addComboEdit(section, QString::fromLatin1(name), QString::fromUtf8(caption), items, row, column);
        const RecordLayout& layout = DeadlineLayout();
        // `mid(3)` drops the "txt" to reach the record field: `txtMese` gives `Mese`, whose
        // capacity is 10.
        const int capacity = layout.field(layout.indexOf(QString::fromLatin1(name).mid(3))).capacity;
        // Compared exactly: "Marzo" stays, "marzo" is emptied.
        SetupPickOnlyCombo(list, items, capacity, PickMatch::Exact);
    };
    // The cast is unchecked, so this may only be given a widget laid out with a `QGridLayout`.
    const auto grid = [](QWidget* section) { return static_cast<QGridLayout*>(section->layout()); };

    // The date in its group with the year beside the month, the time in its own with a colon
    // between hours and minutes, and the notice read as one sentence around its days.
    QFrame* when = addSection();
    addSectionPicture(when, Glyph::Calendar);
    QGroupBox* date =
        addGroup(when, QStringLiteral("grpDataScadenza"), QStringLiteral(" Data scadenza: "), 0, 1);
    combo(date, "txtGiorno", "Giorno:", DayItems(), 0, 0);
    combo(date, "txtMese", "Mese:", MonthNames(), 0, 1);
    // "ANNO" stands here until `btnApriClick` writes the opened year. The year is a label because
    // it belongs to the file: the user chooses it on the start panel, not on the card.
    grid(date)->addWidget(NewNamedLabel(date, QStringLiteral("lblAnno"), QStringLiteral("ANNO")), 1, 2);
    QGroupBox* time =
        addGroup(when, QStringLiteral("grpOraAppuntamento"), QStringLiteral(" Ora appuntamento: "), 0, 2);
    combo(time, "txtOreApp", "Ore:", HourItems(), 0, 0);
    addNote(time, QStringLiteral(":"), 0, 1);
    combo(time, "txtMinutiApp", "Minuti:", MinuteItems(), 0, 2);
    // The notice stands low in the section, on the line of the lists: as far above the section's
    // foot as they are above their groups' (the group's margin and its frame), with room for the
    // highlight above it.
    auto* notice = new QWidget(when);
    (new QGridLayout(notice))->setContentsMargins(0, 4, 0, 5);
    addNote(notice, QStringLiteral("Avvisa n."), 0, 0);
    // The record keeps three characters for the notice and the field takes digits, so "999" is the
    // widest value to make room for.
    FitWidestValue(edit(notice, "txtAvviso", "", 0, 1), QStringLiteral("999"), FieldFit::Exactly);
    addNote(notice, QStringLiteral("giorni prima della scadenza."), 0, 2);
    grid(when)->addWidget(notice, 0, 3, 2, 1, Qt::AlignBottom);
    // The empty column after the notice takes the spare width, which keeps the groups and the
    // notice together on the left.
    grid(when)->setColumnStretch(4, 1);

    // The small picture buttons beside the contact's name and tax code.
    QFrame* contact = addSection();
    addSectionPicture(contact, Glyph::People);
    edit(contact, "txtPagatore", "Cognome e nome contatto:", 0, 1, 2);
    addButton(contact,
              {QStringLiteral("impPag"), QStringLiteral("Importa"),
               QStringLiteral("Importa i dati dall'archivio dei clienti."), [this] { impPagClick(); }, false,
               Glyph::PickArrow},
              0, 3);
    edit(contact, "txtCodFisc", "Codice fiscale:", 0, 4);
    addButton(contact,
              {QStringLiteral("btnCodFisc"), QStringLiteral("Controlla"),
               QStringLiteral("Controlla il codice fiscale."), [this] { btnCodFiscClick(); }, false, Glyph::Tick},
              0, 5);
    edit(contact, "txtNumTessera", "Comune di residenza:", 1, 1, 2);
    edit(contact, "txtCarica", "Questioni in sospeso:", 1, 3, 3);
    edit(contact, "txtTelCel", "Tel. cellulare:", 2, 1);
    edit(contact, "txtRecapito", "Tel. preferenziale:", 2, 2);

    QFrame* appointment = addSection();
    addSectionPicture(appointment, Glyph::Clipboard);
    edit(appointment, "txtAnticipi", "Operatore telefonico:", 0, 1, 2);
    edit(appointment, "txtComplessivo", "Luogo appuntamento:", 0, 3, 2);
    edit(appointment, "txtRateazione", "Durata prevista:", 1, 1, 2);
    edit(appointment, "txtBeneficiario", "Agente incaricato:", 1, 3, 2);
    edit(appointment, "txtDettagli", "Causale scadenza:", 2, 1, 4);
    // The four columns that hold the edits share the spare width equally; without this the widths
    // would follow the contents.
    for (int column = 1; column <= 4; ++column)
        grid(appointment)->setColumnStretch(column, 1);

    QFrame* payment = addSection();
    addSectionPicture(payment, Glyph::Invoice);
    edit(payment, "txtOfficina", "Modalità di pagamento:", 0, 1, 2);
    edit(payment, "txtCosto", "Importo in euro:", 0, 3);
    edit(payment, "txtContatto", "Estremi ricevuta:", 0, 4);
    // The name must be "chk" plus the name of the flag field, as `deadlineFields` composes it;
    // `cardPrint` looks the box up by the same name.
    addCheckBox(
        payment, QStringLiteral("chkDaConfermare"), QStringLiteral("Appuntamento da confermare"),
        QStringLiteral("Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."), 1,
        1, 2);
    edit(payment, "txtNote", "Note:", 1, 3, 2);
    addCheckBox(payment, QStringLiteral("chkEffettuata"), QStringLiteral("Pagamento effettuato"),
                QStringLiteral("Spunta questa casella per annotare che il pagamento è stata effettuato."), 2,
                1, 2);

    // Never seen by the user, yet bound to the record's `Data` and `Ora` through `deadlineFields`.
    // The check below fills them from the lists.
    addHiddenLabels({QStringLiteral("lblData"), QStringLiteral("lblOra")});

    // With `auto`, a handler inherited from a base class fits as well, although its member pointer
    // has a different type from that of this class's own methods.
    const auto command = [this](const char* name, const char* caption, auto handler,
                                const char* hint = nullptr, std::optional<Glyph> picture = std::nullopt) {
        const QString objectName = QString::fromLatin1(name);
        // A command without a hint takes the standard one for its object name: `cmdSalva` gives
        // none, `cmdImporta` brings its own.
        return CardCommand{objectName,
                           QString::fromUtf8(caption),
                           hint ? QString::fromUtf8(hint) : StandardHint(objectName),
                           [this, handler] { (this->*handler)(); },
                           false,
                           picture};
    };
    // `cmdImporta` opens the print preview in spite of its name; the import of a customer's data
    // is `impPag`, beside the contact's name.
    addCommands({
        command("cmdNuovo", "Nuovo", &TfrmScadenzario::cmdNuovoClick),
        command("cmdSalva", "Salva", &TfrmScadenzario::cmdSalvaClick),
        command("cmdDuplica", "Duplica", &TfrmScadenzario::cmdDuplicaClick),
        command("cmdTrova", "Trova", &TfrmScadenzario::cmdTrovaClick),
        command("cmdImporta", "Anteprima", &TfrmScadenzario::cmdImportaClick,
                "Visualizza l'anteprima di stampa.", Glyph::PrintPreview),
        command("cmdStampa", "Stampa", &TfrmScadenzario::cmdStampaClick),
        command("cmdEsporta", "Esporta", &TfrmScadenzario::cmdEsportaClick),
        command("cmdDaConfermare", "Da confermare", &TfrmScadenzario::cmdDaConfermareClick,
                "Visualizza l'elenco degli appuntamenti in attesa di conferma.", Glyph::Calendar),
        command("cmdDaEffettuare", "Da effettuare", &TfrmScadenzario::cmdDaEffettuareClick,
                "Visualizza il riepilogo dei pagamenti da effettuare, sia scaduti che non.", Glyph::HandCoin),
        command("cmdEffettuate", "Effettuati", &TfrmScadenzario::cmdEffettuateClick,
                "Visualizza il riepilogo storico dei pagamenti effettuati.", Glyph::Tick),
        command("cmdGuida", "Guida", &TfrmScadenzario::imgGuidaClick),
        command("cmdEsci", "Esci", &TfrmScadenzario::cmdEsciClick),
    });

    CardEditorConfig config;
    // Only a starting value: the editor is moved to the chosen year's file when `btnApriClick`
    // hands it over.
    config.fileName = ScheduleFilePath(CurrentYearText());
    config.layout = &DeadlineLayout();
    config.fields = deadlineFields();
    // Gives nothing when the card may be saved, otherwise the message, the kind of box and the
    // component to return to. It captures `this` and reads the components anew at each call, so it
    // judges what is on screen at that moment.
    config.checks = {[this]() -> std::optional<CardRefusal> {
        // The eight texts are matched by position alone: day, month, year, hours, minutes, notice,
        // contact, description. All are strings, so two of them swapped would still compile.
        const DeadlineSaveCheck check =
            CheckDeadlineForSave({text(QStringLiteral("txtGiorno")), text(QStringLiteral("txtMese")),
                                  text(QStringLiteral("lblAnno")), text(QStringLiteral("txtOreApp")),
                                  text(QStringLiteral("txtMinutiApp")), text(QStringLiteral("txtAvviso")),
                                  text(QStringLiteral("txtPagatore")), text(QStringLiteral("txtDettagli"))});
        // The time and date are composed even when a later check refuses them.
        if (!check.ora.isEmpty()) SetEditText(editor().component(QStringLiteral("lblOra")), check.ora);
        // An empty result means that nothing could be composed, and the label then keeps its
        // earlier text.
        if (!check.data.isEmpty()) SetEditText(editor().component(QStringLiteral("lblData")), check.data);
        if (check.ok()) return std::nullopt;
        return CardRefusal{check.message,
                           check.box == DeadlineBox::Plain ? Platform::Box::Plain : Platform::Box::Warning,
                           check.focus};
    }};
    config.input = deadlineInput();
    config.firstField = QStringLiteral("txtGiorno");
    // A copy starts without day and month and at 00:00, so the date and time of the original are
    // not carried over unnoticed.
    config.duplicateValues = {{QStringLiteral("txtGiorno"), QString()},
                              {QStringLiteral("txtMese"), QString()},
                              {QStringLiteral("txtOreApp"), QStringLiteral("00")},
                              {QStringLiteral("txtMinutiApp"), QStringLiteral("00")}};
    // "00" is an entry the lists can hold, and "0,00" is the same amount that Save proposes for an
    // empty field.
    config.blankValues = {{QStringLiteral("txtOreApp"), QStringLiteral("00")},
                          {QStringLiteral("txtMinutiApp"), QStringLiteral("00")},
                          {QStringLiteral("txtCosto"), QStringLiteral("0,00")}};
    // The year has to survive a blank card: `btnApriClick` writes it once per opening, and no
    // field of the card lets the user enter it again.
    config.keptByBlank = {QStringLiteral("lblAnno"), QStringLiteral("lblData"), QStringLiteral("lblOra")};
    config.archiveFailureBox = Platform::Box::Error;
    config.appendedText = QStringLiteral("La scheda corrente è stata salvata in archivio.");
    // The date and the time are composed from their parts by Save.
    config.computed = {QStringLiteral("Data"), QStringLiteral("Ora")};
    config.fieldNames = {{QStringLiteral("Anno"), QStringLiteral("Data scadenza (anno)")},
                         {QStringLiteral("Avviso"), QStringLiteral("Avvisa n. giorni prima della scadenza")}};
    // No other window changes a stored deadline: a card whose record differs from the one loaded
    // is never saved over it.
    setupEditor(std::move(config));

    // The amount shows "0,00" as soon as Save starts, even when a check then refuses the card.
    editor().setBeforeChecks([this] {
        QWidget* amount = editor().component(QStringLiteral("txtCosto"));
        // The text is trimmed first, so an amount made of spaces counts as empty; an amount
        // already typed is left alone.
        if (TrimText(EditText(amount)).isEmpty()) ProposeStartingValue(amount, QStringLiteral("0,00"));
        return true;
    });
    // The Enter target repeats the `txtCosto` row of `deadlineInput`; the two must change
    // together, or Enter and Tab would part ways here.
    DecimalField::install(this, QStringLiteral("txtCosto"), DecimalRule::normalize(4, QStringLiteral("0,00")))
        .enterTarget(editor().component(QStringLiteral("txtContatto")));

    // Tab follows the Enter chain and also visits the two boxes.
    QStringList tabOrder;
    for (const InputRow& row : deadlineInput()) {
        tabOrder << row.component;
        // Puts the first box between the receipt and the notes, so Tab goes `txtContatto`,
        // `chkDaConfermare`, `txtNote`.
        if (row.component == u"txtContatto") tabOrder << QStringLiteral("chkDaConfermare");
    }
    // The table ends with `txtNote`, so the second box comes last, after the notes.
    tabOrder << QStringLiteral("chkEffettuata");
    SetTabChain(this, tabOrder);
}

// Reads a component as it stands on screen, saved or not; the save check and the print both go
// through it.
QString TfrmScadenzario::text(const QString& component) const
{
    return EditText(editor().component(component));
}

void TfrmScadenzario::showEvent(QShowEvent* event)
{
    CardWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Acting on them would throw an open card back to the start panel and ring the alarm
    // again.
    if (!event->spontaneous()) FormShow();
}

void TfrmScadenzario::FormShow()
{
    // Opening a year adds it to the title, so a new showing puts the plain caption back.
    setWindowTitle(Caption);
    showStartPanel(true);
    // The current year is proposed, so the usual case needs only a press of Apri.
    ProposeValue(m_year, CurrentYearText());
    m_year->setFocus();
    // No banner states a count the alarm has not made yet, nor the one of an earlier showing.
    m_present->hide();
    m_absent->hide();
    m_ok->setEnabled(false);
    // The alarm may warn and rings: the schedule is on screen first.
    platform().afterShown(*this, [this] { runAlarm(); });
}

// Counts the imminent deadlines in the current year's file, independently of the year the user
// opens, and sets the banner, OK and the sound from that one count.
void TfrmScadenzario::runAlarm()
{
    // Read once, so that the file chosen and the day tested agree even if midnight passes in
    // between.
    const QDate today = platform().today();
    AlarmCount count;
    try {
        count = CountImminentDeadlines(CurrentYearSchedulePath(today), today);
    } catch (const ArchiveError& failure) {
        // Neither banner: no answer from an earlier showing stays on screen.
        m_present->hide();
        m_absent->hide();
        m_ok->setEnabled(false);
        ShowErrorBox(ArchiveFailureText(failure));
        return;
    }
    // One deadline is enough for the red banner, OK and the sound; a count of 0 shows the green
    // banner and leaves OK disabled.
    const bool imminent = count.imminent > 0;
    m_present->setVisible(imminent);
    m_absent->setVisible(!imminent);
    m_ok->setEnabled(imminent);
    const QString sound = AppContext::filePath(SoundFile);
    // The sound is optional: without the file in place the alarm only shows its banner.
    if (imminent && QFileInfo::exists(sound)) platform().playSound(sound);
    // Comes last, when the banner is already set. Skipped deadlines are not part of the imminent
    // count, so this warning can appear together with the banner that reports none.
    if (count.skipped > 0) ShowWarningBox(SkippedDeadlinesText(count.skipped));
}

void TfrmScadenzario::closeEvent(QCloseEvent* event)
{
    showStartPanel(true);
    // The alarm starts the sound and does not wait for it, so it may still be playing when the
    // window closes.
    platform().stopSound();
    CardWindow::closeEvent(event);
}

void TfrmScadenzario::btnApriClick()
{
    // Tested before anything changes: a refused year leaves the start panel up and the editor on
    // its file.
    if (!CheckYearEdit(m_year)) return;
    // Written before the hand-over, whose blank card keeps `lblAnno`; each card of this file then
    // carries the opened year. The text is trimmed because it becomes part of the record.
    SetEditText(editor().component(QStringLiteral("lblAnno")), TrimText(m_year->text()));
    showStartPanel(false);
    // `lblFile`, the caption and a blank card without a position on that file: nothing of
    // another year's file can be written here.
    HandOverYearFile(this, &editor(), m_year->text(), ScheduleExtension, Caption + QStringLiteral(" anno "));
}

void TfrmScadenzario::btnGiornoClick()
{
    // The view reads the year file of the calendar's date, so it works before any year is opened.
    ShowDeadlineView<TfrmExpGiornaliere>(this, m_calendar->selectedDate());
}

void TfrmScadenzario::btnMeseClick()
{
    ShowDeadlineView<TfrmExpMensili>(this, m_calendar->selectedDate());
}

void TfrmScadenzario::btnOKClick()
{
    // No date is passed: the view asks the platform for today itself. The button is enabled only
    // when the alarm has found something to list.
    ShowDeadlineView<TfrmExpImminenti>(this);
}

void TfrmScadenzario::imgGuidaClick()
{
    ShowHelp(this, QStringLiteral("App Scadenzario e appuntamenti."), ScheduleHelpParagraphs());
}

void TfrmScadenzario::cmdTrovaClick()
{
    // The path is read from the label at each click, so the search follows the year opened last.
    ShowDeadlineSearch(this, TrimText(m_file->text()), QStringLiteral("Scadenzario"));
}

void TfrmScadenzario::cmdEsportaClick()
{
    // The export works from the archive file, so changes on the card that are not yet saved do not
    // appear in it.
    ShowScheduleExport(this, TrimText(m_file->text()));
}

void TfrmScadenzario::cmdDaConfermareClick()
{
    ShowDeadlineFlagList<TfrmDaConfermare>(this, TrimText(m_file->text()));
}

void TfrmScadenzario::cmdDaEffettuareClick()
{
    // `TfrmConfermati` is the list of the payments still to make, whatever its name suggests.
    ShowDeadlineFlagList<TfrmConfermati>(this, TrimText(m_file->text()));
}

void TfrmScadenzario::cmdEffettuateClick()
{
    // `TfrmNonConfermati` is, in the same way, the list of the payments already made.
    ShowDeadlineFlagList<TfrmNonConfermati>(this, TrimText(m_file->text()));
}

void TfrmScadenzario::impPagClick()
{
    // No result comes back to this method: the token tells the search where its pick belongs.
    ShowCustomerSearch(this, QStringLiteral("scadenzario"));
}

void TfrmScadenzario::btnCodFiscClick()
{
    // The code is passed as typed, so it can be checked before the card is saved.
    ShowCodiceFiscaleCheck(this, text(QStringLiteral("txtCodFisc")));
}

// Gathers the printed card from the components and not from the archive, so unsaved changes are
// printed too. Print and preview both start from it and therefore show the same content.
CardPrint TfrmScadenzario::cardPrint() const
{
    const auto ticked = [this](const char* box) {
        // The cast is unchecked, so the name must be that of a check box made in `buildCard`.
        return static_cast<QCheckBox*>(editor().component(QString::fromLatin1(box)))->isChecked();
    };
    return {QStringLiteral("SCHEDA SCADENZA O APPUNTAMENTO"),
            DeadlinePrintRows([this](const QString& component) { return text(component); },
                              ticked("chkDaConfermare"), ticked("chkEffettuata")),
            QString()};
}

void TfrmScadenzario::cmdStampaClick()
{
    PrintCard(cardPrint(), this);
}

void TfrmScadenzario::cmdImportaClick()
{
    PreviewCard(cardPrint(), this);
}
