// The command lines of the two converters between ADES XML and ADES PSV. Their messages go to
// standard output, ahead of any converted text written there; progress goes to a terminal.

#include <filesystem>
#include <functional>

#include "reference/convertutility/convertutility.hpp"
#include "reference/convertutility/convertutility_progress.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmltopsv/xmltopsv.hpp"

namespace ades {
namespace {

using std::filesystem::path;
using OptionalPath = std::optional<std::filesystem::path>;

// `convert` gets the input, the output, the parsed file arguments and the progress display.
template <typename Convert>
int runConversionTool(const std::string& name, const std::string& description,
                      const std::vector<std::string>& arguments, const ToolStreams& streams, Convert convert) {
    return runConverterCommandLine(name, description, arguments, streams, [&](const FileArguments& files) {
        ProgressDisplay progress(name, streams.err, streams.errIsTerminal);
        call_with_files(
            [&](const path& input, const OptionalPath& output) { convert(input, output.value(), files, progress); },
            files, streams);
    });
}

}  // namespace

int psvtoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return runConversionTool(
        "psvtoxml", "Convert ADES PSV to XML.", arguments, streams,
        [&](const path& input, const path& output, const FileArguments& files, ProgressDisplay& progress) {
            // Its warnings go to standard error, so that the XML written to standard output stays whole.
            psvtoxml(input, output, files.inputEncoding, files.outputEncoding, streams.out, std::ref(progress),
                     &streams.err);
        });
}

int xmltopsvMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return runConversionTool(
        "xmltopsv", "Convert ADES XML to PSV", arguments, streams,
        [](const path& input, const path& output, const FileArguments& files, ProgressDisplay& progress) {
            xmltopsv(input, output, files.outputEncoding, std::ref(progress));
        });
}

}  // namespace ades
