/*
 * Runs the shared validation with every stylesheet of the data files, reporting to valall.file.
 */
#include "reference/validators/valall.hpp"

namespace ades {

ValidationResults valall(const std::filesystem::path& xmlfile, const ValidationSetting& setting) {
    return validateAgainstGeneratedSchemas(xmlfile, setting.data.schemaxslts(), "valall.file",
                                           setting);
}

}  // namespace ades
