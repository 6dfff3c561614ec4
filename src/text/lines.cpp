#include "text/lines.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/byte_words.hpp"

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

// The high bit of bytes of `word` below 0x20 or from 0x80 on: the bytes that may begin a line
// break, with some ordinary bytes beside them. Exact for the lowest such byte (no borrow reaches
// it from a lower byte, all of them from 0x20 on), so that it is found by counting zero bits.
constexpr std::uint64_t break_candidates(std::uint64_t word) noexcept {
    return ((word - 0x20 * kEveryByte) | word) & kHighBits;
}

constexpr bool is_break_candidate(unsigned char byte) noexcept { return byte < 0x20 || byte >= 0x80; }

// The offset of the first byte at or after `pos` that may begin a line break, or s.size():
// sixteen ordinary bytes at a time, then the word that holds it.
std::size_t next_break_candidate(std::string_view s, std::size_t pos) noexcept {
    for (; pos + 2 * kWordBytes <= s.size(); pos += 2 * kWordBytes) {
        const std::uint64_t first = load_word(s.data() + pos);
        const std::uint64_t second = load_word(s.data() + pos + kWordBytes);
        if ((break_candidates(first) | break_candidates(second)) != 0) break;
    }
    for (; pos + kWordBytes <= s.size(); pos += kWordBytes) {
        const std::uint64_t candidates = break_candidates(load_word(s.data() + pos));
        if (candidates != 0) return pos + first_marked_byte(candidates);
    }
    while (pos < s.size() && !is_break_candidate(static_cast<unsigned char>(s[pos]))) ++pos;
    return pos;
}

// The number of marks (high bits) of a word, summed into its top byte by a multiplication (no
// population-count instruction is assumed).
constexpr unsigned count_marks(std::uint64_t marks) noexcept {
    return static_cast<unsigned>(((marks >> 7) * kEveryByte) >> 56);
}

}  // namespace

std::size_t count_line_feeds(std::string_view s) noexcept {
    // Blocks of bytes counted whole, in a loop of fixed length without branches that the compiler
    // turns into vector instructions (a block's count fits its byte); the rest a word at a time.
    constexpr std::size_t kBlock = 64;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t count = 0;
    std::size_t pos = 0;
    for (; pos + kBlock <= s.size(); pos += kBlock) {
        const unsigned char* const block = bytes + pos;
        unsigned char in_block = 0;
        for (std::size_t index = 0; index < kBlock; ++index) in_block += block[index] == '\n' ? 1 : 0;
        count += in_block;
    }
    for (; pos + kWordBytes <= s.size(); pos += kWordBytes) {
        count += count_marks(bytes_equal_to(load_word(s.data() + pos), '\n'));
    }
    for (; pos < s.size(); ++pos) count += s[pos] == '\n' ? 1 : 0;
    return count;
}

bool LineCursor::next(std::string_view& line) noexcept {
    if (rest_.empty()) return false;
    for (std::size_t pos = next_break_candidate(rest_, 0); pos < rest_.size();
         pos = next_break_candidate(rest_, pos + 1)) {
        if (!kBreakStarts[static_cast<unsigned char>(rest_[pos])]) continue;
        const std::size_t size = break_at(rest_, pos);
        if (size == 0) continue;
        line = rest_.substr(0, pos);
        rest_.remove_prefix(pos + size);
        return true;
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
