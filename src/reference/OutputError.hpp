#pragma once
// A tool's output that could not be written (its output file, or standard output): whatever the
// conversion did, its result did not arrive, and the tool must not end as if it had.

#include "reference/AdesError.hpp"

namespace ades {

class OutputError : public AdesError {
public:
    using AdesError::AdesError;
};

}  // namespace ades
