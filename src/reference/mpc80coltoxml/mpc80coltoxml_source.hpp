#pragma once
// The line sources of the OBS80 to XML conversion: every line of a file in turn, optionally
// with each radar pair that carries both a delay and a Doppler shift split into two pairs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_lines.hpp"

namespace ades {

struct SourceLine {
    std::string text;
    long number = 0;  // the line's number in the file; the first line is 1
};

// The pieces of a line that radar splitting recombines, by columns.
struct RadarLinePieces {
    std::string_view code;         // column 15
    std::string_view beforeDelay;  // columns 1-32
    std::string_view delay;        // columns 33-47
    std::string_view doppler;      // columns 48-62
    std::string_view rest;         // columns 63 to the end
};

// Throws AdesError "Invalid line" for a line of fewer than 15 characters.
RadarLinePieces parseRadarLine(std::string_view l);

class LineSource {
public:
    // Reads `file` as text in `encoding` ("utf-8", "latin-1", "cp1252", "ascii" and their other
    // names). Throws AdesError for an unknown encoding and text::FileReadError when the file
    // cannot be opened.
    LineSource(const std::filesystem::path& file, std::string_view encoding, bool splitRadarPairs);

    // The next line. Returns false at the end of the file. Throws AdesError, with the line's
    // number, for an unreadable line and, when splitting, for an R line without its r line.
    bool next(SourceLine& line);

    // Lines read so far.
    long lineNumber() const noexcept { return lineNumber_; }
    // Radar pairs split so far, and the number of each one's first line.
    long nSplit() const noexcept { return static_cast<long>(splitLines_.size()); }
    const std::vector<long>& splitLines() const noexcept { return splitLines_; }

private:
    bool readLine(std::string& text);
    void queueRadarPair(std::string first, long firstNumber);

    vantiro::text::FileLineReader reader_;
    bool split_;
    long lineNumber_ = 0;
    std::vector<long> splitLines_;
    std::vector<SourceLine> queued_;  // lines to yield before reading on, last one first
};

// Every line of `fname` in turn.
LineSource doNotSplitRadar(const std::filesystem::path& fname, std::string_view input_encoding);
// Every line of `fname`, radar pairs with both a delay and a Doppler shift split in two.
LineSource splitRadar(const std::filesystem::path& fname, std::string_view input_encoding);

}  // namespace ades
