// Splitting of one PSV line: "|" delimits, a field that opens with '"' is quoted ("" inside it
// stands for one quote), stray quotes elsewhere are ordinary characters.

#include "core/psv/ades_record.hpp"

#include <algorithm>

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

void split_psv_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted) {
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
