// Where the window keeps its settings and finds its icons, run from a build or installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "gui/app_locations.hpp"
#include "support/test_files.hpp"

namespace vantiro::gui {
namespace {

namespace fs = std::filesystem;

class AppLocationsTest : public ::testing::Test {
protected:
    // Only bin_ is made here. config_ is left absent so that each test can see whether
    // locations_for_executable_dir creates it.
    AppLocationsTest() { fs::create_directories(bin_); }

    // The other paths are built from this one. Members are initialised in declaration order, so
    // scratch_ must stay declared first.
    const test_support::ScratchDir scratch_;
    const fs::path prefix_ = scratch_ / "prefix";
    const fs::path bin_ = prefix_ / "bin";
    const fs::path config_ = scratch_ / "config" / "vantiro";
};

TEST_F(AppLocationsTest, ABuildKeepsEverythingBesideTheExecutable) {
    const AppLocations locations = locations_for_executable_dir(bin_, config_);
    EXPECT_EQ(locations.runtime_root, bin_);
    EXPECT_EQ(locations.resource_root, bin_);
    EXPECT_EQ(locations.project_root, prefix_);
    // A build must not create the configuration folder.
    EXPECT_FALSE(fs::exists(config_));
}

TEST_F(AppLocationsTest, AnInstalledWindowKeepsItsSettingsInTheUsersConfigurationFolder) {
    // This share/vantiro/assets folder under the prefix is the only difference from the build case
    // above, and it turns the layout into an installed one.
    fs::create_directories(prefix_ / "share" / "vantiro" / "assets");
    const AppLocations locations = locations_for_executable_dir(bin_, config_);
    // Even where the superuser could write beside the executable.
    EXPECT_EQ(locations.runtime_root, config_);
    EXPECT_TRUE(fs::is_directory(config_));
    EXPECT_EQ(locations.resource_root, prefix_ / "share" / "vantiro");
    EXPECT_EQ(locations.project_root, fs::path());  // the route works in the temporary folder
}

TEST_F(AppLocationsTest, AReadOnlyFolderOfItsOwnSendsTheSettingsToTheConfigurationFolder) {
    // A process with effective user id 0 is not stopped by permission bits, so the read-only
    // folder would not be read-only.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::permissions(bin_, fs::perms::owner_read | fs::perms::owner_exec);
    const AppLocations locations = locations_for_executable_dir(bin_, config_);
    // Permissions are restored straight after the call and before any check, so the folder is
    // writable again whatever the checks find.
    fs::permissions(bin_, fs::perms::owner_all);
    EXPECT_EQ(locations.runtime_root, config_);
    // Resources still come from beside the executable; only the settings move.
    EXPECT_EQ(locations.resource_root, bin_);
}

}  // namespace
}  // namespace vantiro::gui
