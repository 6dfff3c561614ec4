/*
 * Gives the process a taskbar identity, a fixed prefix followed by the program's version, on
 * Windows; elsewhere it does nothing.
 */
#include "gui/app_identity.hpp"

#ifdef _WIN32
#include <string>

#include <windows.h>
#include <shobjidl.h>
#endif

namespace vantiro::gui {

#ifdef _WIN32
void set_application_identity(std::string_view version) noexcept {
    try {
        std::wstring identity = L"quenmark.vantiro.";
        // Each char widens to one wchar_t. The try block keeps an allocation failure inside this
        // noexcept function.
        identity.append(version.begin(), version.end());  // the version text is ASCII
        (void)SetCurrentProcessExplicitAppUserModelID(identity.c_str());
    } catch (...) {
    }
}
#else
void set_application_identity(std::string_view /*version*/) noexcept {}
#endif

}  // namespace vantiro::gui
