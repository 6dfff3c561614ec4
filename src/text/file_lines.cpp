/*
 * Reads a file in chunks of 2^16 bytes into one buffer, cuts it at LF, CR or CR LF, and turns each
 * line into UTF-8 on its own. fill drops the consumed prefix before appending and resets position_
 * to 0, so next keeps its offsets relative to position_. The constructor reads at least the BOM's
 * length of a UTF-8 file to skip a BOM. next then validates or decodes each line, throwing
 * FileReadError with the 1-based number of the failing line.
 */
#include "text/file_lines.hpp"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

constexpr std::size_t kChunkSize = 1 << 16;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view encodingName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return "utf-8";
        case Encoding::Windows1252:
            return "windows-1252";
        case Encoding::Latin1:
            return "iso-8859-1";
        case Encoding::Ascii:
            return "ascii";
    }
    return "the encoding";
}

}  // namespace

FileLineReader::FileLineReader(const std::filesystem::path& file, Encoding encoding)
    : file_(file), encoding_(encoding) {
    // Errors from is_directory are ignored: a path that cannot be checked is still opened, and a
    // failed open reports errno.
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        throw FileReadError("cannot read " + file.string() + ": it is a directory");
    }
    input_.open(file, std::ios::binary);
    if (!input_) {
        throw FileReadError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    // Room for a kept partial line plus one new chunk; longer lines still grow the string.
    buffer_.reserve(2 * kChunkSize);
    if (encoding_ == Encoding::Utf8) {
        // Reads until three bytes are buffered or the file ends, so a file shorter than the BOM is
        // simply read from its start.
        while (buffer_.size() < kUtf8Bom.size() && fill()) {
        }
        if (std::string_view(buffer_).starts_with(kUtf8Bom)) {
            position_ = kUtf8Bom.size();
        }
    }
}

bool FileLineReader::fill() {
    if (atEnd_) {
        return false;
    }
    // Drop what has been consumed before growing the buffer.
    buffer_.erase(0, position_);
    position_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kChunkSize);
    input_.read(buffer_.data() + kept, static_cast<std::streamsize>(kChunkSize));
    // gcount is the count actually read; near the end of the file it is below the chunk size and
    // the buffer shrinks to match. Only bad() counts as a read error, not eof or fail.
    const auto got = static_cast<std::size_t>(input_.gcount());
    buffer_.resize(kept + got);
    if (input_.bad()) {
        throw FileReadError("cannot read " + file_.string() + ": " + std::strerror(errno));
    }
    // atEnd_ makes every later call return false without reading again.
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

std::size_t FileLineReader::findLineBreak(std::size_t from) const noexcept {
    for (std::size_t at = from; at < buffer_.size(); ++at) {
        if (buffer_[at] == '\n' || buffer_[at] == '\r') {
            return at;
        }
    }
    return std::string::npos;
}

bool FileLineReader::next(std::string& line) {
    // Offsets below count from position_, which fill() may move.
    std::size_t scanned = 0;
    std::optional<std::size_t> lineBreak;
    while (true) {
        const std::size_t found = findLineBreak(position_ + scanned);
        std::optional<std::size_t> candidate;
        if (found != std::string::npos) {
            candidate = found - position_;
            // A CR at the end of the buffer may be the first half of CR LF.
            if (!(buffer_[found] == '\r' && found + 1 == buffer_.size())) {
                lineBreak = candidate;
                break;
            }
            scanned = *candidate;
        } else {
            scanned = buffer_.size() - position_;
        }
        if (!fill()) {
            // At the end of the file a trailing CR is the break; with no candidate, the rest of
            // the buffer is the final line.
            lineBreak = candidate;
            break;
        }
    }
    // No bytes left and no break means the file is done, so a final break yields no empty last
    // line.
    if (!lineBreak && position_ >= buffer_.size()) {
        return false;
    }
    const std::size_t end = lineBreak ? position_ + *lineBreak : buffer_.size();
    const std::string_view bytes(buffer_.data() + position_, end - position_);
    std::size_t breakLength = 0;
    if (lineBreak) {
        // A CR followed by LF consumes both bytes; an LF, or a CR without an LF after it, consumes
        // one.
        breakLength = buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n' ? 2 : 1;
    }
    if (encoding_ == Encoding::Utf8) {
        if (!is_valid_utf8(bytes)) {
            throw FileReadError(file_.string() + ": line " + std::to_string(linesRead_ + 1) +
                                " is not valid " + std::string(encodingName(encoding_)));
        }
        line.assign(bytes);
    } else {
        std::optional<std::string> decoded = decode_strict(bytes, encoding_);
        if (!decoded) {
            throw FileReadError(file_.string() + ": line " + std::to_string(linesRead_ + 1) +
                                " is not valid " + std::string(encodingName(encoding_)));
        }
        line = std::move(*decoded);
    }
    // position_ passes the line only after it is valid, so after a throw it still points at the
    // failing line.
    position_ = end + breakLength;
    ++linesRead_;
    return true;
}

}  // namespace vantiro::text
