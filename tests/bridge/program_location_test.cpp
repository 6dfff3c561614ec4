// Where the programs keep the reference route's working folders, run from a build or installed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "bridge/iau_route.hpp"
#include "bridge/program_location.hpp"
#include "core/pipeline.hpp"
#include "support/test_files.hpp"

namespace {

namespace fs = std::filesystem;
using vantiro::installed_share_directory;
using vantiro::route_project_root;
using vantiro::route_work_root;

// Each test gets its own scratch folder, deleted when the test ends.
class ProgramLocation : public ::testing::Test {
protected:
    const vantiro::test_support::ScratchDir scratch_;
};

// A bin folder counts as installed only when its parent holds share/vantiro. Then the share folder
// is returned and the project root is empty. Without it, the project root is the parent of bin.
TEST_F(ProgramLocation, AnInstalledProgramKeepsNoFilesBelowItsPrefix) {
    const fs::path prefix = scratch_ / "prefix";
    fs::create_directories(prefix / "bin");
    // bin/ alone is no installation: a build or a folder of its own.
    EXPECT_FALSE(installed_share_directory(prefix / "bin"));
    EXPECT_EQ(route_project_root(prefix / "bin"), prefix);

    fs::create_directories(prefix / "share" / "vantiro");
    // A trailing separator or "." after bin must give the same answer.
    for (const fs::path& bin : {prefix / "bin", prefix / "bin/", prefix / "bin" / "."}) {
        EXPECT_EQ(installed_share_directory(bin), prefix / "share" / "vantiro") << bin;
        EXPECT_EQ(route_project_root(bin), fs::path()) << bin;
    }
    // A build's bin/ beside other folders is not mistaken for one.
    EXPECT_FALSE(installed_share_directory(scratch_ / "build"));
}

// route_work_root creates logs/ under the root and returns it, and a second call finds it there.
// An empty root, a file named logs, or a root that is itself a file all give the system temporary
// folder.
TEST_F(ProgramLocation, TheWorkRootIsLogsWhereItCanBeMadeElseTheTemporaryFolder) {
    EXPECT_EQ(route_work_root(scratch_.path()), scratch_ / "logs");
    EXPECT_TRUE(fs::is_directory(scratch_ / "logs"));
    EXPECT_EQ(route_work_root(scratch_.path()), scratch_ / "logs");  // and when it is there

    EXPECT_EQ(route_work_root({}), fs::temp_directory_path());
    // logs cannot be made: a file stands in its place, or the project root is a file.
    const fs::path blocked = scratch_ / "blocked";
    fs::create_directories(blocked);
    vantiro::test_support::write_bytes(blocked / "logs", "");
    EXPECT_EQ(route_work_root(blocked), fs::temp_directory_path());
    EXPECT_EQ(route_work_root(blocked / "logs"), fs::temp_directory_path());
}

// A root the user cannot write to gives the temporary folder. The superuser ignores permission
// bits, so the test is skipped for that user. Write permission is restored so the scratch folder
// can be removed.
TEST_F(ProgramLocation, AReadOnlyProjectRootSendsTheWorkToTheTemporaryFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path read_only = scratch_ / "read_only";
    fs::create_directories(read_only);
    fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(route_work_root(read_only), fs::temp_directory_path());
    fs::permissions(read_only, fs::perms::owner_all);
}

// Sets TMPDIR for the life of the object.
class TemporaryFolderOverride {
public:
    // Keeps the previous TMPDIR, if set, and overwrites it; the 1 allows replacing an existing
    // value.
    explicit TemporaryFolderOverride(const fs::path& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // An empty old_ means TMPDIR was unset or empty, and either way it is unset again.
    ~TemporaryFolderOverride() {
        if (old_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

// TMPDIR points the temporary folder at scratch_/tmp. With logs/ blocked by a file, the route must
// convert there and leave the folder empty, while the logs file stays a regular file.
TEST_F(ProgramLocation, TheRouteConvertsInTheTemporaryFolderWhenLogsCannotBeMade) {
    const fs::path temporary = scratch_ / "tmp";
    fs::create_directories(temporary);
    const TemporaryFolderOverride override_tmpdir(temporary);
    const fs::path project = scratch_ / "read_only_project";
    fs::create_directories(project);
    vantiro::test_support::write_bytes(project / "logs", "");

    const std::string obs80 = vantiro::read_text(vantiro::test_support::fixture("gui/sample.obs").string());
    std::ostringstream report;
    const vantiro::IauBackend backend({}, report);
    const std::string xml = vantiro::iau_convert_text(
        {.conversion = {.target = vantiro::Format::ades_xml(vantiro::AdesVersion::V2022)}, .project_root = project}, obs80, backend);
    EXPECT_NE(xml.find("<ades version=\"2022\">"), std::string::npos) << xml;
    EXPECT_TRUE(fs::is_empty(temporary));
    EXPECT_TRUE(fs::is_regular_file(project / "logs"));
}

}  // namespace
