#pragma once
// Eight bytes of a text at a time: a word loaded so that the text's first byte is its lowest,
// and the bytes of a word that equal a given byte, marked by their high bits. What the scans
// for line breaks and for PSV delimiters step through a line with.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantiro::text {

inline constexpr std::size_t kWordBytes = sizeof(std::uint64_t);
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes from `bytes`, the first of them in the lowest byte of the word, so that the
// lowest mark of a word (std::countr_zero / 8) is its first marked byte.
inline std::uint64_t load_word(const char* bytes) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, kWordBytes);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The high bit of every byte of `word` that equals `byte`, and no other bit: a byte's high bit
// survives `(b & 0x7F) + 0x7F` or `b` itself unless the byte is zero, and no carry crosses
// into the next byte.
constexpr std::uint64_t bytes_equal_to(std::uint64_t word, unsigned char byte) noexcept {
    constexpr std::uint64_t kLowSevenBits = ~kHighBits;
    const std::uint64_t differences = word ^ (kEveryByte * byte);
    return ~(((differences & kLowSevenBits) + kLowSevenBits) | differences) & kHighBits;
}

// The offset within its word of the first byte that a mark of bytes_equal_to (or any mark of
// high bits) stands for; `marks` is not zero.
constexpr std::size_t first_marked_byte(std::uint64_t marks) noexcept {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace vantiro::text
