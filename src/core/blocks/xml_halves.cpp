#include "core/blocks/xml_halves.hpp"

#include <algorithm>

#include "core/blocks/ades_documents.hpp"
#include "text/anchored_find.hpp"

namespace vantiro {
namespace {

constexpr std::string_view kObsBlock = "obsBlock";
constexpr std::size_t kObsBlockCapital = 3;  // the B: far rarer in an XML text than the o

bool is_name_byte(char c) noexcept {
    return c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' && c != ' ' && c != '\t' &&
           c != '\n' && c != '\r';
}

// The start tag of the root element: the first tag after the prolog's declaration, processing
// instructions and comments. A document type declaration is not looked past.
std::optional<std::string_view> root_start_tag(std::string_view text) noexcept {
    const std::optional<std::size_t> at = first_tag_after_prolog(text);
    if (!at || text.substr(*at).starts_with("<!")) return std::nullopt;
    // Up to the first '>' outside an attribute value.
    char quote = 0;
    for (std::size_t close = *at + 1; close < text.size(); ++close) {
        const char c = text[close];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(*at, close + 1 - *at);
        }
    }
    return std::nullopt;
}

// The number of obsBlock names in the text, counted up to `limit` + 1.
std::size_t obs_block_names(std::string_view text, std::size_t limit) noexcept {
    std::size_t count = 0;
    for (std::size_t at = text::find_anchored(text, kObsBlock, kObsBlockCapital);
         at != std::string_view::npos && count <= limit;
         at = text::find_anchored(text, kObsBlock, kObsBlockCapital, at + 1)) {
        ++count;
    }
    return count;
}

// The '<' of the first obsBlock start tag (with or without a prefix) at or after `from`.
std::optional<std::size_t> obs_block_start_tag(std::string_view text, std::size_t from) noexcept {
    for (std::size_t at = text::find_anchored(text, kObsBlock, kObsBlockCapital, from);
         at != std::string_view::npos; at = text::find_anchored(text, kObsBlock, kObsBlockCapital, at + 1)) {
        const std::size_t after = at + kObsBlock.size();
        if (after < text.size() && is_name_byte(text[after])) continue;  // a longer name
        std::size_t before = at;
        while (before > 0 && is_name_byte(text[before - 1])) --before;  // over a prefix
        if (before > 0 && text[before - 1] == '<' && (before == at || text[at - 1] == ':')) return before - 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<XmlHalves> find_xml_halves(std::string_view text, std::size_t most_blocks) {
    const std::optional<std::string_view> root = root_start_tag(text);
    if (!root || root->ends_with("/>")) return std::nullopt;
    const auto root_end = static_cast<std::size_t>(root->data() - text.data()) + root->size();
    const std::optional<std::size_t> cut = obs_block_start_tag(text, std::max(root_end, text.size() / 2));
    if (!cut || obs_block_names(text, 2 * most_blocks) > 2 * most_blocks) return std::nullopt;
    std::size_t name_end = 1;
    while (name_end < root->size() && is_name_byte((*root)[name_end])) ++name_end;
    return XmlHalves{*cut, *root, "</" + std::string(root->substr(1, name_end - 1)) + ">"};
}

}  // namespace vantiro
