#pragma once
// The message of what an action throws, for tests that compare failures.

#include <exception>
#include <functional>
#include <string>

namespace vantiro::test_support {

// The what() of the exception `action` throws, or "no error".
inline std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace vantiro::test_support
