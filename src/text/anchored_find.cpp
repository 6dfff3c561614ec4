/*
 * Finds a name by scanning with memchr for the byte at position anchor, then comparing the whole
 * name at that byte's position minus anchor.
 */
#include "text/anchored_find.hpp"

#include <cstring>

namespace vantiro::text {

std::size_t find_anchored(std::string_view text, std::string_view name, std::size_t anchor,
                          std::size_t from) noexcept {
    if (name.empty() || anchor >= name.size()) return text.find(name, from);
    const char byte = name[anchor];
    // The scan starts at from + anchor, where a match starting at from has its anchor byte. For
    // example, "obsBlock" with anchor 3 ('B') and a 'B' at 10 is checked as a match starting at 7.
    for (std::size_t at = from + anchor; at < text.size();) {
        const void* const found = std::memchr(text.data() + at, byte, text.size() - at);
        if (found == nullptr) return std::string_view::npos;
        const auto place = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::size_t start = place - anchor;
        // substr stops at the end of the text, so a candidate too close to the end is shorter than
        // name and compares unequal.
        if (text.substr(start, name.size()) == name) return start;
        at = place + 1;
    }
    return std::string_view::npos;
}

}  // namespace vantiro::text
