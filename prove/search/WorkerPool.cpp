// The worker threads of the level search.
#include "prove/search/WorkerPool.h"

#include <algorithm>
#include <chrono>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plimbo {
namespace {

// How long a thread watches before it sleeps: several batches' time on a busy search.
constexpr std::chrono::microseconds kWatchFor{200};

// Tells the core that this thread only waits, so that it spends less power and leaves the
// memory system to the threads that work.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Watches `ready` until it holds or kWatchFor passed; true when it held.
template <typename Ready> bool Watch(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    for (int round = 0;; ++round) {
        if (ready()) {
            return true;
        }
        Relax();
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

WorkerPool::WorkerPool(int workers)
    : workers_(std::max(1, workers)), queues_(static_cast<std::size_t>(workers_)) {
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
    // The worker's own queue first, then whatever is left in the others', the next one first.
    // order_ and the queues were set before this batch was announced.
    for (int k = 0; k < workers_; ++k) {
        Queue& q = queues_[static_cast<std::size_t>((worker + k) % workers_)];
        for (int at = q.next.fetch_add(1); at < q.end; at = q.next.fetch_add(1)) {
            (*job_)(worker, order_[static_cast<std::size_t>(at)]);
        }
    }
}

void WorkerPool::Run(const std::vector<int>& preferred, const std::function<void(int, int)>& job) {
    const int items = static_cast<int>(preferred.size());
    if (workers_ == 1) {
        for (int item = 0; item < items; ++item) {
            job(0, item);
        }
        return;
    }
    // The items sorted by worker, each worker's in their own order.
    for (Queue& q : queues_) {
        q.end = 0;
    }
    for (const int w : preferred) {
        ++queues_[static_cast<std::size_t>(std::clamp(w, 0, workers_ - 1))].end;
    }
    int start = 0;
    for (Queue& q : queues_) {
        const int size = q.end;
        q.next.store(start);
        q.end = start;
        start += size;
    }
    order_.resize(static_cast<std::size_t>(items));
    for (int item = 0; item < items; ++item) {
        Queue& q = queues_[static_cast<std::size_t>(
            std::clamp(preferred[static_cast<std::size_t>(item)], 0, workers_ - 1))];
        order_[static_cast<std::size_t>(q.end++)] = item;
    }
    job_ = &job;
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
