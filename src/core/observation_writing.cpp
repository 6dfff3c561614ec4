/*
 * Writes the observations of a replayable source in the OBS80, ADES XML or ADES PSV family. A
 * first replay through Plan collects the first station and, for PSV, the column layout. A second
 * replay feeds the chosen writer through a pipelined sink, where the source reads on this thread.
 * PSV may need a third replay to write a radar table, and values the target cannot hold are added
 * to `left_out` when it is given.
 */
#include "core/observation_writing.hpp"

#include <optional>
#include <string>

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"
#include "core/header_limits.hpp"
#include "core/obs80/obs80.hpp"
#include "core/pipelined_sink.hpp"
#include "core/psv/psv.hpp"
#include "core/target_limits.hpp"

namespace vantiro {
namespace {

// What a writer must know before the first observation: the first station any observation
// names (a header without an observatory code falls back on it) and, for PSV, the columns.
class Plan final : public ObservationSink {
public:
    explicit Plan(bool psv) {
        if (psv) layout.emplace();
    }
    void add(const Observation& observation, std::size_t) override {
        // Only the first non-empty station is kept, so an observation without a station does not
        // block a later one.
        if (first_station.empty()) first_station = observation.stn.view();
        // For PSV, every observation is shown to the layout before any row is written.
        if (layout) layout->add(observation);
    }

    std::string first_station;
    std::optional<PsvLayout> layout;
};

// Reading and writing run on two threads: the source reads on this one.
template <typename Writer>
void write_all(Writer& writer, ObservationSource& source, Format target, SkippedLines* left_out) {
    WritingSink sink(writer, target, left_out);
    PipelinedSink pipelined(sink);
    source.replay(pipelined);
    // finish is called before the count is taken, so the count covers every observation handed on.
    pipelined.finish();
    // The header may already be in `output` when this throws.
    if (sink.observations() == 0) throw ConversionError("No supported observations found.");
}

}  // namespace

void write_observations(const AstrometryDocument& head, ObservationSource& source, Format target,
                        bool include_provisional_with_number, TextOutput& output, SkippedLines* left_out) {
    Plan plan(target.is_ades_psv());
    // This planning pass reads the whole source once before anything is written.
    source.replay(plan);
    // Header values the target cannot carry are noted before any observation-level ones.
    if (left_out != nullptr) note_header_left_out(head.header, target, NetCatalogue::NotCarried, *left_out);
    write_observations(WritingPlan{head, plan.first_station, plan.layout ? &*plan.layout : nullptr}, source, target,
                       include_provisional_with_number, output, left_out);
}

void write_observations(const WritingPlan& plan, ObservationSource& source, Format target,
                        bool include_provisional_with_number, TextOutput& output, SkippedLines* left_out) {
    switch (target.family) {
        case FormatFamily::Obs80: {
            Obs80Writer writer(output, include_provisional_with_number);
            // Only the OBS80 and XML headers take the first station.
            writer.begin(plan.head, plan.first_station);
            write_all(writer, source, target, left_out);
            return;
        }
        case FormatFamily::AdesXml: {
            AdesXmlWriter writer(output, target.version);
            writer.begin(plan.head.header, plan.first_station);
            write_all(writer, source, target, left_out);
            // XML needs end to close what begin opened.
            writer.end();
            return;
        }
        case FormatFamily::AdesPsv: {
            // The layout must be set for a PSV target, and the first overload ensures this by
            // building Plan with PSV on.
            PsvWriter writer(output, target.version, *plan.layout);
            writer.begin(plan.head.header);
            write_all(writer, source, target, left_out);
            // Radar rows go into a table of their own after the main one, which takes one more
            // replay of the source; this pass is given no `left_out`, so it adds nothing there.
            if (writer.radar_table_follows()) {
                writer.start_radar_table();
                WritingSink radar(writer, target, nullptr);
                source.replay(radar);
            }
            // The values its rows could not hold.
            if (left_out != nullptr) left_out->insert(left_out->end(), writer.left_out().begin(), writer.left_out().end());
            return;
        }
    }
}

}  // namespace vantiro
