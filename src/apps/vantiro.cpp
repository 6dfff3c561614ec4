#include <unistd.h>

#include <iostream>

#include "apps/cli/vantiro_cli.hpp"
#include "text/descriptor_stream.hpp"

int main(int argc, char** argv) {
    // Progress is for a person watching, never for a log file or a pipe.
    const bool show_progress = ::isatty(STDERR_FILENO) == 1;
    // Standard output through one large buffer that keeps the reason of a failed write.
    vantiro::text::DescriptorStream out(STDOUT_FILENO);
    return vantiro::cli::run_vantiro(argc, argv, std::cin, out, std::cerr, show_progress);
}
