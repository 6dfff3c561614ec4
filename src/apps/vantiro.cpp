#include <unistd.h>

#include <iostream>

#include "apps/cli/vantiro_cli.hpp"

int main(int argc, char** argv) {
    // Progress is for a person watching, never for a log file or a pipe.
    const bool show_progress = ::isatty(STDERR_FILENO) == 1;
    return vantiro::cli::run_vantiro(argc, argv, std::cin, std::cout, std::cerr, show_progress);
}
