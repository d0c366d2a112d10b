#include <app/Startup.h>

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareRendering();
    QApplication application(argc, argv);
    CreateForms();
    const int result = application.exec();
    DestroyForms();
    return result;
}
