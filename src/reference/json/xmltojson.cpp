#include "reference/json/xmltojson.hpp"

#include <cstdio>
#include <memory>
#include <system_error>

#include "reference/EncodingNames.hpp"
#include "reference/OutputError.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/json/xmltojson_outline.hpp"
#include "reference/json/xmltojson_reader.hpp"
#include "reference/json/xmltojson_writer.hpp"
#include "text/output_file.hpp"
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

// Elements with more descendants than this are written member by member; smaller ones are read
// whole when met.
constexpr std::size_t kLargeDescendants = 1000;

// The JSON file, in its encoding, replacing the target only when complete.
class EncodedJsonFile final : public JsonSink {
public:
    EncodedJsonFile(const std::filesystem::path& file, vantiro::text::Encoding encoding)
        : file_(file), encoding_(encoding) {}

    void write(std::string_view text) override {
        if (encoding_ == vantiro::text::Encoding::Utf8) {
            file_.write(text);
        } else {
            file_.write(encodeJsonText(text, encoding_));
        }
    }
    void commit() { file_.commit(); }

private:
    vantiro::text::OutputFile file_;
    vantiro::text::Encoding encoding_;
};

}  // namespace

// The whole text is tried in one strict encoding first. Only when that fails is it encoded code
// point by code point.
std::string encodeJsonText(std::string_view json, vantiro::text::Encoding encoding) {
    if (std::optional<std::string> encoded = vantiro::text::encode_strict(json, encoding)) {
        return std::move(*encoded);
    }
    std::string out;
    out.reserve(json.size());
    std::size_t position = 0;
    while (position < json.size()) {
        const std::size_t start = position;
        // next_code_point moves `position` past the character, so the substring from `start` is
        // exactly its UTF-8 bytes.
        const char32_t codePoint = vantiro::text::next_code_point(json, position);
        const std::optional<std::string> encoded =
            vantiro::text::encode_strict(json.substr(start, position - start), encoding);
        if (encoded) {
            out += *encoded;
        } else {
            // Escaping here keeps valid JSON only because such characters can stand only inside
            // strings.
            appendEscaped(out, codePoint);
        }
    }
    return out;
}

void xmltojson(const std::filesystem::path& xmlfile, const std::filesystem::path& jsonfile,
               const std::string& xmlencoding, const std::string& jsonencoding) {
    const vantiro::text::Encoding outputEncoding = encodingByName(jsonencoding);
    const vantiro::text::Encoding inputEncoding = encodingByName(xmlencoding);
    // Three readings: the text checked in its encoding, the outline, the JSON; every failure of
    // the input comes before the output is touched.
    const std::size_t textSize = checkInputText(xmlfile, inputEncoding, xmlencoding);
    std::unique_ptr<XmlOutline> outline;
    {
        DecodedXmlReader reader(xmlfile, inputEncoding);
        outline = outlineXml(reader, xmlfile.string(), textSize, kLargeDescendants);
    }
    // A fresh reader is needed because the outline reading consumed the first one.
    DecodedXmlReader reader(xmlfile, inputEncoding);
    try {
        EncodedJsonFile out(jsonfile, outputEncoding);
        writeXmlAsJson(reader, outline.get(), out);
        out.commit();
    } catch (const std::system_error& failure) {
        throw OutputError(failure.what());
    }
}

}  // namespace ades
