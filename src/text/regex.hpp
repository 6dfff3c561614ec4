#pragma once
// Thin wrapper over PCRE2 in UTF + UCP mode (\w, \s, \d, \b with their Unicode meaning),
// JIT-compiled once. Patterns use Perl syntax with (?P<name>...) groups.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantiro::text {

class RegexMatch {
public:
    // Group 0 is the whole match. A group that did not take part in the match gives nullopt;
    // a group the pattern does not have throws std::out_of_range.
    std::optional<std::string_view> group(std::size_t index) const;
    std::optional<std::string_view> group(std::string_view name) const;
    std::size_t start() const noexcept { return start_; }  // byte offsets in the subject
    std::size_t end() const noexcept { return end_; }

    // Appends `replacement` to `out` with "$1" / "${1}" (group by number), "${name}" (group by
    // name) and "$$" (a dollar) replaced; a group that took no part gives an empty text.
    // Throws std::out_of_range for a group the pattern does not have, std::invalid_argument
    // for an unterminated "${".
    void expand(std::string_view replacement, std::string& out) const;

private:
    friend class Regex;
    std::string_view subject_;
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> groups_;
    // Name to group number, shared with the Regex (and every other match of it).
    std::shared_ptr<const std::vector<std::pair<std::string, std::size_t>>> names_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

class Regex {
public:
    // Caseless folds Unicode case; Multiline lets ^ and $ match at every LF as well.
    enum Flags : unsigned { None = 0, Caseless = 1u << 0, Multiline = 1u << 1 };

    // Throws std::invalid_argument with PCRE2's message when the pattern does not compile.
    explicit Regex(std::string_view pattern, unsigned flags = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // First match anywhere at or after byte offset `from`.
    std::optional<RegexMatch> search(std::string_view subject, std::size_t from = 0) const;
    // Match anchored at the start (like Python's re.match).
    std::optional<RegexMatch> match(std::string_view subject) const;
    // Match covering the whole subject (like Python's re.fullmatch).
    std::optional<RegexMatch> full_match(std::string_view subject) const;
    bool matches(std::string_view subject) const { return full_match(subject).has_value(); }

    // Every match from left to right, without overlap. An empty match may directly follow a
    // non-empty one; after an empty match the search resumes one character further on.
    std::vector<RegexMatch> find_all(std::string_view subject) const;
    // The subject with every match of find_all replaced by RegexMatch::expand(replacement).
    std::string replace_all(std::string_view subject, std::string_view replacement) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantiro::text
