#include "DesktopWalks.h"
#include "Editors.h"

#include <support/FileBytes.h>

#include <QAbstractItemView>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QSet>

// Moving is not changing: a stored card loaded, walked through with Tab and Shift+Tab and every
// list of it opened and closed without a choice, shows what it showed, and saved again stores the
// same bytes.

namespace {

// Texts another program or an older archive may have stored that the editors would not write
// themselves: a rate beside an exemption nature, a price with one decimal.
const std::map<std::string, std::vector<std::pair<const char*, const char*>>>& OlderTexts()
{
    static const std::map<std::string, std::vector<std::pair<const char*, const char*>>> texts{
        {"invoices", {{"txtPercIva01", "22,00"}, {"txtEsenz01", "N2.2"}, {"txtPrezzoUni01", "12,5"}}},
        {"articles", {{"txtCosto", "2,5"}}},
    };
    return texts;
}

// The editors whose fields stand on sections of their own, shown one after the other by their
// tabs. The transmission section is left out: showing it presets the transmitter for the XML.
const std::map<std::string, std::vector<const char*>>& Sections()
{
    static const std::map<std::string, std::vector<const char*>> tabs{
        {"invoices",
         {"btnSezioneBlu_03", "btnSezioneBlu_06", "btnSezioneBlu_04", "btnSezioneBlu_02", "btnSezioneBlu_01"}},
    };
    return tabs;
}

// Every file of the program folder with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(folder.size()), ReadBytes(path));
    }
    return files;
}

// What the user sees: the values of the fields, the labels (a total "---" when stale) and which
// buttons may be used (the XML button taken back by a change). The hint line follows the pointer.
QStringList ShownState(const QWidget& window)
{
    QStringList shown = VisibleValues(window);
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->objectName().isEmpty() && label->objectName() != u"panInfo")
            shown << label->objectName() + u'=' + label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty())
            shown << button->objectName() + (button->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    return shown;
}

// Presses Tab until the focus comes back to where it started, then Shift+Tab the same way, at
// most `limit` times each; every field the window shows to the keyboard is passed through.
void WalkThrough(QWidget& window, int limit = 400)
{
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    QSet<QWidget*> visited{first};
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
        for (int press = 0; press < limit; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
            QWidget* now = QApplication::focusWidget();
            if (now == first) break;
            visited << now;
        }
    QStringList missed;
    for (QWidget* field : window.findChildren<QWidget*>())
        if (IsEditable(field) && !field->objectName().isEmpty() && field->isVisible() && field->isEnabled() && (field->focusPolicy() & Qt::TabFocus) &&
            !visited.contains(field))
            missed << field->objectName();
    EXPECT_EQ(missed.join(u' ').toStdString(), "");
}

// Opens the list of every combo the user can reach with a real click and closes it with Esc.
void OpenAndCloseLists(QWidget& window)
{
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled()) continue;
        SCOPED_TRACE(combo->objectName().toStdString());
        // On its arrow: a click into an editable combo's text only places the caret.
        const QPoint arrow = combo->mapToGlobal(QPoint(combo->width() - 6, combo->height() / 2));
        ThroughPointer({QStringLiteral("mousemove"), QString::number(arrow.x()), QString::number(arrow.y()),
                        QStringLiteral("click"), QStringLiteral("1")},
                       [](const QEvent& event) { return event.type() == QEvent::MouseButtonRelease; },
                       "no click reached the program");
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000));
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 5000));
        WaitActive(window);
    }
}

void Save(QWidget& window, KeyboardAnswers& answers)
{
    const qsizetype told = answers.texts.size();
    RealClick(Child<QWidget>(window, QStringLiteral("cmdSalva")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.texts.size() == told + 1; }, 5000));
    WaitActive(window);
    EXPECT_TRUE(answers.texts.last().endsWith(QStringLiteral("in archivio."))) << answers.texts.last().toStdString();
}

} // namespace

TEST(PassingThrough, AStoredCardWalkedThroughIsSavedAsItWas)
{
    for (const EditorCase& editor : CardEditors()) {
        SCOPED_TRACE(editor.name);
        RealDesk desk;
        KeyboardAnswers answers;
        QWidget* window = editor.open();
        if (const auto older = OlderTexts().find(editor.name); older != OlderTexts().end())
            for (const auto& [name, text] : older->second)
                LoadEditText(Child<QWidget>(*window, QString::fromLatin1(name)), QString::fromUtf8(text));
        Save(*window, answers);
        RealClick(Child<QWidget>(*window, QStringLiteral("cmdPrimo")));
        QCoreApplication::processEvents();
        const QMap<QString, QByteArray> stored = FolderBytes(desk.folder.path());
        const QStringList loaded = ShownState(*window);

        const auto walk = [window] {
            WalkThrough(*window);
            OpenAndCloseLists(*window);
        };
        if (const auto sections = Sections().find(editor.name); sections != Sections().end()) {
            for (const char* tab : sections->second) {
                SCOPED_TRACE(tab);
                RealClick(Child<QWidget>(*window, QString::fromLatin1(tab)));
                walk();
            }
        } else {
            ClickIntoEdit(Child<QLineEdit>(*window, QString::fromLatin1(editor.field)), TextEnd::After);
            walk();
        }
        EXPECT_EQ(ChangedValues(loaded, ShownState(*window)), "");

        Save(*window, answers);
        const QMap<QString, QByteArray> saved = FolderBytes(desk.folder.path());
        EXPECT_EQ(saved.keys(), stored.keys());
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            EXPECT_TRUE(saved.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
        window->hide();
    }
}
