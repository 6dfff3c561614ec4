#pragma once
// The standard streams of a command-line tool, passed in so that a tool can run inside
// another program with its output captured.

#include <unistd.h>

#include <iostream>
#include <istream>
#include <ostream>

namespace ades {

struct ToolStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Whether a person watches `err`, so that progress of long work is worth showing there.
    bool errIsTerminal = false;
};

// The process's own standard streams. Call it before any input or output: it stops their
// synchronisation with C's stdio, which would pass whole files through them a character at a
// time.
inline ToolStreams standardStreams() {
    std::ios::sync_with_stdio(false);
    return {std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
}

}  // namespace ades
