// Where the checkout and the build directory lie, for tests that read fixtures or run programs.
#pragma once

#include <filesystem>

namespace vantiro::test_support {

// The root of the checkout (tests/data, reference/data and the shared corpus beside it).
std::filesystem::path source_dir();
// The build directory (bin/ holds the programs).
std::filesystem::path binary_dir();

}  // namespace vantiro::test_support
