#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Prints Google Benchmark's usual console output and keeps the median of
// every benchmark, so that each figure can be set against its bare cost.
class PairedReporter : public benchmark::ConsoleReporter {
public:
    // A figure and the bare cost it can't go below, both benchmark names
    // ("Function/args"); their ratio must not exceed Bound. A pair without a
    // bound only informs.
    void AddPair(std::string Label, std::string Figure, std::string Bare, std::optional<double> Bound);
    // A counter of one benchmark set against a fixed floor.
    void AddCounter(std::string Label, std::string Run, std::string Counter, double Floor, double Bound);

    void ReportRuns(const std::vector<Run>& Runs) override;

    // One tab-separated row per pair: what, figure, bare cost, ratio, bound,
    // verdict ("-" and "info" for a pair without a bound). Pairs whose
    // benchmarks did not run are left out.
    void WriteRows(std::ostream& Out) const;

private:
    struct Median {
        double Nanoseconds = 0;
        std::map<std::string, double> Counters;
    };
    struct Row {
        std::string Label;
        std::string Figure;
        std::string Bare;
        std::string Counter;  // empty for a pair of times
        double Floor = 0;
        std::optional<double> Bound;
    };

    std::vector<Row> rows_;
    std::map<std::string, Median> medians_;
};
