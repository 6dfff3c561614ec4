// Throughput of PSV field splitting and of XML escaping, the per-row text work of the PSV reader
// and of the XML writer. Bytes per second are bytes of the rows or values.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/xml_escape.hpp"
#include "core/psv/ades_record.hpp"

namespace {

// Holds 1000 rows, built once, that differ only in the leading number (100000 to 100999). Each row
// has padded fields, empty fields and a final quoted field holding a '|' that must not split.
const std::vector<std::string>& sample_rows() {
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> made;
        for (int index = 0; index < 1000; ++index) {
            made.push_back("  " + std::to_string(100000 + index) +
                           " |          |         |      | CCD | G96 | 2022-07-13T03:55:44.285Z | 41.436917 |"
                           "  4.718306 | 0.172 | 0.169 | Gaia2 | 20.6 |      | G |      |   | \"a | quoted\" remark");
        }
        return made;
    }();
    return rows;
}

void splitPsvFields(benchmark::State& state) {
    const std::vector<std::string>& rows = sample_rows();
    // The fields and unquoted buffers are passed in on every call, not made anew per row.
    std::vector<std::string_view> fields;
    std::string unquoted;
    std::size_t bytes = 0;
    // The byte total is summed once, outside the timed loop.
    for (const std::string& row : rows) bytes += row.size();
    for (auto _ : state) {
        for (const std::string& row : rows) {
            vantiro::split_psv_fields(row, fields, unquoted);
            benchmark::DoNotOptimize(fields.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(splitPsvFields);

void escapeXmlText(benchmark::State& state) {
    // The last literal is split after \x9F because 'e' is a hex digit and would otherwise be read
    // into the escape. It supplies bytes outside ASCII, next to a value with '&', '<' and '>' and
    // plain values.
    const std::string values[] = {"2022-07-13T03:55:44.285Z", "41.436917", "Gaia2", "K24A01B",
                                  "synthetic & <escaped>", "Stra\xC3\x9F" "e, \xC3\x89tienne"};
    std::size_t bytes = 0;
    for (const std::string& value : values) bytes += value.size();
    std::string out;
    for (auto _ : state) {
        // Clearing keeps out at the length of one pass instead of growing with every iteration.
        out.clear();
        for (const std::string& value : values) vantiro::text::append_xml_text(out, value);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    // Items are the six values escaped per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
}
BENCHMARK(escapeXmlText);

}  // namespace
