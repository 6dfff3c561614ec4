// The bridge operations that drive the toolkit's converters and validators in this process.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>

#include "bridge/iau_backend.hpp"
#include "core/pipeline.hpp"
#include "reference/ExitStatus.hpp"
#include "support/test_files.hpp"
#include "text/lines.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using test_support::fixture;
using test_support::read_bytes;
using test_support::write_bytes;

// Each test gets a fresh scratch folder and a backend on the default toolkit. failure returns the
// IauBackendError message or "no failure", while any other exception escapes and fails the test.
class IauConverters : public ::testing::Test {
protected:
    std::string failure(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const IauBackendError& error) {
            return error.what();
        }
        return "no failure";
    }

    test_support::ScratchDir scratch_;
    std::ostringstream report_;
    // Members are built in declaration order, so report_ already exists when the backend takes it
    // as its message stream.
    IauBackend backend_{IauToolkit{}, report_};
};

// The third argument true asks for submission XML: version 2022 and no precRA element. With false,
// precRA is kept.
TEST_F(IauConverters, Obs80ToXmlWritesVersion2022AndOmitsNonSubmissionElements) {
    const fs::path output = scratch_ / "out.xml";
    backend_.obs80_to_xml(fixture("gui/sample.obs"), output, true);
    const std::string xml = read_bytes(output);
    EXPECT_NE(xml.find("<ades version=\"2022\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<provID>2024 AB1</provID>"), std::string::npos);
    EXPECT_EQ(xml.find("<precRA>"), std::string::npos);

    backend_.obs80_to_xml(fixture("gui/sample.obs"), output, false);
    EXPECT_NE(read_bytes(output).find("<precRA>"), std::string::npos);
}

// A line that is no observation is reported on report_ and skipped, and the valid observations in
// the same file are still written.
TEST_F(IauConverters, Obs80ToXmlReportsBadLinesAndGoesOn) {
    const fs::path input = scratch_ / "in.obs";
    write_bytes(input,
                read_bytes(fixture("gui/sample.obs")) + "this line is not an observation at all\n");
    backend_.obs80_to_xml(input, scratch_ / "out.xml", true);
    EXPECT_NE(read_bytes(scratch_ / "out.xml").find("2024 AB1"), std::string::npos);
    EXPECT_FALSE(report_.str().empty());
}

// A broken radar pair stops the whole conversion. The message starts with "Error: " and ends with
// the input line number, and no output file is created.
TEST_F(IauConverters, BrokenRadarPairIsABackendErrorNamingTheLine) {
    const std::string message = failure(
        [&] { backend_.obs80_to_xml(fixture("bridge/broken_radar.obs"), scratch_ / "out.xml"); });
    EXPECT_TRUE(message.starts_with("Error: ")) << message;
    EXPECT_TRUE(message.ends_with(" in line 2")) << message;
    EXPECT_FALSE(fs::exists(scratch_ / "out.xml"));
}

// The warning is written into the obs80 output just before the record it concerns. The record's
// trkSub loses its first character, leaving "BCDEFGH" after five spaces, and the COD header stays
// first.
TEST_F(IauConverters, XmlToObs80WritesTheConvertersMessagesWhereTheyArise) {
    const fs::path output = scratch_ / "out.obs";
    backend_.xml_to_obs80(fixture("bridge/trksub_too_long.xml"), output);
    const std::string obs80 = read_bytes(output);
    const std::vector<std::string_view> lines = text::split_lines(obs80);
    ASSERT_GE(lines.size(), 3u) << obs80;
    EXPECT_EQ(lines[lines.size() - 2],
              "Warning: trkSub ABCDEFGH is too long for obs80, removing the first character");
    EXPECT_TRUE(lines.back().starts_with("     BCDEFGH")) << obs80;
    EXPECT_TRUE(lines[0].starts_with("COD I41")) << obs80;
    // The report hears the message too, so that a caller can count what was changed.
    EXPECT_EQ(report_.str(), "Warning: trkSub ABCDEFGH is too long for obs80, removing the first character\n");
}

// Swapping the last mode for an unknown one makes the converter fail. The output must keep its
// earlier content, and only out.obs and in.xml may remain, so no temporary file is left behind.
TEST_F(IauConverters, XmlToObs80FailureLeavesTheOutputFileAsItWas) {
    const fs::path output = scratch_ / "out.obs";
    write_bytes(output, "older content that must stay\n");
    std::string xml = read_bytes(fixture("bridge/trksub_too_long.xml"));
    // 16 is the length of "<mode>CCD</mode>", and rfind picks its last occurrence.
    xml.replace(xml.rfind("<mode>CCD</mode>"), 16, "<mode>XYZ</mode>");
    write_bytes(scratch_ / "in.xml", xml);
    const std::string message =
        failure([&] { backend_.xml_to_obs80(scratch_ / "in.xml", output); });
    EXPECT_NE(message, "no failure");
    EXPECT_EQ(read_bytes(output), "older content that must stay\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()), 2)
        << "no temporary file is left beside the output";
}

// Round trip: the PSV starts with the "# version=2022" header, and converting it back gives
// version 2022 XML.
TEST_F(IauConverters, XmlToPsvAndBack) {
    const fs::path psv = scratch_ / "out.psv";
    backend_.xml_to_psv(fixture("reference/submission.xml"), psv);
    const std::string psv_text = read_bytes(psv);
    EXPECT_TRUE(psv_text.starts_with("# version=2022\n")) << psv_text;

    const fs::path xml = scratch_ / "back.xml";
    backend_.psv_to_xml(psv, xml);
    EXPECT_NE(read_bytes(xml).find("<ades version=\"2022\">"), std::string::npos);
}

// The fixture's loose version line needs a normalised copy named after the output,
// "out.iau-input.psv". That copy must be gone once the conversion ends.
TEST_F(IauConverters, PsvToXmlReadsLooseVersionLinesAndDeletesItsCopy) {
    const fs::path output = scratch_ / "out.xml";
    backend_.psv_to_xml(fixture("bridge/loose_version.psv"), output);
    EXPECT_NE(read_bytes(output).find("<ades version=\"2017\">"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch_ / "out.iau-input.psv"));
}

TEST_F(IauConverters, PsvStructuralErrorIsABackendErrorAndTheCopyIsDeleted) {
    const fs::path input = scratch_ / "in.psv";
    // The data row has five cells for a three-column header, and the loose "# version 2017" line
    // also makes the backend write a copy.
    write_bytes(input, "# version 2017\npermID|mode|stn\n433|CCD|I41|extra|cells\n");
    try {
        backend_.psv_to_xml(input, scratch_ / "out.xml");
        FAIL() << "no failure";
    } catch (const IauBackendError& error) {
        // The converter reported the same message as its one line.
        EXPECT_EQ(std::string(error.what()), "No matching header type");
        EXPECT_EQ(report_.str(), "No matching header type\n");
        // The nested cause is the toolkit's ades::ExitStatus. Neither the output nor the copy may
        // remain afterwards.
        EXPECT_THROW(std::rethrow_if_nested(error), ades::ExitStatus);
    }
    EXPECT_FALSE(fs::exists(scratch_ / "out.xml"));
    EXPECT_FALSE(fs::exists(scratch_ / "out.iau-input.psv"));
}

// With true, validate_xml runs the submission check, whose text mentions "submit" and "OK". By
// default it runs the general check, and a missing file is an IauBackendError.
TEST_F(IauConverters, ValidateXmlGivesTheValidatorsOutput) {
    const std::string submit = backend_.validate_xml(fixture("reference/submission.xml"), true);
    EXPECT_NE(submit.find("submit"), std::string::npos) << submit;
    EXPECT_NE(submit.find("OK"), std::string::npos) << submit;
    const std::string general = backend_.validate_xml(fixture("reference/submission.xml"));
    EXPECT_NE(general.find("general"), std::string::npos) << general;

    EXPECT_NE(failure([&] { backend_.validate_xml(scratch_ / "missing.xml"); }), "no failure");
}

}  // namespace
}  // namespace vantiro
