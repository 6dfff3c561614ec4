#pragma once
// The reference toolkit's verdicts on the own engine's outputs: the general and submission schemas
// for ADES XML, psvtoxml for ADES PSV.

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_schema.hpp"
#include "support/test_files.hpp"

namespace vantiro::test_support {

inline ades::XmlSchema toolkit_schema(std::string_view name) {
    return ades::XMLtoSchema(ades::readXML(std::filesystem::path(VANTIRO_SOURCE_DIR) / "reference" / "data" / "xsd" /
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

}  // namespace vantiro::test_support
