/*
 * Supplies numbered lines from a file for the decoding loop. readLine counts every physical line.
 * next first yields lines from queued_, then reads from the file. When splitting is on, an R line
 * that is not a header is read together with the following line. queueRadarPair queues the pair
 * unchanged, or as a delay-only pair followed by a Doppler-only pair, each line keeping its file
 * number. splitLines_ records the first line of each split pair.
 */
#include "reference/mpc80coltoxml/mpc80coltoxml_source.hpp"

#include <utility>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_columns.hpp"
#include "reference/mpc80col/mpc80col_lineKind.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// An unknown encoding name fails when the LineSource is constructed, before any line is read.
vantiro::text::Encoding encodingNamed(std::string_view name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw AdesError("unknown encoding: " + std::string(name));
    }
    return *encoding;
}

bool blank(std::string_view field) { return vantiro::text::trim(field).empty(); }

// A line with "R" in column 15 that is not a header line.
bool isRadarFirstLine(std::string_view text) {
    return !matchHeaderLine(text) && LineColumns(text).at(15) == U'R';
}

// The delay and Doppler fields are each 15 columns wide. The r line's Doppler-only version keeps
// its flag in column 33 and pads the other 14 columns.
const std::string fifteenBlanks(15, ' ');
const std::string fourteenBlanks(14, ' ');

}  // namespace

RadarLinePieces parseRadarLine(std::string_view l) {
    const LineColumns columns(l);
    if (columns.size() < 15) {
        throw AdesError("Invalid line");
    }
    return {columns.field(15, 15), columns.field(1, 32), columns.field(33, 47), columns.field(48, 62),
            columns.from(63)};
}

LineSource::LineSource(const std::filesystem::path& file, std::string_view encoding, bool splitRadarPairs)
    : reader_(file, encodingNamed(encoding)), split_(splitRadarPairs) {}

LineSource doNotSplitRadar(const std::filesystem::path& fname, std::string_view input_encoding) {
    return LineSource(fname, input_encoding, false);
}

LineSource splitRadar(const std::filesystem::path& fname, std::string_view input_encoding) {
    return LineSource(fname, input_encoding, true);
}

bool LineSource::readLine(std::string& text) {
    if (!reader_.next(text)) {
        return false;
    }
    // lineNumber_ counts lines as read, so an R line's partner always has the next number.
    ++lineNumber_;
    return true;
}

bool LineSource::next(SourceLine& line) {
    // queued_ is used as a stack; lines are pushed in reverse so that back() is the next to yield.
    if (!queued_.empty()) {
        line = std::move(queued_.back());
        queued_.pop_back();
        return true;
    }
    std::string text;
    if (!readLine(text)) {
        return false;
    }
    // Lines too short to have a column 15 pass through; the decoder reports them.
    if (!split_ || !isRadarFirstLine(text)) {
        line = {std::move(text), lineNumber_};
        return true;
    }
    const long firstNumber = lineNumber_;
    try {
        queueRadarPair(std::move(text), firstNumber);
    } catch (const AdesError& failure) {
        // The number given is the last line read: the r line's number, or the R line's when the
        // file ends after it.
        throw AdesError("Error: " + std::string(failure.what()) + " in line " + std::to_string(lineNumber_));
    }
    // The pair is queued now, so this call yields its first line.
    return next(line);
}

void LineSource::queueRadarPair(std::string first, long firstNumber) {
    std::string second;
    if (!readLine(second)) {
        throw AdesError("the R line has no r line after it");
    }
    const RadarLinePieces r = parseRadarLine(second);
    if (r.code != "r") {
        throw AdesError("flag must be r not " + std::string(r.code));
    }
    const RadarLinePieces R = parseRadarLine(first);
    const long secondNumber = firstNumber + 1;
    // With either field blank the pair passes through unchanged. The second line is pushed first
    // so the R line comes out first.
    if (blank(R.delay) || blank(R.doppler)) {
        queued_.push_back({std::move(second), secondNumber});
        queued_.push_back({std::move(first), firstNumber});
        return;
    }
    // A delay-only pair, then a Doppler-only pair; the r line keeps its S/C flag in column 33.
    splitLines_.push_back(firstNumber);
    // The r line's S/C flag is the first character of its delay columns.
    const std::string_view flag = r.delay.substr(0, 1);
    std::string dopplerOnlyR = std::string(R.beforeDelay) + fifteenBlanks + std::string(R.doppler) + std::string(R.rest);
    std::string dopplerOnlyr = std::string(r.beforeDelay) + std::string(flag) + fourteenBlanks + std::string(r.doppler) + std::string(r.rest);
    std::string delayOnlyR = std::string(R.beforeDelay) + std::string(R.delay) + fifteenBlanks + std::string(R.rest);
    std::string delayOnlyr = std::string(r.beforeDelay) + std::string(r.delay) + fifteenBlanks + std::string(r.rest);
    queued_.push_back({std::move(dopplerOnlyr), secondNumber});
    queued_.push_back({std::move(dopplerOnlyR), firstNumber});
    queued_.push_back({std::move(delayOnlyr), secondNumber});
    queued_.push_back({std::move(delayOnlyR), firstNumber});
}

}  // namespace ades
