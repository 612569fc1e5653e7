#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace qel::bench {

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime() * 1e-6 * timeUnitFactor(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s\n", "service", "ms", "bare ms", "ratio");
        for (const auto& [name, ms] : times_) {
            const auto bare = times_.find(name + "/bare");
            if (name.ends_with("/bare") || bare == times_.end()) continue;
            std::printf("%-44s %12.3f %12.3f %8.2f\n", name.c_str(), ms, bare->second, ms / bare->second);
        }
    }

private:
    static double timeUnitFactor(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kNanosecond: return 1;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            default: return 1e9;
        }
    }
    std::map<std::string, double> times_;  // milliseconds
};

}  // namespace

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace qel::bench
