#pragma once
// ADES PSV: reader of header groups and one optical table, writer of the compact 18-column form.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_output.hpp"
#include "model/ades_fields.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"

namespace vantiro {

// Gives a normalised document read as a PSV text of `version`.
// `progress`, when given, hears how far the reading has come every so many lines.
AstrometryDocument parse_ades_psv(std::string_view text, AdesVersion version = AdesVersion::V2022,
                                  text::ProgressSink* progress = nullptr);

// parse_ades_psv with the observations appended to `observations` (where they stay) instead of
// stored in the document.
AstrometryDocument parse_ades_psv_appending(std::string_view text, AdesVersion version,
                                            std::vector<Observation>& observations,
                                            text::ProgressSink* progress = nullptr, std::size_t first_line_number = 1);

// Hands each row's observation to `sink` as it is read; `head` receives the rest of the document
// (header, skipped lines), complete when the reading ends. Line numbers count from
// `first_line_number`, the number of the text's first line in a larger input.
void read_ades_psv(std::string_view text, AdesVersion version, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress = nullptr, std::size_t first_line_number = 1);

// How many observations an ADES PSV text may hold, for reserving room: its number of lines, but
// no more than one per 32 bytes. Not a limit: a text of shorter rows holds more.
std::size_t ades_psv_observations_at_most(std::string_view text) noexcept;

// Which columns the tables of a PSV text need: every field some observation of the table's kind
// carries. Learnt from every observation before the first row is written.
class PsvLayout {
public:
    PsvLayout();
    void add(const Observation& observation);

    bool has_optical() const noexcept { return seen_[0]; }
    bool has_radar() const noexcept { return seen_[1]; }
    // Whether an optical observation carries a `fltr` value (not an ADES field; a PSV 2022 table
    // keeps it beside `band`, as the producers that write it do).
    bool carries_fltr() const noexcept { return fltr_; }
    // One flag per AdesFieldId: whether an observation of `kind` carries the field.
    const std::vector<bool>& carried(ObservationKind kind) const noexcept {
        return carried_[static_cast<std::size_t>(kind)];
    }

private:
    std::array<std::vector<bool>, 2> carried_;  // by ObservationKind
    std::array<bool, 2> seen_{};
    bool fltr_ = false;
    std::string number_;  // room for a formatted coordinate
};

// Writes a PSV text one observation at a time: begin() with the header writes the context and
// the first table's column names; add() every observation in order writes the rows of that
// table's kind. The radar rows follow the optical table: when radar_table_follows(),
// start_radar_table() and add() every observation again.
// A value a row cannot hold (one holding "|", for instance) is left out of its row, its field
// left empty, and reported in left_out(): one entry per reason, counting the values.
class PsvWriter {
public:
    PsvWriter(TextOutput& output, AdesVersion version, const PsvLayout& layout);

    void begin(const Header& header);
    // `line_number`: the observation's first input line, for the report (0 when not known).
    void add(const Observation& observation, std::size_t line_number = 0);
    bool radar_table_follows() const noexcept;
    void start_radar_table();

    // The values left out so far, as changed lines.
    const SkippedLines& left_out() const noexcept { return left_out_.lines; }

private:
    struct LeftOutValues {
        SkippedLines lines;  // one per reason, the first value as its example
        void add(std::string_view reason, std::size_t line_number, const Observation& observation,
                 std::string_view field, std::string_view value);
    };

    void append_row(const Observation& observation, std::size_t line_number);
    void append_value(std::string& out, std::string_view value, bool opens_row, std::string_view field,
                      const Observation& observation, std::size_t line_number);
    bool fltr_column() const noexcept { return fltr_ && table_ == ObservationKind::Optical; }

    const std::vector<AdesFieldId>& columns() const noexcept {
        return table_ == ObservationKind::Optical ? optical_columns_ : radar_columns_;
    }

    TextOutput& output_;
    AdesVersion version_;
    bool optical_table_;
    bool radar_table_;
    std::vector<AdesFieldId> optical_columns_;
    std::vector<AdesFieldId> radar_columns_;
    bool fltr_;  // the optical table has a `fltr` column
    ObservationKind table_;
    std::size_t observations_ = 0;  // added so far in this table's pass, for messages
    std::string number_;            // room for a formatted coordinate
    LeftOutValues left_out_;
};

std::string write_ades_psv(const AstrometryDocument& document, AdesVersion version = AdesVersion::V2022);
// `left_out`, when given, receives the values the rows could not hold.
void write_ades_psv(const AstrometryDocument& document, AdesVersion version, TextOutput& output,
                    SkippedLines* left_out = nullptr);

// Applies one "! keyword value" line (without the "!") of header group `group` to the header.
void _parse_psv_header_line(Header& header, std::string_view group, std::string_view line);

}  // namespace vantiro
