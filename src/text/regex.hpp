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
    enum Flags : unsigned { None = 0, Caseless = 1u << 0 };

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantiro::text
