/*
 * Builds an InputText from a path, a stream or bytes. Stream input is first copied into an unnamed
 * temporary file, so both paths and streams reach from_descriptor. That function maps a non-empty
 * regular file read-only and private. If the mapped bytes pass text::file_bytes_as_text piece by
 * piece, the mapping is kept and viewed where it lies; otherwise the bytes are decoded into a
 * string. A descriptor that cannot be mapped is read whole and decoded.
 */
#include "core/files/input_text.hpp"

#include <sys/mman.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "core/files/posix_file.hpp"
#include "text/decode.hpp"

namespace vantiro {
namespace {

// Lets the whole pages of a mapping before byte `end` go; a private read-only mapping of a file
// reads dropped pages from the file again.
void release_pages(const char* mapping, std::size_t end) noexcept {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds down to whole pages: with 4096-byte pages and an end of 10000, the first 8192 bytes
    // are dropped and the partly used page stays.
    const std::size_t whole_pages = end / page * page;
    if (whole_pages > 0) ::madvise(const_cast<char*>(mapping), whole_pages, MADV_DONTNEED);
}

// Whether mapped bytes are their text as they stand (text::file_bytes_as_text), checked a piece
// at a time with the pages of each piece let go after it, so that the check does not leave the
// whole file resident. Pieces end after a line feed, which ends every UTF-8 sequence.
bool is_text_as_it_stands(std::string_view bytes) {
    // Each piece is at least 4 MiB and runs on to the first line feed at or after 4 MiB past its
    // start. If no later line feed exists, the rest of the input is one piece.
    constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.size();
        if (bytes.size() - start > kPieceBytes) {
            const std::size_t line_end = bytes.find('\n', start + kPieceBytes);
            if (line_end != std::string_view::npos) end = line_end + 1;
        }
        if (!text::file_bytes_as_text(bytes.substr(start, end - start))) return false;
        // Releases from the mapping's start up to `end`, not only this piece.
        release_pages(bytes.data(), end);
        start = end;
    }
    return true;
}

}  // namespace

void InputText::Unmap::operator()(void* address) const noexcept { ::munmap(address, size); }

InputText::InputText(Mapping mapping, std::string_view mapped_text) noexcept
    : mapping_(std::move(mapping)), mapped_text_(mapped_text) {}

InputText::InputText(std::string decoded, text::FileDecoding decoding) noexcept
    : decoded_(std::move(decoded)), decoding_(decoding) {}

InputText InputText::from_file(const std::string& path) { return from_descriptor(open_for_reading(path), path); }

InputText InputText::from_stream(std::istream& in) {
    const FileDescriptor spool = open_unnamed_temporary_file();
    constexpr std::size_t kPieceBytes = std::size_t{1} << 16;
    const std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    // The loop also runs for the last short read: read() reports failure there, but gcount() still
    // holds the bytes it got. It ends when a read yields nothing.
    while (in.read(piece.get(), kPieceBytes) || in.gcount() > 0) {
        write_to_temporary_file(spool, std::string_view(piece.get(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "Cannot read standard input");
    // Rewinds the spool so that the read fallback in from_descriptor, which reads what is left,
    // starts at the first byte.
    if (::lseek(spool.get(), 0, SEEK_SET) < 0) {
        throw_file_error(errno, "Cannot read the temporary file in", std::filesystem::temp_directory_path());
    }
    return from_descriptor(spool, "standard input");
}

InputText InputText::from_descriptor(const FileDescriptor& fd, const std::string& path) {
    struct stat info {};
    const bool mappable = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (!mappable) return from_bytes(read_all_bytes(fd, path));

    const auto size = static_cast<std::size_t>(info.st_size);
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (address == MAP_FAILED) return from_bytes(read_all_bytes(fd, path));
    Mapping mapping(address, Unmap{size});
    ::madvise(address, size, MADV_SEQUENTIAL);

    const std::string_view bytes(static_cast<const char*>(address), size);
    // The decoded text is a string of its own, so `mapping` is unmapped when this returns.
    if (!is_text_as_it_stands(bytes)) return InputText(text::decode_file_bytes(bytes), text::file_decoding(bytes));
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Skipping the UTF-8 byte-order mark only narrows the view; the mapping still starts at the
    // file's first byte.
    return InputText(std::move(mapping), bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes);
}

void InputText::release_before(std::size_t offset) const noexcept {
    if (!mapping_) return;
    const auto* const start = static_cast<const char*>(mapping_.get());
    // Turns an offset in view() into one in the mapping by adding the skipped prefix (0 or 3
    // bytes). The offset is clamped to the text's size, so a larger one releases up to the end.
    release_pages(start, static_cast<std::size_t>(mapped_text_.data() - start) + std::min(offset, mapped_text_.size()));
}

InputText InputText::from_bytes(std::string bytes) {
    // The decoding is taken before the bytes are moved into decode_file_bytes_in_place.
    const text::FileDecoding decoding = text::file_decoding(bytes);
    return InputText(text::decode_file_bytes_in_place(std::move(bytes)), decoding);
}

}  // namespace vantiro
