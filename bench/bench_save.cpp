#include "save/save_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// A city late in a long game: every cell built with a mix of codes, the odd one out of
// the catalogue, funds in the millions.
tessara::GameState builtCity()
{
    tessara::GameState state;
    std::uint32_t seed = 2005;
    for (auto& cell : state.cityMap) {
        seed = seed * 1664525u + 1013904223u;
        cell = static_cast<tessara::TileCode>(1 + (seed >> 16) % 17);
    }
    state.cityMap[0] = -32768;
    state.cityMap[1] = 18;
    state.month = 9;
    state.monthName = "September";
    state.year = 2047;
    state.population = 184302;
    state.money = 3861215;
    state.lastYearIncome = -20416;
    state.serviceCount = 219;
    return state;
}

// What reading and writing are measured against: one plain pass over the same bytes.
void BM_ScanLineEnds(benchmark::State& state)
{
    const std::string bytes = tessara::writeSave(builtCity());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ScanLineEnds);

void BM_SaveRead(benchmark::State& state)
{
    const std::string bytes = tessara::writeSave(builtCity());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        auto saved = tessara::readSave(bytes);
        benchmark::DoNotOptimize(saved);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_SaveRead);

void BM_SaveWrite(benchmark::State& state)
{
    const tessara::GameState city = builtCity();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&city);
        std::string written = tessara::writeSave(city);
        bytes += std::int64_t(written.size());
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveWrite);

} // namespace
