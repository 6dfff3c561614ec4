#pragma once
// The reference toolkit's one run-time error: a failure carrying a message for the user.

#include <stdexcept>

namespace ades {

class AdesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ades
