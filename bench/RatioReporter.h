// A console reporter that keeps each benchmark's time per iteration, so a benchmark program
// can print its ratios to the floors it measured in the same run.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimbo::bench {

// Pass to benchmark::RunSpecifiedBenchmarks. Works with any repetition options: with
// --benchmark_repetitions the median is used (the reported aggregate, or the median of the
// reported repetitions when aggregates are not reported).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                continue;
            }
            // Without the aggregate name: "BM_Fill", "BM_Tiles/keyed:1".
            const std::string name = r.run_name.str();
            const double seconds =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    medians_[name] = seconds;
                }
            } else if (r.iterations > 0) {
                repetitions_[name].push_back(seconds);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of `name`, or nothing when it did not run (filtered out, failed).
    std::optional<double> Seconds(const std::string& name) const {
        if (const auto m = medians_.find(name); m != medians_.end()) {
            return m->second;
        }
        const auto r = repetitions_.find(name);
        if (r == repetitions_.end() || r->second.empty()) {
            return std::nullopt;
        }
        std::vector<double> v = r->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // `name`'s time over `floor`'s, or nothing when either did not run.
    std::optional<double> Ratio(const std::string& name, const std::string& floor) const {
        const auto a = Seconds(name);
        const auto b = Seconds(floor);
        if (!a || !b || *b <= 0) {
            return std::nullopt;
        }
        return *a / *b;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> repetitions_;
};

} // namespace plimbo::bench
