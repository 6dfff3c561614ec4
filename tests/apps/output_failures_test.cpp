// Every program with its output going nowhere: standard output on a full device, an output file
// on a full file system, a conversion interrupted half-way. Each must fail with a status other
// than 0 and the reason on standard error, and leave no partial or temporary file behind.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_command.hpp"
#include "support/small_file_system.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vantiro::test_support::read_bytes;
using vantiro::test_support::ScratchDir;
using vantiro::test_support::shell_quoted;
using vantiro::test_support::SmallFileSystem;
using vantiro::test_support::write_bytes;

// kData holds the reference schemas; validate is given general.xsd from there.
const fs::path kTools = vantiro::test_support::binary_dir() / "bin";
const fs::path kData = vantiro::test_support::source_dir() / "reference" / "data";

// Directory order is kept as it comes. The results are compared only with lists of at most one
// name, so the order does not matter.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// Inputs of every kind, large enough (a few hundred kilobytes of output) to fill a small file
// system: OBS80 lines, and the same observations as ADES XML, PSV and JSON.
class Inputs {
public:
    // The inputs are built on first use and shared by every test in the process. Their folder
    // lives as long as the static object.
    static const Inputs& get() {
        static const Inputs inputs;
        return inputs;
    }
    fs::path path(const std::string& name) const { return folder_ / name; }

private:
    Inputs() {
        // 2000 identical OBS80 lines after a COD header. The XML, PSV and JSON inputs are made
        // from them by the toolkit's own converters, so every input holds the same observations.
        std::string obs80 = "COD 568\n";
        for (int line = 0; line < 2000; ++line) {
            obs80 += "00433         C2015 10 19.36445 04 16 45.66 -02 06 29.9          18.7 RqEU023568\n";
        }
        write_bytes(folder_ / "in.obs80", obs80);
        convert("mpc80coltoxml", "in.obs80", "in.xml");
        convert("xmltopsv", "in.xml", "in.psv");
        convert("xmltojson", "in.xml", "in.json");
    }
    void convert(const std::string& tool, const std::string& input, const std::string& output) const {
        const auto outcome =
            vantiro::test_support::run_command(folder_.path(), kTools / tool, {input, output});
        // A failing converter throws out of the constructor, so the function-local static is not
        // initialised and the next get() tries again.
        if (outcome.status != 0) throw std::runtime_error(tool + " failed: " + outcome.out + outcome.err);
    }
    ScratchDir folder_;
};

struct Program {
    std::string tool;
    std::vector<std::string> arguments;  // "IN" stands for the input file, "OUT" for the output file
    std::string input;                   // the name of the input among Inputs
};

// For example, {"IN", "OUT"} becomes the absolute path of the named input followed by `out`. Other
// arguments pass unchanged. Inputs::get() is reached only for an "IN" argument, so {"--help"}
// builds no inputs.
std::vector<std::string> with_files(const Program& program, const fs::path& out) {
    std::vector<std::string> arguments;
    for (const std::string& argument : program.arguments) {
        arguments.push_back(argument == "IN"    ? Inputs::get().path(program.input).string()
                            : argument == "OUT" ? out.string()
                                                : argument);
    }
    return arguments;
}

struct Outcome {
    int status;
    std::string err;
};

// Runs the program in `folder` with standard output going to `stdout_target`.
Outcome run(const Program& program, const fs::path& folder, const fs::path& out, const std::string& stdout_target) {
    // TMPDIR points at the same folder the program runs in, so any temporary file it makes lands
    // where the test can see it.
    std::string command = "cd " + shell_quoted(folder.string()) + " && TMPDIR=" + shell_quoted(folder.string()) +
                          " " + shell_quoted((kTools / program.tool).string());
    for (const std::string& argument : with_files(program, out)) command += " " + shell_quoted(argument);
    // Standard error goes to a file beside the folder, not inside it, so it never shows up when
    // the folder's contents are checked.
    const fs::path err = folder.parent_path() / (folder.filename().string() + ".stderr");
    // Standard input is /dev/null, so no program waits for input. `stdout_target` is a device path
    // chosen by the caller.
    command += " < /dev/null > " + stdout_target + " 2> " + shell_quoted(err.string());
    const int raw = std::system(command.c_str());
    // A shell that does not exit normally gives status -1.
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(err)};
    fs::remove(err);
    return outcome;
}

std::string label(const Program& program) {
    std::string text = program.tool;
    for (const std::string& argument : program.arguments) text += " " + argument;
    return text;
}

// Every write to /dev/full fails with "No space left on device", so even --help must report that
// it could not write. "annot write" matches both "Cannot" and "cannot".
TEST(OutputFailures, StandardOutputOnAFullDeviceFailsEveryProgram) {
    const std::vector<Program> programs = {
        {"mpc80coltoxml", {"IN"}, "in.obs80"},
        {"xmltompc80col", {"IN"}, "in.xml"},
        {"psvtoxml", {"IN"}, "in.psv"},
        {"xmltopsv", {"IN"}, "in.xml"},
        {"jsontoxml", {"IN"}, "in.json"},
        {"xmltojson", {"IN"}, "in.xml"},
        {"valsubmit", {"IN"}, "in.xml"},
        {"valgeneral", {"IN"}, "in.xml"},
        {"valall", {"IN"}, "in.xml"},
        {"validate", {(kData / "xsd" / "general.xsd").string(), "IN"}, "in.xml"},
        {"readxmlpy", {"IN"}, "in.xml"},
        {"mpc80coltoxml", {"--help"}, ""},
        {"vantiro", {"convert", "--to", "psv", "IN"}, "in.obs80"},
        {"vantiro", {"detect", "IN"}, "in.obs80"},
        {"vantiro", {"validate", "IN"}, "in.obs80"},
        {"vantiro", {"--help"}, ""},
    };
    for (const Program& program : programs) {
        const ScratchDir folder;
        // An empty output path, since none of these programs is given OUT.
        const Outcome outcome = run(program, folder.path(), {}, "/dev/full");
        EXPECT_NE(outcome.status, 0) << label(program);
        EXPECT_THAT(outcome.err, HasSubstr("annot write")) << label(program);
        EXPECT_THAT(outcome.err, HasSubstr("No space left on device")) << label(program);
    }
}

// OUT is the last argument of each entry; the interrupted-conversion test relies on that when it
// drops it so that output goes to standard output.
const std::vector<Program> kConverters = {
    {"mpc80coltoxml", {"IN", "OUT"}, "in.obs80"},
    {"xmltompc80col", {"IN", "OUT"}, "in.xml"},
    {"psvtoxml", {"IN", "OUT"}, "in.psv"},
    {"xmltopsv", {"IN", "OUT"}, "in.xml"},
    {"jsontoxml", {"IN", "OUT"}, "in.json"},
    {"xmltojson", {"IN", "OUT"}, "in.xml"},
    {"vantiro", {"convert", "--to", "ades-xml-2022", "IN", "-o", "OUT"}, "in.obs80"},
};

TEST(OutputFailures, AnOutputFileOnAFullFileSystemFailsAndLeavesTheOldOne) {
    for (const Program& program : kConverters) {
        // The inputs yield a few hundred kilobytes of output, more than this 64 KiB file system
        // holds. When it cannot be mounted, GTEST_SKIP leaves the whole test, not just this
        // program.
        const SmallFileSystem small(64 * 1024);
        if (!small.mounted()) GTEST_SKIP() << small.reason();
        const ScratchDir folder;
        write_bytes(small / "out", "old");
        const Outcome outcome = run(program, folder.path(), small / "out", "/dev/null");
        EXPECT_NE(outcome.status, 0) << label(program);
        EXPECT_THAT(outcome.err, HasSubstr("No space left on device")) << label(program);
        EXPECT_EQ(read_bytes(small / "out"), "old") << label(program);
        // Only "out" may remain on the small file system, and the folder given as TMPDIR must stay
        // empty.
        EXPECT_EQ(names_in(small.path()), std::vector<std::string>{"out"}) << label(program);
        EXPECT_TRUE(names_in(folder.path()).empty()) << label(program);  // its temporary folder
    }
}

// Starts `program` reading its input from a named pipe, feeds it the first half of the input,
// lets it work on that and stops it with `signal`. Gives how the process ended.
int interrupted_half_way(const Program& program, const fs::path& folder, const fs::path& out, int signal) {
    // A named pipe makes the program block after half the input rather than reach its end, so the
    // signal catches it mid-conversion.
    const fs::path pipe = folder / "input";
    if (::mkfifo(pipe.c_str(), 0600) != 0) return -1;
    std::vector<std::string> arguments = with_files(program, out);
    // The input's path among Inputs is replaced by the pipe's path.
    for (std::string& argument : arguments) {
        if (argument == Inputs::get().path(program.input).string()) argument = pipe.string();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TMPDIR", folder.c_str(), 1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDERR_FILENO);
        // When writing to standard output, that output goes to a file beside the watched folders,
        // so partial output does not disturb their checks. execv returns only on failure, which
        // the child reports as status 127.
        if (out.empty()) {
            const int stdout_file = ::open((folder.parent_path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(stdout_file, STDOUT_FILENO);
        } else {
            ::dup2(null, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        const std::string tool = (kTools / program.tool).string();
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    const std::string input = read_bytes(Inputs::get().path(program.input));
    // Opening a pipe for writing blocks until the child opens it for reading. If the open fails,
    // nothing is written, and the program is still signalled.
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    const std::size_t half = input.size() / 2;
    // Loops because write may take fewer bytes than asked for.
    for (std::size_t written = 0; writer >= 0 && written < half;) {
        const ssize_t count = ::write(writer, input.data() + written, half - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    // 300 ms to read the half and start writing. The write end stays open until after waitpid, so
    // the program never sees the end of its input and is still waiting when the signal arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (writer >= 0) ::close(writer);
    fs::remove(pipe);
    return status;
}

TEST(OutputFailures, AnInterruptedConversionLeavesNothingBehind) {
    ::signal(SIGPIPE, SIG_IGN);  // the pipe's reader goes away with the interrupted program
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const bool to_file : {true, false}) {
            for (Program program : kConverters) {
                if (program.tool == "vantiro" || program.tool == "jsontoxml" || program.tool == "xmltojson") {
                    continue;  // they read their whole input before they write
                }
                // Drops OUT, so the converter writes to standard output.
                if (!to_file) program.arguments.pop_back();
                const std::string what = label(program) + (signal == SIGINT ? " with SIGINT" : " with SIGTERM");
                const ScratchDir scratch;
                const fs::path output_folder = scratch / "output";
                const fs::path temporary_folder = scratch / "temporary";
                fs::create_directories(output_folder);
                fs::create_directories(temporary_folder);
                write_bytes(output_folder / "out", "old");
                // TMPDIR and the output file are kept in separate folders, so a leftover temporary
                // file and a replaced output file are checked apart.
                const int status = interrupted_half_way(program, temporary_folder,
                                                        to_file ? output_folder / "out" : fs::path(), signal);
                // The program must end by the signal itself, not by a call to exit.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what << ": status " << status;
                EXPECT_EQ(read_bytes(output_folder / "out"), "old") << what;
                EXPECT_EQ(names_in(output_folder), std::vector<std::string>{"out"}) << what;
                EXPECT_TRUE(names_in(temporary_folder).empty()) << what;
            }
        }
    }
}

}  // namespace
