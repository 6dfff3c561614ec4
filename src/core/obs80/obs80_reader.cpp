// The 80-column reader: header lines fill the header, optical lines become observations, and
// every line that cannot be used becomes a warning.

#include "core/obs80/obs80_reader.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/header_groups.hpp"
#include "core/obs80/net_catalogue.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_header.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_record_fields.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/obs80/tel_line.hpp"
#include "core/psv/ades_fields.hpp"
#include "model/normalize.hpp"
#include "model/observation_sink.hpp"
#include "obs80/line_decoder.hpp"
#include "obs80/line_error.hpp"
#include "obs80/optical_codes.hpp"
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

// The column codes the own column reader reads itself: discovery flag, note, mode, magnitude,
// band, catalogue and station.
void read_column_codes(std::string_view disc, std::string_view notes, std::string_view code, std::string_view mag,
                       std::string_view band, std::string_view catalogue, std::string_view stn,
                       Observation& observation) {
    observation.discovery = text::trim(disc);
    observation.notes = text::trim(notes);
    observation.mode = obs80_code_to_mode(code.size() == 1 ? code.front() : '\0');
    observation.mag = text::trim(mag);
    observation.band = text::trim(band);
    observation.ast_cat = _read_obs80_catalog(catalogue);
    observation.stn = text::trim(stn);
}

}  // namespace

void read_obs80_optical(const Obs80Line& line, Observation& observation) {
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

    read_column_codes(line.column(13), line.column(14), line.column(15), line.columns(66, 70), line.column(71),
                      line.column(72), line.columns(78, 80), observation);
    observation.raw_obs80 = line.padded();
}

void read_decoded_optical(const obs80::DecodedLine& decoded, const Obs80Line& line, Observation& observation) {
    observation.obs_time = obs80_date_to_iso(decoded.time.date);
    // Degrees from the parts, as the column rules compute them (the layer's text is rounded to
    // the precision of the seconds).
    const obs80::SexagesimalValue& ra = decoded.ra.value;
    observation.ra_deg = ((ra.first + ra.minutes / 60) + ra.seconds / 3600) * 15;
    const obs80::SexagesimalValue& dec = decoded.dec.value;
    observation.dec_deg = (decoded.dec.negative ? -1.0 : 1.0) * ((dec.first + dec.minutes / 60) + dec.seconds / 3600);
    observation.raw_id = decoded.totalid;
    const obs80::Designation& id = decoded.designation;
    observation.perm_id = id.perm_id.value_or(std::string());
    observation.prov_id = id.prov_id.value_or(std::string());
    observation.trk_sub = id.trk_sub.value_or(std::string());
    read_column_codes(decoded.disc, decoded.notes, decoded.code, decoded.mag, decoded.band,
                      text::slice(decoded.packedref, 0, 1), decoded.stn, observation);
    observation.raw_obs80 = line.padded();
}

Observation _parse_obs80_optical(std::string_view padded_line) {
    Observation observation;
    Obs80Line line(padded_line);
    read_obs80_optical(line, observation);
    return observation;
}

namespace {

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
    // A line as the 80-column layer decodes it; its views point into the padded line.
    struct Decoded {
        std::optional<obs80::DecodedLine> line;  // when it is a data line the layer reads
        std::string error;                       // why it is not
    };
    // The first line of a pair, read, waiting for its second line.
    struct Pending {
        std::string code;
        Observation observation;
        std::string text;
        std::size_t number = 0;
        std::string codes_error;  // why its column codes do not convert, if they do not
    };

    Decoded decode(const Obs80Line& padded, std::size_t number) const;
    // The observation of one optical line, as the layer decodes it, or as the column rules read
    // a line the layer does not take; false (with the line reported) when neither reads it.
    bool read_observation(const Obs80Line& padded, const Decoded& decoded, std::size_t number,
                          std::string_view line, Observation& observation);
    // Stores the decoded optical line in `observation`; the error of codes the layer refused
    // (the fields of the codes then stay unread), else empty.
    std::string read_decoded_line(const obs80::DecodedLine& decoded, const Obs80Line& padded,
                                  Observation& observation) const;
    void read_first_line(const Obs80Line& padded, const Decoded& decoded, std::string_view code, std::size_t number,
                         std::string_view line);
    void join_second_line(const Decoded& decoded, std::string_view code, std::size_t number, std::string_view line);
    void keep(Observation& observation, std::size_t number);
    // Reports a line left out; `warning` is what validation lists for it (by default the reason
    // and the start of the line).
    void skip(std::size_t number, std::string reason, std::string_view line, std::string warning = {});
    void skip_invalid(std::size_t number, std::string_view error, std::string_view line);
    // Reports a line kept with what its columns say, whose codes the full decoding refused
    // (`error`): its reference and the fields of its codes are not read.
    void note_columns_only(std::size_t number, std::string_view error, std::string_view line);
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
};

Obs80Reader::Decoded Obs80Reader::decode(const Obs80Line& padded, std::size_t number) const {
    Decoded decoded;
    try {
        obs80::DecodedLine line = obs80::decode_line(padded.padded(), {.line_number = static_cast<long>(number)});
        // An 80-column line the layer takes for a header line is no observation; the reader
        // has decided it is not a header.
        if (line.header) {
            decoded.error = "not an observation line";
        } else {
            decoded.line = std::move(line);
        }
    } catch (const obs80::LineError& error) {
        // The layer's messages end with the line itself, which the report names anyway.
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

void Obs80Reader::skip_invalid(std::size_t number, std::string_view error, std::string_view line) {
    skip(number, "invalid OBS80 line: " + std::string(error), line, "Skipped invalid OBS80 line: " + std::string(error));
}

void Obs80Reader::note_columns_only(std::size_t number, std::string_view error, std::string_view line) {
    std::string reason = "line read by its columns alone, without the fields its full decoding gives (" +
                         std::string(error) + ")";
    document_.warnings.push_back(reason + ": " + std::string(text::slice(line, 0, kQuotedColumns)));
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

bool Obs80Reader::read_observation(const Obs80Line& padded, const Decoded& decoded, std::size_t number,
                                   std::string_view line, Observation& observation) {
    observation.kind = ObservationKind::Optical;
    if (!decoded.line) {
        // The column rules are more lenient than the layer: they read what they can.
        try {
            read_obs80_optical(padded, observation);
        } catch (const ConversionError& error) {
            skip_invalid(number, error.what(), line);
            return false;
        }
        return true;
    }
    // A reference that does not unpack leaves the line with what its columns say.
    if (const std::string error = read_decoded_line(*decoded.line, padded, observation); !error.empty()) {
        note_columns_only(number, error, line);
    }
    return true;
}

std::string Obs80Reader::read_decoded_line(const obs80::DecodedLine& decoded, const Obs80Line& padded,
                                           Observation& observation) const {
    read_decoded_optical(decoded, padded, observation);
    try {
        Obs80FieldStore(observation, fields_, true).optical(decoded, obs80::optical_codes(decoded, nullptr));
    } catch (const obs80::LineError& error) {
        return error.what();
    }
    return {};
}

void Obs80Reader::read_first_line(const Obs80Line& padded, const Decoded& decoded, std::string_view code,
                                  std::size_t number, std::string_view line) {
    if (!decoded.line) {
        skip_invalid(number, decoded.error, line);
        return;
    }
    Observation& observation = record_;
    std::string codes_error;
    if (code == "R") {
        observation.kind = ObservationKind::Radar;
        observation.raw_obs80 = padded.padded();
        observation.raw_id = decoded.line->totalid;
        Obs80FieldStore(observation, fields_, false).radar_first(*decoded.line);
    } else {
        codes_error = read_decoded_line(*decoded.line, padded, observation);
    }
    pending_ = Pending{std::string(code), observation, std::string(line), number, std::move(codes_error)};
}

void Obs80Reader::join_second_line(const Decoded& decoded, std::string_view code, std::size_t number,
                                   std::string_view line) {
    if (!pending_ || code.size() != 1 || lower_case(pending_->code.front()) != code.front()) {
        drop_pending("first line of a pair without its second line");
        skip(number, "second line of a pair without its first line (code '" + std::string(code) + "')", line);
        return;
    }
    if (!decoded.line) {
        skip_invalid(number, decoded.error, line);
        drop_pending("first line of a pair without its second line");
        return;
    }
    Pending first = std::move(*pending_);
    pending_.reset();
    const obs80::DecodedLine& second = *decoded.line;
    if (first.code == "V" && text::trim(second.pos3).empty()) {
        skip(first.number, "roving observation without its altitude", first.text);
        return;
    }
    if (!first.codes_error.empty()) {
        skip_invalid(first.number, first.codes_error, first.text);
        return;
    }
    Observation& observation = first.observation;
    if (observation.kind == ObservationKind::Radar) {
        Obs80FieldStore(observation, fields_, false).radar_second(second);
        finish_ades_observation(observation);
    } else {
        Obs80FieldStore(observation, fields_, true).position(second);
    }
    observation.raw_obs80 = std::string(observation.raw_obs80.view()) + '\n' + Obs80Line(line).padded();
    keep(observation, first.number);
}

void Obs80Reader::read_line(std::string_view line, std::size_t number) {
    const Obs80Line padded(line);
    if (padded.truncated()) {
        const std::string quoted(text::slice(line, 0, kQuotedColumns));
        document_.warnings.push_back("Line truncated to 80 columns: " + quoted);
        document_.skipped.push_back(SkippedLine{number, "line cut to 80 columns", std::string(line)});
    }
    const std::string code(padded.column(15));
    const Decoded decoded = decode(padded, number);
    if (is_second_line_code(code)) {
        join_second_line(decoded, code, number, line);
        return;
    }
    drop_pending("first line of a pair without its second line");
    if (!is_first_line_code(code) && !is_optical_obs80_code(code) && !decoded.line) {
        skip(number, "unsupported OBS80 code '" + code + "'", line,
             "Unsupported/non-optical OBS80 code '" + code + "' skipped: " +
                 std::string(text::slice(padded.padded(), 0, kQuotedColumns)));
        return;
    }
    record_.clear();
    if (is_first_line_code(code)) {
        read_first_line(padded, decoded, code, number, line);
        return;
    }
    if (read_observation(padded, decoded, number, line, record_)) keep(record_, number);
}

}  // namespace

void read_obs80(std::string_view text, ObservationSink& sink, AstrometryDocument& head, text::ProgressSink* progress,
                RawObs80Lines raw_lines, Obs80Fields fields) {
    head.source_format = Format::obs80();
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
