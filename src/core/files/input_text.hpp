#pragma once
// The text of an input, held as cheaply as its bytes allow.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/posix_file.hpp"
#include "text/decode.hpp"

namespace vantiro {

// A regular file whose bytes already are its text (valid UTF-8 without CR; a leading byte-order
// mark is skipped) is mapped into memory and read where it lies, so that a large input is neither
// copied nor decoded. Any other input is decoded into a string of its own, with read_text's
// policy (UTF-8, else Windows-1252, else ISO-8859-1; CR LF and lone CR become LF).
class InputText {
public:
    // Reads the file at `path`; fails with read_text's file errors.
    static InputText from_file(const std::string& path);
    // Takes bytes already read.
    static InputText from_bytes(std::string bytes);
    // Reads all of `in` (standard input, a pipe) into an unnamed temporary file first, so that
    // it is held as a file is, not in memory. Throws std::system_error when it cannot be read or
    // kept.
    static InputText from_stream(std::istream& in);

    std::string_view view() const noexcept { return mapping_ ? mapped_text_ : std::string_view(decoded_); }
    // The encoding the bytes were read in, and where UTF-8 failed when it was not UTF-8.
    const text::FileDecoding& decoding() const noexcept { return decoding_; }
    bool is_mapped() const noexcept { return mapping_ != nullptr; }

    // Lets the memory pages of a mapped input before byte `offset` of view() go, once a reading
    // has passed them, so that a pass over a large file does not keep all of it resident. The
    // text stays readable: a page read again comes back from the file. No effect on a decoded
    // input.
    void release_before(std::size_t offset) const noexcept;

private:
    struct Unmap {
        std::size_t size;
        void operator()(void* address) const noexcept;
    };
    using Mapping = std::unique_ptr<void, Unmap>;

    // Maps the regular file `fd` (named `path` in messages) when it is not empty.
    static InputText from_descriptor(const FileDescriptor& fd, const std::string& path);

    InputText(Mapping mapping, std::string_view mapped_text) noexcept;
    InputText(std::string decoded, text::FileDecoding decoding) noexcept;

    Mapping mapping_;
    std::string_view mapped_text_;  // into the mapping
    std::string decoded_;
    text::FileDecoding decoding_;
};

}  // namespace vantiro
