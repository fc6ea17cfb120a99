/*
 * Turns the program's argument list into one CommandLine value. Each argument is one of four
 * things: a help or version request that ends the scan, a bare argument taken as a project link,
 * an application option handled by take, or a toolkit option copied as written into
 * m_toolkitArguments. The first failure switches the action to Error and keeps its message, and
 * the scan stops there. Once the scan ends, parse rejects conflicting choices of project file,
 * demo and link. helpText and versionText give the text for the Help and Version actions.
 */
#include "System/CommandLine.h"

#include "Logic/Static/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Vrel::Glent::System {

namespace {

// The toolkit's standard options (one or two leading dashes), which the application object reads.
const QStringList ToolkitOptionsWithValue = {QStringLiteral("platform"),
                                             QStringLiteral("platformpluginpath"),
                                             QStringLiteral("platformtheme"),
                                             QStringLiteral("plugin"),
                                             QStringLiteral("qwindowgeometry"),
                                             QStringLiteral("qwindowicon"),
                                             QStringLiteral("qwindowtitle"),
                                             QStringLiteral("session"),
                                             QStringLiteral("display"),
                                             QStringLiteral("geometry"),
                                             QStringLiteral("title"),
                                             QStringLiteral("icon"),
                                             QStringLiteral("name"),
                                             QStringLiteral("visual"),
                                             QStringLiteral("ncols"),
                                             QStringLiteral("cmap"),
                                             QStringLiteral("im"),
                                             QStringLiteral("inputstyle"),
                                             QStringLiteral("style"),
                                             QStringLiteral("stylesheet")};
// These flags are forwarded alone and only without '=', so "-reverse" passes but "--reverse=1"
// ends up as an unknown option.
const QStringList ToolkitFlags = {QStringLiteral("reverse"),     QStringLiteral("nograb"),
                                  QStringLiteral("dograb"),      QStringLiteral("sync"),
                                  QStringLiteral("widgetcount"), QStringLiteral("testability")};
// Toolkit options that carry their value after '=' in the same argument.
const QStringList ToolkitAttachedValue = {QStringLiteral("qmljsdebugger"), QStringLiteral("style"),
                                          QStringLiteral("stylesheet")};

// Compared case-insensitively with a link's scheme in setLink, and named in its error message.
const QString LinkScheme = QStringLiteral("quillo");

} // namespace

CommandLine CommandLine::parse(const QStringList &args)
{
    CommandLine cl;
    // The toolkit argument list keeps the program name in front, as the application object reads
    // it; an empty list puts "glent" there.
    cl.m_toolkitArguments << (args.isEmpty() ? QStringLiteral("glent") : args.first());
    // The loop runs only while the action is Run, so after the first error nothing more is read,
    // and a later --help is never seen.
    for (int i = 1; i < args.size() && cl.m_action == Action::Run; ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("-?")) {
            cl.m_action = Action::Help;
            break;
        }
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            cl.m_action = Action::Version;
            break;
        }
        // Anything without a leading dash, and a lone "-", counts as a project link; setLink
        // rejects it unless it is a valid quillo: URL, so "notes.txt" ends with "unexpected
        // argument".
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            cl.setLink(arg);
            continue;
        }
        // "--name=value", "--name value", and the toolkit's "-name value".
        const QString body = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const int eq = body.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? body : body.left(eq);
        const QString value = eq < 0 ? QString() : body.mid(eq + 1);
        // take's result is not checked here, because its failures are recorded through fail, and
        // that ends the loop.
        cl.take(name, value, eq >= 0, args, i);
    }
    // The combination checks run only when every argument parsed; m_demo is 0 unless --demo gave 1
    // or more, so "--project a.zip --demo 2" fails here.
    if (cl.m_action == Action::Run) {
        if (!cl.m_projectFile.isEmpty() && cl.m_demo)
            cl.fail(QStringLiteral("--project and --demo cannot be used together"));
        else if (cl.m_link.isValid() && (!cl.m_projectFile.isEmpty() || cl.m_demo))
            cl.fail(QStringLiteral("a project link cannot be combined with --project or --demo"));
    }
    return cl;
}

bool CommandLine::take(const QString &name, const QString &value, bool hasValue, const QStringList &args,
                       int &i)
{
    const QString &arg = args.at(i);
    const bool longForm = arg.startsWith(QLatin1String("--"));
    // The next argument as this option's value, when the value was not attached with '='.
    auto next = [&](QString &out) {
        if (hasValue) {
            out = value;
            return true;
        }
        if (i + 1 >= args.size())
            return fail(QStringLiteral("option %1 needs a value").arg(arg));
        out = args.at(++i);
        return true;
    };

    // Application options need two dashes, so "-project x" falls through to the toolkit checks and
    // ends as an unknown option.
    if (longForm && name == QLatin1String("project")) {
        QString v;
        return next(v) && setProjectFile(v);
    }
    if (longForm && name == QLatin1String("demo")) {
        QString v;
        return next(v) && setDemo(v);
    }
    if (longForm && name == QLatin1String("screenshot")) {
        QString v;
        return next(v) && setScreenshot(v);
    }
    // The default size is set first, so a bare "--windowed" still gets a size; "--windowed
    // 1024x768" consumes the next argument, while "--windowed foo" leaves "foo" to be read as a
    // link.
    if (longForm && name == QLatin1String("windowed")) {
        m_windowed = true;
        m_windowSize = defaultWindowSize();
        if (hasValue)
            return setWindowSize(value);
        // The size is optional: only a following "WxH" belongs to this option.
        static const QRegularExpression sizeLike(QStringLiteral("^\\d+[xX]\\d+$"));
        if (i + 1 < args.size() && sizeLike.match(args.at(i + 1)).hasMatch())
            return setWindowSize(args.at(++i));
        return true;
    }
    if (longForm && name == QLatin1String("quit-after-first-frame")) {
        if (hasValue)
            return fail(QStringLiteral("option --quit-after-first-frame takes no value"));
        m_quitAfterFirstFrame = true;
        return true;
    }

    // The toolkit's own options go to the application object as they were written.
    if (ToolkitFlags.contains(name) && !hasValue) {
        m_toolkitArguments << arg;
        return true;
    }
    if (ToolkitAttachedValue.contains(name) && hasValue) {
        m_toolkitArguments << arg;
        return true;
    }
    if (ToolkitOptionsWithValue.contains(name) && !hasValue) {
        if (i + 1 >= args.size())
            return fail(QStringLiteral("option %1 needs a value").arg(arg));
        m_toolkitArguments << arg << args.at(++i);
        return true;
    }
    return fail(QStringLiteral("unknown option %1").arg(arg));
}

// Always returns false, so callers can return its result directly; only the first message is kept
// because later calls find the action no longer Run.
bool CommandLine::fail(const QString &message)
{
    if (m_action == Action::Run) {
        m_action = Action::Error;
        m_error = message;
    }
    return false;
}

bool CommandLine::setWindowSize(const QString &text)
{
    // Each side is limited to six digits, so toInt cannot overflow before the range check below.
    static const QRegularExpression size(QStringLiteral("^(\\d{1,6})[xX](\\d{1,6})$"));
    const QRegularExpressionMatch m = size.match(text);
    if (!m.hasMatch())
        return fail(QStringLiteral("--windowed: \"%1\" is not a size like 1280x800").arg(text));
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < MinWindowSide || h < MinWindowSide || w > MaxWindowSide || h > MaxWindowSide)
        return fail(QStringLiteral("--windowed: each side must be between %1 and %2 pixels, not %3")
                        .arg(MinWindowSide)
                        .arg(MaxWindowSide)
                        .arg(text));
    m_windowSize = QSize(w, h);
    return true;
}

bool CommandLine::setProjectFile(const QString &path)
{
    const QFileInfo fi(path);
    // An empty path is reported as a missing file; the stored path is made absolute.
    if (path.isEmpty() || !fi.exists())
        return fail(QStringLiteral("--project: no such file: %1").arg(path));
    if (!fi.isFile())
        return fail(QStringLiteral("--project: not a file: %1").arg(path));
    if (!fi.isReadable())
        return fail(QStringLiteral("--project: cannot read %1").arg(path));
    m_projectFile = fi.absoluteFilePath();
    return true;
}

bool CommandLine::setDemo(const QString &text)
{
    bool ok = false;
    // Non-numeric text such as "two" or an empty value leaves ok false and fails like an
    // out-of-range number.
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > DemoCount)
        return fail(QStringLiteral("--demo: \"%1\" is not a demo building number (1 to %2)")
                        .arg(text)
                        .arg(DemoCount));
    m_demo = n;
    return true;
}

bool CommandLine::setScreenshot(const QString &path)
{
    const QFileInfo fi(path);
    // A path ending in a separator, such as "shots/", has an empty file name and is rejected here.
    if (path.isEmpty() || fi.fileName().isEmpty())
        return fail(QStringLiteral("--screenshot: \"%1\" is not a file name").arg(path));
    if (fi.isDir())
        return fail(QStringLiteral("--screenshot: %1 is a folder").arg(path));
    // The target folder must already exist, but the file itself need not.
    if (!fi.absoluteDir().exists())
        return fail(QStringLiteral("--screenshot: no such folder: %1").arg(fi.absolutePath()));
    m_screenshotPath = fi.absoluteFilePath();
    return true;
}

bool CommandLine::setLink(const QString &text)
{
    // In strict mode a malformed URL becomes invalid instead of being repaired, so it fails the
    // scheme test.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(LinkScheme, Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("unexpected argument \"%1\" (only %2: project links are taken)")
                        .arg(text, LinkScheme));
    // A second link fails even when it is identical to the first.
    if (m_link.isValid())
        return fail(QStringLiteral("more than one project link given"));
    m_link = url;
    return true;
}

QString CommandLine::demoResource() const
{
    // Empty when no demo was chosen; demo 3 gives "://Embedded/Project3".
    return m_demo ? QStringLiteral("://Embedded/Project%1").arg(m_demo) : QString();
}

QString CommandLine::helpText()
{
    // The placeholders are filled with the number of demos and the default window width and
    // height.
    return QStringLiteral(
               "Usage: glent [options] [quillo:LINK]\n"
               "Operator client of a building-management installation.\n"
               "\n"
               "Options:\n"
               "  -h, --help                 Show this help and exit.\n"
               "  -v, --version              Show the version and exit.\n"
               "  --project FILE             Show the project in FILE (a project archive) for this run.\n"
               "  --demo N                   Show built-in demo building N (1 to %1) for this run.\n"
               "  --windowed [WxH]           Run in a window instead of full screen (default %2x%3).\n"
               "  --screenshot PATH          Save a picture of the window once the first project is\n"
               "                             drawn, then keep running.\n"
               "  --quit-after-first-frame   Print the time from process start to the first drawn\n"
               "                             frame, then quit.\n"
               "\n"
               "--project and --demo do not change the saved settings. A quillo: project link opens\n"
               "that cloud project. The toolkit's standard options (-platform, -display, -style,\n"
               "-qwindowgeometry, -reverse, ...) are accepted as well.\n"
               "Unusable options end the program with exit status 64.\n")
        .arg(DemoCount)
        .arg(defaultWindowSize().width())
        .arg(defaultWindowSize().height());
}

QString CommandLine::versionText()
{
    // The version and label are read from a Config after Setup has been called on it.
    Logic::Static::Config config;
    config.Setup();
    return QStringLiteral("glent %1 (%2)\n").arg(config.version, config.label);
}

} // namespace Vrel::Glent::System
