#pragma once
// Running the "iau" route in a scratch project folder and looking at what it leaves in logs/.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/iau_route.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"

namespace vantiro::testing {

class IauRouteTest : public ::testing::Test {
protected:
    std::string convert(std::string_view text, std::string_view target,
                        std::string_view source = {}, std::string_view block_mode = "merge") {
        const ConversionRequest request = request_from_names(text, target, source, filename_, block_mode);
        return iau_convert_text({.conversion = request, .project_root = project_.path()}, text, backend_);
    }

    // The message of the route's failure, or "no failure".
    std::string failure(std::string_view text, std::string_view target,
                        std::string_view source = {}) {
        try {
            convert(text, target, source);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }

    // Folders the route left in logs/; logs/ itself must exist after any route call that got
    // as far as the working folder.
    std::vector<std::string> leftover_work_folders() const {
        std::vector<std::string> names;
        const std::filesystem::path logs = project_.path() / "logs";
        if (std::filesystem::exists(logs)) {
            for (const auto& entry : std::filesystem::directory_iterator(logs)) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    void TearDown() override { EXPECT_TRUE(leftover_work_folders().empty()); }

    test_support::ScratchDir project_;
    std::ostringstream report_;
    IauBackend backend_{IauToolkit{}, report_};
    std::string filename_;
};

}  // namespace vantiro::testing
