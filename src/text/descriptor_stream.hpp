#pragma once
// Writing to a POSIX file descriptor through a large buffer, keeping the reason of the first
// failed write: for an output file, and for standard output, whose failure (a full disk, a full
// device) a program must report with its reason.

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>

namespace vantiro::text {

// Fills a buffer and writes it to the descriptor (which it does not own) when full, on sync()
// and on drain(). After a failed write nothing more is written.
class DescriptorBuffer final : public std::streambuf {
public:
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

    explicit DescriptorBuffer(int fd);

    // Writes what is buffered; false once any write has failed.
    bool drain() noexcept;
    // The errno value of the first failed write, 0 while every write succeeded.
    int error() const noexcept { return error_; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    int fd_;
    std::unique_ptr<char[]> bytes_;
    int error_ = 0;
};

// A stream over a descriptor, such as standard output (STDOUT_FILENO).
class DescriptorStream final : public std::ostream {
public:
    explicit DescriptorStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }
    DescriptorStream(const DescriptorStream&) = delete;
    DescriptorStream& operator=(const DescriptorStream&) = delete;
    ~DescriptorStream() override { buffer_.drain(); }

    // The errno value of the first failed write, 0 while every write succeeded.
    int error() const noexcept { return buffer_.error(); }

private:
    DescriptorBuffer buffer_;
};

}  // namespace vantiro::text
