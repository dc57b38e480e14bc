// The worker threads of the level search.
#include "prove/search/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace plimbo {
namespace {

// How long a thread watches before it sleeps: several batches' time on a busy search.
constexpr std::chrono::microseconds kWatchFor{200};

// Watches `ready` until it holds or kWatchFor passed; true when it held.
template <typename Ready> bool Watch(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    for (int round = 0;; ++round) {
        if (ready()) {
            return true;
        }
        // The clock is read now and then only; the yield lets a busy machine's other
        // threads run.
        if ((round & 63) == 63) {
            if (std::chrono::steady_clock::now() >= until) {
                return false;
            }
            std::this_thread::yield();
        }
    }
}

} // namespace

WorkerPool::WorkerPool(int workers) : workers_(std::max(1, workers)) {
    for (int w = 1; w < workers_; ++w) {
        threads_.emplace_back([this, w] { Work(w); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void WorkerPool::TakeItems(int worker) {
    // job_ and items_ were set before this batch was announced.
    for (int item = next_.fetch_add(1); item < items_; item = next_.fetch_add(1)) {
        (*job_)(worker, item);
    }
}

void WorkerPool::Run(int items, const std::function<void(int, int)>& job) {
    if (workers_ == 1) {
        for (int item = 0; item < items; ++item) {
            job(0, item);
        }
        return;
    }
    job_ = &job;
    items_ = items;
    next_.store(0);
    busy_.store(workers_ - 1);
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        batch_.fetch_add(1);
        wake = sleepers_ > 0;
    }
    if (wake) {
        wake_.notify_all();
    }
    TakeItems(0);
    if (!Watch([this] { return busy_.load() == 0; })) {
        std::unique_lock lock(mutex_);
        callerAsleep_ = true;
        done_.wait(lock, [this] { return busy_.load() == 0; });
        callerAsleep_ = false;
    }
    job_ = nullptr;
}

void WorkerPool::Work(int worker) {
    std::uint64_t seen = 0;
    for (;;) {
        const auto moved = [&] { return stopping_.load() || batch_.load() != seen; };
        if (!Watch(moved)) {
            std::unique_lock lock(mutex_);
            ++sleepers_;
            wake_.wait(lock, moved);
            --sleepers_;
        }
        if (stopping_.load()) {
            return;
        }
        seen = batch_.load();
        TakeItems(worker);
        if (busy_.fetch_sub(1) == 1) {
            // The last one out: the caller may be asleep.
            const std::lock_guard lock(mutex_);
            if (callerAsleep_) {
                done_.notify_one();
            }
        }
    }
}

} // namespace plimbo
