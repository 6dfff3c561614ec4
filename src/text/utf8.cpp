#include "text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vantiro::text {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool is_continuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

// Number of leading bytes of s[pos..] that are ASCII, checked eight at a time.
std::size_t ascii_run(std::string_view s, std::size_t pos) noexcept {
    const std::size_t start = pos;
    while (pos + 8 <= s.size()) {
        std::uint64_t chunk;
        std::memcpy(&chunk, s.data() + pos, sizeof chunk);
        if (chunk & kHighBits) break;
        pos += 8;
    }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
    return pos - start;
}

// Decodes one well-formed UTF-8 sequence starting at s[pos] (whose first byte is >= 0x80).
// Returns the sequence length and stores the code point, or returns 0 when the bytes are
// malformed: bad lead byte, missing continuation, overlong form, surrogate, or > U+10FFFF.
std::size_t decode_sequence(std::string_view s, std::size_t pos, char32_t& cp) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t size = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (pos + size > s.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    cp = (cp << 6) | (byte(1) & 0x3F);
    for (std::size_t i = 2; i < size; ++i) {
        if (!is_continuation(byte(i))) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return size;
}

}  // namespace

char32_t next_code_point(std::string_view s, std::size_t& pos) noexcept {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    char32_t cp = 0;
    const std::size_t size = decode_sequence(s, pos, cp);
    if (size == 0) {
        ++pos;
        return kReplacementChar;
    }
    pos += size;
    return cp;
}

char32_t previous_code_point(std::string_view s, std::size_t& pos) noexcept {
    const std::size_t end = pos;
    const auto last = static_cast<unsigned char>(s[end - 1]);
    if (last < 0x80) {
        --pos;
        return last;
    }
    // Find the nearest byte that is not a continuation byte, at most three bytes back, and
    // accept it only when a well-formed sequence starting there ends exactly at `end`.
    // Forward iteration visits every such byte, so both directions see the same code points.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && is_continuation(static_cast<unsigned char>(s[start]))) {
        --start;
    }
    char32_t cp = 0;
    if (!is_continuation(static_cast<unsigned char>(s[start])) &&
        decode_sequence(s, start, cp) == end - start) {
        pos = start;
        return cp;
    }
    pos = end - 1;
    return kReplacementChar;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string to_utf8(char32_t cp) {
    std::string out;
    append_utf8(out, cp);
    return out;
}

std::size_t first_invalid_utf8(std::string_view s) noexcept {
    std::size_t pos = 0;
    while (true) {
        pos += ascii_run(s, pos);
        if (pos == s.size()) return pos;
        char32_t cp = 0;
        const std::size_t size = decode_sequence(s, pos, cp);
        if (size == 0) return pos;
        pos += size;
    }
}

bool is_valid_utf8(std::string_view s) noexcept { return first_invalid_utf8(s) == s.size(); }

bool is_ascii(std::string_view s) noexcept { return ascii_run(s, 0) == s.size(); }

std::size_t length(std::string_view s) noexcept {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t run = ascii_run(s, pos);
        pos += run;
        count += run;
        if (pos == s.size()) return count;
        next_code_point(s, pos);
        ++count;
    }
}

std::size_t byte_offset(std::string_view s, std::size_t index) noexcept {
    std::size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        // Skip ASCII in bulk, but never look further than `index` bytes ahead.
        const std::string_view window = s.substr(0, pos + std::min(index, s.size() - pos));
        const std::size_t run = ascii_run(window, pos);
        pos += run;
        index -= run;
        if (index == 0 || pos == s.size()) break;
        next_code_point(s, pos);
        --index;
    }
    return pos;
}

std::string_view slice(std::string_view s, std::size_t begin, std::size_t end) noexcept {
    if (end <= begin) return s.substr(s.size(), 0);
    const std::string_view rest = s.substr(byte_offset(s, begin));
    if (end == std::string_view::npos) return rest;
    return rest.substr(0, byte_offset(rest, end - begin));
}

std::string pad_right(std::string_view s, std::size_t width) {
    std::string out(s);
    const std::size_t len = length(s);
    if (len < width) out.append(width - len, ' ');
    return out;
}

std::string pad_left(std::string_view s, std::size_t width) {
    const std::size_t len = length(s);
    std::string out(len < width ? width - len : 0, ' ');
    out.append(s);
    return out;
}

}  // namespace vantiro::text
