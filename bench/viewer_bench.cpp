#include "bench/viewer_bench.h"

#include <array>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/bare_record_window.h"
#include "bench/bench_files.h"
#include "bench/bench_viewer.h"
#include "records/data_record.h"

namespace {

// Made on first use, so that a run filtered to other benchmarks writes no
// files, and ended by viewer_bench::End while Qt is still up.
std::unique_ptr<BenchFiles> files;
std::unique_ptr<BenchViewer> viewer;

BenchFiles& Files()
{
    if (!files)
        files = std::make_unique<BenchFiles>();
    return *files;
}

BenchViewer& Viewer()
{
    // The window opens the companion file of the current folder, so the
    // files come first.
    Files();
    if (!viewer)
        viewer = std::make_unique<BenchViewer>();
    return *viewer;
}

class ReadOnlyFd {
public:
    explicit ReadOnlyFd(const std::filesystem::path& Path) : fd_(::open(Path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + Path.string());
    }
    ~ReadOnlyFd() { ::close(fd_); }
    ReadOnlyFd(const ReadOnlyFd&) = delete;
    ReadOnlyFd& operator=(const ReadOnlyFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// The whole load command: the real handler on a window shown offscreen.
void Load(benchmark::State& St)
{
    const auto records = static_cast<std::int32_t>(St.range(0));
    const std::filesystem::path& path = Files().DataFile(records);
    BenchViewer& bench = Viewer();
    ViewerState& state = bench.Form().State;
    for (auto _ : St) {
        St.PauseTiming();
        bench.Choose(path);
        // Each load measured is a first load, which allocates its index.
        std::vector<OrderEntry>().swap(state.OrderIndex);
        St.ResumeTiming();
        bench.Form().LoadButtonClick();
    }
    if (state.RecordCount != records)
        St.SkipWithError("the load did not count every record");
    St.counters[viewer_bench::IndexBytesPerRecord] =
        static_cast<double>(state.OrderIndex.capacity() * sizeof(OrderEntry)) / records;
}

// The floor of a load: one 39-byte pread per record, nothing else.
void BareLoadReads(benchmark::State& St)
{
    const auto records = static_cast<std::int32_t>(St.range(0));
    const ReadOnlyFd fd(Files().DataFile(records));
    std::array<std::uint8_t, DataRecord::Size> buffer{};
    for (auto _ : St) {
        for (std::int64_t i = 0; i < records; ++i) {
            if (::pread(fd.Get(), buffer.data(), buffer.size(), i * DataRecord::Size) != DataRecord::Size)
                St.SkipWithError("short read");
            benchmark::DoNotOptimize(buffer);
        }
    }
}

// One flagged record after another, each with its companion search in a
// file of 10,000,000 companion records.
void ShowRecord(benchmark::State& St)
{
    BenchViewer& bench = Viewer();
    bench.EnsureLoaded(Files().ShownFile());
    std::int32_t n = 0;
    for (auto _ : St) {
        bench.Form().ShowRecord(n + 1);
        n = (n + 1) % BenchFiles::ShownRecords;
    }
}

// What ShowRecord does for one record that any display of it must do too:
// the preads it makes (the data record, every probe, the found record again)
// and the texts it leaves on screen.
struct ShownRecord {
    std::vector<BenchViewer::Read> Reads;
    BareRecordWindow::Texts Texts;
};

// Recorded through the viewer itself, record by record as ShowRecord walks them.
std::vector<ShownRecord> RecordsShown(BenchViewer& Bench)
{
    std::vector<ShownRecord> shown;
    for (std::int32_t n = 1; n <= BenchFiles::ShownRecords; ++n) {
        std::vector<BenchViewer::Read> reads = Bench.ReadsOfShowRecord(n);
        shown.push_back({std::move(reads), Bench.ShownTexts()});
    }
    return shown;
}

// The same preads as the viewer, one file descriptor for each file.
class Preads {
public:
    Preads() : data_(Files().ShownFile()), companion_(Files().CompanionFile()) {}
    void Make(const std::vector<BenchViewer::Read>& Reads, benchmark::State& St)
    {
        for (const BenchViewer::Read& r : Reads) {
            if (::pread(r.Companion ? companion_.Get() : data_.Get(), buffer_.data(), static_cast<std::size_t>(r.Size),
                        r.Offset) != r.Size)
                St.SkipWithError("short read");
            benchmark::DoNotOptimize(buffer_);
        }
    }

private:
    ReadOnlyFd data_;
    ReadOnlyFd companion_;
    std::array<std::uint8_t, DataRecord::Size> buffer_{};
};

// The floor of a display's reads: exactly the preads that ShowRecord makes
// for the same records.
void BareShowReads(benchmark::State& St)
{
    BenchViewer& bench = Viewer();
    bench.EnsureLoaded(Files().ShownFile());
    const std::vector<ShownRecord> shown = RecordsShown(bench);
    std::size_t reads = 0;
    for (const ShownRecord& record : shown)
        reads += record.Reads.size();
    Preads preads;
    std::size_t n = 0;
    for (auto _ : St) {
        preads.Make(shown[n].Reads, St);
        n = (n + 1) % shown.size();
    }
    St.counters["ReadsPerRecord"] = static_cast<double>(reads) / static_cast<double>(shown.size());
}

// The floor of a display: the same preads, then the texts that the viewer
// shows for the same record set on the 13 labels of a bare window laid out
// like the viewer's two groups (an empty text where the viewer hides a display).
void BareShowLabels(benchmark::State& St)
{
    BenchViewer& bench = Viewer();
    bench.EnsureLoaded(Files().ShownFile());
    const std::vector<ShownRecord> shown = RecordsShown(bench);
    Preads preads;
    BareRecordWindow window;
    std::size_t n = 0;
    for (auto _ : St) {
        preads.Make(shown[n].Reads, St);
        window.SetTexts(shown[n].Texts);
        n = (n + 1) % shown.size();
    }
}

// A load and its floor are measured alike, so that the table can set them side by side.
void LoadRuns(benchmark::internal::Benchmark* Runs)
{
    Runs->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(Load)->Apply(LoadRuns);
BENCHMARK(BareLoadReads)->Apply(LoadRuns);
BENCHMARK(ShowRecord)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareShowReads)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareShowLabels)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMicrosecond);

void viewer_bench::End()
{
    viewer.reset();
    files.reset();
}
