// Recognising the format of a text: ADES XML by its root element, ADES PSV by its column words
// and version line, OBS80 for everything else.

#include <algorithm>
#include <filesystem>

#include "core/files/input_text.hpp"
#include "core/formats.hpp"
#include "obs80/line_kind.hpp"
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

DetectedFormat detect_xml(std::string_view stripped) {
    static const text::Regex element_start(R"(<\s*([A-Za-z_][\w:.-]*)\b([^>]*)>)", text::Regex::Caseless);
    static const text::Regex version_attribute(R"(\bversion\s*=\s*["']([^"']+))", text::Regex::Caseless);

    const auto element = element_start.search(text::slice(stripped, 0, kHeadLength));
    if (!element) return DetectedFormat::other_xml();
    std::string_view root = *element->group(1);
    if (const std::size_t colon = root.find(':'); colon != std::string_view::npos) root.remove_prefix(colon + 1);
    if (text::to_lower(root) != "ades") return DetectedFormat::other_xml();

    const auto version = version_attribute.search(element->group(2).value_or(std::string_view()));
    return DetectedFormat::known(
        Format::ades_xml(version ? xml_version_named(*version->group(1)) : AdesVersion::V2022));
}

// The line of `text` around byte `offset`, without its line feed.
std::string_view line_around(std::string_view text, std::size_t offset) {
    const std::size_t previous_feed = text.rfind('\n', offset);
    const std::size_t start = previous_feed == std::string_view::npos ? 0 : previous_feed + 1;
    const std::size_t end = std::min(text.find('\n', offset), text.size());
    return text.substr(start, end - start);
}

// An 80-column header line ("COM …", "COD …") says nothing of the format, whatever its value
// holds: an OBS80 comment may quote a PSV table.
bool in_obs80_header_line(std::string_view text, std::size_t offset) {
    return obs80::match_header_line(line_around(text, offset)).has_value();
}

// Whether `text` holds a `|` and a PSV column word outside 80-column header lines.
bool looks_like_psv(std::string_view text) {
    static const text::Regex column_word(R"(\b(obsTime|permID|trkSub|provID)\b)");
    bool has_bar = false;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', bar + 1)) {
        if (!in_obs80_header_line(text, bar)) {
            has_bar = true;
            break;
        }
        bar = std::min(text.find('\n', bar), text.size() - 1);
    }
    if (!has_bar) return false;
    for (auto word = column_word.search(text); word; word = column_word.search(text, word->end())) {
        if (!in_obs80_header_line(text, word->start())) return true;
    }
    return false;
}

DetectedFormat detect_psv(std::string_view text, std::string_view filename) {
    static const text::Regex version_mention(R"(\bversion\s*[=:]?\s*(2017|2022)\b)", text::Regex::Caseless);
    if (const auto version = version_mention.search(text::slice(text, 0, kHeadLength))) {
        return DetectedFormat::known(
            Format::ades_psv(*version->group(1) == "2017" ? AdesVersion::V2017 : AdesVersion::V2022));
    }
    return lowered_extension(filename) == ".psv" ? DetectedFormat::known(Format::ades_psv(AdesVersion::V2022))
                                                 : DetectedFormat::ades_psv_without_version();
}

}  // namespace

DetectedFormat detect_input_format(std::string_view text, std::string_view filename) {
    const std::string_view stripped = text::trim_left(text);
    if (stripped.starts_with('<')) return detect_xml(stripped);
    if (looks_like_psv(text)) return detect_psv(text, filename);
    return DetectedFormat::known(Format::obs80());
}

std::string detect_format_text(std::string_view text, std::string_view filename) {
    return std::string(detect_input_format(text, filename).name());
}

std::string detect_format(const std::string& path) {
    return detect_format_text(InputText::from_file(path).view(), std::filesystem::path(path).filename().string());
}

}  // namespace vantiro
