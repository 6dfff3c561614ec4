// Throughput of the own engine's ADES XML reader and writer and of the block counter, on a
// document of realistic optical observations. Bytes per second are bytes of XML text.

#include <benchmark/benchmark.h>

#include <string>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"

namespace {

// Each parse and write iteration handles this many observations, so items per second there counts
// observations; at 20000 per document the text is large enough that one iteration is measured in
// milliseconds.
constexpr int kObservations = 20000;

// Builds observations that differ only where the index enters: prov_id repeats every 100 rows
// while trk_sub is unique per row. For example, index 250 gives prov_id "2024 AB50", trk_sub
// "t250", and RA 123.456789012 + 0.025 degrees.
vantiro::AstrometryDocument sample_document() {
    vantiro::AstrometryDocument document;
    document.header.mpc_code = "F51";
    document.header.contact = "J. Doe, Observatory X [j.doe@example.org]";
    document.header.observers = {"J. Doe", "A. N. Other"};
    document.observations.reserve(kObservations);
    for (int index = 0; index < kObservations; ++index) {
        vantiro::Observation observation;
        observation.prov_id = "2024 AB" + std::to_string(index % 100);
        observation.trk_sub = "t" + std::to_string(index);
        observation.stn = "F51";
        observation.obs_time = "2024-01-01T12:34:56.789Z";
        observation.ra_deg = 123.456789012 + index * 1e-4;
        observation.dec_deg = -12.3456789 - index * 1e-4;
        observation.rms_ra = "0.123";
        observation.rms_dec = "0.456";
        observation.ast_cat = "Gaia3";
        observation.mag = "21.3";
        observation.band = "G";
        // The '&' in every remark makes the writer take its escaping path on each row, not only
        // the plain-copy path.
        observation.remarks = "synthetic & escaped";
        document.observations.push_back(std::move(observation));
    }
    return document;
}

// Built on first call and kept in a static, so writing the text stays outside the parse and count
// timings, and both of those read the same bytes.
const std::string& sample_xml() {
    static const std::string xml = vantiro::write_ades_xml(sample_document());
    return xml;
}

void parseAdesXml(benchmark::State& state) {
    const std::string& xml = sample_xml();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantiro::parse_ades_xml(xml));
    }
    // Bytes per second is iterations times the length of the XML text, not the size of the parsed
    // model.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
    state.SetItemsProcessed(state.iterations() * kObservations);
}
BENCHMARK(parseAdesXml)->Unit(benchmark::kMillisecond);

void writeAdesXml(benchmark::State& state) {
    // The document is built before the loop, so only serialization is timed.
    const vantiro::AstrometryDocument document = sample_document();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string xml = vantiro::write_ades_xml(document);
        // Keeps the size of the last text written; with zero iterations it stays 0 and the
        // reported bytes are 0.
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * kObservations);
}
BENCHMARK(writeAdesXml)->Unit(benchmark::kMillisecond);

// The pipeline counts the blocks of every input before reading it.
void countXmlBlocks(benchmark::State& state) {
    const std::string& xml = sample_xml();
    for (auto _ : state) {
        // The format is given by name, so the count takes the ADES XML path without running
        // detection.
        benchmark::DoNotOptimize(vantiro::count_ades_blocks(xml, "ades-xml-2022"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}
BENCHMARK(countXmlBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
