#pragma once
// The text encodings the command-line tools accept by name.

#include <optional>
#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace ades {

// The names to list in messages: "utf-8, latin-1 (iso-8859-1), cp1252, ascii".
std::string knownEncodingNames();

// The encoding of `name` (case and '-'/'_' do not matter). Throws AdesError naming the known
// encodings for any other name.
vantiro::text::Encoding encodingByName(std::string_view name);

// The standard name of the encoding of `name`: "UTF-8", "ISO-8859-1", "windows-1252" or
// "US-ASCII". The tools hand these to the converters, whose XML writers only know some of
// the other spellings (libxml2 garbles its output for "latin-1"). Throws as encodingByName.
std::string canonicalEncodingName(std::string_view name);

// Empty when `name` is a known encoding, else the message encodingByName would throw.
std::string checkEncodingName(std::string_view name);

// True when `bytes` are valid text in `encoding`.
bool isValidText(std::string_view bytes, vantiro::text::Encoding encoding);

}  // namespace ades
