// Every question the program asks, answered with Enter: a question whose Yes replaces a file, or
// a record over what the user typed, answers No, and what Yes would have replaced stays; the
// questions that only go on answer Yes.
#include <app/Startup.h>
#include <common/SpreadsheetWriter.h>
#include <einvoice/XmlSaveDialog.h>
#include <shell/AllegaCartella.h>
#include <ui/CardEditor.h>
#include <ui/CardReport.h>
#include <ui/EditText.h>
#include <ui/Forms.h>
#include <ui/SpreadsheetExport.h>
#include <warehouse/ArticleRecord.h>

#include <support/FakePlatform.h>
#include <support/FileBytes.h>
#include <support/OtherWorkstation.h>
#include <support/TestFolder.h>
#include <support/UiTest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Builds a minimal invoice holding just a document type, a date and a number. Two calls with
// different numbers and dates give different bytes, so the file on disk and the one being saved
// stand for two distinct invoices.
QByteArray InvoiceFile(const char* number, const char* date)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronica xmlns:p=\"http://"
                      "ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"><FatturaElettronicaBody>"
                      "<DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Data>") +
           date + "</Data><Numero>" + number + "</Numero></DatiGeneraliDocumento></DatiGenerali>"
                                                 "</FatturaElettronicaBody></p:FatturaElettronica>";
}

// Reads what the card shows rather than what is stored. The windows must exist and the component
// must be a QLineEdit, since neither lookup is checked before its result is used.
QString Edited(const QString& component)
{
    return qobject_cast<QLineEdit*>(Child(*Forms::find(QStringLiteral("frmMagazzino")), component))->text();
}

} // namespace

// The table is built before the loop makes a folder, a platform or any window, so its entries are
// functions: each looks these up when it is called, within its own case.
TEST(Questions, EnterAnswersNoWhereYesWouldReplaceAFileOrWhatTheUserTyped)
{
    struct Case
    {
        const char* what;
        // The default button the question must have been asked with; Enter picks it.
        DefaultAnswer onEnter;
        // Puts in place what a Yes would replace.
        std::function<void()> prepare;
        // Does what asks the question.
        std::function<void()> ask;
        // What a Yes would replace, read before and after the question.
        std::function<QByteArray()> kept;
    };
    const QString xml = QStringLiteral("IT01234567890_00012.xml");
    // Lives outside the loop, apart from the folder made for each case, so the chosen attachment
    // comes from somewhere other than the place it is copied to.
    QTemporaryDir sources;
    const QString chosen = sources.filePath(QStringLiteral("contratto.pdf"));
    // A function and not a string, because the path has to be worked out while the case's own
    // folder is in place.
    const auto attached = [] { return AppContext::filePath(QStringLiteral("Documenti_Allegati/contratto.pdf")); };
    const Case cases[] = {
        {"the file of another invoice at the chosen name", DefaultAnswer::No,
         [&] { WriteBytes(AppContext::filePath(xml), InvoiceFile("FT001", "2026-12-13")); },
         [&] {
             // The cast holds because the loop constructs a FakePlatform before it calls this
             // function.
             FakePlatform& fake = static_cast<FakePlatform&>(platform());
             fake.fileAnswers = {AppContext::filePath(xml)};
             QString lastFolder;
             // An empty result is how the save tells that no file was written. The invoice offered
             // is FT002 while FT001 lies at that name, so an overwrite would show in the bytes.
             EXPECT_EQ(SaveXmlWithDialog(nullptr, xml, InvoiceFile("FT002", "2026-12-14"), lastFolder), "");
         },
         [&] { return ReadBytes(AppContext::filePath(xml)); }},
        {"an attachment of the same name", DefaultAnswer::No,
         [&] {
             // The two contents differ, so a replaced attachment cannot pass for the kept one.
             WriteBytes(chosen, "nuovo");
             // The attachments folder must exist before the old file can be written into it. A
             // failed ASSERT here leaves just this lambda, not the test.
             ASSERT_TRUE(QDir().mkpath(QFileInfo(attached()).path()));
             WriteBytes(attached(), "vecchio");
         },
         [&] {
             static_cast<FakePlatform&>(platform()).fileAnswers = {chosen};
             TfrmAllegaCartella dialog;
             Click(dialog, QStringLiteral("btnSfoglia01"));
         },
         [&] { return ReadBytes(attached()); }},
        {"a card saved elsewhere over the stock typed", DefaultAnswer::No,
         [&] {
             // Three stock values tell the copies apart: the card is shown with 10, the other
             // workstation stores 7, and the user types 990. After Enter the field must still read
             // 990 and the file must still hold 7.
             Record article(ArticleLayout());
             article.setText(QStringLiteral("Codice"), QStringLiteral("A1"));
             article.setText(QStringLiteral("Giacenza"), QStringLiteral("10"));
             ArticleFile().append(article.bytes());
             QWidget* card = Forms::find(QStringLiteral("frmMagazzino"));
             ShowActive(*card);
             Click(*card, QStringLiteral("cmdPrimo"));
             // Has to come after the card is shown: the card then still rests on the record with
             // 10 while the archive has moved on to 7, which is what makes Save ask.
             ASSERT_TRUE(FromAnotherWorkstation([] {
                 ArticleFile().update(1, [](const QByteArray& bytes) -> std::optional<QByteArray> {
                     Record record(ArticleLayout(), bytes);
                     record.setText(QStringLiteral("Giacenza"), QStringLiteral("7"));
                     return record.bytes();
                 });
             }));
             SetEditText(Child(*card, QStringLiteral("txtGiacenza")), QStringLiteral("990"));
         },
         [&] { Click(*Forms::find(QStringLiteral("frmMagazzino")), QStringLiteral("cmdSalva")); },
         [&] { return Edited(QStringLiteral("txtGiacenza")).toUtf8() + '|' + ReadBytes(ArticleFilePath()); }},
        {"the export", DefaultAnswer::Yes, [] {},
         [] {
             // One column and no rows are enough, as the question is what matters here. Nothing is
             // at risk of being replaced, so the case leaves `kept` empty.
             const SpreadsheetWriter sheet(QStringLiteral("Clienti"), {{QStringLiteral("Cliente"), 250}});
             ExportSpreadsheet(sheet, QStringLiteral("Clienti.xls"));
         },
         {}},
        {"the opening of a card's PDF", DefaultAnswer::Yes, [] {},
         [] { SaveCardPdf({QStringLiteral("SCHEDA"), {}, "Cliente.pdf"}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder and the platform come before the windows and, being locals of the loop body,
        // outlive DestroyForms. Each case starts from fresh ones.
        TestFolder folder;
        FakePlatform fake;
        CreateForms();
        c.prepare();
        // An empty std::function throws when called, hence the test for it here and again after
        // the question.
        const QByteArray before = c.kept ? c.kept() : QByteArray();
        // Queued after the preparation, so the answer is there for the question that `ask` raises.
        fake.yesNoAnswers = {FakePlatform::PressEnter};
        c.ask();
        // Stops the test if nothing was asked, since front() needs a non-empty list.
        ASSERT_FALSE(fake.questions.isEmpty());
        EXPECT_EQ(fake.questionDefaults.value(fake.questions.front()), c.onEnter);
        if (c.kept) {
            EXPECT_EQ(c.kept(), before);
        }
        DestroyForms();
    }
}
