#pragma once
// Why an 80-column line cannot be printed: a value the line needs is missing, or cannot be
// written in its columns. The message says which value and why.

#include <stdexcept>

namespace vantiro::obs80 {

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantiro::obs80
