#include "core/blocks/xml_blocks.hpp"

#include <optional>
#include <utility>

#include "core/ades_xml/xml_events.hpp"
#include "core/blocks/ades_documents.hpp"
#include "text/anchored_find.hpp"

namespace vantiro {
namespace {

// The pieces of one ADES document that its obsBlock blocks are made of, as parts of its text.
struct RootObsBlocks {
    std::string_view root_start_tag;
    std::string root_name;  // as written, with its prefix
    std::vector<std::string_view> obs_blocks;
};

bool is_xml_space(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where the document type declaration starts in `prolog`, the text before the root start tag,
// found past the XML declaration, comments, processing instructions and white space.
std::optional<std::size_t> doctype_start(std::string_view prolog) noexcept {
    std::size_t at = prolog.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < prolog.size()) {
        const std::string_view rest = prolog.substr(at);
        if (is_xml_space(rest.front())) {
            ++at;
        } else if (rest.starts_with("<!DOCTYPE")) {
            return at;
        } else if (rest.starts_with("<!--") || rest.starts_with("<?")) {
            const std::string_view end = rest[1] == '!' ? "-->" : "?>";
            const std::size_t found = rest.find(end);
            if (found == std::string_view::npos) return std::nullopt;
            at += found + end.size();
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Finds the root's direct obsBlock children by their place in the text. Only elements written
// out in the text itself can be cut out of it; blocks that come from entity replacement text
// make the document one block.
class ObsBlockLocator final : public xml::XmlEventHandler {
public:
    explicit ObsBlockLocator(std::string_view text) noexcept : text_(text) {}

    void on_start_element(const xml::XmlStartTag& tag, std::optional<std::size_t> source_end) override {
        ++depth_;
        if (depth_ == 1) {
            start_root(tag, source_end);
        } else if (depth_ == 2 && root_is_ades_ && tag.local_name() == "obsBlock") {
            block_start_ = source_end ? tag_start_before(*source_end) : std::nullopt;
            cuttable_ = cuttable_ && block_start_.has_value();
        }
    }

    void on_end_element(std::string_view local_name, std::optional<std::size_t> source_end) override {
        if (depth_ == 2 && root_is_ades_ && local_name == "obsBlock" && cuttable_) {
            if (source_end && block_start_ && *source_end > *block_start_) {
                found_.obs_blocks.push_back(text_.substr(*block_start_, *source_end - *block_start_));
            } else {
                cuttable_ = false;
            }
        }
        --depth_;
    }

    void on_characters(std::string_view) override {}

    // The root's obsBlock children when the document is ADES and they can be cut out.
    std::optional<RootObsBlocks> result() && {
        if (!root_is_ades_ || !cuttable_) {
            return std::nullopt;
        }
        return std::move(found_);
    }

private:
    // The "<" that opens the tag whose end the parser has reached; "<" cannot occur inside a tag.
    std::optional<std::size_t> tag_start_before(std::size_t source_end) const noexcept {
        const std::size_t start = text_.rfind('<', source_end);
        return start == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(start);
    }

    void start_root(const xml::XmlStartTag& tag, std::optional<std::size_t> source_end) {
        root_is_ades_ = tag.local_name() == "ades";
        if (!root_is_ades_) {
            return;
        }
        found_.root_name = tag.prefix().empty() ? std::string(tag.local_name())
                                                : std::string(tag.prefix()) + ":" + std::string(tag.local_name());
        const std::optional<std::size_t> start = source_end ? tag_start_before(*source_end) : std::nullopt;
        const std::size_t close = source_end ? text_.find('>', *source_end) : std::string_view::npos;
        if (!start || close == std::string_view::npos) {
            cuttable_ = false;
            return;
        }
        // A document type declaration goes with the root start tag, so that each block cut out
        // of the document knows the entities the document declares.
        const std::size_t from = doctype_start(text_.substr(0, *start)).value_or(*start);
        found_.root_start_tag = text_.substr(from, close + 1 - from);
    }

    std::string_view text_;
    std::size_t depth_ = 0;
    bool root_is_ades_ = false;
    bool cuttable_ = true;
    std::optional<std::size_t> block_start_;
    RootObsBlocks found_;
};


std::optional<RootObsBlocks> root_obs_blocks(std::string_view text) {
    if (!may_hold_two_obs_blocks(text)) {
        return std::nullopt;
    }
    ObsBlockLocator locator(text);
    try {
        xml::read_xml_events(text, locator);
    } catch (const xml::XmlParseError&) {
        return std::nullopt;  // the reader reports it when the text is read
    }
    std::optional<RootObsBlocks> blocks = std::move(locator).result();
    if (blocks && blocks->obs_blocks.size() <= 1) {
        return std::nullopt;
    }
    return blocks;
}

}  // namespace

bool may_hold_two_obs_blocks(std::string_view text) noexcept {
    constexpr std::string_view kName = "obsBlock";
    constexpr std::size_t kLongestPrefix = 64;
    int start_tags = 0;
    // Looked for by its capital B, far rarer in an XML text than its o.
    constexpr std::size_t kRareByte = 3;
    for (std::size_t at = text::find_anchored(text, kName, kRareByte); at != std::string_view::npos;
         at = text::find_anchored(text, kName, kRareByte, at + 1)) {
        std::size_t before = at;
        while (before > 0 && at - before < kLongestPrefix && text[before - 1] != '<' &&
               text[before - 1] != '/' && text[before - 1] != '>' && !is_xml_space(text[before - 1])) {
            --before;  // over a namespace prefix
        }
        const bool opens_tag = at - before == kLongestPrefix || (before > 0 && text[before - 1] == '<');
        if (opens_tag && ++start_tags == 2) {
            return true;
        }
    }
    return false;
}

XmlBlockPlaces locate_xml_blocks(std::string_view text) {
    XmlBlockPlaces places;
    places.documents = find_ades_documents(text);
    if (places.documents.size() > 1) {
        return places;
    }
    places.documents.clear();
    if (std::optional<RootObsBlocks> root = root_obs_blocks(text)) {
        places.root_start_tag = root->root_start_tag;
        places.root_close_tag = "</" + root->root_name + ">";
        places.obs_blocks = std::move(root->obs_blocks);
    }
    return places;
}

}  // namespace vantiro
