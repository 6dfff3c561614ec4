/*
 * Validates a candidate against a finished schema file, writing the result lines to validate.file
 * and the console.
 */
#include "reference/validators/validate.hpp"

#include "reference/validators/valutility_report.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_stream.hpp"

namespace ades {

ValidationResult validate(const std::filesystem::path& schemafile,
                          const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
    const std::filesystem::path reportPath = setting.reportPath("validate.file");
    // The candidate is parsed before the schema is compiled, and both happen before the report
    // opens, so either failure throws with no new report.
    beforeReport(reportPath, [&] { readXMLThrough(xmlfile); });
    const XmlSchema schema = beforeReport(reportPath, [&] { return XMLtoSchema(readXML(schemafile)); });
    ValidationResult result;
    writeReportFile(reportPath, [&](std::ostream& report) {
        validate_xml_declaration(xmlfile, report, setting.console);
        // The schema is named by schemafile exactly as given, and the result leaves the lambda
        // through the captured variable.
        result = validate_schema(schemafile.string(), schema, xmlfile, report, setting.console);
    });
    return result;
}

}  // namespace ades
