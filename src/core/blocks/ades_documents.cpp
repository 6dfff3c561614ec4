#include "core/blocks/ades_documents.hpp"

#include <algorithm>
#include <optional>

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

bool is_tag_end_after_s(std::string_view text, std::size_t at) noexcept {
    const auto before = static_cast<unsigned char>(text[at - 1]);
    return text[at] == '>' && (before == 's' || before == 'S' || before == 0xBF);
}

// The first tag end ('>') at or after `from` that follows an s in either letter case or the last
// byte of the long s (U+017F is C5 BF): the only places a closing tag of ades can end. A text has
// a '>' every few bytes, so rather than stop at each, blocks of bytes are tested whole, in a loop
// of fixed length without branches that the compiler turns into vector instructions.
std::optional<std::size_t> next_tag_end_after_s(std::string_view text, std::size_t from) noexcept {
    constexpr std::size_t kBlock = 64;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = std::max<std::size_t>(from, 1);
    for (; at + kBlock <= text.size(); at += kBlock) {
        const unsigned char* const block = bytes + at;
        const unsigned char* const bytes_before = block - 1;
        unsigned char found = 0;
        for (std::size_t index = 0; index < kBlock; ++index) {
            const unsigned char before = bytes_before[index];
            found |= static_cast<unsigned char>((block[index] == '>') &
                                                ((before == 's') | (before == 'S') | (before == 0xBF)));
        }
        if (found == 0) continue;
        for (std::size_t index = at;; ++index) {
            if (is_tag_end_after_s(text, index)) return index;
        }
    }
    for (; at < text.size(); ++at) {
        if (is_tag_end_after_s(text, at)) return at;
    }
    return std::nullopt;
}

// The end of the first closing tag of ades, with or without prefix, that starts at or after
// `from`. Only tags whose name ends in "ades" go to the regular expression.
std::optional<std::size_t> closing_ades_tag_end(std::string_view text, std::size_t from) {
    static const text::Regex closing_tag(R"(</(?:\w+:)?ades>)", text::Regex::Caseless);
    for (std::optional<std::size_t> close = next_tag_end_after_s(text, from); close;
         close = next_tag_end_after_s(text, *close + 1)) {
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
    const std::optional<std::size_t> tag = first_tag_after_prolog(text);
    return tag && text.substr(*tag).starts_with("<!DOCTYPE");
}

std::optional<std::size_t> first_tag_after_prolog(std::string_view text) noexcept {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        std::string_view end;
        if (rest.starts_with("<!--")) {
            end = "-->";
        } else if (rest.starts_with("<?")) {
            end = "?>";
        } else {
            return at;
        }
        at = text.find(end, at + 2);
        if (at == std::string_view::npos) return std::nullopt;
        at += end.size();
    }
    return std::nullopt;
}

}  // namespace vantiro
