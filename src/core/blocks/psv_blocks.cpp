#include "core/blocks/psv_blocks.hpp"


#include "core/psv/ades_record.hpp"
#include "text/lines.hpp"
#include "text/regex.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// Follows the table lines of one block until the first data line.
class TableTracker {
public:
    void add(std::string_view line) {
        if (has_observations_) {
            return;
        }
        line = strip_psv_line_marks(line);
        if (line.empty() || line.front() == '#' || line.front() == '!' ||
            line.find('|') == std::string_view::npos) {
            return;
        }
        const std::vector<std::string> fields = split_psv_fields(line);
        if (!has_column_header_ || _is_psv_column_header(fields)) {
            has_column_header_ = true;
        } else {
            has_observations_ = true;
        }
    }

    bool has_observations() const noexcept { return has_observations_; }

private:
    bool has_column_header_ = false;
    bool has_observations_ = false;
};

bool opens_block(std::string_view line) {
    static const text::Regex block_header(R"(^\s*#\s*(version\b|observatory\b))", text::Regex::Caseless);
    return line.find('#') != std::string_view::npos && block_header.search(line).has_value();
}

// Blocks as runs of lines [first, end) of the text.
struct LineRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

std::vector<LineRange> block_ranges(const std::vector<std::string_view>& lines) {
    std::vector<LineRange> blocks;
    LineRange current;
    TableTracker table;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (current.end > current.first && table.has_observations() && opens_block(line)) {
            blocks.push_back(current);
            current = LineRange{index, index};
            table = TableTracker();
        }
        table.add(line);
        current.end = index + 1;
    }
    if (current.end > current.first) {
        blocks.push_back(current);
    }
    return blocks;
}

bool is_blank(const std::vector<std::string_view>& lines, LineRange range) {
    for (std::size_t index = range.first; index < range.end; ++index) {
        if (!text::trim(lines[index]).empty()) {
            return false;
        }
    }
    return true;
}

std::string_view region_of(const std::vector<std::string_view>& lines, LineRange range) noexcept {
    const char* begin = lines[range.first].data();
    const char* end = lines[range.end - 1].data() + lines[range.end - 1].size();
    return {begin, static_cast<std::size_t>(end - begin)};
}

// Any line break other than LF: CR, U+000B, U+000C, U+001C to U+001E, U+0085, U+2028, U+2029.
bool has_other_line_breaks(std::string_view text) noexcept {
    for (const char c : text) {
        switch (c) {
            case '\r': case '\v': case '\f': case '\x1C': case '\x1D': case '\x1E':
                return true;
            default:
                break;
        }
    }
    return text.find("\xC2\x85") != std::string_view::npos || text.find("\xE2\x80\xA8") != std::string_view::npos ||
           text.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

bool _psv_block_has_observations(const std::vector<std::string_view>& lines) {
    TableTracker table;
    for (const std::string_view line : lines) {
        table.add(line);
    }
    return table.has_observations();
}

std::vector<std::string_view> locate_psv_blocks(std::string_view text) {
    const std::vector<std::string_view> lines = text::split_lines(text);
    const std::vector<LineRange> ranges = block_ranges(lines);
    std::vector<std::string_view> regions;
    if (ranges.size() <= 1) {
        return regions;
    }
    for (const LineRange range : ranges) {
        if (!is_blank(lines, range)) {
            regions.push_back(region_of(lines, range));
        }
    }
    return regions;
}

std::string_view psv_block_text(std::string_view text, std::string_view region, std::string& buffer) {
    if (!has_other_line_breaks(region)) {
        const std::string_view trimmed = text::trim(region);
        const auto end = static_cast<std::size_t>(trimmed.data() + trimmed.size() - text.data());
        if (end < text.size() && text[end] == '\n') {
            return text.substr(static_cast<std::size_t>(trimmed.data() - text.data()), trimmed.size() + 1);
        }
        buffer.assign(trimmed);
    } else {
        std::string joined;
        for (const std::string_view line : text::split_lines(region)) {
            joined += line;
            joined += '\n';
        }
        buffer.assign(text::trim(joined));
    }
    buffer += '\n';
    return buffer;
}

}  // namespace vantiro
