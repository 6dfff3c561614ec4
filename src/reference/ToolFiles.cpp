#include "reference/ToolFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "reference/AdesError.hpp"
#include "reference/OutputError.hpp"
#include "text/output_file.hpp"

namespace ades {

std::string readInputFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        throw AdesError("cannot read " + file.string() + ": it is a directory");
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AdesError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    std::ostringstream bytes;
    bytes << input.rdbuf();
    if (input.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    return std::move(bytes).str();
}

void writeOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    try {
        vantiro::text::OutputFile output(file);
        output.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        output.commit();
    } catch (const std::system_error& failure) {
        throw OutputError(failure.what());
    }
}

}  // namespace ades
