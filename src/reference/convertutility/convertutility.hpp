#pragma once
// The conventions shared by the toolkit's command-line tools: an optional input file that
// defaults to standard input, an optional output file that defaults to standard output, and a
// text encoding for each. Operations only ever see file paths: standard input and output pass
// through temporary files.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "reference/convertutility/convertutility_streams.hpp"

namespace ades {

inline constexpr const char* kDefaultInputHelp = "The input file to convert";
inline constexpr const char* kDefaultOutputHelp = "The output file to write conversion to";
// The default encoding as the help listing shows it; parsed encoding names are passed on in
// their standard spelling (canonicalEncodingName), the default as well.
inline constexpr const char* kDefaultEncoding = "utf-8";
inline constexpr const char* kDefaultEncodingName = "UTF-8";

// The common arguments as given on a command line, encodings in their standard spelling.
struct FileArguments {
    // Absent: standard input ("-" means the same).
    std::optional<std::string> input;
    std::string inputEncoding = kDefaultEncodingName;
    // Whether the tool takes an output argument at all (output_parser sets it).
    bool hasOutput = false;
    // Absent: standard output ("-" means the same).
    std::optional<std::string> output;
    std::string outputEncoding = kDefaultEncodingName;
    // The operation's output goes to a scratch file and nowhere else.
    bool discardOutput = false;
};

// A new parser for the tool `name`, with `description` at the top of its help listing, which
// shows the default of each argument after its help text.
std::unique_ptr<CLI::App> makeToolParser(const std::string& description, const std::string& name);

// Adds the optional positional `input` and --input-encoding to `parser`, filling `files`.
CLI::App& input_parser(CLI::App& parser, FileArguments& files,
                       const std::string& inputHelp = kDefaultInputHelp);
// Adds the optional positional `output` and --output-encoding to `parser`, filling `files`.
CLI::App& output_parser(CLI::App& parser, FileArguments& files,
                        const std::string& outputHelp = kDefaultOutputHelp);
// input_parser, then output_parser.
CLI::App& conversion_parser(CLI::App& parser, FileArguments& files,
                            const std::string& inputHelp = kDefaultInputHelp,
                            const std::string& outputHelp = kDefaultOutputHelp);

// Adds a switch without value, off unless given.
CLI::Option* addSwitch(CLI::App& parser, const std::string& name, bool& value,
                       const std::string& help);

// Parses `arguments` (the tool's name first). Gives nothing when the tool should go on; 0
// after printing the help listing to standard output for --help; 2 after printing the usage
// line and the problem to standard error for a command line that does not fit.
std::optional<int> parseCommandLine(CLI::App& parser, const std::vector<std::string>& arguments,
                                    const ToolStreams& streams);

// Runs `operation` with real file paths for the input and the output:
//  - standard input is copied into a temporary file a piece at a time, checked against the
//    input encoding;
//  - standard output (and a discarded output) becomes a temporary file whose text, checked
//    against the output encoding, is moved to standard output after the operation (its name
//    goes first, so that a reader that stops early leaves nothing behind);
//  - a named output that is no regular file (the null device, a pipe) also becomes a
//    temporary file, copied there afterwards, so that no converter renames a file over it;
//  - a tool without output argument gets no output path.
// The temporary files are removed however the call ends. Throws AdesError for a value that
// is not a file name ("VALUE is not a filename"), an unknown encoding and text that is not
// valid in its encoding; the operation's own failures pass through.
using FileOperation = std::function<void(const std::filesystem::path& input,
                                         const std::optional<std::filesystem::path>& output)>;
void call_with_files(const FileOperation& operation, const FileArguments& files,
                     const ToolStreams& streams);

// Runs `body`; a failure becomes "TOOL: DESCRIPTION" on standard error and exit status 1.
// An ExitStatus gives its status without a further message (the tool has reported it).
// Gives 0 when `body` succeeds.
int runReportingFailure(const std::string& toolName, const ToolStreams& streams,
                        const std::function<void()>& body);

// The command line of a converter that takes the input, the output and their encodings and
// nothing else: parses `arguments` (conversion_parser), then runs `run` with what they say,
// reporting its failure as runReportingFailure does. Gives the exit status.
int runConverterCommandLine(const std::string& name, const std::string& description,
                            const std::vector<std::string>& arguments, const ToolStreams& streams,
                            const std::function<void(const FileArguments&)>& run);

}  // namespace ades
