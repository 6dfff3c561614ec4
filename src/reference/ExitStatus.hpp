#pragma once
// A tool run that must end the process with a given exit status. The library never exits the
// process itself: it throws this, and only a command-line `main` turns it into an exit.

#include <string>

#include "reference/AdesError.hpp"

namespace ades {

class ExitStatus : public AdesError {
public:
    ExitStatus(int status, const std::string& message) : AdesError(message), status_(status) {}

    int status() const noexcept { return status_; }

private:
    int status_;
};

}  // namespace ades
