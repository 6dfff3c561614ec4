#pragma once
// Converts an ADES XML document into its JSON form (see jsonmapping).

#include <filesystem>
#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace ades {

// Reads `xmlfile` as text in `xmlencoding` (whatever its declaration names) and writes its
// JSON form to `jsonfile` in `jsonencoding`: indented by 4 blanks per level, characters
// outside ASCII written as themselves (as \u escapes only where `jsonencoding` lacks them),
// no line break after the last brace. Nothing is validated against a schema. Throws
// AdesError for text that is not valid in its encoding and a file that cannot be read or
// written, and XmlError for XML that is not well-formed; the output file is not touched then.
// The document is read and the JSON written a piece at a time (xmltojson_outline,
// xmltojson_writer), so that memory does not grow with its size.
void xmltojson(const std::filesystem::path& xmlfile, const std::filesystem::path& jsonfile,
               const std::string& xmlencoding = "utf-8", const std::string& jsonencoding = "utf-8");

// `json` (UTF-8) in `encoding`, with every character the encoding lacks written as a JSON
// \u escape. Only valid for JSON text, where such characters can only stand inside strings.
std::string encodeJsonText(std::string_view json, vantiro::text::Encoding encoding);

}  // namespace ades
