// The file that appears only when complete: replaced only by a complete text, in both ways of
// keeping the text until then; never replaced when it is a pipe or a device; replaced as the
// file a link names; nothing left behind by a failure, an abandoned output or an interrupt.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/small_file_system.hpp"
#include "support/test_files.hpp"
#include "text/output_file.hpp"

namespace vantiro::text {
namespace {

namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::ScratchDir;
using test_support::SmallFileSystem;
using test_support::write_bytes;
using Staging = OutputFile::Staging;

// Collects the folder's entries by file name in directory iteration order, which is unspecified,
// so the tests only compare the result with an empty list or with a single name.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class OutputFileStaging : public ::testing::TestWithParam<Staging> {};

// The name generator appends Unnamed or Named to each test name, so a failure shows which staging
// way broke.
INSTANTIATE_TEST_SUITE_P(BothWays, OutputFileStaging, ::testing::Values(Staging::Unnamed, Staging::Named),
                         [](const auto& info) { return info.param == Staging::Unnamed ? "Unnamed" : "Named"; });

TEST_P(OutputFileStaging, ReplacesTheTargetOnlyOnCommit) {
    const ScratchDir scratch;
    write_bytes(scratch / "out", "old");
    {
        // The inner scope ends without commit, so the destructor must abandon the output: the old
        // text stays and no staging file is left in the folder.
        OutputFile abandoned(scratch / "out", GetParam());
        abandoned.stream() << "half of a new text";
        abandoned.write(std::string(3u << 20, 'x'));  // past the buffer, into the file
        // This is checked while the output is still open, so even text already past the buffer
        // must not have reached the target.
        EXPECT_EQ(read_bytes(scratch / "out"), "old");
    }
    EXPECT_EQ(read_bytes(scratch / "out"), "old");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out"});

    OutputFile output(scratch / "out", GetParam());
    output.stream() << "new";
    output.write(" text");
    output.commit();
    EXPECT_EQ(read_bytes(scratch / "out"), "new text");
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"out"});
}

TEST_P(OutputFileStaging, CreatesANewFileOnlyOnCommit) {
    const ScratchDir scratch;
    {
        OutputFile abandoned(scratch / "new", GetParam());
        abandoned.write("text");
    }
    EXPECT_TRUE(names_in(scratch.path()).empty());

    OutputFile output(scratch / "new", GetParam());
    output.write("text");
    // Only unnamed staging must leave the folder empty before commit; a named staging file may be
    // visible until then.
    if (GetParam() == Staging::Unnamed) {
        EXPECT_TRUE(names_in(scratch.path()).empty());
    }
    output.commit();
    EXPECT_EQ(read_bytes(scratch / "new"), "text");
    EXPECT_EQ(fs::status(scratch / "new").permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

TEST_P(OutputFileStaging, ReplacesTheFileALinkNamesAndKeepsItsPermissions) {
    const ScratchDir scratch;
    write_bytes(scratch / "real", "old");
    fs::permissions(scratch / "real", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link target is relative, so it resolves to the real file beside the link.
    fs::create_symlink("real", scratch / "link");

    OutputFile output(scratch / "link", GetParam());
    output.stream() << "new";
    output.commit();

    EXPECT_TRUE(fs::is_symlink(scratch / "link"));
    EXPECT_EQ(read_bytes(scratch / "real"), "new");
    // The new text lands in the linked file, the link stays a link, and the mode 0640 set above
    // survives.
    EXPECT_EQ(fs::status(scratch / "real").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_P(OutputFileStaging, AFixedNameRefusesALinkOrADeviceAndReplacesOnlyAFile) {
    const ScratchDir scratch;
    write_bytes(scratch / "victim", "precious");
    fs::create_symlink("victim", scratch / "link");
    fs::create_symlink("absent", scratch / "dangling");
    fs::create_symlink("/dev/null", scratch / "device");
    // With Links::Refuse, each kind of link is refused at construction with std::system_error,
    // whether it names a file, nothing or a device.
    for (const char* name : {"link", "dangling", "device"}) {
        EXPECT_THROW(OutputFile(scratch / name, GetParam(), OutputFile::Links::Refuse), std::system_error) << name;
    }
    EXPECT_EQ(read_bytes(scratch / "victim"), "precious");
    // Refusing the dangling link must not create the file it names.
    EXPECT_FALSE(fs::exists(scratch / "absent"));

    write_bytes(scratch / "report", "old");
    OutputFile report(scratch / "report", GetParam(), OutputFile::Links::Refuse);
    report.write("new");
    // A link planted before the new text takes the name is replaced, not followed.
    fs::remove(scratch / "report");
    fs::create_symlink("victim", scratch / "report");
    report.commit();
    // Commit puts a regular file under the name instead of writing through the planted link, so
    // the file the link named keeps its text.
    EXPECT_FALSE(fs::is_symlink(scratch / "report"));
    EXPECT_EQ(read_bytes(scratch / "report"), "new");
    EXPECT_EQ(read_bytes(scratch / "victim"), "precious");
}

TEST_P(OutputFileStaging, AFullFileSystemFailsTheOutputAndKeepsTheTarget) {
    // A 64 KiB file system cannot hold the 256 KiB text below; when it cannot be mounted, the test
    // is skipped with the reason.
    const SmallFileSystem small(64 * 1024);
    if (!small.mounted()) GTEST_SKIP() << small.reason();
    write_bytes(small / "out", "old");
    try {
        OutputFile output(small / "out", GetParam());
        output.stream() << std::string(256 * 1024, 'x');
        output.commit();
        ADD_FAILURE() << "a full file system went unnoticed";
    } catch (const std::system_error& failure) {
        // The failure may come from the stream or from commit, since both sit in the try, but it
        // must carry ENOSPC and name the target in its message.
        EXPECT_EQ(failure.code(), std::errc::no_space_on_device);
        EXPECT_NE(std::string(failure.what()).find("Cannot write '" + (small / "out").string() + "'"),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(read_bytes(small / "out"), "old");
    EXPECT_EQ(names_in(small.path()), std::vector<std::string>{"out"});

    OutputFile direct(small / "out", GetParam());
    // 3 MiB cannot fit in 64 KiB, so write itself throws as its data goes past the buffer, before
    // any commit.
    EXPECT_THROW(direct.write(std::string(3u << 20, 'x')), std::system_error);
}

TEST(OutputFile, WritesANamedPipeAndADeviceInPlace) {
    const ScratchDir scratch;
    const fs::path pipe = scratch / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is opened first and without blocking, because opening a FIFO for writing blocks
    // until some process has it open for reading.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    OutputFile output(pipe);
    // in_place() reports that no staging is used: the text goes straight to the pipe, and no file
    // is created beside it.
    EXPECT_TRUE(output.in_place());
    output.stream() << "through the pipe";
    output.commit();

    char received[64] = {};
    const ssize_t size = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_EQ(std::string(received, size > 0 ? static_cast<std::size_t>(size) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"pipe"});

    OutputFile null_device("/dev/null");
    null_device.write("discarded");
    null_device.commit();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    OutputFile full_device("/dev/full");
    full_device.write("lost");
    // Writes to /dev/full fail with ENOSPC; the small text is still held back after write, so the
    // failure surfaces at commit.
    EXPECT_THROW(full_device.commit(), std::system_error);
}

TEST(OutputFile, FailsForAFolderThatIsNotThere) {
    const ScratchDir scratch;
    // A missing folder is reported at construction in both ways, before any text is written.
    EXPECT_THROW(OutputFile(scratch / "missing" / "out"), std::system_error);
    EXPECT_THROW(OutputFile(scratch / "missing" / "out", Staging::Named), std::system_error);
}

// A child process writes half an output and is then stopped by `signal`; what it leaves in the
// folder is returned.
std::vector<std::string> left_after_signal(Staging staging, int signal) {
    const ScratchDir scratch;
    write_bytes(scratch / "out", "old");
    const pid_t child = ::fork();
    // The child writes 3 MiB and raises the signal; _exit is only reached if the signal did not
    // kill it, and then the WIFSIGNALED check below fails.
    if (child == 0) {
        OutputFile output(scratch / "out", staging);
        output.write(std::string(3u << 20, 'x'));
        ::raise(signal);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    // The parent checks the folder it created before the fork: the target must keep its old text.
    EXPECT_EQ(read_bytes(scratch / "out"), "old");
    return names_in(scratch.path());
}

TEST(OutputFile, AnInterruptLeavesNothingBehind) {
    for (const Staging staging : {Staging::Unnamed, Staging::Named}) {
        for (const int signal : {SIGINT, SIGTERM}) {
            EXPECT_EQ(left_after_signal(staging, signal), std::vector<std::string>{"out"})
                << "signal " << signal << (staging == Staging::Named ? ", named" : ", unnamed");
        }
    }
    // SIGKILL cannot be caught, so it is checked only with unnamed staging, which gives the output
    // no name in the folder that would need removing.
    EXPECT_EQ(left_after_signal(Staging::Unnamed, SIGKILL), std::vector<std::string>{"out"});
}

}  // namespace
}  // namespace vantiro::text
