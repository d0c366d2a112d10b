/*
 * Lets the user pick a stored quote or DDT of a chosen year and copies its rows into the invoice
 * editor. The window starts on a year panel; `btnApriClick` turns the year into an archive path,
 * gives it to the base `ListWindow` and shows the search step. A chosen line reaches
 * `InvoiceImportRoutes` through the config's `load` callback, under the window's routing token.
 * That token must therefore be set before a line can be chosen, which `ShowInvoiceImport` does.
 */
#include "DocumentImport.h"

#include "DocumentLists.h"
#include "DocumentModel.h"
#include "KindWindows.h"

#include <common/TextHelpers.h>
#include <common/YearFile.h>
#include <einvoice/InvoiceImports.h>
#include <registries/TrovaPick.h>
#include <ui/DialogFrame.h>
#include <ui/YearField.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Launcher, route key and pick target all use this one constant, because a token that differs from
// the route's key writes nothing.
const QString InvoiceToken = QStringLiteral("fatturexml");

// The config leaves `archivePath` unset, since the year is not known until `btnApriClick` supplies
// the path.
ListWindowConfig importConfig(DocumentKind kind, const SatelliteDialog* window)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    ListWindowConfig config;
    config.caption = setup.importCaption;
    config.layout = &setup.layout();
    config.line = DocumentLineRule(kind);
    config.criteria = DocumentSearchCriteria(setup.importNumberLabel);
    config.countPrefix = QStringLiteral("Il presente elenco contiene ");
    config.printTitle = setup.importPrintTitle;
    // The callback keeps the window pointer and asks for the token when a line is chosen, so a
    // token set after construction still counts.
    config.load = [window, kind](int, const Record& record) {
        InvoiceImportRoutes(kind).deliver(window->routingToken(), record);
    };
    return config;
}

} // namespace

// Both tables are built on the first call and live until the program ends, so callers may keep the
// reference.
const RoutingTable<Record>& InvoiceImportRoutes(DocumentKind kind)
{
    const auto build = [](DocumentKind of) {
        RoutingTable<Record> routes;
        // The kind is captured by value because the route outlives the call of `build` that made
        // it.
        routes.route(InvoiceToken, [of](const Record& record) {
            const DocumentModel document(of, record);
            // Wraps a value already read from the model as a field getter that ignores its record
            // argument. It copies the string, so the getter does not depend on the local
            // `document`.
            const auto text = [](const QString& value) {
                return [value](const Record&) { return value; };
            };
            PickTarget target{InvoiceToken, QStringLiteral("frmFattureXML"), {}};
            if (KindSetup(of).importsReference) {
                // A DDT number cut to the invoice's field would name another document.
                target.fields.push_back(
                    {QStringLiteral("txtNumeroDDT"), text(document.number), QStringLiteral("Numero DDT")});
                target.fields.push_back({QStringLiteral("txtDataDDT"), text(document.date)});
            }
            // Rows without text are pushed too: a quote with 3 filled rows still sends empty texts
            // for rows 4 to 30.
            for (int row = 1; row <= DocumentRowCount; ++row)
                target.fields.push_back(
                    {NumberedName(QStringLiteral("txtDescBene"), row), text(document.row(row).description)});
            for (int row = 1; row <= DocumentRowCount; ++row)
                target.fields.push_back(
                    {NumberedName(QStringLiteral("txtPrezzoUni"), row), text(document.row(row).price)});
            WritePickTarget(target, record);
        });
        return routes;
    };
    static const RoutingTable<Record> quote = build(DocumentKind::Quote);
    static const RoutingTable<Record> ddt = build(DocumentKind::Ddt);
    return kind == DocumentKind::Quote ? quote : ddt;
}

DocumentImportWindow::DocumentImportWindow(DocumentKind kind, QWidget* parent)
    : ListWindow(importConfig(kind, this), parent), m_extension(KindSetup(kind).extension)
{
    buildYearPanel(kind);
    // The panel must be built first, because both pointers are null until `buildYearPanel` has
    // run.
    addFirstStep(m_panAnno, m_year);
    panAvvio()->hide();
}

void DocumentImportWindow::buildYearPanel(DocumentKind kind)
{
    const DocumentKindSetup& setup = KindSetup(kind);
    m_panAnno = new QWidget(this);
    m_panAnno->setObjectName(QStringLiteral("panAnno"));
    auto* panel = new QVBoxLayout(m_panAnno);

    const auto addLabel = [this, panel](const QString& name, const QString& text) {
        QLabel* label = NewNamedLabel(m_panAnno, name, text, true);
        panel->addWidget(label);
        return label;
    };
    QLabel* title = addLabel(QStringLiteral("lblTitolo"), setup.importTitle);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    // A steel blue deep enough for the white words.
    title->setStyleSheet(QStringLiteral("color: white; background: #3B6E98; padding: 6px;"));
    addLabel(QStringLiteral("lblInfo01"), setup.importInfo);
    addLabel(QStringLiteral("lblInfoAnno"), QStringLiteral("Indicare l'anno solare e premere Apri."));

    auto* yearRow = new QHBoxLayout;
    panel->addLayout(yearRow);
    m_year = new QLineEdit(m_panAnno);
    m_year->setObjectName(QStringLiteral("txtAnno"));
    m_year->setFont(big);
    m_year->setMaximumWidth(120);
    yearRow->addWidget(m_year);
    m_open = NewButton(m_panAnno, QStringLiteral("btnApri"), QStringLiteral("Apri"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the year field
    // could then press one of them.
    m_open->setAutoDefault(false);
    yearRow->addWidget(m_open);
    yearRow->addStretch();
    SetupYearEdit(m_year, m_open);

    addLabel(QStringLiteral("lblInfo02"), setup.importNote);
    QPushButton* close = NewButton(m_panAnno, QStringLiteral("btnClose"), QStringLiteral("Chiudi"));
    close->setAutoDefault(false);
    // Stands where the search's "Cerca" will be; it does nothing.
    QPushButton* noSearch = NewButton(m_panAnno, QStringLiteral("btnNoCerca"), QStringLiteral("Cerca"));
    noSearch->setEnabled(false);
    addStepFoot(panel, close, noSearch);
    // Keeps the path of the opened year file as text; it stays hidden and belongs to no layout.
    m_file = new QLabel(m_panAnno);
    m_file->setObjectName(QStringLiteral("lblFile"));
    m_file->hide();

    connect(m_open, &QPushButton::clicked, this, [this] { btnApriClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void DocumentImportWindow::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not propose the year again. Once the search step has replaced the panel
    // there is no year to propose.
    if (event->spontaneous() || !m_panAnno->isVisible()) return;
    ProposeValue(m_year, CurrentYearText());
}

// A refused year returns before anything changes, so the panel stays up for another try. Otherwise
// the path is in place before the search step appears, and the focus call comes last so that it
// finds the new step visible.
void DocumentImportWindow::btnApriClick()
{
    if (!CheckYearEdit(m_year)) return;
    const QString path = YearFilePath(TrimText(m_year->text()), m_extension);
    m_file->setText(path);
    setArchivePath(path);
    m_panAnno->hide();
    panAvvio()->show();
    focusVisibleStep();
}

TfrmImportaPreventivi::TfrmImportaPreventivi(QWidget* parent)
    : DocumentImportWindow(DocumentKind::Quote, parent)
{
    setObjectName(QStringLiteral("frmImportaPreventivi"));
}

TfrmImportaDDT::TfrmImportaDDT(QWidget* parent) : DocumentImportWindow(DocumentKind::Ddt, parent)
{
    setObjectName(QStringLiteral("frmImportaDDT"));
}

void ShowInvoiceImport(QWidget* caller, DocumentKind kind)
{
    auto window = CreateForKind<DocumentImportWindow, TfrmImportaPreventivi, TfrmImportaDDT>(kind, caller);
    window->setRoutingToken(InvoiceToken);
    window->showModal();
}

void InstallInvoiceImports()
{
    // The order matters: the quote launcher comes first, the DDT launcher second. Both have the
    // same signature, so a swap would compile and open the wrong archive.
    SetInvoiceImportLaunchers({[](QWidget* caller) { ShowInvoiceImport(caller, DocumentKind::Quote); },
                               [](QWidget* caller) { ShowInvoiceImport(caller, DocumentKind::Ddt); }});
}
