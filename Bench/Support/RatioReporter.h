#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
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

    // "<label>: X against Y; ratio R" from two arms of this run, in the reporter's unit (`unit` names it).
    void PrintRatio(const std::string& arm, const std::string& baseline, const char* label, const char* unit) const {
        const auto a = Times.find(arm);
        const auto b = Times.find(baseline);
        if (a == Times.end() || b == Times.end() || b->second <= 0) {
            std::printf("%s: no baseline in this run, no ratio\n", label);
            return;
        }
        std::printf("%s: %.1f %s against %.1f %s; ratio %.2f\n", label, a->second, unit, b->second, unit,
                    a->second / b->second);
    }

    std::map<std::string, double> Times;

private:
    double _unitsPerSecond;
    std::set<std::string> _fromMedian;
};
