/*
 * Writes PSV lines to a stream in a named text encoding, resolved at construction so an unknown
 * name fails before any output. UTF-8 lines pass through unchanged, other encodings are strictly
 * re-encoded, and each line ends with a single '\n'.
 */
#include "reference/xmltopsv_output.hpp"

#include <optional>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

vantiro::text::Encoding knownEncoding(std::string_view name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw AdesError("unknown text encoding '" + std::string(name) + "'");
    }
    return *encoding;
}

}  // namespace

PsvLineWriter::PsvLineWriter(std::ostream& out, std::string_view encoding)
    : out_(out), encoding_(knownEncoding(encoding)), encodingName_(encoding) {}

void PsvLineWriter::writeLine(std::string_view line) {
    if (encoding_ == vantiro::text::Encoding::Utf8) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    } else {
        // Strict encoding fails on a character the target encoding lacks, and the whole line goes
        // into the error.
        const std::optional<std::string> encoded = vantiro::text::encode_strict(line, encoding_);
        if (!encoded) {
            throw AdesError("cannot write the line '" + std::string(line) + "' in encoding " + encodingName_);
        }
        out_.write(encoded->data(), static_cast<std::streamsize>(encoded->size()));
    }
    out_.put('\n');
}

}  // namespace ades
