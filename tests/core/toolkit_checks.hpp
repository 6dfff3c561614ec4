#pragma once
// The reference toolkit's verdicts on the own engine's outputs: the general and submission schemas
// for ADES XML, psvtoxml for ADES PSV.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/psv/psv.hpp"
#include "reference/AdesError.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_schema.hpp"
#include "support/test_files.hpp"
#include "text/lines.hpp"
#include "support/build_paths.hpp"

namespace vantiro::test_support {

inline ades::XmlSchema toolkit_schema(std::string_view name) {
    return ades::XMLtoSchema(ades::readXML(vantiro::test_support::source_dir() / "reference" / "data" / "xsd" /
                                           (std::string(name) + ".xsd")));
}

// What the general schema says of an ADES XML text; empty when it is valid.
inline std::vector<std::string> general_schema_errors(const std::string& xml) {
    static const ades::XmlSchema schema = toolkit_schema("general");
    return schema.validationErrors(ades::parseXMLText(xml));
}

// What the submission schema says of an ADES XML text; empty when it is valid.
inline std::vector<std::string> submit_schema_errors(const std::string& xml) {
    static const ades::XmlSchema schema = toolkit_schema("submit");
    return schema.validationErrors(ades::parseXMLText(xml));
}

// What the submission schema says of an ADES XML text; empty when it is valid.
inline std::vector<std::string> submission_schema_errors(const std::string& xml) {
    static const ades::XmlSchema schema = ades::XMLtoSchema(ades::readXML(
        vantiro::test_support::source_dir() / "reference" / "data" / "xsd" / "submit.xsd"));
    return schema.validationErrors(ades::parseXMLText(xml));
}

// psvtoxml's XML of a PSV text, or its failure as "failed: <report and message>".
inline std::string psvtoxml_of(const std::string& psv) {
    const ScratchDir dir;
    write_bytes(dir / "in.psv", psv);
    std::ostringstream report;
    try {
        ades::psvtoxml(dir / "in.psv", dir / "out.xml", report);
    } catch (const ades::AdesError& error) {
        return "failed: " + report.str() + error.what();
    }
    return read_bytes(dir / "out.xml");
}

// What keeps a PSV text from reading back whole; empty when every row has as many "|" as the
// column row of its table, the own reader reads every row without a report, and psvtoxml converts it.
inline std::vector<std::string> psv_read_back_faults(const std::string& psv) {
    std::vector<std::string> faults;
    std::size_t bars = 0;
    bool in_table = false;
    for (const std::string_view line : text::split_lines(psv)) {
        if (line.starts_with('#') || line.starts_with('!')) {
            in_table = false;
            continue;
        }
        const auto count = static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
        // A column row (the writer's name obsTime) starts the next table, as the radar table does.
        if (!in_table || line.find("obsTime") != std::string_view::npos) {
            bars = count;
            in_table = true;
        }
        if (count != bars) faults.push_back("a row of another width: " + std::string(line));
    }
    const std::string xml = psvtoxml_of(psv);
    if (xml.starts_with("failed: ")) faults.push_back("psvtoxml " + xml);
    for (const SkippedLine& line : parse_ades_psv(psv).skipped) faults.push_back("own reader: " + line.reason);
    return faults;
}

}  // namespace vantiro::test_support
