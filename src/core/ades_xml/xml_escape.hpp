#pragma once
// Character data for the XML writer.

#include <string>
#include <string_view>

namespace vantiro {

// Appends `value` with "&", "<", ">" and the double quote written as entity references and every
// other character as it is. Throws ConversionError when the value holds a character XML 1.0 does
// not allow (control characters other than tab, LF and CR, U+FFFE, U+FFFF) or bytes that are not
// UTF-8; the message names the element, and the attribute when the value is one.
void append_xml_escaped(std::string& out, std::string_view value, std::string_view element,
                        std::string_view attribute = {});

}  // namespace vantiro
