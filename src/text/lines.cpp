#include "text/lines.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vantiro::text {
namespace {

// Bytes that may begin a line break: the ASCII breaks, plus 0xC2 (U+0085 is C2 85) and 0xE2
// (U+2028 and U+2029 are E2 80 A8 and E2 80 A9). Lead bytes never occur inside a character,
// so a byte scan finds exactly the breaks that code-point decoding would find.
constexpr std::array<bool, 256> make_break_starts() {
    std::array<bool, 256> table{};
    for (const unsigned char byte : {0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0xC2, 0xE2}) {
        table[byte] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kBreakStarts = make_break_starts();

// Byte length of the line break at s[pos], or 0 when none starts there.
std::size_t break_at(std::string_view s, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t i) {
        return pos + i < s.size() ? static_cast<unsigned char>(s[pos + i]) : 0;
    };
    switch (byte(0)) {
        case 0x0D:
            return byte(1) == 0x0A ? 2 : 1;
        case 0xC2:
            return byte(1) == 0x85 ? 2 : 0;
        case 0xE2:
            return byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9) ? 3 : 0;
        default:
            return 1;
    }
}

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// Whether any of the eight bytes of `word` may begin a line break: every byte below 0x20 or from
// 0x80 on is caught (with some ordinary bytes beside them, which the byte-wise look then passes).
constexpr bool may_hold_break(std::uint64_t word) noexcept {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    return (((word - 0x20 * kOnes) | word) & kHighBits) != 0;
}

// The number of zero bytes of `word`, exactly: a byte's high bit survives `(b & 0x7F) + 0x7F`
// or `b` itself unless the byte is zero, and no carry crosses into the next byte. The marks,
// one per byte, are summed into the top byte by a multiplication (no population-count
// instruction is assumed).
constexpr unsigned zero_bytes(std::uint64_t word) noexcept {
    constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t nonzero = ((word & kLowSeven) + kLowSeven) | word;
    const std::uint64_t marks = (~nonzero & ~kLowSeven) >> 7;
    return static_cast<unsigned>((marks * kOnes) >> 56);
}

}  // namespace

std::size_t count_line_feeds(std::string_view s) noexcept {
    constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0Aull;
    std::size_t count = 0;
    std::size_t pos = 0;
    for (; pos + kWordBytes <= s.size(); pos += kWordBytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + pos, kWordBytes);
        count += zero_bytes(word ^ kLineFeeds);
    }
    for (; pos < s.size(); ++pos) count += s[pos] == '\n' ? 1 : 0;
    return count;
}

bool LineCursor::next(std::string_view& line) noexcept {
    if (rest_.empty()) return false;
    std::size_t pos = 0;
    while (pos < rest_.size()) {
        // Eight ordinary bytes at a time, then byte by byte through a word that may hold a break.
        std::uint64_t word = 0;
        if (pos + kWordBytes <= rest_.size()) {
            std::memcpy(&word, rest_.data() + pos, kWordBytes);
            if (!may_hold_break(word)) {
                pos += kWordBytes;
                continue;
            }
        }
        for (const std::size_t stop = std::min(pos + kWordBytes, rest_.size()); pos < stop; ++pos) {
            if (!kBreakStarts[static_cast<unsigned char>(rest_[pos])]) continue;
            const std::size_t size = break_at(rest_, pos);
            if (size == 0) continue;
            line = rest_.substr(0, pos);
            rest_.remove_prefix(pos + size);
            return true;
        }
    }
    line = rest_;
    rest_ = {};
    return true;
}

std::vector<std::string_view> split_lines(std::string_view s) {
    std::vector<std::string_view> lines;
    LineCursor cursor(s);
    std::string_view line;
    while (cursor.next(line)) lines.push_back(line);
    return lines;
}

}  // namespace vantiro::text
