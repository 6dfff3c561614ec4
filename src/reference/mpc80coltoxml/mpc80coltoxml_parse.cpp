/*
 * Drives decoding over a line source and pairs two-line observations. parseFile decodes each
 * line's first 80 columns. An R, S or V line is held as pending until the next decoded line. If
 * that line has the matching lower-case code, mergeContinuationLine copies the second line's
 * fields into the pending record, and the merged record goes to the consumer with the second
 * line's number. Other lines go straight to the consumer. Mismatched pairs are reported and
 * dropped. An AdesError in one line is reported and the loop continues.
 */
#include "reference/mpc80coltoxml/mpc80coltoxml_parse.hpp"

#include <optional>
#include <string>
#include <utility>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

constexpr long progressInterval = 1'000'000;

// The first line of a radar, satellite or roving observation, waiting for its second line.
struct PendingFirstLine {
    std::string code;
    LineRecord record;
    std::string text;
};

bool isFirstLineCode(std::string_view code) { return code == "R" || code == "S" || code == "V"; }
bool isSecondLineCode(std::string_view code) { return code == "r" || code == "s" || code == "v"; }

// Changes ASCII letters only, e.g. "R" becomes "r" and "r" becomes "R".
std::string withCase(std::string_view code, bool upper) {
    std::string text(code);
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!upper && c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string_view field(const LineRecord& record, std::string_view name) {
    return textField(record, name).value_or(std::string_view{});
}

void setText(LineRecord& record, std::string_view name, std::string_view value) {
    record.insert_or_assign(name, std::string(value));
}

void reportContinuationMismatch(std::string_view what, long number, const LineRecord& first, const LineRecord& second,
                                std::ostream& report) {
    report << what << ' ' << number << '\n'
           << "oldLine " << recordText(first) << '\n'
           << "line " << recordText(second) << '\n';
}

}  // namespace

void mergeContinuationLine(std::string_view firstCode, LineRecord& merged, const LineRecord& second, long number,
                           std::ostream& report) {
    // A mismatch is only a warning; the merge still happens.
    if (field(merged, "totalid") != field(second, "totalid") || field(merged, "date") != field(second, "date") ||
        field(merged, "stn") != field(second, "stn")) {
        reportContinuationMismatch("Contintuation line mismatch at", number, merged, second, report);
    }
    if (firstCode == "R") {
        if (field(merged, "trx") != field(second, "trx")) {
            reportContinuationMismatch("Radar Contintuation line trx mismatch at", number, merged, second, report);
        }
        const std::string_view flag = field(second, "sc");
        setText(merged, "sc", flag);
        // A flag of "S" gives com "0"; any other flag, blank included, gives "1".
        setText(merged, "com", flag == "S" ? "0" : "1");
        setText(merged, "rmsDelay", field(second, "delay uncertainty"));
        setText(merged, "rmsDoppler", field(second, "shift uncertainty"));
        setText(merged, "frq continuation", field(second, "frq continuation"));
        setText(merged, "rcv", field(second, "stn"));
        // doppler and ref come from the first line's own shift and packedref fields, not from the
        // second line.
        setText(merged, "doppler", field(merged, "shift"));
        setText(merged, "ref", field(merged, "packedref"));
        return;
    }
    // For S and V pairs, the position fields of the second line replace those of the first.
    for (const std::string_view name : {"sys", "ctr", "pos1", "pos2", "pos3"}) {
        setText(merged, name, field(second, name));
    }
}

void parseFile(LineSource& f, std::ostream& report, SexagesimalCounts& counts, const RecordConsumer& callBack,
               std::ostream* progress) {
    std::ostream& progressOut = progress != nullptr ? *progress : report;
    std::optional<PendingFirstLine> pending;
    SourceLine line;
    while (f.next(line)) {
        const long number = line.number;
        if (number % progressInterval == 0) {
            progressOut << "at line " << number << '\n';
        }
        // Blank lines are skipped before decoding, so they leave a pending first line waiting.
        const std::string_view text = vantiro::text::slice(line.text, 0, 80);
        if (vantiro::text::trim(text).empty()) {
            continue;
        }
        try {
            DecodeContext context{report, counts, number};
            LineRecord record = decode80ColumnDataLine(text, context);
            const std::string newCode(field(record, "code"));
            const std::string pendingCode = pending ? pending->code : "None";
            const std::string_view pendingText = pending ? std::string_view(pending->text) : "None";
            bool badCombination = false;
            // A pending R, S or V line accepts only its lower-case partner. Any other line, even
            // another first line, reports and drops the pending record.
            if (pending && newCode != withCase(pending->code, false)) {
                report << '\n'
                       << pending->code << '/' << withCase(pending->code, false) << " mismatch at " << number
                       << " new was " << newCode << ":\n"
                       << "oldDataLLine " << pendingText << '\n'
                       << "dataLine     " << text << '\n';
                badCombination = true;
            }
            // A second line with no matching pending first line is reported and dropped.
            if (isSecondLineCode(newCode) && (!pending || newCode != withCase(pending->code, false))) {
                report << '\n'
                       << newCode << '/' << withCase(newCode, true) << " mismatch at " << number << " old was "
                       << pendingCode << ":\n"
                       << "oldDataLLine " << pendingText << '\n'
                       << "dataLine     " << text << '\n';
                badCombination = true;
            }
            std::optional<LineRecord> finished;
            if (!badCombination) {
                if (pending) {
                    mergeContinuationLine(pending->code, pending->record, record, number, report);
                    finished = std::move(pending->record);
                } else if (!isFirstLineCode(newCode)) {
                    finished = std::move(record);
                }
            }
            // A new first line becomes pending even after a bad combination. Any other decoded
            // line clears pending, and a line that fails to decode leaves pending as it was.
            if (isFirstLineCode(newCode)) {
                pending = PendingFirstLine{newCode, std::move(record), std::string(text)};
            } else {
                pending.reset();
            }
            // The consumer runs after pending is updated, so an AdesError it throws is reported
            // for this line without affecting the pairing.
            if (finished && callBack) {
                callBack(*finished, number);
            }
        } catch (const AdesError& failure) {
            // Only AdesError is caught here; any other exception ends the loop.
            report << "Error in line  " << number << '\n' << failure.what() << '\n';
        }
    }
}

}  // namespace ades
