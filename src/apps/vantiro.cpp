#include <iostream>

#include "apps/cli/vantiro_cli.hpp"

int main(int argc, char** argv) {
    return vantiro::cli::run_vantiro(argc, argv, std::cin, std::cout, std::cerr);
}
