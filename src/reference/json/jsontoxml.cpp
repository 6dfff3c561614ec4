#include "reference/json/jsontoxml.hpp"

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/xmlutility/xmlutility_write.hpp"

namespace ades {
namespace {

// nlohmann's messages start with an identifier in brackets that means nothing to a user.
std::string withoutExceptionId(const std::string& message) {
    const std::size_t end = message.find("] ");
    return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos
               ? message.substr(end + 2)
               : message;
}

nlohmann::ordered_json readJsonFile(const std::filesystem::path& jsonfile,
                                    const std::string& jsonencoding) {
    const std::optional<std::string> text =
        vantiro::text::decode_strict(readInputFile(jsonfile), encodingByName(jsonencoding));
    if (!text) {
        throw AdesError(jsonfile.string() + " is not valid " + jsonencoding + " text");
    }
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& problem) {
        throw AdesError(jsonfile.string() + ": " + withoutExceptionId(problem.what()));
    }
}

}  // namespace

void jsontoxml(const std::filesystem::path& jsonfile, const std::filesystem::path& xmlfile,
               const std::string& jsonencoding, const std::string& xmlencoding) {
    const std::string declaredEncoding = canonicalEncodingName(xmlencoding);
    const ElementTree tree = jsonToElementTree(readJsonFile(jsonfile, jsonencoding));
    writeOutputFile(xmlfile, toXMLString(tree, declaredEncoding));
}

}  // namespace ades
