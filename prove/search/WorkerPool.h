// A fixed set of threads that run one batch of numbered jobs at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plimbo {

// Owned by one caller thread, which alone calls Run. The calling thread works as worker 0;
// the others are started once and wait between batches. A search runs a batch a frame, a
// few dozen microseconds each on many cores, so a waiting thread first watches for the next
// batch (or the end of this one) for a while before it sleeps: a batch that follows soon
// wakes nobody.
class WorkerPool {
public:
    // `workers` of 1 or more; 1 runs every job on the calling thread.
    explicit WorkerPool(int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Workers() const { return workers_; }

    // Calls job(worker, item) for every item in 0..preferred.size()-1, each exactly once, and
    // returns when all are done. Worker preferred[item] (0..Workers()-1) takes the item unless
    // it is still busy with others when the rest are done: an item that works on what one
    // worker made last goes to that worker's core and cache. A job must not throw.
    void Run(const std::vector<int>& preferred,
             const std::function<void(int worker, int item)>& job);

private:
    // One worker's share of a batch: order_[next..end) are still to be taken, and the last
    // batch it finished. A line of its own, so that taking from one queue or finishing does
    // not slow the others.
    struct alignas(64) Queue {
        std::atomic<int> next{0};
        int end = 0;
        std::atomic<std::uint64_t> done{0};
    };

    void Work(int worker);
    void TakeItems(int worker);
    bool AllDone(std::uint64_t batch) const;

    int workers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // Set before batch_ moves on; read by the workers after they saw it move.
    const std::function<void(int, int)>* job_ = nullptr;
    std::vector<int> order_; // the batch's items, each worker's queue after the one before
    std::vector<Queue> queues_;
    // What the waiting threads watch, each on a line of its own.
    alignas(64) std::atomic<std::uint64_t> batch_{0};
    alignas(64) std::atomic<bool> stopping_{false};
    std::atomic<int> sleepers_{0};          // workers asleep, or about to be, on wake_
    std::atomic<bool> callerAsleep_{false}; // the caller asleep, or about to be, on done_
};

} // namespace plimbo
