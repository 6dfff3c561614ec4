/*
 * Validates against the "submit" stylesheet alone, reporting to valsubmit.file, and returns its
 * single result.
 */
#include "reference/validators/valsubmit.hpp"

namespace ades {

ValidationResult valsubmit(const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
    const ValidationResults results = validateAgainstGeneratedSchemas(
        xmlfile, selectSchemaStylesheets(setting.data, {"submit"}), "valsubmit.file", setting);
    return results.front().second;
}

}  // namespace ades
