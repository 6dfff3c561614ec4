#pragma once

#include <stdexcept>
#include <string>

namespace ades {

class AdesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ades
