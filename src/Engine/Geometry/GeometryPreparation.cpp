#include "Engine/Geometry/GeometryPreparation.h"

#include "Logic/Project/Records/Model.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace Vrel::Glent::Engine {

std::vector<QSharedPointer<ModelGeometry>>
prepareModelGeometries(const std::vector<std::shared_ptr<Logic::Project::Model>> &models, int threads)
{
    const size_t n = models.size();
    std::vector<QSharedPointer<ModelGeometry>> out(n);
    std::vector<std::exception_ptr> errors(n);
    std::atomic<size_t> next{0};
    // Set once some record has failed: workers stop taking records after it, but every record
    // before it is still prepared, so the first failure in list order is always found.
    std::atomic<size_t> firstFailed{n};

    auto work = [&]() {
        for (;;) {
            const size_t i = next.fetch_add(1);
            if (i >= n || i > firstFailed.load())
                return;
            if (!models[i])
                continue;
            try {
                out[i] = QSharedPointer<ModelGeometry>::create(*models[i]);
            } catch (...) {
                errors[i] = std::current_exception();
                size_t seen = firstFailed.load();
                while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };

    if (threads <= 0)
        threads = std::max(1, QThread::idealThreadCount());
    const size_t helpers = std::min(size_t(threads), n) > 0 ? std::min(size_t(threads), n) - 1 : 0;
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error &) {
            break; // no further thread to be had: the workers started so far do the rest
        }
    }
    work();
    for (std::thread &t : pool)
        t.join();

    const size_t failed = firstFailed.load();
    if (failed < n)
        std::rethrow_exception(errors[failed]);
    return out;
}

} // namespace Vrel::Glent::Engine
