/*
 * Buffers PSV lines in memory, each converted from UTF-8 to the writer's encoding and ended with a
 * line feed, and hands the buffer to the stream once it reaches 64 KiB or when flush is called.
 */
#include "reference/xmltopsv/xmltopsv_output.hpp"

#include <optional>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 16;

vantiro::text::Encoding knownEncoding(std::string_view name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw AdesError("unknown text encoding '" + std::string(name) + "'");
    }
    return *encoding;
}

}  // namespace

PsvLineWriter::PsvLineWriter(std::ostream& out, std::string_view encoding)
    : out_(out), encoding_(knownEncoding(encoding)), encodingName_(encoding) {
    // Extra room past the flush size, since a flush happens only after a line has already pushed
    // the buffer to or past it.
    pending_.reserve(kFlushSize + 4096);
}

void PsvLineWriter::writeLine(std::string_view line) {
    // UTF-8 needs no conversion, so the line is appended as it is.
    if (encoding_ == vantiro::text::Encoding::Utf8) {
        pending_.append(line);
    } else {
        const std::optional<std::string> encoded = vantiro::text::encode_strict(line, encoding_);
        if (!encoded) {
            throw AdesError("cannot write the line '" + std::string(line) + "' in encoding " + encodingName_);
        }
        pending_.append(*encoded);
    }
    pending_ += '\n';
    if (pending_.size() >= kFlushSize) {
        flush();
    }
}

void PsvLineWriter::flush() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
}

}  // namespace ades
