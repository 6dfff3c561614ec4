// The route's working folder: unique, and gone whatever happens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bridge/work_directory.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Two folders made under a parent that does not exist yet must both be direct children of it,
// start with the prefix and differ from each other. So each construction creates missing parents
// and picks a fresh name.
TEST(WorkDirectory, CreatesTheParentAndUniqueFoldersWithThePrefix) {
    const test_support::ScratchDir scratch;
    const fs::path parent = scratch / "a" / "logs";
    const WorkDirectory first(parent, "iau_gui_");
    const WorkDirectory second(parent, "iau_gui_");
    EXPECT_TRUE(fs::is_directory(first.path()));
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first.path().parent_path(), parent);
    EXPECT_TRUE(first.path().filename().string().starts_with("iau_gui_"));
}

// Leaving the try block by an exception must still delete the folder with its nested content but
// not the parent. The second half checks that remove() deletes the folder early, before
// destruction.
TEST(WorkDirectory, IsRemovedWithItsContentAlsoOnFailure) {
    const test_support::ScratchDir scratch;
    fs::path kept;
    try {
        const WorkDirectory work(scratch.path(), "iau_gui_");
        kept = work.path();
        fs::create_directories(work / "sub");
        test_support::write_bytes(work / "sub" / "file", "x");
        throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(scratch.path()));

    WorkDirectory work(scratch.path(), "iau_gui_");
    test_support::write_bytes(work / "file", "x");
    work.remove();
    EXPECT_FALSE(fs::exists(work.path()));
}

// A process id that belonged to a process that has ended.
pid_t ended_process() {
    // The child exits at once and the parent reaps it before returning, so the returned id names a
    // process that has already ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Each signal is raised inside a forked child that holds a folder with two files. The child must
// still die by that same signal, so cleanup must not swallow it, and the scratch folder must be
// empty afterwards. The _exit(0) is reached only if the signal did not end the child.
TEST(WorkDirectory, AnInterruptedConversionLeavesNothingBehind) {
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) {
        const test_support::ScratchDir scratch;
        const pid_t child = ::fork();
        if (child == 0) {
            const WorkDirectory work(scratch.path(), "iau_gui_");
            test_support::write_bytes(work / "input.obs", "a copy of the input");
            test_support::write_bytes(work / "middle.xml", "<ades/>");
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the signal takes its course";
        EXPECT_TRUE(fs::is_empty(scratch.path())) << strsignal(signal);
    }
}

// Only a prefixed name carrying an ended process id is deleted when a new WorkDirectory is made. A
// live id, a name with no id and a name with another prefix are all left in place.
TEST(WorkDirectory, FoldersOfKilledRunsGoWhenTheNextOneStarts) {
    const test_support::ScratchDir scratch;
    const std::string killed = "iau_gui_" + std::to_string(ended_process()) + "_abcdef";
    const std::string running = "iau_gui_1_abcdef";  // init never ends
    for (const std::string& name : {killed, running, std::string("iau_gui_abcdef"), std::string("other_1")}) {
        fs::create_directories(scratch / name);
        test_support::write_bytes(scratch / name / "input.obs", "x");
    }
    const WorkDirectory work(scratch.path(), "iau_gui_");
    EXPECT_FALSE(fs::exists(scratch / killed));
    EXPECT_TRUE(fs::exists(scratch / running));
    EXPECT_TRUE(fs::exists(scratch / "iau_gui_abcdef")) << "a name without process id is not ours to judge";
    EXPECT_TRUE(fs::exists(scratch / "other_1"));
}

// A plain file standing at the parent's path makes creating the parent fail, and the
// std::filesystem error reaches the caller unchanged.
TEST(WorkDirectory, ParentThatCannotBeCreatedFailsWithTheFileSystemMessage) {
    const test_support::ScratchDir scratch;
    test_support::write_bytes(scratch / "logs", "a file, not a folder");
    EXPECT_THROW(WorkDirectory(scratch / "logs", "iau_gui_"), fs::filesystem_error);
}

}  // namespace
}  // namespace vantiro
