/*
 * Converts between file bytes and UTF-8 text for four encodings. The one-byte mappings decode_byte
 * and encode_char sit under the strict decode and encode functions, which fail on the first byte
 * or character that has no mapping. decode_file_bytes and its in-place form apply the file policy
 * and then normalize line breaks, while file_bytes_as_text returns a plain view when that policy
 * would change nothing but a leading BOM. file_decoding reports, without decoding, which encoding
 * the policy picks and where UTF-8 first failed, and FileDecoding::description turns that report
 * into a message.
 */
#include "text/decode.hpp"

#include <algorithm>
#include <array>

#include "text/case.hpp"
#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// The file functions drop this only at the very start of valid UTF-8 input; decode_strict keeps
// it.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1252 characters of the bytes 0x80 to 0x9F; 0 marks a byte without a character.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// The character of one byte, or nullopt when the encoding has none.
std::optional<char32_t> decode_byte(unsigned char byte, Encoding encoding) noexcept {
    // Bytes below 0x80 are the same character in every encoding here, so only higher bytes reach
    // the switch.
    if (byte < 0x80) return byte;
    switch (encoding) {
        case Encoding::Latin1:
            return byte;
        case Encoding::Windows1252:
            // From 0xA0 on the byte value is the code point, as in Latin-1; only 0x80 to 0x9F go
            // through the table, where a 0 entry means no character.
            if (byte >= 0xA0) return byte;
            if (const char16_t cp = kWindows1252High[byte - 0x80]; cp != 0) return cp;
            return std::nullopt;
        case Encoding::Ascii:
        // A single byte from 0x80 is never a whole character in ASCII or UTF-8, so these end in
        // nullopt.
        case Encoding::Utf8:
            break;
    }
    return std::nullopt;
}

// The byte of one character in a single-byte encoding, or nullopt when it has none.
std::optional<char> encode_char(char32_t cp, Encoding encoding) noexcept {
    if (cp < 0x80) return static_cast<char>(cp);
    switch (encoding) {
        case Encoding::Latin1:
            if (cp <= 0xFF) return static_cast<char>(cp);
            break;
        case Encoding::Windows1252: {
            if (cp >= 0xA0 && cp <= 0xFF) return static_cast<char>(cp);
            // Reverse lookup in the table: the index of the match plus 0x80 is the byte, so a
            // match at index 2 gives 0x82.
            const auto* found = std::find(kWindows1252High.begin(), kWindows1252High.end(), cp);
            if (cp > 0 && found != kWindows1252High.end()) {
                return static_cast<char>(0x80 + (found - kWindows1252High.begin()));
            }
            break;
        }
        case Encoding::Ascii:
        case Encoding::Utf8:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Encoding> encoding_from_name(std::string_view name) {
    // Lowercasing and mapping '_' to '-' lets "ISO_8859_1" match "iso-8859-1"; any other spelling
    // gives nullopt.
    std::string key = ascii_lower(name);
    std::replace(key.begin(), key.end(), '_', '-');
    if (key == "utf-8" || key == "utf8") return Encoding::Utf8;
    if (key == "cp1252" || key == "windows-1252") return Encoding::Windows1252;
    if (key == "latin-1" || key == "latin1" || key == "iso-8859-1" || key == "iso8859-1") {
        return Encoding::Latin1;
    }
    if (key == "ascii" || key == "us-ascii") return Encoding::Ascii;
    return std::nullopt;
}

std::optional<std::string> decode_strict(std::string_view bytes, Encoding encoding) {
    // UTF-8 input is only checked and then copied unchanged, so a BOM stays in the result.
    if (encoding == Encoding::Utf8) {
        if (!is_valid_utf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    // ASCII-only input reads the same in every encoding here and is copied without a per-byte
    // pass; for Ascii, any other byte fails.
    if (is_ascii(bytes)) return std::string(bytes);
    if (encoding == Encoding::Ascii) return std::nullopt;
    std::string text;
    // An eighth extra is reserved because each byte from 0x80 grows to two or three UTF-8 bytes;
    // the string still grows past this when many do.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto cp = decode_byte(static_cast<unsigned char>(byte), encoding);
        if (!cp) return std::nullopt;
        if (*cp < 0x80) {
            text.push_back(byte);
        } else {
            append_utf8(text, *cp);
        }
    }
    return text;
}

std::optional<std::string> encode_strict(std::string_view text, Encoding encoding) {
    // The text must be valid UTF-8 so that next_code_point can step through it; UTF-8 targets and
    // pure-ASCII text come back unchanged.
    if (!is_valid_utf8(text)) return std::nullopt;
    if (encoding == Encoding::Utf8 || is_ascii(text)) return std::string(text);
    if (encoding == Encoding::Ascii) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // next_code_point advances pos past one character; the first character without a byte
        // fails the whole call, e.g. U+0100 for Latin1.
        const auto byte = encode_char(next_code_point(text, pos), encoding);
        if (!byte) return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string normalize_newlines(std::string_view s) {
    std::string out(s);
    normalize_newlines_in_place(out);
    return out;
}

void normalize_newlines_in_place(std::string& s) noexcept {
    // Text without CR returns untouched, and compaction starts at the first CR because everything
    // before it stays where it is.
    std::size_t read = s.find('\r');
    if (read == std::string::npos) return;
    // Every break shrinks or keeps its length, so the text moves towards the front.
    std::size_t write = read;
    while (read < s.size()) {
        const std::size_t cr = s.find('\r', read);
        const std::size_t run_end = cr == std::string::npos ? s.size() : cr;
        std::copy(s.begin() + static_cast<std::ptrdiff_t>(read), s.begin() + static_cast<std::ptrdiff_t>(run_end),
                  s.begin() + static_cast<std::ptrdiff_t>(write));
        write += run_end - read;
        if (cr == std::string::npos) break;
        // Each CR becomes one LF and a directly following LF is skipped, so "a CR LF b CR c"
        // becomes "a LF b LF c".
        s[write++] = '\n';
        read = cr + 1;
        if (read < s.size() && s[read] == '\n') ++read;
    }
    // write never passes read, so every copy moves left, and the resize drops the bytes freed by
    // each CR LF.
    s.resize(write);
}

std::optional<std::string_view> file_bytes_as_text(std::string_view bytes) noexcept {
    // A CR would be rewritten and invalid UTF-8 recoded, so either case leaves the work to
    // decode_file_bytes; otherwise the view points into the caller's bytes and is only usable
    // while they live.
    if (bytes.find('\r') != std::string_view::npos || !is_valid_utf8(bytes)) return std::nullopt;
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

std::string decode_file_bytes(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
        return normalize_newlines(bytes);
    }
    // Windows-1252 fails only on its five unmapped bytes; Latin-1 maps every byte, so the second
    // attempt always yields text.
    std::optional<std::string> text = decode_strict(bytes, Encoding::Windows1252);
    if (!text) text = decode_strict(bytes, Encoding::Latin1);
    normalize_newlines_in_place(*text);
    return std::move(*text);
}

std::string decode_file_bytes_in_place(std::string&& bytes) {
    // Input that is not UTF-8 is recoded into a new string anyway, so it takes the copying path;
    // valid UTF-8 keeps the moved buffer and is edited in place.
    if (!is_valid_utf8(bytes)) return decode_file_bytes(bytes);
    std::string text = std::move(bytes);
    if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    normalize_newlines_in_place(text);
    return text;
}

FileDecoding file_decoding(std::string_view bytes) {
    const std::size_t invalid = first_invalid_utf8(bytes);
    if (invalid == bytes.size()) return {};
    const std::string_view before = bytes.substr(0, invalid);
    // Lines end as normalize_newlines ends them: at LF, CR LF or a lone CR.
    std::size_t line = 1;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == '\n' || (before[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    }
    // The five bytes Windows-1252 leaves without a character send decode_file_bytes on to ISO-8859-1.
    constexpr std::string_view kNotWindows1252 = "\x81\x8D\x8F\x90\x9D";
    // This matches decode_file_bytes, where Windows-1252 fails exactly when one of these bytes
    // occurs anywhere in the input, not only after the invalid offset.
    const Encoding used = bytes.find_first_of(kNotWindows1252) == std::string_view::npos ? Encoding::Windows1252
                                                                                        : Encoding::Latin1;
    return {used, invalid, line};
}

std::string FileDecoding::description() const {
    if (is_utf8()) return "The input was read as UTF-8.";
    // The offset is shown counting from 1, as the line already is.
    return "The input is not valid UTF-8 (first at line " + std::to_string(invalid_utf8_line) + ", byte " +
           std::to_string(invalid_utf8_offset + 1) + "); it was read as " +
           (encoding == Encoding::Windows1252 ? "Windows-1252" : "ISO-8859-1") + ".";
}

}  // namespace vantiro::text
