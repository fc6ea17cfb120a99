#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace Vrel::Glent::Engine {
class QmlGlobal;
}

namespace Vrel::Glent::Logic {

class ProjectLoader;

// The start-up project read ahead: while the GUI thread compiles and creates the screens and the
// scene comes up, a loader thread of its own reads the project that the coordinator's first load
// will read, parses it and prepares its geometry. The coordinator takes the result over when its
// first load reads the same file (ending up exactly where a load of its own would have: the same
// project shown, a failure reported the same way); otherwise the result is dropped.
class ProjectPreload : public QObject
{
    Q_OBJECT

public:
    // Starts reading `path` at once.
    explicit ProjectPreload(const QString &path, QObject *parent = nullptr);
    // Waits for the read to end when it still runs.
    ~ProjectPreload() override;

    // The file the first load reads for the project settings of `global` (a built-in demo, a project
    // file, the cloud cache); empty when it comes from elsewhere (the controller, a download).
    static QString startupSource(const Engine::QmlGlobal &global);

    QString path() const { return m_path; }
    // True once the read has ended and finished() was emitted.
    bool isFinished() const { return m_finished; }
    // The loader with the result (success, error, data, locations); read it once isFinished().
    QSharedPointer<ProjectLoader> loader() const { return m_loader; }

signals:
    void finished();

private:
    QString m_path;
    QThread m_thread;
    QSharedPointer<ProjectLoader> m_loader;
    bool m_finished = false;
};

} // namespace Vrel::Glent::Logic
