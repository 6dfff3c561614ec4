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
SkippedLines skipped_lines_from_toolkit_report(std::string_view report, std::string_view input);

// Reads the report a line at a time, as it is written.
class ToolkitReportReader {
public:
    void add_line(std::string_view line);
    // What was found so far, the texts of the lines still empty (see with_line_texts).
    const SkippedLines& skipped() const noexcept { return skipped_; }

private:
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

}  // namespace vantiro
