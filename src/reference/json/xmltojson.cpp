#include "reference/json/xmltojson.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

void appendEscaped(std::string& out, char32_t codePoint) {
    const auto appendUnit = [&out](unsigned unit) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
        out += buffer;
    };
    if (codePoint < 0x10000) {
        appendUnit(static_cast<unsigned>(codePoint));
        return;
    }
    const unsigned offset = static_cast<unsigned>(codePoint) - 0x10000;
    appendUnit(0xD800 + (offset >> 10));
    appendUnit(0xDC00 + (offset & 0x3FF));
}

}  // namespace

std::string encodeJsonText(std::string_view json, vantiro::text::Encoding encoding) {
    if (std::optional<std::string> encoded = vantiro::text::encode_strict(json, encoding)) {
        return std::move(*encoded);
    }
    std::string out;
    out.reserve(json.size());
    std::size_t position = 0;
    while (position < json.size()) {
        const std::size_t start = position;
        const char32_t codePoint = vantiro::text::next_code_point(json, position);
        const std::optional<std::string> encoded =
            vantiro::text::encode_strict(json.substr(start, position - start), encoding);
        if (encoded) {
            out += *encoded;
        } else {
            appendEscaped(out, codePoint);
        }
    }
    return out;
}

void xmltojson(const std::filesystem::path& xmlfile, const std::filesystem::path& jsonfile,
               const std::string& xmlencoding, const std::string& jsonencoding) {
    const vantiro::text::Encoding outputEncoding = encodingByName(jsonencoding);
    const std::optional<std::string> text =
        vantiro::text::decode_strict(readInputFile(xmlfile), encodingByName(xmlencoding));
    if (!text) {
        throw AdesError(xmlfile.string() + " is not valid " + xmlencoding + " text");
    }
    const ElementTree tree = parseDecodedXMLText(*text, xmlfile.string());
    const std::string json = elementTreeToJson(tree).dump(4, ' ', false);
    writeOutputFile(jsonfile, encodeJsonText(json, outputEncoding));
}

}  // namespace ades
