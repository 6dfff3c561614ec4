/*
 * Validates against the "general" stylesheet alone; selectSchemaStylesheets throws for a missing
 * name, so exactly one result comes back.
 */
#include "reference/validators/valgeneral.hpp"

namespace ades {

ValidationResult valgeneral(const std::filesystem::path& xmlfile,
                            const ValidationSetting& setting) {
    const ValidationResults results = validateAgainstGeneratedSchemas(
        xmlfile, selectSchemaStylesheets(setting.data, {"general"}), "valgeneral.file", setting);
    return results.front().second;
}

}  // namespace ades
