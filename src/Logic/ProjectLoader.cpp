#include "Logic/ProjectLoader.h"

#include "Engine/Geometry/ModelGeometry.h"
#include "Logic/Data/Locations.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace Vrel::Glent::Logic {

ProjectLoader::ProjectLoader(QObject *parent) : QObject(parent) {}

ProjectLoader::~ProjectLoader() = default;

void ProjectLoader::unpack()
{
    using Project::ProjectArchive;
    ProjectArchive::Result archive = ProjectArchive::extract(m_bytes);
    switch (archive.status) {
    case ProjectArchive::Status::Extracted:
        m_bytes = std::move(archive.bytes);
        break;
    case ProjectArchive::Status::MissingMember:
        qDebug() << "Error!" << archive.error;
        break;
    case ProjectArchive::Status::NotArchive:
        qDebug() << "Failed to read as archive, trying old format";
        break;
    case ProjectArchive::Status::TooLarge:
    case ProjectArchive::Status::Broken:
        throw std::runtime_error(archive.error.toStdString());
    }
}

void ProjectLoader::load()
{
    QElapsedTimer timer;
    timer.start();
    m_success = true;
    m_error.clear();
    m_data = std::make_shared<Project::Data>();
    try {
        unpack();
        Project::Loader loader(m_bytes);
        m_data->load(loader);
        for (const auto &model : m_data->models) {
            if (model && m_locations)
                m_locations->addGeometry(model->id, QSharedPointer<Engine::ModelGeometry>::create(*model));
        }
        qDebug() << "Project parsed on the loader thread in" << timer.elapsed()
                 << "ms:" << m_data->models.size() << "models," << m_data->engineries.size() << "objects";
    } catch (const std::exception &e) {
        qDebug() << e.what();
        m_error = QString::fromUtf8(e.what());
        m_success = false;
    }
    m_bytes.clear();
    QThread::currentThread()->exit(0);
}

} // namespace Vrel::Glent::Logic
