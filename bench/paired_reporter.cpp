/*
 * Prints the usual console output and stores one median per benchmark, keyed by its full name.
 * AddPair and AddCounter queue rows before the run. ReportRuns fills medians_ as the results
 * arrive. WriteRows then pairs each row's names with stored medians, so a row shows up only when
 * its benchmarks ran.
 */
#include "bench/paired_reporter.h"

#include <cstdio>

namespace {

std::string NameOf(const benchmark::BenchmarkReporter::Run& R)
{
    // For example "Load/1000000", the same form that AddPair's names must use.
    return R.run_name.args.empty() ? R.run_name.function_name : R.run_name.function_name + "/" + R.run_name.args;
}

std::string Duration(double Nanoseconds)
{
    static constexpr struct {
        double Scale;
        const char* Unit;
    } units[] = {{1e9, "s"}, {1e6, "ms"}, {1e3, "us"}, {1, "ns"}};
    for (const auto& u : units) {
        // Takes the first unit the value reaches; 2,500,000 ns prints as "2.5 ms". Values under 1
        // ns still print in ns, because Scale 1 always matches.
        if (Nanoseconds >= u.Scale || u.Scale == 1) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3g %s", Nanoseconds / u.Scale, u.Unit);
            return text;
        }
    }
    return {};
}

std::string Number(double Value, const char* Format)
{
    char text[32];
    std::snprintf(text, sizeof text, Format, Value);
    return text;
}

}  // namespace

void PairedReporter::AddPair(std::string Label, std::string Figure, std::string Bare, std::optional<double> Bound)
{
    rows_.push_back({std::move(Label), std::move(Figure), std::move(Bare), {}, 0, Bound});
}

void PairedReporter::AddCounter(std::string Label, std::string Run, std::string Counter, double Floor, double Bound)
{
    rows_.push_back({std::move(Label), std::move(Run), {}, std::move(Counter), Floor, Bound});
}

void PairedReporter::ReportRuns(const std::vector<Run>& Runs)
{
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& r : Runs) {
        // A benchmark without repetitions reports no aggregate: its one run stands.
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
        if (r.error_occurred || !(median || single))
            continue;
        // A later run with the same name overwrites the earlier median.
        Median& m = medians_[NameOf(r)];
        // The adjusted time is in the run's own unit. For 3 in milliseconds: 3 / 1e3 gives 0.003
        // s, and times 1e9 gives 3,000,000 ns.
        m.Nanoseconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
        for (const auto& [name, counter] : r.counters)
            m.Counters[name] = counter.value;
    }
}

void PairedReporter::WriteRows(std::ostream& Out) const
{
    for (const Row& row : rows_) {
        const auto figure = medians_.find(row.Figure);
        if (figure == medians_.end())
            continue;
        std::string figureText, bareText;
        double ratio = 0;
        // An empty Counter marks a row that compares two times.
        if (row.Counter.empty()) {
            const auto bare = medians_.find(row.Bare);
            if (bare == medians_.end())
                continue;
            figureText = Duration(figure->second.Nanoseconds);
            bareText = Duration(bare->second.Nanoseconds);
            // The ratio of two medians: for example 15 ms against 10 ms gives 1.50.
            ratio = figure->second.Nanoseconds / bare->second.Nanoseconds;
        } else {
            const auto counter = figure->second.Counters.find(row.Counter);
            if (counter == figure->second.Counters.end())
                continue;
            figureText = Number(counter->second, "%.2f");
            bareText = Number(row.Floor, "%.2f");
            // For example, 8.00 index bytes per record against a floor of 4 gives 2.00, above a
            // bound of 1.0, so the row reads OVER.
            ratio = counter->second / row.Floor;
        }
        const std::string bound = row.Bound ? Number(*row.Bound, "%.2f") : "-";
        // The check uses <=, so a ratio exactly at the bound passes.
        const char* verdict = !row.Bound ? "info" : ratio <= *row.Bound ? "ok" : "OVER";
        Out << row.Label << '\t' << figureText << '\t' << bareText << '\t' << Number(ratio, "%.2f") << '\t' << bound
            << '\t' << verdict << '\n';
    }
}
