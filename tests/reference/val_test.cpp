// The validation tools: result lines on standard output and in the report files, the
// declaration check, and what a broken candidate or data file does to the report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/validators/valades.hpp"
#include "reference/validators/valall.hpp"
#include "reference/validators/valgeneral.hpp"
#include "reference/validators/validate.hpp"
#include "reference/validators/valsubmit.hpp"
#include "reference/xml_fixtures.hpp"
#include "reference/xmlutility/xmlutility.hpp"

namespace ades {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// All tests start from this one valid submission, read once when the test program loads.
const std::string kSubmission = testing::readFile(testing::fixturePath("submission.xml"));

// Replaces the first occurrence of from. When from is absent it records a test failure and returns
// the text unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t position = text.find(from);
    EXPECT_NE(position, std::string::npos) << from;
    if (position != std::string::npos) {
        text.replace(position, from.size(), to);
    }
    return text;
}

// Valid for the general schemas only: precisions are not accepted in a submission. The
// precRA element stands on line 44 of the candidate.
const std::string kGeneralOnly =
    replaced(kSubmission, "<band>G</band>", "<band>G</band>\n<precRA>0.001</precRA>");
// Drops everything through the first newline, which in the fixture is the declaration line.
const std::string kWithoutDeclaration = kSubmission.substr(kSubmission.find('\n') + 1);

// Each test gets its own scratch folder for candidates and reports, plus a console stream that
// collects what the tools print.
class Validators : public ::testing::Test {
protected:
    // Reports go to the scratch folder, and schemas and stylesheets come from the source tree's
    // data directory.
    ValidationSetting setting() { return {console_, testing::sourceDataPaths(), scratch_.path()}; }
    fs::path candidate(const std::string& text) const {
        return scratch_.file("candidate.xml", text);
    }
    std::string report(const std::string& name) const {
        return testing::readFile(scratch_.path() / name);
    }
    bool hasReport(const std::string& name) const { return fs::exists(scratch_.path() / name); }
    // Counts entries in the scratch folder, so a test can check that only the candidate and the
    // report remain.
    std::size_t filesInScratch() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()));
    }

    std::ostringstream console_;
    const testing::ScratchDirectory scratch_;
};

// A validator returns an empty result on success. The verdict goes to the console and to a report
// named after the tool with ".file".
TEST_F(Validators, ValidSubmissionIsOkOnBothOutputs) {
    EXPECT_FALSE(valsubmit(candidate(kSubmission), setting()));
    EXPECT_EQ(console_.str(), "submit is OK\n");
    EXPECT_EQ(report("valsubmit.file"), "submit is OK\n");
    EXPECT_EQ(filesInScratch(), 2u) << "no partial report file is left behind";
}

// The warning precedes the verdict, and validation still passes without a declaration.
TEST_F(Validators, MissingDeclarationComesFirst) {
    const fs::path file = candidate(kWithoutDeclaration);
    EXPECT_FALSE(valgeneral(file, setting()));
    const std::string expected =
        "candidate file " + file.string() + " has no XML declaration\ngeneral is OK\n";
    EXPECT_EQ(console_.str(), expected);
    EXPECT_EQ(report("valgeneral.file"), expected);
}

// The full message, naming the element and file:line, reaches only the console. The report holds
// only the verdict line.
TEST_F(Validators, FailureReportNamesTheElementAndLineOnStandardOutputOnly) {
    const ValidationResult failure = valsubmit(candidate(kGeneralOnly), setting());
    ASSERT_TRUE(failure);
    EXPECT_THAT(*failure, HasSubstr("Element 'precRA'"));
    EXPECT_THAT(*failure, HasSubstr("candidate.xml:44"));
    EXPECT_EQ(console_.str(), "submit has failed:\n" + *failure + "\n");
    EXPECT_EQ(report("valsubmit.file"), "submit has failed: \n");
}

// One result per schema, with all four verdicts in a single report in the order submit,
// submithuman, general, generalhuman.
TEST_F(Validators, ValallRunsAllFourSchemasInOrder) {
    const ValidationResults results = valall(candidate(kGeneralOnly), setting());
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(report("valall.file"),
              "submit has failed: \nsubmithuman has failed: \ngeneral is OK\ngeneralhuman is OK\n");
    EXPECT_THAT(console_.str(), StartsWith("submit has failed:\n"));
    EXPECT_THAT(console_.str(), HasSubstr("\nsubmithuman has failed:\n"));
    EXPECT_THAT(console_.str(), HasSubstr("\ngeneral is OK\ngeneralhuman is OK\n"));
}

// The declaration must be the first non-blank text, start with "<?xml" (a stylesheet instruction
// matches too) and close on the same line.
TEST_F(Validators, DeclarationCheck) {
    struct Case {
        const char* what;
        std::string text;
        bool declared;
    };
    const std::string root = "\n<ades version=\"2022\"/>\n";
    const Case cases[] = {
        {"declaration", "<?xml version=\"1.0\"?>" + root, true},
        {"blank lines and indentation first",
         "\n \t\n   <?xml version='1.0' encoding='UTF-8'?>" + root, true},
        {"stylesheet instruction", "<?xml-stylesheet href=\"a.xsl\"?>" + root, true},
        {"comment first", "<!-- c -->\n<?xml version=\"1.0\"?>" + root, false},
        {"closing on the next line", "<?xml version=\"1.0\"\n?>" + root, false},
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + root, false},
        {"no declaration", root, false},
        {"blank only", " \n\n", false},
        // The file is read a piece of a mebibyte at a time.
        {"more blank lines than a piece holds", std::string(3u << 20, '\n') + "<?xml version=\"1.0\"?>" + root, true},
        {"a declaration cut by the end of a piece",
         std::string((1u << 20) - 3, '\n') + "<?xml version=\"1.0\"?>" + root, true},
        {"a first line longer than a piece", std::string(3u << 20, ' ') + "<ades/><?xml ?>" + root, false},
    };
    // Each case overwrites the one candidate. 3 << 20 newlines span several pieces, and (1 << 20)
    // − 3 put the declaration across a piece boundary, where it must still be found.
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream console;
        const fs::path file = candidate(c.text);
        validate_xml_declaration(file, out, console);
        const std::string expected =
            c.declared ? "" : "candidate file " + file.string() + " has no XML declaration\n";
        EXPECT_EQ(out.str(), expected) << c.what;
        EXPECT_EQ(console.str(), expected) << c.what;
    }
}

// An unreadable or missing candidate throws XmlError and prints nothing. A report left by an
// earlier run is removed.
TEST_F(Validators, UnreadableCandidateWritesNoReportAndRemovesTheOldOne) {
    for (const std::string text : {"", "<ades>", "not xml at all"}) {
        scratch_.file("valgeneral.file", "general is OK\n");
        EXPECT_THROW(valgeneral(candidate(text), setting()), XmlError) << text;
        EXPECT_FALSE(hasReport("valgeneral.file")) << "an earlier verdict must not stand for this run";
        EXPECT_THROW(valsubmit(candidate(text), setting()), XmlError) << text;
    }
    EXPECT_THROW(valall(scratch_.path() / "absent.xml", setting()), XmlError);
    EXPECT_FALSE(hasReport("valsubmit.file"));
    EXPECT_FALSE(hasReport("valall.file"));
    EXPECT_EQ(console_.str(), "");
}

// A candidate cut before </obsData> fails with the parser's own message.
TEST_F(Validators, ACandidateCutShortIsCalledSo) {
    const std::string cut = kSubmission.substr(0, kSubmission.find("</obsData>"));
    try {
        valgeneral(candidate(cut), setting());
        FAIL() << "validated";
    } catch (const XmlError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Premature end of data"));
    }
}

// A non-UTF-8 byte fails with AdesError only after the report file was created, so it exists but
// is empty.
TEST_F(Validators, CandidateThatIsNotUtf8FailsInTheDeclarationCheck) {
    const std::string latin1 =
        replaced(replaced(kSubmission, "UTF-8", "ISO-8859-1"), "A. Observer", "A. Bj\xF6rk");
    EXPECT_THROW(valsubmit(candidate(latin1), setting()), AdesError);
    EXPECT_EQ(report("valsubmit.file"), "") << "the report was opened before the check";
}

// The data folder has the master table but a stylesheet that is not XSLT. The declaration warning
// is written to the report before the XmlError ends the run.
TEST_F(Validators, BrokenDataFileEndsTheRunAfterTheReportWasOpened) {
    const testing::ScratchDirectory data;
    fs::create_directories(data.path() / "xml");
    fs::create_directories(data.path() / "xslt" / "xsd");
    fs::copy_file(testing::sourceDataPaths().adesmaster(), data.path() / "xml" / "adesmaster.xml");
    data.file("xslt/xsd/submitxsd.xslt", "<not-a-stylesheet/>");
    ValidationSetting broken = setting();
    // Only the data paths change; the console and report folder stay as setting() gives them.
    broken.data = AdesDataPaths{data.path()};

    EXPECT_THROW(valsubmit(candidate(kWithoutDeclaration), broken), XmlError);
    EXPECT_THAT(report("valsubmit.file"), HasSubstr("has no XML declaration\n"));
    EXPECT_THROW(valgeneral(candidate(kSubmission), broken), XmlError) << "no stylesheet at all";
    EXPECT_EQ(report("valgeneral.file"), "");
}

// The report names the schema by the relative path passed in.
TEST_F(Validators, ValidateNamesTheSchemaByThePathAsGiven) {
    const fs::path schema =
        fs::relative(testing::sourceDataPaths().schemaFile("submit"), fs::current_path());
    ASSERT_TRUE(schema.is_relative());
    EXPECT_FALSE(validate(schema, candidate(kSubmission), setting()));
    EXPECT_EQ(report("validate.file"), schema.string() + " is OK\n");

    EXPECT_TRUE(validate(schema, candidate(kGeneralOnly), setting()));
    EXPECT_EQ(report("validate.file"), schema.string() + " has failed: \n");
}

// A file that is no schema, or none at all, throws XmlError, and no report remains afterwards, not
// even the old one.
TEST_F(Validators, ValidateReadsTheSchemaBeforeOpeningTheReport) {
    scratch_.file("validate.file", "schema.xsd is OK\n");
    const fs::path notASchema = scratch_.file("schema.xsd", "<ades/>");
    EXPECT_THROW(validate(notASchema, candidate(kSubmission), setting()), XmlError);
    EXPECT_THROW(validate(scratch_.path() / "absent.xsd", candidate(kSubmission), setting()),
                 XmlError);
    EXPECT_FALSE(hasReport("validate.file"));
}

// A report's name is fixed by the tool, so a link standing there may have been planted by
// someone else: it is never written through, and the verdict still reaches the console.
TEST_F(Validators, AReportIsNeverWrittenThroughALinkAndAFolderWithoutRoomStillGetsTheVerdict) {
    const fs::path victim = scratch_.file("victim", "precious\n");
    fs::create_symlink(victim, scratch_.path() / "valsubmit.file");
    fs::create_symlink(scratch_.path() / "nowhere", scratch_.path() / "valgeneral.file");
    const fs::path file = candidate(kSubmission);

    // The verdict reaches the console before the refusal to write through the link. The link and
    // its target stay untouched.
    EXPECT_THROW(valsubmit(file, setting()), AdesError);
    EXPECT_EQ(console_.str(), "submit is OK\n");
    EXPECT_EQ(testing::readFile(victim), "precious\n");
    EXPECT_TRUE(fs::is_symlink(scratch_.path() / "valsubmit.file"));
    EXPECT_THROW(valgeneral(file, setting()), AdesError) << "a dangling link is refused as well";
    EXPECT_FALSE(fs::exists(scratch_.path() / "nowhere"));

    // Clears the console so the checks below see only valall's output.
    console_.str("");
    ValidationSetting nowhere = setting();
    nowhere.reportDirectory = scratch_.path() / "absent-folder";
    // An absent report folder fails the run with a message naming the report file, after the
    // verdicts were already printed.
    try {
        valall(file, nowhere);
        ADD_FAILURE() << "a report that cannot be written fails the run";
    } catch (const AdesError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("valall.file"));
    }
    EXPECT_THAT(console_.str(), StartsWith("submit is OK\nsubmithuman is OK\n"));
}

// valades takes the master table, stylesheet and candidate directly. It skips the declaration
// check, writes no report and throws XmlError with the validator's message.
TEST_F(Validators, ValadesIsSilentWhenValidAndFailsWithTheValidatorsMessage) {
    const AdesDataPaths data = testing::sourceDataPaths();
    const fs::path stylesheet = data.xsdpath() / "submitxsd.xslt";
    EXPECT_NO_THROW(valades(data.adesmaster(), stylesheet, candidate(kWithoutDeclaration)));
    try {
        valades(data.adesmaster(), stylesheet, candidate(kGeneralOnly));
        ADD_FAILURE() << "an invalid candidate must fail";
    } catch (const XmlError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("Element 'precRA'"));
    }
    EXPECT_FALSE(hasReport("valades.file"));
}

}  // namespace
}  // namespace ades

namespace ades {
namespace {

// Runs only when the shared corpus exists. Both archive files fail the submission schemas and pass
// the general ones.
TEST_F(Validators, RealFilesFromOtherSoftware) {
    if (!fs::exists(testing::corpusPath("digest2/sample.xml"))) {
        GTEST_SKIP() << "the shared corpus is not present";
    }
    // Archive files: observations straight under the root or a block without context, one
    // with a single-quoted declaration.
    for (const char* name : {"digest2/sample.xml", "digest2/sample1.xml"}) {
        valall(testing::corpusPath(name), setting());
        EXPECT_EQ(report("valall.file"),
                  "submit has failed: \nsubmithuman has failed: \ngeneral is OK\n"
                  "generalhuman is OK\n")
            << name;
    }
    const ValidationResult satellite =
        valgeneral(testing::corpusPath("NEOs.jl/satellite.xml"), setting());
    ASSERT_TRUE(satellite);
    EXPECT_THAT(*satellite, HasSubstr("satellite.xml:"));
    EXPECT_THAT(*satellite, HasSubstr("Element 'provID'"));
}

}  // namespace
}  // namespace ades
