// The command lines of the tools that exist only as command-line programs: the two JSON
// converters and readxmlpy.

#include <filesystem>

#include "reference/convertutility/convertutility.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "reference/json/jsontoxml.hpp"
#include "reference/readxmlpy/readxmlpy.hpp"
#include "reference/json/xmltojson.hpp"

namespace ades {
namespace {

using Conversion = void (*)(const std::filesystem::path& input, const std::filesystem::path& output,
                            const std::string& inputEncoding, const std::string& outputEncoding);

// A converter that takes both files and passes both encodings on.
int plainConverterMain(const std::string& name, const std::string& description,
                       Conversion conversion, const std::vector<std::string>& arguments,
                       const ToolStreams& streams) {
    // runConverterCommandLine does the parse and reports failures; call_with_files hands the
    // conversion real paths for both sides, spooling standard input or collecting standard output
    // as needed.
    return runConverterCommandLine(name, description, arguments, streams, [&](const FileArguments& files) {
        call_with_files(
            [&](const std::filesystem::path& input,
                const std::optional<std::filesystem::path>& output) {
                // conversion_parser sets hasOutput, and call_with_files then always passes an
                // output path, so value() has one here.
                conversion(input, output.value(), files.inputEncoding, files.outputEncoding);
            },
            files, streams);
    });
}

}  // namespace

// Both directions go through plainConverterMain with the same options: input, output and their two
// encodings.
int jsontoxmlMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return plainConverterMain("jsontoxml", "Convert ADES JSON to XML", &jsontoxml, arguments,
                              streams);
}

int xmltojsonMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return plainConverterMain("xmltojson", "Convert ADES XML to JSON", &xmltojson, arguments,
                              streams);
}

// Takes one required file name and no encodings, so call_with_files and standard-input spooling
// are not used; a missing name is a parse error with status 2.
int readxmlpyMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "readxmlpy";
    std::string xmlfilename;
    const auto parser = makeToolParser("", name);
    parser->add_option("xmlfilename", xmlfilename, "XML file to read")
        ->type_name("FILE")
        ->required();
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    // A failure prints "readxmlpy: MESSAGE" to standard error and returns 1.
    return runReportingFailure(name, streams, [&] { readxmlpy(xmlfilename, streams.out); });
}

}  // namespace ades
