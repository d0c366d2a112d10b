/*
 * Builds numbered rows of widgets from a small configuration and checks them as a caller sees
 * them: by component name, by column index, by page and by record field. Rows, pages and the
 * digits in component names count from 1, while column indexes count from 0 in the order of the
 * configuration. Most tests share one layout of 50 rows on five pages; the paging test uses 30
 * rows on six. Each test builds its own form, so no state passes between them.
 */
#include <ui/NumberedRows.h>

#include "UiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

RowPagesConfig InvoiceLikeRows()
{
    // 50 rows at 10 a page give five pages. The order of the columns matters to the tests: lblRiga
    // is column 0, txtQuant 1 and chkEs 6. Four columns name a record field, and only impLinea
    // carries a hint.
    return {
        50,
        10,
        "panLinee",
        {
            {"lblRiga", RowWidget::Number, "", 30, Qt::AlignRight},
            {"txtQuant", RowWidget::Edit, "Quant.", 60, Qt::AlignCenter, "Quant"},
            {"txtDescBene", RowWidget::Edit, "Descrizione bene o servizio:", 0, Qt::AlignLeft, "DescBene"},
            {"impLinea", RowWidget::PictureButton, "", 22, Qt::AlignCenter, "",
             "Importa i dati dal magazzino."},
            {"txtPercIva", RowWidget::ComboEdit, "% IVA:", 70, Qt::AlignRight, "PercIva"},
            {"txtPrezzoTot", RowWidget::Label, "Prezzo totale:", 100, Qt::AlignRight, "PrezzoTot"},
            {"chkEs", RowWidget::CheckBox, "Es.", 20},
        }};
}

struct RowsForm
{
    // Must stay declared before the rows: members are built in this order and destroyed in
    // reverse, so the window exists before the rows are given its address and outlives them.
    QWidget window;
    NumberedRows rows;
    explicit RowsForm(RowPagesConfig config) : rows(&window, std::move(config)) {}
};

} // namespace

TEST(NumberedRows, EveryRowGetsItsNamedComponentOnItsPage)
{
    RowsForm form(InvoiceLikeRows());
    ASSERT_EQ(form.rows.pageCount(), 5);
    // Row, page it stands on.
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {37, 4}, {41, 5}, {50, 5}};
    // The cases take both edges of a page: row 10 gives (10 - 1) / 10 + 1 = 1, row 11 gives 2.
    for (auto [row, page] : cases) {
        EXPECT_EQ(form.rows.pageOfRow(row), page) << row;
        auto* quant = Child<QLineEdit>(form.window, NumberedName("txtQuant", row));
        EXPECT_EQ(form.rows.at<QLineEdit>("txtQuant", row), quant);
        EXPECT_EQ(quant->parentWidget(), Child<QFrame>(form.window, NumberedName("panLinee", page))) << row;
        EXPECT_EQ(form.rows.at<QLabel>("lblRiga", row)->text(), QString::number(row) + ".");
    }
    // A column resolved once hands out the same components by (column, row).
    const int quant = form.rows.columnOf("txtQuant");
    EXPECT_EQ(quant, 1);
    EXPECT_EQ(form.rows.at<QLineEdit>(quant, 37), Child<QLineEdit>(form.window, "txtQuant37"));
    EXPECT_EQ(form.rows.column(quant).size(), 50u);
    form.rows.setText(quant, 12, "3,50");
    EXPECT_EQ(form.rows.text("txtQuant", 12), "3,50");
    EXPECT_EQ(form.rows.at<QLineEdit>("txtQuant", 7)->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(form.rows.at<QComboBox>("txtPercIva", 3)->isEditable());
    // Qt gives an editable combo a completer of its own, so a null one here means the rows took it
    // away.
    EXPECT_EQ(form.rows.at<QComboBox>("txtPercIva", 3)->completer(), nullptr);
    EXPECT_EQ(form.rows.names("impLinea").size(), 50);
    EXPECT_EQ(form.rows.names("impLinea").last(), "impLinea50");
    EXPECT_EQ(form.window.findChildren<QToolButton*>().size(), 50);
    EXPECT_EQ(form.rows.firstRowOf(3), 21);
    EXPECT_EQ(form.rows.lastRowOf(3), 30);
}

TEST(NumberedRows, MistakesInUseOrConfigurationFailLoudly)
{
    RowsForm form(InvoiceLikeRows());
    EXPECT_THROW(form.rows.widget("txtQuant", 0), std::logic_error);
    EXPECT_THROW(form.rows.widget("txtQuant", 51), std::logic_error);
    EXPECT_THROW(form.rows.widget("txtQuantita", 1), std::logic_error);
    // The type asked for must match the row's own component; the line edit inside the combo does
    // not count.
    EXPECT_THROW(form.rows.at<QLineEdit>("txtPercIva", 1), std::logic_error); // a combo edit
    // The seven columns have indexes 0 to 6, so 7 is the first one past the end.
    EXPECT_THROW(form.rows.widget(7, 1), std::logic_error);
    EXPECT_THROW(form.rows.widget(-1, 1), std::logic_error);
    EXPECT_THROW(form.rows.columnOf("txtQuantita"), std::logic_error);
    EXPECT_THROW(form.rows.showPage(6), std::logic_error);
    // A refused page leaves the shown one as it was.
    EXPECT_EQ(form.rows.currentPage(), 1);

    QWidget other;
    EXPECT_THROW(NumberedRows(&other, {30, 7, "grpPage", {{"txtQuant"}}}),
                 std::logic_error); // no whole pages
    // 30 rows at 5 a page divide evenly, so only the repeated column name can be the reason to
    // throw.
    EXPECT_THROW(NumberedRows(&other, {30, 5, "grpPage", {{"txtQuant"}, {"txtQuant"}}}), std::logic_error);
}

TEST(NumberedRows, OnePageIsShownAtATime)
{
    // The quote's rows: five a page on six pages.
    RowsForm form(
        {30, 5, "grpPage", {{"txtQuant", RowWidget::Edit, "Quant.", 60, Qt::AlignCenter, "Quant"}}});
    ASSERT_EQ(form.rows.pageCount(), 6);
    // A child of a window not yet shown reports isVisible() as false, so the checks below need the
    // window up.
    ShowActive(form.window);
    EXPECT_EQ(form.rows.currentPage(), 1);
    EXPECT_EQ(form.rows.pageOfRow(26), 6);
    for (int shown : {4, 6, 1}) {
        form.rows.showPage(shown);
        EXPECT_EQ(form.rows.currentPage(), shown);
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(form.rows.page(p)->isVisible(), p == shown) << shown << " " << p;
        // Every page stands at the same spot.
        EXPECT_EQ(form.rows.page(shown)->pos(), form.rows.page(1)->pos());
    }
    for (int p = 1; p <= 6; ++p)
        form.rows.page(p)->hide();
    // The pages were hidden directly, not through the rows, so the current page follows the pages'
    // real state; 0 means none.
    EXPECT_EQ(form.rows.currentPage(), 0);
}

TEST(NumberedRows, HandlersReceiveTheirRowNumber)
{
    RowsForm form(InvoiceLikeRows());
    std::vector<int> clicked;
    form.rows.bind<QToolButton>("impLinea", &QToolButton::clicked, [&](int row) { clicked.push_back(row); });
    std::vector<int> toggled;
    form.rows.bind<QCheckBox>("chkEs", &QCheckBox::toggled, [&](int row) { toggled.push_back(row); });
    form.rows.at<QToolButton>("impLinea", 23)->click();
    form.rows.at<QToolButton>("impLinea", 1)->click();
    form.rows.at<QCheckBox>("chkEs", 50)->click();
    EXPECT_EQ(clicked, (std::vector<int>{23, 1}));
    EXPECT_EQ(toggled, std::vector<int>{50});

    EXPECT_EQ(form.rows.locate(form.rows.widget("txtDescBene", 42)),
              std::make_pair(QString("txtDescBene"), 42));
    // A widget outside the rows gives row 0, which no real row has.
    EXPECT_EQ(form.rows.locate(&form.window).second, 0);
}

TEST(NumberedRows, StoredColumnsMapToTheirRecordFields)
{
    RowsForm form(InvoiceLikeRows());
    EXPECT_EQ(form.rows.fieldStem("txtDescBene"), "DescBene");
    EXPECT_EQ(form.rows.fieldStem("impLinea"), "");
    EXPECT_EQ(form.rows.componentStem("PrezzoTot"), "txtPrezzoTot");
    // An unknown field gives an empty stem, whereas columnOf throws on an unknown column.
    EXPECT_EQ(form.rows.componentStem("PrezzoUni"), "");

    const std::vector<CardField> fields = form.rows.cardFields();
    ASSERT_EQ(fields.size(), 4u * 50u); // the row number, picker and unstored box are not fields
    EXPECT_EQ(fields[0].component, "txtQuant01");
    EXPECT_EQ(fields[0].field, "Quant01");
    // Fields run column by column: 57 = 1 * 50 + 7, the second stored column at its eighth row.
    EXPECT_EQ(fields[57].component, "txtDescBene08");
    EXPECT_EQ(fields[57].field, "DescBene08");

    const std::vector<ControlHint> hints = form.rows.hints();
    ASSERT_EQ(hints.size(), 50u);
    EXPECT_EQ(hints[49].component, "impLinea50");
    EXPECT_EQ(hints[49].hint, "Importa i dati dal magazzino.");

    form.rows.setText("txtPrezzoTot", 9, "12,20");
    form.rows.setText("txtPercIva", 9, "22,00");
    EXPECT_EQ(form.rows.text("txtPrezzoTot", 9), "12,20");
    EXPECT_EQ(form.rows.at<QComboBox>("txtPercIva", 9)->currentText(), "22,00");
}
