/*
 * Runs the registered benchmarks through PairedReporter, then writes its comparison table to
 * standard output or to the file named by --pairs_out. QApplication is built before Google
 * Benchmark starts, so the viewer benchmarks can create widgets. viewer_bench::End runs while app
 * still exists, so the window and the files go away before Qt does.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/paired_reporter.h"
#include "bench/viewer_bench.h"

namespace {

// Takes "--pairs_out=FILE" out of the arguments before Google Benchmark sees them.
std::string TakePairsOut(int& Argc, char** Argv)
{
    // The prefix is compared with strncmp, and the path is whatever follows the '='. If the flag
    // appears more than once, the last one wins.
    constexpr const char* flag = "--pairs_out=";
    std::string path;
    int kept = 0;
    for (int i = 0; i < Argc; ++i) {
        if (std::strncmp(Argv[i], flag, std::strlen(flag)) == 0)
            path = Argv[i] + std::strlen(flag);
        else
            Argv[kept++] = Argv[i];
    }
    // The kept arguments were packed to the front in place, so Argc now counts only those.
    Argc = kept;
    return path;
}

void AddPairs(PairedReporter& Reporter)
{
    using namespace viewer_bench;
    // The bounds are the largest figure-to-bare ratios that still pass: 1.5 means the load may
    // take at most half again the time of its preads.
    Reporter.AddPair("load 1,000,000 records vs 39-byte preads", Load1M, BareLoad1M, 1.5);
    Reporter.AddPair("load 10,000,000 records vs 39-byte preads", Load10M, BareLoad10M, 1.5);
    Reporter.AddCounter("OrderIndex bytes per record (10,000,000)", Load10M, IndexBytesPerRecord, 4, 1.0);
    Reporter.AddPair("ShowRecord, flagged, 10,000,000 companions vs preads + 13 labels", ShowRecord, BareShowLabels,
                     2.0);
    Reporter.AddPair("the same vs its preads alone", ShowRecord, BareShowReads, std::nullopt);
    // Plain names that must match the functions registered in number_text_bench.
    Reporter.AddPair("FixedText(double, 14, 11) vs to_chars scientific 15 digits", "FixedTextOfDoubles",
                     "ToCharsOfDoubles", 3.0);
}

}  // namespace

int main(int argc, char** argv)
{
    // The window is real but never on a screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt sees only the program's name, so benchmark flags never reach it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    const std::string pairsOut = TakePairsOut(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    PairedReporter reporter;
    AddPairs(reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    viewer_bench::End();
    benchmark::Shutdown();

    if (pairsOut.empty()) {
        reporter.WriteRows(std::cout);
    } else {
        std::ofstream out(pairsOut);
        reporter.WriteRows(out);
    }
    return 0;
}
