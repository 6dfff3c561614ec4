// The command lines of the two converters between OBS80 and ADES XML. Their messages go to
// standard output, ahead of any converted text written there.

#include <exception>
#include <filesystem>
#include <functional>

#include "reference/AdesError.hpp"
#include "reference/convertutility/convertutility.hpp"
#include "reference/convertutility/convertutility_encodedfile.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/convertutility/convertutility_progress.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "reference/OutputError.hpp"

namespace ades {
namespace {

using std::filesystem::path;
using OptionalPath = std::optional<std::filesystem::path>;

constexpr const char* kNosplitHelp =
    "will not split doppler/delay radar into two elements; elements with doppler and delay "
    "will not validate";
constexpr const char* kSubmissionHelp =
    "omit elements not valid in the submission schema (subFmt, precTime, precRA, precDec, etc.)";
constexpr const char* kValOnlyHelp = "check validity of input obs80, but do not output XML file";
constexpr const char* kLowPrecHelp = "Export Time, RA, and DEC in lower precision.";
constexpr const char* kNoHeaderHelp = "Do not export ADES obsContext information to obs80 header.";

// Writes the converter's lines to `output` in the output encoding. The file appears, or
// replaces the one there, only when the whole conversion succeeded.
void writeObs80File(const path& input, const path& output, const FileArguments& files,
                    const XmlToMpc80ColSettings& settings, const ToolStreams& streams) {
    EncodedOutputFile file(output, encodingByName(files.outputEncoding), files.outputEncoding);
    {
        ProgressDisplay progress("xmltompc80col", streams.err, streams.errIsTerminal);
        xmltompc80col(input, file.stream(), streams.out, streams.err, settings, std::ref(progress));
    }
    file.close();
}

}  // namespace

int mpc80coltoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    FileArguments files;
    Mpc80ColToXmlOptions options;
    bool valOnly = false;
    const auto parser = makeToolParser("Convert MPC obs80 to ADES XML.", "mpc80coltoxml");
    conversion_parser(*parser, files);
    addSwitch(*parser, "--nosplit", options.nosplit, kNosplitHelp);
    addSwitch(*parser, "--submission", options.submission, kSubmissionHelp);
    addSwitch(*parser, "--val-only", valOnly, kValOnlyHelp);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    try {
        if (valOnly) {
            if (files.input && files.output) {
                throw AdesError("Error: cannot request output file for --val-only");
            }
            // Converted as usual, into a scratch file that nobody reads.
            files.discardOutput = true;
        }
        options.input_encoding = files.inputEncoding;
        if (!files.discardOutput && (!files.output || *files.output == "-")) {
            // The document follows the messages on standard output; progress must not stand in it.
            options.progress = &streams.err;
        }
        options.output_encoding = files.outputEncoding;
        call_with_files(
            [&](const path& input, const OptionalPath& output) {
                mpc80coltoxml(input, output, streams.out, options);
            },
            files, streams);
        return 0;
    } catch (const std::exception& failure) {
        streams.out << "Error " << failure.what() << '\n' << parser->help();
        streams.out.flush();
        if (dynamic_cast<const OutputError*>(&failure) != nullptr) {
            // Standard output may be where the output failed, so the reason goes to standard error too.
            streams.err << "mpc80coltoxml: " << failure.what() << '\n';
        }
        return -1;
    }
}

int xmltompc80colMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "xmltompc80col";
    FileArguments files;
    bool lowPrec = false;
    bool noHeader = false;
    const auto parser = makeToolParser("Convert ADES XML to MPC obs80 format.", name);
    conversion_parser(*parser, files, "XML file name", "obs80 file name");
    addSwitch(*parser, "--lowPrec", lowPrec, kLowPrecHelp);
    addSwitch(*parser, "--noHeader", noHeader, kNoHeaderHelp);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    XmlToMpc80ColSettings settings =
        lowPrec ? XmlToMpc80ColSettings::lowPrecision() : XmlToMpc80ColSettings{};
    settings.noHeader = noHeader;
    return runReportingFailure(name, streams, [&] {
        call_with_files(
            [&](const path& input, const OptionalPath& output) {
                writeObs80File(input, output.value(), files, settings, streams);
            },
            files, streams);
    });
}

}  // namespace ades
