#pragma once
// An output file written as text in one of the tools' encodings.

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "text/output_file.hpp"
#include "text/decode.hpp"

namespace ades {

// Encodes the UTF-8 text put into it, a buffer at a time, and writes it to a stream. A
// character the encoding has no byte for stops the writing.
class EncodingStreamBuffer : public std::streambuf {
public:
    EncodingStreamBuffer(std::ostream& file, vantiro::text::Encoding encoding,
                         std::string encodingName);

    // Writes what is buffered; a code point cut by the end of the text is an error then.
    bool finish();
    // Why writing stopped, when it did for a reason other than the file itself.
    const std::optional<std::string>& problem() const noexcept { return problem_; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    bool drain(bool final);

    std::ostream& file_;
    vantiro::text::Encoding encoding_;
    std::string encodingName_;
    std::array<char, 1 << 16> buffer_{};
    std::string pending_;
    std::optional<std::string> problem_;
};

// The file `path`, with a stream that takes UTF-8 text and writes it in `encoding`. The text
// goes to a temporary file beside `path`, which close() renames over `path` once everything
// was written; without a successful close() an existing file at `path` stays as it was.
class EncodedOutputFile {
public:
    // Throws AdesError when the file cannot be written.
    EncodedOutputFile(const std::filesystem::path& path, vantiro::text::Encoding encoding,
                      std::string encodingName);
    EncodedOutputFile(const EncodedOutputFile&) = delete;
    EncodedOutputFile& operator=(const EncodedOutputFile&) = delete;

    std::ostream& stream() noexcept { return stream_; }

    // Writes the rest and closes the file. Throws AdesError naming the first character the
    // encoding cannot write, or the file when writing failed.
    void close();

private:
    std::filesystem::path path_;
    vantiro::text::OutputFile file_;
    EncodingStreamBuffer buffer_;
    std::ostream stream_;
};

}  // namespace ades
