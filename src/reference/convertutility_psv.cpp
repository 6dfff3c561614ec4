// The command lines of the two converters between ADES XML and ADES PSV. Their messages go to
// standard output, ahead of any converted text written there; progress goes to a terminal.

#include <filesystem>
#include <functional>

#include "reference/convertutility.hpp"
#include "reference/convertutility_progress.hpp"
#include "reference/convertutility_tools.hpp"
#include "reference/psvtoxml.hpp"
#include "reference/xmltopsv.hpp"

namespace ades {
namespace {

using std::filesystem::path;
using OptionalPath = std::optional<std::filesystem::path>;

}  // namespace

int psvtoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "psvtoxml";
    FileArguments files;
    const auto parser = makeToolParser("Convert ADES PSV to XML.", name);
    // conversion_parser binds the command line's arguments to files; the conversion then reads its
    // paths and encodings from there.
    conversion_parser(*parser, files);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    return runReportingFailure(name, streams, [&] {
        // The display writes to streams.err and is told whether that is a terminal. It is passed
        // by std::ref, so the converter updates this one object rather than a copy.
        ProgressDisplay progress(name, streams.err, streams.errIsTerminal);
        call_with_files(
            [&](const path& input, const OptionalPath& output) {
                // psvtoxml gets both encodings and streams.out. output.value() throws
                // bad_optional_access if call_with_files gives no output path.
                psvtoxml(input, output.value(), files.inputEncoding, files.outputEncoding,
                         streams.out, std::ref(progress));
            },
            files, streams);
    });
}

int xmltopsvMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "xmltopsv";
    FileArguments files;
    const auto parser = makeToolParser("Convert ADES XML to PSV", name);
    conversion_parser(*parser, files);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    return runReportingFailure(name, streams, [&] {
        ProgressDisplay progress(name, streams.err, streams.errIsTerminal);
        call_with_files(
            [&](const path& input, const OptionalPath& output) {
                // xmltopsv takes only the output encoding and no message stream, unlike psvtoxml.
                xmltopsv(input, output.value(), files.outputEncoding, std::ref(progress));
            },
            files, streams);
    });
}

}  // namespace ades
