// The command-line conventions: the common arguments, help and usage errors, and passing
// standard input and output through temporary files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "reference/AdesError.hpp"
#include "reference/convertutility/convertutility.hpp"
#include "reference/convertutility/convertutility_encodedfile.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/convertutility/convertutility_progress.hpp"
#include "reference/xml_fixtures.hpp"

namespace ades {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// In-memory standard input, output and error, bundled into the ToolStreams that the code under
// test writes to.
struct CapturedStreams {
    explicit CapturedStreams(const std::string& input = "") : in(input) {}
    ToolStreams streams() { return {in, out, err}; }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

// A converting tool's parser with one extra switch.
struct ConversionCommandLine {
    // The conversion arguments are bound to files and the extra switch to flag before any parse is
    // run.
    ConversionCommandLine() : parser(makeToolParser("Convert things.", "tool")) {
        conversion_parser(*parser, files);
        addSwitch(*parser, "--flag", flag, "Turn it on.");
    }
    // "tool" is prepended as the program name. The result is nullopt when parsing succeeded and
    // the tool should go on, otherwise an exit status: 0 after help and 2 after a usage error in
    // these tests.
    std::optional<int> parse(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {"tool"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return parseCommandLine(*parser, all, captured.streams());
    }

    // files and flag are declared before parser, so they are destroyed after it and stay valid for
    // as long as the parser holds bindings to them.
    FileArguments files;
    bool flag = false;
    std::unique_ptr<CLI::App> parser;
    CapturedStreams captured;
};

// Zero, one or two positionals are accepted, and options may come between them or use the
// "--name=value" form. Encoding names are stored in standard spelling: latin-1 becomes ISO-8859-1
// and cp1252 becomes windows-1252.
TEST(CommandLine, PositionalsAreOptionalAndTakenInOrder) {
    ConversionCommandLine none;
    EXPECT_EQ(none.parse({}), std::nullopt);
    EXPECT_FALSE(none.files.input);
    EXPECT_FALSE(none.files.output);
    EXPECT_EQ(none.files.inputEncoding, "UTF-8");
    EXPECT_EQ(none.files.outputEncoding, "UTF-8");
    EXPECT_EQ(canonicalEncodingName("ascii"), "US-ASCII");
    EXPECT_FALSE(none.flag);

    ConversionCommandLine one;
    EXPECT_EQ(one.parse({"in.txt", "--input-encoding", "latin-1"}), std::nullopt);
    EXPECT_EQ(one.files.input, "in.txt");
    EXPECT_FALSE(one.files.output);
    EXPECT_EQ(one.files.inputEncoding, "ISO-8859-1") << "names are passed on in standard spelling";

    ConversionCommandLine two;
    EXPECT_EQ(two.parse({"--flag", "in.txt", "out.xml", "--output-encoding=cp1252"}), std::nullopt);
    EXPECT_EQ(two.files.input, "in.txt");
    EXPECT_EQ(two.files.output, "out.xml");
    EXPECT_EQ(two.files.outputEncoding, "windows-1252");
    EXPECT_TRUE(two.flag);
}

// Help goes to standard output, starts with the description and shows every default, including
// "off" for a switch. Standard error stays empty.
TEST(CommandLine, HelpShowsTheDescriptionAndEveryDefault) {
    ConversionCommandLine command;
    EXPECT_EQ(command.parse({"--help"}), 0);
    const std::string help = command.captured.out.str();
    EXPECT_THAT(help, StartsWith("Convert things.\n"));
    EXPECT_THAT(help, HasSubstr("The input file to convert (default: standard input)"));
    EXPECT_THAT(help,
                HasSubstr("The output file to write conversion to (default: standard output)"));
    EXPECT_THAT(help, HasSubstr("The text encoding of the input. (default: utf-8)"));
    EXPECT_THAT(help, HasSubstr("The text encoding of the output (default: utf-8)"));
    EXPECT_THAT(help, HasSubstr("Turn it on. (default: off)"));
    EXPECT_EQ(command.captured.err.str(), "");
}

// Each of these returns status 2 and leaves standard output empty: a third positional, an unknown
// option, an option missing its value, an unknown encoding, and utf-16. Standard error gets a
// usage line followed by "tool: error: ".
TEST(CommandLine, UsageErrorsEndWithStatusTwo) {
    const std::vector<std::vector<std::string>> misfits = {
        {"a", "b", "c"},
        {"--unknown"},
        {"--input-encoding"},
        {"--input-encoding", "ebcdic"},
        {"--output-encoding=utf-16"},
    };
    for (const auto& arguments : misfits) {
        ConversionCommandLine command;
        EXPECT_EQ(command.parse(arguments), 2) << arguments.front();
        EXPECT_THAT(command.captured.err.str(), StartsWith("Usage: tool"));
        EXPECT_THAT(command.captured.err.str(), HasSubstr("tool: error: "));
        EXPECT_EQ(command.captured.out.str(), "");
    }
    // The rejection names the bad encoding and lists the known ones.
    ConversionCommandLine unknown;
    unknown.parse({"--input-encoding", "ebcdic"});
    EXPECT_THAT(unknown.captured.err.str(),
                HasSubstr("unknown encoding 'ebcdic'; known encodings are utf-8, latin-1"));
}

// Case, hyphen and underscore variants of a supported name all parse.
TEST(CommandLine, EncodingNamesAreMatchedLoosely) {
    for (const std::string name :
         {"UTF-8", "utf8", "latin-1", "iso-8859-1", "ISO_8859_1", "cp1252", "ascii"}) {
        ConversionCommandLine command;
        EXPECT_EQ(command.parse({"--input-encoding", name}), std::nullopt) << name;
    }
}

// Records the paths an operation was given and whether they existed during the call.
struct RecordingOperation {
    void operator()(const fs::path& input, const std::optional<fs::path>& output) {
        inputPath = input;
        outputPath = output;
        // Reading the input inside the call proves the file exists while the operation runs. The
        // tests later check that it is gone.
        inputText = testing::readFile(input);
        if (output) {
            testing::writeFile(*output, result);
        }
        // The failure is thrown after the output has been written, so the tests also cover cleanup
        // of a partly used output file.
        if (fail) {
            throw std::runtime_error("operation failed");
        }
    }

    std::string result = "converted\n";
    bool fail = false;
    fs::path inputPath;
    std::optional<fs::path> outputPath;
    std::string inputText;
};

class CallWithFiles : public ::testing::Test {
protected:
    // A fresh CapturedStreams per call keeps output from earlier calls out of the check. std::ref
    // makes the recorded fields land in operation_ rather than in a copy.
    void call(const FileArguments& files, const std::string& standardInput = "") {
        captured_ = std::make_unique<CapturedStreams>(standardInput);
        call_with_files(std::ref(operation_), files, captured_->streams());
    }
    // hasOutput marks a converting tool. Without it, as with inputOnly below, the operation
    // receives no output path.
    static FileArguments converting() {
        FileArguments files;
        files.hasOutput = true;
        return files;
    }

    RecordingOperation operation_;
    std::unique_ptr<CapturedStreams> captured_;
    const testing::ScratchDirectory scratch_;
};

// With no names given, standard input is copied into a temporary file and the operation's output
// file is copied to standard output. Both temporaries are gone afterwards. "-" behaves the same
// way.
TEST_F(CallWithFiles, StandardStreamsPassThroughTemporaryFilesThatAreRemoved) {
    call(converting(), "obs\xC3\xA9\n");
    EXPECT_EQ(operation_.inputText, "obs\xC3\xA9\n");
    EXPECT_EQ(captured_->out.str(), "converted\n");
    EXPECT_FALSE(fs::exists(operation_.inputPath));
    ASSERT_TRUE(operation_.outputPath);
    EXPECT_FALSE(fs::exists(*operation_.outputPath));

    FileArguments dashes = converting();
    dashes.input = "-";
    dashes.output = "-";
    call(dashes, "x");
    EXPECT_EQ(operation_.inputText, "x");
    EXPECT_EQ(captured_->out.str(), "converted\n");
}

// Named files reach the operation unchanged. Standard input is ignored, and nothing is written to
// standard output.
TEST_F(CallWithFiles, NamedFilesAreUsedAsGiven) {
    FileArguments files = converting();
    files.input = scratch_.file("in.txt", "abc").string();
    files.output = (scratch_.path() / "out.xml").string();
    call(files, "ignored");
    EXPECT_EQ(operation_.inputPath, *files.input);
    EXPECT_EQ(operation_.outputPath, fs::path(*files.output));
    EXPECT_EQ(testing::readFile(*files.output), "converted\n");
    EXPECT_EQ(captured_->out.str(), "");

    FileArguments inputOnly;
    inputOnly.input = files.input;
    call(inputOnly);
    EXPECT_FALSE(operation_.outputPath) << "a validator has no output";
}

// For an output that is not a regular file, here /dev/null, the operation gets a temporary path
// instead, which is removed afterwards.
TEST_F(CallWithFiles, OutputThatIsNoRegularFileIsNeverHandedToTheOperation) {
    FileArguments files = converting();
    files.output = "/dev/null";
    call(files, "abc");
    ASSERT_TRUE(operation_.outputPath);
    EXPECT_NE(*operation_.outputPath, fs::path("/dev/null"));
    EXPECT_FALSE(fs::exists(*operation_.outputPath));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(captured_->out.str(), "");
}

// With discardOutput the operation still gets a path to write to, but that file is removed and
// nothing reaches standard output.
TEST_F(CallWithFiles, DiscardedOutputGoesToAScratchFileOnly) {
    FileArguments files = converting();
    files.discardOutput = true;
    call(files, "abc");
    ASSERT_TRUE(operation_.outputPath);
    EXPECT_FALSE(fs::exists(*operation_.outputPath));
    EXPECT_EQ(captured_->out.str(), "");
}

// When the operation throws, the exception propagates, both temporary files are removed and
// standard output stays empty.
TEST_F(CallWithFiles, TemporaryFilesAreRemovedWhenTheOperationFails) {
    operation_.fail = true;
    EXPECT_THROW(call(converting(), "abc"), std::runtime_error);
    EXPECT_FALSE(fs::exists(operation_.inputPath));
    EXPECT_FALSE(fs::exists(*operation_.outputPath));
    EXPECT_EQ(captured_->out.str(), "") << "a failed operation writes nothing to standard output";
}

// An empty value, an existing directory and a name ending in '/' are each rejected with "<value>
// is not a filename", for input and output alike. None of them ever reaches the operation.
TEST_F(CallWithFiles, ValuesThatAreNotFileNames) {
    for (const std::string& value :
         {std::string(), scratch_.path().string(), std::string("dir/")}) {
        FileArguments input = converting();
        input.input = value;
        try {
            call(input);
            ADD_FAILURE() << value;
        } catch (const AdesError& failure) {
            EXPECT_EQ(failure.what(), value + " is not a filename");
        }
        FileArguments output = converting();
        output.output = value;
        EXPECT_THROW(call(output), AdesError) << value;
    }
    EXPECT_TRUE(operation_.inputPath.empty()) << "the operation never ran";
}

// Standard input is checked against the input encoding. Non-ASCII bytes fail under ascii, and the
// message names standard input. Latin-1 bytes are passed on unchanged. The operation's output is
// checked against the UTF-8 default: a lone byte 0xE9 is not valid UTF-8, so the call throws and
// writes nothing.
TEST_F(CallWithFiles, TextMustFitItsEncoding) {
    FileArguments ascii = converting();
    ascii.inputEncoding = "ascii";
    try {
        call(ascii, "caf\xC3\xA9");
        ADD_FAILURE();
    } catch (const AdesError& failure) {
        EXPECT_STREQ(failure.what(), "standard input is not valid ascii text");
    }
    FileArguments latin1 = converting();
    latin1.inputEncoding = "latin-1";
    call(latin1, "caf\xE9");
    EXPECT_EQ(operation_.inputText, "caf\xE9") << "the bytes stay in their encoding";

    operation_.result = "caf\xE9";
    FileArguments utf8Output = converting();
    EXPECT_THROW(call(utf8Output), AdesError);
    EXPECT_EQ(captured_->out.str(), "");
}

// The result is 0 when the callable returns and 1 when it throws AdesError, with "tool: " and the
// message written to standard error.
TEST(RunReportingFailure, FailureGoesToStandardErrorWithStatusOne) {
    CapturedStreams captured;
    EXPECT_EQ(runReportingFailure("tool", captured.streams(), [] {}), 0);
    EXPECT_EQ(runReportingFailure("tool", captured.streams(), [] { throw AdesError("it broke"); }),
              1);
    EXPECT_EQ(captured.err.str(), "tool: it broke\n");
    EXPECT_EQ(captured.out.str(), "");
}

}  // namespace
}  // namespace ades

namespace ades {
namespace {

// Each line's two-byte UTF-8 sequence becomes one byte, so 6 input bytes per line give 5 output
// bytes: 100000 bytes in all for 20000 lines.
TEST(EncodedOutputFile, EncodesTextAcrossBufferBoundaries) {
    const testing::ScratchDirectory scratch;
    const fs::path path = scratch.path() / "out.txt";
    // Enough two-byte characters to cut some of them at a buffer boundary.
    std::string text;
    std::string expected;
    for (int line = 0; line < 20000; ++line) {
        text += "J\xC3\xB6rg\n";
        expected += "J\xF6rg\n";
    }
    EncodedOutputFile file(path, vantiro::text::Encoding::Latin1, "ISO-8859-1");
    file.stream() << text;
    // close finishes the encoding and writing. Conversion errors surface here, not at the stream
    // insertion.
    file.close();
    EXPECT_EQ(testing::readFile(path), expected);
}

// An unencodable character makes close throw, and the file keeps its earlier contents. Opening a
// file in a missing folder throws at construction.
TEST(EncodedOutputFile, CharacterWithoutByteStopsTheWritingAndKeepsTheOldFile) {
    const testing::ScratchDirectory scratch;
    const fs::path path = scratch.path() / "out.txt";
    testing::writeFile(path, "old lines\n");
    EncodedOutputFile file(path, vantiro::text::Encoding::Ascii, "US-ASCII");
    file.stream() << "fine\nprice \xE2\x82\xAC\n";
    try {
        file.close();
        ADD_FAILURE();
    } catch (const AdesError& failure) {
        EXPECT_THAT(failure.what(),
                    HasSubstr("the character U+20AC cannot be written in US-ASCII"));
    }
    EXPECT_EQ(testing::readFile(path), "old lines\n");
    EXPECT_THROW(EncodedOutputFile(scratch.path() / "no" / "folder.txt",
                                   vantiro::text::Encoding::Utf8, "UTF-8"),
                 AdesError);
}

}  // namespace
}  // namespace ades

namespace ades {
namespace {

// A line is printed only when the whole percentage grows. (0, 0) prints nothing. 50/200 gives 25%
// and 60/200 gives 30%. The repeated 50/200 is lower and is skipped, and 200/200 gives 100%.
// Leaving scope adds the final newline. A disabled display prints nothing, even when it is
// destroyed.
TEST(ProgressDisplay, ShowsGrowingPercentagesOnlyWhenEnabled) {
    std::ostringstream shown;
    {
        ProgressDisplay progress("tool", shown, true);
        progress(0, 0);
        progress(50, 200);
        progress(60, 200);
        progress(50, 200);
        progress(200, 200);
    }
    EXPECT_EQ(shown.str(), "\rtool: 25%\rtool: 30%\rtool: 100%\n");

    std::ostringstream hidden;
    {
        ProgressDisplay progress("tool", hidden, false);
        progress(50, 200);
    }
    EXPECT_EQ(hidden.str(), "");
}

}  // namespace
}  // namespace ades
