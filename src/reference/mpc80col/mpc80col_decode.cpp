/*
 * Turns one 80-column line into a LineRecord, the name-to-value map that the rest of the
 * conversion reads. decode80ColumnDataLine passes the text to the obs80 line decoder together with
 * the context's line number and a tally over the sexagesimal counts. A header line becomes a
 * three-field record with code "0". A data line first has its identifier checked by packing it
 * back, then recordOf copies it into the record. error80 and valueError raise the format's
 * AdesError messages.
 */
#include "reference/mpc80col/mpc80col_decode.hpp"

#include <string>
#include <utility>

#include "obs80/line_decoder.hpp"
#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/mpc80col/mpc80col_lineKind.hpp"
#include "reference/packUtil/packUtil.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

void setText(LineRecord& record, std::string_view name, std::string_view value) {
    // insert_or_assign replaces a field of the same name that is already there.
    record.insert_or_assign(name, std::string(value));
}

void setTime(LineRecord& record, const obs80::IsoTime& time) {
    record.insert_or_assign("obsTime", time.timestamp());
    record.insert_or_assign("precTime", time.prec_time);
}

void setPosition(LineRecord& record, obs80::DecodedLine& line) {
    // The centre is a fixed value from obs80 and the system comes from the line; the three
    // positions are moved out, so the line's position fields are not read afterwards.
    setText(record, "ctr", obs80::observer_centre);
    setText(record, "sys", line.sys);
    record.insert_or_assign("pos1", std::move(line.pos1));
    record.insert_or_assign("pos2", std::move(line.pos2));
    record.insert_or_assign("pos3", std::move(line.pos3));
}

// The decoded line as the toolkit's record: the columns under their names, then the derived
// values.
LineRecord recordOf(obs80::DecodedLine& line) {
    LineRecord record;
    // Every record starts with the format name and the columns shared by all data lines.
    setText(record, "subFmt", obs80::line_format);
    setText(record, "totalid", line.totalid);
    setText(record, "disc", line.disc);
    setText(record, "notes", line.notes);
    setText(record, "code", line.code);
    setText(record, "date", line.date);
    // Only the fields of the line's own layout are added; the five cases are the kinds of data
    // line that matchDataLine returns.
    switch (line.kind) {
        case LineKind::Optical:
            setText(record, "raSexagesimal", line.ra_field);
            setText(record, "decSexagesimal", line.dec_field);
            setText(record, "bl1", line.bl1);
            setText(record, "mag", line.mag);
            setText(record, "band", line.band);
            break;
        case LineKind::RadarFirst:
            record.insert_or_assign("delay", std::move(line.delay));
            record.insert_or_assign("shift", std::move(line.shift));
            record.insert_or_assign("frq", std::move(line.frq));
            setText(record, "trx", line.trx);
            break;
        case LineKind::RadarSecond:
            setText(record, "sc", line.sc);
            // These keys contain a space, so they are looked up under exactly these names.
            record.insert_or_assign("delay uncertainty", std::move(line.rms_delay));
            record.insert_or_assign("shift uncertainty", std::move(line.rms_doppler));
            setText(record, "frq continuation", line.frq_continuation);
            setText(record, "trx", line.trx);
            break;
        case LineKind::SatelliteSecond:
            setText(record, "parallax_type", line.parallax_type);
            setPosition(record, line);
            break;
        case LineKind::RoverSecond:
            setPosition(record, line);
            break;
    }
    setText(record, "packedref", line.packedref);
    setText(record, "stn", line.stn);
    setTime(record, line.time);
    // Angles in degrees and their precisions exist only for optical lines.
    if (line.kind == LineKind::Optical) {
        record.insert_or_assign("precRA", line.ra.value.prec);
        record.insert_or_assign("ra", std::move(line.ra.degrees));
        record.insert_or_assign("precDec", line.dec.value.prec);
        record.insert_or_assign("dec", std::move(line.dec.degrees));
    }
    // astCat is the first character of packedref.
    setText(record, "astCat", vantiro::text::slice(line.packedref, 0, 1));
    const obs80::Designation& id = line.designation;
    // Only identifier parts that are present are recorded; an absent part leaves no key at all.
    for (const auto& [name, part] : {std::pair{"permID", &id.perm_id}, {"provID", &id.prov_id}, {"trkSub", &id.trk_sub}}) {
        if (*part) {
            setText(record, name, **part);
        }
    }
    return record;
}

std::string partText(const std::optional<std::string>& part) { return part ? *part : "absent"; }

// Reports an identifier that does not pack back to its columns.
void reportRepacking(const obs80::DecodedLine& line, std::ostream& report) {
    const obs80::Designation& id = line.designation;
    try {
        // A mismatch is reported, not thrown, so the line is still decoded.
        const std::string repacked = packTupleID(IdentifierTriple{id.perm_id, id.prov_id, id.trk_sub}, report);
        if (repacked != line.totalid) {
            report << "ID does not round-trip; " << repacked << " vs. " << line.totalid << '\n';
        }
    } catch (const AdesError& failure) {
        // Each part is printed, or "absent" when missing, before the packing error's message.
        report << "fails pack: " << partText(id.perm_id) << ' ' << partText(id.prov_id) << ' '
               << partText(id.trk_sub) << ' ' << failure.what() << '\n';
    }
}

}  // namespace

void error80(std::string_view msg, std::string_view l) {
    throw AdesError("Invalid MPC80COL line (" + std::string(msg) + ") in line \n" + std::string(l));
}

LineRecord decode80ColumnDataLine(std::string_view line, DecodeContext& context) {
    // An empty line gives an empty record before any decoding.
    if (line.empty()) {
        return {};
    }
    // The tally adds the angle layouts met in this line to the run's counts.
    SexagesimalTally tally(context.counts);
    obs80::DecodedLine decoded =
        withAdesErrors([&] { return obs80::decode_line(line, {.line_number = context.lineNumber, .tally = &tally}); });
    // Header lines skip the identifier check and keep only keyword, value and code "0".
    if (decoded.header) {
        LineRecord record;
        setText(record, "headerKeyword", decoded.header->keyword);
        setText(record, "headerValue", decoded.header->value);
        setText(record, "code", "0");
        return record;
    }
    reportRepacking(decoded, context.report);
    return recordOf(decoded);
}

}  // namespace ades

namespace ades::mpc80col {

void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed) {
    // Throws only when columnValueProblem finds a problem; otherwise it returns quietly.
    if (const std::optional<std::string> problem = columnValueProblem(s, c1, c2, allowed)) {
        error80(*problem, line);
    }
}

}  // namespace ades::mpc80col
