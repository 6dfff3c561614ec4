#pragma once

#include <stdexcept>
#include <string>

namespace vantiro {

// The conversion core's error: a message shown to the user unchanged.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantiro
