// The toolkit's output file: replaced only by a complete text, never replaced when it is a pipe
// or a device, and replaced as the file a link names.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reference/AtomicOutputFile.hpp"
#include "support/test_files.hpp"

namespace ades {
namespace {

namespace fs = std::filesystem;
using vantiro::test_support::read_bytes;
using vantiro::test_support::ScratchDir;
using vantiro::test_support::write_bytes;

// Counts directory entries, to show that no temporary file is left behind.
std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicOutputFile, ReplacesTheTargetOnlyOnCommit) {
    const ScratchDir scratch;
    write_bytes(scratch / "out", "old");
    {
        // Destroyed without commit, the writer must keep the old contents and leave no temporary
        // file.
        AtomicOutputFile abandoned(scratch / "out");
        abandoned.stream() << "half of a new text";
    }
    EXPECT_EQ(read_bytes(scratch / "out"), "old");
    EXPECT_EQ(filesIn(scratch.path()), 1u);

    AtomicOutputFile output(scratch / "out");
    output.stream() << "new";
    output.commit();
    EXPECT_EQ(read_bytes(scratch / "out"), "new");
    EXPECT_EQ(filesIn(scratch.path()), 1u);
}

TEST(AtomicOutputFile, WritesANamedPipeInPlace) {
    const ScratchDir scratch;
    const fs::path pipe = scratch / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open before any writer exists, so a reader is waiting when the
    // output opens the pipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    AtomicOutputFile output(pipe);
    output.stream() << "through the pipe";
    output.commit();

    char received[64] = {};
    const ssize_t size = ::read(reader, received, sizeof received);
    ::close(reader);
    // read may return -1 or 0, so the size is clamped before building the string.
    EXPECT_EQ(std::string(received, size > 0 ? static_cast<std::size_t>(size) : 0), "through the pipe");
    // The pipe must still be a FIFO and not have been replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(filesIn(scratch.path()), 1u);
}

TEST(AtomicOutputFile, ReplacesTheFileALinkNamesAndKeepsItsPermissions) {
    const ScratchDir scratch;
    write_bytes(scratch / "real", "old");
    // These owner-only permissions must survive the replacement.
    fs::permissions(scratch / "real", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real", scratch / "link");

    AtomicOutputFile output(scratch / "link");
    output.stream() << "new";
    output.commit();

    // The link itself stays, and the file it names receives the new text.
    EXPECT_TRUE(fs::is_symlink(scratch / "link"));
    EXPECT_EQ(read_bytes(scratch / "real"), "new");
    EXPECT_EQ(fs::status(scratch / "real").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace ades
