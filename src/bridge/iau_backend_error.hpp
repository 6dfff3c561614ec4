#pragma once
// The reference engine bridge's one error type.

#include <stdexcept>

namespace vantiro {

// A failure of the reference toolkit, carrying the toolkit's message unchanged. It is thrown
// with std::throw_with_nested, so the failure it replaces stays attached as its cause
// (std::rethrow_if_nested).
class IauBackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantiro
