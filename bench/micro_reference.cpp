// Per-call cost of the reference toolkit's functions that run once or more per 80-column line.
// Each benchmark cycles through a small set of realistic inputs; items per second is calls per
// second.

#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>

#include "reference/packUtil/packUtil.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace {

constexpr std::array<std::string_view, 8> packedIDs{
    "     K14A00A", "00433       ", "~0000       ", "C1234K14A00A",
    "0073P     af", "    CJ95A010", "J001SG10J010", "     NE00030"};

void unpackPackedIDBench(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ades::unpackPackedID(packedIDs[i++ % packedIDs.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(unpackPackedIDBench);

void packTupleIDBench(benchmark::State& state) {
    std::array<ades::IdentifierTriple, packedIDs.size()> triples;
    for (std::size_t i = 0; i < packedIDs.size(); ++i) {
        triples[i] = ades::unpackPackedID(packedIDs[i]);
    }
    std::ostringstream warnings;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ades::packTupleID(triples[i++ % triples.size()], warnings));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(packTupleIDBench);

constexpr std::array<std::string_view, 4> rightAscensions{"12 34 56.789", "03 23 16.36 ", "23 59 59.9  ",
                                                          "00 40 10.76 "};

// One RA there and back, as the decoder's check does.
void raRoundTripBench(benchmark::State& state) {
    ades::SexagesimalCounts counts;
    std::size_t i = 0;
    for (auto _ : state) {
        const ades::DecimalAngle ra = ades::sexRaToDecRa(rightAscensions[i++ % rightAscensions.size()], counts);
        benchmark::DoNotOptimize(ades::decRaToSexRa(ra.degrees, ra.prec));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(raRoundTripBench);

constexpr std::array<std::string_view, 4> dates{"2014 09 23.12345 ", "2017 12 14.24718 ", "1997 10 12.00000 ",
                                                "2024 06 30.9876543"};

// One date there and back, as the decoder's check does.
void dateRoundTripBench(benchmark::State& state) {
    ades::SexagesimalCounts counts;
    std::size_t i = 0;
    for (auto _ : state) {
        const ades::IsoDate iso = ades::sexDateToISO(dates[i++ % dates.size()], counts);
        benchmark::DoNotOptimize(ades::isoToSexDate(iso.timestamp, iso.precTime));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dateRoundTripBench);

}  // namespace
