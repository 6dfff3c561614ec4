#pragma once
// The input lines the reference 80-column converter left out, read from its report.

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/skipped_lines.hpp"

namespace vantiro {

// One entry per "Error in line  N" report (its reason the report's next line) and per
// "skipping line  N because …" report, in report order; `input` gives each entry its line text.
// The 80-column writer's messages about what it could not write as it was ("Error: can't process
// X elements in mpc80", "Warning: trkSub … removing the first character") name no input line:
// their entries have line 0, and a message repeated right after itself is counted, not listed.
SkippedLines skipped_lines_from_toolkit_report(std::string_view report, std::string_view input);

// Reads the report a line at a time, as it is written.
class ToolkitReportReader {
public:
    void add_line(std::string_view line);
    // What was found so far, the texts of the lines still empty (see with_line_texts).
    const SkippedLines& skipped() const noexcept { return skipped_; }

private:
    void add_unlocated(std::string_view reason);

    SkippedLines skipped_;
    bool reason_follows_ = false;  // the last entry waits for its reason on the next line
};

// `skipped` with the text of each line taken from `input`, in one pass over it.
SkippedLines with_line_texts(SkippedLines skipped, std::string_view input);

// A stream buffer for the toolkit's report that passes it on to `out` unchanged and reads it
// on the way, so that the report need not be held to learn what was left out.
class ToolkitReportTee final : public std::streambuf {
public:
    explicit ToolkitReportTee(std::ostream& out) : out_(out) {}
    const ToolkitReportReader& reader() const noexcept { return reader_; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    std::ostream& out_;
    std::string line_;
    ToolkitReportReader reader_;
};

// A stream buffer that passes everything on to two streams, in the order it comes.
class CopyingBuffer final : public std::streambuf {
public:
    CopyingBuffer(std::ostream& first, std::ostream& second) : first_(first), second_(second) {}

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::ostream& first_;
    std::ostream& second_;
};

}  // namespace vantiro
