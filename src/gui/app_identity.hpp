#pragma once
// On Windows the taskbar groups windows by the process's application user-model identifier.

#include <string_view>

namespace vantiro::gui {

// Sets the identifier "quenmark.vantiro.<version>" on Windows; does nothing elsewhere. Failures
// are ignored: the window works without it.
void set_application_identity(std::string_view version) noexcept;

}  // namespace vantiro::gui
