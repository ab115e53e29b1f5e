#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "viewer/number_text.h"

namespace {

constexpr std::size_t ValueCount = 4096;  // a power of two, for the wrap below

// Magnitudes spread evenly on a log scale from 10^-6 to 10^9, either sign:
// small values, values whose digits reach past the 11th decimal, and values
// whose 15 significant digits end before it all occur.
const std::vector<double>& RandomDoubles()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> exponent(-6.0, 9.0);
        std::bernoulli_distribution negative(0.5);
        std::vector<double> v(ValueCount);
        for (double& x : v)
            x = (negative(random) ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
        return v;
    }();
    return values;
}

void FixedTextOfDoubles(benchmark::State& St)
{
    const std::vector<double>& values = RandomDoubles();
    std::size_t i = 0;
    for (auto _ : St) {
        std::string text = FixedText(values[i], 14, 11);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) & (ValueCount - 1);
    }
}

// The conversion that every fixed-point text needs at the least: the value
// rounded to its 15 significant digits.
void ToCharsOfDoubles(benchmark::State& St)
{
    const std::vector<double>& values = RandomDoubles();
    char text[64];
    std::size_t i = 0;
    for (auto _ : St) {
        const auto result = std::to_chars(text, text + sizeof text, values[i], std::chars_format::scientific, 14);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) & (ValueCount - 1);
    }
}

}  // namespace

BENCHMARK(FixedTextOfDoubles)->Repetitions(5)->UseRealTime();
BENCHMARK(ToCharsOfDoubles)->Repetitions(5)->UseRealTime();
