/*
 * Runs one fuzz input the way the command line does: the bytes are decoded and examined once, then
 * converted to each target format. Each output is read back with the streaming reader of that
 * format into a sink that only counts observations. Every ADES output that converted must match
 * the count of the first one. The OBS80 count is checked last, after adding the observations its
 * conversion reported as left out. Conversion errors skip a single target, while an XML parse
 * error ends the whole check.
 */
#include "engine_targets.hpp"

#include <optional>
#include <string>

#include "core/ades_xml/xml_events.hpp"
#include "core/errors.hpp"
#include "core/examined_input.hpp"
#include "core/files/input_text.hpp"
#include "core/pipeline.hpp"
#include "core/streaming_conversion.hpp"
#include "fuzz_input.hpp"
#include "model/observation_sink.hpp"

namespace vantiro::fuzz {
namespace {

// Counts add calls and ignores both the observation and its index.
class ObservationCount final : public ObservationSink {
public:
    void add(const Observation&, std::size_t) override { ++count_; }
    std::size_t count() const noexcept { return count_; }

private:
    std::size_t count_ = 0;
};

// The observations a written text holds, read as its own format by the streaming readers.
std::size_t observations_in(std::string_view written, Format format) {
    ObservationCount count;
    // The request names format as the source, so the text is read as the format it was written in.
    read_whole_input(ExaminedInput(written, ConversionRequest{.source = format}), count);
    return count.count();
}

// Example: "observation 7 left out: x" starts with "observation " and contains " left out: ", so
// it counts; any other skip reason does not.
bool is_observation_left_out(const SkippedLine& line) {
    return line.reason.starts_with("observation ") && line.reason.find(" left out: ") != std::string::npos;
}

}  // namespace

void convert_to_every_target(std::string_view bytes, SourceFilter wanted) {
    const InputText input = InputText::from_bytes(std::string(bytes));
    std::optional<ExaminedInput> examined;
    try {
        // An input the examination rejects with ConversionError has no detected source, so there
        // is nothing to check.
        examined.emplace(input, ConversionRequest{});
    } catch (const ConversionError&) {
        return;
    }
    if (!wanted(examined->source())) return;
    std::optional<std::size_t> observations;
    Format first_target = Format::obs80();
    std::optional<std::size_t> obs80_observations;
    std::size_t obs80_left_out = 0;
    for (const std::string_view name : target_formats()) {
        // value() expects every listed target name to parse; one that does not would throw
        // bad_optional_access, which escapes the check.
        const Format target = parse_format(name).value();
        std::string written;
        SkippedLines skipped;
        try {
            // skipped collects the lines this conversion reported, which the OBS80 branch scans
            // for left-out observations.
            written = convert(ConversionRequest{.target = target}, *examined, nullptr, &skipped);
        } catch (const ConversionError&) {
            continue;
        } catch (const xml::XmlParseError&) {
            return;  // the input is no well-formed XML: every target fails the same way
        }
        const std::size_t read_back = observations_in(written, target);
        // OBS80 stays out of the ADES comparison because its conversion can leave observations
        // out; its count is checked after the loop.
        if (target.is_obs80()) {
            obs80_observations = read_back;
            for (const SkippedLine& line : skipped) obs80_left_out += is_observation_left_out(line) ? 1 : 0;
            continue;
        }
        // The first ADES output that converts sets the count that every later ADES output must
        // equal.
        if (!observations) {
            observations = read_back;
            first_target = target;
        } else if (read_back != *observations) {
            throw PropertyViolation(std::string(name) + " output reads back " + std::to_string(read_back) +
                                    " observations, " + std::string(first_target.name()) + " output " +
                                    std::to_string(*observations));
        }
    }
    // Example: ADES outputs hold 10, OBS80 reads back 8 with 2 reported left out, so 8 + 2 = 10
    // holds. With only 1 left out it throws. If either side never converted, nothing is compared.
    if (observations && obs80_observations && *obs80_observations + obs80_left_out != *observations) {
        throw PropertyViolation("obs80 output reads back " + std::to_string(*obs80_observations) + " observations and " +
                                std::to_string(obs80_left_out) + " were reported left out; the ADES outputs hold " +
                                std::to_string(*observations));
    }
}

}  // namespace vantiro::fuzz
