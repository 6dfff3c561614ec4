/*
 * Builds the `vantiro` command line with CLI11 and runs the one subcommand given, with every
 * subcommand writing into a single shared Options object. Each runner reads the input, turns the
 * options into a ConversionRequest and writes to the streams it was given. Convert goes to the own
 * pipeline, to one file per block, or to the reference engine, and its output is written only when
 * its status is 0. Validate runs the own checks or a toolkit schema. Parse errors exit 2, and any
 * exception after parsing becomes a message on the error stream and exit 1.
 */
#include "apps/cli/vantiro_cli.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "apps/cli/block_files.hpp"
#include "apps/cli/reference_engine.hpp"
#include "bridge/toolkit_report.hpp"
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/file_output.hpp"
#include "core/files/input_text.hpp"
#include "core/files/resident_pages.hpp"
#include "core/files/spooled_output.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "core/skipped_lines.hpp"
#include "text/case.hpp"
#include "text/progress.hpp"
#include "text/whitespace.hpp"
#include "project_version.hpp"

namespace vantiro::cli {
namespace {

// Checked at compile time because the help title shows VERSION while --version prints
// PROJECT_VERSION, so the two can never disagree.
static_assert(VERSION == PROJECT_VERSION, "the engine's version is the project's version");

// Failed conversion, file error, validation findings, a --strict skipped line, or a failed write
// to standard output.
constexpr int kExitFailure = 1;
// Returned only for a CLI11 parse error whose own exit code is not 0.
constexpr int kExitUsage = 2;
// As an input or output path, '-' stands for standard input or standard output.
constexpr std::string_view kStandardStream = "-";
// Compared after trimming and lowering, so " AUTO " also asks for detection.
constexpr std::string_view kAutomaticSource = "auto";

// The input's text together with the path it came from; the path becomes the request's filename.
struct Input {
    InputText text;
    std::string filename;  // empty for standard input
};

Input read_input(const std::string& path, std::istream& in) {
    // Standard input waits in an unnamed temporary file, not in memory, whatever its size.
    if (path == kStandardStream) return {InputText::from_stream(in), {}};
    // Any path other than '-' is read as a file and kept as the filename.
    return {InputText::from_file(path), path};
}

// "Cannot write to standard output", with the reason a failed write left in errno.
std::string standard_output_failure() {
    // Callers clear errno before the write, so a zero errno gives the message without a reason
    // rather than some stale one.
    return errno == 0 ? "Cannot write to standard output." : "Cannot write to standard output: " + std::string(std::strerror(errno)) + ".";
}

// An empty string is not automatic by this test, so an empty --from reaches parse_format.
bool is_automatic(std::string_view source) { return text::to_lower(text::trim(source)) == kAutomaticSource; }

// Accepts the format identifiers and their aliases in any letter case; "auto" too when asked.
CLI::Validator format_validator(bool allow_automatic) {
    // CLI11 takes an empty returned string as success and any other string as the error. The value
    // is matched after normalize_target but left as typed, so the stored option keeps the user's
    // spelling.
    return CLI::Validator(
        [allow_automatic](std::string& value) -> std::string {
            if (allow_automatic && is_automatic(value)) return {};
            const auto formats = target_formats();
            if (std::find(formats.begin(), formats.end(), normalize_target(value)) != formats.end()) return {};
            return "unknown format '" + value + "' (see --help for the formats and aliases)";
        },
        "FORMAT");
}

// The --help footer: every target format, then every alias with the format it stands for, then
// defaults and exit statuses.
std::string formats_help() {
    std::string help = "Formats:\n";
    for (const std::string_view format : target_formats()) help += "  " + std::string(format) + "\n";
    help += "Aliases (any letter case):\n";
    for (const FormatAlias& alias : format_aliases()) {
        help += "  " + std::string(alias.alias) + " = " + std::string(alias.format) + "\n";
    }
    help +=
        "INPUT and OUTPUT default to standard input and output ('-'). Without --from the input's format is\n"
        "detected. Exit status: 0 success, 1 conversion or file error (message on standard error) or\n"
        "validation findings, 2 usage error.";
    return help;
}

// Filled by CLI11 while parsing. An option that is not given, or that belongs to another
// subcommand, keeps the default shown here.
struct Options {
    std::string input{kStandardStream};
    std::string output{kStandardStream};
    std::string from;
    std::string to;
    // Only 'merge' or 'separate', enforced by the IsMember check on --blocks.
    std::string blocks = "merge";
    bool without_provisional = false;
    // Only 'own' or 'iau'. Only convert registers --engine, so detect and validate always keep
    // 'own'.
    std::string engine = "own";
    std::string schema;  // empty: the own engine's checks
    bool archive = false;
    // With this flag, any skipped or changed input line means exit 1 and no output.
    bool strict = false;
};

// The user's choices as one request; the options' formats and block mode were checked while parsing.
ConversionRequest conversion_request(const Options& options, const Input& input) {
    ConversionRequest request;
    // .value() relies on --to having passed format_validator. An empty --to, as under detect and
    // validate, leaves the request's default target.
    if (!options.to.empty()) request.target = parse_format(options.to).value();
    // Under 'auto' the source stays unset and is detected from the input.
    if (!is_automatic(options.from)) request.source = parse_format(options.from);
    // .value() relies on the IsMember check; detect and validate keep the 'merge' default.
    request.block_mode = block_mode_named(options.blocks).value();
    // --without-provisional is inverted into include_provisional_with_number.
    request.options = {.include_provisional_with_number = !options.without_provisional, .archive = options.archive};
    // Keeps only the last path component, so 'data/run.obs' gives 'run.obs', and standard input's
    // empty filename gives an empty string.
    request.filename = std::filesystem::path(input.filename).filename().string();
    return request;
}

// Writes two lines, the detected source's name and then "blocks: N"; it always returns 0.
int run_detect(const Options& options, std::istream& in, std::ostream& out) {
    const Input input = read_input(options.input, in);
    const ExaminedInput examined(input.text.view(), conversion_request(options, input));
    out << examined.source().name() << '\n';
    out << "blocks: " << examined.blocks().size() << '\n';
    return 0;
}

// Only convert has this option; 'iau' sends the whole run to run_reference_convert.
void add_engine_option(CLI::App& convert, Options& options) {
    convert.add_option("--engine", options.engine,
                       "own: Vantiro's readers and writers; iau: the reference toolkit's converters "
                       "(OBS80 to ADES XML or PSV, ADES XML to OBS80 or PSV; PSV inputs go to the own engine)")
        ->check(CLI::IsMember({"own", "iau"}))
        ->capture_default_str();
}

// When set, this option replaces the own checks with the toolkit's validator for the chosen
// schema.
void add_schema_option(CLI::App& validate, Options& options) {
    validate.add_option("--schema", options.schema,
                        "Check an ADES XML or PSV input against the reference toolkit's submit or general schema "
                        "instead")
        ->check(CLI::IsMember({"submit", "general"}));
}

// One line per kind of input line the conversion left out or changed. Under --strict any such
// line fails the run, and no output is written.
int report_skipped(const SkippedLines& skipped, const Options& options, std::ostream& err) {
    for (const SkippedKind& kind : summarize_skipped_lines(skipped)) {
        err << (options.strict ? "error: " : "warning: ") << describe_skipped_kind(kind) << '\n';
    }
    // Nonzero only under --strict with at least one skipped line; otherwise the lines are only
    // warnings and the run succeeds.
    return options.strict && !skipped.empty() ? kExitFailure : 0;
}

// Runs `convert_into` on the output the options name and gives its status. The output is written
// only when that status is 0: standard output gets nothing unless the whole conversion succeeds,
// and until then a large output waits in a temporary file rather than in memory.
int write_converted(const Options& options, std::ostream& out, const std::function<int(TextOutput&)>& convert_into) {
    // Standard output cannot be taken back, so the text is spooled first and copied only after a
    // status of 0.
    if (options.output == kStandardStream) {
        SpooledOutput output;
        const int status = convert_into(output);
        if (status != 0) return status;
        // Cleared so that a failed copy reports this write's reason and not an earlier one.
        errno = 0;
        output.copy_to(out);
        // The exception reaches run_vantiro's handler, which prints it and returns 1.
        if (!out) throw std::runtime_error(standard_output_failure());
        return 0;
    }
    // A nonzero status or an exception returns before commit, so the file output is committed only
    // after success.
    FileOutput output(options.output);
    const int status = convert_into(output);
    if (status != 0) return status;
    output.commit();
    return 0;
}

// The output of the reference engine, written only when the conversion succeeded and, under
// --strict, the toolkit left no input line out (its own reports of them go to `err`).
int run_reference_convert(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const Input input = read_input(options.input, in);
    // A mapped input stays out of memory also while the lines the toolkit left out are looked up.
    const ResidentPageLimit input_pages(input.text);
    // The tee passes the toolkit's reports on to err, and its reader collects which input lines
    // the toolkit left out.
    ToolkitReportTee tee(err);
    std::ostream report(&tee);
    SkippedLines skipped = changed_by_decoding(input.text.decoding());  // and by the own engine, which converts PSV inputs
    // The route gets the address of `skipped`, so the lines it adds for PSV inputs land in the
    // same list.
    const IauRouteRequest request{.conversion = conversion_request(options, input), .skipped = &skipped};
    return write_converted(options, out, [&](TextOutput& output) {
        convert_with_reference_engine(request, input.text, output, report);
        // Flushed before the tee is read, so reports still buffered in the ostream reach it.
        report.flush();
        // The toolkit's skipped lines are given their texts from the input view, then appended
        // after the decoding's and the route's own.
        const SkippedLines by_toolkit = with_line_texts(tee.reader().skipped(), input.text.view());
        skipped.insert(skipped.end(), by_toolkit.begin(), by_toolkit.end());
        return report_skipped(skipped, options, err);
    });
}

// Source is nullopt under 'auto', which leaves detection to the check. The toolkit field keeps its
// default, the copy beside the running program.
int run_schema_check(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const Input input = read_input(options.input, in);
    return check_against_schema({.submit = options.schema == "submit",
                                 .text = input.text.view(),
                                 .source = conversion_request(options, input).source,
                                 .input_path = input.filename},
                                out, err);
}

// Inputs smaller than this convert too quickly to need a progress line.
constexpr std::size_t kProgressInputBytes = std::size_t{4} << 20;

// "out-1.xml, out-2.xml, out-3.xml", or the first and the last of many.
std::string listed_paths(const std::vector<std::filesystem::path>& paths) {
    // Up to four paths are joined with commas; five or more give only the ends, for example
    // "out-1.xml to out-9.xml".
    constexpr std::size_t kListed = 4;
    if (paths.size() > kListed) return paths.front().string() + " to " + paths.back().string();
    std::string listed;
    for (const std::filesystem::path& path : paths) listed += (listed.empty() ? "" : ", ") + path.string();
    return listed;
}

// Several blocks converted separately into ADES XML: as many XML documents. With -o each goes into
// a file of its own (one file cannot hold several XML documents), else one after the other on
// standard output.
bool makes_several_xml_documents(const ConversionRequest& request, const ExaminedInput& input) {
    // All three conditions are needed. With a single block, Separate mode still produces just one
    // document.
    return request.block_mode == BlockMode::Separate && request.target.is_ades_xml() && input.blocks().size() > 1;
}

int convert_to_block_files(const Options& options, const ConversionRequest& request, const ExaminedInput& input,
                           SkippedLines skipped, std::ostream& err, text::ProgressLine* progress) {
    // The blocks are converted while BlockFiles is constructed, which is why its skipped lines can
    // be read right after.
    BlockFiles files(request, input, options.output, progress);
    // Finished once conversion is done and before the skipped-line report goes to err.
    if (progress != nullptr) progress->finish();
    skipped.insert(skipped.end(), files.skipped().begin(), files.skipped().end());
    const int status = report_skipped(skipped, options, err);
    // Under --strict, a skipped line returns here before commit, so no block file is committed.
    if (status != 0) return status;
    files.commit();
    err << files.paths().size() << " blocks written to a file each (one file holds one XML document): "
        << listed_paths(files.paths()) << '\n';
    return 0;
}

int run_convert(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
                bool show_progress) {
    // The reference engine does its own reading and never shows progress.
    if (options.engine == "iau") return run_reference_convert(options, in, out, err);
    const Input input = read_input(options.input, in);
    const ConversionRequest request = conversion_request(options, input);
    const ExaminedInput examined(input.text, request);
    const std::size_t input_bytes = examined.text().size();
    std::optional<text::ProgressLine> progress;
    // A progress line needs both the caller's request and an input of at least 4 << 20 = 4,194,304
    // bytes.
    if (show_progress && input_bytes >= kProgressInputBytes) progress.emplace(err, input_bytes, "observations");
    // convert takes a ProgressSink; a null sink means no progress is shown.
    text::ProgressSink* const sink = progress ? &*progress : nullptr;
    const bool several_documents = makes_several_xml_documents(request, examined);
    if (several_documents && options.output != kStandardStream) {
        return convert_to_block_files(options, request, examined, changed_by_decoding(input.text.decoding()), err,
                                      progress ? &*progress : nullptr);
    }
    const int status = write_converted(options, out, [&](TextOutput& output) {
        // Starts from the changes made by decoding; convert then appends the lines it leaves out
        // or changes.
        SkippedLines skipped = changed_by_decoding(input.text.decoding());
        convert(request, examined, output, sink, &skipped);
        if (progress) progress->finish();
        return report_skipped(skipped, options, err);
    });
    // Reached with several_documents true only for standard output, since the file case returned
    // above.
    if (status == 0 && several_documents) {
        err << "note: " << examined.blocks().size()
            << " blocks written one after the other as as many XML documents; -o FILE writes each to a file "
               "of its own\n";
    }
    return status;
}

int run_validate(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // With --schema, the toolkit performs the whole check and its status is returned as it is.
    if (!options.schema.empty()) return run_schema_check(options, in, out, err);
    const Input input = read_input(options.input, in);
    const std::vector<std::string> findings =
        validate(ExaminedInput(input.text, conversion_request(options, input)));
    if (findings.empty()) {
        out << "OK\n";
        return 0;
    }
    // Findings go to standard output, not to err, and then the run exits with 1.
    for (const std::string& finding : findings) out << finding << '\n';
    return kExitFailure;
}

}  // namespace

int run_vantiro(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                bool show_progress) {
    CLI::App app("Vantiro " + std::string(VERSION) + ": converts astrometry between MPC 80-column (OBS80) and ADES XML/PSV.",
                 "vantiro");
    app.footer(formats_help());
    // Prints PROJECT_VERSION, which equals VERSION because of the static_assert.
    app.set_version_flag("--version", "vantiro " + std::string(PROJECT_VERSION));
    // Exactly one subcommand must be given; giving none is a parse error that exits 2.
    app.require_subcommand(1);

    // Shared by all subcommands; each one registers only its own options into this object.
    Options options;
    CLI::App* detect = app.add_subcommand("detect", "Print the detected format of the input and its number of ADES blocks.");
    detect->add_option("input", options.input, "Input file, or - for standard input")->capture_default_str();

    CLI::App* convert = app.add_subcommand("convert", "Convert the input into another format.");
    convert->add_option("--to", options.to, "Target format")->required()->check(format_validator(false));
    convert->add_option("--from", options.from, "Source format, or auto to detect it (the default)")
        ->check(format_validator(true));
    convert->add_option("--blocks", options.blocks,
                        "Inputs with several ADES blocks: merge them or convert each (to ADES XML with -o, each "
                        "block into a file of its own: OUTPUT-1.xml, OUTPUT-2.xml, ...)")
        ->check(CLI::IsMember({"merge", "separate"}))
        ->capture_default_str();
    convert->add_flag("--without-provisional", options.without_provisional,
                      "OBS80 output: pack the permanent designation alone when both are known");
    add_engine_option(*convert, options);
    convert->add_flag("--archive", options.archive,
                      "OBS80 input: also keep what only an archive wants (original precisions, format, frame, "
                      "withdrawn flag); without it the ADES output suits a submission");
    convert->add_flag("--strict", options.strict,
                      "Fail (exit 1, no output) when an input line is left out or changed; without it such lines "
                      "are reported on standard error");
    convert->add_option("input", options.input, "Input file, or - for standard input")->capture_default_str();
    convert->add_option("-o,--output", options.output, "Output file, or - for standard output")
        ->capture_default_str();

    CLI::App* validate = app.add_subcommand(
        "validate", "Check the input; prints each finding on a line (exit 1), or OK when there is none.");
    validate->add_option("--from", options.from, "Source format, or auto to detect it (the default)")->check(format_validator(true));
    add_schema_option(*validate, options);
    validate->add_option("input", options.input, "Input file, or - for standard input")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Cleared so that a failed write of help or error text is reported with its own reason.
        errno = 0;
        // CLI11 writes help and version text to out and errors to err, and returns 0 for --help
        // and --version.
        const int status = app.exit(error, out, err);
        out.flush();
        if (!out) {
            err << standard_output_failure() << '\n';
            return kExitFailure;
        }
        // Any nonzero CLI11 code is collapsed to the usage status 2.
        return status == 0 ? 0 : kExitUsage;
    }

    try {
        int status = kExitFailure;
        errno = 0;
        // CLI11 parsed exactly one of the three subcommands, so validate is the only case left for
        // the else branch.
        if (detect->parsed()) {
            status = run_detect(options, in, out);
        } else if (convert->parsed()) {
            status = run_convert(options, in, out, err, show_progress);
        } else {
            status = run_validate(options, in, out, err);
        }
        // Flushing here makes a buffered write's failure show up before the status is returned, so
        // that failure also exits 1.
        out.flush();
        if (!out) throw std::runtime_error(standard_output_failure());
        return status;
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace vantiro::cli
