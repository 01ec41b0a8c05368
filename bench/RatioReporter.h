#pragma once
// The console report, keeping each benchmark's time per iteration so that a program can print
// its ratios after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tarvek {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace tarvek
