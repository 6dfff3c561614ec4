#pragma once
// Validates an ADES XML file against all four schemas generated from the master definition.

#include <filesystem>

#include "reference/validators/valutility.hpp"

namespace ades {

// Checks the declaration of `xmlfile` and validates it against the schemas submit,
// submithuman, general and generalhuman, in this order and each whatever the others gave,
// writing the result lines to standard output and to valall.file (see valutility). Throws as
// valsubmit.
ValidationResults valall(const std::filesystem::path& xmlfile, const ValidationSetting& setting);

}  // namespace ades
