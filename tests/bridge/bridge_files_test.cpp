// The bridge's file helpers: format suffixes and reading with the encoding fall-back.
#include <gtest/gtest.h>

#include "bridge/bridge_files.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

// Only the exact listed names map to ".obs", ".xml" or ".psv". Anything else falls to ".txt",
// including the upper-case "OBS80", a bare "xml" and the empty name, so the match is
// case-sensitive.
TEST(SuffixForFormat, FollowsTheFormatFamily) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"obs80", ".obs"},         {"ades-xml-2017", ".xml"}, {"ades-xml-2022", ".xml"},
        {"ades-xml", ".xml"},      {"ades-psv-2022", ".psv"}, {"ades-psv", ".psv"},
        {"xml", ".txt"},           {"", ".txt"},              {"OBS80", ".txt"},
    };
    for (const auto& [format, suffix] : cases) {
        // Streaming the format into the assertion names the failing case.
        EXPECT_EQ(_suffix_for_format(format), suffix) << format;
    }
}

// The input is not valid UTF-8, because bytes E9 and 80 stand alone, so it is read as
// Windows-1252: E9 becomes the two-byte UTF-8 "é", 0x80 becomes the three-byte euro sign, and both
// CRLF and a lone CR become LF.
TEST(ReadText, FallsBackToWindows1252AndNormalisesLineEnds) {
    const test_support::ScratchDir scratch;
    test_support::write_bytes(scratch / "in.txt", "caf\xE9 \x80\r\nnext\rlast");
    EXPECT_EQ(_read_text(scratch / "in.txt"), "caf\xC3\xA9 \xE2\x82\xAC\nnext\nlast");

    // A leading UTF-8 byte order mark is dropped, and CRLF is still turned into LF.
    test_support::write_bytes(scratch / "bom.txt", "\xEF\xBB\xBFtext\r\n");
    EXPECT_EQ(_read_text(scratch / "bom.txt"), "text\n");
}

TEST(ReadText, NamesAMissingFile) {
    const test_support::ScratchDir scratch;
    try {
        _read_text(scratch / "missing.txt");
        FAIL() << "no failure";
    } catch (const std::system_error& error) {
        // The system_error's message must name the file that could not be read.
        EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos);
    }
}

}  // namespace
}  // namespace vantiro
