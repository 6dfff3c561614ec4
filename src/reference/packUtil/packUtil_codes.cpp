#include "reference/packUtil/packUtil_codes.hpp"

#include <string>

#include "reference/AdesError.hpp"
#include "text/code_point_cursor.hpp"

namespace ades {

std::string_view CodeTable::at(std::string_view key) const {
    if (const auto value = find(key)) {
        return *value;
    }
    throw AdesError("Unknown " + std::string(key_ == Key::Code ? "code" : "name") + " '" + std::string(key) + "'");
}

bool isCharacterOf(std::string_view character, std::string_view set) noexcept {
    vantiro::text::CodePointCursor cursor(character);
    cursor.next();
    return !character.empty() && cursor.at_end() && set.find(character) != std::string_view::npos;
}

}  // namespace ades
