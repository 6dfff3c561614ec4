#include "reference/json/jsontoxml.hpp"

#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/DecodedInputFile.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/OutputError.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/json/jsontoxml_outline.hpp"
#include "reference/json/jsontoxml_writer.hpp"
#include "reference/xmlutility/xmlutility_write.hpp"
#include "text/output_file.hpp"

namespace ades {
namespace {

// Elements with more values inside than this are made member by member; smaller ones are read
// whole when met.
constexpr std::size_t kLargeValues = 1000;

// The old way, for a text that cannot be converted as it is read: all of it at once.
void convertWhole(const std::filesystem::path& jsonfile, const std::filesystem::path& xmlfile,
                  const std::string& jsonencoding, const std::string& declaredEncoding) {
    const std::optional<std::string> text =
        vantiro::text::decode_strict(readInputFile(jsonfile), encodingByName(jsonencoding));
    if (!text) {
        throw AdesError(jsonfile.string() + " is not valid " + jsonencoding + " text");
    }
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& problem) {
        throw AdesError(jsonfile.string() + ": " + withoutExceptionId(problem.what()));
    }
    writeOutputFile(xmlfile, toXMLString(jsonToElementTree(document), declaredEncoding));
}

}  // namespace

void jsontoxml(const std::filesystem::path& jsonfile, const std::filesystem::path& xmlfile,
               const std::string& jsonencoding, const std::string& xmlencoding) {
    const std::string declaredEncoding = canonicalEncodingName(xmlencoding);
    const vantiro::text::Encoding inputEncoding = encodingByName(jsonencoding);
    // The text checked in its encoding, then read through for its outline, then converted.
    checkInputText(jsonfile, inputEncoding, jsonencoding);
    std::unique_ptr<JsonOutline> outline;
    {
        DecodedInputFile input(jsonfile, inputEncoding);
        outline = outlineJson(input, jsonfile.string(), kLargeValues);
    }
    if (!outline) {
        convertWhole(jsonfile, xmlfile, jsonencoding, declaredEncoding);
        return;
    }
    DecodedInputFile input(jsonfile, inputEncoding);
    try {
        vantiro::text::OutputFile output(xmlfile);
        XmlDocumentWriter writer(declaredEncoding, [&output](std::string_view bytes) { output.write(bytes); });
        writeJsonAsXml(input, *outline, writer);
        output.commit();
    } catch (const std::system_error& failure) {
        throw OutputError(failure.what());
    }
}

}  // namespace ades
