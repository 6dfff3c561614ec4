// Splitting of one PSV line: "|" delimits, a field that opens with '"' is quoted ("" inside it
// stands for one quote), stray quotes elsewhere are ordinary characters.

#include "core/psv/ades_record.hpp"

#include <algorithm>
#include <cstdint>

#include "text/byte_words.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr char kDelimiter = '|';
constexpr char kQuote = '"';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the quoted field starting at line[pos] (the opening quote) into `field`; returns the
// position just after the closing quote, or line.size() when the quote is left open.
std::size_t read_quoted(std::string_view line, std::size_t pos, std::string& field) {
    ++pos;
    while (pos < line.size()) {
        const std::size_t quote = line.find(kQuote, pos);
        if (quote == std::string_view::npos) break;
        field.append(line, pos, quote - pos);
        if (quote + 1 < line.size() && line[quote + 1] == kQuote) {
            field += kQuote;
            pos = quote + 2;
        } else {
            return quote + 1;
        }
    }
    if (pos < line.size()) field.append(line, pos);
    return line.size();
}

// The general split: any field may be quoted. Views into `line`, or into `unquoted` for a
// quoted field.
void split_quoted_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted) {
    fields.clear();
    if (line.empty()) return;
    // A quoted field loses its quotes, so all of them together fit in the length of the line:
    // reserved up front, the buffer never moves and the views into it stay valid.
    unquoted.clear();
    unquoted.reserve(line.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t delimiter = 0;
        if (pos < line.size() && line[pos] == kQuote) {
            const std::size_t start = unquoted.size();
            pos = read_quoted(line, pos, unquoted);
            delimiter = std::min(line.find(kDelimiter, pos), line.size());
            unquoted.append(line, pos, delimiter - pos);
            fields.push_back(text::trim(std::string_view(unquoted).substr(start)));
        } else {
            delimiter = std::min(line.find(kDelimiter, pos), line.size());
            fields.push_back(text::trim(line.substr(pos, delimiter - pos)));
        }
        if (delimiter == line.size()) return;
        pos = delimiter + 1;
    }
}

// Splits a line eight bytes at a time while no field opens with a quote, and notes whether the
// line is ASCII. False at the first field that opens with a quote: the caller splits the line
// again the general way.
bool split_unquoted_fields(std::string_view line, std::vector<std::string_view>& fields, PsvLineScan& scan) {
    fields.clear();
    std::uint64_t high_bits = 0;
    std::size_t start = 0;  // of the current field
    const auto end_field = [&](std::size_t delimiter) {
        fields.push_back(text::trim(line.substr(start, delimiter - start)));
        start = delimiter + 1;
        return start >= line.size() || line[start] != kQuote;
    };
    if (!line.empty() && line.front() == kQuote) return false;
    std::size_t pos = 0;
    for (; pos + text::kWordBytes <= line.size(); pos += text::kWordBytes) {
        const std::uint64_t word = text::load_word(line.data() + pos);
        high_bits |= word;
        for (std::uint64_t delimiters = text::bytes_equal_to(word, kDelimiter); delimiters != 0;
             delimiters &= delimiters - 1) {
            if (!end_field(pos + text::first_marked_byte(delimiters))) return false;
        }
    }
    for (; pos < line.size(); ++pos) {
        high_bits |= static_cast<unsigned char>(line[pos]);
        if (line[pos] == kDelimiter && !end_field(pos)) return false;
    }
    fields.push_back(text::trim(line.substr(start)));
    scan.ascii = (high_bits & text::kHighBits) == 0;
    return true;
}

}  // namespace

std::vector<std::string> split_psv_fields(std::string_view line) {
    std::vector<std::string> fields;
    split_psv_fields(line, fields);
    return fields;
}

void split_psv_fields(std::string_view line, std::vector<std::string>& fields) {
    std::vector<std::string_view> views;
    std::string unquoted;
    split_psv_fields(line, views, unquoted);
    fields.resize(views.size());
    for (std::size_t at = 0; at < views.size(); ++at) fields[at].assign(views[at]);
}

PsvLineScan split_psv_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted) {
    PsvLineScan scan;
    if (line.empty()) {
        fields.clear();
        return scan;
    }
    if (split_unquoted_fields(line, fields, scan)) return scan;
    split_quoted_fields(line, fields, unquoted);
    scan.ascii = text::is_ascii(line);
    return scan;
}

std::string_view strip_psv_line_marks(std::string_view line) noexcept {
    while (true) {
        if (line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        } else if (line.ends_with(kByteOrderMark)) {
            line.remove_suffix(kByteOrderMark.size());
        } else if (!line.empty() && (line.front() == '\r' || line.front() == '\n')) {
            line.remove_prefix(1);
        } else if (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.remove_suffix(1);
        } else {
            return line;
        }
    }
}

}  // namespace vantiro
