// The route's working folder: unique, and gone whatever happens.
#include <gtest/gtest.h>

#include "bridge/work_directory.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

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

TEST(WorkDirectory, ParentThatCannotBeCreatedFailsWithTheFileSystemMessage) {
    const test_support::ScratchDir scratch;
    test_support::write_bytes(scratch / "logs", "a file, not a folder");
    EXPECT_THROW(WorkDirectory(scratch / "logs", "iau_gui_"), fs::filesystem_error);
}

}  // namespace
}  // namespace vantiro
