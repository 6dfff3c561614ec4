/*
 * Checks an ADES XML candidate against schemas that are built, or generated from stylesheets, and
 * checks its XML declaration. validateAgainstGeneratedSchemas drives a run: it reads the candidate
 * through, opens the report file, writes the declaration line, then validate_xslts builds each
 * schema from master and stylesheet and hands it to validate_schema. writeLine sends each result
 * line to both the report and the console, except a failure's full text, which only the console
 * and the caller receive. The declaration check streams the file in 1 MiB pieces, testing UTF-8
 * and finding the first non-blank line in the same pass.
 */
#include "reference/validators/valutility.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include "reference/AdesError.hpp"
#include "reference/validators/valutility_report.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_stream.hpp"
#include "text/decode.hpp"
#include "text/lines.hpp"
#include "text/piece_check.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Both the report file and standard output get the line.
void writeLine(std::ostream& out, std::ostream& console, const std::string& line) {
    out << line << '\n';
    console << line << '\n';
}

// Puts a newline between lines but none at the end, so an empty list gives empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

// The validator's messages, or the description of whatever went wrong while checking. A
// candidate that turns out not to be well-formed XML is no finding: that failure goes on.
ValidationResult checkAgainst(const XmlSchema& schema, const std::filesystem::path& candidate) {
    std::vector<std::string> errors;
    try {
        errors = schema.validationErrorsOfFile(candidate);
    } catch (const XmlError&) {
        throw;
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
    // No messages means the candidate passed, which is shown as an empty result.
    if (errors.empty()) {
        return std::nullopt;
    }
    return joinLines(errors);
}

// Decides, a piece of the file at a time, whether its first line that is not blank begins with
// "<?xml" and has "?>" later on. Blank lines are let go as they are passed, and the first line
// that is not blank is kept only until it decides, so that memory stays small.
class DeclarationSearch {
public:
    // False while more text is needed.
    bool add(std::string_view piece) {
        // Pieces pile up until decided; decide removes complete blank lines from the front.
        head_ += piece;
        return decide(false);
    }
    // Called after the last piece, it treats the held line as complete, so an empty or all-blank
    // file gives false.
    bool hasDeclaration() {
        decide(true);
        return found_.value_or(false);
    }

private:
    // Returns true once found_ is set, and found_ never changes after that.
    bool decide(bool atEnd) {
        if (found_) {
            return true;
        }
        const std::string_view text = head_;
        vantiro::text::LineCursor lines(text);
        std::size_t passed = 0;  // the bytes of the blank lines passed
        std::string_view line;
        while (lines.next(line)) {
            const std::size_t consumed = lines.consumed(text);
            // A line is complete once the cursor has consumed bytes past its end or input has
            // ended, e.g. a held "abc" with consumed 3 is still open, while "abc\n" with consumed
            // 4 is complete.
            const bool complete = atEnd || static_cast<std::size_t>(line.data() - text.data()) + line.size() < consumed;
            const std::string_view trimmed = vantiro::text::trim(line);
            if (trimmed.empty()) {
                // A blank line still open may yet gain text, so the search waits for more.
                if (!complete) break;
                // Complete blank lines are marked for removal from the front after the loop.
                passed = consumed;
                continue;
            }
            if (!trimmed.starts_with("<?xml")) {
                // Enough of the line is there to tell, unless it may still grow into "<?xml".
                if (complete || trimmed.size() >= 5 || !std::string_view("<?xml").starts_with(trimmed)) {
                    // For example, a held "<?x" that is still open waits for more, while "<a"
                    // decides false at once.
                    found_ = false;
                }
            } else if (trimmed.find("?>", 5) != std::string_view::npos) {
                // The search for "?>" begins after the five bytes of "<?xml".
                found_ = true;
            } else if (complete) {
                // A complete first line without "?>" fails, while an open one may still receive
                // "?>" in a later piece.
                found_ = false;
            }
            // Only the first non-blank line is ever examined.
            break;
        }
        // Dropping the blank lines passed keeps only the undecided line in memory.
        head_.erase(0, passed);
        return found_.has_value();
    }

    // Text not yet decided on: the open first line, after any blank lines still waiting to
    // complete.
    std::string head_;
    std::optional<bool> found_;
};

// The whole file is read even after the declaration is decided, because every byte must pass the
// UTF-8 check.
bool hasUtf8XmlDeclaration(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AdesError("cannot read " + file.string());
    }
    DeclarationSearch declaration;
    vantiro::text::PieceCheck utf8(vantiro::text::Encoding::Utf8);
    bool decided = false;
    bool valid = true;
    // One 1 MiB buffer is reused for every read.
    std::string piece(std::size_t{1} << 20, '\0');
    // The gcount test keeps the last short read, which sets failbit but still delivered bytes.
    while (input.read(piece.data(), static_cast<std::streamsize>(piece.size())) || input.gcount() > 0) {
        const std::string_view bytes(piece.data(), static_cast<std::size_t>(input.gcount()));
        // Once the text is invalid, the checker is fed no more pieces.
        valid = valid && utf8.add(bytes);
        if (!decided) {
            decided = declaration.add(bytes);
        }
    }
    // bad() marks a read error, as distinct from the end-of-file and fail bits that end the loop.
    if (input.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    // The pieces fed and the checker's final verdict must both pass.
    if (!valid || !utf8.finish()) {
        throw AdesError("cannot read " + file.string() + " as text: it is not valid UTF-8");
    }
    return declaration.hasDeclaration();
}

}  // namespace

// A failure puts only its header line in the report; the full text goes to the console and back to
// the caller.
ValidationResult validate_schema(const std::string& schemaName, const XmlSchema& schema,
                                 const std::filesystem::path& candidate, std::ostream& out,
                                 std::ostream& console) {
    ValidationResult failure = checkAgainst(schema, candidate);
    if (!failure) {
        writeLine(out, console, schemaName + " is OK");
        return std::nullopt;
    }
    console << schemaName << " has failed:\n" << *failure << '\n';
    out << schemaName << " has failed: \n";
    return failure;
}

ValidationResult validate_xslt(const std::string& schemaName,
                               const std::filesystem::path& schemaxslt,
                               const std::filesystem::path& candidate, std::ostream& out,
                               std::ostream& console, const std::filesystem::path& adesmaster) {
    // The master and the stylesheet are read again for every schema checked.
    const ElementTree master = readXML(adesmaster);
    const ElementTree stylesheet = readXML(schemaxslt);
    const XmlSchema schema = XMLtoSchemaViaXSLT(master, stylesheet);
    return validate_schema(schemaName, schema, candidate, out, console);
}

ValidationResults validate_xslts(const NamedPaths& schemaxslts, const std::filesystem::path& candidate,
                                 std::ostream& out, std::ostream& console,
                                 const std::filesystem::path& adesmaster) {
    ValidationResults results;
    // Each stylesheet is checked whatever the earlier ones gave; only a throw stops the loop.
    for (const auto& [name, stylesheet] : schemaxslts) {
        results.emplace_back(name,
                             validate_xslt(name, stylesheet, candidate, out, console, adesmaster));
    }
    return results;
}

void validate_xml_declaration(const std::filesystem::path& xmlfile, std::ostream& out,
                              std::ostream& console) {
    // Writes nothing when the declaration is present.
    if (!hasUtf8XmlDeclaration(xmlfile)) {
        writeLine(out, console, "candidate file " + xmlfile.string() + " has no XML declaration");
    }
}

ValidationResults validateAgainstGeneratedSchemas(const std::filesystem::path& xmlfile,
                                                  const NamedPaths& schemaxslts,
                                                  const std::string& reportFileName,
                                                  const ValidationSetting& setting) {
    const std::filesystem::path reportPath = setting.reportPath(reportFileName);
    // Parsing the candidate first means a malformed candidate throws before the report file is
    // opened.
    beforeReport(reportPath, [&] { readXMLThrough(xmlfile); });
    ValidationResults results;
    writeReportFile(reportPath, [&](std::ostream& report) {
        validate_xml_declaration(xmlfile, report, setting.console);
        // writeReportFile takes a callback, so results leave it through the captured variable.
        results = validate_xslts(schemaxslts, xmlfile, report, setting.console,
                                 setting.data.adesmaster());
    });
    return results;
}

// Looks each name up in the full list and keeps the caller's order; a name listed twice is
// selected twice.
NamedPaths selectSchemaStylesheets(const AdesDataPaths& data,
                                   const std::vector<std::string>& schemaNames) {
    const NamedPaths all = data.schemaxslts();
    NamedPaths selected;
    for (const std::string& name : schemaNames) {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        if (found == all.end()) {
            throw AdesError("no schema stylesheet named " + name);
        }
        selected.push_back(*found);
    }
    return selected;
}

}  // namespace ades
