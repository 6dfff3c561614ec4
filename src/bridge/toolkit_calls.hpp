#pragma once
// Helpers for calling into the toolkit: its failures as the bridge's error type, paths as
// command-line arguments.

#include <exception>
#include <filesystem>
#include <string>

#include "bridge/iau_backend_error.hpp"

namespace vantiro {

// Runs `body`; a failure other than IauBackendError becomes an IauBackendError with the same
// message, the failure nested in it as its cause.
template <typename Body>
decltype(auto) as_iau_backend_error(Body&& body) {
    try {
        return body();
    } catch (const IauBackendError&) {
        throw;
    } catch (const std::exception& failure) {
        std::throw_with_nested(IauBackendError(failure.what()));
    }
}

// A path as a tool's command-line argument: one that begins with "-" is written "./-…" so
// that the tool cannot take it for an option.
std::string path_argument(const std::filesystem::path& path);

}  // namespace vantiro
