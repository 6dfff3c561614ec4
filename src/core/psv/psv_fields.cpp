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

void trim_in_place(std::string& field) {
    const std::string_view trimmed = text::trim(field);
    const auto leading = static_cast<std::size_t>(trimmed.data() - field.data());
    field.resize(leading + trimmed.size());
    field.erase(0, leading);
}

}  // namespace

std::vector<std::string> split_psv_fields(std::string_view line) {
    std::vector<std::string> fields;
    split_psv_fields(line, fields);
    return fields;
}

void split_psv_fields(std::string_view line, std::vector<std::string>& fields) {
    std::size_t count = 0;
    if (line.empty()) {
        fields.clear();
        return;
    }
    std::size_t pos = 0;
    while (true) {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (pos < line.size() && line[pos] == kQuote) pos = read_quoted(line, pos, field);
        const std::size_t delimiter = std::min(line.find(kDelimiter, pos), line.size());
        field.append(line, pos, delimiter - pos);
        trim_in_place(field);
        if (delimiter == line.size()) break;
        pos = delimiter + 1;
    }
    fields.resize(count);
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
