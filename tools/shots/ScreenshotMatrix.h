#pragma once

#include "ContactSheet.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QStringList>

class QQuickItem;

namespace Vrel::Glent::Engine {
class VrelView;
}

// Opens every screen of the interface in the running application, in every chosen skin, language
// and window size, saves a picture of each, checks it (no warning while it opened, see ShotChecks)
// and gathers one contact sheet per skin and language.
class ScreenshotMatrix : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString outDir;
        QStringList skins;     // "default", "light", "white"
        QStringList languages; // "en", "ar", ...
        QList<QSize> sizes;
        QStringList only; // screen names to shoot; all when empty
    };

    ScreenshotMatrix(Vrel::Glent::Engine::VrelView *view, const Options &options);

    // Shoots everything; the number of shots whose checks failed (-1 when nothing could start).
    int run();

    // Warnings and errors logged by the program (the message handler feeds them in).
    static void noteMessage(const QString &text);

private:
    struct Screen
    {
        QString name;
        QString bar;         // the bar file opened, empty for the main screen alone
        int tab = -1;        // PreferencesBar: the tab shown
        int projectType = -1; // PreferencesBar, project tab: the source page shown
    };

    QList<Screen> discover();
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    void waitFrames(int frames);
    // Shoots one screen; false when a check failed.
    bool shoot(const Screen &screen, const QString &skin, const QString &language, const QSize &size,
               ContactSheet &sheet);

    Vrel::Glent::Engine::VrelView *m_view;
    Options m_options;
    QStringList m_report;
};
