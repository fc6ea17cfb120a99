#include "Logic/ProjectPreload.h"

#include "Engine/Shell/QmlGlobal.h"
#include "Logic/Data/Locations.h"
#include "Logic/Logic.h"
#include "Logic/ProjectLoader.h"
#include "System/StartupTimings.h"

#include <QFile>
#include <QFileInfo>

namespace Vrel::Glent::Logic {

ProjectPreload::ProjectPreload(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    m_loader = QSharedPointer<ProjectLoader>::create();
    m_loader->setJob(ProjectLoader::Job{{}, path, {}});
    m_loader->setLocations(QSharedPointer<Data::Locations>::create());
    m_loader->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("ProjectPreload"));
    connect(&m_thread, &QThread::started, m_loader.data(), &ProjectLoader::load);
    connect(
        &m_thread, &QThread::finished, this,
        [this] {
            m_finished = true;
            emit finished();
        },
        Qt::QueuedConnection);
    m_thread.start();
    System::StartupTimings::mark("project read started");
}

ProjectPreload::~ProjectPreload()
{
    m_thread.quit();
    m_thread.wait();
}

QString ProjectPreload::startupSource(const Engine::QmlGlobal &global)
{
    // The same choice as the coordinator's start: a missing demo or file is not read here (the
    // coordinator falls back or reports it), nor is a cloud project without its cache.
    const QString type = global.projectType();
    QString path;
    if (type == QLatin1String("embedded"))
        path = global.projectEmbedded();
    else if (type == QLatin1String("file"))
        path = global.projectFile();
    else if (type == QLatin1String("cloud") && Logic::isCloudIdValid(global.projectCloud()))
        path = Logic::getCloudCache();
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

} // namespace Vrel::Glent::Logic
