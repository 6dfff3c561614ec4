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

std::string joined_block(const std::vector<std::string_view>& lines, LineRange range) {
    std::string joined;
    for (std::size_t index = range.first; index < range.end; ++index) {
        if (index > range.first) {
            joined += '\n';
        }
        joined += lines[index];
    }
    std::string block(text::trim(joined));
    block += '\n';
    return block;
}

}  // namespace

bool _psv_block_has_observations(const std::vector<std::string_view>& lines) {
    TableTracker table;
    for (const std::string_view line : lines) {
        table.add(line);
    }
    return table.has_observations();
}

std::vector<std::string> _split_psv_blocks(std::string_view text) {
    const std::vector<std::string_view> lines = text::split_lines(text);
    const std::vector<LineRange> ranges = block_ranges(lines);
    if (ranges.size() <= 1) {
        return {std::string(text)};
    }
    std::vector<std::string> blocks;
    for (const LineRange range : ranges) {
        if (!is_blank(lines, range)) {
            blocks.push_back(joined_block(lines, range));
        }
    }
    return blocks;
}

std::size_t count_psv_blocks(std::string_view text) {
    const std::vector<std::string_view> lines = text::split_lines(text);
    const std::vector<LineRange> ranges = block_ranges(lines);
    if (ranges.size() <= 1) {
        return 1;
    }
    std::size_t count = 0;
    for (const LineRange range : ranges) {
        count += is_blank(lines, range) ? 0 : 1;
    }
    return count;
}

}  // namespace vantiro
