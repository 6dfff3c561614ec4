// The 80-column reader: header lines fill the header, optical lines become observations, and
// every line that cannot be used becomes a warning.

#include "core/obs80/obs80_reader.hpp"

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_header.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "model/normalize.hpp"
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

void read_obs80_optical(Obs80Line line, Observation& observation) {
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
    read_obs80_optical(Obs80Line(padded_line), observation);
    return observation;
}

AstrometryDocument parse_obs80(std::string_view text, text::ProgressSink* progress, RawObs80Lines raw_lines) {
    AstrometryDocument document;
    document.source_format = std::string(FORMAT_OBS80);
    document.observations.reserve(text.size() / kTypicalLineBytes + 1);

    text::LineCursor lines(text);
    std::string_view line;
    std::size_t lines_to_report = text::kProgressInterval;
    while (lines.next(line)) {
        if (progress != nullptr && --lines_to_report == 0) {
            progress->report(document.observations.size(), lines.consumed(text));
            lines_to_report = text::kProgressInterval;
        }
        if (text::trim_left(line).empty() || _apply_obs80_header(document.header, line)) {
            continue;
        }
        Obs80Line padded(line);
        if (padded.truncated()) {
            document.warnings.push_back("Line truncated to 80 columns: " +
                                        std::string(text::slice(line, 0, kQuotedColumns)));
        }
        const std::string_view code = padded.column(15);
        if (!is_optical_obs80_code(code)) {
            document.warnings.push_back("Unsupported/non-optical OBS80 code '" + std::string(code) + "' skipped: " +
                                        std::string(text::slice(padded.padded(), 0, kQuotedColumns)));
            continue;
        }
        // Built in place: an observation is large, and most lines are good.
        Observation& observation = document.observations.emplace_back();
        try {
            read_obs80_optical(std::move(padded), observation);
            if (raw_lines == RawObs80Lines::Drop) {
                observation.raw_obs80.clear();
            }
        } catch (const ConversionError& error) {
            document.observations.pop_back();
            document.warnings.push_back(std::string("Skipped invalid OBS80 line: ") + error.what());
        }
    }

    Header& header = document.header;
    if (header.mpc_code.empty() && !document.observations.empty()) {
        header.mpc_code = document.observations.front().stn;
    }
    normalize_document(document);
    if (progress != nullptr) progress->report(document.observations.size(), text.size());
    return document;
}

}  // namespace vantiro
