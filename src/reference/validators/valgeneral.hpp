#pragma once
// Validates an ADES XML file against the general schema generated from the master definition.

#include <filesystem>

#include "reference/validators/valutility.hpp"

namespace ades {

// Checks the declaration of `xmlfile` and validates it against the "general" schema, writing
// the result lines to standard output and to valgeneral.file (see valutility). An invalid
// candidate is a result, not a failure. Throws XmlError when the candidate cannot be read or
// is not well-formed (no report file is written then) and when a data file fails.
ValidationResult valgeneral(const std::filesystem::path& xmlfile, const ValidationSetting& setting);

}  // namespace ades
