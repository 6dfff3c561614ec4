// The command lines of the validation tools: the candidate is the input (standard input by
// default); results go to standard output and the tool's report file.

#include <filesystem>
#include <functional>

#include "reference/convertutility/convertutility.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "reference/validators/valades.hpp"
#include "reference/validators/valall.hpp"
#include "reference/validators/valgeneral.hpp"
#include "reference/validators/validate.hpp"
#include "reference/validators/valsubmit.hpp"

namespace ades {
namespace {

// Help text for the candidate argument, shared by all five validators so that their usage lines
// describe it the same way.
constexpr const char* kCandidateHelp = "XML file to check against schema";
constexpr const char* kSchemaFileHelp = "Schema definition file";

using CandidateCheck =
    std::function<void(const std::filesystem::path& xmlfile, const ValidationSetting& setting)>;

// A validator whose only positional argument is the candidate.
int candidateValidatorMain(const std::string& name, const std::string& description,
                           const CandidateCheck& check, const std::vector<std::string>& arguments,
                           const ToolStreams& streams) {
    // The command line is parsed first, and the candidate is checked only when parseCommandLine
    // gives no status. A status, such as the one for a command line that does not fit, is returned
    // as the exit status without any file being touched.
    FileArguments files;
    const auto parser = makeToolParser(description, name);
    // The candidate is the only positional argument; input_parser binds it into files, which
    // call_with_files reads later.
    input_parser(*parser, files, kCandidateHelp);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    // Everything that can fail after parsing runs inside runReportingFailure, under the tool's
    // name, and that call gives the exit status.
    return runReportingFailure(name, streams, [&] {
        // Results go to streams.out, so a caller that captures the streams also captures the
        // report; the last member is left value-initialised.
        const ValidationSetting setting{streams.out, adesDataPaths(), {}};
        // call_with_files supplies the input path and an optional output path; a validator writes
        // no converted file, so the output is ignored.
        call_with_files([&](const std::filesystem::path& input,
                            const std::optional<std::filesystem::path>&) { check(input, setting); },
                        files, streams);
    });
}

}  // namespace

// The three schema validators differ only in name, description and the check the lambda calls;
// parsing and failure handling are in candidateValidatorMain.
int valsubmitMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return candidateValidatorMain(
        "valsubmit", "Validate XML against submit schema",
        [](const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
            valsubmit(xmlfile, setting);
        },
        arguments, streams);
}

int valgeneralMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return candidateValidatorMain(
        "valgeneral", "Validate XML against general schema",
        [](const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
            valgeneral(xmlfile, setting);
        },
        arguments, streams);
}

int valallMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    return candidateValidatorMain(
        "valall", "Validate XML against all schemas",
        [](const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
            valall(xmlfile, setting);
        },
        arguments, streams);
}

int validateMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "validate";
    FileArguments files;
    std::string schemafile;
    const auto parser = makeToolParser("Validate XML", name);
    // The schema file is a required positional declared ahead of the candidate, so it is expected
    // first on the command line.
    parser->add_option("schemafile", schemafile, kSchemaFileHelp)->type_name("FILE")->required();
    input_parser(*parser, files, kCandidateHelp);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    return runReportingFailure(name, streams, [&] {
        const ValidationSetting setting{streams.out, adesDataPaths(), {}};
        call_with_files(
            [&](const std::filesystem::path& input, const std::optional<std::filesystem::path>&) {
                validate(schemafile, input, setting);
            },
            files, streams);
    });
}

int valadesMain(const std::vector<std::string>& arguments, const ToolStreams& streams) {
    const std::string name = "valades";
    FileArguments files;
    std::string adesmaster;
    std::string xsltschema;
    const auto parser =
        makeToolParser("Validate XML against ADES master and a chosen schema.", name);
    // Both files are required positionals, taken in this order ahead of the candidate.
    parser->add_option("adesmaster", adesmaster, "ADES master xml")->type_name("FILE")->required();
    parser->add_option("xsltschema", xsltschema, kSchemaFileHelp)->type_name("FILE")->required();
    input_parser(*parser, files, kCandidateHelp);
    if (const std::optional<int> status = parseCommandLine(*parser, arguments, streams)) {
        return *status;
    }
    return runReportingFailure(name, streams, [&] {
        call_with_files(
            [&](const std::filesystem::path& input, const std::optional<std::filesystem::path>&) {
                // Unlike the other validators, valades is given no ValidationSetting, so nothing
                // here routes its results to streams.out.
                valades(adesmaster, xsltschema, input);
            },
            files, streams);
    });
}

}  // namespace ades
