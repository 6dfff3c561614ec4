// The 80-column reader: header lines fill the header, optical lines become observations, and
// every line that cannot be used becomes a warning.

#include "core/obs80/obs80_reader.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/header_groups.hpp"
#include "core/obs80/net_catalogue.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_header.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_record_fields.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/obs80/tel_line.hpp"
#include "model/normalize.hpp"
#include "model/observation_sink.hpp"
#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml_parse.hpp"
#include "text/code_point_cursor.hpp"
#include "text/digits.hpp"
#include "text/lines.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// How much of a line a warning quotes.
constexpr std::size_t kQuotedColumns = 24;
// A typical line with its break, to size the observation list up front.
constexpr std::size_t kTypicalLineBytes = 81;

bool all_decimal_digits(std::string_view text) {
    text::CodePointCursor cursor(text);
    while (!cursor.at_end()) {
        if (!text::is_decimal_digit(cursor.next())) {
            return false;
        }
    }
    return true;
}

bool date_fields_complete(std::string_view year, std::string_view month, std::string_view day) {
    return text::length(year) == 4 && all_decimal_digits(year) && !month.empty() && all_decimal_digits(month) &&
           !day.empty();
}

std::string trimmed(std::string_view text) { return std::string(text::trim(text)); }

}  // namespace

void read_obs80_optical(Obs80Line& line, Observation& observation) {
    const std::string_view year = line.columns(16, 19);
    const std::string_view month = line.columns(21, 22);
    const std::string_view day = text::trim(line.columns(24, 32));
    if (!date_fields_complete(year, text::trim(month), day)) {
        throw ConversionError("missing date fields");
    }

    observation.obs_time = obs80_date_to_iso(year, month, day);
    observation.ra_deg = sexagesimal_ra_to_deg(line.columns(33, 44));
    observation.dec_deg = sexagesimal_dec_to_deg(line.columns(45, 56));

    observation.raw_id = std::string(line.columns(1, 12));
    UnpackedIdentifier identifier = _unpack_obs80_identifier(observation.raw_id);
    observation.perm_id = std::move(identifier.perm_id);
    observation.prov_id = std::move(identifier.prov_id);
    observation.trk_sub = std::move(identifier.trk_sub);

    observation.discovery = trimmed(line.column(13));
    observation.notes = trimmed(line.column(14));
    const std::string_view code = line.column(15);
    observation.mode = obs80_code_to_mode(code.size() == 1 ? code.front() : '\0');
    observation.mag = trimmed(line.columns(66, 70));
    observation.band = trimmed(line.column(71));
    observation.ast_cat = _read_obs80_catalog(line.column(72));
    observation.stn = trimmed(line.columns(78, 80));
    observation.raw_obs80 = line.release();
}

Observation _parse_obs80_optical(std::string_view padded_line) {
    Observation observation;
    Obs80Line line(padded_line);
    read_obs80_optical(line, observation);
    return observation;
}

namespace {

// Where the reference decoder's diagnostics go: the reader reports every line it skips itself.
class DiscardedReport final : public std::ostream {
public:
    DiscardedReport() : std::ostream(nullptr) {}
};

bool is_first_line_code(std::string_view code) { return code == "R" || code == "S" || code == "V"; }
bool is_second_line_code(std::string_view code) { return code == "r" || code == "s" || code == "v"; }

char lower_case(char code) { return code >= 'A' && code <= 'Z' ? static_cast<char>(code - 'A' + 'a') : code; }

// Reads the observation lines of a text one at a time, joining the two lines of satellite,
// roving and radar observations, and hands each finished observation on.
class Obs80Reader {
public:
    Obs80Reader(AstrometryDocument& document, ObservationSink& sink, RawObs80Lines raw_lines, Obs80Fields fields)
        : document_(document), sink_(sink), raw_lines_(raw_lines), fields_(fields),
          catalogue_(fields == Obs80Fields::Submission, raw_lines == RawObs80Lines::Drop) {}

    void read_line(std::string_view line, std::size_t number);
    // Reports a first line still waiting for its second one.
    void finish() { drop_pending("first line of a pair without its second line"); }

    std::size_t observations() const noexcept { return observations_; }
    // The station of the first observation handed on.
    const std::string& first_station() const noexcept { return first_station_; }

private:
    struct Decoded {
        std::optional<ades::LineRecord> record;  // the reference decoder's reading, when it could
        std::string error;                        // why it could not
    };
    struct Pending {
        std::string code;
        ades::LineRecord record;
        Observation observation;
        std::string text;
        std::size_t number = 0;
    };

    Decoded decode(std::string_view padded, std::size_t number);
    // The observation of one line read by the own column reader and, where it decoded, with the
    // reference decoder's fields; false (with the line reported) when neither could read it.
    bool read_observation(Obs80Line& padded, Decoded& decoded, std::string_view code, std::size_t number,
                          std::string_view line, Observation& observation);
    void join_second_line(const Decoded& decoded, std::string_view code, std::size_t number, std::string_view line);
    void keep(Observation& observation, std::size_t number);
    // Reports a line left out; `warning` is what validation lists for it (by default the reason
    // and the start of the line).
    void skip(std::size_t number, std::string reason, std::string_view line, std::string warning = {});
    void drop_pending(std::string_view reason);

    AstrometryDocument& document_;
    ObservationSink& sink_;
    std::size_t observations_ = 0;
    std::string first_station_;
    Observation record_;  // refilled for every line
    RawObs80Lines raw_lines_;
    Obs80Fields fields_;
    std::optional<Pending> pending_;
    HeaderCatalogue catalogue_;
    ades::SexagesimalCounts counts_;
    DiscardedReport report_;
};

Obs80Reader::Decoded Obs80Reader::decode(std::string_view padded, std::size_t number) {
    Decoded decoded;
    try {
        ades::DecodeContext context{report_, counts_, static_cast<long>(number)};
        decoded.record = ades::decode80ColumnDataLine(padded, context);
        // An 80-column line the decoder takes for a header line is no observation; the reader
        // has decided it is not a header.
        if (ades::textField(*decoded.record, "code").value_or("0") == "0") {
            decoded.record.reset();
            decoded.error = "not an observation line";
        }
    } catch (const ades::AdesError& error) {
        // The decoder's messages end with the line itself, which the report names anyway.
        std::string_view message = error.what();
        message = message.substr(0, message.find('\n'));
        if (message.ends_with(" in line ")) message.remove_suffix(std::string_view(" in line ").size());
        decoded.error = message;
    }
    return decoded;
}

void Obs80Reader::skip(std::size_t number, std::string reason, std::string_view line, std::string warning) {
    if (warning.empty()) warning = reason + ": " + std::string(text::slice(line, 0, kQuotedColumns));
    document_.warnings.push_back(std::move(warning));
    document_.skipped.push_back(SkippedLine{number, std::move(reason), std::string(line)});
}

void Obs80Reader::drop_pending(std::string_view reason) {
    if (!pending_) return;
    skip(pending_->number, std::string(reason) + " (code '" + pending_->code + "')", pending_->text);
    pending_.reset();
}

void Obs80Reader::keep(Observation& observation, std::size_t number) {
    catalogue_.fill(observation, document_.header, number, document_.skipped);
    if (raw_lines_ == RawObs80Lines::Drop) observation.raw_obs80.clear();
    if (observations_++ == 0) first_station_ = observation.stn.view();
    sink_.add(observation, number);
}

bool Obs80Reader::read_observation(Obs80Line& padded, Decoded& decoded, std::string_view code,
                                   std::size_t number, std::string_view line, Observation& observation) {
    const bool radar = code == "R";
    observation.kind = radar ? ObservationKind::Radar : ObservationKind::Optical;
    std::string column_error;
    bool compact_read = false;
    if (!radar) {
        try {
            read_obs80_optical(padded, observation);
            compact_read = true;
        } catch (const ConversionError& error) {
            column_error = error.what();
            observation.clear();
            observation.raw_obs80 = padded.release();
        }
    } else {
        observation.raw_obs80 = padded.release();
        observation.raw_id = std::string(text::slice(observation.raw_obs80, 0, 12));
    }
    if (!decoded.record) {
        if (compact_read) return true;
        const std::string error = column_error.empty() ? decoded.error : column_error;
        skip(number, "invalid OBS80 line: " + error, line, "Skipped invalid OBS80 line: " + error);
        return false;
    }
    ades::LineRecord& record = *decoded.record;
    try {
        if (!radar) prepare_obs80_optical_record(record);
        store_obs80_record_fields(record, observation, fields_, compact_read);
    } catch (const ades::AdesError& error) {
        if (!compact_read) {
            skip(number, std::string("invalid OBS80 line: ") + error.what(), line,
                 std::string("Skipped invalid OBS80 line: ") + error.what());
            return false;
        }
    }
    if (!compact_read) finish_ades_observation(observation);
    return true;
}

void Obs80Reader::join_second_line(const Decoded& decoded, std::string_view code, std::size_t number,
                                   std::string_view line) {
    if (!pending_ || code.size() != 1 || lower_case(pending_->code.front()) != code.front()) {
        drop_pending("first line of a pair without its second line");
        skip(number, "second line of a pair without its first line (code '" + std::string(code) + "')", line);
        return;
    }
    if (!decoded.record) {
        skip(number, "invalid OBS80 line: " + decoded.error, line, "Skipped invalid OBS80 line: " + decoded.error);
        drop_pending("first line of a pair without its second line");
        return;
    }
    Pending first = std::move(*pending_);
    pending_.reset();
    ades::mergeContinuationLine(first.code, first.record, *decoded.record, static_cast<long>(number), report_);
    if (first.code == "V" && text::trim(ades::textField(first.record, "pos3").value_or("")).empty()) {
        skip(first.number, "roving observation without its altitude", first.text);
        return;
    }
    Observation& observation = first.observation;
    try {
        if (first.code != "R") prepare_obs80_optical_record(first.record);
        store_obs80_record_fields(first.record, observation, fields_, observation.kind == ObservationKind::Optical);
    } catch (const ades::AdesError& error) {
        skip(first.number, std::string("invalid OBS80 line: ") + error.what(), first.text,
             std::string("Skipped invalid OBS80 line: ") + error.what());
        return;
    }
    if (observation.kind == ObservationKind::Radar) finish_ades_observation(observation);
    observation.raw_obs80 = std::string(observation.raw_obs80.view()) + '\n' + Obs80Line(line).padded();
    keep(observation, first.number);
}

void Obs80Reader::read_line(std::string_view line, std::size_t number) {
    Obs80Line padded(line);
    if (padded.truncated()) {
        const std::string quoted(text::slice(line, 0, kQuotedColumns));
        document_.warnings.push_back("Line truncated to 80 columns: " + quoted);
        document_.skipped.push_back(SkippedLine{number, "line cut to 80 columns", std::string(line)});
    }
    const std::string code(padded.column(15));
    Decoded decoded = decode(padded.padded(), number);
    if (is_second_line_code(code)) {
        join_second_line(decoded, code, number, line);
        return;
    }
    drop_pending("first line of a pair without its second line");
    if (!is_first_line_code(code) && !is_optical_obs80_code(code) && !decoded.record) {
        skip(number, "unsupported OBS80 code '" + code + "'", line,
             "Unsupported/non-optical OBS80 code '" + code + "' skipped: " +
                 std::string(text::slice(Obs80Line(line).padded(), 0, kQuotedColumns)));
        return;
    }
    Observation& observation = record_;
    observation.clear();
    if (is_first_line_code(code)) {
        // The observation is complete only with its second line; the first line's own fields
        // are read now, those of the joined record when the second line comes.
        if (!decoded.record) {
            skip(number, "invalid OBS80 line: " + decoded.error, line, "Skipped invalid OBS80 line: " + decoded.error);
            return;
        }
        const bool radar = code == "R";
        observation.kind = radar ? ObservationKind::Radar : ObservationKind::Optical;
        if (!radar) {
            try {
                read_obs80_optical(padded, observation);
            } catch (const ConversionError& error) {
                skip(number, std::string("invalid OBS80 line: ") + error.what(), line,
                     std::string("Skipped invalid OBS80 line: ") + error.what());
                return;
            }
        } else {
            observation.raw_obs80 = padded.release();
            observation.raw_id = std::string(text::slice(observation.raw_obs80, 0, 12));
        }
        pending_ = Pending{code, std::move(*decoded.record), observation, std::string(line), number};
        return;
    }
    if (read_observation(padded, decoded, code, number, line, observation)) keep(observation, number);
}

}  // namespace

void read_obs80(std::string_view text, ObservationSink& sink, AstrometryDocument& head, text::ProgressSink* progress,
                RawObs80Lines raw_lines, Obs80Fields fields) {
    head.source_format = std::string(FORMAT_OBS80);
    Obs80Reader reader(head, sink, raw_lines, fields);
    Obs80HeaderGroups header_groups;

    text::LineCursor lines(text);
    std::string_view line;
    std::size_t number = 0;
    std::size_t lines_to_report = text::kProgressInterval;
    while (lines.next(line)) {
        ++number;
        if (progress != nullptr && --lines_to_report == 0) {
            progress->report(reader.observations(), lines.consumed(text));
            lines_to_report = text::kProgressInterval;
        }
        if (text::trim_left(line).empty()) continue;
        if (_apply_obs80_header(head.header, line)) {
            header_groups.after_header_line(head.header, number, line, head.skipped);
            continue;
        }
        if (sink.wants_observations()) reader.read_line(line, number);
    }
    reader.finish();

    Header& header = head.header;
    if (header.mpc_code.empty()) header.mpc_code = reader.first_station();
    complete_obs80_telescope(header, fields == Obs80Fields::Submission,
                             raw_lines == RawObs80Lines::Drop ? &head.skipped : nullptr);
    normalize_document(head);
    if (progress != nullptr) progress->report(reader.observations(), text.size());
}

AstrometryDocument parse_obs80(std::string_view text, text::ProgressSink* progress, RawObs80Lines raw_lines,
                               Obs80Fields fields) {
    AstrometryDocument document;
    document.observations.reserve(text.size() / kTypicalLineBytes + 1);
    ObservationList list(document.observations);
    read_obs80(text, list, document, progress, raw_lines, fields);
    return document;
}

}  // namespace vantiro
