// Rewriting loose PSV version lines for the toolkit's PSV converter.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "bridge/psv_version_line.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Loose forms with spaces around "#", "version" and "=" become "#version=YYYY". Only lower-case
// "version" with four digits matches. Blank or whitespace-only lines directly before or after the
// version line are removed, and at the end of the text the final line break goes too.
TEST(NormalizePsvVersionLines, RewritesLooseVersionLinesOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"# version 2017\nrest\n", "#version=2017\nrest\n"},
        {"  #  version =  2022 \nrest\n", "#version=2022\nrest\n"},
        {"#version=2017\nrest\n", "#version=2017\nrest\n"},
        // Capital V and two digits are no version line for the patterns.
        {"# Version 2017\nrest\n", "# Version 2017\nrest\n"},
        {"# version 17\nrest\n", "# version 17\nrest\n"},
        // Blank lines directly around a version line go with it.
        {"#version=2017\n\nrest\n", "#version=2017\nrest\n"},
        {"head\n \n# version 2017\n\t\nrest\n", "head\n#version=2017\nrest\n"},
        // At the very end the final line break goes too.
        {"rest\n# version 2017\n", "rest\n#version=2017"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(normalize_psv_version_lines(text), expected) << text;
    }
}

class NormalizedPsvForIau : public ::testing::Test {
protected:
    // Writes the text as scratch_/input.psv and returns that path.
    fs::path write_input(const std::string& text) {
        const fs::path input = scratch_ / "input.psv";
        test_support::write_bytes(input, text);
        return input;
    }

    test_support::ScratchDir scratch_;
};

// A strict version line needs no copy: the input itself is converted and there is nothing to
// delete.
TEST_F(NormalizedPsvForIau, StrictVersionLineNeedsNoCopy) {
    const fs::path input = write_input("#version=2017\npermID|stn\n");
    const NormalizedPsvInput prepared = _normalized_psv_for_iau(input, scratch_ / "output.xml");
    EXPECT_EQ(prepared.path_to_convert(), input);
    EXPECT_FALSE(prepared.copy_to_delete());
}

// The copy is the output's stem plus ".iau-input.psv" beside the output, with missing folders
// created. It holds the normalised text with LF line ends. It is removed when the
// NormalizedPsvInput is destroyed, and the input stays byte for byte as it was.
TEST_F(NormalizedPsvForIau, WritesTheCopyBesideTheOutputAndDeletesItAfterwards) {
    const fs::path input = write_input("# version 2017\r\n\r\npermID|stn\r\n");
    const fs::path copy = scratch_ / "out" / "sub" / "output.iau-input.psv";
    {
        const NormalizedPsvInput prepared =
            _normalized_psv_for_iau(input, scratch_ / "out" / "sub" / "output.xml");
        EXPECT_EQ(prepared.path_to_convert(), copy);
        EXPECT_EQ(prepared.copy_to_delete(), copy);
        EXPECT_EQ(test_support::read_bytes(copy), "#version=2017\npermID|stn\n");
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(test_support::read_bytes(input), "# version 2017\r\n\r\npermID|stn\r\n");
}

// When the usual copy name is taken, here by the input itself, another name starting with
// "output.iau-input-" and ending in ".psv" is chosen. That copy is deleted, while the input stays.
TEST_F(NormalizedPsvForIau, LeavesAFileAtTheCopyPlaceAlone) {
    // Converting "output.iau-input.psv" into "output.xml": the copy must not replace the input.
    const fs::path input = scratch_ / "output.iau-input.psv";
    test_support::write_bytes(input, "# version 2022\npermID|stn\n");
    fs::path copy;
    {
        const NormalizedPsvInput prepared = _normalized_psv_for_iau(input, scratch_ / "output.xml");
        copy = prepared.path_to_convert();
        EXPECT_NE(copy, input);
        EXPECT_TRUE(copy.filename().string().starts_with("output.iau-input-")) << copy;
        EXPECT_EQ(copy.extension(), ".psv");
        EXPECT_EQ(test_support::read_bytes(copy), "#version=2022\npermID|stn\n");
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(test_support::read_bytes(input), "# version 2022\npermID|stn\n");
}

// For each signal, a forked child makes a copy and then raises the signal. The child must still
// die of that signal, so clean-up on the signal has to pass it on rather than swallow it, and no
// copy may remain.
TEST_F(NormalizedPsvForIau, AnInterruptLeavesNoCopyBehind) {
    const fs::path input = write_input("# version 2017\npermID|stn\n");
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE}) {
        const pid_t child = ::fork();
        if (child == 0) {
            const NormalizedPsvInput prepared = _normalized_psv_for_iau(input, scratch_ / "output.xml");
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the signal takes its course";
        EXPECT_FALSE(fs::exists(scratch_ / "output.iau-input.psv")) << strsignal(signal);
        EXPECT_TRUE(fs::exists(input));
    }
}

}  // namespace
}  // namespace vantiro
