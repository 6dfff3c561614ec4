/*
 * Opens, reads and decode-checks a tool's input file, and writes its output file, turning each
 * failure into an AdesError (or an OutputError for output). openInputFile is the first step of
 * both readers, so a directory or a file that cannot be opened fails the same way in each.
 * checkInputText streams the file through a PieceDecoder in 64 KiB pieces rather than holding it
 * whole.
 */
#include "reference/ToolFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "reference/AdesError.hpp"
#include "reference/OutputError.hpp"
#include "text/output_file.hpp"
#include "text/piece_decoder.hpp"

namespace ades {

std::ifstream openInputFile(const std::filesystem::path& file) {
    std::error_code ignored;
    // Errors from the check are ignored, so a missing path falls through to the open below, whose
    // message carries errno.
    if (std::filesystem::is_directory(file, ignored)) {
        throw AdesError("cannot read " + file.string() + ": it is a directory");
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AdesError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    return input;
}

std::string readInputFile(const std::filesystem::path& file) {
    std::ifstream input = openInputFile(file);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    // Only bad() counts as a failure; an empty file inserts nothing and gives an empty string.
    if (input.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    return std::move(bytes).str();
}

std::size_t checkInputText(const std::filesystem::path& file, vantiro::text::Encoding encoding,
                           const std::string& encodingName) {
    std::ifstream input = openInputFile(file);
    vantiro::text::PieceDecoder decoder(encoding);
    std::string piece(std::size_t{1} << 16, '\0');
    std::size_t size = 0;
    bool valid = true;
    // The final short read returns false but still has gcount() > 0, so it is decoded. For
    // example, a 70000-byte file is read as 65536 bytes, then 4464, then 0, which ends the loop.
    // The loop also stops at the first piece that fails to decode.
    while (valid && (input.read(piece.data(), static_cast<std::streamsize>(piece.size())) || input.gcount() > 0)) {
        const std::optional<std::string> text =
            decoder.decode(std::string_view(piece).substr(0, static_cast<std::size_t>(input.gcount())));
        valid = text.has_value();
        size += valid ? text->size() : 0;
    }
    if (input.bad()) throw AdesError("cannot read " + file.string());
    // Every piece decoding is not enough: the decoder must also report complete() once the input
    // ends.
    if (!valid || !decoder.complete()) throw AdesError(file.string() + " is not valid " + encodingName + " text");
    return size;
}

void writeOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    try {
        vantiro::text::OutputFile output(file);
        output.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        output.commit();
    } catch (const std::system_error& failure) {
        // Failures of OutputFile arrive as std::system_error and become OutputError, so the tool
        // does not end as if its result had been written.
        throw OutputError(failure.what());
    }
}

}  // namespace ades
