#pragma once
// The failures of the 80-column layer as the toolkit reports them: an AdesError with the same
// message.

#include <utility>

#include "obs80/designation.hpp"
#include "obs80/line_error.hpp"
#include "obs80/print_error.hpp"
#include "reference/AdesError.hpp"

namespace ades {

// Runs `action`, turning a PrintError, DesignationError or LineError into an AdesError.
template <typename Action>
decltype(auto) withAdesErrors(Action&& action) {
    try {
        return std::forward<Action>(action)();
    } catch (const vantiro::obs80::PrintError& error) {
        throw AdesError(error.what());
    } catch (const vantiro::obs80::DesignationError& error) {
        throw AdesError(error.what());
    } catch (const vantiro::obs80::LineError& error) {
        throw AdesError(error.what());
    }
}

}  // namespace ades
