#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"

#include <exception>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/OutputError.hpp"

namespace ades {
namespace {

void reportSplitPairs(const LineSource& source, std::ostream& report) {
    if (source.nSplit() == 0) {
        return;
    }
    report << source.nSplit() << " radar lines split out of " << source.lineNumber() << " lines\n"
           << "split lines:\n";
    for (const long first : source.splitLines()) {
        report << first << " / " << first + 1 << '\n';
    }
}

}  // namespace

void mpc80coltoxml(const std::filesystem::path& inmpcfile, const std::optional<std::filesystem::path>& outxmlfile,
                   std::ostream& report, const Mpc80ColToXmlOptions& options) {
    const auto lineSource = [&] {
        return options.nosplit ? doNotSplitRadar(inmpcfile, options.input_encoding)
                               : splitRadar(inmpcfile, options.input_encoding);
    };
    SexagesimalCounts counts;
    std::string failureMessage;
    try {
        AdesXmlBuilder builder(options.submission, report);
        builder.convertitPreamble(outxmlfile, options.output_encoding);
        LineSource source = lineSource();
        parseFile(
            source, report, counts,
            [&builder](LineRecord& record, long lineNumber) { builder.convertit(record, lineNumber); },
            options.progress);
        if (outxmlfile && builder.observationCount() == 0 && source.lineNumber() > 0) {
            // Every line was left out: a document without observations would pass for a result.
            reportSplitPairs(source, report);
            throw NoObservations("no input line became an observation (" + std::to_string(source.lineNumber()) +
                                 " read); the output was not written");
        }
        builder.convertitPostamble();
        reportSplitPairs(source, report);
        return;
    } catch (const NoObservations&) {
        throw;
    } catch (const std::exception& failure) {
        report << failure.what() << '\n';
        failureMessage = failure.what();
    }
    // Repeat the line reports without output; a failure here is the caller's.
    LineSource source = lineSource();
    parseFile(source, report, counts, {}, options.progress);
    reportSplitPairs(source, report);
    // The second pass went through, so the first one failed on its output: it was not written.
    throw OutputError(failureMessage);
}

}  // namespace ades
