// The search's worker pool: every item of a batch run exactly once, on the worker it prefers
// when that one is free, taken over by the others when it is not.
#include "prove/search/WorkerPool.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace plimbo::test {
namespace {

constexpr int kWorkers = 4;

TEST(WorkerPool, RunsEveryItemOnceWhateverTheWorkersPrefer) {
    WorkerPool pool(kWorkers);
    struct Case {
        const char* name;
        std::vector<int> preferred;
    };
    std::vector<int> spread;
    std::vector<int> allOnOne;
    std::vector<int> outOfRange;
    for (int i = 0; i < 1000; ++i) {
        spread.push_back(i % kWorkers);
        allOnOne.push_back(2);
        outOfRange.push_back(i % 3 == 0 ? -5 : 99);
    }
    for (const Case& c : {Case{"spread", spread}, Case{"all on one", allOnOne},
                          Case{"out of range", outOfRange}, Case{"none", {}}}) {
        for (int round = 0; round < 3; ++round) {
            std::vector<std::atomic<int>> runs(c.preferred.size());
            pool.Run(c.preferred, [&](int worker, int item) {
                EXPECT_GE(worker, 0);
                EXPECT_LT(worker, kWorkers);
                runs[static_cast<std::size_t>(item)].fetch_add(1);
            });
            for (std::size_t i = 0; i < runs.size(); ++i) {
                ASSERT_EQ(runs[i].load(), 1) << c.name << " item " << i;
            }
        }
    }
}

// Waits, a few seconds at most, until `ready` holds: the pool's threads run when the machine
// lets them.
template <typename Ready> void WaitUntil(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ready() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(WorkerPool, APreferredWorkerTakesItsItemsAndABusyOneIsHelped) {
    WorkerPool pool(kWorkers);
    // One item a worker, none of which ends before all have begun: nobody is free to take
    // another's, so each runs its own.
    std::vector<int> preferred{3, 0, 2, 1};
    std::vector<int> ranOn(preferred.size(), -1);
    std::atomic<int> begun{0};
    pool.Run(preferred, [&](int worker, int item) {
        begun.fetch_add(1);
        WaitUntil([&] { return begun.load() == kWorkers; });
        ranOn[static_cast<std::size_t>(item)] = worker;
    });
    EXPECT_EQ(ranOn, preferred);
    // Every item prefers worker 1, whose first item waits for another worker to begin one.
    preferred.assign(40, 1);
    std::vector<int> worked(preferred.size(), -1);
    std::atomic<int> byOthers{0};
    pool.Run(preferred, [&](int worker, int item) {
        if (worker == 1) {
            WaitUntil([&] { return byOthers.load() > 0; });
        } else {
            byOthers.fetch_add(1);
        }
        worked[static_cast<std::size_t>(item)] = worker;
    });
    EXPECT_GT(byOthers.load(), 0);
    for (const int w : worked) {
        EXPECT_GE(w, 0);
    }
}

} // namespace
} // namespace plimbo::test
