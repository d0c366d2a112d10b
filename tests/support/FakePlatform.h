#pragma once

#include <ui/Platform.h>

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

// A scripted platform: records every box and opened address, answers questions and file
// dialogs from queues, and runs a queued handler for each modal dialog instead of blocking.
class FakePlatform : public Platform
{
public:
    struct ShownBox
    {
        Box kind;
        QString text;
    };

    FakePlatform();
    ~FakePlatform() override;

    // Where an accepted print and a preview go: PDF files in a folder of the platform's own,
    // removed with it, so that no test leaves them in the system's temporary folder.
    QString printFile() const { return m_prints.filePath(QStringLiteral("print.pdf")); }
    QString previewFile() const { return m_prints.filePath(QStringLiteral("preview.pdf")); }

    // What happened.
    std::vector<ShownBox> boxes;
    QStringList questions;
    // What Enter answers in each question asked, by the question's text.
    QHash<QString, DefaultAnswer> questionDefaults;
    std::vector<QUrl> opened;
    QStringList sounds;
    int soundStops = 0;
    int previews = 0;
    // The copy count each accepted print dialog was opened with.
    std::vector<int> printCopies;
    // The pages each accepted print dialog offered.
    std::vector<int> printPageCounts;
    struct SaveRequest
    {
        QString caption;
        QString suggestedPath;
        QString filter;
        QString defaultSuffix;
    };
    std::vector<SaveRequest> saveRequests;

    // A reply to a question: Yes, No, or the Enter key, which gives the question's default as the
    // real box does.
    struct Reply
    {
        enum class Key
        {
            Yes,
            No,
            Enter,
        } key;
        Reply(bool yes) : key(yes ? Key::Yes : Key::No) {}
        Reply(Key pressed) : key(pressed) {}
    };
    static inline const Reply PressEnter{Reply::Key::Enter};

    // What the user will answer. An empty queue answers No, cancels file dialogs and closes modals.
    std::deque<Reply> yesNoAnswers;
    // The buttons chosen in the questions with several answers, by their texts; an empty text is
    // Enter, which answers "Annulla" as an empty queue does.
    std::deque<QString> choiceAnswers;
    static inline const QString EnterAnswer{};
    // The answers each such question offered, beside "Annulla".
    std::vector<QStringList> choicesOffered;
    std::deque<QString> fileAnswers;
    // Runs while a save dialog is open, before it is answered (another workstation at work).
    std::function<void()> whileSaveDialogOpen;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::function<void(QDialog&)>> modalHandlers;
    bool printAccepted = true;
    bool openSucceeds = true;
    QDate fixedToday{2026, 12, 12};
    QTime fixedNow{9, 30};
    // Readings the clock gives in turn, one per reading, before it stops at fixedToday/fixedNow.
    std::deque<QDateTime> clockReadings;

    QString lastBoxText() const { return boxes.empty() ? QString() : boxes.back().text; }
    Box lastBoxKind() const { return boxes.back().kind; }

    void showBox(Box kind, const QString& text) override;
    bool askYesNo(const QString& question, DefaultAnswer onEnter) override;
    // Asked as askYesNo is: the question goes into `questions`.
    std::optional<int> askChoice(const QString& question, const QStringList& answers) override;
    int execModal(QDialog& dialog) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    // Answers from fileAnswers, adding the default suffix to a name without one as the real dialog
    // does. A replace question of the caller's own is asked; No takes the next answer, the user's
    // next choice in the dialog left open. The dialog's own question is taken as answered Yes.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString& defaultSuffix = QString(),
                         const std::function<QString(const QString& path)>& replaceQuestion = {}) override;
    bool printDialog(QPrinter& printer, int pageCount, QWidget* parent) override;
    void printPreview(QPrinter& printer, QWidget* parent,
                      const std::function<void(QPrinter*)>& paint) override;
    std::optional<QString> inputQuery(const QString&, const QString&, const QString&) override;
    bool openExternal(const QUrl& url) override;
    void playSound(const QString& path) override;
    void stopSound() override { ++soundStops; }
    QDateTime clock() override
    {
        if (clockReadings.empty()) return QDateTime(fixedToday, fixedNow);
        const QDateTime reading = clockReadings.front();
        clockReadings.pop_front();
        return reading;
    }
    // Offscreen there is no window manager to wait for, but the work still comes as the desktop
    // brings it: queued, after the show code of the window and of its subclasses, and never for a
    // window closed meanwhile. A test lets queued events run after showing a window.
    void afterShown(QWidget& window, std::function<void()> run) override;

private:
    QTemporaryDir m_prints;
};
