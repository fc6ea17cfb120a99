#include "Engine/Geometry/GeometryPreparation.h"

#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/Model.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <exception>
#include <system_error>
#include <thread>

namespace Vrel::Glent::Engine {

namespace {

using ModelPtr = std::shared_ptr<Logic::Project::Model>;

// Models queued while they are read, prepared by helper threads; finish() has the caller help with
// the rest and orders the results by the final list of models.
class StreamingPreparation
{
public:
    explicit StreamingPreparation(int helpers)
    {
        for (int i = 0; i < helpers; ++i) {
            try {
                m_helpers.emplace_back([this] { helperLoop(); });
            } catch (const std::system_error &) {
                break; // no further thread to be had: finish() does the rest
            }
        }
    }

    // Stops the helpers after the model each is on, dropping the queue (a reading error leaves here).
    ~StreamingPreparation()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        for (std::thread &t : m_helpers)
            t.join();
    }

    void add(const ModelPtr &model)
    {
        if (!model)
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(model);
        }
        m_wake.notify_one();
    }

    std::vector<QSharedPointer<ModelGeometry>> finish(const std::vector<ModelPtr> &models)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Records the reader did not hand over (none, normally) are queued as well.
        for (const ModelPtr &m : models) {
            if (m && m_results.find(m.get()) == m_results.end() &&
                std::find(m_queue.begin(), m_queue.end(), m) == m_queue.end() && m_busy.count(m.get()) == 0)
                m_queue.push_back(m);
        }
        m_closed = true;
        m_wake.notify_all();
        while (!m_queue.empty()) {
            const ModelPtr m = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            Result r = prepare(m);
            lock.lock();
            m_results[m.get()] = std::move(r);
        }
        m_done.wait(lock, [this] { return m_busy.empty(); });

        std::vector<QSharedPointer<ModelGeometry>> out(models.size());
        for (size_t i = 0; i < models.size(); ++i) {
            if (!models[i])
                continue;
            Result &r = m_results[models[i].get()];
            if (r.error)
                std::rethrow_exception(r.error); // the first bad model in list order
            out[i] = r.geometry;
        }
        return out;
    }

private:
    struct Result
    {
        ModelPtr model; // held, so that no later record can take its address
        QSharedPointer<ModelGeometry> geometry;
        std::exception_ptr error;
    };

    static Result prepare(const ModelPtr &m)
    {
        Result r;
        r.model = m;
        try {
            r.geometry = QSharedPointer<ModelGeometry>::create(*m);
        } catch (...) {
            r.error = std::current_exception();
        }
        return r;
    }

    void helperLoop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_closed || !m_queue.empty(); });
            if (m_queue.empty())
                return; // closed, and nothing left
            const ModelPtr m = m_queue.front();
            m_queue.pop_front();
            m_busy.insert({m.get(), m});
            lock.unlock();
            Result r = prepare(m);
            lock.lock();
            m_results[m.get()] = std::move(r);
            m_busy.erase(m.get());
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<ModelPtr> m_queue;
    std::unordered_map<const Logic::Project::Model *, ModelPtr> m_busy;
    std::unordered_map<const Logic::Project::Model *, Result> m_results;
    bool m_closed = false;
    std::vector<std::thread> m_helpers;
};

} // namespace

std::vector<QSharedPointer<ModelGeometry>> loadWithGeometry(Logic::Project::Loader &loader,
                                                           Logic::Project::Data &data, int helpers)
{
    if (helpers < 0)
        helpers = std::max(0, QThread::idealThreadCount() - 1);
    StreamingPreparation preparation(helpers);
    data.load(loader, [&preparation](const ModelPtr &m) { preparation.add(m); });
    return preparation.finish(data.models);
}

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
