/*
 * Reads an input file whole and writes an output file through a sibling file with ".partial"
 * appended, which is renamed over the target only once it is written and closed, so a failed write
 * leaves the target as it was. An existing target that is no regular file, such as a device, is
 * written directly. Each failure becomes an AdesError naming the file.
 */
#include "reference/convertutility_fileio.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

void writeBytes(const std::filesystem::path& file, std::string_view bytes,
                std::ios::openmode mode) {
    std::ofstream output(file, std::ios::binary | mode);
    if (output) {
        output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        output.close();
    }
    if (output.fail()) {
        throw AdesError("cannot write " + file.string() + ": " + std::strerror(errno));
    }
}

}  // namespace

std::string readInputFile(const std::filesystem::path& file) {
    std::error_code ignored;
    // A directory is refused with its own message before the open, whatever opening or reading it
    // would give.
    if (std::filesystem::is_directory(file, ignored)) {
        throw AdesError("cannot read " + file.string() + ": it is a directory");
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AdesError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (input.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    return bytes;
}

void writeOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        writeBytes(file, bytes, std::ios::out);
        return;
    }
    // For "out.xml" the bytes go to "out.xml.partial" in the same folder, so the rename stays
    // within one directory.
    std::filesystem::path partial = file;
    partial += ".partial";
    try {
        writeBytes(partial, bytes, std::ios::trunc);
    } catch (const AdesError&) {
        std::filesystem::remove(partial, error);
        throw;
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        // The message is built before the partial file is removed, because the removal reuses
        // `error` and overwrites it.
        const std::string message = "cannot write " + file.string() + ": " + error.message();
        std::filesystem::remove(partial, error);
        throw AdesError(message);
    }
}

}  // namespace ades
