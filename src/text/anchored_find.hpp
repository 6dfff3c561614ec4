#pragma once
// Searching a large text for a name by one of its rarer bytes. std::string_view::find stops at
// every occurrence of the name's first byte, which is slow where that byte is common (the 'o' of
// "obsBlock" in an XML text); a name looked for by its capital letter is found in a fraction of
// the time.

#include <cstddef>
#include <string_view>

namespace vantiro::text {

// The position of the first occurrence of `name` in `text` at or after `from`, or npos, found by
// looking for the byte of `name` at `anchor` (< name.size()), which should be rare in the text.
std::size_t find_anchored(std::string_view text, std::string_view name, std::size_t anchor,
                          std::size_t from = 0) noexcept;

}  // namespace vantiro::text
