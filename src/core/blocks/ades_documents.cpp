#include "core/blocks/ades_documents.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "text/find_bytes.hpp"
#include "text/regex.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

bool is_ascii_caseless(std::string_view text, std::string_view lower) noexcept {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c != lower[index] && c != lower[index] - ('a' - 'A')) {
            return false;
        }
    }
    return true;
}

// True when the text just before `end` reads "ades" in any letter case; the s also matches the
// long s (U+017F), as under Unicode case folding.
bool ends_with_ades(std::string_view text, std::size_t end) noexcept {
    const std::string_view before = text.substr(0, end);
    if (before.size() >= 4 && is_ascii_caseless(before.substr(before.size() - 4), "ades")) {
        return true;
    }
    return before.ends_with("\xC5\xBF") && before.size() >= 5 &&
           is_ascii_caseless(before.substr(before.size() - 5, 3), "ade");
}

// The tag ends ('>') of a text that follow an s (in any letter case, or the long s), in order:
// the only ones a closing tag of ades can end at. Each spelling is looked for on its own, far
// faster than a stop at every '>' of the text; the next place of each is kept until passed.
class TagEndsAfterS {
public:
    TagEndsAfterS(std::string_view text, std::size_t from) noexcept : text_(text), from_(from) {}

    // The position of the next such '>', or nullopt.
    std::optional<std::size_t> next() noexcept {
        std::size_t nearest = std::string_view::npos;
        for (Spelling& spelling : spellings_) {
            if (spelling.end == kUnsearched || (spelling.end != std::string_view::npos && spelling.end < from_)) {
                // A match whose '>' lies at from_ or later starts at most its length less one before.
                const std::size_t back = spelling.bytes.size() - 1;
                const std::size_t at = text::find_bytes(text_, spelling.bytes, from_ > back ? from_ - back : 0);
                spelling.end = at == std::string_view::npos ? at : at + back;
            }
            nearest = std::min(nearest, spelling.end);
        }
        if (nearest == std::string_view::npos) return std::nullopt;
        from_ = nearest + 1;
        return nearest;
    }

private:
    static constexpr std::size_t kUnsearched = std::string_view::npos - 1;
    struct Spelling {
        std::string_view bytes;
        std::size_t end = kUnsearched;  // the '>' of its next match at or after from_, or npos
    };

    std::string_view text_;
    std::size_t from_;
    std::array<Spelling, 3> spellings_{Spelling{"s>"}, Spelling{"S>"}, Spelling{"\xC5\xBF>"}};
};

// The end of the first closing tag of ades, with or without prefix, that starts at or after
// `from`. Only tags whose name ends in "ades" go to the regular expression.
std::optional<std::size_t> closing_ades_tag_end(std::string_view text, std::size_t from) {
    static const text::Regex closing_tag(R"(</(?:\w+:)?ades>)", text::Regex::Caseless);
    TagEndsAfterS tag_ends(text, from);
    for (std::optional<std::size_t> close = tag_ends.next(); close; close = tag_ends.next()) {
        if (!ends_with_ades(text, *close)) {
            continue;
        }
        const std::size_t open = text.rfind('<', *close);
        if (open == std::string_view::npos || open < from) {
            continue;
        }
        const auto match = closing_tag.match(text.substr(open, *close + 1 - open));
        if (match && match->end() == *close + 1 - open) {
            return *close + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

// The regular expression of a whole document,
//   ((?:<\?xml[^>]*\?>\s*)?<(?:\w+:)?ades\b[\s\S]*?</(?:\w+:)?ades>)   (case-insensitive),
// run in two steps: its opening part as it stands, then the lazy run up to the first closing tag
// by a scan for ">". In one step the lazy run backtracks once per character and gives up on
// large documents.
std::vector<std::string_view> find_ades_documents(std::string_view text) {
    static const text::Regex document_start(R"((?:<\?xml[^>]*\?>\s*)?<(?:\w+:)?ades\b)",
                                            text::Regex::Caseless);
    std::vector<std::string_view> documents;
    std::size_t from = 0;
    while (const auto start = document_start.search(text, from)) {
        // Without a closing tag after this start there is none after any later start either.
        const std::optional<std::size_t> end = closing_ades_tag_end(text, start->end());
        if (!end) {
            break;
        }
        documents.push_back(text::trim(text.substr(start->start(), *end - start->start())));
        from = *end;
    }
    return documents;
}

bool prolog_declares_document_type(std::string_view text) noexcept {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!DOCTYPE")) return true;
        std::string_view end;
        if (rest.starts_with("<!--")) {
            end = "-->";
        } else if (rest.starts_with("<?")) {
            end = "?>";
        } else {
            return false;  // the root element
        }
        at = text.find(end, at + 2);
        if (at == std::string_view::npos) return false;
        at += end.size();
    }
    return false;
}

}  // namespace vantiro
