/*
 * Prepares memory and rendering before QApplication exists, then runs the forms and destroys them
 * while the application object still lives.
 */
#include <app/Startup.h>

#include <QApplication>

int main(int argc, char** argv)
{
    UseOneMemoryPool();
    PrepareRendering();
    QApplication application(argc, argv);
    InstallItalian(application);
    InstallDesktopConventions();
    CreateForms();
    const int result = application.exec();
    DestroyForms();
    return result;
}
