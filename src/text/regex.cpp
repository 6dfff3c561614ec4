// Wraps PCRE2's 8-bit library, which this define selects and which must precede pcre2.h. Regex
// compiles its pattern in search mode at construction and reads the group count and name table
// from it. The anchored forms are compiled on demand by Impl::code. Impl::run performs one match
// into a RegexMatch holding the subject, group spans and the shared name table. find_all repeats
// searches with special handling of empty matches. replace_all copies the text between matches and
// lets RegexMatch::expand substitute $n, ${name} and $$.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/regex.hpp"

#include <pcre2.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <stdexcept>
#include <string>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// Lets unique_ptr release compiled patterns through PCRE2's own function.
struct CodeDeleter {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
// Likewise for match data.
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchDataPtr = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// UTF + UCP gives \w, \d, \s and \b their Unicode meaning; MATCH_INVALID_UTF lets malformed
// subjects be searched (malformed bytes simply never match) instead of failing.
constexpr uint32_t kBaseOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;

std::string error_message(int code) {
    // Zero-filled, so the copied message is always terminated.
    std::array<PCRE2_UCHAR, 256> buffer{};
    pcre2_get_error_message(code, buffer.data(), buffer.size());
    return reinterpret_cast<const char*>(buffer.data());
}

CodePtr compile(std::string_view pattern, uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    CodePtr code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                               options, &error, &offset, nullptr));
    // offset is the position in the pattern where PCRE2 stopped.
    if (!code) {
        throw std::invalid_argument("invalid regular expression \"" + std::string(pattern) +
                                    "\" at offset " + std::to_string(offset) + ": " +
                                    error_message(error));
    }
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // the interpreter serves if JIT can't
    return code;
}

using NameTable = std::vector<std::pair<std::string, std::size_t>>;

NameTable read_name_table(const pcre2_code* code) {
    uint32_t count = 0;
    uint32_t entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    NameTable names;
    names.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entry_size;
        // Each entry is entry_size bytes: a two-byte big-endian group number, then the
        // zero-terminated name. Bytes 0x00 0x02 give group 2. A duplicated name yields one entry
        // per group.
        const std::size_t group = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        names.emplace_back(reinterpret_cast<const char*>(entry + 2), group);
    }
    return names;
}

}  // namespace

// One compiled form per anchoring mode. Anchoring is compiled in rather than passed at match
// time because JIT code only runs for the options it was compiled with. The anchored forms
// are compiled on first use; std::call_once keeps a shared const Regex safe across threads.
struct Regex::Impl {
    // Indexes codes, compiled and kAnchoring alike.
    enum Mode { Search, Start, Whole, ModeCount };

    std::string pattern;
    uint32_t options = 0;
    std::array<CodePtr, ModeCount> codes;
    std::array<std::once_flag, ModeCount> compiled;
    // Shared, so every match refers to one table rather than copying it.
    std::shared_ptr<const NameTable> names;
    std::size_t group_count = 0;

    const pcre2_code* code(Mode mode) {
        // If compile throws, the flag stays unset and the next call tries again.
        std::call_once(compiled[mode], [&] {
            static constexpr std::array<uint32_t, ModeCount> kAnchoring = {
                0, PCRE2_ANCHORED, PCRE2_ANCHORED | PCRE2_ENDANCHORED};
            codes[mode] = compile(pattern, options | kAnchoring[mode]);
        });
        return codes[mode].get();
    }

    std::optional<RegexMatch> run(Mode mode, std::string_view subject, std::size_t from,
                                  uint32_t match_options = 0);
};

std::optional<RegexMatch> Regex::Impl::run(Mode mode, std::string_view subject, std::size_t from,
                                           uint32_t match_options) {
    // A start past the end finds nothing, rather than reaching PCRE2.
    if (from > subject.size()) return std::nullopt;
    const pcre2_code* const compiled_code = code(mode);
    // Created per call, so concurrent searches on one Regex share no mutable state.
    const MatchDataPtr data(pcre2_match_data_create_from_pattern(compiled_code, nullptr));
    if (!data) throw std::bad_alloc();
    // A default-constructed view has no data pointer; PCRE2 wants one even for "".
    const char* const chars = subject.data() != nullptr ? subject.data() : "";
    const auto run_match = [&](uint32_t options) {
        return pcre2_match(compiled_code, reinterpret_cast<PCRE2_SPTR>(chars), subject.size(), from,
                           options, data.get(), nullptr);
    };
    int rc = run_match(match_options);
    // JIT code backtracks on a small fixed stack; the interpreter keeps its backtracking
    // state on the heap and copes with far longer subjects.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) rc = run_match(match_options | PCRE2_NO_JIT);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    // Other failures, such as PCRE2's match limits, become exceptions rather than a silent
    // no-match.
    if (rc < 0) throw std::runtime_error("regular expression match failed: " + error_message(rc));

    const PCRE2_SIZE* const ovector = pcre2_get_ovector_pointer(data.get());
    RegexMatch match;
    match.subject_ = subject;
    match.names_ = names;
    match.groups_.resize(group_count + 1);
    // rc is one more than the highest group set, and a group that took no part holds PCRE2_UNSET.
    // For (a)|(b) matching "b", rc is 3 and group 1 stays empty.
    for (std::size_t i = 0; i < static_cast<std::size_t>(rc) && i <= group_count; ++i) {
        if (ovector[2 * i] != PCRE2_UNSET) {
            match.groups_[i].emplace(ovector[2 * i], ovector[2 * i + 1]);
        }
    }
    match.start_ = ovector[0];
    match.end_ = ovector[1];
    return match;
}

// The search form is compiled here, so a bad pattern throws from the constructor. The anchored
// forms wait until match or full_match.
Regex::Regex(std::string_view pattern, unsigned flags) : impl_(std::make_unique<Impl>()) {
    impl_->pattern = pattern;
    impl_->options = kBaseOptions | ((flags & Caseless) != 0 ? PCRE2_CASELESS : 0) |
                     ((flags & Multiline) != 0 ? PCRE2_MULTILINE : 0);
    const pcre2_code* const code = impl_->code(Impl::Search);  // throws on a bad pattern
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    impl_->group_count = captures;
    impl_->names = std::make_shared<const NameTable>(read_name_table(code));
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::search(std::string_view subject, std::size_t from) const {
    return impl_->run(Impl::Search, subject, from);
}

std::optional<RegexMatch> Regex::match(std::string_view subject) const {
    return impl_->run(Impl::Start, subject, 0);
}

std::optional<RegexMatch> Regex::full_match(std::string_view subject) const {
    return impl_->run(Impl::Whole, subject, 0);
}

std::vector<RegexMatch> Regex::find_all(std::string_view subject) const {
    std::vector<RegexMatch> matches;
    std::size_t from = 0;
    while (auto found = impl_->run(Impl::Search, subject, from)) {
        // Each search resumes at the end of the last match, so matches never overlap.
        from = found->end();
        const bool empty = found->start() == found->end();
        matches.push_back(std::move(*found));
        if (!empty) continue;
        // After an empty match, look for a non-empty one at the same place before moving on
        // by one character; this is what keeps the loop going and matches Perl and Python.
        if (auto longer =
                impl_->run(Impl::Search, subject, from, PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED)) {
            from = longer->end();
            matches.push_back(std::move(*longer));
            continue;
        }
        if (from == subject.size()) break;
        next_code_point(subject, from);
    }
    return matches;
}

std::string Regex::replace_all(std::string_view subject, std::string_view replacement) const {
    // With "a*", "ba" and "-": the matches [0,0), [1,2) and [2,2) give "-b--".
    std::string out;
    std::size_t copied = 0;
    for (const RegexMatch& match : find_all(subject)) {
        out.append(subject.substr(copied, match.start() - copied));
        match.expand(replacement, out);
        copied = match.end();
    }
    out.append(subject.substr(copied));
    return out;
}

// Handles $$ as "$", $ followed by digits (all of them: "$10" is group 10) and ${name} or
// ${digits}. A trailing $ or a $ before any other character stays literal. An unset group adds
// nothing; an unknown one throws out_of_range.
void RegexMatch::expand(std::string_view replacement, std::string& out) const {
    constexpr std::string_view kDigits = "0123456789";
    const auto append_group = [&](std::string_view reference) {
        // An empty reference from "${}" counts as numeric. from_chars rejects it, as it does an
        // overflowing number, so both throw out_of_range.
        const bool numeric = reference.find_first_not_of(kDigits) == std::string_view::npos;
        std::size_t index = 0;
        if (numeric &&
            std::from_chars(reference.data(), reference.data() + reference.size(), index).ec !=
                std::errc{}) {
            throw std::out_of_range("no group " + std::string(reference) + " in the pattern");
        }
        out.append((numeric ? group(index) : group(reference)).value_or(std::string_view{}));
    };

    std::size_t pos = 0;
    while (pos < replacement.size()) {
        const std::size_t dollar = replacement.find('$', pos);
        // When no $ is left, the substring runs to the end.
        out.append(replacement.substr(pos, dollar - pos));
        if (dollar == std::string_view::npos || dollar + 1 == replacement.size()) {
            if (dollar != std::string_view::npos) out.push_back('$');
            return;
        }
        pos = dollar + 1;
        const char next = replacement[pos];
        if (next == '$') {
            out.push_back('$');
            ++pos;
        } else if (next >= '0' && next <= '9') {
            const std::size_t end =
                std::min(replacement.find_first_not_of(kDigits, pos), replacement.size());
            append_group(replacement.substr(pos, end - pos));
            pos = end;
        } else if (next == '{') {
            const std::size_t close = replacement.find('}', pos);
            if (close == std::string_view::npos) {
                throw std::invalid_argument("unterminated \"${\" in the replacement \"" +
                                            std::string(replacement) + "\"");
            }
            append_group(replacement.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            // pos is not advanced, so the following character is copied as literal text next time
            // round.
            out.push_back('$');
        }
    }
}

std::optional<std::string_view> RegexMatch::group(std::size_t index) const {
    // groups_ holds group_count + 1 entries, so index 0, the whole match, is always valid.
    if (index >= groups_.size()) {
        throw std::out_of_range("no group " + std::to_string(index) + " in the pattern");
    }
    const auto& span = groups_[index];
    if (!span) return std::nullopt;
    return subject_.substr(span->first, span->second - span->first);
}

std::optional<std::string_view> RegexMatch::group(std::string_view name) const {
    bool known = false;
    if (names_) {
        // A name may cover several groups. The first that took part is returned; a known name with
        // none set gives nullopt.
        for (const auto& [group_name, index] : *names_) {
            if (group_name != name) continue;
            known = true;
            if (auto text = group(index)) return text;
        }
    }
    if (!known) {
        throw std::out_of_range("no group named \"" + std::string(name) + "\" in the pattern");
    }
    return std::nullopt;
}

}  // namespace vantiro::text
