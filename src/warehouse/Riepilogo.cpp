/*
 * Lists the articles of one category with their values, adds up the total and prepares the print.
 * The base ListWindow works from the configuration built here and calls back: listStarting clears
 * the total, recordListed adds an article to it, and listBuilt writes the total, the count and the
 * number of articles left out into the labels. The print methods read those labels and m_skipped,
 * so they need a finished build; the print button stays disabled from listStarting until
 * listBuilt.
 */
#include "Riepilogo.h"

#include "WarehouseHelp.h"

#include <shell/Guida.h>
#include <ui/ClickableLabel.h>
#include <ui/DialogFrame.h>
#include <ui/Pictures.h>

#include <common/TextHelpers.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

ListWindowConfig inventoryConfig(const QString& filter)
{
    ListWindowConfig config;
    config.caption = QStringLiteral(" Brindel 3.0 - Inventario Merce");
    config.archivePath = ArticleFilePath();
    config.layout = &ArticleLayout();
    config.line = InventoryLineRule();
    // The filter is captured by value because the condition is kept in the configuration and runs
    // after this function has returned.
    config.condition = [filter](const Record& article) {
        return InventoryIncludes(filter, article.text(QStringLiteral("Tipologia")));
    };
    config.emptyFindBox = Platform::Box::Information;
    config.findEnterMovesToButton = false;
    return config;
}

} // namespace

TfrmRiepilogo::TfrmRiepilogo(const QString& filter, QWidget* parent)
    : ListWindow(inventoryConfig(filter), parent)
{
    lblTrovate()->hide(); // the count goes into panInfo
    btnStampa()->setText(QStringLiteral("Stampa inventario"));
    btnChiudi()->setObjectName(QStringLiteral("btnEsci"));
    btnChiudi()->setText(QStringLiteral("Esci"));

    QWidget* panel = panContainer();
    lblTipologia =
        NewNamedLabel(panel, QStringLiteral("lblTipologia"), QStringLiteral("Tipologia selezionata:"));
    titTipologia = NewNamedLabel(panel, QStringLiteral("titTipologia"), InventorySelectionText(filter));
    auto* totalCaption =
        NewNamedLabel(panel, QStringLiteral("lblValoreTotale"), QStringLiteral("Valore totale:"));
    lblTotale = NewNamedLabel(panel, QStringLiteral("lblTotale"), QStringLiteral("0,00"));
    lblEsclusi = NewNamedLabel(panel, QStringLiteral("lblEsclusi"), QString());
    lblEsclusi->setWordWrap(true);
    lblEsclusi->hide();
    panInfo = NewNamedLabel(panel, QStringLiteral("panInfo"), InventoryCountText(0));
    imgGuida = NewIconButton(panel, QStringLiteral("imgGuida"), Glyph::Help, 32, [this] { imgGuidaClick(); });

    auto* grid = new QGridLayout;
    grid->addWidget(lblTipologia, 0, 0);
    grid->addWidget(titTipologia, 0, 1);
    grid->addWidget(totalCaption, 1, 0);
    grid->addWidget(lblTotale, 1, 1);
    grid->setColumnStretch(1, 1);
    // The icon spans both rows in column 2; column 1 takes the spare width, which keeps the icon
    // at the right edge.
    grid->addWidget(imgGuida, 0, 2, 2, 1, Qt::AlignRight);
    extraArea()->addLayout(grid);
    extraArea()->addWidget(lblEsclusi);
    extraArea()->addWidget(panInfo);
}

void TfrmRiepilogo::listStarting()
{
    // Without this reset a second build would add its articles on top of the earlier total.
    m_total.reset();
    m_skipped = 0;
    lblTotale->setText(QStringLiteral("0,00"));
    lblEsclusi->hide();
    // Until a list is built there is nothing to print.
    btnStampa()->setEnabled(false);
}

void TfrmRiepilogo::recordListed(const Record& article)
{
    // An unreadable value throws before the total changes: the article is left out and counted.
    m_total.add(article);
}

void TfrmRiepilogo::listBuilt(const ListResult& result)
{
    // Kept in a member because printLines needs the number after this call has ended. With 5 lines
    // and 2 articles skipped, the count text is made for 5 and the warning for 2 appears; with
    // none skipped the warning is hidden.
    m_skipped = result.skipped;
    lblTotale->setText(m_total.label());
    panInfo->setText(InventoryCountText(int(result.lines.size())));
    lblEsclusi->setText(InventoryIncompleteText(m_skipped));
    lblEsclusi->setVisible(m_skipped > 0);
    btnStampa()->setEnabled(true);
}

QString TfrmRiepilogo::printTitle() const
{
    return QStringLiteral("Inventario merce - Tipologia: ") + TrimText(titTipologia->text());
}

QStringList TfrmRiepilogo::printLines() const
{
    // The footer goes onto a local list, so the window's own lines stay as they are. Five lines
    // print as 7, or as 8 when articles were left out.
    QStringList result = lines();
    result << QStringLiteral("--------------------------")
           << QStringLiteral("VALORE TOTALE: ") + TrimText(lblTotale->text());
    // A total that leaves articles out says so on paper too.
    if (m_skipped > 0) result << InventoryIncompleteText(m_skipped);
    return result;
}

void TfrmRiepilogo::imgGuidaClick()
{
    ShowHelp(this, InventoryHelpTitle(), InventoryHelpParagraphs());
}
