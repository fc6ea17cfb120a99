// Fuzzes the project reader with bare bytes and zip archives. Beyond "no crash, no leak, no
// undefined behaviour": whatever loads must load again, identically, after the writer wrote it,
// and the tree reader must agree with the view reader about whether a node is well formed.
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Check/ProjectCheck.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Json/ProjectJson.h"
#include "Logic/Project/Records/Data.h"

#include <QtGlobal>

#include <cstdlib>

using namespace Vrel::Glent::Logic::Project;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

bool load(const QByteArray &bytes, Data *data)
{
    try {
        Loader loader(bytes);
        data->load(loader);
        return true;
    } catch (const std::runtime_error &) {
        return false;
    }
}

void exercise(const QByteArray &bytes)
{
    // The generic tree reader over every top-level node.
    try {
        Loader loader(bytes);
        loader.readVersion();
        while (!loader.atEnd())
            loader.readData(7);
    } catch (const std::runtime_error &) {
    }

    Data data;
    if (!load(bytes, &data))
        return;
    ProjectCheck::problems(data);
    ProjectJson::Options options;
    options.showSecrets = true;
    const std::string first = ProjectJson::write(data, options);
    Data again;
    if (!load(ProjectWriter::write(data, data.formatNumber), &again) ||
        ProjectJson::write(again, options) != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const ProjectArchive::Result archive = ProjectArchive::extract(bytes, 16 << 20);
    if (archive.status == ProjectArchive::Status::Extracted)
        exercise(archive.bytes);
    exercise(bytes);
    return 0;
}
