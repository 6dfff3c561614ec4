/*
 * Splits an ADES PSV text into blocks. A line starting with "# version" or "# observatory" opens a
 * new block, but only once the current block has reached a data line. TableTracker is fed each
 * line and treats the first "|" line as the column header and any later non-header "|" line as
 * data. locate_psv_blocks walks the lines once and keeps only each block's begin and end pointers.
 * psv_block_text then turns one region into LF-terminated text: a view into the input when
 * possible, else a copy in the caller's buffer.
 */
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
    // After the first data line every later line is ignored, so has_observations stays true until
    // the tracker is replaced.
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
        // The first "|" line always becomes the header, and a later line that itself looks like a
        // header keeps the header state. For example, header, header, data sets observations only
        // on the third line.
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
    // The cheap '#' test spares the regex on most lines.
    return line.find('#') != std::string_view::npos && block_header.search(line).has_value();
}

// Any line break other than LF: CR, U+000B, U+000C, U+001C to U+001E, U+0085, U+2028, U+2029.
bool has_other_line_breaks(std::string_view text) noexcept {
    text::LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        // Offset in `text` just past the line's content, where the break that ended the line sits.
        const auto end = static_cast<std::size_t>(line.data() + line.size() - text.data());
        // An offset equal to the size means a last line with no break, which does not count.
        if (end < text.size() && text[end] != '\n') return true;
    }
    return false;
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
    // The block being followed: its first and last line, and whether every line is blank. Lines
    // are followed one at a time, so that finding the blocks takes no memory per line.
    struct Block {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool blank = true;
    };
    std::vector<std::string_view> regions;
    std::size_t blocks = 0;
    Block current;
    TableTracker table;
    const auto close = [&] {
        ++blocks;
        if (!current.blank) regions.emplace_back(current.begin, static_cast<std::size_t>(current.end - current.begin));
    };
    text::LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        // A header line splits only after observations, so header lines ahead of the table stay in
        // their block; the first line never splits because begin is still null.
        if (current.begin != nullptr && table.has_observations() && opens_block(line)) {
            close();
            current = Block();
            // The tracker is reset before add, so the opening header line is the new block's first
            // line.
            table = TableTracker();
        }
        table.add(line);
        if (current.begin == nullptr) current.begin = line.data();
        current.end = line.data() + line.size();
        // Blocks of blank lines are counted but never stored.
        current.blank = current.blank && text::trim(line).empty();
    }
    if (current.begin != nullptr) close();
    if (blocks <= 1) regions.clear();
    return regions;
}

std::string_view psv_block_text(std::string_view text, std::string_view region, std::string& buffer) {
    if (!has_other_line_breaks(region)) {
        const std::string_view trimmed = text::trim(region);
        const auto end = static_cast<std::size_t>(trimmed.data() + trimmed.size() - text.data());
        // When LF follows the trimmed region in the whole text, the view takes that LF and nothing
        // is copied.
        if (end < text.size() && text[end] == '\n') {
            return text.substr(static_cast<std::size_t>(trimmed.data() - text.data()), trimmed.size() + 1);
        }
        // For example, the last block of a text that lacks a final LF is copied and gets its LF
        // appended.
        buffer.assign(trimmed);
    } else {
        std::string joined;
        // Splitting and rejoining turns every kind of line break into LF.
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
