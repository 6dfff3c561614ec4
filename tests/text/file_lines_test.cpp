/*
 * Tests FileLineReader, which opens a file, decodes it with a given encoding and yields one line
 * per call to next(). Only LF, CR and CRLF end a line, and a leading BOM is dropped. Undecodable
 * bytes, a missing file or a directory throw FileReadError.
 */
#include "text/file_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_files.hpp"

namespace vantiro::text {
namespace {

using test_support::ScratchDir;
using test_support::write_bytes;

// Collects lines until next() returns false, reading as UTF-8 unless told otherwise.
std::vector<std::string> readAll(const std::filesystem::path& file, Encoding encoding = Encoding::Utf8) {
    FileLineReader reader(file, encoding);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FileLineReader, BreaksAtLfCrAndCrLfOnly) {
    const ScratchDir dir;
    // The last row but one keeps other separator bytes inside one line. A trailing break does not
    // add an empty last line, while a break right after another one does.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\fb\x0b" "c\xc2\x85" "d", {"a\fb\x0b" "c\xc2\x85" "d"}},
        {"\xEF\xBB\xBF" "COD 568\n", {"COD 568"}},
    };
    for (const auto& [bytes, lines] : cases) {
        write_bytes(dir / "in.txt", bytes);
        EXPECT_EQ(readAll(dir / "in.txt"), lines) << bytes;
    }
}

TEST(FileLineReader, KeepsCrLfTogetherAcrossReadChunks) {
    const ScratchDir dir;
    // The first line ends exactly where the reader's first chunk of 64 KiB ends, with the CR.
    const std::string first(65535, 'x');
    // The 65535 x's plus the CR fill the first 65536-byte chunk. The LF then comes at the start of
    // the next chunk and must not yield an extra empty line.
    write_bytes(dir / "in.txt", first + "\r\nsecond\r");
    const std::vector<std::string> lines = readAll(dir / "in.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "second");
}

TEST(FileLineReader, DecodesSingleByteEncodingsAndRejectsInvalidBytes) {
    const ScratchDir dir;
    write_bytes(dir / "in.txt", "OBS J\xf6rg\n\x80\n");
    EXPECT_EQ(readAll(dir / "in.txt", Encoding::Windows1252), (std::vector<std::string>{"OBS J\xc3\xb6rg", "\xe2\x82\xac"}));
    try {
        // Read with the default UTF-8 instead, the same bytes fail on the first line, and the
        // message names that line.
        readAll(dir / "in.txt");
        FAIL() << "invalid UTF-8 was accepted";
    } catch (const FileReadError& error) {
        EXPECT_NE(std::string(error.what()).find("line 1 is not valid utf-8"), std::string::npos) << error.what();
    }
    EXPECT_THROW(FileLineReader(dir / "missing.txt", Encoding::Utf8), FileReadError);
    EXPECT_THROW(FileLineReader(dir.path(), Encoding::Utf8), FileReadError);
}

}  // namespace
}  // namespace vantiro::text
