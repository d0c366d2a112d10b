#include <ui/QtPlatform.h>

#include "FileBytes.h"
#include "TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The user's home and configuration folder, temporary folders for one test: in the environment, as
// a program started now would find them, and as the user folder of Qt's settings, which a running
// program takes from the environment only once.
class TemporaryUserFolders
{
public:
    TemporaryUserFolders()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("home/.config"));
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            m_environment.emplace_back(name, qgetenv(name));
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            const QSettings probe(format, QSettings::UserScope, QStringLiteral("QtProject"));
            m_settingsFolders.emplace_back(format, QFileInfo(probe.fileName()).absolutePath());
            QSettings::setPath(format, QSettings::UserScope, config());
        }
    }

    ~TemporaryUserFolders()
    {
        for (const auto& [format, folder] : m_settingsFolders)
            QSettings::setPath(format, QSettings::UserScope, folder);
        for (const auto& [name, value] : m_environment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString home() const { return m_root.filePath(QStringLiteral("home")); }
    QString config() const { return m_root.filePath(QStringLiteral("home/.config")); }

    // Everything in the home folder, its configuration folder's contents included.
    QStringList contents() const
    {
        QStringList found;
        QDirIterator it(home(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(home()).relativeFilePath(it.next());
        found.removeOne(QStringLiteral(".config"));
        found.sort();
        return found;
    }

private:
    QTemporaryDir m_root;
    std::vector<std::pair<const char*, QByteArray>> m_environment;
    std::vector<std::pair<QSettings::Format, QString>> m_settingsFolders;
};

// Shows a file dialog through `show` and lets `answer` close it; returns the view the dialog showed.
QFileDialog::ViewMode ViewOfDialogShownBy(const std::function<void()>& show,
                                          const std::function<void(QFileDialog&)>& answer)
{
    QFileDialog::ViewMode view = QFileDialog::Detail;
    bool shown = false;
    // At once, or as soon as the file dialog comes up from another dialog (the print dialog's).
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        look.stop();
        shown = true;
        view = dialog->viewMode();
        answer(*dialog);
    });
    look.start();
    show();
    EXPECT_TRUE(shown);
    return view;
}

// Shows the print dialog through the program's platform, opens the file dialog of its button
// beside the output file, and closes the print dialog once that file dialog is closed.
void OpenPrintDialogsFileDialog(QtPlatform& platform)
{
    QPrinter printer;
    QTimer::singleShot(0, [] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(print, nullptr);
        QAbstractButton* browse = nullptr;
        for (QAbstractButton* button : print->findChildren<QAbstractButton*>())
            if (button->text() == u"...") browse = button;
        ASSERT_NE(browse, nullptr) << "the print dialog has no button beside its output file";
        browse->click();
        print->reject();
    });
    platform.printDialog(printer, 1, nullptr);
}

} // namespace

// The program writes only into its own folder: its file dialogs and the print dialog's, opened and
// closed, chosen in or left, leave nothing in the user's configuration folder, and settings the
// user's other programs keep there are read as they are and left as they were.
TEST(FileDialogs, LeaveNothingInTheUsersConfigurationFolder)
{
    TestFolder folder;
    TemporaryUserFolders user;
    QtPlatform qt;
    struct Case
    {
        const char* what;
        std::function<void()> show;
        std::function<void(QFileDialog&)> answer;
    };
    const auto leave = [](QFileDialog& dialog) { dialog.reject(); };
    const Case cases[] = {
        {"open, left",
         [&] { qt.openFileName(nullptr, QStringLiteral("Apri"), folder.path(), QStringLiteral("*.jpg")); },
         leave},
        {"save, left",
         [&] { qt.saveFileName(nullptr, QStringLiteral("Salva"), folder.file(QStringLiteral("a.pdf")), {}); },
         leave},
        {"save with a suffix, chosen",
         [&] {
             EXPECT_EQ(qt.saveFileName(nullptr, QStringLiteral("Salva"), folder.file(QStringLiteral("a.xml")),
                                       QStringLiteral("File XML (*.xml)"), QStringLiteral("xml")),
                       folder.file(QStringLiteral("IT01234567890_00001.xml")));
         },
         [&folder](QFileDialog& dialog) {
             dialog.selectFile(folder.file(QStringLiteral("IT01234567890_00001")));
             static_cast<QDialog&>(dialog).accept(); // the dialog's own accept, as its button
         }},
        {"the print dialog's, left", [&] { OpenPrintDialogsFileDialog(qt); }, leave},
        {"the print dialog's, chosen", [&] { OpenPrintDialogsFileDialog(qt); },
         [&folder](QFileDialog& dialog) {
             dialog.selectFile(folder.file(QStringLiteral("stampa.pdf")));
             static_cast<QDialog&>(dialog).accept();
         }},
    };
    const QString settingsFile = QDir(user.config()).filePath(QStringLiteral("QtProject.conf"));
    const QByteArray theirs = "[FileDialog]\nviewMode=List\n"; // Qt's own is Detail
    for (const bool userSettings : {false, true}) {
        if (userSettings) WriteBytes(settingsFile, theirs);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (userSettings ? ", with the user's settings" : ""));
            EXPECT_EQ(ViewOfDialogShownBy(c.show, c.answer),
                      userSettings ? QFileDialog::List : QFileDialog::Detail);
            if (userSettings) {
                EXPECT_EQ(user.contents(), QStringList{QStringLiteral(".config/QtProject.conf")});
                EXPECT_EQ(ReadBytes(settingsFile), theirs);
            } else {
                EXPECT_EQ(user.contents(), QStringList());
            }
        }
    }
}
