// The "iau" route: the paths that need no toolkit converter, its messages and its clean-up.
#include <gtest/gtest.h>

#include "core/pipeline.hpp"
#include "route_fixture.hpp"
#include "support/named_conversions.hpp"

namespace vantiro::testing {
namespace {

// A minimal ADES 2017 document with one optical observation, used for the pairs the route refuses.
constexpr std::string_view ADES_XML_2017 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ades version=\"2017\"><obsBlock>\n"
    "<obsContext><observatory><mpcCode>I41</mpcCode></observatory></obsContext>\n"
    "<obsData><optical><provID>2024 AB1</provID><mode>CCD</mode><stn>I41</stn>\n"
    "<obsTime>2024-01-15T02:57:46.08Z</obsTime><ra>56.30142</ra><dec>12.58242</dec>\n"
    "<astCat>Gaia3</astCat></optical></obsData></obsBlock></ades>\n";

// For a PSV source the route gives exactly the result of the project's own engine for every
// target, in both merge and separate mode. It still creates logs/ in the project root on the way.
TEST_F(IauRouteTest, PsvSourcesGiveTheOwnEnginesResult) {
    const std::string psv =
        read_text(test_support::fixture("psv/observations_2022.psv").string());
    for (const std::string_view target :
         {"obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022"}) {
        EXPECT_EQ(convert(psv, target), convert_text(psv, target)) << target;
        EXPECT_EQ(convert(psv, target, "ades-psv-2022", "separate"),
                  convert_text(psv, target, "ades-psv-2022", {}, "separate"))
            << target;
    }
    EXPECT_TRUE(std::filesystem::is_directory(project_.path() / "logs"));
}

// XML to XML, obs80 to obs80 and non-ADES XML have no toolkit path. The message names the detected
// source and the target. " MPC80 " is read as obs80, so blanks and case in the target name do not
// matter.
TEST_F(IauRouteTest, PairsWithoutToolkitPathAreNotImplemented) {
    EXPECT_EQ(failure(ADES_XML_2017, "ades-xml-2022"),
              "IAU backend path not implemented for ades-xml-2017 -> ades-xml-2022");
    const std::string obs80 = read_text(test_support::fixture("gui/sample.obs").string());
    EXPECT_EQ(failure(obs80, " MPC80 "), "IAU backend path not implemented for obs80 -> obs80");
    EXPECT_EQ(failure("<?xml version=\"1.0\"?>\n<catalog><item/></catalog>\n", "obs80"),
              "IAU backend path not implemented for xml -> obs80");
}

// An explicit source that disagrees with the detected format fails with the core's message.
TEST_F(IauRouteTest, SourceMismatchFailsWithTheCoreMessage) {
    EXPECT_EQ(failure(ADES_XML_2017, "obs80", "obs80"),
              "Selected source format 'obs80' does not match detected format 'ades-xml-2017'.");
}

// An unusable toolkit must surface as the route's own std::runtime_error, with "IAU backend
// unavailable: " before the availability detail. The IauBackendError handler comes first so that
// such an error fails the test.
TEST_F(IauRouteTest, MissingToolkitMakesTheRouteUnavailable) {
    const test_support::ScratchDir empty_toolkit;
    const IauBackend missing({empty_toolkit.path(), {}}, report_);
    try {
        iau_convert_text({.conversion = {.target = Format::obs80()}, .project_root = project_.path()},
                         ADES_XML_2017, missing);
        FAIL() << "no failure";
    } catch (const IauBackendError&) {
        FAIL() << "the route's own error is expected";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "IAU backend unavailable: cannot find the ADES master file " +
                      (empty_toolkit / "xml" / "adesmaster.xml").string());
    }
}

}  // namespace
}  // namespace vantiro::testing
