#include "Desktop.h"

#include <einvoice/XmlSaveDialog.h>
#include <support/FileBytes.h>
#include <support/TestFolder.h>
#include <ui/DecimalField.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Presses one key in each modal window that comes up, in turn, once the window manager has made
// it the active window: where the keyboard focus is in it, as a user at the keyboard does. Keeps
// the class of every window answered and the text of every message box.
class KeysInTurn : public QObject
{
public:
    explicit KeysInTurn(std::vector<Qt::Key> keys) : m_keys(std::move(keys))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start(10);
    }

    QStringList windows;
    QStringList texts;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_answered || windows.size() >= qsizetype(m_keys.size()))
            return;
        if (!modal->isActiveWindow()) return;
        m_answered = modal;
        windows << QString::fromLatin1(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == modal ? target : modal, m_keys[size_t(windows.size() - 1)]);
    }

    std::vector<Qt::Key> m_keys;
    QTimer m_poll;
    QPointer<QWidget> m_answered;
};

} // namespace

// The desktop itself: a real box, answered by a key, gives the activation back to its window.
TEST(Desktop, AnsweredBoxGivesTheWindowBack)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(edit);
    ShowOnDesktop(window);
    edit->setFocus();

    KeyboardAnswers answers;
    ShowInfoBox(QStringLiteral("Pronto."));
    WaitActive(window);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Pronto.")});
    EXPECT_EQ(QApplication::focusWidget(), edit);
    TypeAtFocus(QStringLiteral("ab"));
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

// A field's refusal on leaving is posted for once the focus has moved; a command that moves it
// and refuses the same text in its own box (Save) runs that box's event loop, where the posted
// refusal comes due. It never opens a second box over the first.
TEST(Desktop, ARefusalOnLeavingNeverOpensOverTheBoxOfTheCommandThatLeftTheField)
{
    TestFolder folder;
    DesktopPlatform desktop;
    QWidget window;
    auto* quantity = new QLineEdit(&window);
    auto* holder = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(quantity);
    window.layout()->addWidget(holder);
    DecimalField::install(quantity, DecimalRule::normalize(4, QStringLiteral("0,00")));
    ShowOnDesktop(window);
    quantity->setText(QStringLiteral("1,2,3")); // a record edited elsewhere
    quantity->setFocus();
    quantity->end(false);
    TypeAtFocus(QStringLiteral("4"));

    KeyboardAnswers answers;
    holder->setFocus(); // Save takes the focus from the field being edited
    ShowWarningBox(QStringLiteral("Save's own"));
    WaitActive(window);
    QTest::qWait(200);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Save's own")});
}


// A file at the name chosen in the save dialog: Enter, pressed out of habit in the question that
// comes after the dialog, keeps it, whether the question is the program's own (the file holds
// another invoice) or the dialog's. The dialog opens again, and is closed.
TEST(Desktop, EnterInAReplaceQuestionKeepsTheFile)
{
    const auto invoice = [](const char* number, const char* date) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronica xmlns:p=\"http://"
                          "ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"><FatturaElettronicaBody>"
                          "<DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Data>") +
               date + "</Data><Numero>" + number +
               "</Numero></DatiGeneraliDocumento></DatiGenerali></FatturaElettronicaBody></p:FatturaElettronica>";
    };
    const struct Case
    {
        const char* what;
        QByteArray there;
        const char* asked;
    } cases[] = {
        {"another invoice", invoice("FT001", "2026-12-13"), "contiene già la fattura n. FT001 del 13/12/2026"},
        {"a file of no invoice", "<nota/>", "IT01234567890_FT001.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        DesktopPlatform desktop;
        const QString name = QStringLiteral("IT01234567890_FT001.xml");
        WriteBytes(folder.file(name), c.there);

        KeysInTurn keys({Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape});
        QString lastFolder;
        EXPECT_EQ(SaveXmlWithDialog(nullptr, name, invoice("FT001", "2027-01-04"), lastFolder), QString());
        EXPECT_EQ(keys.windows, QStringList({QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox"),
                                             QStringLiteral("QFileDialog")}));
        ASSERT_EQ(keys.texts.size(), 1);
        EXPECT_TRUE(keys.texts[0].contains(QString::fromUtf8(c.asked))) << keys.texts[0].toStdString();
        EXPECT_TRUE(ReadBytes(folder.file(name)) == c.there) << "the file was replaced";
        EXPECT_TRUE(lastFolder.isEmpty());
    }
}
