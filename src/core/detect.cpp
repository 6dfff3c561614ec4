// Recognising the format of a text: ADES XML by its root element, ADES PSV by its column words
// and version line, OBS80 for everything else.

#include <filesystem>

#include "core/files/input_text.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "text/case.hpp"
#include "text/regex.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// Only the start of a text is searched for the root element and the version mention.
constexpr std::size_t kHeadLength = 500;

// The final component's extension from its last dot, lower-cased; empty when that dot is the
// component's first or last character.
std::string lowered_extension(std::string_view filename) {
    const std::string name = std::filesystem::path(filename).filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {};
    return text::to_lower(std::string_view(name).substr(dot));
}

std::string detect_xml(std::string_view stripped) {
    static const text::Regex element_start(R"(<\s*([A-Za-z_][\w:.-]*)\b([^>]*)>)", text::Regex::Caseless);
    static const text::Regex version_attribute(R"(\bversion\s*=\s*["']([^"']+))", text::Regex::Caseless);

    const auto element = element_start.search(text::slice(stripped, 0, kHeadLength));
    if (!element) return "xml";
    std::string_view root = *element->group(1);
    if (const std::size_t colon = root.find(':'); colon != std::string_view::npos) root.remove_prefix(colon + 1);
    if (text::to_lower(root) != "ades") return "xml";

    const auto version = version_attribute.search(element->group(2).value_or(std::string_view()));
    const std::string_view version_text = version ? *version->group(1) : std::string_view("2022");
    return std::string(version_text.starts_with("2017") ? FORMAT_ADES_XML_2017 : FORMAT_ADES_XML_2022);
}

bool looks_like_psv(std::string_view text) {
    static const text::Regex column_word(R"(\b(obsTime|permID|trkSub|provID)\b)");
    return text.find('|') != std::string_view::npos && column_word.search(text).has_value();
}

std::string detect_psv(std::string_view text, std::string_view filename) {
    static const text::Regex version_mention(R"(\bversion\s*[=:]?\s*(2017|2022)\b)", text::Regex::Caseless);
    if (const auto version = version_mention.search(text::slice(text, 0, kHeadLength))) {
        return std::string(*version->group(1) == "2017" ? FORMAT_ADES_PSV_2017 : FORMAT_ADES_PSV_2022);
    }
    return lowered_extension(filename) == ".psv" ? std::string(FORMAT_ADES_PSV_2022) : "ades-psv";
}

}  // namespace

std::string detect_format_text(std::string_view text, std::string_view filename) {
    const std::string_view stripped = text::trim_left(text);
    if (stripped.starts_with('<')) return detect_xml(stripped);
    if (looks_like_psv(text)) return detect_psv(text, filename);
    return std::string(FORMAT_OBS80);
}

std::string detect_format(const std::string& path) {
    return detect_format_text(InputText::from_file(path).view(), std::filesystem::path(path).filename().string());
}

}  // namespace vantiro
