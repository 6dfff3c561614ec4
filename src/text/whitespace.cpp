/*
 * Classifies Unicode white space, and trims and splits texts at it, returning views into the
 * input. space_at is the single test: an ASCII byte goes to is_ascii_space, and anything else is
 * decoded, so a malformed byte reads as U+FFFD, which is not space. skip_space and find_space walk
 * forward with that test. split_whitespace and split_first_word alternate the two.
 */
#include "text/whitespace.hpp"

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// Byte length of the white-space character at s[pos], or 0 when none starts there.
std::size_t space_at(std::string_view s, std::size_t pos) noexcept {
    const auto byte = static_cast<unsigned char>(s[pos]);
    if (byte < 0x80) return is_ascii_space(byte) ? 1 : 0;
    std::size_t next = pos;
    return is_space(next_code_point(s, next)) ? next - pos : 0;
}

// Byte offset just past the run of white space that starts at s[pos].
std::size_t skip_space(std::string_view s, std::size_t pos) noexcept {
    while (pos < s.size()) {
        const std::size_t size = space_at(s, pos);
        if (size == 0) break;
        pos += size;
    }
    return pos;
}

// Byte offset of the first white-space character at or after s[pos] (s.size() if none).
std::size_t find_space(std::string_view s, std::size_t pos) noexcept {
    while (pos < s.size() && space_at(s, pos) == 0) {
        const auto byte = static_cast<unsigned char>(s[pos]);
        if (byte < 0x80) {
            ++pos;
        } else {
            // Moving by whole code points, or by one byte when malformed, keeps pos at the start
            // of a sequence, so space_at never tests a continuation byte.
            next_code_point(s, pos);
        }
    }
    return pos;
}

}  // namespace

bool is_space(char32_t cp) noexcept {
    if (cp < 0x80) return is_ascii_space(static_cast<unsigned char>(cp));
    switch (cp) {
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            // This is the range U+2000..U+200A from the header's list; U+200B just past it is not
            // space.
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view trim_left(std::string_view s) noexcept { return s.substr(skip_space(s, 0)); }

std::string_view trim_right(std::string_view s) noexcept {
    std::size_t end = s.size();
    while (end > 0) {
        const auto last = static_cast<unsigned char>(s[end - 1]);
        if (last < 0x80) {
            if (!is_ascii_space(last)) break;
            --end;
            continue;
        }
        // previous_code_point moves start back to the first byte of the code point ending at end.
        // A malformed byte yields U+FFFD and stops the trim there.
        std::size_t start = end;
        if (!is_space(previous_code_point(s, start))) break;
        end = start;
    }
    return s.substr(0, end);
}

std::vector<std::string_view> split_whitespace(std::string_view s) {
    std::vector<std::string_view> pieces;
    std::size_t pos = skip_space(s, 0);
    while (pos < s.size()) {
        const std::size_t end = find_space(s, pos);
        pieces.push_back(s.substr(pos, end - pos));
        pos = skip_space(s, end);
    }
    return pieces;
}

std::pair<std::string_view, std::string_view> split_first_word(std::string_view s) noexcept {
    const std::size_t begin = skip_space(s, 0);
    const std::size_t end = find_space(s, begin);
    // For "  ab  cd": begin 2, end 4, rest 6, giving {"ab", "cd"}. For a blank text, all three
    // equal s.size(), so both parts are empty.
    const std::size_t rest = skip_space(s, end);
    return {s.substr(begin, end - begin), s.substr(rest)};
}

}  // namespace vantiro::text
