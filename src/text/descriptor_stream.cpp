/*
 * Implements a streambuf that gathers output in a heap buffer of 2^20 bytes and writes it to a
 * descriptor with write_all, and DescriptorStream wraps it. overflow, xsputn and sync all pass
 * through drain, which records the errno of the first failed write in error_. Once that is set,
 * drain skips every later write but still empties the buffer.
 */
#include "text/descriptor_stream.hpp"

#include <unistd.h>

#include <cerrno>

namespace vantiro::text {
namespace {

// Writes all of `bytes` to `fd`; the errno value of a failure, 0 on success.
int write_all(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            // A write interrupted by a signal is retried, and short writes advance the pointer
            // until everything is out.
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd), bytes_(std::make_unique<char[]>(kBufferBytes)) {
    setp(bytes_.get(), bytes_.get() + kBufferBytes);
}

bool DescriptorBuffer::drain() noexcept {
    // After a failure the buffered bytes are discarded, yet the buffer is still reset so that
    // output keeps being accepted.
    if (error_ == 0 && pptr() != pbase()) {
        error_ = write_all(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
    }
    setp(bytes_.get(), bytes_.get() + kBufferBytes);
    return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type character) {
    // The character goes into the emptied buffer; eof on a failed drain makes the stream set
    // badbit.
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

std::streamsize DescriptorBuffer::xsputn(const char* bytes, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), bytes, size);
        pbump(static_cast<int>(size));
        return count;
    }
    if (!drain()) return 0;
    // After the drain, a run shorter than the buffer fits, so the recursive call takes the copy
    // path; longer runs go straight to the descriptor.
    if (size < kBufferBytes) return xsputn(bytes, count);
    error_ = write_all(fd_, bytes, size);
    return error_ == 0 ? count : 0;
}

int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace vantiro::text
