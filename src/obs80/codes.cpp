/*
 * Membership test for the code sets: the text must be exactly one code point, and that code point
 * must occur in the set.
 */
#include "obs80/codes.hpp"

#include "text/code_point_cursor.hpp"

namespace vantiro::obs80 {

bool is_character_of(std::string_view character, std::string_view set) noexcept {
    text::CodePointCursor cursor(character);
    cursor.next();
    return !character.empty() && cursor.at_end() && set.find(character) != std::string_view::npos;
}

}  // namespace vantiro::obs80
