#pragma once
// Text files the window writes use the platform's line ending: CR LF on Windows, LF elsewhere.

#include <string>
#include <string_view>

namespace vantiro::gui {

std::string with_platform_line_ends(std::string_view text);

}  // namespace vantiro::gui
