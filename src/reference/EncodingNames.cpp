/*
 * Maps user-given encoding names to the text library's Encoding, turning unknown names into an
 * AdesError that lists knownEncodingNames(), and checks whole texts against an encoding.
 */
#include "reference/EncodingNames.hpp"

#include "reference/AdesError.hpp"

namespace ades {

std::string knownEncodingNames() {
    return "utf-8, latin-1 (iso-8859-1), cp1252, ascii";
}

vantiro::text::Encoding encodingByName(std::string_view name) {
    const std::optional<vantiro::text::Encoding> encoding = vantiro::text::encoding_from_name(name);
    if (!encoding) {
        throw AdesError("unknown encoding '" + std::string(name) + "'; known encodings are " +
                        knownEncodingNames());
    }
    return *encoding;
}

std::string canonicalEncodingName(std::string_view name) {
    switch (encodingByName(name)) {
    case vantiro::text::Encoding::Utf8:
        return "UTF-8";
    case vantiro::text::Encoding::Latin1:
        return "ISO-8859-1";
    case vantiro::text::Encoding::Windows1252:
        return "windows-1252";
    case vantiro::text::Encoding::Ascii:
        return "US-ASCII";
    }
    // Reached only for an Encoding value that none of the four cases names.
    throw AdesError("unknown encoding '" + std::string(name) + "'");
}

std::string checkEncodingName(std::string_view name) {
    try {
        encodingByName(name);
        return {};
    } catch (const AdesError& unknown) {
        // The thrown message becomes the result, so a caller can test a name without handling the
        // exception.
        return unknown.what();
    }
}

bool isValidText(std::string_view bytes, vantiro::text::Encoding encoding) {
    // The whole text is decoded strictly; only success counts, and the decoded text is dropped.
    return vantiro::text::decode_strict(bytes, encoding).has_value();
}

}  // namespace ades
