/*
 * Copies the text with a CR put before each LF on Windows, reserving room for one CR per sixteen
 * bytes; elsewhere copies it unchanged.
 */
#include "gui/line_ends.hpp"

namespace vantiro::gui {

std::string with_platform_line_ends(std::string_view text) {
#ifdef _WIN32
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
#else
    return std::string(text);
#endif
}

}  // namespace vantiro::gui
