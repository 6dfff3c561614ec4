#pragma once
// The standard streams of a command-line tool, passed in so that a tool can run inside
// another program with its output captured.

#include <iostream>
#include <istream>
#include <ostream>

namespace ades {

struct ToolStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The process's own standard streams.
inline ToolStreams standardStreams() noexcept {
    return {std::cin, std::cout, std::cerr};
}

}  // namespace ades
