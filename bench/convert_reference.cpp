// Whole-run timing of the toolkit's PSV converters on real-sized files: runs one converter
// once and prints its wall-clock time and the process's peak resident memory.
//
//   vantiro_convertbench psvtoxml INPUT.psv OUTPUT.xml
//   vantiro_convertbench xmltopsv INPUT.xml OUTPUT.psv
//
// bench/reference_converters.py generates the inputs and compares with a yardstick.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>

#include "reference/psvtoxml.hpp"
#include "reference/xmltopsv.hpp"

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " psvtoxml|xmltopsv INPUT OUTPUT\n";
        return 2;
    }
    const std::string_view tool = argv[1];
    try {
        ades::getAdesTables();  // reading the master tables is not part of the conversion
        const auto start = std::chrono::steady_clock::now();
        if (tool == "psvtoxml") {
            ades::psvtoxml(argv[2], argv[3], std::cout);
        } else if (tool == "xmltopsv") {
            ades::xmltopsv(argv[2], argv[3]);
        } else {
            std::cerr << "unknown converter " << tool << "\n";
            return 2;
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%s: %.2f s, peak RSS %.1f MB\n", argv[1], seconds.count(), peakResidentMegabytes());
    } catch (const std::exception& error) {
        std::cerr << tool << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
