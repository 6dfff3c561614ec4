// Throughput of the 80-column reader and writer on generated lines of the usual kinds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/obs80/obs80.hpp"

namespace {

// `count` observation lines after a short header; identifiers, times and angles vary.
std::string make_obs80_text(std::size_t count) {
    // Six 12-column identifier fields cycled by i % 6, so each kind appears once in every six
    // lines.
    static constexpr const char* kIdentifiers[] = {"00433       ", "     K24A01B", "0073P       ", "     NE00030",
                                                   "00433I98D00Q", "    CK20F030"};
    // Four header lines come before the observations; they are not counted in items processed.
    std::string text = "COD G96\nCON J. Doe\nOBS J. Doe\nTEL 0.5-m reflector + CCD\n";
    // snprintf writes at most 128 bytes, so a formatted line longer than that would be cut short.
    // For i = 1 the line has day 02 with fraction 007919, RA 01 01 00.01, Dec -88 01 00.1 and
    // magnitude 15.1.
    char line[128];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%s  C2024 01 %02zu.%06zu%02zu %02zu %05.2f %+03d %02zu %04.1f          %4.1f GV     G96\n",
                      kIdentifiers[i % 6], 1 + i % 28, (i * 7919) % 1000000, i % 24, i % 60, (i % 6000) / 100.0,
                      static_cast<int>(i % 180) - 89, i % 60, (i % 600) / 10.0, 15.0 + (i % 80) / 10.0);
        text += line;
    }
    return text;
}

void BM_ParseObs80(benchmark::State& state) {
    const std::string text = make_obs80_text(static_cast<std::size_t>(state.range(0)));
    // One untimed read first: any warning skips the benchmark, so the timings only cover text that
    // reads without warnings.
    if (!vantiro::parse_obs80(text).warnings.empty()) {
        state.SkipWithError("the generated lines do not all read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantiro::parse_obs80(text));
    }
    // Items are observation lines, the argument, without the header lines.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_WriteObs80Verbatim(benchmark::State& state) {
    // The document is written as the reader left it, so raw_obs80 is whatever parse_obs80 stored.
    const vantiro::AstrometryDocument document = vantiro::parse_obs80(make_obs80_text(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantiro::write_obs80(document));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteObs80FromFields(benchmark::State& state) {
    vantiro::AstrometryDocument document = vantiro::parse_obs80(make_obs80_text(static_cast<std::size_t>(state.range(0))));
    for (vantiro::Observation& observation : document.observations) {
        // With raw_obs80 cleared, write_obs80 has only the parsed fields to build each line from.
        observation.raw_obs80.clear();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantiro::write_obs80(document));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each benchmark runs with 100000 lines, read back through state.range(0).
BENCHMARK(BM_ParseObs80)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObs80Verbatim)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObs80FromFields)->Arg(100'000)->Unit(benchmark::kMillisecond);
