/*
 * Reads a PSV file one line at a time through a buffer that starts at 1 MiB and grows only for
 * longer lines. begin_ and end_ mark the bytes not yet read in buffer_. next() looks for a line
 * end in those bytes and calls fill(), which compacts the buffer and reads more, whenever the line
 * is not yet complete. Each line is passed to decode(), which counts it, strips a UTF-8 byte-order
 * mark from the first line and checks or converts the text. The returned view points into buffer_
 * or decoded_, so it is valid only until the next call.
 */
#include "reference/psvtoxml_input.hpp"

#include <cerrno>
#include <cstring>
#include <optional>

#include "text/utf8.hpp"

namespace ades {
namespace {

// 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

vantiro::text::Encoding knownEncoding(std::string_view name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw PsvInputError("unknown text encoding '" + std::string(name) + "'");
    }
    return *encoding;
}

// Where the line starting at `text` ends: the offset of its line end, or npos when the block
// holds no line end (yet).
std::size_t findLineEnd(std::string_view text) noexcept {
    // A CR counts only when it comes before the first LF. For "a\r\nb" the CR at offset 1 gives 1.
    // For "ab\ncd\r" the LF at 2 limits the CR search to two bytes, so the result is 2.
    const void* newline = std::memchr(text.data(), '\n', text.size());
    const std::size_t searchLength =
        newline == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
    const void* carriageReturn = std::memchr(text.data(), '\r', searchLength);
    if (carriageReturn != nullptr) {
        return static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - text.data());
    }
    return newline == nullptr ? std::string_view::npos : searchLength;
}

}  // namespace

PsvLineReader::PsvLineReader(const std::filesystem::path& file, std::string_view encoding)
    : file_(file), encoding_(knownEncoding(encoding)), encodingName_(encoding), buffer_(kBlockSize) {
    // The error_code overload keeps a failed status query from throwing, so the open below reports
    // the problem instead.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw PsvInputError("cannot read " + file.string() + ": it is a directory");
    }
    input_.open(file, std::ios::binary);
    if (!input_) {
        throw PsvInputError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size the filesystem cannot report becomes 0 instead of an exception.
    fileSize_ = error ? 0 : size;
}

bool PsvLineReader::fill() {
    if (endOfFile_) {
        return false;
    }
    // Unread bytes move to the front so the read appends after them. For example, with begin_ at
    // 1,000 and end_ at 1,048,576, 1,047,576 bytes move and end_ becomes 1,047,576.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // The buffer is full of unread bytes only when one line has no line end in the whole buffer.
    // Doubling it, for example from 1 MiB to 2 MiB, makes room to keep reading.
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);  // a line longer than the block
    }
    input_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    // Only bad() is an error, because a short read at the end of the file also sets eof and fail.
    if (input_.bad()) {
        throw PsvInputError("cannot read " + file_.string() + ": " + std::strerror(errno));
    }
    const auto count = static_cast<std::size_t>(input_.gcount());
    end_ += count;
    endOfFile_ = count == 0 || input_.eof();
    return count > 0;
}

bool PsvLineReader::next(std::string_view& line) {
    for (;;) {
        // The view is rebuilt on every pass, because fill() may move or resize the buffer.
        const std::string_view unread(buffer_.data() + begin_, end_ - begin_);
        const std::size_t lineEnd = findLineEnd(unread);
        // A CR as the last byte of the block may be the first half of a CR LF.
        const bool complete = lineEnd != std::string_view::npos &&
                              (unread[lineEnd] == '\n' || lineEnd + 1 < unread.size() || endOfFile_);
        if (complete) {
            std::size_t breakLength = 1;
            if (unread[lineEnd] == '\r' && lineEnd + 1 < unread.size() && unread[lineEnd + 1] == '\n') {
                breakLength = 2;
            }
            begin_ += lineEnd + breakLength;
            // bytesRead_ counts raw file bytes, line ends included, before any decoding.
            bytesRead_ += lineEnd + breakLength;
            line = decode(unread.substr(0, lineEnd));
            return true;
        }
        if (!fill()) {
            const std::string_view lastLine(buffer_.data() + begin_, end_ - begin_);
            // Nothing is left after the last line end, so a file ending in "x\n" gives "x" and
            // then false, never an extra empty line.
            if (lastLine.empty()) {
                return false;
            }
            begin_ = end_;
            bytesRead_ += lastLine.size();
            line = decode(lastLine);
            return true;
        }
    }
}

std::string_view PsvLineReader::decode(std::string_view bytes) {
    ++lineNumber_;
    if (encoding_ == vantiro::text::Encoding::Utf8) {
        // The mark is looked for only on the first line. firstLine_ is cleared after the first
        // decode, whatever the encoding.
        if (firstLine_ && bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
            bytes.remove_prefix(kUtf8ByteOrderMark.size());
        }
        firstLine_ = false;
        if (!vantiro::text::is_valid_utf8(bytes)) {
            throw PsvInputError(file_.string() + ": line " + std::to_string(lineNumber_) +
                                " is not valid " + encodingName_ + " text");
        }
        // Valid UTF-8 is returned as a view into buffer_ without copying.
        return bytes;
    }
    firstLine_ = false;
    std::optional<std::string> decoded = vantiro::text::decode_strict(bytes, encoding_);
    if (!decoded) {
        throw PsvInputError(file_.string() + ": line " + std::to_string(lineNumber_) +
                            " is not valid " + encodingName_ + " text");
    }
    // The converted text is kept in decoded_ so the returned view stays valid until the next
    // decode.
    decoded_ = std::move(*decoded);
    return decoded_;
}

}  // namespace ades
