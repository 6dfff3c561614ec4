/*
 * Builds the CLI11 command lines the tools share. makeToolParser sets the help layout and
 * --version. input_parser and output_parser bind the positional file names and the encoding
 * options into a FileArguments. parseCommandLine runs the parse and turns help, version and errors
 * into an exit status, and runConverterCommandLine chains these for a plain converter. The options
 * write into the FileArguments by reference, so it must outlive the parse.
 */
#include "reference/convertutility/convertutility.hpp"

#include "project_version.hpp"
#include "reference/EncodingNames.hpp"

namespace ades {
namespace {

// Shows an argument's default after its help text, "(default: VALUE)", instead of beside its
// name.
class DefaultsAfterHelpFormatter : public CLI::Formatter {
public:
    // A flag (type size 0) shows nothing after its name; an option shows its type label and
    // REQUIRED but not its default, which make_option_desc adds instead.
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_type_size() == 0) {
            return {};
        }
        std::string opts = " " + get_label(option->get_type_name());
        if (option->get_required()) {
            opts += " " + get_label("REQUIRED");
        }
        return opts;
    }

    std::string make_option_desc(const CLI::Option* option) const override {
        std::string description = option->get_description();
        // E.g. an input argument reads "HELP (default: standard input)".
        if (!option->get_default_str().empty()) {
            description += " (default: " + option->get_default_str() + ")";
        }
        return description;
    }
};

// Accepts the known encoding names and replaces them by their standard spelling.
CLI::Validator encodingName() {
    return CLI::Validator(
        [](std::string& name) {
            // An empty string accepts the value and any other text is CLI11's error; the name is
            // rewritten only when accepted, so the bound field holds the standard spelling.
            const std::string problem = checkEncodingName(name);
            if (problem.empty()) {
                name = canonicalEncodingName(name);
            }
            return problem;
        },
        "");
}

}  // namespace

std::unique_ptr<CLI::App> makeToolParser(const std::string& description, const std::string& name) {
    auto parser = std::make_unique<CLI::App>(description, name);
    parser->formatter(std::make_shared<DefaultsAfterHelpFormatter>());
    parser->get_formatter()->column_width(36);
    parser->set_version_flag("--version", name + " " + std::string(vantiro::PROJECT_VERSION),
                             "Print the version and exit");
    return parser;
}

CLI::App& input_parser(CLI::App& parser, FileArguments& files, const std::string& inputHelp) {
    // The each callback sets the optional only when a name is given, so an absent input stays
    // nullopt, which call_with_files reads as standard input.
    parser.add_option("input", inputHelp)
        ->type_name("FILE")
        ->default_str("standard input")
        ->each([&files](const std::string& value) { files.input = value; });
    parser.add_option("--input-encoding", files.inputEncoding, "The text encoding of the input.")
        ->type_name("ENCODING")
        ->default_str(kDefaultEncoding)
        ->transform(encodingName());
    return parser;
}

CLI::App& output_parser(CLI::App& parser, FileArguments& files, const std::string& outputHelp) {
    // Tells call_with_files that the tool has an output at all; tools built with input_parser
    // alone leave it false.
    files.hasOutput = true;
    parser.add_option("output", outputHelp)
        ->type_name("FILE")
        ->default_str("standard output")
        ->each([&files](const std::string& value) { files.output = value; });
    parser.add_option("--output-encoding", files.outputEncoding, "The text encoding of the output")
        ->type_name("ENCODING")
        ->default_str(kDefaultEncoding)
        ->transform(encodingName());
    return parser;
}

CLI::App& conversion_parser(CLI::App& parser, FileArguments& files, const std::string& inputHelp,
                            const std::string& outputHelp) {
    input_parser(parser, files, inputHelp);
    return output_parser(parser, files, outputHelp);
}

CLI::Option* addSwitch(CLI::App& parser, const std::string& name, bool& value,
                       const std::string& help) {
    // The flag sets `value` to true when given; "off" only shows as "(default: off)" in the help.
    return parser.add_flag(name, value, help)->default_str("off");
}

std::optional<int> parseCommandLine(CLI::App& parser, const std::vector<std::string>& arguments,
                                    const ToolStreams& streams) {
    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    // parse takes the first entry as the program name, so an empty list still gets one, the
    // parser's name.
    if (arguments.empty()) {
        argv.push_back(parser.get_name().c_str());
    }
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        parser.parse(static_cast<int>(argv.size()), argv.data());
        return std::nullopt;
    } catch (const CLI::CallForVersion& version) {
        streams.out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& problem) {
        // --help arrives as a ParseError with the Success exit code: help goes to standard output
        // with status 0.
        if (problem.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            streams.out << parser.help();
            return 0;
        }
        // Any other error prints the usage line, then "NAME: error: MESSAGE" on standard error,
        // with status 2.
        streams.err << CLI::Formatter().make_usage(&parser, parser.get_name()) << parser.get_name()
                    << ": error: " << problem.what() << '\n';
        return 2;
    }
}

int runConverterCommandLine(const std::string& name, const std::string& description,
                            const std::vector<std::string>& arguments, const ToolStreams& streams,
                            const std::function<void(const FileArguments&)>& run) {
    FileArguments files;
    const auto parser = makeToolParser(description, name);
    conversion_parser(*parser, files);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    // Parse errors return before this; failures while converting are reported as "NAME: MESSAGE"
    // with status 1.
    return runReportingFailure(name, streams, [&] { run(files); });
}

}  // namespace ades
