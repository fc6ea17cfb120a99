// glent-shots OUTDIR [--skins default,light,white] [--languages en,ar,fa,ru,zh]
//                    [--sizes 1920x1080,1280x800,800x480] [--screens NAME,...]
// Runs the interface on the first built-in demo building with settings of its own (the user's are
// not touched), shoots every screen in every combination into OUTDIR, writes OUTDIR/report.txt and a
// contact sheet per skin and language (OUTDIR/sheet-SKIN-LANGUAGE.png). Exit status: 0 when every
// shot passed its checks, 1 when some did not, 64 for a bad command line, 2 when nothing ran.
#include "ScreenshotMatrix.h"

#include "Engine/Shell/VrelView.h"
#include "System/CommandLine.h"
#include "System/GlentApp.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ScreenshotMatrix::noteMessage(msg);
    if (type != QtDebugMsg)
        g_previous(type, context, msg);
}

int usage(const char *message)
{
    std::fprintf(stderr,
                 "glent-shots: %s\nusage: glent-shots OUTDIR [--skins default,light,white] "
                 "[--languages en,ar,fa,ru,zh] [--sizes 1920x1080,1280x800,800x480] [--screens NAME,...]\n",
                 message);
    return 64;
}

} // namespace

int main(int argc, char *argv[])
{
    ScreenshotMatrix::Options options;
    options.skins = QStringList{"default", "light", "white"};
    options.languages = QStringList{"en", "ar", "fa", "ru", "zh"};
    options.sizes = {QSize(1920, 1080), QSize(1280, 800), QSize(800, 480)};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        const QStringList value = hasValue ? QString::fromLocal8Bit(argv[i + 1]).split(',', Qt::SkipEmptyParts)
                                           : QStringList();
        if (arg == "--skins" && hasValue) {
            options.skins = value;
            for (const QString &s : value)
                if (s != "default" && s != "light" && s != "white")
                    return usage("unknown skin");
            ++i;
        } else if (arg == "--languages" && hasValue) {
            options.languages = value;
            for (const QString &l : value)
                if (!QStringList{"en", "ar", "fa", "ru", "zh"}.contains(l))
                    return usage("unknown language");
            ++i;
        } else if (arg == "--sizes" && hasValue) {
            options.sizes.clear();
            for (const QString &s : value) {
                const QStringList wh = s.split('x');
                const int w = wh.value(0).toInt();
                const int h = wh.value(1).toInt();
                if (wh.size() != 2 || w < 320 || h < 240 || w > 8192 || h > 8192)
                    return usage("a size is WIDTHxHEIGHT, 320x240 to 8192x8192");
                options.sizes << QSize(w, h);
            }
            ++i;
        } else if (arg == "--screens" && hasValue) {
            options.only = value;
            ++i;
        } else if (!arg.startsWith('-') && options.outDir.isEmpty()) {
            options.outDir = QDir(arg).absolutePath();
        } else {
            return usage("unknown option");
        }
    }
    if (options.outDir.isEmpty())
        return usage("no output folder");

    // Settings of its own, from the defaults: the demo building, nothing of the user's changed.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"));
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    const QSize first = options.sizes.value(0, QSize(1280, 800));
    const auto commandLine = Vrel::Glent::System::CommandLine::parse(
        {QStringLiteral("glent-shots"), QStringLiteral("--demo"), QStringLiteral("1"), QStringLiteral("--windowed"),
         QStringLiteral("%1x%2").arg(first.width()).arg(first.height())});
    int appArgc = 1;
    char name[] = "glent-shots";
    char *appArgv[] = {name, nullptr};
    g_previous = qInstallMessageHandler(collect);
    Vrel::Glent::System::GlentApp app(appArgc, appArgv, commandLine);
    int result = 2;
    QTimer::singleShot(0, &app, [&] {
        ScreenshotMatrix matrix(app.rootView(), options);
        const int failed = matrix.run();
        std::printf("glent-shots: pictures, contact sheets and report.txt in %s\n", qPrintable(options.outDir));
        result = failed < 0 ? 2 : failed > 0 ? 1 : 0;
        app.quit();
    });
    app.exec();
    return result;
}
