// Finding the toolkit and telling whether it can be used; the bridge's error keeps its cause.
#include <gtest/gtest.h>

#include <sstream>

#include "bridge/iau_backend.hpp"
#include "reference/AdesError.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

// A default-constructed toolkit resolves to the one built with this project, and the detail text
// must match exactly.
TEST(IauAvailability, TheToolkitOfThisBuildIsAvailable) {
    std::ostringstream report;
    const IauAvailability availability = IauBackend({}, report).available();
    EXPECT_TRUE(availability.available) << availability.detail;
    EXPECT_EQ(availability.detail, "IAU-ADES backend available");
}

TEST(IauAvailability, AFolderWithoutMasterFileIsNotAvailable) {
    const test_support::ScratchDir scratch;
    std::ostringstream report;
    // The first toolkit member is a root folder. An empty scratch folder has no
    // xml/adesmaster.xml, and the detail names the full path that was expected.
    const IauAvailability availability = IauBackend({scratch.path(), {}}, report).available();
    EXPECT_FALSE(availability.available);
    EXPECT_EQ(availability.detail, "cannot find the ADES master file " +
                                       (scratch / "xml" / "adesmaster.xml").string());
}

// The toolkit is checked before the operation runs. The missing master file is reported even
// though in.xml does not exist. The IauBackendError repeats the availability text and nests the
// ades::AdesError that caused it, which rethrow_if_nested brings back out.
TEST(IauBackendErrorCause, OperationsFailWithTheToolkitMessageAndKeepTheFailure) {
    const test_support::ScratchDir scratch;
    std::ostringstream report;
    const IauBackend backend({scratch.path(), {}}, report);
    try {
        backend.xml_to_psv(scratch / "in.xml", scratch / "out.psv");
        FAIL() << "no failure";
    } catch (const IauBackendError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot find the ADES master file " +
                                                 (scratch / "xml" / "adesmaster.xml").string());
        EXPECT_THROW(std::rethrow_if_nested(error), ades::AdesError);
    }
}

}  // namespace
}  // namespace vantiro
