/*
 * Returns the checkout and build directories fixed at compile time by the VANTIRO_SOURCE_DIR and
 * VANTIRO_BINARY_DIR macros.
 */
#include "support/build_paths.hpp"

namespace vantiro::test_support {

std::filesystem::path source_dir() { return VANTIRO_SOURCE_DIR; }
std::filesystem::path binary_dir() { return VANTIRO_BINARY_DIR; }

}  // namespace vantiro::test_support
