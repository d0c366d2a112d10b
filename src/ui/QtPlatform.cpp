#include "QtPlatform.h"

#include "Forms.h"
#include "PrintPreview.h"
#include "WindowFrame.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A message box as Qt lays it out, held within its screen's room. Qt wraps the text in the box's
// own show event, to a width it chooses from the screen's width alone: on a small or scaled
// screen the box can come out wider or taller than the room the window manager's frame leaves.
// There the box takes the room's width, its text wrapped to it, and a text too long even then
// scrolls in the box, so that the buttons always stand on the screen. Only the box's size and
// place change, and its text's own area; Qt keeps laying out the rest.
class FittedBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) fitToRoom();
    }

    bool event(QEvent* event) override
    {
        // Qt sizes the box anew, by its own measure, at every request of its layout: once fitted to
        // the room, the box keeps that size, and its layout only places the parts within it.
        if (event->type() == QEvent::LayoutRequest && m_fitted.isValid()) return QDialog::event(event);
        return QMessageBox::event(event);
    }

private:
    void fitToRoom()
    {
        const QRect room = ClientRoom(this);
        if (room.isEmpty()) return;
        if (width() > room.width() || height() > room.height()) {
            auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            auto* grid = qobject_cast<QGridLayout*>(layout());
            if (!label || !grid) return;
            const int width = std::min(this->width(), room.width());
            label->setWordWrap(true);
            const int natural = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                          : grid->totalMinimumSize().height();
            scrollText(*grid, *label);
            setFixedSize(width, std::min(natural, room.height()));
            grid->activate();
            // A word longer than the line scrolls across: its bar takes room of its own.
            const QScrollBar* across = m_text->horizontalScrollBar();
            if (across->maximum() > 0 && height() < room.height())
                setFixedHeight(std::min(height() + across->sizeHint().height(), room.height()));
            m_fitted = size();
        }
        KeepWithinRoom(this);
    }

    // Puts the text's label, in its place in the box's grid, on a scroll area of its own.
    void scrollText(QGridLayout& grid, QLabel& label)
    {
        if (m_text) return;
        int row = 0, column = 0, rows = 1, columns = 1;
        grid.getItemPosition(grid.indexOf(&label), &row, &column, &rows, &columns);
        grid.removeWidget(&label);
        m_text = new QScrollArea(this);
        m_text->setObjectName(QStringLiteral("scrText"));
        m_text->setFrameShape(QFrame::NoFrame);
        m_text->setWidgetResizable(true);
        m_text->viewport()->setAutoFillBackground(false);
        m_text->setWidget(&label);
        label.setAutoFillBackground(false);
        grid.addWidget(m_text, row, column, rows, columns);
    }

    QScrollArea* m_text = nullptr;
    QSize m_fitted; // the size the box was given within the room
};

QWidget* activeParent()
{
    return WindowForABox();
}

// Stored texts use CR LF pairs in either order; the box shows plain line breaks.
QString displayText(QString text)
{
    text.remove(u'\r');
    return text;
}

// A message quotes what the user typed or a file holds (a number typed as "<i>9</i>", a file
// named "<img src=x>.pdf"): the box shows its text as written, line breaks and all, and never
// reads it as markup.
void showAsWritten(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
}

QString boxTitle()
{
    return QStringLiteral("Brindel 3.0");
}

// Waits for the window manager to give a just-shown window the keyboard, then runs once on the
// next turn of the event loop. A window manager that never activates it only delays the run.
class AfterShown : public QObject
{
public:
    AfterShown(QWidget& window, std::function<void()> run)
        : QObject(&window), m_window(window), m_run(std::move(run))
    {
        // The keys typed as the window opens are meant for it as the run leaves it.
        HoldHandOverKeys(&window);
        window.installEventFilter(this);
        QTimer::singleShot(LongestWaitMs, this, [this] { start(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) start();
        return false;
    }

private:
    static constexpr int LongestWaitMs = 1500;

    void start()
    {
        if (m_started) return;
        m_started = true;
        m_window.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            // Gone before the run, which may close the window and free it with this object.
            deleteLater();
            const std::function<void()> run = std::move(m_run);
            const QPointer<QWidget> window(&m_window);
            // A window closed meanwhile says nothing.
            if (m_window.isVisible()) run();
            if (window) ReleaseHandOverKeys(window);
        });
    }

    QWidget& m_window;
    std::function<void()> m_run;
    bool m_started = false;
};

// Qt's file dialog writes its history, its last folder and its view into the user's own settings
// of Qt (QtProject.conf in the user's configuration folder) as it is destroyed. The program writes
// only into its own folder: every file dialog it opens, and every one Qt's own dialogs open for
// themselves, is destroyed while the user's settings of Qt stand below the null device, where no
// folder can be made and so nothing is written. What a dialog reads as it opens is still the
// user's, so it looks as it always did.
class UserSettingsAside
{
public:
    UserSettingsAside()
        : m_userFolder(
              QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject"))
                            .fileName())
                  .absolutePath())
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    // The folder the user's settings are read from, put back as it was: Qt keeps nothing else of it.
    ~UserSettingsAside() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userFolder); }
    UserSettingsAside(const UserSettingsAside&) = delete;
    UserSettingsAside& operator=(const UserSettingsAside&) = delete;

private:
    QString m_userFolder;
};

struct DestroyWithoutTrace
{
    void operator()(QFileDialog* dialog) const
    {
        const UserSettingsAside aside;
        delete dialog;
    }
};
using FileDialog = std::unique_ptr<QFileDialog, DestroyWithoutTrace>;

// A dialog of Qt's builds the file dialog it opens (the print dialog's, beside its output file)
// and destroys it as soon as it is closed, out of the program's reach: while such a dialog is
// open, a file dialog closed is destroyed with the user's settings of Qt set aside.
class ChoosersWithoutTrace : public QObject
{
public:
    ChoosersWithoutTrace() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Hide && type != QEvent::Show) return false;
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (!chooser) return false;
        // Shown again, it is no longer about to go.
        m_aside.reset();
        if (type == QEvent::Hide) {
            m_aside.emplace();
            connect(chooser, &QObject::destroyed, this, [this] { m_aside.reset(); });
        }
        return false;
    }

private:
    std::optional<UserSettingsAside> m_aside;
};

} // namespace

// Every box and dialog the program opens takes part in the hand-over, as a window shown instead
// does: the keys typed as it opens, before the window manager gives it the keyboard, are held for
// it and reach it in order; its closing hands the keys typed then to the window under it, or to
// the next box opened at once.
namespace {
int ExecOver(QDialog& dialog)
{
    OpenOver(&dialog);
    return dialog.exec();
}
} // namespace

void QtPlatform::afterShown(QWidget& window, std::function<void()> run)
{
    new AfterShown(window, std::move(run));
}

void QtPlatform::showBox(Box kind, const QString& text)
{
    FittedBox box(activeParent());
    box.setWindowTitle(boxTitle());
    showAsWritten(box, text);
    switch (kind) {
    case Box::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Box::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Box::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Box::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (kind == Box::Plain)
        box.setStandardButtons(QMessageBox::Ok);
    else
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    countBox();
    ExecOver(box);
}

bool QtPlatform::askYesNo(const QString& question, DefaultAnswer onEnter)
{
    FittedBox box(QMessageBox::Question, boxTitle(), QString(), QMessageBox::Yes | QMessageBox::No,
                  activeParent());
    showAsWritten(box, question);
    // Left to itself the box makes Yes the default.
    box.setDefaultButton(onEnter == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    countBox();
    return ExecOver(box) == QMessageBox::Yes;
}

std::optional<int> QtPlatform::askChoice(const QString& question, const QStringList& answers)
{
    FittedBox box(QMessageBox::Question, boxTitle(), QString(), QMessageBox::NoButton, activeParent());
    showAsWritten(box, question);
    std::vector<QAbstractButton*> buttons;
    for (const QString& answer : answers)
        buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
    QPushButton* cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    countBox();
    ExecOver(box);
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    if (chosen == buttons.end()) return std::nullopt;
    return int(chosen - buttons.begin());
}

int QtPlatform::execModal(QDialog& dialog)
{
    return ExecOver(dialog);
}

QString QtPlatform::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter)
{
    const FileDialog dialog(new QFileDialog(parent, caption, folder, filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (ExecOver(*dialog) != QDialog::Accepted) return {};
    return dialog->selectedFiles().value(0);
}

QString QtPlatform::saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                                 const QString& filter, const QString& defaultSuffix,
                                 const std::function<QString(const QString& path)>& replaceQuestion)
{
    // The dialog asks before replacing a file unless the caller has a question of its own: the
    // dialog cannot tell what the file holds.
    for (QString proposed = suggestedPath;;) {
        const FileDialog dialog(new QFileDialog(parent, caption, proposed, filter));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(defaultSuffix);
        if (replaceQuestion) dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (ExecOver(*dialog) != QDialog::Accepted) return {};
        const QString path = dialog->selectedFiles().value(0);
        if (!replaceQuestion || !QFileInfo::exists(path)) return path;
        QString question = replaceQuestion(path);
        if (question.isEmpty())
            question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                           .arg(QFileInfo(path).fileName());
        if (askYesNo(question, DefaultAnswer::No)) return path;
        // No: the dialog again at the file chosen, as the dialog's own question leaves it open.
        proposed = path;
    }
}

bool QtPlatform::printDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    const ChoosersWithoutTrace choosers;
    QPrintDialog dialog(&printer, parent);
    // A range of the document's pages, copies and their collation, the paper and a file; no
    // selection and no current page, which a report has not.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, std::max(1, pageCount));
    return ExecOver(dialog) == QDialog::Accepted;
}

void QtPlatform::printPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint)
{
    PrintPreview preview(printer, parent, paint);
    ExecOver(preview);
}

std::optional<QString> QtPlatform::inputQuery(const QString& caption, const QString& prompt,
                                              const QString& value)
{
    QInputDialog dialog(activeParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // The box takes the width of its edit, too narrow for a title such as "Numero copie da
    // stampare": the edit is widened so that the title shows whole beside the title bar's buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(caption) + 120);
    if (ExecOver(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

bool QtPlatform::openExternal(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void QtPlatform::playSound(const QString& path)
{
    if (!QFileInfo(path).isFile()) return;
    if (!m_player) {
        m_player = new QMediaPlayer(qApp);
        m_player->setAudioOutput(new QAudioOutput(m_player));
        // An unplayable file (no decoder, no audio device) is no failure of the program.
        QObject::connect(
            m_player, &QMediaPlayer::errorOccurred, m_player,
            [](QMediaPlayer::Error, const QString& reason) { qWarning("sound: %s", qPrintable(reason)); });
    }
    m_player->stop();
    // The same source set again is no new source to the player: played to its end it stays silent,
    // and it keeps the file it read first. Cleared first, the source is loaded anew, so that every
    // alarm plays, from the file as it is now.
    m_player->setSource(QUrl());
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QtPlatform::stopSound()
{
    if (m_player) m_player->stop();
}

QDateTime QtPlatform::clock()
{
    return QDateTime::currentDateTime();
}
