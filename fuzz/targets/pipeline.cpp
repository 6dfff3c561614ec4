/*
 * Fuzzer entry point: each input goes as raw bytes to the pipeline check.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantiro::fuzz::check_pipeline(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
