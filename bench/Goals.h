// Goals a benchmark program holds itself to, and how it reports them.
//
// Every benchmark program runs its Google Benchmark cases repeated (five times
// unless --benchmark_repetitions says otherwise), keeps each case's median, and
// then states its goals: one line per goal, which scripts/bench gathers into a
// single table. A goal is a bound on a measured value: a time, or a ratio of
// two cases measured in the same run (so that a noisy machine slows both).
//
//   goal<TAB>name<TAB>statement<TAB>measured<TAB>unit<TAB>ratio<TAB>met|NOT MET
//
// `ratio` is measured / limit: at most 1 meets an upper bound, at least 1 a
// lower one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace simmer::bench {

enum class Bound { AtMost, AtLeast };

struct Goal {
    std::string name;       // what is measured: "routine resume / virtual call"
    std::string statement;  // the goal in words: "at most 2 times"
    double limit = 0;
    Bound bound = Bound::AtMost;
    std::string unit;  // of the measured value and the limit: "x", "ms", "MiB"
};

// Whether the program met every goal it reported; the exit status says so too.
inline bool& AllGoalsMet() {
    static bool met = true;
    return met;
}

inline bool ReportGoal(const Goal& goal, double measured) {
    const double ratio = goal.limit != 0 ? measured / goal.limit : 0;
    const bool met = goal.bound == Bound::AtMost ? measured <= goal.limit : measured >= goal.limit;
    if (!met) AllGoalsMet() = false;
    std::printf("goal\t%s\t%s\t%.4g\t%s\t%.3f\t%s\n", goal.name.c_str(), goal.statement.c_str(), measured,
                goal.unit.c_str(), ratio, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

// The median of `samples`; 0 when there are none.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// The median wall time, in seconds, of `repetitions` calls of `work`.
template <class Work>
double MedianSeconds(int repetitions, Work&& work) {
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(std::move(samples));
}

// Prints what the console reporter prints and keeps each case's median real
// time per iteration, in seconds, by the case's name ("BM_Resume/1000").
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    // No colours: their closing escape code would stand before the first goal line,
    // and scripts/bench would not find it.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single)
                seconds_[run.run_name.str()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    bool Has(std::string_view name) const { return seconds_.count(std::string(name)) != 0; }

    // Throws when the case did not run (filtered out, or it failed).
    double Seconds(std::string_view name) const {
        const auto found = seconds_.find(std::string(name));
        if (found == seconds_.end()) throw std::out_of_range("no median for " + std::string(name));
        return found->second;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs the program's cases with five repetitions unless the command line sets
// them, reporting medians only. Returns false when the arguments were bad.
inline bool RunBenchmarks(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--benchmark_repetitions")) repetitionsGiven = true;
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The console reporter ends with a colour reset after its last line's
    // newline; a line of its own keeps it off the first goal line.
    std::fputs("\n", stdout);
    benchmark::Shutdown();
    return true;
}

// Reports a goal on the ratio of two cases' medians, when both ran.
inline void ReportRatioGoal(const MedianReporter& medians, const Goal& goal, std::string_view measured,
                            std::string_view baseline) {
    if (!medians.Has(measured) || !medians.Has(baseline)) return;
    ReportGoal(goal, medians.Seconds(measured) / medians.Seconds(baseline));
}

}  // namespace simmer::bench
