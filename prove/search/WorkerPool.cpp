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

// Watches `ready` until it holds or kWatchFor passed; true when it held. No yield while it
// watches: a yield is a system call, and in a virtual machine it costs more than the wait.
template <typename Ready> bool Watch(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kWatchFor;
    for (int round = 0;; ++round) {
        if (ready()) {
            return true;
        }
        Relax();
        // The clock is read now and then only.
        if ((round & 63) == 63 && std::chrono::steady_clock::now() >= until) {
            return false;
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
    // order_ and the queues were set before this batch was announced. A queue seen empty is
    // passed by without writing to its line.
    for (int k = 0; k < workers_; ++k) {
        Queue& q = queues_[static_cast<std::size_t>((worker + k) % workers_)];
        if (k > 0 && q.next.load(std::memory_order_relaxed) >= q.end) {
            continue;
        }
        for (int at = q.next.fetch_add(1); at < q.end; at = q.next.fetch_add(1)) {
            (*job_)(worker, order_[static_cast<std::size_t>(at)]);
        }
    }
}

bool WorkerPool::AllDone(std::uint64_t batch) const {
    for (std::size_t w = 1; w < queues_.size(); ++w) {
        if (queues_[w].done.load() != batch) {
            return false;
        }
    }
    return true;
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
        q.next.store(start, std::memory_order_relaxed);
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
    // A sleeper counts itself before it looks at batch_ a last time, and this looks at the
    // count after batch_ moved: either it sees the new batch or it is woken.
    const std::uint64_t batch = batch_.fetch_add(1) + 1;
    if (sleepers_.load() > 0) {
        const std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
    TakeItems(0);
    if (!Watch([&] { return AllDone(batch); })) {
        std::unique_lock lock(mutex_);
        callerAsleep_.store(true);
        done_.wait(lock, [&] { return AllDone(batch); });
        callerAsleep_.store(false);
    }
    job_ = nullptr;
}

void WorkerPool::Work(int worker) {
    std::uint64_t seen = 0;
    Queue& mine = queues_[static_cast<std::size_t>(worker)];
    for (;;) {
        const auto moved = [&] { return stopping_.load() || batch_.load() != seen; };
        if (!Watch(moved)) {
            std::unique_lock lock(mutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, moved);
            sleepers_.fetch_sub(1);
        }
        if (stopping_.load()) {
            return;
        }
        seen = batch_.load();
        TakeItems(worker);
        mine.done.store(seen);
        // The caller may have gone to sleep before this was done; it says so first.
        if (callerAsleep_.load()) {
            const std::lock_guard lock(mutex_);
            done_.notify_one();
        }
    }
}

} // namespace plimbo
