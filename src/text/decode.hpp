#pragma once
// Decoding of file bytes into UTF-8 text, and encoding for output.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::text {

enum class Encoding { Utf8, Windows1252, Latin1, Ascii };

// Looks up an encoding by one of its common names ("utf-8", "utf8", "latin-1", "iso-8859-1",
// "cp1252", "windows-1252", "ascii", "us-ascii"; case and '_'/'-' insensitive).
std::optional<Encoding> encoding_from_name(std::string_view name);

// Strict decoding: nullopt when the bytes are not valid in the encoding (Windows-1252 has no
// character for 0x81, 0x8D, 0x8F, 0x90 and 0x9D). A UTF-8 byte-order mark is kept.
std::optional<std::string> decode_strict(std::string_view bytes, Encoding encoding);

// Strict encoding of UTF-8 text: nullopt when a character has no byte in the encoding or the
// text is not valid UTF-8.
std::optional<std::string> encode_strict(std::string_view text, Encoding encoding);

// The file-reading policy: UTF-8 (a leading BOM dropped), else Windows-1252, else ISO-8859-1;
// then every CR LF and every lone CR becomes LF.
std::string decode_file_bytes(std::string_view bytes);

// The same policy on bytes the caller gives up: valid UTF-8 is decoded in place, without a copy.
std::string decode_file_bytes_in_place(std::string&& bytes);

// The text the bytes stand for when decoding would not change them beyond dropping a leading BOM
// (valid UTF-8 without CR): a view into `bytes`. Otherwise nullopt, and decode_file_bytes applies.
std::optional<std::string_view> file_bytes_as_text(std::string_view bytes) noexcept;

// How decode_file_bytes reads some bytes: in which encoding, and, when that is not UTF-8, where
// UTF-8 failed (so that a single stray byte in an otherwise UTF-8 file can be found).
struct FileDecoding {
    Encoding encoding = Encoding::Utf8;
    std::size_t invalid_utf8_offset = 0;  // the first byte that is no UTF-8; 0 for UTF-8 files
    std::size_t invalid_utf8_line = 0;    // its line, from 1; 0 for UTF-8 files

    bool is_utf8() const noexcept { return encoding == Encoding::Utf8; }
    // "The input is not valid UTF-8 (first at line 3, byte 141); it was read as Windows-1252." or
    // the same with ISO-8859-1.
    std::string description() const;
};
FileDecoding file_decoding(std::string_view bytes);

// CR LF and lone CR to LF.
std::string normalize_newlines(std::string_view s);
void normalize_newlines_in_place(std::string& s) noexcept;

}  // namespace vantiro::text
