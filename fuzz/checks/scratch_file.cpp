/*
 * Keeps one temporary folder per process, named from its process id, made on construction and
 * deleted with its contents on destruction; write replaces any earlier content of the named file.
 */
#include "scratch_file.hpp"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace vantiro::fuzz {

ScratchFolder::ScratchFolder()
    : folder_(std::filesystem::temp_directory_path() / ("vantiro-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path ScratchFolder::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = folder_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace vantiro::fuzz
