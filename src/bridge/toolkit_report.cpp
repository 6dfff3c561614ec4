/*
 * Turns the reference converter's report into SkippedLines entries. ToolkitReportReader classifies
 * the report a line at a time and keeps one flag for an "Error in line" entry whose reason is on
 * the following line. It is fed either the whole report by skipped_lines_from_toolkit_report or
 * character by character through ToolkitReportTee, which passes the report on unchanged.
 * with_line_texts then gives each entry its input line in one pass.
 */
#include "bridge/toolkit_report.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view ERROR_IN_LINE = "Error in line ";
constexpr std::string_view SKIPPING_LINE = "skipping line ";
constexpr std::string_view BECAUSE = " because ";
// The 80-column writer's messages; the reason is what follows the word before the colon.
constexpr std::string_view CANNOT_PROCESS = "Error: can't process ";
constexpr std::string_view WARNING = "Warning: ";

// Calls `use` with each line of `text`, breaking at LF only.
template <typename Use>
void for_each_lf_line(std::string_view text, Use&& use) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        use(text.substr(0, end));
        // A last line without LF is still used, and a trailing LF adds no empty line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// The number at the start of `text` after blanks, or 0 when there is none.
std::size_t leading_number(std::string_view text) {
    text = text::trim_left(text);
    std::size_t number = 0;
    // If from_chars fails, `number` stays 0 (no digits, or a value too large for size_t); "  12
    // because" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

void ToolkitReportReader::add_line(std::string_view line) {
    // The line after an "Error in line" entry is taken whole as that entry's reason, whatever it
    // begins with.
    if (reason_follows_) {
        skipped_.back().reason = std::string(text::trim(line));
        reason_follows_ = false;
        return;
    }
    if (line.starts_with(ERROR_IN_LINE)) {
        skipped_.push_back({leading_number(line.substr(ERROR_IN_LINE.size())), {}, {}});
        reason_follows_ = true;
    } else if (line.starts_with(SKIPPING_LINE)) {
        const std::string_view rest = line.substr(SKIPPING_LINE.size());
        const std::size_t because = rest.find(BECAUSE);
        const std::string_view reason =
            because == std::string_view::npos ? rest : rest.substr(because + BECAUSE.size());
        skipped_.push_back({leading_number(rest), std::string(text::trim(reason)), {}});
    } else if (line.starts_with(CANNOT_PROCESS) || line.starts_with(WARNING)) {
        // Both prefixes contain ": ", so find never fails here; the reason is everything after the
        // first ": ", such as "x" for "Warning: x".
        add_unlocated(text::trim(line.substr(line.find(": ") + 2)));
    }
}

void ToolkitReportReader::add_unlocated(std::string_view reason) {
    // Only the last entry is compared, so a message repeated right after itself raises that
    // entry's count, but the same message after any other entry starts a new entry.
    if (!skipped_.empty() && skipped_.back().line_number == 0 && skipped_.back().reason == reason) {
        ++skipped_.back().count;
        return;
    }
    skipped_.push_back({0, std::string(reason), {}});
}

SkippedLines with_line_texts(SkippedLines skipped, std::string_view input) {
    // Indices are sorted rather than the entries, so the returned list keeps report order; the
    // stable sort keeps entries with equal line numbers in their relative order.
    std::vector<std::size_t> order(skipped.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return skipped[i].line_number; });
    // Up to the last line named only: the rest of a large input need not be read (nor paged in).
    std::size_t next = 0;
    std::size_t number = 0;
    while (next < order.size() && !input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        ++number;
        while (next < order.size() && skipped[order[next]].line_number < number) ++next;
        // Several entries naming the same line all get its text.
        for (; next < order.size() && skipped[order[next]].line_number == number; ++next) {
            skipped[order[next]].text = std::string(line);
        }
    }
    return skipped;
}

SkippedLines skipped_lines_from_toolkit_report(std::string_view report, std::string_view input) {
    ToolkitReportReader reader;
    for_each_lf_line(report, [&](std::string_view line) { reader.add_line(line); });
    return with_line_texts(reader.skipped(), input);
}

ToolkitReportTee::int_type ToolkitReportTee::overflow(int_type character) {
    // EOF is no character, so it is answered with a non-EOF value, meaning success.
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    const char c = traits_type::to_char_type(character);
    // No put area is ever set up, so every character arrives here one at a time, and the reader
    // sees the report as it is written.
    out_.put(c);
    if (c == '\n') {
        // Only lines ended by LF reach the reader; text after the last LF stays in line_.
        reader_.add_line(line_);
        line_.clear();
    } else {
        line_ += c;
    }
    return character;
}

int ToolkitReportTee::sync() {
    out_.flush();
    // A failed out_ is reported as -1, so flushing the tee's stream shows the failure.
    return out_ ? 0 : -1;
}

CopyingBuffer::int_type CopyingBuffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    const char c = traits_type::to_char_type(character);
    first_.put(c);
    second_.put(c);
    return character;
}

std::streamsize CopyingBuffer::xsputn(const char* text, std::streamsize count) {
    // The full count is reported whatever the state of either stream; sync is where failures show.
    first_.write(text, count);
    second_.write(text, count);
    return count;
}

int CopyingBuffer::sync() {
    first_.flush();
    second_.flush();
    return first_ && second_ ? 0 : -1;
}

}  // namespace vantiro
