/*
 * Writes UTF-8 text to an output file in another encoding. EncodingStreamBuffer collects writes in
 * a fixed buffer and drains it on overflow, sync and finish. Until the final drain, only whole
 * UTF-8 sequences are encoded. The first failure is kept in problem_ and blocks every later drain.
 * EncodedOutputFile ties the buffer to an OutputFile; its close() flushes, reports an encoding
 * problem as AdesError and I/O failures as OutputError, and then commits.
 */
#include "reference/convertutility/convertutility_encodedfile.hpp"

#include <cstdio>
#include <system_error>

#include "reference/AdesError.hpp"
#include "reference/OutputError.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

// The length of the longest prefix of `text` that does not end inside a UTF-8 sequence.
std::size_t wholeCodePointsLength(std::string_view text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: look further back for the lead byte
        }
        // Example with "é" (C3 A9): text ending in C3 gives back 1 and needs 2, so C3 is held
        // back. Text ending in A9 reaches C3 at back 2, and the full size is kept. Four
        // continuation bytes keep the whole size, so the encoder sees them.
        const std::size_t needed = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return needed > back ? size - back : size;
    }
    return size;
}

// Names the first character of the UTF-8 `text` that `encoding` cannot write.
std::string describeUnencodable(std::string_view text, vantiro::text::Encoding encoding,
                                const std::string& encodingName) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        // Each character is encoded on its own, so the first one that fails is named.
        const char32_t character = vantiro::text::next_code_point(text, position);
        if (!vantiro::text::encode_strict(text.substr(start, position - start), encoding)) {
            char code[16];
            // For example, é prints as U+00E9; characters above U+FFFF print more digits.
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
            return std::string("the character ") + code + " cannot be written in " + encodingName;
        }
    }
    return "the text cannot be written in " + encodingName;
}

}  // namespace

EncodingStreamBuffer::EncodingStreamBuffer(std::ostream& file, vantiro::text::Encoding encoding,
                                           std::string encodingName)
    : file_(file), encoding_(encoding), encodingName_(std::move(encodingName)) {
    // The whole fixed buffer is the put area. A write that does not fit calls overflow.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

EncodingStreamBuffer::int_type EncodingStreamBuffer::overflow(int_type character) {
    // Draining empties the put area, so there is room to store the character that did not fit.
    if (!drain(false)) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    // not_eof keeps a successful overflow called with eof from reading as a failure.
    return traits_type::not_eof(character);
}

int EncodingStreamBuffer::sync() {
    // sync also flushes the underlying file, and it fails if either step fails.
    return drain(false) && file_.flush() ? 0 : -1;
}

bool EncodingStreamBuffer::finish() {
    return drain(true);
}

bool EncodingStreamBuffer::drain(bool final) {
    if (problem_) {
        return false;
    }
    pending_.append(pbase(), pptr());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // A non-final drain keeps a trailing partial sequence in pending_ for the next drain. The
    // final drain encodes everything, so a truncated sequence is reported as invalid UTF-8.
    const std::size_t whole = final ? pending_.size() : wholeCodePointsLength(pending_);
    const std::string_view text(pending_.data(), whole);
    const std::optional<std::string> encoded = vantiro::text::encode_strict(text, encoding_);
    if (!encoded) {
        // Text that is valid UTF-8 gets the unencodable character named; otherwise, the input
        // itself is blamed.
        problem_ = vantiro::text::is_valid_utf8(text)
                       ? describeUnencodable(text, encoding_, encodingName_)
                       : "the text is not valid UTF-8";
        return false;
    }
    file_.write(encoded->data(), static_cast<std::streamsize>(encoded->size()));
    // Only the encoded prefix leaves pending_.
    pending_.erase(0, whole);
    return file_.good();
}

namespace {

vantiro::text::OutputFile openOutput(const std::filesystem::path& path) {
    try {
        // The OutputFile is built in a member initialiser, so its system_error is converted here
        // rather than in the constructor body.
        return vantiro::text::OutputFile(path);
    } catch (const std::system_error& failure) {
        throw OutputError(failure.what());
    }
}

}  // namespace

EncodedOutputFile::EncodedOutputFile(const std::filesystem::path& path,
                                     vantiro::text::Encoding encoding, std::string encodingName)
    : path_(path),
      file_(openOutput(path)),
      buffer_(file_.stream(), encoding, std::move(encodingName)),
      stream_(&buffer_) {}

void EncodedOutputFile::close() {
    // The flush moves the put area into pending_; finish then encodes what remains, including any
    // partial sequence.
    stream_.flush();
    const bool finished = buffer_.finish();
    // The encoding problem is checked first, so it is reported as AdesError rather than as a write
    // failure.
    if (buffer_.problem()) {
        throw AdesError("cannot write " + path_.string() + ": " + *buffer_.problem());
    }
    try {
        file_.throw_if_failed();
        if (!finished || stream_.bad()) {
            throw OutputError("cannot write " + path_.string());
        }
        // Commit happens only after every check passes; any failure above skips it.
        file_.commit();
    } catch (const std::system_error& failure) {
        throw OutputError(failure.what());
    }
}

}  // namespace ades
