#pragma once
// Helpers of the checks: cutting the fuzzer's bytes into the texts the code under test takes,
// and stating properties.

#include <cstddef>
#include <string_view>
#include <vector>

#include "fuzz_checks.hpp"

namespace vantiro::fuzz {

// The bytes cut at LF into at most `count` pieces; the last piece keeps the rest.
inline std::vector<std::string_view> leading_lines(std::string_view bytes, std::size_t count) {
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < count) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) break;
        pieces.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    pieces.push_back(bytes);
    return pieces;
}

inline void require(bool holds, const char* property) {
    if (!holds) throw PropertyViolation(property);
}

}  // namespace vantiro::fuzz
