#include "core/files/input_text.hpp"

#include <sys/mman.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/files/posix_file.hpp"
#include "text/decode.hpp"

namespace vantiro {
namespace {

// Lets the whole pages of a mapping before byte `end` go; a private read-only mapping of a file
// reads dropped pages from the file again.
void release_pages(const char* mapping, std::size_t end) noexcept {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole_pages = end / page * page;
    if (whole_pages > 0) ::madvise(const_cast<char*>(mapping), whole_pages, MADV_DONTNEED);
}

// Whether mapped bytes are their text as they stand (text::file_bytes_as_text), checked a piece
// at a time with the pages of each piece let go after it, so that the check does not leave the
// whole file resident. Pieces end after a line feed, which ends every UTF-8 sequence.
bool is_text_as_it_stands(std::string_view bytes) {
    constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.size();
        if (bytes.size() - start > kPieceBytes) {
            const std::size_t line_end = bytes.find('\n', start + kPieceBytes);
            if (line_end != std::string_view::npos) end = line_end + 1;
        }
        if (!text::file_bytes_as_text(bytes.substr(start, end - start))) return false;
        release_pages(bytes.data(), end);
        start = end;
    }
    return true;
}

}  // namespace

void InputText::Unmap::operator()(void* address) const noexcept { ::munmap(address, size); }

InputText::InputText(Mapping mapping, std::string_view mapped_text) noexcept
    : mapping_(std::move(mapping)), mapped_text_(mapped_text) {}

InputText::InputText(std::string decoded) noexcept : decoded_(std::move(decoded)) {}

InputText InputText::from_file(const std::string& path) {
    const FileDescriptor fd = open_for_reading(path);
    struct stat info {};
    const bool mappable = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (!mappable) return from_bytes(read_all_bytes(fd, path));

    const auto size = static_cast<std::size_t>(info.st_size);
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (address == MAP_FAILED) return from_bytes(read_all_bytes(fd, path));
    Mapping mapping(address, Unmap{size});
    ::madvise(address, size, MADV_SEQUENTIAL);

    const std::string_view bytes(static_cast<const char*>(address), size);
    if (!is_text_as_it_stands(bytes)) return InputText(text::decode_file_bytes(bytes));
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return InputText(std::move(mapping), bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes);
}

void InputText::release_before(std::size_t offset) const noexcept {
    if (!mapping_) return;
    const auto* const start = static_cast<const char*>(mapping_.get());
    release_pages(start, static_cast<std::size_t>(mapped_text_.data() - start) + std::min(offset, mapped_text_.size()));
}

InputText InputText::from_bytes(std::string bytes) {
    return InputText(text::decode_file_bytes_in_place(std::move(bytes)));
}

}  // namespace vantiro
