/*
 * Forwards each bridge driver to the reference toolkit function whose header the build finds.
 * __has_include decides this per tool, so a build without a header gets a driver that throws
 * ades::AdesError naming the tool. The drivers fix how the toolkit is called: the submission flag
 * for mpc80coltoxml, UTF-8 for xmltopsv, one stream for both outputs of xmltompc80col, and an
 * empty standard input for the validators. No state is shared between the drivers.
 */
#include "bridge/toolkit_drivers.hpp"

#include <sstream>

#include "reference/AdesError.hpp"

#if __has_include("reference/mpc80coltoxml.hpp")
#include "reference/mpc80coltoxml.hpp"
// Defined only when the header was found; each driver below tests its own macro.
#define VANTIRO_HAS_MPC80COLTOXML 1
#endif
#if __has_include("reference/xmltompc80col.hpp")
#include "reference/xmltompc80col.hpp"
#define VANTIRO_HAS_XMLTOMPC80COL 1
#endif
#if __has_include("reference/xmltopsv.hpp")
#include "reference/xmltopsv.hpp"
#define VANTIRO_HAS_XMLTOPSV 1
#endif
#if __has_include("reference/psvtoxml.hpp")
#include "reference/psvtoxml.hpp"
#define VANTIRO_HAS_PSVTOXML 1
#endif
#if __has_include("reference/convertutility_tools.hpp")
#include "reference/convertutility_tools.hpp"
#define VANTIRO_HAS_VALIDATORS 1
#endif

namespace vantiro::toolkit_drivers {
namespace {

// [[maybe_unused]] because a build with every tool present never calls it; [[noreturn]] lets
// run_validator_entry end in its #else branch without returning a value.
[[noreturn]] [[maybe_unused]] void not_available(const std::string& tool) {
    throw ades::AdesError("the reference converter " + tool + " is not available in this build");
}

}  // namespace

// The parameters are marked unused because a build without the tool never reads them.
void mpc80coltoxml([[maybe_unused]] const std::filesystem::path& input,
                   [[maybe_unused]] const std::filesystem::path& output,
                   [[maybe_unused]] bool submission, [[maybe_unused]] std::ostream& report) {
#ifdef VANTIRO_HAS_MPC80COLTOXML
    ades::Mpc80ColToXmlOptions options;
    options.submission = submission;
    ades::mpc80coltoxml(input, output, report, options);
#else
    not_available("mpc80coltoxml");
#endif
}

void xmltompc80col([[maybe_unused]] const std::filesystem::path& input,
                   [[maybe_unused]] std::ostream& output) {
#ifdef VANTIRO_HAS_XMLTOMPC80COL
    // The same stream takes both the converted lines and the toolkit's messages, so they stay
    // interleaved in the order they are written.
    ades::xmltompc80col(input, output, output);
#else
    not_available("xmltompc80col");
#endif
}

void xmltopsv([[maybe_unused]] const std::filesystem::path& input,
              [[maybe_unused]] const std::filesystem::path& output) {
#ifdef VANTIRO_HAS_XMLTOPSV
    ades::xmltopsv(input, output, "UTF-8");
#else
    not_available("xmltopsv");
#endif
}

void psvtoxml([[maybe_unused]] const std::filesystem::path& input,
              [[maybe_unused]] const std::filesystem::path& output,
              [[maybe_unused]] std::ostream& report) {
#ifdef VANTIRO_HAS_PSVTOXML
    ades::psvtoxml(input, output, report);
#else
    not_available("psvtoxml");
#endif
}

int run_validator_entry([[maybe_unused]] const std::string& tool,
                        [[maybe_unused]] const std::vector<std::string>& arguments,
                        [[maybe_unused]] std::ostream& output,
                        [[maybe_unused]] std::ostream& errors) {
#ifdef VANTIRO_HAS_VALIDATORS
    // An empty istringstream serves as the tool's standard input, so any read from it meets end of
    // file at once.
    std::istringstream no_input;
    const ades::ToolStreams streams{no_input, output, errors, false};
    // Any name other than "valsubmit" runs valgeneral.
    return tool == "valsubmit" ? ades::valsubmitMain(arguments, streams)
                               : ades::valgeneralMain(arguments, streams);
#else
    not_available(tool);
#endif
}

}  // namespace vantiro::toolkit_drivers
