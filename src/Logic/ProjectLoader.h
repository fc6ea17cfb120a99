#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>

#include <memory>

namespace Vrel::Glent::Logic::Project {
class Data;
}

namespace Vrel::Glent::Logic::Data {
class Locations;
}

namespace Vrel::Glent::Logic {

// Parses project bytes and prepares the model geometry, on the loader thread. The coordinator hands
// it the bytes and an empty Locations before the thread starts and takes both results over after
// the thread has finished; nothing else touches them in between.
class ProjectLoader : public QObject
{
    Q_OBJECT

public:
    explicit ProjectLoader(QObject *parent = nullptr);
    ~ProjectLoader() override;

    void setBytes(const QByteArray &bytes) { m_bytes = bytes; }
    void setLocations(QSharedPointer<Data::Locations> locations) { m_locations = std::move(locations); }
    QSharedPointer<Data::Locations> locations() const { return m_locations; }
    void releaseLocations() { m_locations.reset(); }
    std::shared_ptr<Project::Data> data() const { return m_data; }
    void releaseData() { m_data.reset(); }
    bool success() const { return m_success; }
    QString error() const { return m_error; }

signals:
    // Declared for listeners; the end of a load is the end of the loader thread.
    void finished();
    void failed();

public slots:
    // Parses, builds the geometry of every model, then ends the thread's event loop.
    void load();

private:
    // Takes the project out of its zip archive; bytes that are no archive stay as they are (older,
    // bare projects). A broken or oversized archive throws.
    void unpack();

    std::shared_ptr<Project::Data> m_data;
    QByteArray m_bytes;
    QSharedPointer<Data::Locations> m_locations;
    bool m_success = false;
    QString m_error;
};

} // namespace Vrel::Glent::Logic
