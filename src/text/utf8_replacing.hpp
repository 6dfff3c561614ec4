#pragma once
// Lenient UTF-8 decoding for bytes from outside, such as another program's output.

#include <string>
#include <string_view>

namespace vantiro::text {

// `bytes` as UTF-8 text, every byte that is not part of a well-formed sequence replaced by
// U+FFFD.
std::string decode_utf8_replacing(std::string_view bytes);

}  // namespace vantiro::text
