/*
 * Runs a converter's file operation with the standard streams standing in for missing or "-" file
 * names. call_with_files checks the names, spools standard input into a temporary file, and picks
 * a temporary output when the result must go to standard output, to a special file or nowhere. It
 * then runs the operation and passes that result on. runReportingFailure turns exceptions into an
 * exit status with a message, and runToolProcess wires the process's descriptors into ToolStreams
 * and reports a failed standard output after the tool returns.
 */
#include "reference/convertutility/convertutility.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "reference/AdesError.hpp"
#include "reference/ExitStatus.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/convertutility/convertutility_spool.hpp"
#include "reference/convertutility/convertutility_tempfile.hpp"
#include "reference/OutputError.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "text/descriptor_stream.hpp"

namespace ades {
namespace {

// An absent name and "-" both mean the standard stream.
bool namesStandardStream(const std::optional<std::string>& value) {
    return !value || *value == "-";
}

// A value that can only name a folder, or nothing at all, is not a file name.
void checkFileName(const std::string& value) {
    // The error of is_directory is ignored, so a path whose status cannot be read is not refused
    // here.
    std::error_code ignored;
    if (value.empty() || value.back() == '/' || std::filesystem::is_directory(value, ignored)) {
        throw AdesError(value + " is not a filename");
    }
}

// "cannot write standard output", with the reason when a failed write left one in errno.
std::string standardOutputFailure(int error) {
    std::string message = "cannot write standard output";
    // An errno of 0 means the failure left no reason, and the message stays bare.
    if (error != 0) {
        message += ": ";
        message += std::strerror(error);
    }
    return message;
}

// A named output that already exists and is no regular file (the null device, a terminal, a
// pipe): converters replace their output through a rename, which must not happen to these.
bool namesSpecialFile(const std::string& value) {
    std::error_code ignored;
    // Status errors are ignored: a missing file gives a status that does not exist, so a new
    // output is treated as an ordinary file.
    const std::filesystem::file_status status = std::filesystem::status(value, ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

void call_with_files(const FileOperation& operation, const FileArguments& files,
                     const ToolStreams& streams) {
    const bool readsStandardInput = namesStandardStream(files.input);
    // discardOutput (set by --val-only) wins over the name, so no standard output is written even
    // without an output argument.
    const bool writesStandardOutput =
        files.hasOutput && !files.discardOutput && namesStandardStream(files.output);
    if (!readsStandardInput) {
        checkFileName(*files.input);
    }
    const bool writesNamedOutput = files.hasOutput && !files.discardOutput && !writesStandardOutput;
    if (writesNamedOutput) {
        checkFileName(*files.output);
    }
    // Tested only after checkFileName, so a folder has already been refused.
    const bool writesSpecialFile = writesNamedOutput && namesSpecialFile(*files.output);
    // Both encodings are looked up before any spooling, since spoolStandardInput needs the input
    // one and moveFileToStream the output one.
    const vantiro::text::Encoding inputEncoding = encodingByName(files.inputEncoding);
    const vantiro::text::Encoding outputEncoding = encodingByName(files.outputEncoding);

    std::optional<TemporaryFile> inputFile;
    std::filesystem::path inputPath;
    if (readsStandardInput) {
        // The spooled copy lets the operation take a path as for a named input; the TemporaryFile
        // removes it when call_with_files returns or throws.
        inputFile.emplace("stdin");
        spoolStandardInput(streams.in, inputFile->path(), inputEncoding, files.inputEncoding);
        inputPath = inputFile->path();
    } else {
        inputPath = *files.input;
    }

    std::optional<TemporaryFile> outputFile;
    std::optional<std::filesystem::path> outputPath;
    // Three cases write to a temporary file: standard output, a special file (which a rename must
    // not replace) and discarded output. For example, "mpc80coltoxml --val-only in.txt" still
    // converts, into a scratch file removed at the end.
    if (writesStandardOutput || writesSpecialFile || (files.hasOutput && files.discardOutput)) {
        outputFile.emplace(writesStandardOutput ? "stdout" : "output");
        outputPath = outputFile->path();
    } else if (files.hasOutput) {
        outputPath = *files.output;
    }

    operation(inputPath, outputPath);

    if (writesStandardOutput) {
        // Cleared so that a leftover errno is not reported as the reason for this write.
        errno = 0;
        moveFileToStream(*outputPath, streams.out, outputEncoding, files.outputEncoding);
        // moveFileToStream leaves the stream's state telling whether all of the result arrived.
        if (!streams.out) {
            throw OutputError(standardOutputFailure(errno));
        }
    } else if (writesSpecialFile) {
        // The result is read whole and written in place, with no rename; the temporary file goes
        // when outputFile is destroyed.
        writeOutputFile(*files.output, readInputFile(*outputPath));
    }
}

// An ExitStatus carries its status without a message; any other std::exception prints "TOOL:
// MESSAGE" and gives 1.
int runReportingFailure(const std::string& toolName, const ToolStreams& streams,
                        const std::function<void()>& body) {
    try {
        body();
        return 0;
    } catch (const ExitStatus& exit) {
        return exit.status();
    } catch (const std::exception& failure) {
        streams.err << toolName << ": " << failure.what() << '\n';
        return 1;
    }
}

int runToolProcess(const std::string& toolName, ToolMain toolMain, int argc, const char* const* argv) {
    // C's stdio stays out of the way: it would pass whole files through a character at a time.
    std::ios::sync_with_stdio(false);
    // The tool's standard output is this descriptor stream, not std::cout.
    vantiro::text::DescriptorStream standardOutput(STDOUT_FILENO);
    const ToolStreams streams{std::cin, standardOutput, std::cerr, ::isatty(STDERR_FILENO) == 1};
    const int status = toolMain(commandLineArguments(argc, argv), streams);
    // Flushed after the tool returns, so that a failure of the last buffered write is still seen
    // here.
    standardOutput.flush();
    if (standardOutput.error() == 0) {
        return status;
    }
    streams.err << toolName << ": " << standardOutputFailure(standardOutput.error()) << '\n';
    streams.err.flush();
    // A failed standard output turns success into 1 but keeps a nonzero status, e.g. 2 from a
    // parse error stays 2.
    return status == 0 ? 1 : status;
}

}  // namespace ades
