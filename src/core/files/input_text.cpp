#include "core/files/input_text.hpp"

#include <sys/mman.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/files/posix_file.hpp"
#include "text/decode.hpp"

namespace vantiro {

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
    if (const auto text = text::file_bytes_as_text(bytes)) return InputText(std::move(mapping), *text);
    return InputText(text::decode_file_bytes(bytes));
}

void InputText::release_before(std::size_t offset) const noexcept {
    if (!mapping_) return;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    auto* const start = static_cast<char*>(mapping_.get());
    const std::size_t end = static_cast<std::size_t>(mapped_text_.data() - start) + std::min(offset, mapped_text_.size());
    const std::size_t whole_pages = end / page * page;
    // A private read-only mapping of a file: dropped pages are read from the file again.
    if (whole_pages > 0) ::madvise(start, whole_pages, MADV_DONTNEED);
}

InputText InputText::from_bytes(std::string bytes) {
    return InputText(text::decode_file_bytes_in_place(std::move(bytes)));
}

}  // namespace vantiro
