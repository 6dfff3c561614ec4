/*
 * Copies a main-style argc and argv into a vector of strings, program name first; a negative argc
 * gives an empty vector.
 */
#include "reference/convertutility/convertutility_tools.hpp"

namespace ades {

std::vector<std::string> commandLineArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc > 0 ? argc : 0));
    for (int index = 0; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    return arguments;
}

}  // namespace ades
