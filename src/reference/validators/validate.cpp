#include "reference/validators/validate.hpp"

#include "reference/validators/valutility_report.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"

namespace ades {

ValidationResult validate(const std::filesystem::path& schemafile,
                          const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
    const ElementTree candidate = readXML(xmlfile);
    const XmlSchema schema = XMLtoSchema(readXML(schemafile));
    ValidationResult result;
    writeReportFile(setting.reportPath("validate.file"), [&](std::ostream& report) {
        validate_xml_declaration(xmlfile, report, setting.console);
        result = validate_schema(schemafile.string(), schema, candidate, report, setting.console);
    });
    return result;
}

}  // namespace ades
