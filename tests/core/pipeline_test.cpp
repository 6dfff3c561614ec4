/*
 * Tests the conversion pipeline's public entry points: resolving a source format from text and an
 * optional selected name, parsing, writing by target name, whole conversions, validation, and the
 * helpers that read and write files. Selected and target names are trimmed and lower-cased before
 * use, so " PSV " resolves to "ades-psv-2022" and "Foo" is reported as "foo". Conversion problems
 * arrive as ConversionError with an exact message, and file problems as std::system_error. Every
 * file test works inside its own ScratchDir, so the tests that count directory entries see only
 * what the code under test left there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

const std::string kPsv2017 =
    "# version=2017\n"
    "permID|obsTime|ra|dec|stn\n"
    "433|2024-01-15T10:20:30Z|10|20|568\n";

const std::string kPsvWithoutVersion = "permID|obsTime|ra|dec|stn\n433|2024-01-15T10:20:30Z|10|20|568\n";

// Returns the ConversionError message, or "(no error)" when the action returns normally.
// Exceptions of other types pass through and fail the test.
std::string conversion_error(const std::function<void()>& action) {
    try {
        action();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ResolveSourceFormat, DetectsOrChecksTheSelectedFormat) {
    EXPECT_EQ(resolve_source_format(kPsv2017), "ades-psv-2017");
    EXPECT_EQ(resolve_source_format("<root/>"), "xml");
    // A PSV without a version line takes the selected version. Plain "psv" selects 2022.
    EXPECT_EQ(resolve_source_format(kPsvWithoutVersion, "ades-psv-2017"), "ades-psv-2017");
    EXPECT_EQ(resolve_source_format(kPsvWithoutVersion, " PSV "), "ades-psv-2022");
    EXPECT_EQ(conversion_error([] { resolve_source_format(kPsv2017, "psv"); }),
              "Selected source format 'ades-psv-2022' does not match detected format 'ades-psv-2017'.");
    // Empty text is detected as obs80, so any other selected format mismatches.
    EXPECT_EQ(conversion_error([] { resolve_source_format("", "Foo"); }),
              "Selected source format 'foo' does not match detected format 'obs80'.");
}

TEST(ParseText, ReadsUndeterminedPsvWithTheSelectedVersion) {
    EXPECT_EQ(parse_text(kPsvWithoutVersion, "ades-psv-2017").source_format, Format::ades_psv(AdesVersion::V2017));
    EXPECT_EQ(parse_text(kPsvWithoutVersion).source_format, Format::ades_psv(AdesVersion::V2022));
    EXPECT_EQ(parse_text(kPsvWithoutVersion, "", "batch.psv").source_format, Format::ades_psv(AdesVersion::V2022));
    // "xml" is detected, but parse_text has no reader for it and rejects it.
    EXPECT_EQ(conversion_error([] { parse_text("<root/>"); }), "Unknown source format: xml");
}

TEST(WriteDocument, DispatchesByNormalisedTarget) {
    AstrometryDocument doc;
    doc.observations.emplace_back();
    EXPECT_TRUE(write_document(doc, " PSV ").starts_with("# version=2022\n"));
    EXPECT_TRUE(write_document(doc, "ADES-PSV-2017").starts_with("# version=2017\n"));
    EXPECT_EQ(conversion_error([&] { write_document(doc, "Foo"); }), "Unknown target format: foo");
}

TEST(ConvertText, ConvertsPsvToCompactPsv) {
    const std::string output = convert_text(kPsv2017, "ades-psv-2022");
    // The target always writes the full column list in a fixed order, keeping empty columns. It
    // fills mode with CCD where the input had none.
    EXPECT_EQ(output,
              "# version=2022\n"
              "permID|provID|trkSub|artSat|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|rmsMag|band|photCat|"
              "notes|remarks\n"
              "433||||CCD|568|2024-01-15T10:20:30Z|10|20|||||||||\n");
}

TEST(ConvertText, ReportsTheDocumentedFailures) {
    EXPECT_EQ(conversion_error([] { convert_text("<root/>", "psv"); }), "Unknown source format: xml");
    EXPECT_EQ(conversion_error([] { convert_text(kPsv2017, "psv", "psv"); }),
              "Selected source format 'ades-psv-2022' does not match detected format 'ades-psv-2017'.");
    // A header line with no data rows yields no observations.
    EXPECT_EQ(conversion_error([] { convert_text("# version=2022\nobsTime|ra|dec\n", "psv"); }),
              "No supported observations found.");
    EXPECT_EQ(conversion_error([] { convert_text(kPsv2017, "foo"); }), "Unknown target format: foo");
}

TEST(ValidateText, ListsPerObservationFindingsInOrder) {
    // Each row tests a range edge. RA 360.0 and -0.0001 are rejected while 0.0 and 359.9 pass. Dec
    // ±90.0 passes while 90.0001 fails. Findings within one observation come in the order time,
    // RA, Dec, station.
    const std::string text =
        "# version=2022\n"
        "permID|obsTime|ra|dec|stn\n"
        "1|T|360.0|0|568\n"
        "2|T|0.0|-90.0|568\n"
        "3|T|359.9|90.0|568\n"
        "4||nan|90.0001|\n"
        "5|T|-0.0001|x|568\n";
    EXPECT_EQ(validate_text(text), (std::vector<std::string>{
                                       "Observation 1: invalid RA.",
                                       "Observation 4: missing obsTime/date.",
                                       "Observation 4: invalid RA.",
                                       "Observation 4: invalid Dec.",
                                       "Observation 4: missing station code.",
                                       "Observation 5: invalid RA.",
                                       "Observation 5: invalid Dec.",
                                   }));
}

TEST(ValidateText, HeaderStationCoversObservationsWithoutOne) {
    // The "! mpcCode 568" header line supplies the station for rows without a stn column.
    EXPECT_TRUE(validate_text("# observatory\n! mpcCode 568\nobsTime|ra|dec\nT|1|2\n", "psv").empty());
    EXPECT_EQ(validate_text("obsTime|ra|dec\n", "psv"), (std::vector<std::string>{"No observations found."}));
}

TEST(ReadText, DecodesUtf8ThenWindows1252ThenLatin1) {
    const test_support::ScratchDir dir;
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"\xEF\xBB\xBF" "caf\xC3\xA9\r\nx\ry\n", "caf\u00e9\nx\ny\n"},
        {"caf\xE9 \x80", "caf\u00e9 \u20ac"},
        {"caf\xE9 \x81", "caf\u00e9 \u0081"},
        {"", ""},
    };
    for (const auto& c : cases) {
        test_support::write_bytes(dir / "in.txt", c.bytes);
        EXPECT_EQ(read_text((dir / "in.txt").string()), c.expected);
    }
}

TEST(ReadText, MissingFileRaisesAnErrorNamingThePath) {
    const test_support::ScratchDir dir;
    const std::string missing = (dir / "missing.psv").string();
    try {
        read_text(missing);
        FAIL() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

TEST(WriteText, CreatesFoldersAndReplacesWholeFilesAsUtf8) {
    const test_support::ScratchDir dir;
    const auto target = dir / "a/b/out.psv";
    write_text(target.string(), "caf\u00e9\nline\n");
    EXPECT_EQ(test_support::read_bytes(target), "caf\xC3\xA9\nline\n");

    ::chmod(target.c_str(), 0640);
    write_text(target.string(), "short\n");
    EXPECT_EQ(test_support::read_bytes(target), "short\n");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Exactly one entry remains in the directory, so no temporary file is left beside out.psv.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1);
}

TEST(WriteText, WritesThroughALinkAndIntoNonRegularFiles) {
    const test_support::ScratchDir dir;
    test_support::write_bytes(dir / "real.txt", "old");
    std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
    write_text((dir / "link.txt").string(), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(test_support::read_bytes(dir / "real.txt"), "new");

    // Writing to a device writes into it rather than replacing it with a regular file.
    write_text("/dev/null", "discarded");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(WriteText, FailureLeavesTheOldFileAndNoTemporary) {
    const test_support::ScratchDir dir;
    std::filesystem::create_directories(dir / "folder");
    EXPECT_THROW(write_text((dir / "folder").string(), "x"), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    test_support::write_bytes(dir / "file", "");
    EXPECT_THROW(write_text((dir / "file/below.txt").string(), "x"), std::system_error);
    // Only "folder" and "file" remain, so neither failed write left a temporary behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(ConvertFile, WritesTheResultAndWritesNothingOnFailure) {
    const test_support::ScratchDir dir;
    test_support::write_bytes(dir / "in.psv", kPsvWithoutVersion);
    // Also creates the missing "out" folder. The returned text must equal what was written.
    const std::string output = convert_file((dir / "in.psv").string(), (dir / "out/out.psv").string(), "psv");
    EXPECT_EQ(test_support::read_bytes(dir / "out/out.psv"), output);

    test_support::write_bytes(dir / "empty.psv", "obsTime|ra|dec\n");
    EXPECT_THROW(convert_file((dir / "empty.psv").string(), (dir / "none.psv").string(), "psv"), ConversionError);
    // The conversion failed before any write, so the target was never created.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.psv"));
}

TEST(DetectFormat, UsesTheFileNameOfThePath) {
    const test_support::ScratchDir dir;
    // The extension is upper case, so detection must ignore the case of the file name.
    test_support::write_bytes(dir / "batch.PSV", kPsvWithoutVersion);
    EXPECT_EQ(detect_format((dir / "batch.PSV").string()), "ades-psv-2022");
}

}  // namespace
}  // namespace vantiro
