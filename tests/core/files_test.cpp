// Reading inputs in place and writing outputs a piece at a time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_output.hpp"
#include "core/files/input_text.hpp"
#include "core/files/spooled_output.hpp"
#include "core/pipeline.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::ScratchDir;
using test_support::write_bytes;

// Lists the bare names of the folder's direct entries in directory order, which is unspecified;
// callers only compare against one name or none, so order never matters.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// Each case goes through all three constructors and must give exactly what read_text gives for the
// same bytes, so the mapped, copied and spooled routes agree on byte-order mark, line ends and
// encoding fallback.
TEST(InputText, GivesWhatReadTextGivesWhetherMappedOrDecoded) {
    const ScratchDir scratch;
    const std::string cases[] = {
        "",
        "COD 568\nline two\n",                 // read in place
        "\xEF\xBB\xBF" "COD 568\n",            // in place, past the byte-order mark
        "COD 568\r\nline two\r",               // decoded: line ends
        "caf\xE9\n",                           // decoded: Windows-1252
    };
    for (const std::string& bytes : cases) {
        write_bytes(scratch / "input.txt", bytes);
        const std::string path = (scratch / "input.txt").string();
        EXPECT_EQ(InputText::from_file(path).view(), read_text(path)) << bytes;
        EXPECT_EQ(InputText::from_bytes(bytes).view(), read_text(path)) << bytes;
        std::istringstream stream(bytes);
        const InputText spooled = InputText::from_stream(stream);
        EXPECT_EQ(spooled.view(), read_text(path)) << bytes;
        // Standard input waits in an unnamed file, held as a mapped file is, not in memory.
        EXPECT_EQ(spooled.is_mapped(), InputText::from_file(path).is_mapped()) << bytes;
    }
    // A missing file surfaces as std::system_error rather than as an empty text.
    EXPECT_THROW(InputText::from_file((scratch / "missing.txt").string()), std::system_error);
}

TEST(InputText, SaysWhereUtf8FailedAndWhichEncodingReadTheRest) {
    EXPECT_TRUE(InputText::from_bytes("caf\xC3\xA9\n").decoding().is_utf8());
    const text::FileDecoding stray = InputText::from_bytes("one\r\ntwo\rthr\xE9" "e \xC3\xA9\n").decoding();
    EXPECT_EQ(stray.encoding, text::Encoding::Windows1252);
    EXPECT_EQ(stray.invalid_utf8_line, 3u);
    EXPECT_EQ(stray.invalid_utf8_offset, 12u);
    // For this input the decoding falls back to Latin1 rather than Windows-1252.
    EXPECT_EQ(InputText::from_bytes("\x81\n").decoding().encoding, text::Encoding::Latin1);
}

TEST(FileOutput, ReplacesTheTargetOnlyWhenCommitted) {
    const ScratchDir scratch;
    const fs::path target = scratch / "out.txt";
    write_bytes(target, "old");
    // Exactly one piece, so the record_done below hands it to the file instead of keeping it in
    // memory.
    const std::string piece(TextOutput::kPieceBytes, 'x');
    {
        FileOutput output(target.string());
        output.text() += piece;
        output.record_done();  // handed on to the file, which has no name yet
        EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out.txt"});
        output.text() += "tail";
        // Only commit puts the piece and the tail in place of "old", and the folder still holds
        // nothing but out.txt.
        output.commit();
    }
    EXPECT_EQ(read_bytes(target), piece + "tail");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out.txt"});

    {
        FileOutput output(target.string());
        output.text() += piece;
        output.record_done();
    }  // abandoned: a failed conversion
    // Without commit the target keeps the previous contents, and no leftover file appears.
    EXPECT_EQ(read_bytes(target), piece + "tail");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out.txt"});
}

TEST(FileOutput, CreatesNothingBeforeItsFirstPiece) {
    const ScratchDir scratch;
    {
        FileOutput output((scratch / "new" / "out.txt").string());
        output.text() += "short";
        output.record_done();
    }
    // Text shorter than a piece never reached a file, so dropping the output creates not even the
    // missing parent folder.
    EXPECT_FALSE(fs::exists(scratch / "new"));

    FileOutput output((scratch / "new" / "out.txt").string());
    // write followed by commit creates the missing folder and the file even for text under one
    // piece.
    output.write("short");
    output.commit();
    EXPECT_EQ(read_bytes(scratch / "new" / "out.txt"), "short");
}

// Text handed on in pieces, as writers do, with a memory allowance the text fits in or outgrows.
TEST(SpooledOutput, GivesBackTheWholeTextFromMemoryOrFromItsTemporaryFile) {
    const ScratchDir scratch;
    // TMPDIR is saved and pointed at the scratch folder so a named spill file would show up in
    // names_in; it is restored or removed at the end.
    const char* const previous = std::getenv("TMPDIR");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", scratch.path().c_str(), 1);
    // The 300,000 lines plus the tail come to 3,488,894 bytes, which fit in 64 MiB (67,108,864
    // bytes) and outgrow 1000.
    for (const std::size_t memory_bytes : {std::size_t{64} << 20, std::size_t{1000}}) {
        SpooledOutput output(memory_bytes);
        std::string expected;
        for (int record = 0; record < 300'000; ++record) {
            const std::string line = "line " + std::to_string(record) + "\n";
            output.text() += line;
            expected += line;
            output.record_done();
        }
        output.text() += "tail";
        expected += "tail";
        // spilled is true exactly when the allowance is smaller than the whole text.
        EXPECT_EQ(output.spilled(), memory_bytes < expected.size());
        std::ostringstream copy;
        // copy_to must give back the text in order whether it stayed in memory or spilled, and
        // leave the stream good.
        output.copy_to(copy);
        EXPECT_TRUE(copy.good());
        EXPECT_EQ(copy.str(), expected);
    }
    EXPECT_TRUE(names_in(scratch.path()).empty());  // the temporary file has no name
    if (previous != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace vantiro
