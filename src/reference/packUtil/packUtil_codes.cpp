/*
 * Adds to the obs80 code table a lookup that throws AdesError naming the missing key, instead of
 * returning nothing.
 */
#include "reference/packUtil/packUtil_codes.hpp"

#include <string>

#include "reference/AdesError.hpp"

namespace ades {

std::string_view CodeTable::at(std::string_view key) const {
    if (const auto value = find(key)) {
        return *value;
    }
    throw AdesError("Unknown " + std::string(this->key() == Key::Code ? "code" : "name") + " '" + std::string(key) +
                    "'");
}

}  // namespace ades
