#pragma once

// The main of the tests that run the real application object: settings and caches in test mode,
// the settings file removed so every run starts from the defaults, desktop OpenGL, then the test.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace GlentTest {

inline void prepareAppRun()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(
        QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"));
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
}

template <class App, class Test> int runAppTest(int argc, char **argv)
{
    prepareAppRun();
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace GlentTest

// `App` is the application class the test needs (GlentApp for the whole program, QApplication for
// the coordinator on its own).
#define GLENT_APP_TEST_MAIN(App, Test)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        return GlentTest::runAppTest<App, Test>(argc, argv);                                                 \
    }
