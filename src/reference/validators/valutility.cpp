#include "reference/validators/valutility.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "reference/AdesError.hpp"
#include "reference/validators/valutility_report.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "text/decode.hpp"
#include "text/lines.hpp"
#include "text/regex.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Both the report file and standard output get the line.
void writeLine(std::ostream& out, std::ostream& console, const std::string& line) {
    out << line << '\n';
    console << line << '\n';
}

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

// The validator's messages, or the description of whatever went wrong while checking.
ValidationResult checkAgainst(const XmlSchema& schema, const ElementTree& candidate) {
    try {
        const std::vector<std::string> errors = schema.validationErrors(candidate);
        if (errors.empty()) {
            return std::nullopt;
        }
        return joinLines(errors);
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

std::string readUtf8Text(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw AdesError("cannot read " + file.string());
    }
    const std::string bytes((std::istreambuf_iterator<char>(input)),
                            std::istreambuf_iterator<char>());
    if (input.bad()) {
        throw AdesError("cannot read " + file.string());
    }
    std::optional<std::string> text =
        vantiro::text::decode_strict(bytes, vantiro::text::Encoding::Utf8);
    if (!text) {
        throw AdesError("cannot read " + file.string() + " as text: it is not valid UTF-8");
    }
    return std::move(*text);
}

bool hasXmlDeclaration(std::string_view text) {
    static const vantiro::text::Regex declaration(R"(^<\?xml.*\?>)");
    for (const std::string_view line : vantiro::text::split_lines(text)) {
        const std::string_view trimmed = vantiro::text::trim(line);
        if (!trimmed.empty()) {
            return declaration.match(trimmed).has_value();
        }
    }
    return false;
}

}  // namespace

ValidationResult validate_schema(const std::string& schemaName, const XmlSchema& schema,
                                 const ElementTree& candidate, std::ostream& out,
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
                               const ElementTree& candidate, std::ostream& out,
                               std::ostream& console, const std::filesystem::path& adesmaster) {
    const ElementTree master = readXML(adesmaster);
    const ElementTree stylesheet = readXML(schemaxslt);
    const XmlSchema schema = XMLtoSchemaViaXSLT(master, stylesheet);
    return validate_schema(schemaName, schema, candidate, out, console);
}

ValidationResults validate_xslts(const NamedPaths& schemaxslts, const ElementTree& candidate,
                                 std::ostream& out, std::ostream& console,
                                 const std::filesystem::path& adesmaster) {
    ValidationResults results;
    for (const auto& [name, stylesheet] : schemaxslts) {
        results.emplace_back(name,
                             validate_xslt(name, stylesheet, candidate, out, console, adesmaster));
    }
    return results;
}

void validate_xml_declaration(const std::filesystem::path& xmlfile, std::ostream& out,
                              std::ostream& console) {
    if (!hasXmlDeclaration(readUtf8Text(xmlfile))) {
        writeLine(out, console, "candidate file " + xmlfile.string() + " has no XML declaration");
    }
}

ValidationResults validateAgainstGeneratedSchemas(const std::filesystem::path& xmlfile,
                                                  const NamedPaths& schemaxslts,
                                                  const std::string& reportFileName,
                                                  const ValidationSetting& setting) {
    const ElementTree candidate = readXML(xmlfile);
    ValidationResults results;
    writeReportFile(setting.reportPath(reportFileName), [&](std::ostream& report) {
        validate_xml_declaration(xmlfile, report, setting.console);
        results = validate_xslts(schemaxslts, candidate, report, setting.console,
                                 setting.data.adesmaster());
    });
    return results;
}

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
