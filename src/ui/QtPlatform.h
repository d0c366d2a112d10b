/*
 * Declares the Qt side of the Platform interface: message boxes, questions, file and print
 * dialogs, external links, sound and the clock. Callers such as Report reach these through
 * platform() and its virtual methods, so they need not know this class. The sound player is the
 * one piece of state declared here.
 */
#pragma once

#include "Platform.h"

// A forward declaration is enough for the pointer member and spares the includers the multimedia
// headers.
class QMediaPlayer;

// The platform of the running program, over Qt's dialogs and QDesktopServices.
class QtPlatform : public Platform
{
public:
    void showBox(Box kind, const QString& text) override;
    bool askYesNo(const QString& question, DefaultAnswer onEnter) override;
    std::optional<int> askChoice(const QString& question, const QStringList& answers) override;
    int execModal(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter, const QString& defaultSuffix = QString(),
                         const std::function<QString(const QString& path)>& replaceQuestion = {}) override;
    // Report::print takes false as a cancelled dialog and then draws nothing.
    bool printDialog(QPrinter& printer, int pageCount, QWidget* parent) override;
    void printPreview(QPrinter& printer, QWidget* parent,
                      const std::function<void(QPrinter*)>& paint) override;
    // The optional keeps an empty text apart from no answer.
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                      const QString& value) override;
    bool openExternal(const QUrl& url) override;
    void playSound(const QString& path) override;
    void stopSound() override;
    QDateTime clock() override;
    void afterShown(QWidget& window, std::function<void()> run) override;

private:
    // Created at the first sound, so that the audio stack starts only when the alarm rings.
    QMediaPlayer* m_player = nullptr;
};
