// Tab and Shift+Tab walked through every window whose description gives its tab order: the
// components reached, from the window's first field round to it again, against the window's table.
#include <documents/DDT.h>
#include <documents/DatiTrasporto.h>
#include <documents/DatiVeicolo.h>
#include <documents/DocumentLists.h>
#include <documents/DocumentPrint.h>
#include <documents/MenuDDT.h>
#include <documents/MenuPreventivi.h>
#include <documents/Preventivi.h>
#include <einvoice/CodeListPicker.h>
#include <registries/Clienti.h>
#include <registries/Fornitori.h>
#include <schedule/Scadenzario.h>
#include <stock/MovementCard.h>
#include <stock/MovementInterval.h>
#include <stock/MovementMenu.h>
#include <stock/MovementPicker.h>

#include <common/RecordLayout.h>

#include <support/FakePlatform.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One walk of the test: `make` builds the window, it is shown, `before` runs if there is one, and
// then `chain` is compared in both directions. The chain must hold at least one name, since its
// first entry is where both walks start.
struct TabTable
{
    // Only labels a failure. Rows that build the same class are told apart here by an ending such
    // as ", page 2" or ", list".
    const char* window;
    // Hands over a new window without a parent, which the test then owns. It is a function and not
    // a ready window because the table is initialised before the tests run, and a QWidget cannot
    // be constructed until the QApplication exists.
    std::function<QWidget*()> make;
    QStringList chain; // from the first field on; Tab from the last leads back to the first
    // What the user did before walking (turned a row page); nothing: the window as it opens.
    std::function<void(QWidget&)> before = {};
};

// The component that has the focus: a combo's edit counts as its combo.
QString Focused()
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus often sits on an inner widget that has no name of its own or one starting with
    // "qt_", so the loop climbs to the nearest ancestor with a name the tables can use.
    while (focus && (focus->objectName().isEmpty() || focus->objectName().startsWith(QLatin1String("qt_"))))
        focus = focus->parentWidget();
    // Reached with null when nothing has the focus or no ancestor has a usable name. The text
    // matches no component, so the comparison fails with a readable entry.
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The components `key` visits from `start` until it comes back there, `start` first; a chain that
// does not come back ends a little longer than `expected`.
QStringList Walk(QWidget& window, const QString& start, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 qsizetype expected)
{
    // The focus is set directly, so the walk does not depend on the field a window picks when it
    // opens, nor on where an earlier walk ended.
    Child(window, start)->setFocus(Qt::OtherFocusReason);
    // Read back from the focus, not copied from `start`: a first field that refuses the focus
    // shows up as a wrong first entry.
    QStringList visited{Focused()};
    // The bound stops a chain that never returns to `start`, for example one that circles among
    // later fields. With 2 names expected the list ends at 5 entries, so it cannot equal the
    // table's chain.
    while (visited.size() <= expected + 2) {
        // The key goes to the widget that really has the focus, such as the edit inside a combo,
        // and is looked up again each turn because the last key moved it.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // The return to `start` is not recorded, so a closed chain lists it once and has the same
        // length as the table's.
        if (Focused() == start) break;
        visited << Focused();
    }
    return visited;
}

QString Numbered(const char* stem, int row)
{
    return NumberedName(QString::fromLatin1(stem), row);
}

// A document row's fields from the quantity to the discount.
QStringList RowFields(int row)
{
    QStringList fields;
    for (const char* stem : {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto"})
        fields << Numbered(stem, row);
    return fields;
}

// Both ends are included, and each row gives six names, its own box right after its discount: rows
// 6 to 10 make 30.
QStringList Rows(int first, int last)
{
    QStringList rows;
    for (int row = first; row <= last; ++row)
        rows << RowFields(row) << Numbered("chkEs", row);
    return rows;
}

// The first page: the boxes of rows 4 and 5 after the last discount.
QStringList FirstPage()
{
    // Rows 4 and 5 cannot go through Rows(), which would put each box right after its own row. The
    // page has 18 + 5 + 5 + 2 = 30 names.
    return Rows(1, 3) + RowFields(4) + RowFields(5) + QStringList{"chkEs04", "chkEs05"};
}

// The quote and the DDT share these 23 names except for the button passed in, which stands between
// the references and the document number.
QStringList DocumentHeader(const char* transport)
{
    return {"txtDitta",        "txtViaDitta",     "txtCapDitta",     "txtCittaDitta", "txtProvDitta",
            "txtIvaDitta",     "txtCodFiscDitta", "txtLibero01",     "txtLibero02",   "txtCliente",
            "txtViaCliente",   "txtCapCliente",   "txtCittaCliente", "txtProvCliente", "txtIvaCliente",
            "txtCodFiscCliente", "txtRiferimenti", transport,        "txtNumFatt",    "txtData",
            "txtPagamento",    "txtBanca",        "txtIban"};
}

// This list and the other shared ones must stay above `tables`: objects in one source file are
// initialised in the order they are defined, and the table copies them while it is built.
const QStringList DocumentFoot{"txtPercIva", "cmdCalcola", "txtNote", "chkSaldata"};

// The cast is not checked at run time, here or in the two functions below, so each may be given
// only to rows whose window derives from the class it names.
void SecondPage(QWidget& editor)
{
    static_cast<DocumentEditor&>(editor).showRowPage(2);
}

void CardShown(QWidget& window)
{
    static_cast<CardWindow&>(window).showStartPanel(false);
}

// A search run with no criteria: its list page shows.
void ListPage(QWidget& window)
{
    // The picker thus has two rows in the table: as it opens, a chain of criteria ending in
    // btnAnnulla and btnCerca, and after this call the chain of the list.
    static_cast<ListWindow&>(window).btnCercaClick();
}

// The movement pickers' list page, load and unload alike.
const QStringList MovementPickerList{"txtTrova",  "txtQuant",  "btnAggiorna", "btnNonAggiornare",
                                     "btnStampa", "btnChiudi", "btnTrova",    "lstRecords"};

// The load and unload cards alike.
const QStringList MovementCardChain{"txtNumDoc",      "txtDataDoc",  "txtFornitore", "txtRecapiti", "txtData",
                                    "txtCodice",      "txtTipologia", "txtMarca",    "txtDescrizione",
                                    "txtCostoUni",    "txtQuant",     "txtCostoTot", "txtNote",
                                    "chkDaSaldare"};

// A row that leaves out the last member is walked as the window opens. On page 2 both documents
// have 23 + 4 + 30 = 57 names, but the quote visits the foot before the rows and the DDT after
// them.
const TabTable tables[] = {
    {"TfrmPreventivi", [] { return new TfrmPreventivi; },
     DocumentHeader("cmdDatiComputer") + FirstPage() + DocumentFoot},
    // The quote's other pages come after its foot.
    {"TfrmPreventivi, page 2", [] { return new TfrmPreventivi; },
     DocumentHeader("cmdDatiComputer") + DocumentFoot + Rows(6, 10), SecondPage},
    {"TfrmDDT", [] { return new TfrmDDT; }, DocumentHeader("cmdDatiTrasporto") + FirstPage() + DocumentFoot},
    {"TfrmDDT, page 2", [] { return new TfrmDDT; },
     DocumentHeader("cmdDatiTrasporto") + Rows(6, 10) + DocumentFoot, SecondPage},
    {"TfrmDatiTrasporto", [] { return new TfrmDatiTrasporto; },
     {"txtVettore", "txtDestinazione", "txtCausale", "txtAspetto", "txtOraPartenza", "txtOraConsegna", "txtPorto",
      "btnApplica", "btnAnnulla"}},
    {"TfrmDatiVeicolo", [] { return new TfrmDatiVeicolo; },
     {"txtVeicolo", "txtMarca", "txtColore", "txtImmatricolazione", "txtAlimentazione", "txtTarga", "btnApplica",
      "btnAnnulla"}},
    {"TfrmClienti", [] { return new TfrmClienti; },
     {"txtCognome",  "txtNome",       "txtDitta",      "txtSesso",      "txtRecapito",   "txtIndirizzoRes",
      "txtProvRes",  "txtComuneRes",  "txtCapRes",     "txtDataNasc",   "txtComuneNasc", "txtProvNasc",
      "txtTelCasa",  "txtTelUff",     "txtTelCel",     "txtPec",        "txtEmail",      "txtCodFisc",
      "txtCarta",    "txtScadeCarta", "txtPartitaIva", "txtIban",       "txtTipoPat",    "txtNumPat",
      "txtEnteRil",  "txtDataRil",    "txtDataSca",    "txtConducente", "txtQuestioni",  "chkRicontatta",
      "txtNote",     "txtCodiceDest"}},
    {"TfrmFornitori", [] { return new TfrmFornitori; },
     {"txtDitta",      "txtTitolare",  "txtRecapito",   "txtIndirizzoRes", "txtProvRes", "txtComuneRes",
      "txtCapRes",     "txtPagamento", "txtTelCasa",    "txtTelUff",       "txtTelCel",  "txtFax",
      "txtEmail",      "txtCodFisc",   "txtCarta",      "txtScadeCarta",   "txtPartitaIva", "txtIban",
      "txtArticoli",   "txtOfferte",   "txtOrdine",     "txtQuestioni",    "chkRicontatta", "txtNote"}},
    {"TfrmCarichi", [] { return new TfrmCarichi; },
     MovementCardChain, CardShown},
    {"TfrmScarichi", [] { return new TfrmScarichi; },
     MovementCardChain, CardShown},
    {"TfrmScadenzario", [] { return new TfrmScadenzario; },
     {"txtGiorno",       "txtMese",       "txtOreApp",    "txtMinutiApp", "txtAvviso",       "txtPagatore",
      "txtCodFisc",      "txtNumTessera", "txtCarica",    "txtTelCel",    "txtRecapito",     "txtAnticipi",
      "txtComplessivo",  "txtRateazione", "txtBeneficiario", "txtDettagli", "txtOfficina",   "txtCosto",
      "txtContatto",     "chkDaConfermare", "txtNote",    "chkEffettuata"},
     CardShown},
    {"TfrmMenuPreventivi", [] { return new TfrmMenuPreventivi; }, {"txtAnnoPreventivi", "btnApriPreventivi"}},
    {"TfrmMenuDDT", [] { return new TfrmMenuDDT; }, {"txtAnnoPreventivi", "btnApriPreventivi"}},
    {"TfrmMenuCarico", [] { return new TfrmMenuCarico; },
     {"txtAnnoLavoro", "btnApriLavoro", "txtAnnoRiepLavoro", "btnApriRiepLavoro"}},
    {"TfrmMenuRiepilogoScarico", [] { return new TfrmMenuRiepilogoScarico; },
     {"txtAnno", "txtTipologia", "txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine", "btnEsci",
      "btnVisualizza"}},
    {"TfrmImportaMagazzino", [] { return new TfrmImportaMagazzino; },
     {"txtCodice", "txtTipologia", "txtMarca", "txtModello", "txtDescrizione", "txtAccessori", "txtFornitore",
      "txtDocumento", "txtCollocazione", "txtNote", "btnAnnulla", "btnCerca"}},
    {"TfrmStampaPrev", [] { return new TfrmStampaPrev; }, {"btnAnnulla", "btnStampa"}},
    {"TfrmCrea_PDF_DDT", [] { return new TfrmCrea_PDF_DDT; }, {"btnAnnulla", "btnStampa"}},
    {"TfrmSospesi", [] { return new TfrmSospesi; }, {"txtTrova", "lstRecords", "btnStampa", "btnTrova", "btnChiudi"}},
    {"TfrmImportaMagazzino, list", [] { return new TfrmImportaMagazzino; }, MovementPickerList, ListPage},
    {"TfrmImportaMagazzinoSca, list", [] { return new TfrmImportaMagazzinoSca; }, MovementPickerList, ListPage},
    {"TfrmImpRegimeFiscale", [] { return new TfrmImpRegimeFiscale; },
     {"txtTrova", "lstRecords", "btnTrova", "btnChiudi", "btnStampa"}},
};

} // namespace

// The checks are EXPECT and not ASSERT, so one window with a wrong order does not hide the result
// of those after it.
TEST(TabChain, EveryWindowIsWalkedInItsStatedOrder)
{
    // Declared outside the loop, so the folder and the fake platform outlive every window made in
    // it.
    TestFolder folder;
    FakePlatform fake;
    for (const TabTable& table : tables) {
        SCOPED_TRACE(table.window);
        // Destroyed at the end of each turn, so a page turned or a search run for one row does not
        // carry over to the next.
        std::unique_ptr<QWidget> window(table.make());
        // Must come before the walk: Qt reports a focus widget only for the active window.
        ShowActive(*window);
        if (table.before) table.before(*window);
        // Joined, so that a failure reads as the two chains.
        const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            // The names contain no spaces, so two different chains cannot join into the same text.
            return Walk(*window, table.chain.first(), key, modifiers, table.chain.size()).join(u' ').toStdString();
        };
        EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier), table.chain.join(u' ').toStdString());
        // Shift+Tab from the first field leads to the last, so the first stays in front and the
        // rest is reversed: A B C becomes C B here, then A C B. Stopping one short of rend()
        // leaves the first name out.
        QStringList backwards(table.chain.rbegin(), table.chain.rend() - 1);
        backwards.prepend(table.chain.first());
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab, so the
        // walk sends the same.
        EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier), backwards.join(u' ').toStdString());
    }
}
