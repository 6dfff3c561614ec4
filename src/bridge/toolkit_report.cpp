#include "bridge/toolkit_report.hpp"

#include <charconv>
#include <string>
#include <vector>

#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view ERROR_IN_LINE = "Error in line ";
constexpr std::string_view SKIPPING_LINE = "skipping line ";
constexpr std::string_view BECAUSE = " because ";

std::vector<std::string_view> split_lf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// The number at the start of `text` after blanks, or 0 when there is none.
std::size_t leading_number(std::string_view text) {
    text = text::trim_left(text);
    std::size_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

SkippedLines skipped_lines_from_toolkit_report(std::string_view report, std::string_view input) {
    const std::vector<std::string_view> input_lines = split_lf(input);
    const auto line_text = [&input_lines](std::size_t number) {
        return number >= 1 && number <= input_lines.size() ? std::string(input_lines[number - 1])
                                                             : std::string{};
    };
    const std::vector<std::string_view> lines = split_lf(report);
    SkippedLines skipped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with(ERROR_IN_LINE)) {
            const std::size_t number = leading_number(line.substr(ERROR_IN_LINE.size()));
            const std::string_view reason = i + 1 < lines.size() ? lines[i + 1] : std::string_view{};
            skipped.push_back({number, std::string(text::trim(reason)), line_text(number)});
        } else if (line.starts_with(SKIPPING_LINE)) {
            const std::string_view rest = line.substr(SKIPPING_LINE.size());
            const std::size_t number = leading_number(rest);
            const std::size_t because = rest.find(BECAUSE);
            const std::string_view reason =
                because == std::string_view::npos ? rest : rest.substr(because + BECAUSE.size());
            skipped.push_back({number, std::string(text::trim(reason)), line_text(number)});
        }
    }
    return skipped;
}

}  // namespace vantiro
