/*
 * Tests the decoding layer: naming an encoding, strict decoding and encoding between raw bytes and
 * UTF-8 text, newline normalisation, and decode_file_bytes. decode_file_bytes drops a leading BOM,
 * tries UTF-8, then Windows-1252, then Latin-1, and turns CR and CRLF into LF. The single-byte
 * tests sweep all 256 byte values. They check encode_strict as the inverse of decode_strict for
 * each byte that decodes.
 */
#include "text/decode.hpp"

#include <gtest/gtest.h>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// These are the bytes on which Windows-1252 decoding is expected to fail; every other byte must
// give exactly one character.
bool undefined_in_windows_1252(unsigned byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Wraps one byte value, 0 to 255, as a one-character string for the decoders.
std::string byte_text(unsigned byte) { return std::string(1, static_cast<char>(byte)); }

TEST(EncodingFromName, AcceptsCommonSpellings) {
    const std::pair<std::string_view, std::optional<Encoding>> cases[] = {
        {"utf-8", Encoding::Utf8},           {"UTF8", Encoding::Utf8},
        {"Utf_8", Encoding::Utf8},           {"cp1252", Encoding::Windows1252},
        {"Windows-1252", Encoding::Windows1252}, {"windows_1252", Encoding::Windows1252},
        {"latin-1", Encoding::Latin1},       {"Latin1", Encoding::Latin1},
        {"ISO-8859-1", Encoding::Latin1},    {"iso_8859_1", Encoding::Latin1},
        {"ascii", Encoding::Ascii},          {"US-ASCII", Encoding::Ascii},
        {"utf-16", std::nullopt},            {"", std::nullopt},
        {"utf-8 ", std::nullopt},
    };
    // Lookup is expected to ignore case and to accept a hyphen, an underscore or nothing between
    // the parts. A trailing space or an unsupported encoding gives nullopt.
    for (const auto& [name, encoding] : cases) {
        EXPECT_EQ(encoding_from_name(name), encoding) << name;
    }
}

TEST(DecodeStrict, Utf8RejectsMalformedInputAndKeepsTheBom) {
    const std::string_view with_bom = "\xEF\xBB\xBF" "a\xC3\xA9";
    // Strict UTF-8 decoding leaves a leading BOM in the result; removing it is left to
    // decode_file_bytes below.
    EXPECT_EQ(decode_strict(with_bom, Encoding::Utf8), with_bom);
    for (const std::string_view bad :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "a\xE9"}) {
        EXPECT_EQ(decode_strict(bad, Encoding::Utf8), std::nullopt) << bad;
    }
}

TEST(DecodeStrict, SingleByteEncodingsMapEveryByteToOneCharacter) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string input = byte_text(byte);

        const auto latin1 = decode_strict(input, Encoding::Latin1);
        ASSERT_TRUE(latin1);
        // Latin-1 maps each byte to the code point of the same value, so to_utf8(byte) is the
        // expected text.
        EXPECT_EQ(*latin1, to_utf8(byte));

        const auto ascii = decode_strict(input, Encoding::Ascii);
        EXPECT_EQ(ascii.has_value(), byte < 0x80);

        const auto cp1252 = decode_strict(input, Encoding::Windows1252);
        ASSERT_EQ(cp1252.has_value(), !undefined_in_windows_1252(byte)) << byte;
        if (cp1252) {
            EXPECT_EQ(length(*cp1252), 1u);
            // Below 0x80 and from 0xA0 up, Windows-1252 agrees with Latin-1. The bytes in between
            // map elsewhere, so here they are checked only for length; the fixed string after the
            // loop checks some of them exactly.
            if (byte < 0x80 || byte >= 0xA0) {
                EXPECT_EQ(*cp1252, to_utf8(byte));
            }
        }
    }
    EXPECT_EQ(decode_strict("\x80\x8A\x9F\x93x\x94", Encoding::Windows1252),
              "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xE2\x80\x9Cx\xE2\x80\x9D");  // €ŠŸ“x”
    // One undefined byte anywhere makes the whole decode fail; it is not replaced.
    EXPECT_EQ(decode_strict("ok\x9D", Encoding::Windows1252), std::nullopt);
}

TEST(EncodeStrict, InvertsDecodingForEveryMappableByte) {
    for (const Encoding encoding : {Encoding::Latin1, Encoding::Windows1252, Encoding::Ascii}) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const auto text = decode_strict(byte_text(byte), encoding);
            // A byte this encoding cannot decode has no round trip to check.
            if (!text) continue;
            EXPECT_EQ(encode_strict(*text, encoding), byte_text(byte)) << byte;
        }
    }
}

TEST(EncodeStrict, FailsOnCharactersWithoutAByte) {
    const std::pair<std::string_view, Encoding> cases[] = {
        {"\xE2\x82\xAC", Encoding::Latin1},        // € is only in Windows-1252
        {"\xC2\x81", Encoding::Windows1252},       // U+0081 has no Windows-1252 byte
        {"\xC4\x80", Encoding::Windows1252},       // Ā
        {"caf\xC3\xA9", Encoding::Ascii},
        {"\xFF", Encoding::Utf8},                  // not UTF-8 to begin with
        {"\xFF", Encoding::Latin1},
    };
    for (const auto& [text, encoding] : cases) {
        EXPECT_EQ(encode_strict(text, encoding), std::nullopt) << text;
    }
    // Valid UTF-8 comes back unchanged, including a four-byte character.
    EXPECT_EQ(encode_strict("\xF0\x9F\x94\xAD", Encoding::Utf8), "\xF0\x9F\x94\xAD");
}

TEST(NormalizeNewlines, TurnsCrLfAndLoneCrIntoLf) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},           {"a\nb", "a\nb"},     {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\r", "a\nb\n"}, {"\r\r\n\n", "\n\n\n"}, {"\n\r", "\n\n"},
        {"a\xE2\x80\xA8" "b", "a\xE2\x80\xA8" "b"},  // other breaks stay
    };
    // Each case runs through both the copying form and the in-place form, and both must give the
    // same output.
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(normalize_newlines(input), output);
        std::string in_place(input);
        normalize_newlines_in_place(in_place);
        EXPECT_EQ(in_place, output);
    }
}

TEST(DecodeFileBytes, FallsBackFromUtf8ToWindows1252ToLatin1) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF" "COD 568\r\n", "COD 568\n"},
        {"a\xEF\xBB\xBF" "b", "a\xEF\xBB\xBF" "b"},                  // only a leading BOM goes
        {"caf\xC3\xA9\r", "caf\xC3\xA9\n"},                          // UTF-8
        {"caf\xE9\r\n\x80", "caf\xC3\xA9\n\xE2\x82\xAC"},             // Windows-1252
        {"caf\xE9\x81", "caf\xC3\xA9\xC2\x81"},  // Latin-1: 0x81 is undefined in 1252
        {"\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},  // BOM + Latin text: not UTF-8
    };
    // The rows trace the fallback order. A lone 0x81 rules out Windows-1252 and leaves Latin-1. A
    // BOM followed by invalid UTF-8 is not stripped; it is decoded as single bytes along with the
    // rest.
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(decode_file_bytes(bytes), text) << bytes;
        EXPECT_EQ(decode_file_bytes_in_place(std::string(bytes)), text) << bytes;
        // Where the bytes can serve as the text unchanged, the view gives the same text.
        if (const auto view = file_bytes_as_text(bytes)) {
            EXPECT_EQ(*view, text) << bytes;
        }
    }
    EXPECT_EQ(file_bytes_as_text("\xEF\xBB\xBF" "COD 568\n"), "COD 568\n");
    EXPECT_EQ(file_bytes_as_text("COD 568\r\n"), std::nullopt);
    EXPECT_EQ(file_bytes_as_text("caf\xE9"), std::nullopt);
}

}  // namespace
}  // namespace vantiro::text
