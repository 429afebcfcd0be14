#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps each benchmark's real time per iteration (the median when the
// benchmark is repeated), in the unit given, so a bench's main can print its ratio against a same-run baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // 1e3 for milliseconds, 1e6 for microseconds.
    explicit RatioReporter(double unitsPerSecond) : _unitsPerSecond(unitsPerSecond) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string& name = run.run_name.function_name;
            if (!median && (run.run_type != Run::RT_Iteration || _fromMedian.count(name))) continue;
            if (median) _fromMedian.insert(name);
            Times[name] = run.GetAdjustedRealTime() * _unitsPerSecond / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    std::map<std::string, double> Times;

private:
    double _unitsPerSecond;
    std::set<std::string> _fromMedian;
};
