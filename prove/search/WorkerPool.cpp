// The worker threads of the level search.
#include "prove/search/WorkerPool.h"

#include <algorithm>

namespace plimbo {

WorkerPool::WorkerPool(int workers) : workers_(std::max(1, workers)) {
    for (int w = 1; w < workers_; ++w) {
        threads_.emplace_back([this, w] { Work(w); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void WorkerPool::TakeItems(int worker) {
    // job_ and items_ were set under the mutex before this batch was announced.
    for (int item = next_.fetch_add(1); item < items_; item = next_.fetch_add(1)) {
        (*job_)(worker, item);
    }
}

void WorkerPool::Run(int items, const std::function<void(int, int)>& job) {
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        items_ = items;
        next_.store(0);
        busy_ = workers_ - 1;
        ++batch_;
    }
    wake_.notify_all();
    TakeItems(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void WorkerPool::Work(int worker) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_) {
                return;
            }
            seen = batch_;
        }
        TakeItems(worker);
        {
            const std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

} // namespace plimbo
