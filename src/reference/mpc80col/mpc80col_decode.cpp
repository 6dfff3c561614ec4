#include "reference/mpc80col/mpc80col_decode.hpp"

#include <array>
#include <string>
#include <utility>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_columns.hpp"
#include "reference/mpc80col/mpc80col_lineKind.hpp"
#include "reference/packUtil/packUtil.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

constexpr int maximumColumns = 80;

bool allBlank(std::string_view field) noexcept { return field.find_first_not_of(' ') == std::string_view::npos; }

std::string lengthText(std::size_t length) { return std::to_string(length); }

// A fixed-width field with an implied decimal point after its first `integerDigits` columns; an
// empty text when the field is blank.
std::string impliedDecimal(std::string_view field, std::size_t integerDigits) {
    if (allBlank(field)) {
        return {};
    }
    std::string text(field.substr(0, integerDigits));
    text += '.';
    text += field.substr(integerDigits);
    return text;
}

void setText(LineRecord& record, std::string_view name, std::string_view value) {
    record.insert_or_assign(name, std::string(value));
}

void decodeCommonColumns(const LineColumns& columns, LineRecord& record) {
    setText(record, "subFmt", "M92");
    setText(record, "totalid", columns.field(1, 12));
    setText(record, "disc", columns.field(13, 13));
    setText(record, "notes", columns.field(14, 14));
    setText(record, "code", columns.field(15, 15));
    setText(record, "date", columns.field(16, 32));
}

void decodeOptical(const LineColumns& columns, LineRecord& record, SexagesimalCounts& counts) {
    setText(record, "raSexagesimal", columns.field(33, 44));
    setText(record, "decSexagesimal", columns.field(45, 56));
    setText(record, "bl1", columns.field(57, 65));
    setText(record, "mag", columns.field(66, 70));
    setText(record, "band", columns.field(71, 71));
    setText(record, "packedref", columns.field(72, 77));
    setText(record, "stn", columns.field(78, 80));
    checkDate(record, counts);
    checkRa(record, counts);
    checkDec(record, counts);
}

void decodeRadarFirst(const LineColumns& columns, LineRecord& record) {
    setText(record, "delay", impliedDecimal(columns.field(33, 47), 5));
    const std::string shift = impliedDecimal(columns.field(48, 62), 11);
    setText(record, "shift", shift.empty() ? shift : packSigned(shift));
    setText(record, "frq", impliedDecimal(columns.field(63, 68), 5));
    setText(record, "trx", columns.field(69, 71));
    setText(record, "packedref", columns.field(72, 77));
    setText(record, "stn", columns.field(78, 80));
}

void decodeRadarSecond(const LineColumns& columns, LineRecord& record) {
    setText(record, "sc", columns.field(33, 33));
    setText(record, "delay uncertainty", impliedDecimal(columns.field(34, 47), 10));
    setText(record, "shift uncertainty", impliedDecimal(columns.field(48, 62), 11));
    setText(record, "frq continuation", columns.field(63, 68));
    setText(record, "trx", columns.field(69, 71));
    setText(record, "packedref", columns.field(72, 77));
    setText(record, "stn", columns.field(78, 80));
}

void decodeSatelliteSecond(const LineColumns& columns, LineRecord& record) {
    const std::string_view parallaxType = columns.field(33, 33);
    setText(record, "parallax_type", parallaxType);
    setText(record, "ctr", "399");
    // The decimal point sits in the seventh column of a field for kilometres, the third for AU.
    const bool kilometres = parallaxType == "1";
    setText(record, "sys", kilometres ? "ICRF_KM" : "ICRF_AU");
    const int decimalColumn = kilometres ? 7 : 3;
    constexpr std::array<std::pair<std::string_view, std::size_t>, 3> positions{{{"pos1", 35}, {"pos2", 47}, {"pos3", 59}}};
    for (const auto& [name, first] : positions) {
        const std::string_view raw = columns.field(first, first + 10);
        std::string packed = packSigned(raw);
        if (unPackSigned(packed, 11, decimalColumn) != raw) {
            error80("Improper decimal point location", columns.line());
        }
        setText(record, name, packed);
    }
    setText(record, "packedref", columns.field(72, 77));
    setText(record, "stn", columns.field(78, 80));
}

void decodeRoverSecond(const LineColumns& columns, LineRecord& record) {
    setText(record, "sys", "WGS84");
    setText(record, "ctr", "399");
    setText(record, "pos1", columns.field(35, 44));
    setText(record, "pos2", columns.field(46, 55));
    setText(record, "pos3", columns.field(57, 61));
    setText(record, "packedref", columns.field(72, 77));
    setText(record, "stn", columns.field(78, 80));
}

void checkNote(const LineRecord& record, std::string_view line, long lineNumber) {
    const std::string_view notes = *textField(record, "notes");
    if (isProgramCodeSite(*textField(record, "stn"))) {
        if (!isCharacterOf(notes, validProgramCodes)) {
            error80("invalid program code " + std::string(notes) + " in line " + std::to_string(lineNumber), line);
        }
    } else if (!isCharacterOf(notes, validNotes)) {
        error80("invalid note " + std::string(notes) + " in line " + std::to_string(lineNumber), line);
    }
}

std::string partText(const std::optional<std::string>& part) { return part ? *part : "absent"; }

// Sets permID, provID and trkSub, and reports an identifier that does not pack back to its
// columns.
void decodeIdentifiers(LineRecord& record, std::ostream& report) {
    const std::string totalid(*textField(record, "totalid"));
    const IdentifierTriple triple = unpackPackedID(totalid);
    if (triple.permID) {
        setText(record, "permID", *triple.permID);
    }
    if (triple.provID) {
        setText(record, "provID", *triple.provID);
    }
    if (triple.trkSub) {
        setText(record, "trkSub", *triple.trkSub);
    }
    try {
        const std::string repacked = packTupleID(triple, report);
        if (repacked != totalid) {
            report << "ID does not round-trip; " << repacked << " vs. " << totalid << '\n';
        }
    } catch (const AdesError& failure) {
        report << "fails pack: " << partText(triple.permID) << ' ' << partText(triple.provID) << ' '
               << partText(triple.trkSub) << ' ' << failure.what() << '\n';
    }
}

}  // namespace

void error80(std::string_view msg, std::string_view l) {
    throw AdesError("Invalid MPC80COL line (" + std::string(msg) + ") in line \n" + std::string(l));
}

LineRecord decode80ColumnDataLine(std::string_view line, DecodeContext& context) {
    LineRecord record;
    if (line.empty()) {
        return record;
    }
    const LineColumns columns(line);
    if (columns.size() > maximumColumns) {
        error80(lengthText(columns.size()) + " columns ) ", line);
    }
    if (const std::optional<HeaderLine> header = matchHeaderLine(line)) {
        setText(record, "headerKeyword", header->keyword);
        setText(record, "headerValue", header->value);
        setText(record, "code", "0");
        return record;
    }
    if (columns.size() != maximumColumns) {
        error80(lengthText(columns.size()) + " columns -- only header may be shorter than 80) ", line);
    }
    const std::optional<LineKind> kind = matchDataLine(columns);
    if (!kind) {
        error80("no match for line", line);
    }
    decodeCommonColumns(columns, record);
    switch (*kind) {
        case LineKind::Optical:
            decodeOptical(columns, record, context.counts);
            break;
        case LineKind::RadarFirst:
            decodeRadarFirst(columns, record);
            break;
        case LineKind::RadarSecond:
            decodeRadarSecond(columns, record);
            break;
        case LineKind::SatelliteSecond:
            decodeSatelliteSecond(columns, record);
            break;
        case LineKind::RoverSecond:
            decodeRoverSecond(columns, record);
            break;
    }
    if (*kind != LineKind::Optical) {
        const bool radar = *kind == LineKind::RadarFirst || *kind == LineKind::RadarSecond;
        checkDate(record, context.counts, radar);
    }
    checkNote(record, line, context.lineNumber);
    setText(record, "astCat", vantiro::text::slice(*textField(record, "packedref"), 0, 1));
    decodeIdentifiers(record, context.report);
    return record;
}

}  // namespace ades

namespace ades::mpc80col {

void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed) {
    if (const std::optional<std::string> problem = columnValueProblem(s, c1, c2, allowed)) {
        error80(*problem, line);
    }
}

}  // namespace ades::mpc80col
