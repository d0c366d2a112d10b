#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// What Enter answers in a question: its default button. A question whose Yes replaces or deletes a
// file or a record, or throws away what the user typed, answers No, as Escape does: one key
// pressed out of habit never destroys anything. A question that only goes on (export, print, open
// a file just written) answers Yes.
enum class DefaultAnswer
{
    Yes,
    No,
};

// Everything that blocks on the user or leaves the process goes through this interface, so
// that tests can script the answers and record what was shown.
class Platform
{
public:
    enum class Box
    {
        Warning,
        Error,
        Information,
        Plain
    };

    virtual ~Platform() = default;

    virtual void showBox(Box kind, const QString& text) = 0;
    // true for Yes; No, Esc and the close box all count as No, and Enter as `onEnter`.
    virtual bool askYesNo(const QString& question, DefaultAnswer onEnter) = 0;
    // A question with several ways on and "Annulla": the index in `answers` of the button chosen,
    // nothing for "Annulla". Enter, Esc and the close box all answer "Annulla", so a key pressed
    // out of habit does nothing the user did not read.
    virtual std::optional<int> askChoice(const QString& question, const QStringList& answers) = 0;
    // Shows the dialog modally and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;
    // An empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // `defaultSuffix` (without the dot) is added to a chosen name that has none. A chosen file that
    // exists is replaced only once the user says so: `replaceQuestion` gives the question for it,
    // empty for the dialog's own; No lets the user choose again. `replaceQuestion` runs once the
    // dialog has closed, and may throw to end the choice (a file that must not be replaced at
    // all): the exception reaches the caller.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                 const QString& filter, const QString& defaultSuffix = QString(),
                                 const std::function<QString(const QString& path)>& replaceQuestion = {}) = 0;
    // The print dialog of a document of `pageCount` pages, offering those pages as its range and
    // only the choices the program carries out. false when the user cancels it.
    virtual bool printDialog(QPrinter& printer, int pageCount, QWidget* parent) = 0;
    // Shows the print preview; `paint` draws the pages on the printer it is given.
    virtual void printPreview(QPrinter& printer, QWidget* parent,
                              const std::function<void(QPrinter*)>& paint) = 0;
    // std::nullopt when the user cancels.
    virtual std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                              const QString& value) = 0;
    // Opens a file, folder or address with its associated program; false when that failed.
    virtual bool openExternal(const QUrl& url) = 0;
    // Plays a sound file without waiting for it; a missing or unplayable file plays nothing.
    virtual void playSound(const QString& path) = 0;
    // Stops the sound playing, if any.
    virtual void stopSound() = 0;
    // One reading of the clock; a time and a date shown together come from the same reading,
    // so a click at midnight never gives yesterday's time with today's date.
    virtual QDateTime clock() = 0;
    QDate today() { return clock().date(); }
    QTime now() { return clock().time(); }
    // Runs `run` once `window`, just shown, is on screen and active, so that whatever it says
    // comes over that window and never before it appears. Called from a show event.
    virtual void afterShown(QWidget& window, std::function<void()> run) = 0;

    // How many boxes (messages and questions) have opened so far, through any platform. A
    // message posted to come later is dropped when a box opened meanwhile: it would open over
    // that one, or repeat what it said. So no two boxes are ever open at once.
    static int boxesShown() { return s_boxesShown; }

protected:
    // Every implementation counts each box it opens, as it opens it.
    static void countBox() { ++s_boxesShown; }

private:
    static inline int s_boxesShown = 0;
};

// Tells the user, once per run and through the platform in use, that the program folder's file
// system refuses locks and so cannot keep several workstations apart. The archive layer notices
// it inside an operation; the box comes once that operation is done.
void InstallLocklessFolderNotice();

// The platform in use: the Qt one unless a test installed its own.
Platform& platform();
// Installs a platform (not owned); nullptr restores the Qt one.
void setPlatform(Platform* replacement);

// The five message roles every window uses.
inline void ShowWarningBox(const QString& text)
{
    platform().showBox(Platform::Box::Warning, text);
}
inline void ShowErrorBox(const QString& text)
{
    platform().showBox(Platform::Box::Error, text);
}
inline void ShowInfoBox(const QString& text)
{
    platform().showBox(Platform::Box::Information, text);
}
inline void ShowMessage(const QString& text)
{
    platform().showBox(Platform::Box::Plain, text);
}
inline bool AskYesNo(const QString& question, DefaultAnswer onEnter)
{
    return platform().askYesNo(question, onEnter);
}
inline std::optional<int> AskChoice(const QString& question, const QStringList& answers)
{
    return platform().askChoice(question, answers);
}
