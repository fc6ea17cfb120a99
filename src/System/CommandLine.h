#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Vrel::Glent::System {

// The program's own command-line options, read before any application object exists (so --help and
// --version work without a display). The toolkit's standard options (-platform, -display, -style,
// -qwindowgeometry, ...) are recognised and handed on to the application object untouched.
//
// Nothing here is persisted: the options change this run only, the settings file stays as it is.
class CommandLine
{
public:
    enum class Action { Run, Help, Version, Error };

    // Exit status for unusable arguments (EX_USAGE).
    static constexpr int UsageError = 64;
    // The built-in demo buildings are numbered 1..DemoCount.
    static constexpr int DemoCount = 5;
    static constexpr int MinWindowSide = 64;
    static constexpr int MaxWindowSide = 16384;

    // args[0] is the program name, as in argv.
    static CommandLine parse(const QStringList &args);

    static QString helpText();
    static QString versionText();

    Action action() const { return m_action; }
    QString error() const { return m_error; }

    // Program name followed by the toolkit options, in their original order.
    QStringList toolkitArguments() const { return m_toolkitArguments; }

    QString projectFile() const { return m_projectFile; } // absolute path, empty when not given
    int demo() const { return m_demo; }                   // 1..DemoCount, 0 when not given
    QString demoResource() const;                         // resource path of the demo, empty if none
    bool windowed() const { return m_windowed; }
    QSize windowSize() const { return m_windowSize; }
    QString screenshotPath() const { return m_screenshotPath; } // absolute path, empty when not given
    bool quitAfterFirstFrame() const { return m_quitAfterFirstFrame; }
    QUrl link() const { return m_link; } // a project link ("quillo:" URL) handed over by the desktop

    static QSize defaultWindowSize() { return QSize(1280, 800); }

private:
    bool fail(const QString &message);
    bool take(const QString &name, const QString &value, bool hasValue, const QStringList &args, int &i);
    bool setWindowSize(const QString &text);
    bool setProjectFile(const QString &path);
    bool setDemo(const QString &text);
    bool setScreenshot(const QString &path);
    bool setLink(const QString &text);

    Action m_action = Action::Run;
    QString m_error;
    QStringList m_toolkitArguments;
    QString m_projectFile;
    int m_demo = 0;
    bool m_windowed = false;
    QSize m_windowSize;
    QString m_screenshotPath;
    bool m_quitAfterFirstFrame = false;
    QUrl m_link;
};

} // namespace Vrel::Glent::System
