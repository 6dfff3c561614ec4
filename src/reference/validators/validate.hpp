#pragma once
// Validates an ADES XML file against a finished XML Schema file.

#include <filesystem>

#include "reference/validators/valutility.hpp"

namespace ades {

// Parses `xmlfile`, then reads and compiles the schema `schemafile`, and only then opens
// validate.file: checks the declaration and validates the candidate, naming the schema by
// `schemafile` exactly as given. Throws XmlError, before any report is written, when the
// candidate or the schema cannot be read, is not well-formed or is no usable schema.
ValidationResult validate(const std::filesystem::path& schemafile,
                          const std::filesystem::path& xmlfile, const ValidationSetting& setting);

}  // namespace ades
