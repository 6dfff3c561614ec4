// Throughput of the ADES PSV reader on a text held in memory (no file, no writer): line
// splitting, field splitting and filling the observations. Bytes per second are bytes of the text.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "core/psv/psv.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/lines.hpp"

namespace {

constexpr int kRows = 20000;

// A PSV text shaped as real submissions are: a header, one padded table of optical rows.
const std::string& sample_text() {
    static const std::string text = [] {
        std::string made =
            "# version=2022\n# observatory\n! mpcCode G96\n# submitter\n! name H. Brooks\n"
            "permID |provID     |trkSub  |mode|stn |obsTime                 |ra         |dec        |"
            "rmsRA |rmsDec|astCat  |mag  |band|disc|notes|remarks\n";
        for (int index = 0; index < kRows; ++index) {
            made += std::to_string(100000 + index) +
                    " |           |        |CCD |G96 |2022-07-13T03:55:44.285Z|  41.436917|   4.718306| 0.172| "
                    "0.169|Gaia2   | 20.6|G   |    |     |\n";
        }
        return made;
    }();
    return text;
}

class CountingSink final : public vantiro::ObservationSink {
public:
    void add(const vantiro::Observation& observation, std::size_t) override {
        count_ += observation.obs_time.size();
    }
    std::size_t count() const noexcept { return count_; }

private:
    std::size_t count_ = 0;
};

void readAdesPsv(benchmark::State& state) {
    const std::string& text = sample_text();
    for (auto _ : state) {
        CountingSink sink;
        vantiro::AstrometryDocument head;
        vantiro::read_ades_psv(text, vantiro::AdesVersion::V2022, sink, head);
        benchmark::DoNotOptimize(sink.count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(readAdesPsv);

void splitPsvLines(benchmark::State& state) {
    const std::string& text = sample_text();
    for (auto _ : state) {
        vantiro::text::LineCursor cursor(text);
        std::string_view line;
        std::size_t lines = 0;
        while (cursor.next(line)) lines += line.size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(splitPsvLines);

}  // namespace
