#include "FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>
#include <stdexcept>
#include <utility>

FakePlatform::FakePlatform()
{
    setPlatform(this);
}

FakePlatform::~FakePlatform()
{
    setPlatform(nullptr);
}

void FakePlatform::showBox(Box kind, const QString& text)
{
    countBox();
    boxes.push_back({kind, text});
}

void FakePlatform::afterShown(QWidget& window, std::function<void()> run)
{
    // The window is the context: a window freed before the turn drops the work.
    QMetaObject::invokeMethod(
        &window,
        [&window, run = std::move(run)] {
            if (window.isVisible()) run();
        },
        Qt::QueuedConnection);
}

bool FakePlatform::askYesNo(const QString& question, DefaultAnswer onEnter)
{
    countBox();
    questions << question;
    questionDefaults.insert(question, onEnter);
    if (yesNoAnswers.empty()) return false;
    const Reply reply = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    if (reply.key == Reply::Key::Enter) return onEnter == DefaultAnswer::Yes;
    return reply.key == Reply::Key::Yes;
}

std::optional<int> FakePlatform::askChoice(const QString& question, const QStringList& answers)
{
    countBox();
    questions << question;
    // Enter answers "Annulla", which goes on with nothing, as No does.
    questionDefaults.insert(question, DefaultAnswer::No);
    choicesOffered.push_back(answers);
    if (choiceAnswers.empty()) return std::nullopt;
    const QString chosen = choiceAnswers.front();
    choiceAnswers.pop_front();
    if (chosen.isEmpty()) return std::nullopt;
    const int index = int(answers.indexOf(chosen));
    // A button the box does not offer cannot be pressed: the test is wrong.
    if (index < 0) throw std::logic_error("no answer " + chosen.toStdString() + " offered");
    return index;
}

int FakePlatform::execModal(QDialog& dialog)
{
    dialog.setResult(QDialog::Rejected);
    if (!modalHandlers.empty()) {
        auto handler = std::move(modalHandlers.front());
        modalHandlers.pop_front();
        QWidget* const owner = QApplication::activeWindow();
        dialog.show();
        // A modal loop runs what the showing queued before the user can act in the dialog.
        QCoreApplication::processEvents();
        handler(dialog);
        dialog.hide();
        // The window manager gives the keyboard back to the window that had it.
        if (owner && owner != &dialog && owner->isVisible()) QApplication::setActiveWindow(owner);
    }
    dialog.hide();
    return dialog.result();
}

QString FakePlatform::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    if (fileAnswers.empty()) return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakePlatform::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, const QString& defaultSuffix,
                                   const std::function<QString(const QString& path)>& replaceQuestion)
{
    saveRequests.push_back({caption, folder, filter, defaultSuffix});
    if (whileSaveDialogOpen) std::exchange(whileSaveDialogOpen, {})();
    for (;;) {
        QString answer = openFileName(parent, caption, folder, filter);
        if (!answer.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
            answer += QLatin1Char('.') + defaultSuffix;
        if (answer.isEmpty() || !replaceQuestion || !QFileInfo::exists(answer)) return answer;
        const QString question = replaceQuestion(answer);
        if (question.isEmpty() || askYesNo(question, DefaultAnswer::No)) return answer;
    }
}

bool FakePlatform::printDialog(QPrinter& printer, int pageCount, QWidget*)
{
    if (!printAccepted) return false;
    printCopies.push_back(printer.copyCount());
    printPageCounts.push_back(pageCount);
    // Printing in tests goes to a PDF file of the platform's own instead of a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName().isEmpty()) printer.setOutputFileName(printFile());
    return true;
}

void FakePlatform::printPreview(QPrinter& printer, QWidget*, const std::function<void(QPrinter*)>& paint)
{
    ++previews;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewFile());
    paint(&printer);
}

std::optional<QString> FakePlatform::inputQuery(const QString&, const QString&, const QString&)
{
    if (inputAnswers.empty()) return std::nullopt;
    // Taken apart rather than copied whole: g++ 12 at -O2 misreads a copied optional QString as
    // possibly uninitialised.
    const bool given = inputAnswers.front().has_value();
    const QString text = inputAnswers.front().value_or(QString());
    inputAnswers.pop_front();
    if (!given) return std::nullopt;
    return text;
}

bool FakePlatform::openExternal(const QUrl& url)
{
    opened.push_back(url);
    return openSucceeds;
}

void FakePlatform::playSound(const QString& path)
{
    sounds << path;
}
