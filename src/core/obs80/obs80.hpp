#pragma once
// The MPC 80-column observation format: reader and writer.

#include <string>
#include <string_view>

#include "core/files/text_output.hpp"
#include "core/obs80/obs80_record_fields.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"

namespace vantiro {

// Whether each observation keeps its 80-column line (raw_obs80), which lets write_obs80 give the
// line back unchanged. A reader whose document goes to another format can drop it.
enum class RawObs80Lines { Keep, Drop };

// `progress`, when given, hears how far the reading has come every so many lines. Every line
// left out or changed is in the document's `skipped` (and `warnings`); `fields` says whether
// the archive-only fields of the lines are kept.
// Hands each observation to `sink` as it is read; `head` receives the rest of the document
// (header, skipped lines, warnings), complete when the reading ends.
void read_obs80(std::string_view text, ObservationSink& sink, AstrometryDocument& head,
                text::ProgressSink* progress = nullptr, RawObs80Lines raw_lines = RawObs80Lines::Keep,
                Obs80Fields fields = Obs80Fields::Submission);
AstrometryDocument parse_obs80(std::string_view text, text::ProgressSink* progress = nullptr,
                               RawObs80Lines raw_lines = RawObs80Lines::Keep,
                               Obs80Fields fields = Obs80Fields::Submission);
// Writes an 80-column text one observation at a time: begin() with the header, add() for each
// observation, in order.
class Obs80Writer {
public:
    Obs80Writer(TextOutput& output, bool include_provisional_with_number) noexcept;

    // The header lines; `first_station` is the first station any observation names, which
    // stands in for a header without an observatory code.
    void begin(const AstrometryDocument& head, std::string_view first_station);
    void add(const Observation& observation);

private:
    // The identifier field of a line built from the observation's fields.
    std::string_view identifier_field(const Observation& observation);

    TextOutput& output_;
    bool include_provisional_with_number_;
    std::size_t observations_ = 0;
    std::string identifier_key_;  // the identifiers identifier_field_ was packed from
    std::string identifier_field_;
    std::string key_scratch_;
};

std::string write_obs80(const AstrometryDocument& document, bool include_provisional_with_number = true);
void write_obs80(const AstrometryDocument& document, bool include_provisional_with_number, TextOutput& output);

}  // namespace vantiro
