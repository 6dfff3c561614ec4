/*
 * Replaces each "{name}" in a text by copying the stretches between matches and the value in their
 * place.
 */
#include "i18n/placeholders.hpp"

namespace vantiro::i18n {

std::string fill_placeholder(std::string_view text, std::string_view name, std::string_view value) {
    const std::string marker = "{" + std::string(name) + "}";
    std::string out;
    out.reserve(text.size() + value.size());
    std::size_t from = 0;
    // The search runs over `text`, not `out`, so a value that itself contains the marker is never
    // replaced again; "{a}{a}" with "x" gives "xx".
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, from)) {
        out.append(text.substr(from, at - from));
        out.append(value);
        from = at + marker.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace vantiro::i18n
