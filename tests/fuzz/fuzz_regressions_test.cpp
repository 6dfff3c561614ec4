// Every input a fuzz target once failed on, kept under tests/data/fuzz_regressions/<target>/,
// goes through that target's checks again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_checks.hpp"
#include "support/test_files.hpp"

namespace vantiro::fuzz {
namespace {

namespace fs = std::filesystem;

// Lists the kept inputs for one target. A missing folder gives an empty list rather than an error,
// so a target with no kept inputs passes with nothing checked.
std::vector<fs::path> kept_inputs(std::string_view target) {
    const fs::path folder = test_support::fixture("fuzz_regressions") / std::string(target);
    std::vector<fs::path> inputs;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    // directory_iterator returns entries in no fixed order, and sorting makes each run check the
    // inputs in the same order.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzRegressions : public testing::TestWithParam<FuzzCheck> {};

TEST_P(FuzzRegressions, KeptInputsPassTheChecks) {
    const FuzzCheck& target = GetParam();
    for (const fs::path& input : kept_inputs(target.name)) {
        // Puts the input's file name in any failure reported by the check below.
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = test_support::read_bytes(input);
        EXPECT_NO_THROW(target.check(bytes));
    }
}

// Makes one test instance per registered check, named after its target, so a failure shows which
// target it came from.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(fuzz_checks().begin(), fuzz_checks().end()),
                         [](const testing::TestParamInfo<FuzzCheck>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantiro::fuzz
