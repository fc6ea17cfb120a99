#include "System/GlentApp.h"

#include <QDesktopServices>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    Vrel::Glent::System::GlentApp app(argc, argv);
    QDesktopServices::setUrlHandler(QStringLiteral("quillo"), &app, "openFromBrowser");
    return app.exec();
}
